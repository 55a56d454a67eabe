// The checks of the command table: its rows in code order, and each TQRC_ constant of the engine's
// API equal to the code of its row.
#include "remote/mapping/ZURemoteCommandTable.h"

#include "engineapi/TQCTypes.h"

namespace
{

// Compares the rows generated from TQCChannel.def with the TQRC_ constants of the engine's API
// while compiling, so a mismatch stops the build and costs nothing at run time. RowsAreInCodeOrder
// walks the whole table once; Same compares one constant with one enumerator. Enumerators and rows
// come from the same .def lines, so a check against the enumerator covers the row's code too. The
// pairs are written by hand: a new command needs its row in the .def and its own line below.
constexpr bool RowsAreInCodeOrder()
{
    // Starting here with a strict rise forces the first code to 0x80000001 or above, and every
    // later code with it, which is how the top bit is proved for all rows.
    uint32_t previous = 0x80000000u;
    for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
    {
        // Equal codes fail as well: 0x80000005 after 0x80000005 returns false.
        // FindRemoteCommandRow answers with the first match, so a second row of the same code
        // could never be found.
        if (row.code <= previous)
            return false;
        previous = row.code;
    }
    return true;
}
// Rows added out of order stop the build with this text. Names used twice need no check, as the
// ZERemoteCommand enum already refuses them.
static_assert(RowsAreInCodeOrder(), "every code once, top bit set, in code order");

// The cast is needed because a scoped enum does not convert to an integer by itself. For the same
// reason, swapped arguments do not compile.
constexpr bool Same(TQRemoteCommandCode constant, ZERemoteCommand row)
{
    return constant == static_cast<uint32_t>(row);
}

// Each constant of the API beside the row of its words.
static_assert(Same(TQRC_RACK_ON_OFF, ZERemoteCommand::RackOnOff));
// The preprocessor cannot turn a spelling such as RACK_ON_OFF into RackOnOff, so each pair is
// written out. The asserts have no text of their own; the failing line names the pair.
static_assert(Same(TQRC_BYPASS_ON_OFF, ZERemoteCommand::BypassOnOff));
static_assert(Same(TQRC_RACK_MUTE_ON_OFF, ZERemoteCommand::RackMuteOnOff));
static_assert(Same(TQRC_NEXT_RACK, ZERemoteCommand::NextRack));
static_assert(Same(TQRC_PREVIOUS_RACK, ZERemoteCommand::PreviousRack));
static_assert(Same(TQRC_INPUT_GAIN, ZERemoteCommand::InputGain));
static_assert(Same(TQRC_OUTPUT_GAIN, ZERemoteCommand::OutputGain));
static_assert(Same(TQRC_RECALL_NEXT_SNAPSHOT, ZERemoteCommand::RecallNextSnapshot));
static_assert(Same(TQRC_RECALL_PREVIOUS_SNAPSHOT, ZERemoteCommand::RecallPreviousSnapshot));
// Not to be confused with TQRC_RECALL_SNAPSHOT further down. Codes are unique, so pairing either
// constant with the other's row fails.
static_assert(Same(TQRC_RECALL_SNAPSHOT_NUMBER, ZERemoteCommand::RecallSnapshotNumber));
static_assert(Same(TQRC_RECALL_HOT_SNAPSHOT, ZERemoteCommand::RecallHotSnapshot));
static_assert(Same(TQRC_STORE_SNAPSHOT, ZERemoteCommand::StoreSnapshot));
static_assert(Same(TQRC_NEXT_PLUGIN, ZERemoteCommand::NextPlugin));
static_assert(Same(TQRC_PREVIOUS_PLUGIN, ZERemoteCommand::PreviousPlugin));
static_assert(Same(TQRC_OPEN_CLOSE_PLUGIN_GUI, ZERemoteCommand::OpenClosePluginGUI));
// The keyboard front end compares a code taken from the table with this constant and the next to
// choose a pair array. If they differed, commandData would get a plain index where a pointer to a
// pair is expected.
static_assert(Same(TQRC_CONTINUOUS_CONTROL, ZERemoteCommand::ContinuousControl));
static_assert(Same(TQRC_DISCRETE_CONTROL, ZERemoteCommand::DiscreteControl));
static_assert(Same(TQRC_NEXT_PAGE, ZERemoteCommand::NextPage));
static_assert(Same(TQRC_PREVIOUS_PAGE, ZERemoteCommand::PreviousPage));
static_assert(Same(TQRC_RECALL_HOT_PLUGIN, ZERemoteCommand::RecallHotPlugin));
static_assert(Same(TQRC_MESSAGEBOX_DEFAULT_BUTTON, ZERemoteCommand::MessageBoxDefaultButton));
static_assert(Same(TQRC_TAB_KEY_NAVIGATION, ZERemoteCommand::TabKeyNavigation));
// The three _RACK commands have codes of their own, apart from the gain and mute commands near the
// top of the list.
static_assert(Same(TQRC_INPUT_GAIN_RACK, ZERemoteCommand::InputGainRack));
static_assert(Same(TQRC_OUTPUT_GAIN_RACK, ZERemoteCommand::OutputGainRack));
static_assert(Same(TQRC_MUTE_ON_OFF_RACK, ZERemoteCommand::MuteOnOffRack));
static_assert(Same(TQRC_SHUTDOWN, ZERemoteCommand::Shutdown));
static_assert(Same(TQRC_LOAD_SESSION, ZERemoteCommand::LoadSession));
static_assert(Same(TQRC_SAVE_SESSION, ZERemoteCommand::SaveSession));
static_assert(Same(TQRC_NEW_SESSION, ZERemoteCommand::NewSession));
static_assert(Same(TQRC_CLOSE_SESSION, ZERemoteCommand::CloseSession));
static_assert(Same(TQRC_RECALL_SNAPSHOT, ZERemoteCommand::RecallSnapshot));
static_assert(Same(TQRC_SET_OPERATION_MODE, ZERemoteCommand::SetOperationMode));
static_assert(Same(TQRC_SET_RACK_NAME, ZERemoteCommand::SetRackName));
static_assert(Same(TQRC_GET_RACK_NAME, ZERemoteCommand::GetRackName));
static_assert(Same(TQRC_SET_SNAPSHOT_NAME, ZERemoteCommand::SetSnapshotName));
static_assert(Same(TQRC_GET_SNAPSHOT_NAME, ZERemoteCommand::GetSnapshotName));
static_assert(Same(TQRC_GET_LIST_OF_SNAPSHOTS, ZERemoteCommand::GetListOfSnapshots));
static_assert(Same(TQRC_CHANGE_CONTROLLER_VALUE, ZERemoteCommand::ChangeControllerValue));
static_assert(Same(TQRC_SWITCH_CONTROLLER_VALUE, ZERemoteCommand::SwitchControllerValue));
static_assert(Same(TQRC_TURN_AUDIO_ON_OFF, ZERemoteCommand::TurnAudioOnOff));
static_assert(Same(TQRC_SET_RACK_TYPE, ZERemoteCommand::SetRackType));
static_assert(Same(TQRC_GET_RACK_TYPE, ZERemoteCommand::GetRackType));
static_assert(Same(TQRC_STORE_SNAPSHOT_AS, ZERemoteCommand::StoreSnapshotAs));
static_assert(Same(TQRC_INSERT_SNAPSHOT, ZERemoteCommand::InsertSnapshot));
static_assert(Same(TQRC_DELETE_SNAPSHOT, ZERemoteCommand::DeleteSnapshot));
static_assert(Same(TQRC_MOVE_SNAPSHOT, ZERemoteCommand::MoveSnapshot));
static_assert(Same(TQRC_DUPLICATE_SNAPSHOT, ZERemoteCommand::DuplicateSnapshot));
static_assert(Same(TQRC_HIGHLIGHT_SNAPSHOT, ZERemoteCommand::HighlightSnapshot));
static_assert(Same(TQRC_SHOW_RACK, ZERemoteCommand::ShowRack));
static_assert(Same(TQRC_GET_OPERATION_MODE, ZERemoteCommand::GetOperationMode));
static_assert(Same(TQRC_SET_MIRRORING_MODE, ZERemoteCommand::SetMirroringMode));
static_assert(Same(TQRC_GET_MIRRORING_MODE, ZERemoteCommand::GetMirroringMode));
static_assert(Same(TQRC_ADD_MIRROR, ZERemoteCommand::AddMirror));
static_assert(Same(TQRC_REMOVE_MIRROR, ZERemoteCommand::RemoveMirror));
static_assert(Same(TQRC_GET_INVENTORY_INFOS, ZERemoteCommand::GetInventoryInfos));
// A separate command beside TQRC_LOAD_SESSION, not another name for it; one code for both would
// already fail the order check.
static_assert(Same(TQRC_LOAD_SESSION_EX, ZERemoteCommand::LoadSessionEx));
static_assert(Same(TQRC_GET_CPU_USAGE, ZERemoteCommand::GetCPUUsage));
// Enumerators keep the exact case of the .def row, so SetVoeMaster would not compile here.
static_assert(Same(TQRC_SET_VOE_MASTER, ZERemoteCommand::SetVoEMaster));
static_assert(Same(TQRC_GET_SAMPLE_RATE, ZERemoteCommand::GetSampleRate));
static_assert(Same(TQRC_SET_SAMPLE_RATE, ZERemoteCommand::SetSampleRate));
static_assert(Same(TQRC_LAUNCH_IO_MODULE_APP, ZERemoteCommand::LaunchIOModuleApp));
static_assert(Same(TQRC_SET_CLOCK_SOURCE, ZERemoteCommand::SetClockSource));
static_assert(Same(TQRC_ASSIGN_INVENTORY_ITEM, ZERemoteCommand::AssignInventoryItem));
static_assert(Same(TQRC_GET_CLOCK_SOURCE_TYPES, ZERemoteCommand::GetClockSourceTypes));
static_assert(Same(TQRC_CLOSE_IO_MODULE_APP, ZERemoteCommand::CloseIOModuleApp));
static_assert(Same(TQRC_RESET_AUDIO_STATISTICS, ZERemoteCommand::ResetAudioStatistics));
static_assert(Same(TQRC_GET_IOM_PATH, ZERemoteCommand::GetIOMPath));
static_assert(Same(TQRC_LOAD_IO_MODULE_SETTINGS, ZERemoteCommand::LoadIOModuleSettings));
static_assert(Same(TQRC_SET_DRIVER_CHANNEL_COUNT, ZERemoteCommand::SetDriverChannelCount));
static_assert(Same(TQRC_SET_DRIVER_LATENCY, ZERemoteCommand::SetDriverLatency));
static_assert(Same(TQRC_SET_NETWORK_LATENCY, ZERemoteCommand::SetNetworkLatency));

} // namespace
