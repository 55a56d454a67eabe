// One LV2 slot's instances, made on the control side in the one order every plug-in gets:
// instantiate, connect, (restore a state), activate, a real pre-roll block of silence (which makes
// the plug-in report its latency), then run() by the audio side; deactivate and free at the end.
// A mono plug-in in a stereo chain gets an instance per channel.
#pragma once

#include "peers/shell/lv2/ShellLV2PlugIn.h"
#include "peers/shell/lv2/ShellLV2Run.h"

#include <lilv/lilv.h>
#include <lv2/options/options.h>

#include <memory>
#include <string>
#include <vector>

class ShellLV2Instance
{
public:
    static constexpr int kPreRoll = ShellLV2Run::kLaneFrames; // the pre-roll runs on the scratch lanes

    // What making instances has cost in this process, in seconds: the whole of the Make calls, and
    // inside them the plug-ins' own instantiate, activate and pre-roll run() calls (the rest is
    // the host's own part).
    struct MakeTimes
    {
        long made = 0;
        double whole = 0.0, instantiate = 0.0, activate = 0.0, preRoll = 0.0;
    };
    static MakeTimes Times();
    static void ResetTimes();

    // Null with the reason in `error` when the plug-in is not installed, cannot be made (its
    // library does not load) or the state does not restore. An empty state makes it as it starts.
    // The instance keeps the description it is given (a catalogue entry's, shared by every slot of
    // that plug-in); the form taken by reference keeps a copy of its own.
    static std::unique_ptr<ShellLV2Instance> Make(std::shared_ptr<const ShellLV2PlugIn> plugIn,
                                                  int chainChannels, double rate,
                                                  const std::vector<float>& values, const std::string& state,
                                                  std::string& error);
    static std::unique_ptr<ShellLV2Instance> Make(const ShellLV2PlugIn& plugIn, int chainChannels,
                                                  double rate, const std::vector<float>& values,
                                                  const std::string& state, std::string& error);
    ~ShellLV2Instance();
    ShellLV2Instance(const ShellLV2Instance&) = delete;
    ShellLV2Instance& operator=(const ShellLV2Instance&) = delete;

    ShellLV2Run* Run() { return &m_Run; }
    const ShellLV2PlugIn& PlugIn() const { return *m_PlugIn; }
    double Rate() const { return m_Rate; }
    int Channels() const { return m_Channels; }
    // The latency the plug-in last reported, in samples.
    int Latency() const;
    // The index-th control output's port and its value after the last run; false past the last.
    bool OutputValue(size_t index, uint32_t& port, float& value) const;

    // The plug-in's own state as text (without its port values: those are the slot's controls);
    // empty for a plug-in without the state extension or when saving failed. Safe beside run().
    std::string SaveState();
    // The state text last restored into or saved from this instance.
    const std::string& StateText() const { return m_StateText; }

private:
    ShellLV2Instance() = default;
    bool Instantiate(const LilvPlugin* p, std::string& error, MakeTimes& times);
    void PreRoll(MakeTimes& times);

    std::shared_ptr<const ShellLV2PlugIn> m_PlugIn; // never null
    double m_Rate = 48000.0;
    int m_Channels = 1;
    ShellLV2Run m_Run;
    std::vector<LilvInstance*> m_Instances;
    std::vector<std::vector<uint8_t>> m_AtomBuffers;
    bool m_Active = false;
    std::string m_StateText;

    // The features every instance of this slot gets.
    float m_SampleRate = 48000.0f;
    int32_t m_MinBlock = 1, m_MaxBlock = ShellLV2Run::kMaxBlock, m_NominalBlock = 256, m_SequenceSize = 8192;
    LV2_Options_Option m_Options[6];
    LV2_Feature m_MapFeature, m_UnmapFeature, m_LogFeature, m_OptionsFeature, m_BoundedFeature;
    const LV2_Feature* m_Features[6];
};
