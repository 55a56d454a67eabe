// ZCTrelliqRack: the plug-in slots of the chainer (queries, selection, hot and recall-safe plug-ins,
// the plug-in UI), mouse and key events for the plug-ins, and the levels and states for the GUI.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engineshared/utils/ZUAudioLevel.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginMouseAndKeyController.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZSChainerInfo.h"
#include "pluginapi/ZSChainerMeterEntry.h"
#include "pluginapi/ZSChildInfo.h"

#include <cstring>

using namespace zxZefraV9_7;

namespace
{
const int kSlotNotFound = -7971;
// Returned by both event handlers when no plug-in took the event, so that the host can go on with
// it.
const int kEventNotHandled = -12001;
// Chainer-information selectors.
const unsigned kDisableSideChain = 2;
// Shares its number with kDisableSideChain without a clash: this one is passed to GetChainerInfo,
// the other to SetChainerInfo.
const unsigned kMeters = 2;
const unsigned kTouchDragProtection = 5;
const unsigned kDisablePageTable = 6;
const unsigned kDisableHotPlugins = 7;
const unsigned kDeleteSelected = 10;
const unsigned kContentChanged = 11;
const unsigned kSelectSlot = 12;
const unsigned kOpenSlotUI = 13;
const unsigned kNextPage = 14;
const unsigned kPreviousPage = 15;
const unsigned kNavigateOne = 16;
const unsigned kNavigateTwo = 17;
const unsigned kCloseUI = 18;

bool ValidSlot(int slot)
{
    return slot >= 0 && slot <= 7;
}

// Copies at most size - 1 characters and a NUL.
void CopyText(char* out, size_t size, const char* text)
{
    // The size must be at least 1, since 0 would wrap around. With size 32 and a text of 40
    // characters, 31 are copied and the NUL lands at index 31.
    const size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}
} // namespace

// The record is reset before the chainer is tested, so a caller that ignores the result still
// reads defined values when there is no chainer.
int ZCTrelliqRack::QueryChild(int slot, ZSChildInfo& info, short selector)
{
    info.Reset();
    if (m_Chainer == nullptr)
        return -1;
    return m_Chainer->Core()->GetChildInfo(slot, &info, selector);
}

int ZCTrelliqRack::GetPluginInfo(ZCTQ_PLUGIN_INFO* out)
{
    if (out == nullptr || m_Chainer == nullptr)
        return -1;
    // The structure is both input and output: its slot names the wanted plug-in, with -1 for the
    // selected one, and is overwritten further down with the slot the chainer reports.
    const int slot = out->slot == -1 ? m_SelectedSlot : out->slot;
    ZSChildInfo info;
    QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo);
    out->slot = info.fSlot;
    out->populated = info.fPopulated;
    out->enabled = info.fEnabled;
    out->displayed = info.fDisplayed;
    out->fourthState = info.fFourthState;
    out->recallSafe = info.GetRecallSafeWord();
    out->hotPluginNumber = info.fHotPluginNumber;
    out->activePage = info.fActivePage;
    CopyText(out->name, sizeof out->name, info.fName);
    CopyText(out->secondName, sizeof out->secondName, info.fSecondName);
    const uint32_t code = info.fPluginCode;
    // The code is unpacked from the highest byte down, independent of the machine's byte order:
    // 0x41424344 becomes the text ABCD. The fifth byte ends the string.
    const char text[5] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code), 0};
    std::memcpy(out->pluginCode, text, sizeof text);
    out->guiValue = info.fGuiValue;
    out->hasSideChain = info.fHasSideChain;
    out->sideChainEnabled = info.fSideChainEnabled;
    return eNoErr;
}

