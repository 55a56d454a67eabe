// cTamselMixer_AlgT: coefficient words and buffers, parameter changes, the display pass and the
// meter read of one channel count; built for 32 and 64 channels.
#include "plugins/automixer/cTamselMixer_AlgT.h"

#include "plugins/automixer/ZCTamselMixerGUIInterface.h"

#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/presets/CPresetsManager.h"
#include "pluginapi/ZSTamselRackEntry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zxZefraV9_7;
namespace L = TamselBlockLayout;

namespace
{
constexpr int kExecuteStandBy = 1;
// These match BUFFER_HEADER's memorySpace: 0 addresses the state block, 1 the coefficient block.
constexpr int kStatesKind = 0;
constexpr int kCoefsKind = 1;
// Lowest level ToDb passes to the logarithm. 20 * log10(0.00001) is -100, so no meter value falls
// below -100 dB.
constexpr double kLevelFloor = 0.00001;
// Shown for a channel that is bypassed, or while host audio is off, in place of the values read
// back: -15 on the gain displays, -60 on the peak meters.
constexpr double kIdleGainDb = -15;
constexpr double kIdleMeterDb = -60;

// Clamps first, because log10 of 0 is minus infinity. Level 1.0 gives 0 dB, 0.5 about -6 dB, and 0
// gives -100 dB.
double ToDb(double level)
{
    return 20 * std::log10(std::max(level, kLevelFloor));
}
} // namespace

template <int G, int N>
cTamselMixer_AlgT<G, N>::cTamselMixer_AlgT(const ZefraComponentInfo& info, ZTResContainerType& container)
    : cTamselMixer_ALG(info, container)
{
    // Both maps start as the identity, so a layout word is also its place in the block. The
    // buffers map only their first word and then run on, so any other map must keep words sent
    // together adjacent.
    for (int k = 0; k < kCoefficientWords; ++k)
        m_CoefIndex[k] = k;
    for (int k = 0; k < kStateWords; ++k)
        m_StateIndex[k] = k;
}

// Words and buffers.

template <int G, int N> char* cTamselMixer_AlgT<G, N>::Coef(int k)
{
    return GetPointerToCoef(static_cast<EPluginSetup>(GetActiveSetup()), m_CoefIndex[k]);
}

// Changes only the plug-in's own block in the active setup; the running process gets the word
// through a CoefBuffer made afterwards. Without a block the write is skipped.
template <int G, int N> void cTamselMixer_AlgT<G, N>::WriteFrac(int k, double value)
{
    if (char* word = Coef(k))
        GetConverters().fFracToDSP(value, word);
}

// For the two words the layout defines as integers, FirstBuffer and On. WriteFrac would leave a
// fractional format there, which the reader would misread.
template <int G, int N> void cTamselMixer_AlgT<G, N>::WriteInt(int k, int value)
{
    if (char* word = Coef(k))
        GetConverters().fIntToDSP(value, word);
}

// Copies from the block, so the words must be written before this call. A null result loses
// nothing: the block already holds the new values. For the three filter words with N = 32, first
// is 192 and count 3, which is 12 bytes at 4 bytes a word.
template <int G, int N>
cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::CoefBuffer(int first, int count, short send)
{
    if (!send || !GetProcessActive() || GetBypass())
        return nullptr;
    BUFFER_HEADER* buffer =
        NewBuffer(kCoefsKind, GetMemOperationWrite(), 1, GetCoefsOfs() + m_CoefIndex[first], count, 0);
    const char* block = Coef(first);
    const size_t bytes = size_t(GetDSPWordSize()) * size_t(count);
    if (buffer != nullptr && buffer->data != nullptr && block != nullptr && bytes != 0)
        std::memcpy(buffer->data, block, bytes);
    return buffer;
}

// Null counts as an empty list, so callers can join results without testing whether each one
// produced a buffer.
template <int G, int N>
cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::Chain(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    if (first == nullptr)
        return second;
    if (second == nullptr)
        return first;
    return ChainBufs(first, second);
}

// The exchange operation swaps the buffer's contents with the states. The zeros put in here
// therefore reset the words being read, and a peak read this way covers the time since the
// previous read.
template <int G, int N>
cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::StateBuffer(int first, int operation)
{
    BUFFER_HEADER* buffer = NewBuffer(kStatesKind, operation, 0, GetStatesOfs() + m_StateIndex[first], N, 0);
    if (buffer != nullptr && buffer->data != nullptr && operation == GetMemOperationReadWrite())
        std::memset(buffer->data, 0, size_t(GetDSPWordSize()) * N);
    return buffer;
}

