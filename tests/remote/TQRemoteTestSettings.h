// Remote-control settings records for the tests.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "engineapi/TQCTypes.h"

namespace tq_test
{

// No ports, no snapshot recall, no snapshot groups, the given mapping file.
inline ZCTQ_REMOTECONTROL_PREFERENCES RemoteSettings(const std::string& mappingFile, int recallChannel = -1)
{
    ZCTQ_REMOTECONTROL_PREFERENCES s;
    memset(&s, 0, sizeof s);
    s.MidiChannelForSnapshotRecall = recallChannel;
    // No group is marked by -1, so the zeros from memset are not enough here.
    for (int32_t& g : s.MidiCtrlMsgForSnapshotGroupNo)
        g = -1;
    // Copies at most one byte less than the field holds; the last byte stays zero from the memset
    // and ends a cut path.
    strncpy(s.RemoteControlConfigFile, mappingFile.c_str(), sizeof s.RemoteControlConfigFile - 1);
    return s;
}

inline void AddInputPort(ZCTQ_REMOTECONTROL_PREFERENCES& s, const char* name)
{
    // The count is also the next free slot: the first call fills slot 0 and leaves 1. The record
    // must start zeroed, as RemoteSettings returns it.
    strncpy(s.MidiActivePortsToUse[s.NumOfMidiActivePortsToUse++], name, 63);
}

inline void AddOutputPort(ZCTQ_REMOTECONTROL_PREFERENCES& s, const char* name)
{
    strncpy(s.MidiActiveOutPortsToUse[s.NumOfMidiActiveOutPortsToUse++], name, 63);
}

inline std::vector<int> Codes(const ZCTQ_RC_FAILED_PARAMS& p)
{
    std::vector<int> codes;
    for (int i = 0; i < p.count && i < 64; ++i)
        codes.push_back(p.entries[i].code);
    return codes;
}

} // namespace tq_test
