// ResourceMapImage: the contents of a classic resource file held in memory, read from and written to
// the file format: a 16-byte header (offsets and lengths of the data and the map), 240 bytes kept for
// the system and the application, the resource data (each a 4-byte length and the bytes), and the map
// (a copy of the header, 8 reserved bytes, the file attributes, the offsets of the type list and the
// name list, the type list with one entry per type, a reference list per type with 12 bytes per
// resource, and the names as Pascal strings). Every number is big-endian.
#pragma once

#include <Carbon/Resources.h>

#include <cstdint>
#include <string>
#include <vector>

struct ResourceRecord
{
    SInt16 id = 0;
    uint8_t attributes = 0;
    bool hasName = false;
    std::string name; // at most 255 bytes
    std::vector<uint8_t> data;
};

struct ResourceTypeRecord
{
    ResType type = 0;
    std::vector<ResourceRecord> resources; // in the file's order
};

class ResourceMapImage
{
public:
    ResourceMapImage();

    // eofErr for no bytes at all; mapReadErr for anything that is not a consistent map: offsets or
    // lengths outside the file or the map, lists that overlap the end, names or data that run past
    // their area, a type listed twice or a type and id that occur twice.
    static OSErr Parse(const std::vector<uint8_t>& bytes, ResourceMapImage& out);
    // The file's bytes; addResFailed when the contents do not fit the format's offsets (16 MB of data,
    // 64 KB of map).
    OSErr Serialize(std::vector<uint8_t>& out) const;

    uint16_t fileAttributes;
    std::vector<uint8_t> reserved;         // the 240 bytes after the header, kept as they were
    std::vector<ResourceTypeRecord> types; // in the file's order
};
