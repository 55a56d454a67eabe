// Audio, mirroring and networked-audio commands.
#include "remote/rpc/commands/ZCAudioCommands.h"

#include <memory>

#include "remote/rpc/ZCRPCRemoteControlInterface.h"
#include "remote/rpc/ZURPCRecordConversion.h"

using ZURPCRecordConversion::CopyText;
using ZURPCRecordConversion::FieldText;

// Builds the audio, mirroring and networked-audio requests into engine commands. Requests with a
// single integer, bool or C string only pick a code and leave the work to a basic command shape;
// the others override Execute, fill a parameter record on the stack, and pass its address through
// Run. A query then sends what the GUI wrote back through the link, and Execute ends with Finish.
// Arguments are copied in at construction, because Execute runs later on the main thread.
TurnAudioOnOffCommand::TurnAudioOnOffCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                             RemoteActionType type, bool on)
    : ZCBoolPointerCommand(rpc, requestId, type, TQRC_TURN_AUDIO_ON_OFF, on)
{
}

// The mode travels in the argument word itself, not behind a pointer as the sample rate does.
SetMirroringModeCommand::SetMirroringModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                 RemoteActionType type, int mode)
    : ZCIntValueCommand(rpc, requestId, type, TQRC_SET_MIRRORING_MODE, mode)
{
}

// The member function given here is what ZCIntQueryCommand::Execute calls on the link with the
// request id and the integer.
GetMirroringModeCommand::GetMirroringModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                 RemoteActionType type)
    : ZCIntQueryCommand(rpc, requestId, type, TQRC_GET_MIRRORING_MODE,
                        &ZCRPCRemoteControlInterface::GiveMirroringMode)
{
}

// The GUI receives the mirror as a NUL-terminated C string, not as a string object like the one
// SetStrCommand passes.
AddMirrorCommand::AddMirrorCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                   RemoteActionType type, const std::string& mirror)
    : ZCTextCommand(rpc, requestId, type, TQRC_ADD_MIRROR, mirror)
{
}

RemoveMirrorCommand::RemoveMirrorCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                         RemoteActionType type, const std::string& mirror)
    : ZCTextCommand(rpc, requestId, type, TQRC_REMOVE_MIRROR, mirror)
{
}

GetInventoryInfosCommand::GetInventoryInfosCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                   RemoteActionType type)
    : ZCRemoteCommand(rpc, requestId, type)
{
}

int GetInventoryInfosCommand::Execute()
{
    // The record is value-initialised, so if the GUI fills in nothing the device count is 0 and
    // the answer has empty lists. The unique_ptr keeps it alive until the answer has been
    // converted and sent.
    std::unique_ptr<ZSVXInventoryInfo> inventory(new ZSVXInventoryInfo());
    const int result = Run(TQRC_GET_INVENTORY_INFOS, reinterpret_cast<intptr_t>(inventory.get()));
    // The answer goes out whatever the result was, and before Finish, so the peer is sent the data
    // before the command is marked done.
    Link().GiveInventoryInfos(RequestId(), *inventory);
    return Finish(result);
}

GetCPUUsageCommand::GetCPUUsageCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                       RemoteActionType type)
    : ZCIntQueryCommand(rpc, requestId, type, TQRC_GET_CPU_USAGE, &ZCRPCRemoteControlInterface::GiveCPUUsage)
{
}

SetStrCommand::SetStrCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                             const std::string& text)
    : ZCRemoteCommand(rpc, requestId, type), m_Text(text)
{
}

// One class serves four requests, so a new text request of this kind needs a case here as well as
// its action type.
TQRemoteCommandCode SetStrCommand::CodeOf(RemoteActionType type)
{
    switch (type)
    {
    case kSetVoEMaster:
        return TQRC_SET_VOE_MASTER;
    case kLaunchIOModuleApp:
        return TQRC_LAUNCH_IO_MODULE_APP;
    case kCloseIOModuleApp:
        return TQRC_CLOSE_IO_MODULE_APP;
    case kReSetAudioStatistics:
        return TQRC_RESET_AUDIO_STATISTICS;
    default:
        // Execute does not test for 0; it would hand that code to Run like any other.
        return 0;
    }
}

int SetStrCommand::Execute()
{
    // The GUI gets the address of a std::string, so it must read it as that type and not as
    // characters. Working on a copy keeps m_Text unchanged if the GUI writes to it.
    std::string text = m_Text;
    return Finish(Run(CodeOf(ActionType()), reinterpret_cast<intptr_t>(&text)));
}

GetSampleRateCommand::GetSampleRateCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                           RemoteActionType type)
    : ZCIntQueryCommand(rpc, requestId, type, TQRC_GET_SAMPLE_RATE,
                        &ZCRPCRemoteControlInterface::GiveSampleRate)
{
}

// The GUI gets a pointer to a 32-bit copy of the rate, made when the command executes.
SetSampleRateCommand::SetSampleRateCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                           RemoteActionType type, int rate)
    : ZCIntPointerCommand(rpc, requestId, type, TQRC_SET_SAMPLE_RATE, rate)
{
}

SetClockSourceCommand::SetClockSourceCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                             RemoteActionType type, const std::string& ioDeviceMAC,
                                             int clockSource)
    : ZCRemoteCommand(rpc, requestId, type), m_IODeviceMAC(ioDeviceMAC), m_ClockSource(clockSource)
{
}

