// The algorithm's presets, chunks and setup buffers: its parameter values in and out as preset
// records, as the host's 'XPst' chunk (through the presets manager) and as flat setup buffers.
// Values from outside (presets, chunks, buffers) are checked before they reach the DSP: a real-world
// value outside its parameter's range is limited, a state is kept within 0..1000, and a value that
// is not a number takes the parameter's reset value.
#include "framework/model/algorithm/cALGORITHM.h"

#include "framework/model/algorithm/CPublicAlg.h"
#include "framework/model/interfaces/ZCAlgorithmGUIInterface.h"
#include "framework/model/presets/CPresetInfo.h"
#include "framework/model/presets/CPresetsManager.h"
#include "framework/model/presets/sPresetData.h"

#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/values/ZCStSetLocale.h"

#include <cmath>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{

// 'XPst', 'curS', 'setA', 'setB'.
const uint32_t kPresetChunkID = 0x58507374;
// The three setup codes are shared by SaveSetupToBuffer and LoadSetupFromBuffer; both treat an
// unlisted code as setup A, so a code added to one has to be added to the other.
const uint32_t kCurrentSetupCode = 0x63757253;
const uint32_t kSetupACode = 0x73657441;
const uint32_t kSetupBCode = 0x73657442;
const int kNoPresetData = -5011;
const int kEmptyChunk = -5023;

// Display-only parameters carry no setting of their own: buffers hold -1 for them, preset blocks
// mark them unused, and loading leaves them alone when the block covers them.
bool IsDisplayOnly(const sCONTROL_PARAM& param)
{
    return (param.flags.Get() & sCONTROL_PARAM::kDisplayOnlyParam) != 0;
}

bool HasFlag(const sCONTROL_PARAM& param, unsigned int flag)
{
    return (param.flags.Get() & flag) != 0;
}

// A state from outside: within 0..1000, on a discrete parameter's grid; not a number: the reset state.
double CheckedState(const sCONTROL_PARAM& param, double state)
{
    // This test has to come first: a NaN compares false with both bounds below and would pass
    // through unchanged. Infinities also take the reset state here, not the nearer limit.
    if (!std::isfinite(state))
        return param.resetState;
    if (state < 0)
        state = 0;
    else if (state > 1000)
        state = 1000;
    // The grid comes after the limits, so QuantizeState gets a state already within 0..1000.
    return param.IsDiscrete() ? param.QuantizeState(state) : state;
}

// The state of a real-world value just set, through the inverse scale when there is one.
void StateFollowsRealWorld(sCONTROL_PARAM& param, int setup)
{
    // Without an inverse scale the state stays as it was. The converted value passes through
    // CheckedState because the scale may answer with something outside 0..1000 or not a number.
    if (param.inverseScaleFunc != nullptr)
        param.state[setup] = CheckedState(param, param.RealWorldToState(param.realWorld[setup]));
}

// The real-world value of a state just set, unless it already maps to it.
void RealWorldFollowsState(sCONTROL_PARAM& param, int setup)
{
    // Several real-world values can share one state, for example on a discrete grid. Rewriting the
    // value only when its state differs keeps the exact number that was stored, instead of
    // replacing it with a rounded neighbour.
    if (param.scaleFunc != nullptr && param.RealWorldToState(param.realWorld[setup]) != param.state[setup])
        param.realWorld[setup] = param.StateToRealWorld(param.state[setup]);
}

// What a block does to a parameter: nothing, its reset value, or the block's entry.
enum EBlockEntry
{
    eKeep,
    eReset,
    eTake
};

// The order of the tests matters. A parameter beyond the block's count is reset before its flags
// are looked at, so a block with a count of 0 resets all parameters, display-only ones included;
// LoadFromPreset relies on this for eResetAll.
EBlockEntry EntryOf(const sPresetData& block, const sCONTROL_PARAM& param, unsigned long index)
{
    // A negative count becomes 0 here; cast directly to unsigned it would turn into a huge count
    // and nothing would be reset.
    const unsigned long count = block.m_NumParams > 0 ? static_cast<unsigned long>(block.m_NumParams) : 0;
    if (index >= count)
        return eReset;
    if (IsDisplayOnly(param) || HasFlag(param, sCONTROL_PARAM::kDontReadFromPreset))
        return eKeep;
    // A block with a short or empty usage list is read as if the missing entries were marked used.
    const sPresetData::EParamPresetUsage usage =
        index < block.m_Usage.size() ? block.m_Usage[index] : sPresetData::eParamUsed;
    return usage == sPresetData::eParamUnused ? eKeep : usage == sPresetData::eParamReset ? eReset : eTake;
}

} // namespace

