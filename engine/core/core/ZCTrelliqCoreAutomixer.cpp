// The engine's automixer: its host object's life, its window state and rack in the session, and
// its steps in the idle pass, the audio connection, rack deletion, snapshot recall and shut-down.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/automixer/ZCTamselPlugin.h"
#include "engine/core/automixer/ZUTamselWindowState.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "session/records/ZSTQChainer.h"

#include <cstring>
#include <string>

using namespace zxZefraV9_7;

namespace
{
// Keeps at most one automixer host, m_Tamsel, and passes the engine's events on to it; without a
// host these steps do nothing. The GUI creates the host through CreateTamselPlugin. On a session
// restore, CreateTamselAndloadFromDB reads the rack record and window state, asks the GUI for the
// window, and then applies the stored settings to the host that has appeared. The engine reaches
// restore and preset flush through the two hooks set in InstallAutomixerHooks.
const char* const kAutomixerSource = "engine/core/core/ZCTrelliqCoreAutomixer";
const char* const kWindowStateWriteError = "Error updating Tamsel window state info.";
} // namespace

// With a host already present this succeeds at once and leaves out, width and height untouched.
// The engine owns the host; the pointer in out is borrowed and becomes invalid with
// DeleteTamselPlugin.
ZTErr ZCTrelliqCore::CreateTamselPlugin(void* parentView, void** out, int x, int y, int* width, int* height)
{
    if (m_Tamsel != nullptr)
        return eNoErr;
    ZCTamselPlugin* host = nullptr;
    try
    {
        host = new ZCTamselPlugin(this, parentView, x, y);
    }
    catch (int code)
    {
        return code;
    }
    catch (...)
    {
        return -1;
    }
    // Set before CreateRack, so that engine code reached from there already finds the host.
    m_Tamsel = host;
    host->CreateRack();
    host->GetPluginSize(width, height);
    if (out != nullptr)
        *out = host;
    return eNoErr;
}

// The pointer is cleared before the delete, so engine steps reached from the host's destructor see
// no host. Deleting null is harmless, so repeated calls are fine.
ZTErr ZCTrelliqCore::DeleteTamselPlugin()
{
    ZCTamselPlugin* host = m_Tamsel;
    m_Tamsel = nullptr;
    delete host;
    return eNoErr;
}

// Depends on m_TamselInfo, not on whether a host exists at the moment.
int ZCTrelliqCore::GetTamselPluginState() const
{
    return m_TamselInfo != nullptr ? 3 : 0;
}

ZTErr ZCTrelliqCore::SetRecallSafeTamselPlugin(bool on)
{
    if (m_Tamsel == nullptr)
        return eNoErr;
    return m_Tamsel->SetRecallSafe(on);
}

bool ZCTrelliqCore::IsTamselPluginRecallSafe() const
{
    return m_Tamsel != nullptr && m_Tamsel->IsRecallSafe();
}

// With no host there is no resize to wait for, hence true.
bool ZCTrelliqCore::IsTamselResizeComplete() const
{
    return m_Tamsel == nullptr || m_Tamsel->IsTamselResizeComplete();
}

void ZCTrelliqCore::UpdateTamselRackName(ZCTrelliqRack* rack)
{
    if (m_Tamsel != nullptr)
        m_Tamsel->UpdateRackNames(rack);
}

void ZCTrelliqCore::FlushTamselPresetToDB()
{
    if (m_Tamsel != nullptr)
        m_Tamsel->FlushPresetToDB();
}

// The window state: the row's text (ZUTamselWindowState.h), with the name and the enabled flag in
// their own columns.

