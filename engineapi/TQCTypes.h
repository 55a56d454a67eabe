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
#define TQC_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define TQC_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* Fixed sizes of caller-owned buffers, which the engine fills without being told their size. */
#define TQC_PATH_SIZE 512
#define TQC_NAME_SIZE 64
#define TQC_NOTE_SIZE 1024
#define TQC_CONTROL_NAME_SIZE 33

/* Result codes of the API functions. */
typedef enum TQ_ERROR_CODES
{
    TQ_ERR_NONE = 0,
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

typedef enum ZCTQ_RACK_STATE
{
    ZCTQ_RACK_STATE_ACTIVE = 1,
    ZCTQ_RACK_STATE_BYPASSED = 2,
    ZCTQ_RACK_STATE_MUTED = 3,
    ZCTQ_RACK_STATE_RECALL_SAFE = 4
} ZCTQ_RACK_STATE;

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

typedef enum ZCTQ_REMOTECONTROL_PROTOCOL
{
    ZCTQ_REMOTECONTROL_PROTOCOL_MIDI = 0
} ZCTQ_REMOTECONTROL_PROTOCOL;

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
    char name[64];
    int32_t rackIndex;
    int32_t group;      /* 0-15, -1 none */
    int32_t mode;       /* 1 mono, 2 stereo, 3 mono-to-stereo */
    int32_t reserved76; /* 0 */
    int32_t reserved80; /* -1 */
    int32_t reserved84; /* -1 */
    uint8_t reserved88[32];
    int32_t inputChannel;  /* from 0, -1 none */
    int32_t outputChannel; /* first of the pair for two-channel racks, -1 none */
    bool active;
    bool bypass;
    bool mute;
    uint8_t reserved131;
    int32_t monitor; /* -1 off */
    uint8_t reserved136;
    bool recallSafe;
    int32_t latency;          /* samples */
    int32_t sideChainChannel; /* from 0, -1 none */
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
    int32_t recallSafe;      /* the recall-safe flag and the three bytes after it */
    int32_t hotPluginNumber; /* -1 none */
    int32_t activePage;
    char name[64];
    char secondName[64];
    char pluginCode[8]; /* the four characters and a NUL */
    int32_t guiValue;
    bool hasSideChain;
    bool sideChainEnabled;
} ZCTQ_PLUGIN_INFO;

typedef struct ZCTQ_SLOT_LEVEL_AND_STATE
{
    bool populated;
    bool recallSafe;   /* only for a populated slot */
    double level;      /* dB */
    int32_t meterFlag; /* above 0 when the plug-in clipped */
} ZCTQ_SLOT_LEVEL_AND_STATE;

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
    int32_t x; /* only the low 16 bits are used */
    int32_t y;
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

typedef struct ZCTQ_RACKS_ASSIGNMENTS
{
    int32_t count;
    ZCTQ_RACK_ASSIGNMENT entries[64];
} ZCTQ_RACKS_ASSIGNMENTS;

typedef struct ZCTQ_HOT_PLUGIN_INFO
{
    int32_t slot; /* 0 when the number is free */
    char pluginName[32];
    int32_t rackIndex; /* -1 when free */
    char rackName[64];
} ZCTQ_HOT_PLUGIN_INFO;

typedef struct ZCTQ_HOT_PLUGINS_INFO
{
    ZCTQ_HOT_PLUGIN_INFO entries[8]; /* in hot plug-in order */
} ZCTQ_HOT_PLUGINS_INFO;

/* One latency group (or the "All" entry). */
typedef struct ZCTQ_GROUP_INFO
{
    char name[16];
    int32_t colour;       /* 0xRRGGBB */
    int32_t latencyType;  /* 0 none, 1 align to the largest plug-in latency, 2 fixed */
    int32_t latencyUnit;  /* 0 samples, 1 milliseconds, 2 metres, 3 feet */
    int32_t latencyValue; /* tenths of the unit */
} ZCTQ_GROUP_INFO;

typedef struct ZCTQ_AUDIO_DEVICE_INFO
{
    int32_t currentDevice; /* -1 none */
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
    bool MidiActiveInPortsVirtualStatus[16];
    int32_t NumOfMidiActiveOutPortsToUse;
    char MidiActiveOutPortsToUse[16][64];
    int32_t MidiChannelForSnapshotRecall; /* -1 off, else 0-15 */
    bool MidiUtilizeBSForSnapRecall;
    int32_t MidiCtrlMsgForSnapshotGroupNo[7]; /* -1 unused */
    int32_t MidiPickupMode;                   /* 1 takeover, 0 none */
    char RemoteControlConfigFile[512];
} ZCTQ_REMOTECONTROL_PREFERENCES;

