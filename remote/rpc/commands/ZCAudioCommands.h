// Queued commands of the audio, mirroring and networked-audio requests.
#pragma once

#include <string>

#include "remote/rpc/commands/ZCBasicRemoteCommands.h"

// Declares the commands the link queues for audio, mirroring and networked-audio requests. Each is
// built with the link, the request id and the action type, keeps its own copy of the arguments,
// and is executed later on the main thread. Classes derived from a basic shape have only a
// constructor, as the shape already supplies Execute; those with several arguments, a record to
// fill or a string object to pass derive from ZCRemoteCommand and write their own.
class TurnAudioOnOffCommand : public ZCBoolPointerCommand
{
public:
    // The bool is stored by the base class, which passes the GUI a pointer to a copy of it.
    TurnAudioOnOffCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                          bool on);
};

// Uses the value shape with its defaults, so it is not treated as a load or recall and finishes as
// soon as it has executed.
class SetMirroringModeCommand : public ZCIntValueCommand
{
public:
    SetMirroringModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                            int mode);
};

// Answered with GiveMirroringMode.
class GetMirroringModeCommand : public ZCIntQueryCommand
{
public:
    GetMirroringModeCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
};

// Differs from RemoveMirrorCommand only in the command code; both pass the mirror's text as a C
// string.
class AddMirrorCommand : public ZCTextCommand
{
public:
    AddMirrorCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                     const std::string& mirror);
};

class RemoveMirrorCommand : public ZCTextCommand
{
public:
    RemoveMirrorCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                        const std::string& mirror);
};

// Answered with GiveInventoryInfos from the zeroed inventory the GUI fills.
class GetInventoryInfosCommand : public ZCRemoteCommand
{
public:
    // Takes no arguments: the request is fully described by its type, and the record to fill is
    // made in Execute.
    GetInventoryInfosCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
    int Execute() override;
};

// Answered with GiveCPUUsage.
class GetCPUUsageCommand : public ZCIntQueryCommand
{
public:
    GetCPUUsageCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
};

// A text handed over as a string object; the code follows the action type (SetVoEMaster,
// LaunchIOModuleApp, CloseIOModuleApp, ReSetAudioStatistics).
class SetStrCommand : public ZCRemoteCommand
{
public:
    // The type matters beyond reporting here, since Execute derives the command code from it.
    SetStrCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                  const std::string& text);
    int Execute() override;
    // The code of the action type; 0 for a type the command is not made for.
    static TQRemoteCommandCode CodeOf(RemoteActionType type);

private:
    // Owned copy of the text; Execute passes the GUI a further copy.
    std::string m_Text;
};

// Answered with GiveSampleRate.
class GetSampleRateCommand : public ZCIntQueryCommand
{
public:
    GetSampleRateCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type);
};

// Passes the rate by pointer, so the GUI must read a 32-bit integer from the address it is given.
class SetSampleRateCommand : public ZCIntPointerCommand
{
public:
    SetSampleRateCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                         int rate);
};

// Sends a device and its clock source together in one record, which is why no single-value shape
// fits.
class SetClockSourceCommand : public ZCRemoteCommand
{
public:
    SetClockSourceCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                          const std::string& ioDeviceMAC, int clockSource);
    int Execute() override;

private:
    // Kept at full length; it is cut to the record's field only when the command executes.
    std::string m_IODeviceMAC;
    int m_ClockSource;
};

// Carries a device, a gender and an index to the GUI in one record and sends back no answer
// besides its status.
class AssignInventoryItemCommand : public ZCRemoteCommand
{
public:
    AssignInventoryItemCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                               const std::string& deviceMAC, int gender, int index);
    int Execute() override;

private:
    std::string m_DeviceMAC;
    int m_Gender;
    int m_Index;
};

// Answered with GiveClockSourceTypes (at most 50 characters).
class GetClockSourceTypesCommand : public ZCRemoteCommand
{
public:
    GetClockSourceTypesCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                               const std::string& ioDeviceMAC);
    int Execute() override;

private:
    // Selects the device being asked about; the answer does not repeat it, so the peer has to
    // match the answer by request id.
    std::string m_IODeviceMAC;
};

// Answered with GiveIOMPath (at most 512 characters).
class GetIOMPathCommand : public ZCRemoteCommand
{
public:
    GetIOMPathCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                      const std::string& device);
    int Execute() override;

private:
    std::string m_Device;
};

// Uses the same record type as GetIOMPathCommand, with the path as input instead of output.
class LoadIOModuleSettingsCommand : public ZCRemoteCommand
{
public:
    LoadIOModuleSettingsCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                const std::string& device, const std::string& settingsPath);
    int Execute() override;

private:
    std::string m_Device;
    // Cut at the size of the record's path field when executed, with no error for a longer path.
    std::string m_SettingsPath;
};

// Pairs the device text with a channel count, which is passed on without a range check.
class SetDriverChannelCountCommand : public ZCRemoteCommand
{
public:
    SetDriverChannelCountCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                                 const std::string& device, int channelCount);
    int Execute() override;

private:
    std::string m_Device;
    int m_ChannelCount;
};

// The driver or the network latency: the code it is made for (0x80000094 or 0x80000095) is passed.
class SetVXLatencyCommand : public ZCIntPointerCommand
{
public:
    // The code must suit the action type; the two are passed separately and not compared.
    SetVXLatencyCommand(ZCRPCRemoteControlInterface* rpc, long long requestId, RemoteActionType type,
                        TQRemoteCommandCode code, int latency);
};
