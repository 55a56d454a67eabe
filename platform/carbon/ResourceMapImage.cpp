// ResourceMapImage: reading and writing the classic resource-file format.
#include "platform/carbon/ResourceMapImage.h"

#include <set>
#include <utility>

namespace
{

// Converts between the bytes of a resource file and the in-memory list of types and resources.
// Parse follows the offsets from header to map, type entries, references, and finally names and
// data, checking each range before reading, because the Read helpers check nothing. Serialize
// works the other way round: it lays out the data first, since the references need its offsets,
// then the map, and joins the parts last. Offsets have different bases: references count from the
// type list, names from the name list, data from the data area.
const size_t kHeaderSize = 16;
const size_t kReservedSize = 240;
const size_t kMapHeaderSize = 28; // header copy, next-map handle, file number, attributes, two offsets
const size_t kTypeEntrySize = 8;
const size_t kReferenceSize = 12;
const size_t kMaxDataSize = 0xFFFFFF; // data offsets are 24 bits

// The caller must have made sure that four bytes exist at this position. Bytes are combined by
// shifts, so the host's byte order does not matter.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}

uint32_t Read24(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 16) | (uint32_t(b[at + 1]) << 8) | uint32_t(b[at + 2]);
}

uint16_t Read16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

// Keeps the low 24 bits and drops the rest, so the value must already be known to fit.
void Put24(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v >> 16);
    b[at + 1] = uint8_t(v >> 8);
    b[at + 2] = uint8_t(v);
}

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

// [begin, begin + length) lies inside [areaBegin, areaEnd).
bool Inside(uint64_t begin, uint64_t length, uint64_t areaBegin, uint64_t areaEnd)
{
    // The length is compared with the space left instead of adding it to begin, so no sum can
    // overflow. For begin 10 and length 5 in an area ending at 12, 5 exceeds 2 and the answer is
    // false. An empty range at the very end is accepted.
    return begin >= areaBegin && begin <= areaEnd && length <= areaEnd - begin;
}

} // namespace

// The reserved block starts as zeros, so an image not read from a file can be serialized as well.
ResourceMapImage::ResourceMapImage() : fileAttributes(0), reserved(kReservedSize, 0) {}