int ZCTrelliqRack::GetPluginNameFromIndex(int slot, ZCFixedString<31>& name)
{
    // Only negative slots are turned away here; a slot above 7 is left for the chainer to judge.
    if (slot < 0)
        return kSlotNotFound;
    ZSChildInfo info;
    const int err = QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo);
    if (err != eNoErr)
        return err;
    // Sized for the 31 characters the fixed string holds plus the NUL, so a longer name is cut
    // before it is assigned.
    char cut[32];
    CopyText(cut, sizeof cut, info.fName);
    name = cut;
    return eNoErr;
}

int ZCTrelliqRack::GetPlugFourCC(int slot, ZCFixedString<4>& code)
{
    ZSChildInfo info;
    const int err = QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo);
    const uint32_t c = info.fPluginCode;
    const char text[5] = {char(c >> 24), char(c >> 16), char(c >> 8), char(c), 0};
    // Assigned even when the query failed, so the caller should look at the returned error before
    // using the code.
    code = text;
    return err;
}

// The result and the output answer different questions. The result is an error for a bad slot, a
// null pointer or a missing chainer; the output says whether the slot holds an enabled plug-in. A
// failed query on an existing chainer gives false together with eNoErr, so callers test both.
int ZCTrelliqRack::IsPluginEnabled(int slot, bool* out)
{
    if (!ValidSlot(slot) || out == nullptr)
        return -1;
    ZSChildInfo info;
    const int err = QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo);
    *out = err == eNoErr && info.fPopulated && info.fEnabled;
    return m_Chainer != nullptr ? eNoErr : -1;
}

// Reports on the selected slot only. No selection, a failed query and an empty slot all read as
// not displayed.
bool ZCTrelliqRack::IsPluginDisplayed()
{
    if (!ValidSlot(m_SelectedSlot))
        return false;
    ZSChildInfo info;
    if (QueryChild(m_SelectedSlot, info, ZSChildInfo::kSelectorFullInfo) != eNoErr)
        return false;
    return info.fPopulated && info.fDisplayed;
}

int ZCTrelliqRack::GetActivePage(int* out)
{
    if (out == nullptr || m_Chainer == nullptr)
        return -1;
    // With no valid selection or an empty slot the output is left untouched although eNoErr is
    // returned, so the caller should set it beforehand.
    if (ValidSlot(m_SelectedSlot))
    {
        ZSChildInfo info;
        // The chainer counts pages from 0 and the caller gets them from 1, so page 0 is returned
        // as 1.
        if (QueryChild(m_SelectedSlot, info, ZSChildInfo::kSelectorFullInfo) == eNoErr && info.fPopulated)
            *out = info.fActivePage + 1;
    }
    return eNoErr;
}

int ZCTrelliqRack::GetNumberOfPluginsInRack(int* out)
{
    if (out == nullptr || m_Chainer == nullptr)
        return -1;
    int count = 0;
    for (int slot = 0; slot < 8; ++slot)
    {
        ZSChildInfo info;
        // A slot whose query fails is counted as empty and does not stop the count.
        if (QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo) == eNoErr && info.fPopulated)
            ++count;
    }
    *out = count;
    return eNoErr;
}

// Finding nothing is not an error: the output is then -1 and the result eNoErr.
int ZCTrelliqRack::GetFirstEnabledPluginStartingFormIndex(int start, int* out)
{
    if (out == nullptr)
        return -1;
    *out = -1;
    // A negative start begins at slot 0, while a start of 8 or more skips the loop and leaves -1.
    for (int slot = start < 0 ? 0 : start; slot < 8; ++slot)
    {
        bool enabled = false;
        if (IsPluginEnabled(slot, &enabled) == eNoErr && enabled)
        {
            *out = slot;
            break;
        }
    }
    return eNoErr;
}

int ZCTrelliqRack::GetFirstEnabledPluginIndex(int* out)
{
    return GetFirstEnabledPluginStartingFormIndex(0, out);
}