int SetClockSourceCommand::Execute()
{
    // The braces zero the whole record, so fields that are not set below reach the GUI as 0. It
    // lives on the stack, so its address is valid only until Execute returns.
    ZCTQ_RC_CLOCK_SOURCE_PARAM param{};
    // A text as long as the field leaves no NUL, and a longer one is cut without an error.
    CopyText(m_IODeviceMAC, param.ioDeviceMAC, sizeof(param.ioDeviceMAC));
    param.clockSource = m_ClockSource;
    return Finish(Run(TQRC_SET_CLOCK_SOURCE, reinterpret_cast<intptr_t>(&param)));
}

AssignInventoryItemCommand::AssignInventoryItemCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                       RemoteActionType type, const std::string& deviceMAC,
                                                       int gender, int index)
    : ZCRemoteCommand(rpc, requestId, type), m_DeviceMAC(deviceMAC), m_Gender(gender), m_Index(index)
{
}

int AssignInventoryItemCommand::Execute()
{
    // The gender and index are passed on unchanged; no range is checked here, and the index is not
    // shifted as InventoryFrom shifts the ones it reports.
    ZCTQ_RC_ASSIGN_INVENTORY_ITEM_PARAM param{};
    CopyText(m_DeviceMAC, param.deviceMAC, sizeof(param.deviceMAC));
    param.gender = m_Gender;
    param.index = m_Index;
    return Finish(Run(TQRC_ASSIGN_INVENTORY_ITEM, reinterpret_cast<intptr_t>(&param)));
}

GetClockSourceTypesCommand::GetClockSourceTypesCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                                       RemoteActionType type, const std::string& ioDeviceMAC)
    : ZCRemoteCommand(rpc, requestId, type), m_IODeviceMAC(ioDeviceMAC)
{
}

int GetClockSourceTypesCommand::Execute()
{
    // The same record carries the question in and the answer out: the device goes into ioDeviceMAC
    // and the GUI writes clockSourceTypes.
    ZCTQ_RC_CLOCK_SOURCE_TYPES_PARAM param{};
    CopyText(m_IODeviceMAC, param.ioDeviceMAC, sizeof(param.ioDeviceMAC));
    const int result = Run(TQRC_GET_CLOCK_SOURCE_TYPES, reinterpret_cast<intptr_t>(&param));
    // FieldText limits the read to the field, so an answer that fills it without a NUL is still
    // sent correctly. If the GUI writes nothing, the zeroed field gives an empty text.
    Link().GiveClockSourceTypes(RequestId(),
                                FieldText(param.clockSourceTypes, sizeof(param.clockSourceTypes)));
    return Finish(result);
}

GetIOMPathCommand::GetIOMPathCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                     RemoteActionType type, const std::string& device)
    : ZCRemoteCommand(rpc, requestId, type), m_Device(device)
{
}

int GetIOMPathCommand::Execute()
{
    // LoadIOModuleSettingsCommand uses this record too, but there the path is an input; here it
    // starts zeroed and is read after Run.
    ZCTQ_RC_DEVICE_PATH_PARAM param{};
    CopyText(m_Device, param.device, sizeof(param.device));
    const int result = Run(TQRC_GET_IOM_PATH, reinterpret_cast<intptr_t>(&param));
    // The request id is read at this point, not kept from construction, so the answer carries the
    // id the command holds now.
    Link().GiveIOMPath(RequestId(), FieldText(param.path, sizeof(param.path)));
    return Finish(result);
}

LoadIOModuleSettingsCommand::LoadIOModuleSettingsCommand(ZCRPCRemoteControlInterface* rpc,
                                                         long long requestId, RemoteActionType type,
                                                         const std::string& device,
                                                         const std::string& settingsPath)
    : ZCRemoteCommand(rpc, requestId, type), m_Device(device), m_SettingsPath(settingsPath)
{
}

int LoadIOModuleSettingsCommand::Execute()
{
    // Both texts are inputs and nothing is read back, so the peer learns the outcome only from the
    // command's final status.
    ZCTQ_RC_DEVICE_PATH_PARAM param{};
    CopyText(m_Device, param.device, sizeof(param.device));
    CopyText(m_SettingsPath, param.path, sizeof(param.path));
    return Finish(Run(TQRC_LOAD_IO_MODULE_SETTINGS, reinterpret_cast<intptr_t>(&param)));
}

SetDriverChannelCountCommand::SetDriverChannelCountCommand(ZCRPCRemoteControlInterface* rpc,
                                                           long long requestId, RemoteActionType type,
                                                           const std::string& device, int channelCount)
    : ZCRemoteCommand(rpc, requestId, type), m_Device(device), m_ChannelCount(channelCount)
{
}

// The channel count goes to the GUI as received; the result it returns becomes the command's value
// through Finish.
int SetDriverChannelCountCommand::Execute()
{
    ZCTQ_RC_DRIVER_CHANNELS_PARAM param{};
    CopyText(m_Device, param.device, sizeof(param.device));
    param.channelCount = m_ChannelCount;
    return Finish(Run(TQRC_SET_DRIVER_CHANNEL_COUNT, reinterpret_cast<intptr_t>(&param)));
}

// The code comes from the caller because two latency requests share this class; nothing here
// checks that it is one of the two.
SetVXLatencyCommand::SetVXLatencyCommand(ZCRPCRemoteControlInterface* rpc, long long requestId,
                                         RemoteActionType type, TQRemoteCommandCode code, int latency)
    : ZCIntPointerCommand(rpc, requestId, type, code, latency)
{
}