/* The engine's preferences; each field named by its preferences key. */
typedef struct ZCTQ_APPLICATION_PREFERENCES
{
    bool LoadLastSession;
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
    int32_t count;
    ZCTQ_RC_FAILED_PARAM entries[64];
} ZCTQ_RC_FAILED_PARAMS;

typedef struct ZCTQ_REMOTECONTROL_PORTS_INFO
{
    int32_t reserved;       /* 0 */
    int32_t inputPortCount; /* may exceed the 16 names */
    char inputPortNames[16][64];
    uint8_t inputPortStatus[16];
    int32_t outputPortCount; /* at most 16 */
    char outputPortNames[16][64];
    uint8_t outputPortStatus[16];
} ZCTQ_REMOTECONTROL_PORTS_INFO;

typedef struct ZCTQ_OCCUPIED_SNAPSHOTS
{
    int32_t count;
    char names[1000][64];
    int32_t numbers[1000];
} ZCTQ_OCCUPIED_SNAPSHOTS;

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

/* The engine's inventory of networked-audio devices, as the RPC inventory reply reads it. Texts end
 * at their first NUL or fill their field; flags are set when non-zero. The command that asks for it
 * hands the GUI a zeroed record. */
typedef struct ZSVXValueList
{
    int32_t selectedIndex; /* -1 for none; 0-255 */
    int32_t values[256];
} ZSVXValueList;

typedef struct ZSVXDeviceEntry
{
    int32_t index;  /* -1 for none */
    int32_t gender; /* 0 to 3 */
    int32_t value;
    char text1[25];
    char text2[82];
    uint8_t flag1;
    char text4[32];
    char text3[32];
    uint8_t flag2;
    uint8_t flag4;
    char text5[15];
    uint8_t flag3;
    uint32_t counters[8];
} ZSVXDeviceEntry;

typedef struct ZSVXInventoryInfo
{
    ZSVXValueList firstList;
    ZSVXValueList secondList;
    int32_t deviceCount; /* at most 64 */
    char headerTextA[17];
    char headerTextB[512];
    char headerTextC[19];
    ZSVXDeviceEntry devices[64];
} ZSVXInventoryInfo;

/* The columns of the channel's table (engineapi/TQCChannel.def): what a reason's or a command's data
 * word holds; where the GUI does a reason's work, what its answer means and whether the engine raises
 * it; how the mapping file names a command and what the mapping editor offers of it. */
typedef enum TQC_DATA_KIND
{
    TQC_DATA_NONE = 0,     /* null */
    TQC_DATA_NOT_READ = 1, /* something the GUI does not read */
    TQC_DATA_INT = 2,      /* an integer carried in the pointer's bits */
    TQC_DATA_RECORD = 3,   /* a record of the engine's, valid during the call only */
    TQC_DATA_TEXT = 4,     /* a NUL-terminated text, valid during the call only */
    TQC_DATA_OUT = 5,      /* a variable or array that the GUI fills */
    TQC_DATA_VALUE = 6,    /* a command's value word: a mapped MIDI event's value, 0 or -1 */
    TQC_DATA_INDEX = 7,    /* a command's n-1 of its numbered name */
    TQC_DATA_PAIR = 8      /* a pointer to a ZCTQ_RC_PLUGIN_CONTROL_PARAM {n-1, value} */
} TQC_DATA_KIND;

typedef enum TQC_COMMAND_NAMING
{
    TQC_NAME_FIXED = 0,    /* the text alone, MIDI and keyboard */
    TQC_NAME_NUMBERED = 1, /* the text and n = 1 to 8, MIDI and keyboard */
    TQC_NAME_RACK = 2,     /* the text and a rack n = 1 to 64, MIDI System Exclusive only */
    TQC_NAME_NONE = 3      /* no name in the mapping file */
} TQC_COMMAND_NAMING;

typedef enum TQC_COMMAND_IN_EDITOR
{
    TQC_EDITOR_BUTTON = 0,      /* a command button of its window for each name */
    TQC_EDITOR_SYSEX = 1,       /* its list of system-exclusive names */
    TQC_EDITOR_NOT_OFFERED = 2, /* none: its window has no button for the command */
    TQC_EDITOR_NO_NAME = 3      /* none: the command has no name in the mapping file */
} TQC_COMMAND_IN_EDITOR;

