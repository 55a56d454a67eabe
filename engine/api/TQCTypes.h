/* TQCTypes.h: the records, enumerations and result codes that cross the engine API (the TQC...
 * functions). Plain C: the GUI and every other client see the same layout, asserted below. */
#ifndef TQC_TYPES_H
#define TQC_TYPES_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
/* C++ has static_assert as a keyword, while C11 spells it _Static_assert unless <assert.h> is
   included. With this switch the layout checks at the end run in C and C++ builds alike, so a
   client whose compiler lays a record out differently fails to build instead of misreading memory. */
#define TQC_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define TQC_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* Fixed sizes of caller-owned buffers, which the engine fills without being told their size. */
#define TQC_PATH_SIZE 512
/* Matches the char[64] name fields below, but those spell the number out, so changing this
   constant alone would leave the records as they are. */
#define TQC_NAME_SIZE 64
#define TQC_NOTE_SIZE 1024
/* Room for 32 characters and the NUL. */
#define TQC_CONTROL_NAME_SIZE 33

/* Result codes of the API functions. */
typedef enum TQ_ERROR_CODES
{
    /* Zero is the success value. TQCInit can also hand back a negative error code that is not
       listed here, so test for "not zero" rather than for "above zero". */
    TQ_ERR_NONE = 0,
    /* The general failure. TQCInit also folds positive codes and unknown exceptions into it. */
    TQ_ERR_FAILURE = 1,
    TQ_ERR_BAD_PARAM = 3, /* null or wrongly tagged handle, null required argument */
    TQ_ERR_REFUSED = 13,  /* the object is not in a state that allows the operation */
    TQ_ERR_EVENT_NOT_HANDLED = 14,
    TQ_ERR_USER_CANCELED = 15,
    TQ_ERR_BUFFER_TOO_SHORT = 16,
    TQ_ERR_TIMEOUT = 17,
    TQ_ERR_NOT_INITIALIZED = 52,
    TQ_ERR_FILE_NOT_FOUND = 54,
    TQ_ERR_SESSION_DB = 55
} TQ_ERROR_CODES;

/* One value for the state, where ZCTQ_RACK_INFO keeps separate active, bypass, mute and recallSafe
   flags. The values start at 1, so a zeroed variable names no state. */
typedef enum ZCTQ_RACK_STATE
{
    ZCTQ_RACK_STATE_ACTIVE = 1,
    ZCTQ_RACK_STATE_BYPASSED = 2,
    ZCTQ_RACK_STATE_MUTED = 3,
    ZCTQ_RACK_STATE_RECALL_SAFE = 4
} ZCTQ_RACK_STATE;

/* Empty is 0, so a zeroed variable reads as an empty clipboard. The size is asserted to be four
   bytes below. */
typedef enum ZCClipboardType
{
    ZCClipboardType_Empty = 0,
    ZCClipboardType_Plugin = 1,
    ZCClipboardType_Racks = 2,
    ZCClipboardType_Snapshots = 3
} ZCClipboardType;

typedef enum ZCTQ_SESSION_FILE_FORMAT
{
    ZCTQ_SESSION_FILE_FORMAT_DATABASE = 0, /* tqdb */
    ZCTQ_SESSION_FILE_FORMAT_XML = 1       /* tqxs */
} ZCTQ_SESSION_FILE_FORMAT;

/* TQCGetRemoteControlPortsInfo takes this by pointer, so a client needs a variable of this type
   and not just the constant. */
typedef enum ZCTQ_REMOTECONTROL_PROTOCOL
{
    ZCTQ_REMOTECONTROL_PROTOCOL_MIDI = 0
} ZCTQ_REMOTECONTROL_PROTOCOL;

/* Starts at 1, so 0 is not a direction and a forgotten value does not pass for "previous". */
typedef enum ZCTQ_RC_PLUG_NAVIGATION_DIRECTION
{
    ZCTQ_RC_PLUG_NAVIGATION_PREVIOUS = 1,
    ZCTQ_RC_PLUG_NAVIGATION_NEXT = 2
} ZCTQ_RC_PLUG_NAVIGATION_DIRECTION;

typedef enum ZCTQ_RC_PAGE_NAVIGATION_DIRECTION
{
    ZCTQ_RC_PAGE_NAVIGATION_PREVIOUS = 1,
    ZCTQ_RC_PAGE_NAVIGATION_NEXT = 2
} ZCTQ_RC_PAGE_NAVIGATION_DIRECTION;

