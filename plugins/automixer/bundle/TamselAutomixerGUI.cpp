// The automixer bundle's GUI entry points: the GUI made by the algorithm, built from the bundle's GUI
// tree and driven by the host's events, idle calls and draw requests. Without a GUI they do nothing
// and answer 0 (the idle still runs the algorithm's display pass).
#include "plugins/automixer/bundle/TamselAutomixerEntries.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "pluginapi/ZCDrawNode.h"
#include "pluginapi/ZCTouchEventData.h"
#include "plugins/automixer/ZCTamselMixerGUIInterface.h"

#include <cstring>

// Carries the host's window calls to the GUI object held in the instance. ZP_CreateGUI attaches
// the resource container, lets the algorithm make the GUI and stores it; ZP_InitGUI then links it
// to the algorithm and finishes it, and events, idle calls and draw requests follow. ZP_DisposeGUI
// deletes the GUI before it lets the container go. The calls run inside Guarded, directly or
// through WithGUI, so an exception reaches the host as an integer code.
struct ZSPluginView;

using namespace zxZefraV9_7;
using TQTAMSEL::AlgorithmOf;
using TQTAMSEL::Guarded;
using TQTAMSEL::GUIOf;
using TQTAMSEL::WithGUI;

namespace TQTAMSEL
{

// Serves ZP_CreateGUI, ZP_DisposeGUI and ZP_DeleteInstance, so it must accept an instance whose
// GUI is already gone.
void DeleteGUI(PluginInstance& instance)
{
    CStandardGUI_X* gui = GUIOf(&instance);
    if (gui == nullptr)
        return;
    // With the algorithm's pointer already null, the comparison in the TamselMixerGUI destructor
    // fails and the destructor leaves the algorithm alone.
    if (cTamselMixer_ALG* algorithm = AlgorithmOf(&instance))
        algorithm->SetTamselGUI(nullptr);
    gui->Dispose();
    delete gui;
    // The null makes a second call return early, as when ZP_DeleteInstance follows ZP_DisposeGUI.
    instance.fGUI = nullptr;
}

} // namespace TQTAMSEL

// Builds the GUI in steps that each need the one before: old GUI out, container attached, object
// made, pointers stored. Without an algorithm there is nothing to make it, and the answer is 0. An
// exception that is not an integer answers kCannotMake instead of the usual -1.
TAMSEL_EXPORT int ZP_CreateGUI(PluginInstance* instance)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            // A repeated create replaces the earlier GUI. The GUI goes before its container,
            // because it was created on that container.
            TQTAMSEL::DeleteGUI(*instance);
            if (instance->fGUIResContainer != nullptr)
                RM::DetachResContainer(instance->fGUIResContainer);
            const int err = RM::AttachResContainer(instance->fBundleRef, instance->fGUIResContainer);
            if (err != eNoErr)
                return err;
            // The cast gives null both when the algorithm made nothing and when the object is not
            // a CStandardGUI_X.
            CStandardGUI_X* gui =
                dynamic_cast<CStandardGUI_X*>(algorithm->CreateGUI(instance->fGUIResContainer));
            if (gui == nullptr)
            {
                // Undoes the attach above, so a failed create does not keep the container
                // attached.
                RM::DetachResContainer(instance->fGUIResContainer);
                return TQTAMSEL::kCannotMake;
            }
            // Stored in the instance before the algorithm is told, so that DeleteGUI can find the
            // object even if SetGUI throws.
            instance->fGUI = gui;
            algorithm->SetGUI(gui);
            return err;
        },
        TQTAMSEL::kCannotMake);
}