typedef enum TQC_REASON_THREAD
{
    TQC_CALLING_THREAD = 0, /* done during the call, on whichever thread calls */
    TQC_POSTED = 1,         /* handed to the GUI thread as an event; the call returns at once */
    TQC_MAIN_ONLY = 2       /* does nothing unless the call comes on the GUI thread */
} TQC_REASON_THREAD;

typedef enum TQC_REASON_RESULT
{
    TQC_STATUS = 0, /* 0 handled, 3 not handled */
    TQC_ANSWER = 1  /* the answer to the engine's question */
} TQC_REASON_RESULT;

typedef enum TQC_REASON_RAISED
{
    TQC_NOT_RAISED = 0, /* the GUI's own use: the engine never raises it */
    TQC_RAISED = 1
} TQC_REASON_RAISED;

/* The engine channel's reasons (the function given to TQCInit), 1 to 93, and those of a rack's channel
 * (the function given to TQCCreateRack). A number never changes meaning. */
typedef enum TQC_NOTIFICATION_REASON
{
#define TQC_REASON(number, name, data, thread, result, raised) TQC_REASON_##name = number,
#include "engineapi/TQCChannel.def"
    TQC_REASON_LAST = 93
} TQC_NOTIFICATION_REASON;

typedef enum TQC_RACK_NOTIFICATION_REASON
{
#define TQC_RACK_REASON(number, name, data, thread, result, raised) TQC_RACK_REASON_##name = number,
#include "engineapi/TQCChannel.def"
    TQC_RACK_REASON_LAST = 7
} TQC_RACK_NOTIFICATION_REASON;

/* Remote-control commands: what the MIDI, keyboard and RPC front ends hand to the GUI's notification
 * function, with the command code in place of the notification reason and commandData as the data.
 * Codes carry the top bit; plain macros, since C enumeration constants cannot exceed INT_MAX. Each
 * is the code of the row of its words in TQCChannel.def, which names what the command carries and
 * who sends it; the command table's build checks the two alike. */