/* Where the GUI places a rack: position and size in its host view. */
typedef struct ZCTQ_RECT
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
} ZCTQ_RECT;

/* A rack's settings as the GUI sees them and rack undo commands keep them. */
typedef struct ZCTQ_RACK_INFO
{
    /* 63 characters and the NUL. The 64 bytes also fix rackIndex at offset 64. */
    char name[64];
    int32_t rackIndex;
    int32_t group; /* 0-15, -1 none */
    int32_t mode;  /* 1 mono, 2 stereo, 3 mono-to-stereo */
    int32_t reserved76;  /* 0 */
    int32_t reserved80;  /* -1 */
    int32_t reserved84;  /* -1 */
    /* Runs from offset 88 to 119, which places inputChannel at 120. The reserved names carry their
       byte offsets, so they have to be renamed if anything before them ever moves. */
    uint8_t reserved88[32];
    int32_t inputChannel;  /* from 0, -1 none */
    int32_t outputChannel; /* first of the pair for two-channel racks, -1 none */
    bool active;
    bool bypass;
    bool mute;
    /* Fills offset 131, after the three flags at 128 to 130. The compiler would pad here anyway,
       as monitor needs a multiple of four, but a named byte can be set and compared. */
    uint8_t reserved131;
    int32_t monitor; /* -1 off */
    /* Unlike the byte at 131, this one changes the layout: without it recallSafe would slide from
       137 to 136. */
    uint8_t reserved136;
    bool recallSafe;
    int32_t latency; /* samples */
    int32_t sideChainChannel; /* from 0, -1 none */
    /* The two side-chain flags end at offset 150, and two bytes of tail padding bring the record
       to 152. A further bool would fit there without changing the size, so the size assertion
       would not notice it. */
    bool sideChainMono;
    bool sideChainListen;
} ZCTQ_RACK_INFO;

/* One plug-in slot of a rack; slot -1 asks for the selected slot. */
typedef struct ZCTQ_PLUGIN_INFO
{
    int32_t slot;
    bool populated;
    bool enabled;
    bool displayed;
    bool fourthState;
    /* The flag is the first byte, which on a little-endian machine is the low eight bits.
       Comparing the whole value with 1 can fail while the flag is set, because the other three
       bytes are part of the number: flag 1 followed by a byte of 1 reads as 257. */
    int32_t recallSafe; /* the recall-safe flag and the three bytes after it */
    int32_t hotPluginNumber; /* -1 none */
    int32_t activePage;
    char name[64];
    char secondName[64];
    /* Five of the eight bytes are used. The other three keep guiValue on a multiple of four, at
       offset 156. */
    char pluginCode[8]; /* the four characters and a NUL */
    int32_t guiValue;
    bool hasSideChain;
    bool sideChainEnabled;
} ZCTQ_PLUGIN_INFO;

/* The double needs eight-byte alignment, so six bytes of padding follow the two flags and four
   follow meterFlag, giving 24 bytes. Swapping fields to save space would break the array stride in
   the levels record. */
typedef struct ZCTQ_SLOT_LEVEL_AND_STATE
{
    bool populated;
    bool recallSafe; /* only for a populated slot */
    double level;    /* dB */
    int32_t meterFlag; /* above 0 when the plug-in clipped */
} ZCTQ_SLOT_LEVEL_AND_STATE;

/* Input and output alternate, channel by channel, so the four doubles are not two input levels
   followed by two output levels. They take 32 bytes and the eight slots 8 * 24 = 192, which makes
   224. */
typedef struct ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES
{
    double inputLevel1; /* dB; 0 when the chainer gives no value */
    double outputLevel1;
    double inputLevel2;
    double outputLevel2;
    ZCTQ_SLOT_LEVEL_AND_STATE slots[8];
} ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES;

typedef struct ZCTQ_MOUSEEVENT
{
    /* A value of 65541 (0x10005), for example, counts as 5. */
    int32_t x; /* only the low 16 bits are used */
    int32_t y;
    /* The eight flags fill offsets 8 to 15 exactly, so wheelDelta follows at 16 with no padding.
       One more flag would push it to 20. */
    bool mouseUp;
    bool mouseDown;
    bool leftButton;
    bool rightButton;
    bool middleButton;
    bool doubleClick;
    bool drag;
    bool move;
    int32_t wheelDelta;
    bool modifiers[4];
} ZCTQ_MOUSEEVENT;

