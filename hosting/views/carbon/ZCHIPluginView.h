// ZCHIPluginView: the Carbon manager's plug-in view on the view layer. It draws through the owner's
// draw callback and turns tracked presses, drags and releases, and window-level motion and wheel
// events, into event records for the owner's event callback.
#pragma once

#include "foundation/threads/ZCThreadRef.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/events/ZCEventData.h"

#include <Carbon/HIObject.h>
#include <Carbon/HIViewLayer.h>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCHIPluginView : public TView
{
public:
    ZCHIPluginView();

    void SetOwner(ZTPluginViewEventCallback eventCallback, ZTPluginViewDrawCallback drawCallback,
                  void* ownerData);
    void SetProportionalScaling(bool on) { m_ProportionalScaling = on; }
    bool GetProportionalScaling() const { return m_ProportionalScaling; }
    void SetSizeConstraints(const HISize& minimum, const HISize& maximum);
    // Writes the limits only when the view has them; 0 in any case.
    OSStatus GetSizeConstraints(HISize* minimum, HISize* maximum) const;
    const zxThread::ZCThreadRef& GetCreationThread() const { return m_Thread; }
    const ZCEventData& GetPersistentEvent() const { return m_Event; }

    // The platform modifier word onto the record's four modifiers.
    static void SetModifiers(ZCEventData& record, UInt32 modifiers);

    // The class id the plug-in views are registered under: null until RegisterClass succeeds, then
    // kept for the life of the process.
    static CFStringRef sZefraHIViewClassID;
    // Nothing once registered. Otherwise registers the view class as a subclass of
    // "com.apple.hiview" under "com.zefra.HIZefraPluginView_<n>", n counting up from 0 past ids
    // that exist already (another copy of this code in the process); any other failure leaves the
    // id null and is returned, so that the next view tries again.
    static OSStatus RegisterClass();

protected:
    void Draw() override;
    void HandleInput(TQInputEvent& event) override;
    bool HandleWindowInput(TQInputEvent& event) override;

private:
    bool Call(ZPAPI_1_Enums::ZEEventTypes type, ZCEventData& record);

    zxThread::ZCThreadRef m_Thread;
    bool m_ProportionalScaling = true;
    bool m_HasConstraints = false;
    HISize m_MinSize{0, 0};
    HISize m_MaxSize{8192, 8192};
    ZCEventData m_Event;
    ZTPluginViewEventCallback m_EventCallback = nullptr;
    ZTPluginViewDrawCallback m_DrawCallback = nullptr;
    void* m_OwnerData = nullptr;
};

} // namespace PVM
} // namespace zxZefraV9_7
