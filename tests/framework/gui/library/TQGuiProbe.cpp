// The probe module: runs the skins and page tables of the framework library it links.
#include "tests/framework/gui/library/TQGuiProbe.h"
#include "tests/framework/gui/TQPageTableExample.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/serial/ZUXMLableFiles.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/pagetables/ZCPageTableList.h"
#include "framework/gui/skins/ZCSkinsData.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cstring>
#include <string>

using namespace zxZefraV9_7;

namespace
{

// The edges come out in the order top, left, bottom, right, so a rect with bottom 300 and right
// 400 at the origin reads 0,0,300,400.
std::string RectText(const ZURect<short>& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

} // namespace

// Returns -1 when the resource manager does not start, otherwise the last error code kept in err.
// The report stays untouched when the start or the opening of the container fails, but is written
// even when InitSkins fails.
extern "C" __attribute__((visibility("default"))) int TQGuiProbeSkins(const char* bundle, char* report,
                                                                      size_t size)
{
    if (RM::Init(RM::eInit_RM, "gui probe") != eNoErr)
        return -1;
    RM::ZTResContainerType container = nullptr;
    ZTErr err = RM::OpenResContainer(FM::ZCStPath(bundle), ePermRead, container);
    if (err != eNoErr)
        return err;
    std::string text;
    {
        // The inner block destroys the skins object before CloseResContainer closes the container
        // it was built on.
        ZefraComponentInfo info;
        info.m_ComponentType = kNativeCompType4CC;
        ZCSkinsData skins(container);
        err = skins.InitSkins(RM::ZCResKey(ZCFixedString<31>("GUITree"), 1000), info,
                              ZURect<short>(0, 0, 300, 400));
        text = "names=";
        for (size_t i = 0; i < skins.GetNumSkins(); ++i)
            text += std::string(i ? "|" : "") + skins.GetSkinDetails(i)->m_Name.c_str();
        for (const char* name : {"Dark", "Big"})
        {
            ZURect<short> rect;
            // A failed lookup is reported as "none" and leaves err alone, so the return value
            // still tells only how InitSkins went.
            text += std::string(";") + name + "=" +
                    (skins.GetSkinViewRect(name, rect) == eNoErr ? RectText(rect) : std::string("none"));
        }
        ZCSkinsData::ZTElementVec generations;
        // For "Big" the elements run from the skin itself through "Dark" to the GUITree root.
        skins.GetGenerationsSkinXMLs("Big", generations);
        text += ";generations=";
        for (size_t i = 0; i < generations.size(); ++i)
        {
            // Declared inside the loop so that no name carries over from the element before; the
            // root, which has no name, gives ":GUITree".
            std::string name;
            generations[i]->GetAttrib("Name", name);
            text += std::string(i ? "|" : "") + name + ":" + generations[i]->GetName().c_str();
        }
    }
    RM::CloseResContainer(container);
    // Text longer than the buffer is cut off at size, with the terminating null kept.
    std::snprintf(report, size, "%s", text.c_str());
    return err;
}

extern "C" __attribute__((visibility("default"))) int TQGuiProbePageTable(const char* file)
{
    ZCPageTableList list;
    list.m_Version = "1";
    list.m_PageTables.push_back(tq_gui_test::ExampleTable());
    ZTErr err = XML::WriteZCXMLableToFile(FM::ZCStPath(file), list, "PageTables");
    if (err != eNoErr)
        return err;
    // The file is read into a separate, fresh list, so equality has to come from what was written.
    ZCPageTableList back;
    err = XML::ReadZCXMLableFromFile(FM::ZCStPath(file), back);
    if (err != eNoErr)
        return err;
    return back == list ? 1 : 0;
}
