// The exported functions on a rack handle, and the engine's rack-wide switches.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

using namespace zxZefraV9_7;

// Gives C callers control of a single rack through its own handle: settings, drawing, plug-in
// windows, selection, pages and controls. Nearly all functions pass a lambda with one
// ZCTrelliqRack call to OnRack, which takes care of the handle and the result. The first two are
// different: they take the engine handle and go through OnEngine, since they switch something for
// the racks as a whole. Output pointers mostly go straight to the rack method, so how null is
// treated is decided there, not here. Nothing is cached between calls.
extern "C"
{

    // Takes the engine handle, not a rack handle, although it sits among the rack functions; both
    // are void pointers, so the compiler will not catch a mix-up.
    int TQCSetPropagateMode(void* engine, bool on)
    {
        return OnEngine(engine, [&](ZCTrelliqCore& e) { return e.SetPropagateMode(on); });
    }

    int TQCSetForceHideViewerForRacks(void* engine, bool hide)
    {
        return OnEngine(engine, [&](ZCTrelliqCore& e) { return e.SetForceHideViewerForRacks(hide); });
    }

    int TQCSetRackIndex(void* rack, int index, bool recordUndo)
    {
        // recordUndo is passed through unchanged, so a caller that moves several racks in one go
        // decides for each call whether it is recorded.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackIndex(index, recordUndo); });
    }

    int TQCSetRackName(void* rack, const char* name)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackName(name); });
    }

    int TQCSetRackGroup(void* rack, int group)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackGroup(group); });
    }

    int TQCSetRackMode(void* rack, int mode)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackMode(mode); });
    }

    int TQCDrawRack(void* rack, bool forceIdle)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.Draw(forceIdle); });
    }

    int TQCSetRackActive(void* rack, bool active, bool undoable, bool cleanBuffers)
    {
        // The three flags are all bool and follow one another, so swapping two of them still
        // compiles; the order here must match that of ZCTrelliqRack::SetRackActive.
        return OnRack(rack,
                      [&](ZCTrelliqRack& r) { return r.SetRackActive(active, undoable, cleanBuffers); });
    }

    int TQCSetRackBypass(void* rack, bool bypass, bool undoable)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackBypass(bypass, undoable); });
    }

    int TQCSetRackMute(void* rack, bool mute, bool undoable)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackMute(mute, undoable); });
    }

    int TQCSetRackMonitor(void* rack, int monitor)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackMonitor(monitor); });
    }

    int TQCSetRackRecallSafe(void* rack, bool recallSafe)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetRackRecallSafe(recallSafe); });
    }

    int TQCGetRackInfo(void* rack, ZCTQ_RACK_INFO* out)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetRackInfo(out); });
    }

    int TQCGetRackState(void* rack, ZCTQ_RACK_STATE which, bool* out)
    {
        // One entry point serves all the states: which selects the state, and the answer comes
        // back through out while the return value is left for the error code.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetRackState(which, out); });
    }

    int TQCGetPluginInfo(void* rack, ZCTQ_PLUGIN_INFO* out)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetPluginInfo(out); });
    }

    int TQCGetAudioLevelsAndPluginsStatus(void* rack, ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES* out)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetRackAudioLevelsAndPluginsStatus(out); });
    }

    int TQCInvalidateRack(void* rack)
    {
        return OnRack(rack,
                      [&](ZCTrelliqRack& r)
                      {
                          // This call gives no result to map, so the lambda supplies a 0 of its
                          // own to satisfy OnRack, which expects a value from the operation.
                          r.InvalidateRack();
                          return 0;
                      });
    }

    int TQCSetRefresh(void* rack)
    {
        // Goes around OnRack: a handle that does not resolve to a rack is skipped and still
        // answered with TQ_ERR_NONE. A caller therefore cannot use the return value to find out
        // whether the handle was good.
        if (ZCTrelliqRack* r = RackFromHandle(rack))
            r->SetRefresh();
        return TQ_ERR_NONE;
    }

    int TQCOpenPlugUI(void* rack, int pluginIndex)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.OpenPlugUI(pluginIndex); });
    }

    int TQCClosePlugUI(void* rack)
    {
        // No plug-in index is taken, unlike in TQCOpenPlugUI, so the rack itself determines which
        // window the call applies to.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.ClosePlugUI(); });
    }

    int TQCIsPluginDisplayed(void* rack, bool* out)
    {
        return OnRack(rack,
                      [&](ZCTrelliqRack& r)
                      {
                          // The rack is asked even when out is null, and a null out is not an
                          // error: the answer is dropped and the lambda still returns 0. The
                          // answer travels only through out, never through the return value.
                          const bool displayed = r.IsPluginDisplayed();
                          if (out != nullptr)
                              *out = displayed;
                          return 0;
                      });
    }

    int TQCDeletePlug(void* rack)
    {
        // Takes no index, so which plug-in goes is up to the rack; a caller has to have the right
        // one chosen beforehand.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.DeletePlug(); });
    }

    int TQCHandleRackMouseEvent(void* rack, ZCTQ_MOUSEEVENT event)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.HandleRackMouseEvent(event); });
    }

    int TQCNavigatePluginInRack(void* rack, const ZCTQ_RC_PLUG_NAVIGATION_DIRECTION* direction)
    {
        // The direction comes by pointer here and is dereferenced in the lambda, so null must be
        // turned away first. TQCHandlePageNavigation takes its direction by value and needs no
        // such test.
        if (direction == nullptr)
            return TQ_ERR_BAD_PARAM;
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.NavigatePluginInRack(*direction); });
    }

    int TQCHandlePageNavigation(void* rack, ZCTQ_RC_PAGE_NAVIGATION_DIRECTION direction)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.HandlePageNavigation(direction); });
    }

    int TQCDeselectRackControls(void* rack)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.DeselectControls(); });
    }

    int TQCDeselectAllPluginsInCurrentRack(void* rack)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.DeselectAllPlugins(); });
    }

    int TQCClearSelectedControls(void* rack)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.ClearSelectedControls(); });
    }

    int TQCGetActivePage(void* rack, int* page)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetActivePage(page); });
    }

    int TQCHandleRecallSafePluginEvent(void* rack)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.HandleRecallSafePluginEvent(); });
    }

    int TQCIsPluginEnabled(void* rack, int pluginIndex, bool* out)
    {
        // Two results are kept apart: whether the plug-in is enabled goes to out, whether the
        // question could be answered is the return value.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.IsPluginEnabled(pluginIndex, out); });
    }

    int TQCGetFirstEnabledPluginIndex(void* rack, int* index)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetFirstEnabledPluginIndex(index); });
    }

    int TQCGetNumberOfPluginsInRack(void* rack, int* count)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetNumberOfPluginsInRack(count); });
    }

    int TQCGetControlsShortName(void* rack, char (*first)[33], char (*second)[33])
    {
        // Each parameter is a pointer to a whole array of 33 chars, which holds 32 characters and
        // the terminating zero. The size is part of the type, so a buffer of another length does
        // not compile in C++; changing 33 changes the interface for every client.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetControlsShortNames(first, second); });
    }

    int TQCGetControlFullNameFromIndex(void* rack, int control, char* out)
    {
        // Unlike the short names, out is a bare char pointer without a length, so the caller must
        // provide a buffer big enough for whatever the rack writes.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetControlFullNameFromIndex(control, out); });
    }

    int TQCGetControlValueAndUnit(void* rack, int control, char* valueText, char* unitText)
    {
        // Value and unit are two separate text buffers, and neither has its size passed along; the
        // caller has to make both large enough.
        return OnRack(rack, [&](ZCTrelliqRack& r)
                      { return r.GetControlValueAndUnit(control, valueText, unitText); });
    }

    int TQCGetControllerValue(void* rack, int control, double* out)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetControllerValue(control, out); });
    }

    int TQCSetControllerValue(void* rack, int control, int value, bool pickUp)
    {
        // The value is set as an int, whereas TQCGetControllerValue reads a double, so the two
        // calls should not be taken for a plain round trip of the same number.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetControllerValue(control, value, pickUp); });
    }

    int TQCSetControlValueByKeyboard(void* rack, int control)
    {
        // Only the control is named; no value or text is passed, so the new value has to come from
        // somewhere other than this call.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.SetControlValueByKeyboard(control); });
    }

    int TQCUpdateSelectedPluginParameter(void* rack, int delta)
    {
        // Takes a change rather than a new value, and no control index: it applies to the rack's
        // current selection.
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.UpdateSelectedPluginParameter(delta); });
    }

    int TQCGetTypeOfSelectedPluginControl(void* rack, int* type)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.GetTypeOfSelectedPluginControl(type); });
    }

    int TQCMoveGainSlider(void* rack, int gainType, int midiValue)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.MoveGainSlider(gainType, midiValue); });
    }

    // The spelling of this name is part of the exported symbol, so correcting it would break
    // clients that link to it or look it up.
    int TQCInitializeGainThrasholds(void* rack)
    {
        return OnRack(rack, [&](ZCTrelliqRack& r) { return r.InitializeGainThrasholds(); });
    }

} // extern "C"