// ---------------------------------------------------------------------------------------- setup buffers

int cALGORITHM::SaveToBuffer(char* out, EPluginSetup setup)
{
    if (out == nullptr)
        return eMemNullPointer;
    // From here on the setup is an index into each parameter's two-setup arrays, so eActiveSetup
    // needs no special case in the loop.
    const int which = SetupIndex(setup);
    for (size_t i = 0; i < m_Params.size(); ++i)
    {
        // The fraction is cut off, so 999.9 is stored as 999 and a saved and reloaded state can be
        // lower by less than 1. The -1 is read back by LoadStatesFromBuffer as "leave this
        // parameter alone".
        const int32_t value =
            IsDisplayOnly(m_Params[i]) ? -1 : static_cast<int32_t>(std::trunc(m_Params[i].state[which]));
        // Parameter 3 lands at byte 12. No buffer size is passed in, so the caller must provide
        // four bytes for each parameter; memcpy is used because a char pointer need not be aligned
        // for int32_t.
        std::memcpy(out + i * sizeof(int32_t), &value, sizeof(value));
    }
    return 0;
}

int cALGORITHM::SaveSetupToBuffer(char* out, ZCFourCC code)
{
    const uint32_t which = code;
    return SaveToBuffer(out, which == kCurrentSetupCode ? eActiveSetup
                             : which == kSetupBCode     ? eSetupB
                                                        : eSetupA);
}

// Missing entries reset and negative entries keep the current state. With three parameters and the
// values {500, -1}, the first becomes 500, the second is unchanged and the third is reset. Entries
// beyond the parameter count are ignored, and a null pointer is accepted when the count is 0,
// which resets all states.
int cALGORITHM::LoadStatesFromBuffer(int* values, unsigned long count, EPluginSetup setup)
{
    if (values == nullptr && count != 0)
        return eMemNullPointer;
    const int which = SetupIndex(setup);
    for (unsigned long i = 0; i < m_Params.size(); ++i)
    {
        sCONTROL_PARAM& param = m_Params[i];
        if (i >= count)
            param.state[which] = param.resetState;
        else if (values[i] >= 0)
            param.state[which] = CheckedState(param, values[i]);
    }
    // The new states reach the controls and the scaled values here but not the DSP; sending
    // coefficients is left to the caller, as LoadSetupFromBuffer does.
    UpdateControlsFromParams(static_cast<EPluginSetup>(which));
    ScaleAllParams(static_cast<EPluginSetup>(which));
    return 0;
}

int cALGORITHM::LoadSetupFromBuffer(int* values, ZCFourCC code, int count)
{
    // A negative count is taken as 0, so all states of the chosen setup are reset.
    const unsigned long n = count > 0 ? static_cast<unsigned long>(count) : 0;
    const uint32_t which = code;
    if (which == kCurrentSetupCode)
    {
        LoadStatesFromBuffer(values, n, eActiveSetup);
        UpdateDSPCoefs(true);
    }
    else if (which == kSetupACode || which == kSetupBCode)
    {
        const EPluginSetup setup = which == kSetupBCode ? eSetupB : eSetupA;
        // Loading A or B sends coefficients only if that setup is the one in use; loading the
        // other one changes its stored values and leaves the running DSP as it is.
        const bool wasActive = setup == m_ActiveSetup;
        LoadStatesFromBuffer(values, n, setup);
        if (wasActive)
            UpdateDSPCoefs(true);
    }
    else
        LoadStatesFromBuffer(values, n, eSetupA);
    return 0;
}

// ---------------------------------------------------------------------------------------- presets out

void cALGORITHM::SaveSetupName(sPresetData* block, EPluginSetup setup)
{
    // An unnamed setup leaves the block's name untouched. On loading, an empty block name means
    // that no setup name is applied from the block.
    if (block != nullptr && !GetSetupName(setup).empty())
        block->m_SetupName = GetSetupName(setup);
}

