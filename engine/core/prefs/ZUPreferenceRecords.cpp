// Reading and writing the preference records in a flat configuration file, key by key.
#include "engine/core/prefs/ZUPreferenceRecords.h"

#include "engine/core/prefs/ZCXMLConfigFile.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

using namespace zxZefraV9_7;

// The clamp is done on the wider type before the cast: "3000000000" gives INT_MAX instead of a
// wrapped number. A text too long even for long long comes back from strtoll at that type's limit
// and is clamped the same way. "12abc" gives 12 and "abc" gives 0.
int PreferenceInt(const std::string& text)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// GetConfigValue does not touch the text for an absent key, so the empty string made here is the
// result. A caller cannot tell an absent key from one with empty text.
std::string PreferenceText(const ZCXMLConfigFile& file, const char* key)
{
    std::string text;
    file.GetConfigValue(key, text);
    return text;
}

namespace
{
// The decimal value of a text: leading blanks and a sign allowed, anything after the digits
// ignored, 0 for no digits; clamped to the int range.
int ToInt(const std::string& text)
{
    return PreferenceInt(text);
}

// Any number but 0 is true: "1" and "-3" both are. The word "true" has no digits, reads as 0 and
// gives false.
bool ToFlag(const std::string& text)
{
    return ToInt(text) != 0;
}

// Copies at most size - 1 characters and always ends with a NUL.
void CopyBounded(char* out, size_t size, const std::string& text)
{
    // size must be at least 1, because size - 1 would wrap round for 0; the callers pass the
    // sizeof of a field. With size 4, "abcdef" gives n = 3 and the field holds "abc" and a NUL.
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    // Clears the whole rest of the field, so nothing of a longer earlier text stays behind the new
    // one.
    std::memset(out + n, 0, size - n);
}

std::string Text(const ZCXMLConfigFile& file, const char* key)
{
    return PreferenceText(file, key);
}

// Reads an int only when the key is present; otherwise the value keeps what it held, or takes the
// given value for absence.
void ReadPresent(const ZCXMLConfigFile& file, const char* key, int& value)
{
    std::string text;
    if (file.GetConfigValue(key, text))
        value = ToInt(text);
}

// Unlike ReadPresent, this sets value in both cases, so what it held before is lost. A key with
// empty text is present and gives 0, not the value for absence.
void ReadPresentOr(const ZCXMLConfigFile& file, const char* key, int& value, int absent)
{
    std::string text;
    value = file.GetConfigValue(key, text) ? ToInt(text) : absent;
}

void ReadPresent(const ZCXMLConfigFile& file, const char* key, bool& value)
{
    std::string text;
    if (file.GetConfigValue(key, text))
        value = ToFlag(text);
}

std::string Signed(int value)
{
    return std::to_string(value);
}

// A negative int comes out as its unsigned counterpart: -1 is written as 4294967295.
std::string Unsigned(int value)
{
    return std::to_string(static_cast<unsigned>(value));
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

// The number follows the prefix directly, so an underscore has to be part of the prefix:
// "MidiActivePortsToUse_" with 3 gives "MidiActivePortsToUse_3", while
// "MidiActiveInPortsVirtualStatus" gives "MidiActiveInPortsVirtualStatus3".
std::string Indexed(const char* prefix, int index)
{
    return std::string(prefix) + std::to_string(index);
}

// -2 gives 0 and 20 gives 16. Reader and writer both pass their port counts through here before
// looping, so a damaged count cannot take a port index past 15.
int PortCount(int value)
{
    return value < 0 ? 0 : (value > 16 ? 16 : value);
}

} // namespace

// The helper chosen for a key decides what its absence means. Text with ToInt, ToFlag or
// CopyBounded turns an absent key into 0, false or an empty field; ReadPresent keeps what the
// record held; ReadPresentOr stores the value given for absence. Changing the helper therefore
// changes how files without the key are read. The caller must fill the records with defaults
// first, since some fields are left as they came.
void ReadPreferenceRecords(const ZCXMLConfigFile& file, ZCTQ_APPLICATION_PREFERENCES& p,
                           ZCTQ_AUDIO_PARAMS& audio, ZCTQ_ZPAPI_INFO* zpapis, int& zpapiCount)
{
    ZCTQ_REMOTECONTROL_PREFERENCES& rc = p.RemoteControl;
    CopyBounded(audio.DeviceName, sizeof audio.DeviceName, Text(file, "DeviceName"));
    audio.SamplingRate = ToInt(Text(file, "SamplingRate"));
    audio.BufferSize = ToInt(Text(file, "BufferSize"));
    audio.LeftMonitor = ToInt(Text(file, "LeftMonitor"));
    audio.RightMonitor = ToInt(Text(file, "RightMonitor"));

    p.LoadLastSession = ToFlag(Text(file, "LoadLastSession"));
    // With the flag off the stored path is not read, and the record keeps the path it already had.
    if (p.LoadLastSession)
        CopyBounded(p.LastLoadedSessionFile, sizeof p.LastLoadedSessionFile,
                    Text(file, "LastLoadedSessionFile"));
    p.ShowConfChangeAlert = ToFlag(Text(file, "ShowConfChangeAlert"));
    p.RecallFirstSnapShot = ToFlag(Text(file, "RecallFirstSnapShot"));
    p.VerboseLog = ToFlag(Text(file, "VerboseLog"));
    p.LastOperationMode = ToInt(Text(file, "LastOperationMode"));

    ReadPresent(file, "LastAppViewMode", p.LastAppViewMode);
    ReadPresent(file, "LastSnapshotPaneState", p.LastSnapshotPaneState);
    ReadPresent(file, "LastXPosition", p.LastXPosition);
    ReadPresent(file, "LastYPosition", p.LastYPosition);
    ReadPresent(file, "LastSizeWidth", p.LastSizeWidth);
    ReadPresent(file, "LastSizeHeight", p.LastSizeHeight);
    ReadPresent(file, "LastSizeMaximized", p.LastSizeMaximized);
    ReadPresent(file, "LastRacksViewMode", p.LastRacksViewMode);
    ReadPresent(file, "LastDisplayResolutionX", p.LastDisplayResolutionX);
    ReadPresent(file, "LastDisplayResolutionY", p.LastDisplayResolutionY);

    // The limited count is stored in the record too, not just used for the loop. Entries from the
    // count upwards keep their old contents.
    rc.NumOfMidiActivePortsToUse = PortCount(ToInt(Text(file, "NumOfMidiActivePortsToUse")));
    for (int i = 0; i < rc.NumOfMidiActivePortsToUse; ++i)
    {
        CopyBounded(rc.MidiActivePortsToUse[i], sizeof rc.MidiActivePortsToUse[i],
                    Text(file, Indexed("MidiActivePortsToUse_", i).c_str()));
        rc.MidiActiveInPortsVirtualStatus[i] =
            ToFlag(Text(file, Indexed("MidiActiveInPortsVirtualStatus", i).c_str()));
    }
    rc.NumOfMidiActiveOutPortsToUse = PortCount(ToInt(Text(file, "NumOfMidiActiveOutPortsToUse")));
    for (int i = 0; i < rc.NumOfMidiActiveOutPortsToUse; ++i)
        CopyBounded(rc.MidiActiveOutPortsToUse[i], sizeof rc.MidiActiveOutPortsToUse[i],
                    Text(file, Indexed("MidiActiveOutPortsToUse_", i).c_str()));

    rc.MidiChannelForSnapshotRecall = ToInt(Text(file, "MidiChannelForSnapshotRecall"));
    rc.MidiUtilizeBSForSnapRecall = ToFlag(Text(file, "MidiUtilizeBSForSnapRecall"));
    for (int i = 0; i < 7; ++i)
    {
        const std::string text = Text(file, Indexed("MidiCtrlMsgForSnapshotGroupNo_", i).c_str());
        // Empty text is treated like an absent key, so the slot keeps its number where ToInt would
        // have made it 0. The text "0" is not empty and does store 0.
        if (!text.empty())
            rc.MidiCtrlMsgForSnapshotGroupNo[i] = ToInt(text);
    }
    // Only 1 is kept as it is; an absent key, "0" and "2" all give 0.
    rc.MidiPickupMode = ToInt(Text(file, "MidiPickupMode")) == 1 ? 1 : 0;

    CopyBounded(rc.RemoteControlConfigFile, sizeof rc.RemoteControlConfigFile,
                Text(file, "RemoteControlConfigFile"));
    p.ShowControllerStrip = ToFlag(Text(file, "ShowControllerStrip"));
    // An absent position becomes -1 even if the record held another one.
    ReadPresentOr(file, "ControllerStripX", p.ControllerStripX, -1);
    ReadPresentOr(file, "ControllerStripY", p.ControllerStripY, -1);
    ReadPresentOr(file, "EscapeFullScreenX", p.EscapeFullScreenX, -1);
    ReadPresentOr(file, "EscapeFullScreenY", p.EscapeFullScreenY, -1);
    ReadPresent(file, "FullScreenMode", p.FullScreenMode);
    std::string recovery;
    if (file.GetConfigValue("RecoveryType", recovery))
    {
        const int type = ToInt(recovery);
        // A present number other than 0 or 1 becomes 1, so "7" gives 1. Text without digits has
        // already been read as 0 and stays 0. An absent key leaves the field alone.
        audio.RecoveryType = (type == 0 || type == 1) ? type : 1;
    }
    p.OpenHotPluginPanel = ToFlag(Text(file, "OpenHotPluginPanel"));
    ReadPresent(file, "HotPluginPanelOrientation", p.HotPluginPanelOrientation);
    ReadPresentOr(file, "HotPluginPanelX", p.HotPluginPanelX, -1);
    ReadPresentOr(file, "HotPluginPanelY", p.HotPluginPanelY, -1);

    ZCTQ_ZPAPI_INFO entries[kPreferenceZpapis];
    // ReadZPAPIElement works on a copy, because it can fail after filling some entries; the
    // caller's table and count change only when it succeeds. Copying the old contents in first
    // preserves the entries that the file does not fill. The copy covers the full table, so zpapis
    // must have kPreferenceZpapis entries whatever zpapiCount says.
    std::memcpy(entries, zpapis, sizeof entries);
    int count = zpapiCount;
    if (ReadZPAPIElement(&file.GetRoot(), entries, &count) == eNoErr)
    {
        std::memcpy(zpapis, entries, sizeof entries);
        // Without a "ZPAPIs" element the read succeeds and leaves count alone, so the limits also
        // apply to the number the caller passed in: 25 becomes 10.
        zpapiCount = count < 0 ? 0 : (count > kPreferenceZpapis ? kPreferenceZpapis : count);
    }
}

// SetConfigValue appends a new key at the end and changes an existing one in place, so the order
// of these calls is the order of keys in a fresh file, and a key already there keeps its position.
// This only changes the tree in memory; the caller has to call Write on the file. The "ZPAPIs"
// element is not set here but built by WriteZPAPIElement.
void WritePreferenceRecords(ZCXMLConfigFile& file, const ZCTQ_APPLICATION_PREFERENCES& p,
                            const ZCTQ_AUDIO_PARAMS& audio, int operationMode)
{
    const ZCTQ_REMOTECONTROL_PREFERENCES& rc = p.RemoteControl;
    file.SetRootName("Preferences");
    // strnlen stops after 511 characters, so a field without a closing NUL is not read past that
    // point.
    file.SetConfigValue("DeviceName", std::string(audio.DeviceName, strnlen(audio.DeviceName, 511)));
    file.SetConfigValue("SamplingRate", Unsigned(audio.SamplingRate));
    file.SetConfigValue("BufferSize", Unsigned(audio.BufferSize));
    file.SetConfigValue("LeftMonitor", Unsigned(audio.LeftMonitor));
    file.SetConfigValue("RightMonitor", Unsigned(audio.RightMonitor));

    file.SetConfigValue("LoadLastSession", Flag(p.LoadLastSession));
    // With the flag off the key is still written, but empty, which removes a path saved earlier
    // from the file.
    file.SetConfigValue("LastLoadedSessionFile",
                        p.LoadLastSession
                            ? std::string(p.LastLoadedSessionFile, strnlen(p.LastLoadedSessionFile, 511))
                            : std::string());
    file.SetConfigValue("ShowConfChangeAlert", Flag(p.ShowConfChangeAlert));
    file.SetConfigValue("RecallFirstSnapShot", Flag(p.RecallFirstSnapShot));
    file.SetConfigValue("VerboseLog", Flag(p.VerboseLog));
    // Taken from the argument; the LastOperationMode in the record is not looked at.
    file.SetConfigValue("LastOperationMode", Signed(operationMode));
    file.SetConfigValue("LastAppViewMode", Signed(p.LastAppViewMode));
    file.SetConfigValue("LastSnapshotPaneState", Flag(p.LastSnapshotPaneState));
    file.SetConfigValue("LastXPosition", Signed(p.LastXPosition));
    file.SetConfigValue("LastYPosition", Signed(p.LastYPosition));
    file.SetConfigValue("LastSizeWidth", Unsigned(p.LastSizeWidth));
    file.SetConfigValue("LastSizeHeight", Unsigned(p.LastSizeHeight));
    file.SetConfigValue("LastSizeMaximized", Flag(p.LastSizeMaximized));
    file.SetConfigValue("LastRacksViewMode", Signed(p.LastRacksViewMode));
    file.SetConfigValue("LastDisplayResolutionX", Signed(p.LastDisplayResolutionX));
    file.SetConfigValue("LastDisplayResolutionY", Signed(p.LastDisplayResolutionY));

    // Keys of ports beyond the count are not removed. Going from four inputs to two leaves the
    // keys numbered 2 and 3 in the file, but the reader stops at the count and does not look at
    // them.
    const int inputs = PortCount(rc.NumOfMidiActivePortsToUse);
    file.SetConfigValue("NumOfMidiActivePortsToUse", Signed(inputs));
    for (int i = 0; i < inputs; ++i)
    {
        // The name is bounded twice: strnlen limits what is read from the field, and the fixed
        // string limits what goes into the file.
        const ZCFixedString<31> name(
            std::string(rc.MidiActivePortsToUse[i], strnlen(rc.MidiActivePortsToUse[i], 63)));
        file.SetConfigValue(Indexed("MidiActivePortsToUse_", i).c_str(), name.c_str());
        file.SetConfigValue(Indexed("MidiActiveInPortsVirtualStatus", i).c_str(),
                            Flag(rc.MidiActiveInPortsVirtualStatus[i]));
    }
    const int outputs = PortCount(rc.NumOfMidiActiveOutPortsToUse);
    file.SetConfigValue("NumOfMidiActiveOutPortsToUse", Signed(outputs));
    for (int i = 0; i < outputs; ++i)
    {
        const ZCFixedString<31> name(
            std::string(rc.MidiActiveOutPortsToUse[i], strnlen(rc.MidiActiveOutPortsToUse[i], 63)));
        file.SetConfigValue(Indexed("MidiActiveOutPortsToUse_", i).c_str(), name.c_str());
    }

    file.SetConfigValue("MidiChannelForSnapshotRecall", Signed(rc.MidiChannelForSnapshotRecall));
    file.SetConfigValue("MidiUtilizeBSForSnapRecall", Flag(rc.MidiUtilizeBSForSnapRecall));
    for (int i = 0; i < 7; ++i)
        file.SetConfigValue(Indexed("MidiCtrlMsgForSnapshotGroupNo_", i).c_str(),
                            Signed(rc.MidiCtrlMsgForSnapshotGroupNo[i]));
    file.SetConfigValue("MidiPickupMode", Signed(rc.MidiPickupMode));

    file.SetConfigValue("RemoteControlConfigFile",
                        std::string(rc.RemoteControlConfigFile, strnlen(rc.RemoteControlConfigFile, 511)));
    file.SetConfigValue("ShowControllerStrip", Flag(p.ShowControllerStrip));
    file.SetConfigValue("ControllerStripX", Signed(p.ControllerStripX));
    file.SetConfigValue("ControllerStripY", Signed(p.ControllerStripY));
    file.SetConfigValue("EscapeFullScreenX", Signed(p.EscapeFullScreenX));
    file.SetConfigValue("EscapeFullScreenY", Signed(p.EscapeFullScreenY));
    file.SetConfigValue("FullScreenMode", Flag(p.FullScreenMode));
    file.SetConfigValue("RecoveryType", Signed(audio.RecoveryType));
    file.SetConfigValue("OpenHotPluginPanel", Flag(p.OpenHotPluginPanel));
    file.SetConfigValue("HotPluginPanelOrientation", Signed(p.HotPluginPanelOrientation));
    file.SetConfigValue("HotPluginPanelX", Signed(p.HotPluginPanelX));
    file.SetConfigValue("HotPluginPanelY", Signed(p.HotPluginPanelY));
}

// Fills entries in file order and then brings the count into line with them. It writes straight
// into the caller's table, so a failure midway leaves some entries changed; ReadPreferenceRecords
// passes a copy for that reason. Entries after the last one filled are not touched.
ZTErr ReadZPAPIElement(const XML::CXMLElement* root, ZCTQ_ZPAPI_INFO* entries, int* count)
{
    if (root == nullptr || entries == nullptr || count == nullptr)
        return -1;
    const XML::CXMLElement* zpapis = nullptr;
    for (const XML::CXMLElement* child : root->GetSubElements())
        if (child->GetName() == "ZPAPIs")
        {
            zpapis = child;
            break;
        }
    // A file without the element is no error: entries and count stay as they were, so the caller's
    // values hold.
    if (zpapis == nullptr)
        return eNoErr;
    try
    {
        std::string available;
        for (const XML::CXMLElement* child : zpapis->GetSubElements())
            if (child->GetName() == "AvailableZPAPIs")
            {
                available = child->GetText();
                break;
            }
        *count = ToInt(available);
        int filled = 0;
        for (const XML::CXMLElement* zpapi : zpapis->GetSubElements())
        {
            // Elements beyond the table's size are ignored; this check must come before filled is
            // used as an index.
            if (filled >= kPreferenceZpapis)
                break;
            if (zpapi->GetName() != "ZPAPI")
                continue;
            ZCTQ_ZPAPI_INFO& entry = entries[filled++];
            // Starts from zero, so a field missing in the file is empty or false and does not show
            // what the entry held before.
            std::memset(&entry, 0, sizeof entry);
            // Fields may come in any order and unknown names are skipped. If a name is repeated,
            // the later one overwrites the earlier.
            for (const XML::CXMLElement* field : zpapi->GetSubElements())
            {
                const std::string& text = field->GetText();
                if (field->GetName() == "Description")
                    CopyBounded(entry.Description, sizeof entry.Description, text);
                else if (field->GetName() == "Version")
                    CopyBounded(entry.Version, sizeof entry.Version, text);
                else if (field->GetName() == "ZPAPIPath")
                    CopyBounded(entry.ZPAPIPath, sizeof entry.ZPAPIPath, text);
                else if (field->GetName() == "PluginsFolderPath")
                    CopyBounded(entry.PluginsFolderPath, sizeof entry.PluginsFolderPath, text);
                else if (field->GetName() == "Vendor")
                    CopyBounded(entry.Vendor, sizeof entry.Vendor, text);
                else if (field->GetName() == "Selected")
                    entry.Selected = ToFlag(text);
            }
        }
        // The count never names more entries than were read.
        if (*count < 0)
            *count = 0;
        // The count is the smaller of the stated number and the entries filled. With three
        // entries, a stated 5 gives 3 and a stated 2 gives 2. If "AvailableZPAPIs" is missing, its
        // text is empty and the count is 0, although the entries were filled.
        if (*count > filled)
            *count = filled;
    }
    catch (...)
    {
        // Exceptions end here as an error code, so callers only need to check the result.
        return -1;
    }
    return eNoErr;
}

// Builds the whole element before handing it over through out, which stays null on failure. A
// caller can pass the result to AppendElement, whose root then takes it over.
ZTErr WriteZPAPIElement(XML::CXMLElement** out, const ZCTQ_ZPAPI_INFO* entries, int count)
{
    if (out == nullptr)
        return -1;
    *out = nullptr;
    try
    {
        XML::CXMLElement* zpapis = new XML::CXMLElement("ZPAPIs");
        zpapis->push_back(new XML::CXMLElement("AvailableZPAPIs", std::to_string(count).c_str()));
        // The stated number is the count as given, but at most kPreferenceZpapis entries follow: a
        // count of 12 is written as 12 with ten entries, and ReadZPAPIElement brings it down to
        // 10. With null entries no "ZPAPI" child is written at all.
        for (int i = 0; entries != nullptr && i < count && i < kPreferenceZpapis; ++i)
        {
            const ZCTQ_ZPAPI_INFO& entry = entries[i];
            XML::CXMLElement* zpapi = new XML::CXMLElement("ZPAPI");
            zpapi->push_back(
                new XML::CXMLElement("Description", ZCFixedString<511>(entry.Description).c_str()));
            zpapi->push_back(new XML::CXMLElement("Version", ZCFixedString<511>(entry.Version).c_str()));
            zpapi->push_back(new XML::CXMLElement("ZPAPIPath", ZCFixedString<511>(entry.ZPAPIPath).c_str()));
            zpapi->push_back(new XML::CXMLElement("PluginsFolderPath",
                                                  ZCFixedString<511>(entry.PluginsFolderPath).c_str()));
            zpapi->push_back(new XML::CXMLElement("Selected", entry.Selected ? "1" : "0"));
            zpapi->push_back(new XML::CXMLElement("Vendor", ZCFixedString<511>(entry.Vendor).c_str()));
            zpapis->push_back(zpapi);
        }
        *out = zpapis;
    }
    catch (...)
    {
        return -1;
    }
    return eNoErr;
}
