// TamselMixerGUI: the automixer's window: the sub-view GUI built from the bundle's GUI tree, with the
// fixed sub-view 8 shown from the start, the maximise button (disabled, its release reported to the
// host) and the switch between the three meter variants of a bank of eight channels.
#pragma once

#include "framework/gui/subviews/X_CStandardGUI_SubViews.h"
#include "plugins/automixer/ZCTamselMixerGUIInterface.h"

class TamselMixerGUI : public X_CStandardGUI_SubViews, public ZCTamselMixerGUIInterface
{
public:
    // The control names the GUI looks up in its tree.
    static const char* const kMaximizeName;  // "Maximize"
    static const char* const kGainMeterName; // "VU Gain " and a channel number from 1
    // The sub-view that is always shown.
    static constexpr unsigned long kFixedSubView = 8;
    // A meter row: twelve consecutive controls of one channel, the first three its meter variants.
    static constexpr int kRowControls = 12;
    static constexpr int kMeterVariants = 3;
    static constexpr int kBankChannels = 8;

    TamselMixerGUI(zxZefraV9_7::ZTResContainerType& container,
                   zxOGL::Draw::ZCNonSharedTexturesMaster* textures);
    // Makes the automixer algorithm forget this GUI when it still points to it.
    ~TamselMixerGUI() override;

    // The base's, then sub-view 8 joins the view and the maximise button is disabled; 0.
    int FinishCreate() override;
    // A release with a button pressed over the maximise button goes to the host (message 6) and no
    // further; every other release goes to the base.
    int DoMouseUp(ZTEvent* event) override;

    // ZCTamselMixerGUIInterface: the sub-view switch of the view parameter, and the window state,
    // which changes nothing here.
    int ReplaceSubView(const ZTSubViewPath& from, const ZTSubViewPath& to) override;
    void ShowMaximizeButton(int) override {}

    // Enables meter variant 0, 1 or 2 of the eight channels of the bank (channels 8 bank + 1 on) and
    // disables the two others; nothing when the bank's first meter is not in the view. 0.
    int ToggleMeters(int variant, int bank);
};