typedef uint32_t TQRemoteCommandCode;
/* From the mapping file (MIDI and keyboard). */
#define TQRC_RACK_ON_OFF 0x8000003Cu
#define TQRC_BYPASS_ON_OFF 0x8000003Du
#define TQRC_RACK_MUTE_ON_OFF 0x8000003Eu
#define TQRC_NEXT_RACK 0x8000003Fu
#define TQRC_PREVIOUS_RACK 0x80000040u
#define TQRC_INPUT_GAIN 0x80000041u
#define TQRC_OUTPUT_GAIN 0x80000042u
#define TQRC_RECALL_NEXT_SNAPSHOT 0x80000043u
#define TQRC_RECALL_PREVIOUS_SNAPSHOT 0x80000044u
#define TQRC_RECALL_SNAPSHOT_NUMBER 0x80000045u /* MIDI only: the snapshot number */
#define TQRC_RECALL_HOT_SNAPSHOT 0x80000046u    /* n-1 */
#define TQRC_STORE_SNAPSHOT 0x80000047u         /* also the RPC StoreSnapshot (data 0) */
#define TQRC_NEXT_PLUGIN 0x80000048u
#define TQRC_PREVIOUS_PLUGIN 0x80000049u
#define TQRC_OPEN_CLOSE_PLUGIN_GUI 0x8000004Au
#define TQRC_CONTINUOUS_CONTROL 0x8000004Bu /* ZCTQ_RC_PLUGIN_CONTROL_PARAM* {n-1, value} */
#define TQRC_DISCRETE_CONTROL 0x8000004Cu   /* ZCTQ_RC_PLUGIN_CONTROL_PARAM* {n-1, value} */
#define TQRC_NEXT_PAGE 0x8000004Du
#define TQRC_PREVIOUS_PAGE 0x8000004Eu
#define TQRC_RECALL_HOT_PLUGIN 0x8000004Fu /* n-1 */
#define TQRC_MESSAGEBOX_DEFAULT_BUTTON 0x80000050u
#define TQRC_TAB_KEY_NAVIGATION 0x80000051u
#define TQRC_INPUT_GAIN_RACK 0x80000080u  /* MIDI SysEx only: ZCTQ_RC_PLUGIN_CONTROL_PARAM* {rack, value} */
#define TQRC_OUTPUT_GAIN_RACK 0x80000081u /* likewise */
#define TQRC_MUTE_ON_OFF_RACK 0x80000082u /* likewise */
/* From the queued RPC commands. */
#define TQRC_SHUTDOWN 0x80000052u
#define TQRC_LOAD_SESSION 0x80000053u /* ZCTQ_RC_LOAD_SESSION_PARAM* */
#define TQRC_SAVE_SESSION 0x80000054u /* ZCTQ_RC_SAVE_SESSION_PARAM* */
#define TQRC_NEW_SESSION 0x80000055u
#define TQRC_CLOSE_SESSION 0x80000056u            /* ZCTQ_RC_CLOSE_SESSION_PARAM* */
#define TQRC_RECALL_SNAPSHOT 0x80000057u          /* snapshot index */
#define TQRC_SET_OPERATION_MODE 0x80000058u       /* operation mode */
#define TQRC_SET_RACK_NAME 0x80000059u            /* ZCTQ_RACKS_BATCH_INFO* */
#define TQRC_GET_RACK_NAME 0x8000005Au            /* ZCTQ_RC_INDEX_AND_NAME_PARAM* */
#define TQRC_SET_SNAPSHOT_NAME 0x8000005Bu        /* ZCTQ_SNAPSHOTS_BATCH_INFO* */
#define TQRC_GET_SNAPSHOT_NAME 0x8000005Cu        /* ZCTQ_RC_INDEX_AND_NAME_PARAM* */
#define TQRC_GET_LIST_OF_SNAPSHOTS 0x8000005Du    /* ZCTQ_OCCUPIED_SNAPSHOTS*, out */
#define TQRC_CHANGE_CONTROLLER_VALUE 0x8000005Eu  /* int32_t* delta */
#define TQRC_SWITCH_CONTROLLER_VALUE 0x8000005Fu  /* bool* */
#define TQRC_TURN_AUDIO_ON_OFF 0x80000060u        /* bool* (true: on) */
#define TQRC_SET_RACK_TYPE 0x80000061u            /* ZCTQ_RC_RACK_TYPE_PARAM* */
#define TQRC_GET_RACK_TYPE 0x80000062u            /* ZCTQ_RC_RACK_TYPE_PARAM*, type out */
#define TQRC_STORE_SNAPSHOT_AS 0x80000063u        /* ZCTQ_SNAPSHOTS_BATCH_INFO* */
#define TQRC_INSERT_SNAPSHOT 0x80000064u          /* ZCTQ_RC_INDEX_AND_NAME_PARAM* */
#define TQRC_DELETE_SNAPSHOT 0x80000065u          /* the list of indices (a C++ vector of int32_t) */
#define TQRC_MOVE_SNAPSHOT 0x80000066u            /* ZCTQ_RC_MOVE_SNAPSHOT_PARAM* */
#define TQRC_DUPLICATE_SNAPSHOT 0x80000067u       /* int32_t* */
#define TQRC_HIGHLIGHT_SNAPSHOT 0x80000068u       /* snapshot index */
#define TQRC_SHOW_RACK 0x80000069u                /* rack index */
#define TQRC_GET_OPERATION_MODE 0x8000006Au       /* int32_t*, out */
#define TQRC_SET_MIRRORING_MODE 0x8000007Bu       /* mirroring mode */
#define TQRC_GET_MIRRORING_MODE 0x8000007Cu       /* int32_t*, out */
#define TQRC_ADD_MIRROR 0x8000007Du               /* NUL-terminated text */
#define TQRC_REMOVE_MIRROR 0x8000007Fu            /* NUL-terminated text */
#define TQRC_GET_INVENTORY_INFOS 0x80000084u      /* the inventory record, out */
#define TQRC_LOAD_SESSION_EX 0x80000085u          /* ZCTQ_RC_LOAD_SESSION_EX_PARAM* */
#define TQRC_GET_CPU_USAGE 0x80000086u            /* int32_t*, out */
#define TQRC_SET_VOE_MASTER 0x80000087u           /* the command's text (a C++ string object) */
#define TQRC_GET_SAMPLE_RATE 0x80000088u          /* int32_t*, out */
#define TQRC_SET_SAMPLE_RATE 0x80000089u          /* int32_t* */
#define TQRC_LAUNCH_IO_MODULE_APP 0x8000008Au     /* the command's text (a C++ string object) */
#define TQRC_SET_CLOCK_SOURCE 0x8000008Bu         /* ZCTQ_RC_CLOCK_SOURCE_PARAM* */
#define TQRC_ASSIGN_INVENTORY_ITEM 0x8000008Du    /* ZCTQ_RC_ASSIGN_INVENTORY_ITEM_PARAM* */
#define TQRC_GET_CLOCK_SOURCE_TYPES 0x8000008Eu   /* ZCTQ_RC_CLOCK_SOURCE_TYPES_PARAM* */
#define TQRC_CLOSE_IO_MODULE_APP 0x8000008Fu      /* the command's text (a C++ string object) */
#define TQRC_RESET_AUDIO_STATISTICS 0x80000090u   /* the command's text (a C++ string object, empty) */
#define TQRC_GET_IOM_PATH 0x80000091u             /* ZCTQ_RC_DEVICE_PATH_PARAM*, path out */
#define TQRC_LOAD_IO_MODULE_SETTINGS 0x80000092u  /* ZCTQ_RC_DEVICE_PATH_PARAM* */
#define TQRC_SET_DRIVER_CHANNEL_COUNT 0x80000093u /* ZCTQ_RC_DRIVER_CHANNELS_PARAM* */
#define TQRC_SET_DRIVER_LATENCY 0x80000094u       /* int32_t* */
#define TQRC_SET_NETWORK_LATENCY 0x80000095u      /* int32_t* */

