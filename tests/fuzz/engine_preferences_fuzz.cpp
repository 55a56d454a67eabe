// libFuzzer harness: the engine's preferences and debug files (the flat configuration file and its
// preference records, with the process-API element). Every text field read must end within its
// field, port counts stay within 0 to 16 and the table's count within its ten entries; what is read
// must write and read back to the same records.
#include "TQFuzzScratch.h"

#include "engine/core/prefs/ZCXMLConfigFile.h"
#include "engine/core/prefs/ZUPreferenceRecords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

template <size_t N> void CheckEnded(const char (&field)[N])
{
    if (std::memchr(field, 0, N) == nullptr)
        std::abort();
}

void Check(const ZCTQ_APPLICATION_PREFERENCES& prefs, const ZCTQ_AUDIO_PARAMS& audio,
           const ZCTQ_ZPAPI_INFO* zpapis, int count)
{
    CheckEnded(audio.DeviceName);
    CheckEnded(prefs.LastLoadedSessionFile);
    CheckEnded(prefs.RemoteControl.RemoteControlConfigFile);
    const ZCTQ_REMOTECONTROL_PREFERENCES& rc = prefs.RemoteControl;
    if (rc.NumOfMidiActivePortsToUse < 0 || rc.NumOfMidiActivePortsToUse > 16 ||
        rc.NumOfMidiActiveOutPortsToUse < 0 || rc.NumOfMidiActiveOutPortsToUse > 16)
        std::abort();
    for (int i = 0; i < 16; ++i)
    {
        CheckEnded(rc.MidiActivePortsToUse[i]);
        CheckEnded(rc.MidiActiveOutPortsToUse[i]);
    }
    if (rc.MidiPickupMode != 0 && rc.MidiPickupMode != 1)
        std::abort();
    if (audio.RecoveryType != 0 && audio.RecoveryType != 1)
        std::abort();
    if (count < 0 || count > kPreferenceZpapis)
        std::abort();
    for (int i = 0; i < kPreferenceZpapis; ++i)
    {
        CheckEnded(zpapis[i].ZPAPIPath);
        CheckEnded(zpapis[i].Description);
        CheckEnded(zpapis[i].Version);
        CheckEnded(zpapis[i].PluginsFolderPath);
        CheckEnded(zpapis[i].Vendor);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zxZefraV9_7;
    const std::string input = TQFuzzScratch::Get() / "Trelliq.preferences";
    TQFuzzScratch::Write(input, data, size);
    ZCXMLConfigFile file{FM::ZCStPath(input.c_str())};
    if (file.Read() != eNoErr)
        return 0;

    ZCTQ_APPLICATION_PREFERENCES prefs;
    ZCTQ_AUDIO_PARAMS audio;
    ZCTQ_ZPAPI_INFO zpapis[kPreferenceZpapis];
    std::memset(&prefs, 0, sizeof prefs);
    std::memset(&audio, 0, sizeof audio);
    audio.RecoveryType = 1;
    std::memset(zpapis, 0, sizeof zpapis);
    int count = 0;
    ReadPreferenceRecords(file, prefs, audio, zpapis, count);
    Check(prefs, audio, zpapis, count);

    // Written and read again, the records come back as they were (port names cut to 31 characters
    // on the first write stay so).
    const std::string output = TQFuzzScratch::Get() / "written.preferences";
    ZCXMLConfigFile written{FM::ZCStPath(output.c_str())};
    WritePreferenceRecords(written, prefs, audio, prefs.LastOperationMode);
    XML::CXMLElement* element = nullptr;
    if (WriteZPAPIElement(&element, zpapis, count) != eNoErr)
        std::abort();
    written.AppendElement(element);
    if (written.Write() != eNoErr)
        std::abort();
    ZCXMLConfigFile again{FM::ZCStPath(output.c_str())};
    if (again.Read() != eNoErr)
        std::abort();
    ZCTQ_APPLICATION_PREFERENCES prefs2 = prefs;
    ZCTQ_AUDIO_PARAMS audio2 = audio;
    ZCTQ_ZPAPI_INFO zpapis2[kPreferenceZpapis];
    std::memcpy(zpapis2, zpapis, sizeof zpapis);
    int count2 = count;
    ReadPreferenceRecords(again, prefs2, audio2, zpapis2, count2);
    Check(prefs2, audio2, zpapis2, count2);
    if (count2 != count || prefs2.LastXPosition != prefs.LastXPosition ||
        prefs2.RemoteControl.NumOfMidiActivePortsToUse != prefs.RemoteControl.NumOfMidiActivePortsToUse ||
        audio2.RecoveryType != audio.RecoveryType)
        std::abort();
    return 0;
}
