// Reads a shell plug-in descriptor ("ShellPlugIn.xml"): the plug-in's identity, processing and
// controls. Only the document is read; nothing is opened or bound.
#pragma once

#include "peers/shell/process/ShellPlugInDescriptor.h"

#include <stddef.h>

namespace ShellDescriptorReader
{

enum Result
{
    kOK = 0,
    kNotXML = -1,       // not well-formed
    kWrongRoot = -2,    // another root element
    kMissingField = -3, // no ID, Name, ProcessLibrary or ProcessFunction
    kBadField = -4,     // a field outside its form or range
};

// Fills out (only on kOK) from the document bytes.
Result Read(const char* bytes, size_t size, ShellPlugInDescriptor& out);

} // namespace ShellDescriptorReader
