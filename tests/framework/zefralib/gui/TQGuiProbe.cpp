// The probe module: runs the skins and page tables of the framework library it links.
#include "tests/framework/zefralib/gui/TQGuiProbe.h"
#include "tests/framework/gui/TQPageTableExample.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/serial/ZUXMLableFiles.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/pagetables/ZCPageTableList.h"
#include "framework/gui/skins/ZCSkinsData.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/gui/timer/ZCTimer.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <CoreFoundation/CFRunLoop.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using namespace zxZefraV9_7;

namespace
{

// Writes the sides as top, left, bottom, right. The probe's test compares this text literally, so
// neither the order nor the commas can change alone.
std::string RectText(const ZURect<short>& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
           std::to_string(r.right);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int TQGuiProbeSkins(const char* bundle, char* report,
                                                                      size_t size)
{
    // Opening the container below needs the resource manager set up first. A failure here answers
    // -1 and leaves the report untouched.
    if (RM::Init(RM::eInit_RM, "gui probe") != eNoErr)
        return -1;
    RM::ZTResContainerType container = nullptr;
    ZTErr err = RM::OpenResContainer(FM::ZCStPath(bundle), ePermRead, container);
    if (err != eNoErr)
        return err;
    std::string text;
    {
        // The inner scope destroys the skins before the container they were built on is closed
        // further down.
        ZefraComponentInfo info;
        info.m_ComponentType = kNativeCompType4CC;
        ZCSkinsData skins(container);
        // An error here does not stop the listing: it is kept in err and returned after the report
        // is written and the container closed.
        err = skins.InitSkins(RM::ZCResKey(ZCFixedString<31>("GUITree"), 1000), info,
                              ZURect<short>(0, 0, 300, 400));
        text = "names=";
        for (size_t i = 0; i < skins.GetNumSkins(); ++i)
            text += std::string(i ? "|" : "") + skins.GetSkinDetails(i)->m_Name.c_str();
        for (const char* name : {"Dark", "Big"})
        {
            // The test expects Dark to answer the 0,0,300,400 passed to InitSkins and Big to
            // answer 0,0,600,800. A skin whose lookup fails reads "none".
            ZURect<short> rect;
            text += std::string(";") + name + "=" +
                    (skins.GetSkinViewRect(name, rect) == eNoErr ? RectText(rect) : std::string("none"));
        }
        ZCSkinsData::ZTElementVec generations;
        skins.GetGenerationsSkinXMLs("Big", generations);
        text += ";generations=";
        for (size_t i = 0; i < generations.size(); ++i)
        {
            // Declared inside the loop so that an element without a Name shows an empty one
            // instead of its predecessor's. For Big the test expects
            // "Big:Skin|Dark:Skin|:GUITree", the last being the unnamed root.
            std::string name;
            generations[i]->GetAttrib("Name", name);
            text += std::string(i ? "|" : "") + name + ":" + generations[i]->GetName().c_str();
        }
    }
    RM::CloseResContainer(container);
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
    // Starts out default-made, so a match with the version and table set above can only come from
    // what was read from the file.
    ZCPageTableList back;
    err = XML::ReadZCXMLableFromFile(FM::ZCStPath(file), back);
    if (err != eNoErr)
        return err;
    return back == list ? 1 : 0;
}

namespace
{

class ProbeTimer : public Utils::ZCTimer
{
public:
    explicit ProbeTimer(double interval) : ZCTimer(interval) {}
    void YourCallbackFunc() override
    {
        ++m_Ticks;
        if (std::this_thread::get_id() != m_Thread)
            m_OtherThread = true;
    }
    int m_Ticks = 0;
    bool m_OtherThread = false;
    // Taken when the timer is constructed, so the object must be made on the thread whose loop
    // will run it; otherwise each tick would count as foreign.
    std::thread::id m_Thread = std::this_thread::get_id();
};

} // namespace

// The timer and the loop that runs it are both the framework library's: the probe links nothing else.
extern "C" __attribute__((visibility("default"))) int TQGuiProbeTimer(double interval, double seconds,
                                                                      int* threadsMatch)
{
    // Pessimistic start values, which the worker overwrites once its loop has ended.
    int ticks = -1;
    bool other = true;
    std::thread worker(
        [&]
        {
            ProbeTimer timer(interval);
            timer.Start();
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            // The run loop can return before its time is up, so it is entered again with whatever
            // remains until the fixed end.
            while (std::chrono::steady_clock::now() < end)
            {
                const double left =
                    std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
                // The end can pass between the loop's check and the subtraction, hence the clamp
                // to 0.
                CFRunLoopRunInMode(kCFRunLoopDefaultMode, left > 0 ? left : 0, false);
            }
            timer.Stop();
            ticks = timer.m_Ticks;
            other = timer.m_OtherThread;
        });
    // The worker writes ticks and other by reference, so they may be read only after the join.
    worker.join();
    if (threadsMatch)
        *threadsMatch = other ? 0 : 1;
    return ticks;
}

extern "C" __attribute__((visibility("default"))) int TQGuiProbeNameTables(char* report, size_t size)
{
    ZTDrawClassFactoryMap drawClasses;
    ZTParamExtensionFactoryMap extensions;
    AddToolkitDrawClassEntries(drawClasses);
    AddFrameworkParamExtensions(extensions);
    AddToolkitParamExtensionEntries(extensions);
    std::string text = "drawClasses=";
    for (const auto& entry : drawClasses)
        text += std::string(entry.first.c_str()) + "|";
    text += ";extensions=";
    for (const auto& entry : extensions)
        text += std::string(entry.first.c_str()) + "|";
    // strncpy writes no terminator when the text fills the buffer, so the last byte is set by
    // hand; size must be at least 1.
    std::strncpy(report, text.c_str(), size);
    report[size - 1] = '\0';
    // Counted from the maps, so a cut-off report does not change it. The test expects 19, of which
    // 11 are draw classes.
    return static_cast<int>(drawClasses.size() + extensions.size());
}
