// Scan-view files as a user or an installer may have left them: any bytes read as a YAML stream,
// the lists written back as YAML and read again, and the path filters applied to a path.
#include "hosting/scanning/ZCScanViewSpec.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace zxZefraV9_7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZCScanViewSpec spec;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)spec.ReadScanViewSpecFromIstream(in);

    ZCScanViewSpec again;
    std::istringstream written(spec.ToYAML());
    (void)again.ReadScanViewSpecFromIstream(written);

    std::ostringstream printed;
    spec.Print(printed);
    ZCScanViewSpec::ZTFolderText path;
    path = "/Plug-Ins/Zefra/TQ Fixture.bundle";
    ZCScanViewSpec::ZTEntryText entry;
    (void)spec.ShouldPathBeIncluded(path, entry);
    (void)spec.ShouldPathBeExcluded(path, entry);
    (void)spec.ShouldGUIDBeExcluded(entry);
    return 0;
}
