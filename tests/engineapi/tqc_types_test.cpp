// The engine API records: C and C++ lay them out alike, and the values the API hands over are the
// documented ones.
#include "engineapi/TQCTypes.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks that the API records have one binary layout in both languages and that their constants
// keep fixed numbers. The C side fills an array through this function, and the first test compares
// it entry by entry with the same expressions evaluated in C++. The other tests need no C code:
// one pins constants to literal values, and one copies the remote-control block out of the
// preferences as raw bytes. C linkage is needed here because the definition is compiled as C and
// its name is not mangled.
extern "C" size_t TQCTypesSizesInC(size_t* sizes, size_t capacity);

namespace
{

TEST(TQCTypes, CAndCppAgree)
{
    // Must mirror the C list item for item: an entry added or moved on one side alone fails the
    // count check or shifts the comparisons after it.
    const size_t cpp[] = {
        sizeof(ZCTQ_RECT),
        sizeof(ZCTQ_RACK_INFO),
        sizeof(ZCTQ_PLUGIN_INFO),
        sizeof(ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES),
        sizeof(ZCTQ_MOUSEEVENT),
        sizeof(ZCTQ_KEYEVENT),
        sizeof(ZCTQ_RACKS_ASSIGNMENTS),
        sizeof(ZCTQ_HOT_PLUGINS_INFO),
        sizeof(ZCTQ_GROUP_INFO),
        sizeof(ZCTQ_AUDIO_DEVICE_INFO),
        sizeof(ZCTQ_AUDIO_PARAMS),
        sizeof(ZCTQ_REMOTECONTROL_PREFERENCES),
        sizeof(ZCTQ_APPLICATION_PREFERENCES),
        sizeof(ZCTQ_ZPAPI_INFO),
        sizeof(ZCTQ_TAMSEL_WINDOW_STATE_INFO),
        sizeof(ZCTQ_SNAPSHOT_INFO),
        sizeof(ZCTQ_RC_FAILED_PARAMS),
        sizeof(ZCTQ_REMOTECONTROL_PORTS_INFO),
        sizeof(ZCTQ_OCCUPIED_SNAPSHOTS),
        sizeof(ZCTQ_RACKS_BATCH_INFO),
        sizeof(ZCTQ_SNAPSHOTS_BATCH_INFO),
        offsetof(ZCTQ_APPLICATION_PREFERENCES, RemoteControl),
        offsetof(ZCTQ_SNAPSHOT_INFO, content),
        sizeof(bool),
        size_t(TQ_ERR_SESSION_DB),
        size_t(ZCTQ_RACK_STATE_RECALL_SAFE),
        sizeof(ZCTQ_REMOTECONTROL_COMMAND),
        offsetof(ZCTQ_REMOTECONTROL_COMMAND, commandName),
        sizeof(ZCTQ_RC_PLUGIN_CONTROL_PARAM),
        sizeof(ZCTQ_RC_LOAD_SESSION_PARAM),
        sizeof(ZCTQ_RC_SAVE_SESSION_PARAM),
        sizeof(ZCTQ_RC_CLOSE_SESSION_PARAM),
        sizeof(ZCTQ_RC_INDEX_AND_NAME_PARAM),
        sizeof(ZCTQ_RC_LOAD_SESSION_EX_PARAM),
        sizeof(ZCTQ_RC_CLOCK_SOURCE_PARAM),
        sizeof(ZCTQ_RC_ASSIGN_INVENTORY_ITEM_PARAM),
        sizeof(ZCTQ_RC_CLOCK_SOURCE_TYPES_PARAM),
        sizeof(ZCTQ_RC_DEVICE_PATH_PARAM),
        sizeof(ZCTQ_RC_DRIVER_CHANNELS_PARAM),
    };
    const size_t count = sizeof cpp / sizeof cpp[0];
    // Room for 64 entries, of which 39 are used; enlarge it together with the capacity passed
    // below before the lists outgrow it, since the loop reads up to count.
    size_t c[64] = {};
    // Stops the test on a mismatch, as comparing lists of different lengths position by position
    // would mean nothing.
    ASSERT_EQ(TQCTypesSizesInC(c, 64), count);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(c[i], cpp[i]) << "entry " << i;
}

TEST(TQCTypes, DocumentedValues)
{
    // The expected numbers are written out as literals, so renumbering a constant fails here even
    // when C and C++ still agree with each other.
    struct Row
    {
        int value, expected;
    } rows[] = {
        {TQ_ERR_NONE, 0},
        {TQ_ERR_FAILURE, 1},
        {TQ_ERR_BAD_PARAM, 3},
        {TQ_ERR_REFUSED, 13},
        {TQ_ERR_EVENT_NOT_HANDLED, 14},
        {TQ_ERR_USER_CANCELED, 15},
        {TQ_ERR_BUFFER_TOO_SHORT, 16},
        {TQ_ERR_TIMEOUT, 17},
        {TQ_ERR_NOT_INITIALIZED, 52},
        {TQ_ERR_FILE_NOT_FOUND, 54},
        {TQ_ERR_SESSION_DB, 55},
        {ZCTQ_RACK_STATE_ACTIVE, 1},
        {ZCTQ_RACK_STATE_BYPASSED, 2},
        {ZCTQ_RACK_STATE_MUTED, 3},
        {ZCTQ_RACK_STATE_RECALL_SAFE, 4},
        {ZCClipboardType_Empty, 0},
        {ZCClipboardType_Plugin, 1},
        {ZCClipboardType_Racks, 2},
        {ZCClipboardType_Snapshots, 3},
        {ZCTQ_SESSION_FILE_FORMAT_DATABASE, 0},
        {ZCTQ_SESSION_FILE_FORMAT_XML, 1},
        {ZCTQ_REMOTECONTROL_PROTOCOL_MIDI, 0},
        {ZCTQ_RC_PLUG_NAVIGATION_PREVIOUS, 1},
        {ZCTQ_RC_PLUG_NAVIGATION_NEXT, 2},
        {ZCTQ_RC_PAGE_NAVIGATION_PREVIOUS, 1},
        {ZCTQ_RC_PAGE_NAVIGATION_NEXT, 2},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.value, r.expected);
}

// The remote-control settings travel on their own, and as the tail block of the preferences: the
// same bytes in both places.
TEST(TQCTypes, RemoteControlBlockOfThePreferences)
{
    ZCTQ_APPLICATION_PREFERENCES prefs;
    // Zeroing everything first gives the bytes that are not set below a known value.
    std::memset(&prefs, 0, sizeof prefs);
    prefs.RemoteControl.NumOfMidiActivePortsToUse = 2;
    // Elements past the first, here index 1 and below index 6, also depend on the array strides
    // and not just on where each array starts.
    std::strcpy(prefs.RemoteControl.MidiActivePortsToUse[1], "Port B");
    prefs.RemoteControl.MidiCtrlMsgForSnapshotGroupNo[6] = 119;
    std::strcpy(prefs.RemoteControl.RemoteControlConfigFile, "/tmp/x.tqrc");
    prefs.ShowControllerStrip = true;

    ZCTQ_REMOTECONTROL_PREFERENCES rc;
    // Takes the block by offset and size alone, as a receiver of the bare bytes would.
    std::memcpy(&rc,
                reinterpret_cast<const char*>(&prefs) + offsetof(ZCTQ_APPLICATION_PREFERENCES, RemoteControl),
                sizeof rc);
    EXPECT_EQ(rc.NumOfMidiActivePortsToUse, 2);
    EXPECT_STREQ(rc.MidiActivePortsToUse[1], "Port B");
    EXPECT_EQ(rc.MidiCtrlMsgForSnapshotGroupNo[6], 119);
    EXPECT_STREQ(rc.RemoteControlConfigFile, "/tmp/x.tqrc");
    // The next field starts on the first byte after the block, with no padding between, so any
    // growth of the remote-control record moves it.
    EXPECT_EQ(offsetof(ZCTQ_APPLICATION_PREFERENCES, ShowControllerStrip),
              offsetof(ZCTQ_APPLICATION_PREFERENCES, RemoteControl) + sizeof(ZCTQ_REMOTECONTROL_PREFERENCES));
}

} // namespace