// The data pointer steps in 32-bit words, so index is a word number, here the channel. The caller
// must have a buffer with data and keep index below the N words StateBuffer asked for.
template <int G, int N> double cTamselMixer_AlgT<G, N>::ReadFrac(const BUFFER_HEADER* buffer, int index) const
{
    double value = 0;
    GetConverters().fDSPToFrac(buffer->data + index, &value);
    return value;
}

// The coefficient writers.

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetWeighting(short send)
{
    // The first two words are equal and opposite, so they sum to 0 for any d. With d = 0.5 they
    // are 0.25 and -0.25. The three words are adjacent in the layout, which lets one buffer carry
    // them.
    const double d = O1_Allp_90deg(Translate_Frequency(P(kWeightingFrequency), GetSampleRate()));
    WriteFrac(L::FilterA(N), (1 - d) * 0.5);
    WriteFrac(L::FilterM(N), -(1 - d) * 0.5);
    WriteFrac(L::FilterD(N), d);
    return CoefBuffer(L::FilterA(N), 3, send);
}

// ReadGainVUs derives its activity threshold from the same parameter with the same conversion.
// Change both together, or the activity display no longer agrees with this word.
template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetLeak(short send)
{
    WriteFrac(L::Leak(N), dbToGain(P(kLeak)));
    return CoefBuffer(L::Leak(N), 1, send);
}