// Second step after ZP_CreateGUI: without a stored GUI, WithGUI answers 0 and nothing is
// initialised.
TAMSEL_EXPORT int ZP_InitGUI(PluginInstance* instance, bool withoutImages)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
                       // The algorithm is given the interface before initialisation, so a view
                       // switch it asks for meanwhile already has a target. The cast gives null
                       // for a GUI that does not implement the interface.
                       if (algorithm != nullptr)
                           algorithm->SetTamselGUI(dynamic_cast<ZCTamselMixerGUIInterface*>(&gui));
                       if (withoutImages)
                           gui.InitDefaultGUIWithoutImages(algorithm);
                       else
                           gui.InitDefaultGUI(algorithm);
                       // Comes last because TamselMixerGUI looks up its maximise button by name
                       // here and adds the fixed sub-view, which needs the controls to exist. Its
                       // code is the answer to the host.
                       return gui.FinishCreate();
                   });
}

// Undoes ZP_CreateGUI in reverse order. The container is detached even when no GUI was left to
// delete.
TAMSEL_EXPORT int ZP_DisposeGUI(PluginInstance* instance)
{
    return Guarded(
        [&]
        {
            if (instance == nullptr)
                return 0;
            TQTAMSEL::DeleteGUI(*instance);
            if (instance->fGUIResContainer != nullptr)
                RM::DetachResContainer(instance->fGUIResContainer);
            return 0;
        });
}

TAMSEL_EXPORT int ZP_ActivateWindow(PluginInstance* instance, ZSPluginView* view)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       // The GUI's call gives no code to pass on, so the host reads 0 unless an
                       // exception is thrown.
                       gui.ActivateWindow(view);
                       return 0;
                   });
}

TAMSEL_EXPORT int ZP_DeactivateWindow(PluginInstance* instance)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       gui.DeactivateWindow();
                       return 0;
                   });
}

// The skin change goes to the GUI first and then to the algorithm. Without a GUI the algorithm is
// not told either, since both calls sit inside WithGUI.
TAMSEL_EXPORT int ZP_SetSkin(PluginInstance* instance)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       gui.SetSkin();
                       if (cTamselMixer_ALG* algorithm = AlgorithmOf(instance))
                           algorithm->SetSkin();
                       return 0;
                   });
}

TAMSEL_EXPORT int ZP_CanExecuteImmediately(PluginInstance* instance, bool* out)
{
    // Set before the GUI is looked up, so the host reads false when there is no GUI or the
    // question throws.
    if (out != nullptr)
        *out = false;
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       const bool can = gui.CanExecuteImmediately();
                       if (out != nullptr)
                           *out = can;
                       return 0;
                   });
}

// Uses Guarded and not WithGUI because the algorithm's pass has to run while the window is closed.
TAMSEL_EXPORT int ZP_DoIdle(PluginInstance* instance)
{
    return Guarded(
        [&]
        {
            // The algorithm goes first, so the GUI's idle follows whatever this pass changed. If
            // it throws, the GUI's idle is skipped for this call.
            if (cTamselMixer_ALG* algorithm = AlgorithmOf(instance))
                algorithm->DoIdle(1);
            if (CStandardGUI_X* gui = GUIOf(instance))
                gui->DoIdle();
            return 0;
        });
}

// Runs the GUI's idle alone; unlike ZP_DoIdle it leaves out the algorithm's pass.
TAMSEL_EXPORT int ZP_ForceDoIdle(PluginInstance* instance)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       gui.DoIdle();
                       return 0;
                   });
}

TAMSEL_EXPORT int ZP_DoMouseDown(PluginInstance* instance, PVM::ZCEventData* event)
{
    // A null event is answered with 0 here and never reaches the GUI. The move, release and wheel
    // calls below keep the same rule.
    return WithGUI(instance, [&](CStandardGUI_X& gui) { return event ? gui.DoMouseDown(event) : 0; });
}

TAMSEL_EXPORT int ZP_DoMouseMove(PluginInstance* instance, PVM::ZCEventData* event)
{
    return WithGUI(instance, [&](CStandardGUI_X& gui) { return event ? gui.DoMouseMove(event) : 0; });
}

TAMSEL_EXPORT int ZP_DoMouseUp(PluginInstance* instance, PVM::ZCEventData* event)
{
    // For the automixer this is where the maximise button works: TamselMixerGUI takes a release
    // over it and asks the algorithm to maximise the window.
    return WithGUI(instance, [&](CStandardGUI_X& gui) { return event ? gui.DoMouseUp(event) : 0; });
}

