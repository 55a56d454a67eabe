// Internal parts of the Carbon stand-in shared by its sources: handle blocks, file references and
// text conversion.
#pragma once

#include <Carbon/Carbon.h>

#include <string>

namespace carbonstandin
{

// What a handle points at: the master pointer comes first, so a handle is the block's address.
struct HandleBlock
{
    char* data = nullptr;
    Size size = 0;
    bool isResource = false;
    ResFileRefNum home = 0;
    ResType type = 0;
    ResID id = 0;
    bool loaded = true;
};

// The block of a live handle; null for null or for a handle that is not (or no longer) one.
HandleBlock* Block(Handle handle);
// A new handle holding a copy of the bytes (bytes null: zeros); null when there is no memory.
Handle MakeHandle(const void* bytes, Size size);
// Frees a live handle, resource or not.
void FreeHandle(Handle handle);
// Replaces the handle's contents; false when there is no memory.
bool SetHandleBytes(Handle handle, const void* bytes, Size size);
void SetMemError(OSErr error);

// The path an FSRef stands for; empty for a reference not made here.
std::string PathOfRef(const FSRef* ref);
// Makes a reference to the path (which must exist).
void MakeRef(const std::string& path, FSRef* ref);
std::string Utf16ToUtf8(const UniChar* text, UniCharCount length);

} // namespace carbonstandin