// Searches downwards and wraps around at the bottom. From slot 3 the order is 2, 1, 0, 7, 6, 5, 4,
// 3, so the slot itself comes last and is returned if it holds the only enabled plug-in. If none
// is enabled the output is -1.
int ZCTrelliqRack::GetPreviousEnabledPluginIndex(int slot, int* out)
{
    if (out == nullptr)
        return -1;
    *out = -1;
    bool enabled = false;
    for (int s = slot - 1; s >= 0; --s)
        if (IsPluginEnabled(s, &enabled) == eNoErr && enabled)
        {
            *out = s;
            return eNoErr;
        }
    // The test against 0 ends the loop when the slot passed in is negative; for -1 it runs once
    // over 7 down to 0.
    for (int s = 7; s >= slot && s >= 0; --s)
        if (IsPluginEnabled(s, &enabled) == eNoErr && enabled)
        {
            *out = s;
            return eNoErr;
        }
    return eNoErr;
}

// Lets the chainer search by hot number instead of by slot, which is why -1 goes in as the slot
// and the answer is read from the record.
int ZCTrelliqRack::GetSlotForHotPlugin(int hotIndex)
{
    ZSChildInfo info;
    info.Reset();
    if (m_Chainer == nullptr)
        return -1;
    // Callers count hot plug-ins from 0, the chainer from 1: index 4 looks for number 5. It has to
    // be set after the reset, which would otherwise overwrite it.
    info.fHotPluginNumber = hotIndex + 1;
    if (m_Chainer->Core()->GetChildInfo(-1, &info, ZSChildInfo::kSelectorFindHotPlugin) != eNoErr)
        return -1;
    return info.fSlot;
}

bool ZCTrelliqRack::IsMenuOpen()
{
    if (m_Chainer == nullptr)
        return false;
    // A missing chainer or a failed query is reported as a closed menu.
    bool open = false;
    if (m_Chainer->Core()->GetChainerInfo(kChainerQueryMenuOpen, &open) != eNoErr)
        return false;
    return open;
}

// An invalid slot, or one without an enabled plug-in, leaves the selection as it is and still
// counts as success.
int ZCTrelliqRack::SelectPlugin(int slot)
{
    if (!ValidSlot(slot))
        return eNoErr;
    bool enabled = false;
    if (IsPluginEnabled(slot, &enabled) != eNoErr || !enabled)
        return eNoErr;
    // The chainer needs no test of its own here, because IsPluginEnabled returns eNoErr only when
    // there is one.
    return m_Chainer->Core()->SetChainerInfo(kSelectSlot, &slot);
}

int ZCTrelliqRack::DeselectAllPlugins()
{
    if (m_Chainer == nullptr)
        return -1;
    // Uses the same selector as SelectPlugin, with -1 standing for no slot.
    int none = -1;
    return m_Chainer->Core()->SetChainerInfo(kSelectSlot, &none);
}

int ZCTrelliqRack::DeletePlug()
{
    if (m_Chainer == nullptr)
        return -1;
    // The selected slot goes to the chainer without a range check, so with nothing selected the
    // chainer receives the unselected value.
    int slot = m_SelectedSlot;
    return m_Chainer->Core()->SetChainerInfo(kDeleteSelected, &slot);
}

int ZCTrelliqRack::ClosePlugUI()
{
    return m_Chainer != nullptr ? m_Chainer->Core()->SetChainerInfo(kCloseUI, nullptr) : -1;
}

// Works only for the selected rack, and only while its viewer is shown.
int ZCTrelliqRack::OpenPlugUI(int slot)
{
    if (m_Chainer == nullptr || !IsThisRackSelected())
        return -1;
    // Must come before the test of m_ViewerShown, since the update may change that flag.
    UpdatePluginViewer(false);
    if (!m_ViewerShown)
        return -1;
    return m_Chainer->Core()->SetChainerInfo(kOpenSlotUI, &slot);
}

// Toggles the state: the current flag is read from the chainer and its opposite written back. An
// invalid slot is ignored and returns eNoErr.
int ZCTrelliqRack::HandleRecallSafePluginEvent(int slot)
{
    if (!ValidSlot(slot))
        return eNoErr;
    if (m_Chainer == nullptr)
        return -1;
    ZSChildInfo info;
    QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo);
    return m_Chainer->Core()->SetChildRecallSafe(slot, !info.fRecallSafe);
}

