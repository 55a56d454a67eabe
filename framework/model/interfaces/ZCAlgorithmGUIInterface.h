// ZCAlgorithmGUIInterface: what the plug-in model asks of an instance's GUI. The GUI toolkit's
// standard GUI implements it, so the model never includes the toolkit.
#pragma once

#include "framework/model/types/EPluginSetup.h"

#include <vector>

namespace zxZefraV9_7
{
namespace zxMIDI
{
class ZefraMidiEvent;
}
} // namespace zxZefraV9_7

class CPresetInfo;
struct sPresetData;

class ZCAlgorithmGUIInterface
{
public:
    virtual ~ZCAlgorithmGUIInterface() = default;

    // Whether the GUI draws its pictures (false for a GUI built without images).
    virtual bool DrawsImages() const = 0;
    // A MIDI control change for the controls attached to it; consumed tells whether one took it.
    virtual int MidiProcessControlChange(zxZefraV9_7::zxMIDI::ZefraMidiEvent& event, bool& consumed) = 0;
    virtual int SaveControlsToPreset(CPresetInfo* preset) = 0;
    virtual void ClearMidiControlsAttachment(CPresetInfo* preset) = 0;
    virtual int LoadControlsFromPreset(CPresetInfo* preset, sPresetData* data, EPluginSetup setup) = 0;
    // Redraws the whole view at the next drawing.
    virtual void RefreshWholeView() = 0;
    // The host's plug-in view that shows the GUI, null while there is none.
    virtual void* GetPluginView() const = 0;
    // A link group changed activation: every control whose first registration is on one of the
    // members keeps only that registration and, when active, is registered to every other member.
    virtual void RebindLinkGroupControls(const std::vector<unsigned long>& /*members*/, bool /*active*/) {}
};
