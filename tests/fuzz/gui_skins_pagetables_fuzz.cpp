// A GUI's skins and control-surface page tables as the framework reads them: the input is the one
// "Skin" resource of a bundle folder, listed, loaded and walked along its fathers; and the same
// document read as a page-table list, written back and read again.
#include "tests/fuzz/TQFuzzResources.h"
#include "tests/fuzz/TQFuzzScratch.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/pagetables/ZCPageTableList.h"
#include "framework/gui/skins/ZCSkinsData.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstdint>
#include <cstdlib>

using namespace zxZefraV9_7;

namespace
{

void ReadSkins(const uint8_t* data, size_t size)
{
    const std::string bundle = TQFuzzScratch::Get().path() + "/Skins.bundle";
    static bool made = false;
    if (!made)
    {
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUITree/1000", "<GUITree><Control_List/></GUITree>");
        made = true;
    }
    TQFuzzScratch::Write(bundle + "/Contents/Resources/Skin/1", data, size);
    ZTResContainerType container = nullptr;
    if (RM::OpenResContainer(FM::ZCStPath(bundle.c_str()), ePermRead, container) != eNoErr)
        return;
    {
        ZefraComponentInfo info;
        info.m_ComponentType = kNativeCompType4CC;
        ZCSkinsData skins(container);
        skins.InitSkins(RM::ZCResKey(ZCFixedString<31>("GUITree"), 1000), info, ZURect<short>(0, 0, 10, 10));
        for (size_t i = 0; i < skins.GetNumSkins(); ++i)
        {
            const ZCFixedString<31> name(skins.GetSkinDetails(i)->m_Name);
            if (i > 0 && name < skins.GetSkinDetails(i - 1)->m_Name)
                std::abort(); // the list is sorted
            skins.GetSkinXML(name.c_str());
            ZURect<short> rect;
            skins.GetSkinViewRect(name.c_str(), rect);
            // Every chain ends, and holds each skin at most once.
            ZCSkinsData::ZTElementVec generations;
            skins.GetGenerationsSkinXMLs(name.c_str(), generations);
            if (generations.size() > skins.GetNumSkins())
                std::abort();
        }
    }
    RM::CloseResContainer(container);
}

void ReadPageTables(const uint8_t* data, size_t size)
{
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(data, size) != eNoErr)
        return;
    ZCPageTableList first;
    first.ReadFromXML(&root);
    // What was read once is written and read back the same from then on.
    XML::CXMLElement written("PageTables");
    first.WriteToXML(&written);
    ZCPageTableList second;
    second.ReadFromXML(&written);
    XML::CXMLElement again("PageTables");
    second.WriteToXML(&again);
    ZCPageTableList third;
    third.ReadFromXML(&again);
    if (!(second == third))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tq_fuzz::StartResourceManager(TQFuzzScratch::Get().path() + "/cache");
    ReadSkins(data, size);
    ReadPageTables(data, size);
    return 0;
}