int ZCTrelliqRack::HandleRecallSafePluginEvent()
{
    return HandleRecallSafePluginEvent(m_SelectedSlot);
}

// Numbers count from 1 here. Number 5 becomes index 4, which GetSlotForHotPlugin turns back into 5
// for the chainer. A number that no slot holds is not an error.
int ZCTrelliqRack::ClearHotPlugin(int number)
{
    if (m_Chainer == nullptr)
        return -1;
    // The chainer removes a hot plug-in by the slot that holds it.
    const int slot = GetSlotForHotPlugin(number - 1);
    if (ValidSlot(slot))
        m_Chainer->Core()->RemoveChildHotPlugin(slot);
    return eNoErr;
}

int ZCTrelliqRack::ClearAllHotpluginsFromRack()
{
    if (m_Chainer == nullptr)
        return -1;
    for (int slot = 0; slot < 8; ++slot)
    {
        ZSChildInfo info;
        // A hot number of -1 marks a slot without one, so only marked slots are sent a removal.
        if (QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo) == eNoErr && info.fHotPluginNumber != -1)
            m_Chainer->Core()->RemoveChildHotPlugin(slot);
    }
    return eNoErr;
}

// Changes nothing in the chainer; it reports every slot that has a hot number to the engine again,
// with the number as the chainer holds it.
int ZCTrelliqRack::UpdateHotPlugins()
{
    if (m_Chainer == nullptr)
        return -1;
    for (int slot = 0; slot < 8; ++slot)
    {
        ZSChildInfo info;
        if (QueryChild(slot, info, ZSChildInfo::kSelectorFullInfo) == eNoErr && info.fHotPluginNumber != -1)
            m_Engine->OnRackHotPluginMarked(this, slot, info.fHotPluginNumber);
    }
    return eNoErr;
}

// Accepts only directions 1 and 2, unlike HandlePageNavigation, where anything other than 2 goes
// back a page.
int ZCTrelliqRack::NavigatePluginInRack(int direction)
{
    if (m_Chainer == nullptr)
        return -1;
    if (direction == 2)
        return m_Chainer->Core()->SetChainerInfo(kNavigateTwo, nullptr);
    if (direction == 1)
        return m_Chainer->Core()->SetChainerInfo(kNavigateOne, nullptr);
    return -1;
}

int ZCTrelliqRack::HandlePageNavigation(int direction)
{
    if (m_Chainer == nullptr)
        return -1;
    // The host is told of a new page only if the chainer accepted the step, so a failure causes no
    // needless refresh.
    const int err = m_Chainer->Core()->SetChainerInfo(direction == 2 ? kNextPage : kPreviousPage, nullptr);
    if (err != eNoErr)
        Log("Automation()->SetControllerValue() failed, Failed to navigate page", __LINE__);
    else
        DoCallback(TQC_RACK_REASON_ControllerPageChanged, nullptr);
    return err;
}

int ZCTrelliqRack::NotifyRackContentChanged()
{
    return m_Chainer != nullptr ? m_Chainer->Core()->SetChainerInfo(kContentChanged, nullptr) : -1;
}

int ZCTrelliqRack::DisableSideChainSupport()
{
    if (m_Chainer == nullptr)
        return -1;
    // This selector is given a record with every field zero; the two methods below pass the same
    // kind of record under their own selectors.
    ZSChainerInfo zero{};
    return m_Chainer->Core()->SetChainerInfo(kDisableSideChain, &zero);
}

int ZCTrelliqRack::DisablePageTableSupport()
{
    if (m_Chainer == nullptr)
        return -1;
    ZSChainerInfo zero{};
    return m_Chainer->Core()->SetChainerInfo(kDisablePageTable, &zero);
}

