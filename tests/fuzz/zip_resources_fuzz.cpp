// Zip resource containers on arbitrary bytes: the archive of a type in a bundle's resources, listed
// and read through the resource manager, and every entry read directly into a string and a block.
#include "foundation/files/archives/ZCStFileReadFromZip.h"
#include "foundation/files/archives/ZCStZipFileIterator.h"
#include "foundation/memory/ZCStMemObj.h"

#include "TQFuzzResources.h"
#include "TQFuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zxZefraV9_7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string bundle = TQFuzzScratch::Get() / "Res.bundle";
    static const std::string archive = bundle + "/Contents/Resources/InfoXML.zip";
    static bool made = false;
    if (!made)
    {
        const std::string table = "InfoXML .xml\nTEXT .txt\n";
        TQFuzzScratch::Write(bundle + "/Contents/Resources/extensions.txt",
                             reinterpret_cast<const uint8_t*>(table.data()), table.size());
        tq_fuzz::StartResourceManager(TQFuzzScratch::Get() / "cache");
        made = true;
    }
    TQFuzzScratch::Write(archive, data, size);

    tq_fuzz::ReadWholeContainer(bundle);

    const FM::ZCStPath path(archive.c_str());
    FM::ZCStZipFileIterator entries(path);
    FM::ZCStFileReadFromZip reader(path);
    ZCFixedString<255> name;
    for (int i = 0; i < 16 && entries.GetNextItemFromZip(name); ++i)
    {
        std::string text;
        (void)reader.ReadToStdString(name, text);
        Utils::ZCStMemObj block;
        (void)reader.ReadToZCStMemObj(name, block);
    }
    return 0;
}
