/*
 * Writes a requirement's five channel counts to a stream as a labelled block, for reading by
 * people.
 */
#include "engineshared/mixmatrix/AppRequirement.h"

#include <ostream>

namespace MixMatrix
{

void AppRequirement::streamout(std::ostream& stream, const char* prefix) const
{
    // A null prefix becomes an empty string, since streaming a null char pointer is undefined
    // behaviour.
    const char* p = prefix ? prefix : "";
    stream << p << "AppRequirement(\n";
    stream << p << "  internal_channels_count     =" << internal_channels_count << "\n";
    stream << p << "  input_channels_count        =" << input_channels_count << "\n";
    stream << p << "  output_channels_count       =" << output_channels_count << "\n";
    stream << p << "  dummy_input_channels_count  =" << dummy_input_channels_count << "\n";
    stream << p << "  dummy_output_channels_count =" << dummy_output_channels_count << "\n";
    stream << p << ")\n";
}

} // namespace MixMatrix
