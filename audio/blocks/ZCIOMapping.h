// ZCIOMapping: the role of every channel of a block (left, right, centre ...), and the stem
// formats with their channel counts and default role orders.
#pragma once

#include <stdint.h>

#include <vector>

// Stem formats of the plug-in process API, 100 to 127.
enum ZefraInternalStemsType : int32_t
{
    kZefraStem_First = 100,
    kZefraStem_Mono = 100,
    kZefraStem_Stereo = 101,
    kZefraStem_Last = 127
};

class ZCIOMapping
{
public:
    // A channel's role; -1 is no role, 0 to 5 are used.
    enum ChannelType : int32_t
    {
        eNoRole = -1
    };
    // Which side of a processor a stem describes.
    enum StemType : int32_t
    {
        eInputStem = 0,
        eOutputStem = 1
    };

    // n channels without roles; with defaultStereo channel 1 gets role 0 and channel 2 role 1.
    explicit ZCIOMapping(int n = 0, bool defaultStereo = false);

    int size() const { return m_Count; }
    // The role of channel k (from 0); -1 outside the table.
    ChannelType GetTypeForChannel(int k) const;
    // The first channel (from 0) of that role; -1 when none has it.
    int GetMappedIOForType(ChannelType role) const;
    // Sets the role of a channel counted from 1; out-of-range numbers are ignored.
    void AssignIOMappingType(ChannelType role, int channelNumber);

    // The channel count of a stem; 0 and -1 outside 100 to 127.
    static int NumChannelsInStemFormat(ZefraInternalStemsType stem, int& count);
    // A new mapping (the caller owns it) in the stem's default role order; null for a stem
    // without one.
    static ZCIOMapping* InitSpeakerArrangementFromStemFormat(ZefraInternalStemsType stem);

private:
    std::vector<ChannelType> m_Roles;
    int m_Count;
};