int ZCTrelliqRack::DisableHotPluginSupport()
{
    if (m_Chainer == nullptr)
        return -1;
    ZSChainerInfo zero{};
    return m_Chainer->Core()->SetChainerInfo(kDisableHotPlugins, &zero);
}

int ZCTrelliqRack::TouchControlDragProtection()
{
    return m_Chainer != nullptr ? m_Chainer->Core()->SetChainerInfo(kTouchDragProtection, nullptr) : -1;
}

// Events.

int ZCTrelliqRack::HandleRackMouseEvent(const ZCTQ_MOUSEEVENT& in)
{
    if (m_Chainer == nullptr)
        return -1;
    // Keeps the engine's mouse flag set while the plug-ins handle the event. The destructor clears
    // it on every way out of the method, so a later early return cannot leave it set.
    struct Mark
    {
        ZCTrelliqCore* engine;
        explicit Mark(ZCTrelliqCore* e) : engine(e) { engine->SetMouseEventInProgress(true); }
        ~Mark() { engine->SetMouseEventInProgress(false); }
    } mark(m_Engine);
    PVM::ZCEventData event;
    // Only the low 16 bits of each coordinate are used, and the cast to short restores the sign:
    // -5 is masked to 0xFFFB and becomes -5 again.
    const ZCPoint2D<short> where(static_cast<short>(in.x & 0xFFFF), static_cast<short>(in.y & 0xFFFF));
    event.SetMouselocation(where);
    event.SetAllKeyModifiers(in.modifiers);
    event.mouseButtonPressed[0] = in.leftButton;
    // The event's button order is left, right, middle, so the middle button goes to index 2 and
    // the right one to index 1.
    event.mouseButtonPressed[2] = in.middleButton;
    event.mouseButtonPressed[1] = in.rightButton;
    CZefraPluginMouseAndKeyController* mk = m_Chainer->MouseAndKeys();
    bool handled = false;
    int err = eNoErr;
    // The order of the tests decides when several flags are set: a double click that also carries
    // mouseDown is sent once, as a double click.
    if (in.doubleClick)
    {
        // The left button is forced on, so the plug-in sees it pressed even if the host did not
        // report it with the double click. Dragging does the same.
        event.mouseButtonPressed[0] = true;
        event.SetMouseClickCount(ZPAPI_1_Enums::eClickDouble);
        err = mk->MouseDown(event, handled);
    }
    else if (in.mouseDown)
    {
        event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
        // Only a single press records where the button went down; the other kinds of event carry
        // just the current position.
        event.SetMouseDownLocation(where);
        err = mk->MouseDown(event, handled);
    }
    else if (in.mouseUp)
    {
        event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
        err = mk->MouseUp(event, handled);
    }
    else if (in.drag)
    {
        event.mouseButtonPressed[0] = true;
        event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
        err = mk->MouseMove(event, handled);
    }
    else if (in.move)
        err = mk->MouseMove(event, handled);
    else if (in.wheelDelta != 0)
    {
        event.SetMouseWheelDelta(in.wheelDelta);
        event.SetMouseWheelAxis(ZPAPI_1_Enums::eMouseWheelVertical);
        err = mk->MouseWheel(event, handled);
    }
    (void)err;
    // The controller's error code plays no part in the result, which tells only whether the event
    // was taken. An event with no flag and no wheel movement counts as not handled.
    return handled ? eNoErr : kEventNotHandled;
}

