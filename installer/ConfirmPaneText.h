// The texts of ConfirmPane: entries of the "Configuration" string table of its bundle.
#pragma once

#include <CoreFoundation/CFBundle.h>

#include <string>

namespace confirm_pane
{

// The name of the string table every text of the plug-in comes from.
extern const char* const kTextTable;

// The text of the key in the bundle's table as UTF-8; empty when the bundle is null or the table
// or key is missing.
std::string ConfigurationText(CFBundleRef bundle, const char* key);

} // namespace confirm_pane