/* One remote-control command. Only commandCode and commandData leave the remote control; the mapping
 * readers keep whole records as templates (valueKind, storedValue and commandName are theirs). */
typedef struct ZCTQ_REMOTECONTROL_COMMAND
{
    TQRemoteCommandCode commandCode;
    intptr_t commandData; /* a signed 32-bit value or a pointer to the code's argument record */
    int32_t valueKind;    /* MIDI: 1 trigger, 2 continuous, 3 at storedValue only; else 0 */
    int32_t storedValue;  /* kind 3: the value to match; kind 2: an offset added to the value */
    char commandName[64];
} ZCTQ_REMOTECONTROL_COMMAND;

/* A control (0-7) or a rack (0-63) and its value. Owned by the front end that made the command and
 * valid during the GUI call only. */
typedef struct ZCTQ_RC_PLUGIN_CONTROL_PARAM
{
    int32_t index;
    int32_t value;
} ZCTQ_RC_PLUGIN_CONTROL_PARAM;

/* Argument records of the RPC commands. Texts are copied into a zeroed record, at most their
 * width of characters, so a text that fills its field has no terminating NUL. */
typedef struct ZCTQ_RC_LOAD_SESSION_PARAM
{
    char sessionPath[1024];
    bool remote;
} ZCTQ_RC_LOAD_SESSION_PARAM;

typedef struct ZCTQ_RC_SAVE_SESSION_PARAM
{
    char sessionPath[1024];
    bool flag;
    char text[16];
} ZCTQ_RC_SAVE_SESSION_PARAM;

typedef struct ZCTQ_RC_CLOSE_SESSION_PARAM
{
    bool saveFirst;
    char pathToSaveTo[1024];
} ZCTQ_RC_CLOSE_SESSION_PARAM;

/* GetRackName, GetSnapshotName (name out) and InsertSnapshot. */
typedef struct ZCTQ_RC_INDEX_AND_NAME_PARAM
{
    int32_t index;
    char name[64];
} ZCTQ_RC_INDEX_AND_NAME_PARAM;

/* SetRackType, and GetRackType (type out, starts 0). */
typedef struct ZCTQ_RC_RACK_TYPE_PARAM
{
    int32_t rackIndex;
    int32_t rackType;
} ZCTQ_RC_RACK_TYPE_PARAM;

typedef struct ZCTQ_RC_MOVE_SNAPSHOT_PARAM
{
    int32_t from;
    int32_t to;
} ZCTQ_RC_MOVE_SNAPSHOT_PARAM;

typedef struct ZCTQ_RC_LOAD_SESSION_EX_PARAM
{
    char sessionPath[1024];
    bool useFileIOSettings;
    bool secondFlag;
    char filePathToSave[1024];
} ZCTQ_RC_LOAD_SESSION_EX_PARAM;

typedef struct ZCTQ_RC_CLOCK_SOURCE_PARAM
{
    char ioDeviceMAC[50];
    int32_t clockSource;
} ZCTQ_RC_CLOCK_SOURCE_PARAM;