ZTErr ZCTrelliqCore::UpdateTamselWindowStateInfoToDB(const ZCTQ_TAMSEL_WINDOW_STATE_INFO* info)
{
    if (info == nullptr)
        return -4003;
    if (m_Tamsel == nullptr || !m_Session)
        return -1;
    std::string text;
    if (!WriteTamselWindowStates(*info, text))
    {
        LogString(3, kWindowStateWriteError, kAutomixerSource, __LINE__);
        return -1;
    }
    tq_session::TamselInfo row;
    row.m_name.assign(info->name, strnlen(info->name, sizeof info->name));
    row.m_enabled = info->enabled;
    row.m_preset = text;
    if (!m_Session->i_update_tamsel_window_state_info(row).ok())
    {
        LogString(3, kWindowStateWriteError, kAutomixerSource, __LINE__);
        return -1;
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetTamselWindowStateInfoFromDB(ZCTQ_TAMSEL_WINDOW_STATE_INFO* info)
{
    if (info == nullptr)
        return -4003;
    tq_session::TamselInfo row;
    if (!m_Session || !m_Session->i_get_tamsel_window_state_info(row).ok())
    {
        LogString(3, kWindowStateWriteError, kAutomixerSource, __LINE__);
        return -1;
    }
    // Set before the text is parsed, so enabled is filled in even when the function then returns
    // -1.
    info->enabled = row.m_enabled;
    // A session whose window state was never written keeps an empty text: nothing to set.
    if (!ReadTamselWindowStates(row.m_preset, *info))
    {
        LogString(3, "Invalid Preset format for Tamsel window state info. Error parsing the Preset.",
                  kAutomixerSource, __LINE__);
        return -1;
    }
    return eNoErr;
}

// Returns eNoErr when there is nothing to restore: another rack number in the record, no
// m_TamselInfo, or a window state that is not enabled.
ZTErr ZCTrelliqCore::CreateTamselAndloadFromDB(bool keepWindowHidden)
{
    if (!m_Session)
        return -1;
    tq_session::ZSTQChainer record;
    if (!m_Session->i_get_tamsel_rack(record, -1).ok())
    {
        LogString(3, "Failed to get Tamsel rack preset from DB file for import.", kAutomixerSource, __LINE__);
        return -1;
    }
    if (record.m_number != ZCTamselPlugin::kRackNumber || m_TamselInfo == nullptr)
        return eNoErr;
    ZCTQ_TAMSEL_WINDOW_STATE_INFO window;
    // Zeroed first, so fields the stored text does not set reach the GUI as 0.
    std::memset(&window, 0, sizeof window);
    if (GetTamselWindowStateInfoFromDB(&window) != eNoErr)
    {
        LogString(3, "Error retrieving Tamsel window state info from DB.", kAutomixerSource, __LINE__);
        return -1;
    }
    if (keepWindowHidden)
        window.OpenOrClose = false;
    if (!window.enabled)
        return eNoErr;
    // The GUI makes the automixer's window (and with it the host) and answers 0 to have the
    // stored settings applied.
    if (DoCallback(TQC_REASON_AutomixerWindowState, &window) != 0 || m_Tamsel == nullptr)
        return eNoErr;
    m_Tamsel->SetRecallSafe(record.m_recall_safe);
    m_Tamsel->SetAudioOnOff(record.m_active);
    m_Tamsel->SetMetersState(record.m_group_number);
    // The preset goes in after the switches above. If it cannot be read, those settings stay
    // applied and the restore still counts as successful.
    Utils::ZCStMemObj preset;
    if (GetFullChainerPreset(record, false, preset) == eNoErr)
        m_Tamsel->SetPreset(Utils::ZCStConstMemObj(preset.GetPtr(), preset.GetPtrSize()));
    return eNoErr;
}

// Steps in the engine's own operations.

void ZCTrelliqCore::InstallAutomixerHooks()
{
    // Both hooks capture this, so they must not be called once the engine is gone.
    m_RestoreAutomixerFromDB = [this](bool keepWindowHidden)
    { return CreateTamselAndloadFromDB(keepWindowHidden); };
    m_FlushAutomixerPreset = [this] { FlushTamselPresetToDB(); };
}

void ZCTrelliqCore::TamselIdle()
{
    if (m_Tamsel != nullptr)
        m_Tamsel->DoIdle();
}

// Several rack changes between two passes lead to one name update. Null instead of a rack is
// passed because the flag does not say which rack changed.
void ZCTrelliqCore::TamselAfterIdlePass()
{
    if (!m_RacksChanged)
        return;
    m_RacksChanged = false;
    UpdateTamselRackName(nullptr);
}

void ZCTrelliqCore::TamselShutDown()
{
    DeleteTamselPlugin();
}

void ZCTrelliqCore::TamselAudioConnected()
{
    if (m_Tamsel != nullptr)
        m_Tamsel->AudioConnectedByHost();
}

void ZCTrelliqCore::TamselAudioDisconnected()
{
    if (m_Tamsel != nullptr)
        m_Tamsel->AudioDisconnectedByHost();
}

// Acts when the last rack has gone; while racks remain, the automixer keeps its audio and its
// window.
void ZCTrelliqCore::TamselAfterRackDeletion()
{
    if (!m_Racks.empty() || m_Tamsel == nullptr)
        return;
    m_Tamsel->AudioDisconnectedByHost();
    m_Tamsel->HideTamselWindow();
}

// A recall-safe automixer keeps its settings, even if the recalled snapshot changed its rack.
void ZCTrelliqCore::TamselAfterRecall(const tq_session::MapRecalledSnapshotRacksPlugins& changed)
{
    if (m_Tamsel != nullptr && changed.count(ZCTamselPlugin::kRackNumber) != 0 && !m_Tamsel->IsRecallSafe())
        m_Tamsel->SetActivePresetFromDB();
}