int cALGORITHM::SaveRealWorldToPreset(sPresetData& block, EPluginSetup setup)
{
    const int which = SetupIndex(setup);
    // Both lists get one entry per parameter, so indexes match on loading. A skipped parameter
    // keeps the 0.0 placeholder, and its eParamUnused mark stops EntryOf from taking that 0.0 as a
    // value.
    block.m_RealWorld.assign(m_Params.size(), 0.0);
    block.m_Usage.assign(m_Params.size(), sPresetData::eParamUsed);
    for (size_t i = 0; i < m_Params.size(); ++i)
    {
        const sCONTROL_PARAM& param = m_Params[i];
        if (IsDisplayOnly(param) || HasFlag(param, sCONTROL_PARAM::kDontSaveToPreset))
            block.m_Usage[i] = sPresetData::eParamUnused;
        else
            block.m_RealWorld[i] = param.realWorld[which];
    }
    block.m_Kind = sPresetData::eRealWorld;
    return 0;
}

// Builds one block per saved setup: A and B, or just the active one. In the second case the block
// is marked eActiveSetup, not A or B, so it later loads into whichever setup is active at that
// time.
int cALGORITHM::SaveToPreset(CPresetInfo* preset, bool withSetupNames, bool bothSetups, bool withPluginData)
{
    if (preset == nullptr)
        return eMemNullPointer;
    // The object lives until the function returns, so numbers turned into text while saving use
    // the C locale's decimal point whatever the user's language.
    Utils::ZCStSetLocale locale("C");
    preset->ClearPresetData();
    preset->m_PluginName = GetAlgName();
    ZCFixedString<63> version;
    GetVersNumString(version, false);
    preset->m_PluginVersion = version;
    preset->m_GenericType = GetAlgType();
    std::vector<EPluginSetup> setups;
    if (bothSetups)
    {
        preset->m_ActiveSetup = m_ActiveSetup == eSetupB ? "SETUP_B" : "SETUP_A";
        setups = {eSetupA, eSetupB};
    }
    else
        setups = {eActiveSetup};
    int result = 0;
    for (EPluginSetup setup : setups)
    {
        // Ownership passes to the preset when the block is added to m_PresetData; nothing here
        // deletes it.
        sPresetData* block = new sPresetData();
        if (withSetupNames || bothSetups)
            SaveSetupName(block, setup);
        SaveRealWorldToPreset(*block, setup);
        // The count must be set: EntryOf treats an index at or above it as missing, and a block
        // left at 0 would not be loaded as real-world values.
        block->m_NumParams = static_cast<int64_t>(m_Params.size());
        block->m_Setup = setup;
        // The block is added before the GUI saves its controls, because the GUI gets the whole
        // preset and not the block.
        preset->m_PresetData.push_back(block);
        result = m_GUI != nullptr ? m_GUI->SaveControlsToPreset(preset) : 0;
        if (withPluginData)
        {
            SaveToPresetSelf(&block->m_PluginXML, setup);
            result = SaveToPresetSelf(preset, setup);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------- presets in

void cALGORITHM::LimitLoadedRealWorld(unsigned long index, EPluginSetup setup)
{
    if (index >= m_Params.size())
        return;
    sCONTROL_PARAM& param = m_Params[index];
    // The value is limited in place; the range comes from the parameter itself.
    param.LimitRealWorld(param.realWorld[SetupIndex(setup)]);
}

// Takes each value through reset, validation, limiting and a final finite check, then derives the
// state from it. ePresetFileProblem means that at least one value was replaced or judged invalid,
// not that loading stopped: the remaining parameters are still loaded, and SetChunk counts on
// that.
int cALGORITHM::LoadRealWorldFromPreset(sPresetData* block, EPluginSetup setup, bool notify)
{
    if (block == nullptr)
        return eMemNullPointer;
    const int which = SetupIndex(setup);
    int result = 0;
    for (unsigned long i = 0; i < m_Params.size(); ++i)
    {
        sCONTROL_PARAM& param = m_Params[i];
        const EBlockEntry entry = EntryOf(*block, param, i);
        if (entry == eKeep)
            continue;
        // A value list shorter than the block's count resets the parameters it does not reach.
        if (entry == eReset || i >= block->m_RealWorld.size())
        {
            param.realWorld[which] = param.resetRealWorld;
            StateFollowsRealWorld(param, which);
            continue;
        }
        double value = block->m_RealWorld[i];
        bool valid = std::isfinite(value);
        if (!valid)
            value = param.resetRealWorld;
        param.realWorld[which] = value;
        if (valid)
        {
            // An answer of -1 leaves the decision to the parameter's own check, 0 accepts the
            // value, and any other answer rejects it. A rejected value is still limited and kept,
            // with the problem reported through the result.
            const int answer = ValidateRealWorldSelf(i, value);
            valid = answer == -1 ? param.ValidateRealWorld(value) : answer == 0;
        }
        LimitLoadedRealWorld(i, static_cast<EPluginSetup>(which));
        // Checked again after limiting, so that whatever the limiter leaves behind, a number that
        // is not finite never reaches the state conversion.
        if (!std::isfinite(param.realWorld[which]))
            param.realWorld[which] = param.resetRealWorld;
        if (!valid)
            result = ePresetFileProblem;
        StateFollowsRealWorld(param, which);
    }
    RefreshAllParams();
    // With notify off, NotifyPresetLoadedToHost is not even called. With it on, the controls are
    // updated here only when that call answers true.
    if (notify && NotifyPresetLoadedToHost())
        UpdateControlsFromParams(static_cast<EPluginSetup>(which));
    return result;
}

// The counterpart for blocks that hold states. Unlike the real-world loader, a negative state or
// one missing from a short list keeps the current value, and limiting is not reported in the
// result.
int cALGORITHM::LoadStatesFromPreset(sPresetData* block, EPluginSetup setup)
{
    if (block == nullptr)
        return eMemNullPointer;
    const int which = SetupIndex(setup);
    for (unsigned long i = 0; i < m_Params.size(); ++i)
    {
        sCONTROL_PARAM& param = m_Params[i];
        const EBlockEntry entry = EntryOf(*block, param, i);
        if (entry == eReset)
            param.state[which] = param.resetState;
        else if (entry == eTake && i < block->m_States.size() && block->m_States[i] >= 0)
            param.state[which] = CheckedState(param, block->m_States[i]);
        else
            continue;
        RealWorldFollowsState(param, which);
    }
    RefreshAllParams();
    UpdateControlsFromParams(static_cast<EPluginSetup>(which));
    return 0;
}

void cALGORITHM::ClearMidiControlsAttachment(CPresetInfo* preset)
{
    if (m_GUI != nullptr)
        m_GUI->ClearMidiControlsAttachment(preset);
}

int cALGORITHM::LoadControlsFromPreset(CPresetInfo* preset, sPresetData* block, EPluginSetup setup)
{
    if (m_GUI != nullptr)
        m_GUI->LoadControlsFromPreset(preset, block, setup);
    return 0;
}

// Loads each block into its setup, then names the setups and switches the active one. A failing
// block does not stop the others; the first error is returned at the end.
int cALGORITHM::LoadFromPreset(CPresetInfo* preset, bool notify)
{
    if (preset == nullptr)
        return eMemNullPointer;
    int result = 0;
    if (preset->m_PresetData.empty())
        result = kNoPresetData;
    else
    {
        ClearMidiControlsAttachment(preset);
        for (sPresetData* block : preset->m_PresetData)
        {
            // A block marked eActiveSetup goes to the setup active now; any other mark except B
            // goes to A.
            const EPluginSetup setup = block->m_Setup == eActiveSetup
                                           ? static_cast<EPluginSetup>(m_ActiveSetup)
                                           : (block->m_Setup == eSetupB ? eSetupB : eSetupA);
            LoadFromPresetSelf(&block->m_PluginXML, setup);
            LoadFromPresetSelf(preset, setup);
            if (LoadParamsForPreset(preset) && block->m_Load)
            {
                int err = 0;
                // Kind and count have to agree, otherwise the block loads no parameters. A
                // reset-all block with a count of 0 uses the real-world loader, where each index
                // lies beyond the count and so takes its reset value.
                if (block->m_NumParams > 0 && block->m_Kind == sPresetData::eRealWorld)
                    err = LoadRealWorldFromPreset(block, setup, notify);
                else if (block->m_NumParams > 0 && block->m_Kind == sPresetData::eStates)
                    err = LoadStatesFromPreset(block, setup);
                else if (block->m_NumParams <= 0 && block->m_Kind == sPresetData::eResetAll)
                    err = LoadRealWorldFromPreset(block, setup, notify);
                if (err != 0 && result == 0)
                    result = err;
            }
            LoadControlsFromPreset(preset, block, setup);
            // The active setup first takes the preset's name; the block's own setup name, applied
            // next, replaces it when there is one.
            if (setup == m_ActiveSetup)
                SetSetupName(preset->m_Name.c_str(), setup);
            if (!block->m_SetupName.empty())
                SetSetupName(block->m_SetupName.c_str(), setup);
        }
        // Switching waits until all blocks are in, so the new setup is complete and blocks marked
        // eActiveSetup are not redirected halfway.
        if (preset->m_ActiveSetup == "SETUP_A")
            ToggleActiveSetup(eSetupA);
        else if (preset->m_ActiveSetup == "SETUP_B")
            ToggleActiveSetup(eSetupB);
    }
    // Listeners are told even when the preset held no data and kNoPresetData is returned.
    if (notify)
        Broadcaster().PresetLoaded(*preset);
    return result;
}

void cALGORITHM::UpdatePresetManager(CPresetInfo* preset)
{
    if (CPresetsManager* manager = CPublicAlg(this).GetPresetsManager())
        manager->UpdatePluginSetup(preset);
}

// ---------------------------------------------------------------------------------------- chunks

int cALGORITHM::GetIndexedChunkID(unsigned index, ZCFourCC& out)
{
    if (index != 0)
        return eIllegalChunkIndex;
    out = ZCFourCC(kPresetChunkID);
    return 0;
}

// The size is found by building the whole chunk and discarding it, so asking for it costs as much
// as fetching it. The index is not looked at.
int cALGORITHM::GetChunkSize(unsigned, bool withPluginData, unsigned long& size)
{
    Utils::ZCStMemObj chunk;
    const int err = PreparePresetChunk(chunk, withPluginData);
    size = chunk.GetPtrSize();
    return err;
}

int cALGORITHM::GetChunk(unsigned id, Utils::ZCStMemObj& out, bool withPluginData)
{
    if (id != kPresetChunkID)
        return -1;
    const int err = PreparePresetChunk(out, withPluginData);
    // An empty chunk is reported as kEmptyChunk, which takes the place of any error from the
    // preparation.
    return out.Empty() ? kEmptyChunk : err;
}

int cALGORITHM::SetChunk(unsigned id, const Utils::ZCStConstMemObj& chunk)
{
    if (id != kPresetChunkID)
        return -1;
    // Remembered before loading because the preset inside the chunk may switch the active setup.
    const int activeBefore = m_ActiveSetup;
    const int result = SetPresetChunk(chunk);
    // Values limited on the way in are loaded too, so they are sent; a switch of the active setup
    // has sent the new setup's coefficients already.
    if ((result == 0 || result == ePresetFileProblem) && m_ActiveSetup == activeBefore)
        UpdateDSPCoefs(true);
    // The view is refreshed even after a failed load, since some blocks may have been applied
    // before the error.
    if (m_GUI != nullptr)
        m_GUI->RefreshWholeView();
    return result;
}

int cALGORITHM::PreparePresetChunk(Utils::ZCStMemObj& out, bool withPluginData)
{
    // The presets manager works through this public handle, not on the algorithm directly. The
    // static calls are made only once a manager is known to exist.
    const CPublicAlg handle(this);
    if (handle.GetPresetsManager() == nullptr)
        return -1;
    return CPresetsManager::PreparePresetChunk(handle, out, withPluginData);
}

int cALGORITHM::SetPresetChunk(const Utils::ZCStConstMemObj& chunk)
{
    const CPublicAlg handle(this);
    if (handle.GetPresetsManager() == nullptr)
        return -1;
    return CPresetsManager::SetPresetChunk(handle, chunk);
}