/* TQCHandleRackKeyEvent takes this record by value, so its size is part of the calling convention
   as well as of the memory layout. The fields take 4 + 2 + 4 = 10 bytes, padded to 12. */
typedef struct ZCTQ_KEYEVENT
{
    int32_t keyCode;
    bool keyDown;
    bool keyUp;
    bool modifiers[4];
} ZCTQ_KEYEVENT;

/* Device channels of each rack for automatic routing: entry i for rack slot i. */
typedef struct ZCTQ_RACK_ASSIGNMENT
{
    int32_t reserved0; /* 0 */
    int32_t inputChannel;
    int32_t reserved2; /* 0 */
    int32_t outputChannel;
} ZCTQ_RACK_ASSIGNMENT;

/* Four-byte fields throughout, so there is no gap between count and the entries: 4 + 64 * 16 =
   1028 bytes. */
typedef struct ZCTQ_RACKS_ASSIGNMENTS
{
    int32_t count;
    ZCTQ_RACK_ASSIGNMENT entries[64];
} ZCTQ_RACKS_ASSIGNMENTS;

/* A rackIndex of -1 is the clear sign of a free number. pluginName holds 31 characters and the
   NUL, half the room of the name in ZCTQ_PLUGIN_INFO, so a longer name cannot fit whole. */
typedef struct ZCTQ_HOT_PLUGIN_INFO
{
    int32_t slot; /* 0 when the number is free */
    char pluginName[32];
    int32_t rackIndex; /* -1 when free */
    char rackName[64];
} ZCTQ_HOT_PLUGIN_INFO;

/* There is no count: the array has a place for each of the eight numbers, and free ones are marked
   inside their entry. */
typedef struct ZCTQ_HOT_PLUGINS_INFO
{
    ZCTQ_HOT_PLUGIN_INFO entries[8]; /* in hot plug-in order */
} ZCTQ_HOT_PLUGINS_INFO;

/* One latency group (or the "All" entry). */
typedef struct ZCTQ_GROUP_INFO
{
    char name[16];
    /* Red is the high byte of the three: 0xFF8000 is red 255, green 128, blue 0. */
    int32_t colour;       /* 0xRRGGBB */
    int32_t latencyType;  /* 0 none, 1 align to the largest plug-in latency, 2 fixed */
    int32_t latencyUnit;  /* 0 samples, 1 milliseconds, 2 metres, 3 feet */
    /* With unit 1, for example, a value of 15 means 1.5 milliseconds. Changing latencyUnit without
       converting this field changes the delay that it describes. */
    int32_t latencyValue; /* tenths of the unit */
} ZCTQ_GROUP_INFO;

/* About 273 KB, nearly all of it channel names, so it belongs on the heap or in static storage
   rather than on the stack of a secondary thread. */
typedef struct ZCTQ_AUDIO_DEVICE_INFO
{
    int32_t currentDevice; /* -1 none */
    /* The arrays have fixed room: 32 devices, 32 sampling rates, 256 buffer sizes and 256 channels
       in each direction. Read no further than the matching count. */
    int32_t deviceCount;
    char deviceNames[32][512];
    int32_t currentSamplingRate; /* -1 none */
    int32_t samplingRateCount;
    int32_t samplingRates[32];
    int32_t currentBufferSize; /* -1 none */
    int32_t bufferSizeCount;
    int32_t bufferSizes[256];
    int32_t inputChannelCount;
    char inputChannelNames[256][512];
    int32_t outputChannelCount;
    char outputChannelNames[256][512];
    int32_t leftMonitor;
    int32_t rightMonitor;
    int32_t recoveryType;
} ZCTQ_AUDIO_DEVICE_INFO;

/* The path-sized name and five integers, 512 + 5 * 4 = 532 bytes. The last three fields repeat
   leftMonitor, rightMonitor and recoveryType of the device record. */
typedef struct ZCTQ_AUDIO_PARAMS
{
    char DeviceName[512];
    int32_t SamplingRate;
    int32_t BufferSize;
    int32_t LeftMonitor;
    int32_t RightMonitor;
    int32_t RecoveryType;
} ZCTQ_AUDIO_PARAMS;