// Like SetRel and SetBypassTc, this depends on the sample rate as well as on the parameter, so the
// word has to be written again after a rate change.
template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetAtt(short send)
{
    WriteFrac(L::Attack(N), msToDspCoef(P(kAttack), GetSampleRate()));
    return CoefBuffer(L::Attack(N), 1, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetRel(short send)
{
    WriteFrac(L::Release(N), msToDspCoef(P(kRelease), GetSampleRate()));
    return CoefBuffer(L::Release(N), 1, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetBypassTc(short send)
{
    WriteFrac(L::Glide(N), msToDspCoef(P(kBypassTimeConstant), GetSampleRate()));
    return CoefBuffer(L::Glide(N), 1, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetIOOffset(short send)
{
    WriteInt(L::FirstBuffer(N), GetOutputOffset());
    return CoefBuffer(L::FirstBuffer(N), 1, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetOn(short send)
{
    WriteInt(L::On(N), static_cast<int>(P(kOn)));
    return CoefBuffer(L::On(N), 1, send);
}

// Writes the channel's word in all G groups, so a channel that changes group leaves no weight
// behind in the old one. For N = 32, channel 5 in group 1, words 37, 69 and 101 are written and
// only 69 gets the weight. They lie N words apart, so each needs its own buffer. A disconnected
// channel weighs 0 everywhere.
template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetOneWeight(int c, short send)
{
    const double weight = IsChannelConnected(c) ? dbToGain(P(ChannelParam(kBlockWeight, c))) : 0.0;
    const int group = GroupOf(c);
    BUFFER_HEADER* chain = nullptr;
    for (int g = 0; g < G; ++g)
    {
        WriteFrac(L::Weight(N, g, c), g == group ? weight : 0.0);
        chain = Chain(chain, CoefBuffer(L::Weight(N, g, c), 1, send));
    }
    return chain;
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetOneBypass(int c, short send)
{
    WriteFrac(L::BypassTarget(N, c), IsChannelBypassed(c) ? 1.0 : 0.0);
    return CoefBuffer(L::BypassTarget(N, c), 1, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetOneMute(int c, short send)
{
    WriteFrac(L::MuteTarget(N, c), IsChannelMuted(c) ? 0.0 : 1.0);
    return CoefBuffer(L::MuteTarget(N, c), 1, send);
}

// The channel counts only when it is connected, not muted and not bypassed. A change to any of the
// three makes this word stale, so the parameter handlers rewrite it along with the bypass and mute
// targets.
template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetOneRSumGain(int c, short send)
{
    const bool open = !IsChannelMuted(c) && IsChannelConnected(c) && !IsChannelBypassed(c);
    WriteFrac(L::SumGain(N, c), open ? 1.0 : 0.0);
    return CoefBuffer(L::SumGain(N, c), 1, send);
}

// The single writers run with send off, so they only fill the block. One buffer then carries the
// whole run, for N = 32 words 32 to 127, instead of G * N one-word buffers. The other SetAll
// methods work the same way.
template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetAllWeights(short send)
{
    for (int c = 0; c < N; ++c)
        SetOneWeight(c, false);
    return CoefBuffer(L::Weight(N, 0, 0), G * N, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetAllBypass(short send)
{
    for (int c = 0; c < N; ++c)
        SetOneBypass(c, false);
    return CoefBuffer(L::BypassTarget(N, 0), N, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetAllMute(short send)
{
    for (int c = 0; c < N; ++c)
        SetOneMute(c, false);
    return CoefBuffer(L::MuteTarget(N, 0), N, send);
}

template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::SetAllRSumGains(short send)
{
    for (int c = 0; c < N; ++c)
        SetOneRSumGain(c, false);
    return CoefBuffer(L::SumGain(N, 0), N, send);
}

// Whole blocks.

template <int G, int N> void cTamselMixer_AlgT<G, N>::SetBypassCoefsSelf()
{
    const EPluginSetup setup = static_cast<EPluginSetup>(GetActiveSetup());
    char* from = GetPointerToCoef(setup, 0);
    char* to = GetPointerToBypassCoef(setup, 0);
    const size_t bytes = size_t(GetDSPWordSize()) * size_t(GetDSPReqRes().fInternalY);
    // Copies the active setup's whole coefficient block over its bypass block, but only when both
    // exist and are large enough for the count in fInternalY. Otherwise the bypass block stays as
    // it was.
    if (from != nullptr && to != nullptr && bytes != 0 && GetCoefsBlock(setup).size() >= bytes &&
        GetBypassCoefsBlock(setup).size() >= bytes)
        std::memcpy(to, from, bytes);
}

// Zeroes fInternalX words, for which the caller's buffer must have room. The converter's return
// value advances the pointer, so the step follows its word size.
template <int G, int N> bool cTamselMixer_AlgT<G, N>::GetInitialStatesSelf(char* buffer)
{
    const int words = GetDSPReqRes().fInternalX;
    for (int i = 0; i < words; ++i)
        buffer += GetConverters().fFracToDSP(0.0, buffer);
    return true;
}

// Sets every process description to the sizes in the layout header: 227 states and 201
// coefficients for 32 channels, 451 and 393 for 64.
template <int G, int N> void cTamselMixer_AlgT<G, N>::AdjustProcessCodeDescriptionsSelf()
{
    for (CProcCodeDesc& description : GetProcessCodeManagerRef().fDescriptions)
    {
        description.fStates = kStateWords;
        description.fCoefs = kCoefficientWords;
    }
}

// Parameter changes.

template <int G, int N> void cTamselMixer_AlgT<G, N>::MakeAllSetupsSame(unsigned long param, double value)
{
    SetBothSetups(param, value);
}

// Brings block, host and display in line with one changed parameter. The result is the chain of
// coefficient buffers still to be sent, or null when there is nothing to send.
template <int G, int N> cALGORITHM::BUFFER_HEADER* cTamselMixer_AlgT<G, N>::UpdateParamSelf(unsigned long p)
{
    SetParamToUpdateFlag(p, 3);
    const double value = P(p);
    switch (p)
    {
    case kWeightingFrequency:
        return SetWeighting(true);
    case kAttack:
        return SetAtt(true);
    case kRelease:
        return SetRel(true);
    case kLeak:
        return SetLeak(true);
    case kBypassTimeConstant:
        return SetBypassTc(true);
    case kOn:
        MakeAllSetupsSame(p, value);
        SendHostMessage(static_cast<unsigned>(value) == 0 ? kMessageOff : kMessageOn, nullptr);
        return SetOn(true);
    case kMeterMode:
    {
        UpdateMeterScales();
        MakeAllSetupsSame(p, value);
        // The message carries a pointer to this local, which is valid only until SendHostMessage
        // returns.
        int32_t mode = static_cast<int32_t>(value);
        SendHostMessage(kMessageMeterMode, &mode);
        return nullptr;
    }
    case kRecallSafe:
    {
        const bool safe = value > 0;
        MakeAllSetupsSame(p, value);
        SendHostFlagMessage(kMessageRecallSafe, safe);
        return nullptr;
    }
    case kReset:
    {
        try
        {
            if (CPresetsManager* manager = GetPresetsManager())
                manager->LoadFactoryPresetToPluginByName(CPublicAlg(this), ZCFixedString<31>("Reset"));
        }
        catch (int)
        {
            // No presets manager: the parameters stay as they are, and the rest still follows them.
        }
        // These steps follow the preset load because they derive scales, overview, coefficient
        // words and mode pictures from the parameters it has just changed. UpdateDSPCoefs covers
        // the words, so no chain is returned.
        UpdateMeterScales();
        UpdateOverviewParams();
        UpdateDSPCoefs(true);
        MarkAllManAutoMuteImagesForUpdate();
        return nullptr;
    }
    default:
        break;
    }
    // One range test covers group mutes and overrides, which relies on the mutes being numbered
    // first and the overrides ending the range. Any channel may belong to the group, so the
    // bypass, sum gain and mute words of all N are rewritten. Weights are left alone.
    if (p >= kGroupMute && p < kGroupOverride + G)
    {
        MakeAllSetupsSame(p, value);
        EnableDisableMuteOverride();
        BUFFER_HEADER* chain = SetAllBypass(true);
        chain = Chain(chain, SetAllRSumGains(true));
        chain = Chain(chain, SetAllMute(true));
        MarkAllManAutoMuteImagesForUpdate();
        SendHostFlagMessage(static_cast<unsigned>(p), value != 0);
        return chain;
    }
    if (p < kFirstChannelParam || p >= kBypassTimeConstant)
        return nullptr;
    // Channel parameters lie in consecutive blocks of kBlockSize, one entry per channel. An index
    // of kFirstChannelParam + 2 * kBlockSize + 5 gives block 2, channel 5.
    const int block = int((p - kFirstChannelParam) / kBlockSize);
    const int c = int((p - kFirstChannelParam) % kBlockSize);
    // A block can have more entries than N. Without this test, channel 40 with N = 32 would write
    // its group 0 weight to word 72, which belongs to channel 8 of group 1. Name and select pass
    // because they only send messages.
    if (c >= N && block != kBlockName && block != kBlockSelect)
        return nullptr;
    switch (block)
    {
    case kBlockWeight:
        return SetOneWeight(c, true);
    case kBlockName:
    {
        TQTAMSEL::sTamselRackEntry entry;
        ZCFixedString<127> text;
        GetParamValueString(p, text);
        const ZCFixedString<31> name(text.c_str());
        std::strncpy(entry.fName, name.c_str(), sizeof entry.fName - 1);
        entry.fKind = 1;
        entry.fNumChannels = 1;
        entry.fChannel = c;
        SendHostMessage(kMessageChannelName, &entry);
        return nullptr;
    }
    case kBlockSelect:
    {
        int32_t channel = c;
        SendHostMessage(kMessageSelect, &channel);
        return nullptr;
    }
    case kBlockMode:
    {
        // Choosing a mode also ends the channel's bypass. The parameter is cleared first so that
        // the words below are computed from the new state and the button no longer shows the
        // bypass picture.
        SetParamValue(ChannelParam(kBlockBypass, c), 0);
        BUFFER_HEADER* chain = SetOneBypass(c, true);
        chain = Chain(chain, SetOneRSumGain(c, true));
        chain = Chain(chain, SetOneMute(c, true));
        SendHostMessage(kMessageModeChanged, nullptr);
        return chain;
    }
    case kBlockGroup:
        // A group change first refreshes the mute and override state, then does the same work as a
        // bypass or member change.
        EnableDisableMuteOverride();
        [[fallthrough]];
    case kBlockBypass:
    case kBlockMember:
    {
        BUFFER_HEADER* chain = SetOneBypass(c, true);
        chain = Chain(chain, SetOneRSumGain(c, true));
        chain = Chain(chain, SetOneWeight(c, true));
        chain = Chain(chain, SetOneMute(c, true));
        // The mode button's picture depends on group, bypass and member, so it is marked for
        // redrawing although the mode itself has not changed.
        SetParamToUpdateFlag(ChannelParam(kBlockMode, c), 1);
        return chain;
    }
    default:
        return nullptr;
    }
}

// The display pass.

template <int G, int N> void cTamselMixer_AlgT<G, N>::UpdateDisplaySelf(unsigned long p)
{
    if (IsPresetLoaded())
    {
        EnableDisableMuteOverride();
        ClearPresetLoaded();
    }
    // Must come before the branches below: the meter branch sets flag 2 on this same parameter,
    // and clearing it afterwards would undo that.
    SetParamToUpdateFlag(p, 0);
    if (p == kView)
    {
        const int view = static_cast<int32_t>(P(kView));
        if (view != GetLastView())
        {
            if (ZCTamselMixerGUIInterface* gui = GetTamselGUI())
                gui->ReplaceSubView({static_cast<unsigned long>(GetLastView())},
                                    {static_cast<unsigned long>(view)});
            // Recorded even without a GUI, so the next comparison starts from the current
            // parameter value.
            SetLastView(view);
        }
    }
    if (p == kMeterMode)
        EnableDisableMeters();
    // Channel 0's activity parameter stands for the meters of all channels. Reading once per
    // channel would repeat the transfer N times and reset the peaks between the reads.
    const unsigned long trigger = ChannelParam(kBlockActivity, 0);
    if (p == trigger)
    {
        SetParamToUpdateFlag(trigger, 2);
        ReadGainVUs();
    }
    if (p < kFirstChannelParam || p >= kBypassTimeConstant)
        return;
    const int block = int((p - kFirstChannelParam) / kBlockSize);
    const int c = int((p - kFirstChannelParam) % kBlockSize);
    if (c >= N)
        return;
    if (block == kBlockMode)
    {
        if (sCONTROL_PARAM* param = GetParam(p))
        {
            // The picture must be stored before UpdateSingleOverviewParam runs, since that method
            // reads it back from the parameter.
            param->currentImageIndex = GetManAutoMuteBitmapIndex(c);
            param->currentImageSubIndex = -1;
        }
        UpdateSingleOverviewParam(c);
    }
    else if (block == kBlockSelect)
    {
        ZCFixedString<127> text;
        GetParamValueString(p, text);
        // An unnamed channel gets its number counted from 1, so channel 0 shows "1". Existing text
        // is kept.
        if (text.empty())
            SetParamValueString(p, ZCFixedString<127>(std::to_string(c + 1).c_str()));
    }
    else if (block == kBlockBypass)
        SetParamValue(ChannelParam(kBlockOverviewBypass, c), P(p));
}

// Takes the mode button's picture rather than the mode value, so the overview also shows bypass,
// group override and group mute.
template <int G, int N> void cTamselMixer_AlgT<G, N>::UpdateSingleOverviewParam(int c)
{
    int image = 0;
    int second = 0;
    GetParamCurrentImageIndex(ChannelParam(kBlockMode, c), image, second);
    SetParamValue(ChannelParam(kBlockOverviewImage, c), image);
    SetParamValue(ChannelParam(kBlockOverviewBypass, c), static_cast<int>(P(ChannelParam(kBlockBypass, c))));
}

template <int G, int N> void cTamselMixer_AlgT<G, N>::UpdateOverviewParams()
{
    for (int c = 0; c < N; ++c)
        UpdateSingleOverviewParam(c);
}

// Bypass wins over override, override over group mute, and mute over the channel's own mode. With
// override and mute both on, a member channel gives 0 and a non-member 2. The disabling is done
// before the first return, so it is kept current for bypassed channels too.
template <int G, int N> int cTamselMixer_AlgT<G, N>::GetManAutoMuteBitmapIndex(int c)
{
    const int group = GroupOf(c);
    // Tested before group is used as an offset: a negative group would otherwise address an
    // unrelated parameter. A channel outside the groups follows only its own bypass and mode.
    const bool inGroup = group >= 0 && group < G;
    const bool override = inGroup && P(kGroupOverride + unsigned(group)) == 1;
    const bool muted = inGroup && P(kGroupMute + unsigned(group)) == 1;
    SetDisabled(ChannelParam(kBlockMode, c), override || muted);
    if (P(ChannelParam(kBlockBypass, c)) == 1)
        return 3;
    if (override)
        return P(ChannelParam(kBlockMember, c)) == 1 ? 0 : 2;
    if (muted)
        return 2;
    return static_cast<int>(P(ChannelParam(kBlockMode, c)));
}

template <int G, int N> void cTamselMixer_AlgT<G, N>::UpdateMeterScales()
{
    const double mode = static_cast<unsigned>(P(kMeterMode));
    for (int c = 0; c < N; ++c)
        if (sCONTROL_PARAM* param = GetParam(ChannelParam(kBlockMeterScale, c)))
        {
            param->realWorld[GetActiveSetup()] = mode;
            param->updateFlag = 3;
        }
}

// Mode 0 enables the gain meter, 1 the input peak and 2 the output peak. ReadGainVUs uses the same
// numbers to choose what it reads, so the two must change together.
template <int G, int N> void cTamselMixer_AlgT<G, N>::EnableDisableMeters()
{
    const int mode = static_cast<int>(P(kMeterMode));
    for (int c = 0; c < N; ++c)
    {
        SetDisabled(ChannelParam(kBlockInputPeak, c), mode != 1);
        SetDisabled(ChannelParam(kBlockOutputPeak, c), mode != 2);
        SetDisabled(ChannelParam(kBlockGainMeter, c), mode != 0);
    }
}

template <int G, int N> void cTamselMixer_AlgT<G, N>::MarkAllManAutoMuteImagesForUpdate()
{
    for (int c = 0; c < N; ++c)
        SetParamToUpdateFlag(ChannelParam(kBlockMode, c), 1);
}

// Meters.

template <int G, int N> void cTamselMixer_AlgT<G, N>::SetMetersToResetValues()
{
    static const int kBlocks[] = {kBlockActivity, kBlockGainMeter, kBlockInputPeak, kBlockOutputPeak,
                                  kBlockGain};
    const int setup = GetActiveSetup();
    for (int c = 0; c < N; ++c)
        for (int block : kBlocks)
            if (sCONTROL_PARAM* param = GetParam(ChannelParam(block, c)))
            {
                param->state[setup] = 0;
                // The real-world value is replaced only if the parameter has a scale and the value
                // does not already map to state 0.
                if (param->scaleFunc != nullptr && param->RealWorldToState(param->realWorld[setup]) != 0)
                    param->realWorld[setup] = param->StateToRealWorld(0);
                param->updateFlag = 1;
            }
}

template <int G, int N> void cTamselMixer_AlgT<G, N>::ReadGainVUs()
{
    if (P(kOn) == 0)
    {
        SetMetersToResetValues();
        return;
    }
    const double threshold = dbToGain(P(kLeak));
    const bool active = static_cast<int>(P(kOn)) != 0 && IsHostAudioOn();
    const int mode = static_cast<int>(P(kMeterMode));
    BUFFER_HEADER* extra = nullptr;
    int extraBlock = -1;
    if (mode == 1 || mode == 2)
    {
        // Peaks are exchanged with zeros, whereas the envelope and applied gain below are only
        // read, so the process keeps its running values.
        extra = StateBuffer(mode == 1 ? L::InputPeak(N, 0) : L::OutputPeak(N, 0), GetMemOperationReadWrite());
        extraBlock = mode == 1 ? kBlockInputPeak : kBlockOutputPeak;
    }
    BUFFER_HEADER* levels = StateBuffer(L::Envelope(N, 0), GetMemOperationRead());
    BUFFER_HEADER* gains = StateBuffer(L::AppliedGain(N, 0), GetMemOperationRead());
    bool complete = levels != nullptr && gains != nullptr;
    // A refused join frees both parts: nothing of the chain may then be read.
    BUFFER_HEADER* chain = Chain(levels, extra);
    complete = complete && chain != nullptr;
    BUFFER_HEADER* joined = Chain(chain, gains);
    complete = complete && joined != nullptr;
    chain = joined;
    // The values are valid only after a send that returns 0. After a failure the parameters keep
    // what they showed before.
    if (complete && SendBuffers(chain, kExecuteStandBy) == 0)
    {
        for (int c = 0; c < N; ++c)
        {
            const bool open = active && P(ChannelParam(kBlockBypass, c)) == 0;
            SetParamValue(ChannelParam(kBlockActivity, c),
                          open && ReadFrac(levels, c) >= threshold ? 1.0 : 0.0, 1);
            // An open channel whose applied gain is 0 shows -100 dB, while a closed one shows the
            // idle -15.
            const double gain = open ? ToDb(ReadFrac(gains, c)) : kIdleGainDb;
            SetParamValue(ChannelParam(kBlockGain, c), gain, 1);
            // There is no peak buffer in gain mode, nor when the request for one gave null. The
            // gain meter is then fed instead.
            if (extra == nullptr)
                SetParamValue(ChannelParam(kBlockGainMeter, c), gain, 1);
            else
                SetParamValue(ChannelParam(extraBlock, c), open ? ToDb(ReadFrac(extra, c)) : kIdleMeterDb, 1);
        }
    }
    // Reached on success and failure alike. If one buffer was missing, the others were still
    // joined, so this one call releases them.
    FreeBuffers(chain);
}

// The method bodies are visible only in this file and the header declares these two instances
// extern. Another channel count needs a line in both places, or its users fail to link.
template class cTamselMixer_AlgT<3, 32>;
template class cTamselMixer_AlgT<3, 64>;
