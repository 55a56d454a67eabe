// The check a state text passes before lilv reads it: lilv (0.24) crashes on a text that parses but
// names no preset, so a damaged session could end the program at a recall. The text must be Turtle
// (with the prefixes lilv writes it with), describe one preset, and name the plug-in it applies to.
#pragma once

#include <string>

namespace ShellLV2StateText
{

// The URI of the plug-in the text's preset applies to; empty when the text fails the check.
std::string PlugInOf(const std::string& text);

} // namespace ShellLV2StateText