OSErr ResourceMapImage::Parse(const std::vector<uint8_t>& bytes, ResourceMapImage& out)
{
    // Starts from an empty image, so nothing of an earlier one remains. After an error, out may
    // hold the types read so far and should be discarded.
    out = ResourceMapImage();
    if (bytes.empty())
        return eofErr;
    const uint64_t size = bytes.size();
    if (size < kHeaderSize)
        return mapReadErr;
    const uint64_t dataOffset = Read32(bytes, 0), mapOffset = Read32(bytes, 4);
    const uint64_t dataLength = Read32(bytes, 8), mapLength = Read32(bytes, 12);
    // The map must hold its 28-byte header and the 2-byte type count, which makes the fixed reads
    // below safe to do without further checks.
    if (!Inside(dataOffset, dataLength, 0, size) || !Inside(mapOffset, mapLength, 0, size) ||
        mapLength < kMapHeaderSize + 2)
        return mapReadErr;
    const uint64_t dataEnd = dataOffset + dataLength, mapEnd = mapOffset + mapLength;
    // Data may not overlap the header, but an offset below 16 is tolerated when there is no data.
    if (dataOffset < kHeaderSize && dataLength > 0)
        return mapReadErr;
    // A file too short for the block keeps the zeros set by the constructor.
    if (size >= kHeaderSize + kReservedSize)
        out.reserved.assign(bytes.begin() + kHeaderSize, bytes.begin() + kHeaderSize + kReservedSize);

    // The attributes follow the 16-byte header copy, the 4-byte next-map handle and the 2-byte
    // file number: 16 + 4 + 2 = 22.
    out.fileAttributes = Read16(bytes, mapOffset + 22);
    const uint64_t typeList = mapOffset + Read16(bytes, mapOffset + 24);
    const uint64_t nameList = mapOffset + Read16(bytes, mapOffset + 26);
    if (!Inside(typeList, 2, mapOffset, mapEnd) || nameList > mapEnd)
        return mapReadErr;
    const unsigned typeCount = (Read16(bytes, typeList) + 1u) & 0xFFFFu; // stored minus one; 0xFFFF: none
    if (!Inside(typeList + 2, uint64_t(typeCount) * kTypeEntrySize, mapOffset, mapEnd))
        return mapReadErr;

    std::set<ResType> seenTypes;
    for (unsigned t = 0; t < typeCount; ++t)
    {
        const uint64_t entry = typeList + 2 + uint64_t(t) * kTypeEntrySize;
        ResourceTypeRecord type;
        type.type = Read32(bytes, entry);
        // Also stored minus one, but without the wrap to 0 used for the type count: 0 means one
        // resource and 0xFFFF means 65536.
        const unsigned count = Read16(bytes, entry + 4) + 1u;
        const uint64_t references = typeList + Read16(bytes, entry + 6);
        if (!seenTypes.insert(type.type).second ||
            !Inside(references, uint64_t(count) * kReferenceSize, mapOffset, mapEnd))
            return mapReadErr;
        std::set<SInt16> seenIds;
        for (unsigned r = 0; r < count; ++r)
        {
            const uint64_t ref = references + uint64_t(r) * kReferenceSize;
            ResourceRecord resource;
            resource.id = static_cast<SInt16>(Read16(bytes, ref));
            if (!seenIds.insert(resource.id).second)
                return mapReadErr;
            const uint16_t nameOffset = Read16(bytes, ref + 2);
            // resChanged describes an edit in memory, so a bit found on disk must not make a
            // freshly opened file look edited.
            resource.attributes = static_cast<uint8_t>(bytes[ref + 4] & ~resChanged);
            const uint64_t data = dataOffset + Read24(bytes, ref + 5);
            if (nameOffset != 0xFFFF)
            {
                const uint64_t name = nameList + nameOffset;
                // The length byte itself must be in range before the second test may read it; the
                // order of the two conditions ensures that.
                if (!Inside(name, 1, mapOffset, mapEnd) || !Inside(name + 1, bytes[name], mapOffset, mapEnd))
                    return mapReadErr;
                resource.hasName = true;
                resource.name.assign(reinterpret_cast<const char*>(&bytes[name + 1]), bytes[name]);
            }
            if (!Inside(data, 4, dataOffset, dataEnd))
                return mapReadErr;
            const uint64_t length = Read32(bytes, data);
            // The 4-byte prefix and the data must both fit. In a data area from 256 to 265, a
            // resource at offset 0 can have 5 bytes, since 260 + 5 = 265; a length of 6 is
            // refused.
            if (!Inside(data + 4, length, dataOffset, dataEnd))
                return mapReadErr;
            resource.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data + 4),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(data + 4 + length));
            type.resources.push_back(std::move(resource));
        }
        out.types.push_back(std::move(type));
    }
    return noErr;
}