/* The remote-control block of the preferences; each field named by its preferences key. */
typedef struct ZCTQ_REMOTECONTROL_PREFERENCES
{
    int32_t NumOfMidiActivePortsToUse;
    char MidiActivePortsToUse[16][64];
    /* One flag for each possible input port, directly after the 16 names (4 + 16 * 64 = 1028). The
       output ports below have no such array. */
    bool MidiActiveInPortsVirtualStatus[16];
    int32_t NumOfMidiActiveOutPortsToUse;
    char MidiActiveOutPortsToUse[16][64];
    /* Counted from 0, so 0 is the channel that MIDI equipment usually shows as 1. Because 0 is a
       real channel, "off" needs -1, and a zeroed record would leave recall switched on. */
    int32_t MidiChannelForSnapshotRecall; /* -1 off, else 0-15 */
    bool MidiUtilizeBSForSnapRecall;
    /* Seven entries, for 28 bytes from offset 2080. MidiPickupMode follows at 2108 and the path at
       2112. */
    int32_t MidiCtrlMsgForSnapshotGroupNo[7]; /* -1 unused */
    int32_t MidiPickupMode; /* 1 takeover, 0 none */
    char RemoteControlConfigFile[512];
} ZCTQ_REMOTECONTROL_PREFERENCES;

/* The engine's preferences; each field named by its preferences key. */
typedef struct ZCTQ_APPLICATION_PREFERENCES
{
    bool LoadLastSession;
    /* The two unused flags hold offsets 1 and 2. Removing them would shift the four flags after
       them, and the assertions would not catch it: LastOperationMode would still be aligned up to
       8 if only one went. */
    bool unused1;
    bool unused2;
    bool ShowConfChangeAlert;
    bool RecallFirstSnapShot;
    bool VerboseLog;
    bool FullScreenMode;
    int32_t LastOperationMode; /* 0 Setup, 1 Show */
    int32_t LastAppViewMode;   /* 1 normal, 2 rack view, 3 overview */
    bool LastSnapshotPaneState;
    bool LastSizeMaximized;
    int32_t LastXPosition;
    int32_t LastYPosition;
    int32_t LastSizeWidth;
    int32_t LastSizeHeight;
    int32_t LastDisplayResolutionX;
    int32_t LastDisplayResolutionY;
    int32_t LastRacksViewMode;
    char LastLoadedSessionFile[512];
    /* Embedded by value, 2624 bytes from offset 560, so any change in the size of that record
       moves ShowControllerStrip and the fields after it. */
    ZCTQ_REMOTECONTROL_PREFERENCES RemoteControl;
    bool ShowControllerStrip;
    int32_t ControllerStripX; /* -1 not stored */
    int32_t ControllerStripY;
    int32_t EscapeFullScreenX;
    int32_t EscapeFullScreenY;
    bool OpenHotPluginPanel;
    int32_t HotPluginPanelOrientation; /* 1 vertical, else horizontal */
    int32_t HotPluginPanelX;
    int32_t HotPluginPanelY;
} ZCTQ_APPLICATION_PREFERENCES;

/* One installed plug-in process API. */
typedef struct ZCTQ_ZPAPI_INFO
{
    char ZPAPIPath[512];
    char Description[512];
    char Version[512];
    char PluginsFolderPath[512];
    bool Selected;
    char Vendor[512];
} ZCTQ_ZPAPI_INFO;

/* The three flags end at offset 67, and one byte of padding puts TopPosition at 68. Note that top
   comes before left, the reverse of the x, y order used in ZCTQ_RECT. */
typedef struct ZCTQ_TAMSEL_WINDOW_STATE_INFO
{
    char name[64];
    bool enabled; /* the window exists */
    bool OpenOrClose;
    bool Minimized;
    int32_t TopPosition;
    int32_t LeftPosition;
} ZCTQ_TAMSEL_WINDOW_STATE_INFO;

typedef struct ZCTQ_SNAPSHOT_INFO
{
    char name[64];
    int32_t index;     /* 0-999 */
    int32_t hotNumber; /* 0-7, -1 none */
    bool occupied;
    char note[1024];
    /* The note ends at 1097, and the pointer is aligned up to 1104. With the eight bytes asserted
       for it, this record compiles for 64-bit targets only. */
    void* content; /* the snapshot's content handed back with a restore, else null */
} ZCTQ_SNAPSHOT_INFO;

typedef struct ZCTQ_RC_FAILED_PARAM
{
    int32_t code;
    char name[64];
    char secondName[64]; /* the other command of a conflict */
} ZCTQ_RC_FAILED_PARAM;

/* The remote-control settings that failed validation. */
typedef struct ZCTQ_RC_FAILED_PARAMS
{
    /* At most 64 entries have room, so a loop over them must not pass that bound. */
    int32_t count;
    ZCTQ_RC_FAILED_PARAM entries[64];
} ZCTQ_RC_FAILED_PARAMS;

