// cTamselMixer_ALG: the automixer's algorithm, the part that does not depend on its channel count:
// host state (GUI, view, audio on, output offset), the channel and group logic, host messages and
// the plug-in information the engine's automixer host sends. cTamselMixer_AlgT adds the coefficient
// and state words of one channel count.
#pragma once

#include "framework/model/algorithm/cALGORITHM.h"

#include <vector>

class ZCTamselMixerGUIInterface;

class cTamselMixer_ALG : public cALGORITHM
{
public:
    // Global parameters.
    static constexpr unsigned long kWeightingFrequency = 0; // Hz
    static constexpr unsigned long kAttack = 1;             // ms
    static constexpr unsigned long kRelease = 2;            // ms
    static constexpr unsigned long kLeak = 3;               // dB
    static constexpr unsigned long kView = 4;
    static constexpr unsigned long kOn = 5;
    static constexpr unsigned long kMeterMode = 6; // 0 gain, 1 input peak, 2 output peak
    static constexpr unsigned long kRecallSafe = 7;
    static constexpr unsigned long kGroupMute = 8;      // 8, 9, 10
    static constexpr unsigned long kGroupOverride = 11; // 11, 12, 13
    static constexpr unsigned long kReset = 14;
    static constexpr unsigned long kBypassTimeConstant = 976; // ms
    static constexpr unsigned long kNumParams = 977;
    // Per-channel parameters: blocks of 64 from 16, whatever the channel count.
    static constexpr unsigned long kFirstChannelParam = 16;
    static constexpr unsigned long kBlockSize = 64;
    enum EBlock
    {
        kBlockBypass = 0,
        kBlockWeight = 1, // dB
        kBlockName = 2,   // the value string
        kBlockSelect = 3,
        kBlockMode = 4, // 0 manual, 1 auto, 2 mute
        kBlockGroup = 5,
        kBlockMember = 6,
        kBlockMeterScale = 7,
        kBlockGainMeter = 8,
        kBlockInputPeak = 9,
        kBlockOutputPeak = 10,
        kBlockGain = 11,
        kBlockOverviewBypass = 12,
        kBlockOverviewImage = 13,
        kBlockActivity = 14
    };
    static constexpr unsigned long ChannelParam(int block, int channel)
    {
        return kFirstChannelParam + kBlockSize * unsigned(block) + unsigned(channel);
    }
    // Sub-codes of the host messages (exec-callback selector 51).
    enum EHostMessage
    {
        kMessageSelect = 1,
        kMessageOn = 2,
        kMessageOff = 3,
        kMessageChannelName = 4,
        kMessageRecallSafe = 5,
        kMessageMaximize = 6,
        kMessageMeterMode = 7,
        kMessageModeChanged = 14
    };
    static constexpr int kHostMessageSelector = 51;
    static constexpr int kMaxRackChannels = 64;

    cTamselMixer_ALG(const zxZefraV9_7::ZefraComponentInfo& info, zxZefraV9_7::ZTResContainerType& container);

    // The GUI the view switch and window state go to; not owned, null while there is none.
    void SetTamselGUI(ZCTamselMixerGUIInterface* gui) { m_TamselGUI = gui; }
    ZCTamselMixerGUIInterface* GetTamselGUI() const { return m_TamselGUI; }
    int GetLastView() const { return m_LastView; }
    bool IsHostAudioOn() const { return m_HostAudioOn; }
    bool IsPresetLoaded() const { return m_PresetLoaded; }
    int GetOutputOffset() const { return m_OutputOffset; }