OSErr ResourceMapImage::Serialize(std::vector<uint8_t>& out) const
{
    // The data area: every resource's length and bytes, in type and reference order.
    std::vector<uint8_t> data;
    std::vector<std::vector<uint32_t>> dataOffsets;
    for (const ResourceTypeRecord& type : types)
    {
        dataOffsets.emplace_back();
        for (const ResourceRecord& resource : type.resources)
        {
            // What has to fit in 24 bits is the offset where a resource starts, so the size is
            // checked before each one is appended.
            if (data.size() > kMaxDataSize || resource.data.size() > 0xFFFFFFFFu)
                return addResFailed;
            dataOffsets.back().push_back(static_cast<uint32_t>(data.size()));
            size_t at = data.size();
            data.resize(at + 4 + resource.data.size());
            Put32(data, at, static_cast<uint32_t>(resource.data.size()));
            std::copy(resource.data.begin(), resource.data.end(),
                      data.begin() + static_cast<std::ptrdiff_t>(at + 4));
        }
    }

    // The map: header, type list, reference lists, names.
    size_t resourceCount = 0;
    for (const ResourceTypeRecord& type : types)
    {
        // The count is stored minus one in 16 bits, so it can be 1 to 65536; an empty type has no
        // valid form.
        if (type.resources.empty() || type.resources.size() > 0x10000)
            return addResFailed;
        resourceCount += type.resources.size();
    }
    if (types.size() > 0x10000)
        return addResFailed;
    const size_t typeListSize = 2 + types.size() * kTypeEntrySize;
    // With one type and one resource the type list takes 2 + 8 = 10 bytes, the references start at
    // 38, and the names at 28 + 10 + 12 = 50.
    const size_t nameListOffset = kMapHeaderSize + typeListSize + resourceCount * kReferenceSize;
    std::vector<uint8_t> names;
    std::vector<uint8_t> map(nameListOffset, 0);
    Put16(map, 22, fileAttributes);
    Put16(map, 24, static_cast<uint16_t>(kMapHeaderSize));
    // The reference lists lie before the names, so this one limit also keeps each 16-bit reference
    // offset written below in range.
    if (nameListOffset > 0xFFFF)
        return addResFailed;
    Put16(map, 26, static_cast<uint16_t>(nameListOffset));
    Put16(map, kMapHeaderSize, static_cast<uint16_t>(types.size() - 1)); // 0xFFFF for an empty map
    size_t reference = kMapHeaderSize + typeListSize;
    for (size_t t = 0; t < types.size(); ++t)
    {
        const size_t entry = kMapHeaderSize + 2 + t * kTypeEntrySize;
        Put32(map, entry, types[t].type);
        Put16(map, entry + 4, static_cast<uint16_t>(types[t].resources.size() - 1));
        // Counted from the type list, not from the start of the map: the first list of a one-type
        // map lies at 38 and is stored as 10. Parse adds the same base back.
        Put16(map, entry + 6, static_cast<uint16_t>(reference - kMapHeaderSize));
        for (size_t r = 0; r < types[t].resources.size(); ++r, reference += kReferenceSize)
        {
            const ResourceRecord& resource = types[t].resources[r];
            Put16(map, reference, static_cast<uint16_t>(resource.id));
            uint16_t nameOffset = 0xFFFF;
            if (resource.hasName)
            {
                // 0xFFFF marks a resource without a name, so no real name may start there.
                if (names.size() >= 0xFFFF)
                    return addResFailed;
                nameOffset = static_cast<uint16_t>(names.size());
                const size_t length = resource.name.size() > 255 ? 255 : resource.name.size();
                names.push_back(static_cast<uint8_t>(length));
                names.insert(names.end(), resource.name.begin(),
                             resource.name.begin() + static_cast<std::ptrdiff_t>(length));
            }
            Put16(map, reference + 2, nameOffset);
            map[reference + 4] = static_cast<uint8_t>(resource.attributes & ~resChanged);
            // Indexed by type and position, which works because both passes walk the same vectors
            // in the same order.
            Put24(map, reference + 5, dataOffsets[t][r]);
        }
    }
    map.insert(map.end(), names.begin(), names.end());
    if (map.size() > 0xFFFFFF)
        return addResFailed;

    const uint32_t dataOffset = static_cast<uint32_t>(kHeaderSize + kReservedSize);
    // The data always starts at 16 + 240 = 256. With one 5-byte resource the data area is 9 bytes,
    // so the map starts at 265.
    const uint32_t mapOffset = dataOffset + static_cast<uint32_t>(data.size());
    out.assign(kHeaderSize, 0);
    Put32(out, 0, dataOffset);
    Put32(out, 4, mapOffset);
    Put32(out, 8, static_cast<uint32_t>(data.size()));
    Put32(out, 12, static_cast<uint32_t>(map.size()));
    // Possible only now that the offsets and lengths are known; until here these 16 bytes of the
    // map were zeros.
    std::copy(out.begin(), out.begin() + kHeaderSize,
              map.begin()); // the map starts with a copy of the header
    std::vector<uint8_t> keep = reserved;
    // The field is public and may have any length, but the block must be exactly 240 bytes or the
    // offsets above would be wrong.
    keep.resize(kReservedSize, 0);
    out.insert(out.end(), keep.begin(), keep.end());
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), map.begin(), map.end());
    return noErr;
}