typedef struct ZCTQ_REMOTECONTROL_PORTS_INFO
{
    int32_t reserved; /* 0 */
    /* Limit a loop over the names to the smaller of this and 16: with 20 ports, only the first 16
       have a name and a status here. */
    int32_t inputPortCount; /* may exceed the 16 names */
    char inputPortNames[16][64];
    uint8_t inputPortStatus[16];
    int32_t outputPortCount; /* at most 16 */
    char outputPortNames[16][64];
    uint8_t outputPortStatus[16];
} ZCTQ_REMOTECONTROL_PORTS_INFO;

/* Two parallel arrays: names[i] belongs to numbers[i]. ZCTQ_SNAPSHOTS_BATCH_INFO holds the same
   kinds of data in the same 68004 bytes but with the numbers first, so the two must not be cast or
   copied into each other; the matching size would hide the mistake. */
typedef struct ZCTQ_OCCUPIED_SNAPSHOTS
{
    int32_t count;
    char names[1000][64];
    int32_t numbers[1000];
} ZCTQ_OCCUPIED_SNAPSHOTS;

/* Parallel arrays with room for 32 racks, where the rack assignments have room for 64. The size is
   4 + 32 * 4 + 32 * 64 = 2180. */
typedef struct ZCTQ_RACKS_BATCH_INFO
{
    int32_t count;
    int32_t rackNumbers[32];
    char names[32][64];
} ZCTQ_RACKS_BATCH_INFO;

typedef struct ZCTQ_SNAPSHOTS_BATCH_INFO
{
    int32_t count;
    int32_t snapshotNumbers[1000];
    char names[1000][64];
} ZCTQ_SNAPSHOTS_BATCH_INFO;

/* The layouts the GUI and the engine rely on. */
TQC_STATIC_ASSERT(sizeof(ZCTQ_RECT) == 16, "ZCTQ_RECT layout");
/* The size alone would miss two fields of equal width changing places, which is why the offsets
   are asserted too. */
TQC_STATIC_ASSERT(sizeof(ZCTQ_RACK_INFO) == 152, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, rackIndex) == 64, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, group) == 68, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, mode) == 72, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, reserved76) == 76, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, reserved88) == 88, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, inputChannel) == 120, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, outputChannel) == 124, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, active) == 128, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, bypass) == 129, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, mute) == 130, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, monitor) == 132, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, recallSafe) == 137, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, latency) == 140, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, sideChainChannel) == 144, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, sideChainMono) == 148, "ZCTQ_RACK_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RACK_INFO, sideChainListen) == 149, "ZCTQ_RACK_INFO layout");

TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, populated) == 4, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, recallSafe) == 8, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, hotPluginNumber) == 12, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, activePage) == 16, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, name) == 20, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, secondName) == 84, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, pluginCode) == 148, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, guiValue) == 156, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, hasSideChain) == 160, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_PLUGIN_INFO, sideChainEnabled) == 161, "ZCTQ_PLUGIN_INFO layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_PLUGIN_INFO) == 164, "ZCTQ_PLUGIN_INFO layout");

TQC_STATIC_ASSERT(sizeof(ZCTQ_SLOT_LEVEL_AND_STATE) == 24, "slot level layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SLOT_LEVEL_AND_STATE, level) == 8, "slot level layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SLOT_LEVEL_AND_STATE, meterFlag) == 16, "slot level layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES, slots) == 32, "levels layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES) == 224, "levels layout");

TQC_STATIC_ASSERT(offsetof(ZCTQ_MOUSEEVENT, mouseUp) == 8, "ZCTQ_MOUSEEVENT layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_MOUSEEVENT, move) == 15, "ZCTQ_MOUSEEVENT layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_MOUSEEVENT, wheelDelta) == 16, "ZCTQ_MOUSEEVENT layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_MOUSEEVENT, modifiers) == 20, "ZCTQ_MOUSEEVENT layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_MOUSEEVENT) == 24, "ZCTQ_MOUSEEVENT layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_KEYEVENT, keyDown) == 4, "ZCTQ_KEYEVENT layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_KEYEVENT, modifiers) == 6, "ZCTQ_KEYEVENT layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_KEYEVENT) == 12, "ZCTQ_KEYEVENT layout");