    // The operations of one channel count. Every Set operation writes its words into the active
    // setup's coefficient block and, with send, answers the buffers for the host (null for none).
    virtual int GetNumGroups() const = 0;
    virtual int GetNumChannels() const = 0;
    virtual void UpdateMeterScales() = 0;
    virtual void UpdateOverviewParams() = 0;
    virtual void MarkAllManAutoMuteImagesForUpdate() = 0;
    virtual void ReadGainVUs() = 0;
    virtual BUFFER_HEADER* SetWeighting(short send) = 0;
    virtual BUFFER_HEADER* SetLeak(short send) = 0;
    virtual BUFFER_HEADER* SetAtt(short send) = 0;
    virtual BUFFER_HEADER* SetRel(short send) = 0;
    virtual BUFFER_HEADER* SetBypassTc(short send) = 0;
    virtual BUFFER_HEADER* SetAllWeights(short send) = 0;
    virtual BUFFER_HEADER* SetOneWeight(int channel, short send) = 0;
    virtual BUFFER_HEADER* SetAllBypass(short send) = 0;
    virtual BUFFER_HEADER* SetOneBypass(int channel, short send) = 0;
    virtual BUFFER_HEADER* SetAllMute(short send) = 0;
    virtual BUFFER_HEADER* SetOneMute(int channel, short send) = 0;
    virtual BUFFER_HEADER* SetAllRSumGains(short send) = 0;
    virtual BUFFER_HEADER* SetOneRSumGain(int channel, short send) = 0;
    virtual BUFFER_HEADER* SetIOOffset(short send) = 0;
    virtual BUFFER_HEADER* SetOn(short send) = 0;

    // Channel and group logic.
    bool IsChannelMuted(int channel) const;
    bool IsChannelBypassed(int channel) const;
    // The channel's name (cut to 31 characters) is not empty.
    bool IsChannelConnected(int channel) const;
    // Bit g set for every group a channel is assigned to; sized to the group count.
    void AreGroupsSelected(std::vector<bool>& used) const;
    void EnableDisableMuteOverride();
    // Host message 6.
    void MaximizeTamselWindow();

    // Plug-in information from the engine's automixer host; 0 for every selector.
    int SetPluginInfo_bool(unsigned selector, bool value, long arg) override;
    int SetPluginInfo_int32_t(unsigned selector, int value, long arg) override;
    int SetPluginInfo_struct(unsigned selector, void* value, long arg) override;

    int LoadFromPresetSelf(zxZefraV9_7::XML::CXMLElement* element, EPluginSetup setup) override;
    using cALGORITHM::LoadFromPresetSelf;

    // The automixer's window over the GUI's resource container, with this algorithm's textures.
    ZCAlgorithmGUIInterface* CreateGUI(zxZefraV9_7::ZTResContainerType& container) override;
    // A channel-name field for the class name "TextEntry"; null for any other.
    cControl_X* CreateSpecificControls(CStandardGUI_X* gui,
                                       const zxZefraV9_7::ZCFixedStringBase& className) override;

protected:
    BUFFER_HEADER* UpdateAlgSelf() override;
    BUFFER_HEADER* InitAlgSelf() override;
    int InitDefaultGUISelf(ZCAlgorithmGUIInterface* gui) override;
    // Those of one channel count.
    void SetBypassCoefsSelf() override = 0;
    void AdjustProcessCodeDescriptionsSelf() override = 0;

    void SetLastView(int view) { m_LastView = view; }
    void ClearPresetLoaded() { m_PresetLoaded = false; }
    // P(i): the value in the active setup.
    double P(unsigned long index) const { return GetParamRealWorld(index); }
    // The channel's group: its group parameter truncated.
    int GroupOf(int channel) const;
    // The value in the active setup, the state recomputed through the scale, and the mark.
    void SetParamValue(unsigned long index, double value, int mark = 3);
    // The value and state in both setups.
    void SetBothSetups(unsigned long index, double value);
    void SetDisabled(unsigned long index, bool disabled);
    // Selector 51 with the sub-code and the data.
    void SendHostMessage(unsigned subCode, void* data);
    // A message whose data is a flag: the flag in the first byte of a zeroed 32-bit word, so a host
    // that reads a bool and one that reads an int32 both see 0 or 1.
    void SendHostFlagMessage(unsigned subCode, bool flag);

private:
    // The plug-in information that renames channels: one entry, or 64.
    void RenameFromEntry(const void* entry, bool secondChannelToo);

    ZCTamselMixerGUIInterface* m_TamselGUI;
    int32_t m_LastView;
    bool m_HostAudioOn;
    bool m_PresetLoaded;
    int32_t m_OutputOffset;
};