TAMSEL_EXPORT int ZP_DoMouseWheel(PluginInstance* instance, PVM::ZCEventData* event)
{
    return WithGUI(instance, [&](CStandardGUI_X& gui) { return event ? gui.DoMouseWheel(event) : 0; });
}

TAMSEL_EXPORT int ZP_DoKeyDown(PluginInstance* instance, PVM::ZCEventData* event, bool* handled)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       // The GUI reports through a reference to handled, so both pointers are
                       // needed. If either is null the key is dropped, handled is not written and
                       // the answer is 0.
                       if (event != nullptr && handled != nullptr)
                           gui.DoKey(event, *handled);
                       return 0;
                   });
}

// Key releases are not the automixer's: handled is left as it is.
TAMSEL_EXPORT int ZP_DoKeyUp(PluginInstance*, PVM::ZCEventData*, bool*)
{
    return 0;
}

TAMSEL_EXPORT int ZP_DoTouch(PluginInstance* instance, ZPAPI_1::ZCTouchEventData* event, bool* handled)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       // The same rule as for keys: the touch is passed on only when there is an
                       // event and a place for the answer.
                       if (event != nullptr && handled != nullptr)
                           gui.DoTouch(event, *handled);
                       return 0;
                   });
}

// Uses Guarded because a missing GUI must be told apart here: the host gets kGUINotInitialised,
// where WithGUI would answer 0.
TAMSEL_EXPORT int ZP_DoSetRefresh(PluginInstance* instance)
{
    return Guarded(
        [&]
        {
            CStandardGUI_X* gui = GUIOf(instance);
            if (gui == nullptr || !gui->IsInitialised())
                return TQTAMSEL::kGUINotInitialised;
            // The qualified name picks the base version without a rectangle and calls it directly,
            // past any override.
            gui->CDrawable::SetRefresh();
            return 0;
        });
}

TAMSEL_EXPORT int ZP_SetRefresh(PluginInstance* instance, const ZURect<short>* rect)
{
    return Guarded(
        [&]
        {
            CStandardGUI_X* gui = GUIOf(instance);
            if (gui == nullptr || !gui->IsInitialised())
                return TQTAMSEL::kGUINotInitialised;
            // The GUI is checked before the rectangle: a null rectangle gives 0 on an initialised
            // GUI and -3500 otherwise.
            if (rect != nullptr)
                gui->SetRefresh(*rect);
            return 0;
        });
}

TAMSEL_EXPORT int ZP_SetAutomationRefCons(PluginInstance* instance, int control, long first, long second)
{
    // The signed control number is converted, not checked: -1 reaches the GUI as 4294967295. The
    // other calls that convert control do the same.
    return WithGUI(instance, [&](CStandardGUI_X& gui)
                   { return gui.SetAutomationRefCons(unsigned(control), first, second); });
}

TAMSEL_EXPORT int ZP_SetControlHighlightInfo(PluginInstance* instance, int control, bool selected,
                                             bool highlight)
{
    return WithGUI(instance, [&](CStandardGUI_X& gui)
                   { return gui.SetControlHighlightInfo(unsigned(control), selected, highlight); });
}

TAMSEL_EXPORT int ZP_SetControllerValue(PluginInstance* instance, int control, double value)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui) { return gui.SetControllerValue(unsigned(control), value); });
}

// Gives two separate answers: the returned code says how the call went, accepted says whether the
// text was understood.
TAMSEL_EXPORT int ZP_SetControllerValueFromText(PluginInstance* instance, int control, const char* text,
                                                bool* accepted)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       ZCFixedString<127> string;
                       // Reads at most 127 bytes of the host's text, so a longer text need not be
                       // terminated within them; of 200 characters the first 127 are kept. A null
                       // text leaves the string as constructed.
                       if (text != nullptr)
                           string = ZCFixedString<127>(std::string(text, strnlen(text, 127)).c_str());
                       // Starts as not translated because a control may leave it alone, as
                       // CTextEntry does when it is bound to nothing.
                       ETranslateTextRetType result = eTextNotTranslated;
                       const int err = gui.SetControllerValueFromText(unsigned(control), string, result);
                       if (accepted != nullptr)
                           *accepted = result == eTextTranslated;
                       return err;
                   });
}