TQC_STATIC_ASSERT(sizeof(ZCTQ_RACKS_ASSIGNMENTS) == 4 + 64 * 16, "ZCTQ_RACKS_ASSIGNMENTS layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_HOT_PLUGIN_INFO) == 104, "ZCTQ_HOT_PLUGINS_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_HOT_PLUGIN_INFO, rackIndex) == 36, "ZCTQ_HOT_PLUGINS_INFO layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_HOT_PLUGINS_INFO) == 832, "ZCTQ_HOT_PLUGINS_INFO layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_GROUP_INFO) == 32, "ZCTQ_GROUP_INFO layout");

/* 8 + 32 * 512 = 16392: the two leading integers and the device names. */
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, currentSamplingRate) == 16392, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, bufferSizes) == 16536, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, inputChannelNames) == 17564, "device info layout");
/* 17564 + 256 * 512 = 148636 is where the input names end, and the output channel count takes the
   next four bytes. */
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, outputChannelNames) == 148640, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, recoveryType) == 279720, "device info layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_AUDIO_DEVICE_INFO) == 279724, "device info layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_AUDIO_PARAMS) == 532, "ZCTQ_AUDIO_PARAMS layout");

TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, MidiActiveInPortsVirtualStatus) == 1028, "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, NumOfMidiActiveOutPortsToUse) == 1044, "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, MidiChannelForSnapshotRecall) == 2072, "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, MidiCtrlMsgForSnapshotGroupNo) == 2080, "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, RemoteControlConfigFile) == 2112, "rc prefs layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_REMOTECONTROL_PREFERENCES) == 2624, "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, LastOperationMode) == 8, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, LastXPosition) == 20, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, LastLoadedSessionFile) == 48, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, RemoteControl) == 560, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, ShowControllerStrip) == 3184, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, HotPluginPanelY) == 3216, "prefs layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_APPLICATION_PREFERENCES) == 3220, "prefs layout");

TQC_STATIC_ASSERT(offsetof(ZCTQ_ZPAPI_INFO, Selected) == 2048, "ZCTQ_ZPAPI_INFO layout");
/* Only chars and a bool, so the alignment is 1 and there is no tail padding: 5 * 512 + 1 = 2561.
   In an array, the second entry therefore starts at an odd offset. */
TQC_STATIC_ASSERT(sizeof(ZCTQ_ZPAPI_INFO) == 2561, "ZCTQ_ZPAPI_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_TAMSEL_WINDOW_STATE_INFO, TopPosition) == 68, "automixer window layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_TAMSEL_WINDOW_STATE_INFO) == 76, "automixer window layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SNAPSHOT_INFO, index) == 64, "ZCTQ_SNAPSHOT_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SNAPSHOT_INFO, occupied) == 72, "ZCTQ_SNAPSHOT_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SNAPSHOT_INFO, note) == 73, "ZCTQ_SNAPSHOT_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SNAPSHOT_INFO, content) == 1104, "ZCTQ_SNAPSHOT_INFO layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_SNAPSHOT_INFO) == 1112, "ZCTQ_SNAPSHOT_INFO layout");

TQC_STATIC_ASSERT(sizeof(ZCTQ_RC_FAILED_PARAM) == 132, "ZCTQ_RC_FAILED_PARAMS layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_RC_FAILED_PARAMS) == 4 + 64 * 132, "ZCTQ_RC_FAILED_PARAMS layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PORTS_INFO, outputPortCount) == 1048, "ports info layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_REMOTECONTROL_PORTS_INFO) == 2092, "ports info layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_OCCUPIED_SNAPSHOTS) == 68004, "ZCTQ_OCCUPIED_SNAPSHOTS layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_OCCUPIED_SNAPSHOTS, numbers) == 64004, "ZCTQ_OCCUPIED_SNAPSHOTS layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_RACKS_BATCH_INFO) == 2180, "ZCTQ_RACKS_BATCH_INFO layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_SNAPSHOTS_BATCH_INFO) == 68004, "ZCTQ_SNAPSHOTS_BATCH_INFO layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_SNAPSHOTS_BATCH_INFO, names) == 4004, "ZCTQ_SNAPSHOTS_BATCH_INFO layout");
/* Neither language fixes the size of a plain enumeration at four bytes, and an option such as
   -fshort-enums would shrink these to one. This stops such a build. */
TQC_STATIC_ASSERT(sizeof(ZCTQ_RACK_STATE) == 4 && sizeof(ZCClipboardType) == 4, "enumerations are ints");

#endif /* TQC_TYPES_H */