typedef struct ZCTQ_RC_ASSIGN_INVENTORY_ITEM_PARAM
{
    char deviceMAC[50];
    int32_t gender;
    int32_t index;
} ZCTQ_RC_ASSIGN_INVENTORY_ITEM_PARAM;

typedef struct ZCTQ_RC_CLOCK_SOURCE_TYPES_PARAM
{
    char ioDeviceMAC[50];
    char clockSourceTypes[50]; /* out */
} ZCTQ_RC_CLOCK_SOURCE_TYPES_PARAM;

/* GetIOMPath (path out) and LoadIOModuleSettings. */
typedef struct ZCTQ_RC_DEVICE_PATH_PARAM
{
    char device[50];
    char path[512];
} ZCTQ_RC_DEVICE_PATH_PARAM;

typedef struct ZCTQ_RC_DRIVER_CHANNELS_PARAM
{
    char device[50];
    int32_t channelCount;
} ZCTQ_RC_DRIVER_CHANNELS_PARAM;

/* The layouts the GUI and the engine rely on. */
TQC_STATIC_ASSERT(sizeof(ZCTQ_RECT) == 16, "ZCTQ_RECT layout");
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

TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, currentSamplingRate) == 16392, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, bufferSizes) == 16536, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, inputChannelNames) == 17564, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, outputChannelNames) == 148640, "device info layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_AUDIO_DEVICE_INFO, recoveryType) == 279720, "device info layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_AUDIO_DEVICE_INFO) == 279724, "device info layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_AUDIO_PARAMS) == 532, "ZCTQ_AUDIO_PARAMS layout");

TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, MidiActiveInPortsVirtualStatus) == 1028,
                  "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, NumOfMidiActiveOutPortsToUse) == 1044,
                  "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, MidiChannelForSnapshotRecall) == 2072,
                  "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, MidiCtrlMsgForSnapshotGroupNo) == 2080,
                  "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_PREFERENCES, RemoteControlConfigFile) == 2112,
                  "rc prefs layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_REMOTECONTROL_PREFERENCES) == 2624, "rc prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, LastOperationMode) == 8, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, LastXPosition) == 20, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, LastLoadedSessionFile) == 48, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, RemoteControl) == 560, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, ShowControllerStrip) == 3184, "prefs layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_APPLICATION_PREFERENCES, HotPluginPanelY) == 3216, "prefs layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_APPLICATION_PREFERENCES) == 3220, "prefs layout");

TQC_STATIC_ASSERT(offsetof(ZCTQ_ZPAPI_INFO, Selected) == 2048, "ZCTQ_ZPAPI_INFO layout");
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
TQC_STATIC_ASSERT(sizeof(ZSVXValueList) == 1028, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(offsetof(ZSVXDeviceEntry, text1) == 12, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(offsetof(ZSVXDeviceEntry, flag3) == 201, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(offsetof(ZSVXDeviceEntry, counters) == 204, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(sizeof(ZSVXDeviceEntry) == 236, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(offsetof(ZSVXInventoryInfo, deviceCount) == 2056, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(offsetof(ZSVXInventoryInfo, devices) == 2608, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(sizeof(ZSVXInventoryInfo) == 2608 + 64 * 236, "ZSVXInventoryInfo layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_COMMAND, commandData) == 8, "command layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_COMMAND, valueKind) == 16, "command layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_REMOTECONTROL_COMMAND, commandName) == 24, "command layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_REMOTECONTROL_COMMAND) == 88, "command layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_RC_PLUGIN_CONTROL_PARAM) == 8, "control pair layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_RC_LOAD_SESSION_PARAM) == 1025, "LoadSession layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RC_SAVE_SESSION_PARAM, text) == 1025, "SaveSession layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RC_LOAD_SESSION_EX_PARAM, filePathToSave) == 1026, "LoadSessionEx layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RC_CLOCK_SOURCE_PARAM, clockSource) == 52, "SetClockSource layout");
TQC_STATIC_ASSERT(offsetof(ZCTQ_RC_DEVICE_PATH_PARAM, path) == 50, "device path layout");
TQC_STATIC_ASSERT(sizeof(ZCTQ_RACK_STATE) == 4 && sizeof(ZCClipboardType) == 4, "enumerations are ints");

#endif /* TQC_TYPES_H */