// The GUI writes into a local string first, so the host's buffer length matters only for the copy.
// The text is copied whatever code the GUI answers.
TAMSEL_EXPORT int ZP_TranslateController(PluginInstance* instance, int control, double value, char* text,
                                         int length)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       ZCFixedString<127> string;
                       const int err = gui.TranslateController(unsigned(control), value, string);
                       if (text != nullptr && length > 0)
                       {
                           // Length counts the closing zero. With length 8, room is 7, so a text
                           // of ten characters is cut to seven and the zero goes to text[7];
                           // length 1 gives an empty text.
                           const size_t room = size_t(length) - 1;
                           const size_t count = std::min(room, std::strlen(string.c_str()));
                           std::memcpy(text, string.c_str(), count);
                           text[count] = 0;
                       }
                       return err;
                   });
}

// The host asks for a pointer to the name: the text lives in this thread's buffer until its next call.
TAMSEL_EXPORT int ZP_GetControlNameOfLength(PluginInstance* instance, int control, int length, char** name)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       thread_local char buffer[256];
                       // The largest length let through is 255, which keeps the closing zero at
                       // buffer[length] inside the 256 bytes. On refusal the name pointer is not
                       // written.
                       if (name == nullptr || length < 0 || length >= int(sizeof buffer))
                           return TQTAMSEL::kIndexOutOfRange;
                       // Gives an empty name, not the previous call's, if the GUI writes nothing.
                       buffer[0] = 0;
                       gui.GetControlNameOfLength(unsigned(control), length, buffer);
                       // Closes the text even if the GUI fills all of the length characters asked
                       // for.
                       buffer[length] = 0;
                       *name = buffer;
                       return 0;
                   });
}

TAMSEL_EXPORT int ZP_GetViewRect(PluginInstance* instance, ZURect<short>* rect)
{
    return WithGUI(instance,
                   [&](CStandardGUI_X& gui)
                   {
                       // A null rectangle skips the query and still answers 0.
                       if (rect != nullptr)
                           gui.GetViewRect(rect);
                       return 0;
                   });
}

TAMSEL_EXPORT int ZP_GetDrawInstructions(PluginInstance* instance, zxOGL::Utils::ZCDrawNode* root)
{
    // The GUI takes the node by reference, so a null one is answered with 0 before it is
    // dereferenced. The control and graph versions below do likewise.
    return WithGUI(instance, [&](CStandardGUI_X& gui) { return root ? gui.GetDrawInstructions(*root) : 0; });
}

TAMSEL_EXPORT int ZP_GetControlDrawInstructions(PluginInstance* instance, unsigned long control,
                                                zxOGL::Utils::ZCDrawNode* node)
{
    return WithGUI(instance, [&](CStandardGUI_X& gui)
                   { return node ? gui.GetControlDrawInstructions(control, *node) : 0; });
}

TAMSEL_EXPORT int ZP_GetGraphDrawInstructions(PluginInstance* instance, unsigned long control,
                                              zxOGL::Utils::ZCDrawNode* node)
{
    return WithGUI(instance, [&](CStandardGUI_X& gui)
                   { return node ? gui.GetGraphDrawInstructions(control, *node) : 0; });
}

// Uses Guarded because the algorithm has to release its textures even when no GUI exists; the GUI,
// if there is one, follows.
TAMSEL_EXPORT int ZP_ReleaseTextures(PluginInstance* instance)
{
    return Guarded(
        [&]
        {
            if (cTamselMixer_ALG* algorithm = AlgorithmOf(instance))
                algorithm->ReleaseTextures();
            if (CStandardGUI_X* gui = GUIOf(instance))
                gui->ReleaseTextures();
            return 0;
        });
}
