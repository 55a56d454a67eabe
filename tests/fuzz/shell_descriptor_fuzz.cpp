// The plug-in shell's descriptor reader ("ShellPlugIn.xml") on arbitrary bytes: what it accepts
// keeps the forms the catalogue relies on (four-character codes, short names of 4, 3 and 1
// characters at most, defaults within their range, a design only with its bank's size), and reading
// the same bytes again gives the same.
#include "peers/shell/process/ShellDescriptorReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShellPlugInDescriptor d;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (ShellDescriptorReader::Read(bytes, size, d) != ShellDescriptorReader::kOK)
        return 0;
    if (d.id.size() != 4 || d.genericType.size() != 4 || d.name.empty() || d.latency < 0 || d.stateWords < 0)
        std::abort();
    if (d.designFunction.empty() != (d.coefficientWords == 0) || d.coefficientWords < 0)
        std::abort(); // a design always names the bank it fills
    for (const ShellPlugInControl& c : d.controls)
        if (c.shortName4.size() > 4 || c.shortName3.size() > 3 || c.shortName1.size() > 1 ||
            !(c.minimum <= c.defaultValue && c.defaultValue <= c.maximum) || c.states < 0)
            std::abort();
    ShellPlugInDescriptor again;
    if (ShellDescriptorReader::Read(bytes, size, again) != ShellDescriptorReader::kOK || again.id != d.id ||
        again.controls.size() != d.controls.size())
        std::abort();
    return 0;
}
