// TamselMixerGUI: the automixer's sub-view GUI.
#include "plugins/automixer/TamselMixerGUI.h"

#include "framework/gui/controls/cControl_X.h"
#include "plugins/automixer/cTamselMixer_ALG.h"

#include <string>

const char* const TamselMixerGUI::kMaximizeName = "Maximize";
const char* const TamselMixerGUI::kGainMeterName = "VU Gain ";

TamselMixerGUI::TamselMixerGUI(zxZefraV9_7::ZTResContainerType& container,
                               zxOGL::Draw::ZCNonSharedTexturesMaster* textures)
    : X_CStandardGUI_SubViews(container, textures)
{
}

TamselMixerGUI::~TamselMixerGUI()
{
    // The algorithm keeps its own pointer for the view switch: it must not outlive this GUI.
    if (cTamselMixer_ALG* algorithm = dynamic_cast<cTamselMixer_ALG*>(GetAlgorithm()))
        if (algorithm->GetTamselGUI() == static_cast<ZCTamselMixerGUIInterface*>(this))
            algorithm->SetTamselGUI(nullptr);
}

int TamselMixerGUI::FinishCreate()
{
    X_CStandardGUI_SubViews::FinishCreate();
    AddSubViewControls(ZTSubViewPath{kFixedSubView});
    if (cControl_X* maximize = GetControlPtrByName(kMaximizeName))
        maximize->SetDisabled();
    return 0;
}

int TamselMixerGUI::DoMouseUp(ZTEvent* event)
{
    if (event != nullptr)
    {
        const bool* pressed = event->GetMouseButtonPressed();
        const bool anyPressed = pressed[0] || pressed[1] || pressed[2];
        cControl_X* maximize = anyPressed ? GetControlPtrByName(kMaximizeName) : nullptr;
        // The button is disabled for the GUI's life, so the hit test is its own: the GUI's search for
        // the control under the mouse passes over disabled controls.
        if (maximize != nullptr && maximize->IsPointInsideSelf(event->GetMouseLocation(), nullptr))
        {
            if (cTamselMixer_ALG* algorithm = dynamic_cast<cTamselMixer_ALG*>(GetAlgorithm()))
                algorithm->MaximizeTamselWindow();
            return 0;
        }
    }
    return X_CStandardGUI_SubViews::DoMouseUp(event);
}

int TamselMixerGUI::ReplaceSubView(const ZTSubViewPath& from, const ZTSubViewPath& to)
{
    return X_CStandardGUI_SubViews::ReplaceSubView(from, to);
}

int TamselMixerGUI::ToggleMeters(int variant, int bank)
{
    const std::string name = kGainMeterName + std::to_string(bank * kBankChannels + 1);
    const int first = GetControlIndexByName(name.c_str());
    if (first < 0)
        return 0;
    for (int row = 0; row < kBankChannels; ++row)
        for (int k = 0; k < kMeterVariants; ++k)
            if (cControl_X* meter = GetControl(static_cast<size_t>(first + kRowControls * row + k)))
            {
                if (k == variant)
                    meter->ClearDisabled();
                else
                    meter->SetDisabled();
            }
    return 0;
}
