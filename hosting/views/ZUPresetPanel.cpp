// The preset-name panel (ActivateWindowDialog): a titled 440 x 150 panel with a prompt, a text field
// checked by the text formatter, and "Cancel" and "Ok"; available under either manager.
#include "hosting/views/ZCPluginViewManagerMacBase.h"
#include "hosting/views/ZUPluginViewManager.h"

#include "hosting/views/cocoa/ZCZefraTextFormatter.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"

#include <Carbon/TQModalWindow.h>

#include <cstdio>

namespace zxZefraV9_7
{
namespace PVM
{

namespace
{
// These are the results of the modal loop; the buttons and the key handler both end the panel with
// them, so the two ways of closing share one path below.
const int kPresetOK = 1000;
const int kPresetCancel = 1001;
const float kPanelHeight = 150;

// The panel's frames are given with y upwards from its bottom edge; the layer counts downwards.
HIRect Flipped(float x, float y, float w, float h)
{
    // The height is subtracted too, because the layer wants the top edge: the Cancel button at y
    // 10 with height 25 lands at 150 - 10 - 25 = 115.
    return HIRect{{x, kPanelHeight - y - h}, {w, h}};
}
} // namespace

// The default for every manager; an override can still call RunPresetNamePanel for the shared
// panel.
ZTErr ZCPluginViewManagerMacBase::ActivateWindowDialog(ZTResContainerType container,
                                                       ZCGetUserTextCreateOpts& options, bool& accepted)
{
    return RunPresetNamePanel(container, options, accepted);
}

ZTErr ZCPluginViewManagerMacBase::RunPresetNamePanel(ZTResContainerType, ZCGetUserTextCreateOpts& options,
                                                     bool& accepted)
{
    // Set before any exit. A return of 0 alone does not mean Ok: it also comes back when no window
    // could be made, with the text unchanged, so callers have to look at accepted.
    accepted = false;
    TQModalWindow panel(" ", HIRect{{0, 0}, {440, kPanelHeight}}, true);
    if (!panel.GetNativeWindow())
        return 0;
    panel.AddButton("Cancel", Flipped(250, 10, 80, 25), kPresetCancel);
    panel.AddButton("Ok", Flipped(330, 10, 80, 25), kPresetOK);
    const HIRect field = Flipped(110, 50, 300, 22);
    panel.AddEditField(options.text.c_str(), &field);
    const ZCZefraTextFormatter formatter(options.legalCharacters.c_str(),
                                         static_cast<unsigned>(options.maximumLength));
    // Both handlers capture locals by reference, which works because the modal loop ends before
    // this function returns.
    panel.SetKeyFilter(
        [&](unsigned c)
        {
            // Control characters pass unchecked, so that editing keys are not judged as text.
            if (c < 32 || c == 127)
                return true;
            // Builds the text to be judged: the typed character is added to the end of the present
            // text, or stands alone when there is a selection. With "ab" in the field and "c"
            // typed, "abc" is checked. Codes above 255 are checked as '?'.
            const std::string partial = (panel.HasEditSelection() ? std::string() : panel.GetEditText()) +
                                        static_cast<char>(c <= 255 ? c : '?');
            std::string error;
            if (formatter.IsPartialStringValid(partial, error))
                return true;
            std::fprintf(stderr, "didFailToValidatePartialString: %s\n", error.c_str());
            return false;
        });
    panel.SetKeyHandler(
        [&](const TQInputEvent& in)
        {
            // Returning false leaves the event to the panel's normal handling; only the three
            // closing keys are consumed.
            if (in.kind != kTQInputKeyDown)
                return false;
            if (in.virtualKey == 0x24 || in.virtualKey == 0x4C)
                panel.EndModal(kPresetOK); // the end of editing
            else if (in.virtualKey == 0x35)
                panel.EndModal(kPresetCancel);
            else
                return false;
            return true;
        });
    panel.AddStaticText(options.message.c_str(), Flipped(110, 110, 200, 25), 12);
    panel.AddStaticText(options.information.c_str(), Flipped(110, 80, 200, 25), 10);
    const int answer = panel.RunModal("presetpanel");
    if (answer == kPresetOK)
    {
        // Keeps at most the first 255 bytes of what was typed.
        options.text = panel.GetEditText().substr(0, 255);
        accepted = true;
        return 0;
    }
    if (answer == kPresetCancel)
    {
        options.text.clear();
        return eUserCanceled;
    }
    return 0;
}

} // namespace PVM
} // namespace zxZefraV9_7