// Offers the key to the plug-in first and falls back to the rack's own keys only if no plug-in
// took it.
int ZCTrelliqRack::HandleRackKeyEvent(const ZCTQ_KEYEVENT& in)
{
    if (m_Chainer == nullptr)
        return -1;
    PVM::ZCEventData event;
    event.SetAllKeyModifiers(in.modifiers);
    // Key code 4 is turned into 6 before anything else, so both the plug-in and the fallback below
    // treat the two keys alike: either one opens the selected plug-in's window.
    const int code = in.keyCode == 4 ? 6 : in.keyCode;
    event.SetKeyCode(static_cast<ZPAPI_1_Enums::ZEKeyCode>(code));
    CZefraPluginMouseAndKeyController* mk = m_Chainer->MouseAndKeys();
    bool handled = false;
    if (in.keyDown)
    {
        // The gain check that follows runs after every key press, whether or not the plug-in took
        // the key, because the key may have changed a gain.
        mk->KeyDown(event, handled);
        if (m_InputGainTakeover == 3 || m_OutputGainTakeover == 3)
            InitializeGainThrasholds();
    }
    else if (in.keyUp)
        mk->KeyUp(event, handled);
    // A key release never reaches the fallbacks. A key used by one of them is still returned as
    // not handled, because the flag reports only what the plug-in did.
    if (in.keyDown && !handled)
    {
        switch (code)
        {
        case 1:
            ClosePlugUI();
            break;
        case 6:
            OpenPlugUI(m_SelectedSlot);
            break;
        case 9:
            m_Chainer->Core()->SetChainerInfo(kNavigateTwo, nullptr);
            break;
        case 10:
            m_Chainer->Core()->SetChainerInfo(kNavigateOne, nullptr);
            break;
        case 13:
            // The page change is announced only after the chainer accepted it, as in
            // HandlePageNavigation.
            if (m_Chainer->Core()->SetChainerInfo(kNextPage, nullptr) == eNoErr)
                DoCallback(TQC_RACK_REASON_ControllerPageChanged, nullptr);
            break;
        case 14:
            if (m_Chainer->Core()->SetChainerInfo(kPreviousPage, nullptr) == eNoErr)
                DoCallback(TQC_RACK_REASON_ControllerPageChanged, nullptr);
            break;
        default:
            break;
        }
    }
    return handled ? eNoErr : kEventNotHandled;
}

// Collects the slot states first and the meters second, so a failed meter query still gives the
// caller usable slot states.
int ZCTrelliqRack::GetRackAudioLevelsAndPluginsStatus(ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES* out)
{
    if (out == nullptr || m_Chainer == nullptr)
        return -1;
    // Everything starts at zero, so the fields of empty slots and the levels after a failed meter
    // query have a defined value.
    std::memset(out, 0, sizeof *out);
    for (int slot = 0; slot < 8; ++slot)
    {
        ZSChildInfo info;
        QueryChild(slot, info, ZSChildInfo::kSelectorLevelsState);
        out->slots[slot].populated = info.fPopulated;
        if (info.fPopulated)
            out->slots[slot].recallSafe = info.fRecallSafe;
    }
    // Entries 0 to 7 belong to the slots, 8 and 9 to the input and 10 and 11 to the output, so the
    // array needs at least twelve entries.
    ZSChainerMeterEntry meters[kChainerMeterEntryCount];
    std::memset(meters, 0, sizeof meters);
    // The result is eNoErr even here, and the levels then stay at the zeros set above.
    if (m_Chainer->Core()->GetChainerInfo(kMeters, meters) != eNoErr)
        return eNoErr;
    // For input and output a set flag replaces the measured level with 0.0 dB.
    auto db = [](const ZSChainerMeterEntry& entry)
    { return entry.fFlag ? 0.0 : GetDbValueFromAudioLevel(entry.fLevel); };
    out->inputLevel1 = db(meters[8]);
    out->inputLevel2 = db(meters[9]);
    out->outputLevel1 = db(meters[10]);
    out->outputLevel2 = db(meters[11]);
    for (int slot = 0; slot < 8; ++slot)
        if (out->slots[slot].populated)
        {
            // Slots keep the flag in a field of its own, and their level is converted whether it
            // is set or not, unlike the input and output levels.
            out->slots[slot].meterFlag = meters[slot].fFlag ? 1 : 0;
            out->slots[slot].level = GetDbValueFromAudioLevel(meters[slot].fLevel);
        }
    return eNoErr;
}
