// ZCZefraView: the Cocoa manager's plug-in view on the view layer: it follows its parent's size,
// takes the keyboard, and turns presses, drags, plain moves, releases, wheels and keys into event
// records with the Cocoa click counting (a plain move resets the record).
#pragma once

#include "foundation/threads/ZCThreadRef.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/events/ZCEventData.h"

#include <Carbon/HIViewLayer.h>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCZefraView : public TView
{
public:
    ZCZefraView();

    void SetOwner(ZTPluginViewEventCallback eventCallback, ZTPluginViewDrawCallback drawCallback,
                  ZTPluginViewLockCallback lockCallback, void* ownerData);
    void SetProportionalScaling(bool on) { m_ProportionalScaling = on; }
    bool GetProportionalScaling() const { return m_ProportionalScaling; }
    void SetPrivateLockFocus(bool on) { m_PrivateLockFocus = on; }
    const zxThread::ZCThreadRef& GetCreationThread() const { return m_Thread; }

    // Only with private lock focus: the lock callback around the owner's own drawing.
    void LockFocusPrivate();
    void UnlockFocusPrivate();

    // The key code of a typed character as the Cocoa tables give it.
    static ZPAPI_1_Enums::ZEKeyCode KeyCodeOfCharacter(unsigned character, bool numericPad);

protected:
    void Draw() override;
    void HandleInput(TQInputEvent& event) override;

private:
    bool Call(ZPAPI_1_Enums::ZEEventTypes type, ZCEventData& record);
    void Fill(const TQInputEvent& in, ZCEventData& record);

    zxThread::ZCThreadRef m_Thread;
    bool m_ProportionalScaling = true;
    bool m_PrivateLockFocus = false;
    ZCEventData m_Event;
    ZTPluginViewEventCallback m_EventCallback = DoNothingEventCallback;
    ZTPluginViewDrawCallback m_DrawCallback = nullptr;
    ZTPluginViewLockCallback m_LockCallback = nullptr;
    void* m_OwnerData = nullptr;
};

} // namespace PVM
} // namespace zxZefraV9_7
