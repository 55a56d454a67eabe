// The line form of the LV2 side's small files (the scan cache, the pinned ids, the plug-ins that
// failed): one record a line, fields split by tabs, with tab, newline and backslash escaped.
#pragma once

#include <string>
#include <vector>

namespace ShellLV2Fields
{

std::string Line(const std::vector<std::string>& fields);
// The records of a file's text; a line that ends unfinished or has a bad escape is left out.
std::vector<std::vector<std::string>> Records(const std::string& text);

bool ReadFile(const std::string& path, std::string& text);
// Written beside and renamed into place, so a reader sees the old file or the new one.
bool WriteFile(const std::string& path, const std::string& text);
// Makes the folder and its parents; true when it is there.
bool MakeFolders(const std::string& folder);

} // namespace ShellLV2Fields
