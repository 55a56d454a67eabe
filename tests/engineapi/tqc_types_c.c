/* The engine API records seen from a C translation unit: their sizes as C lays them out. */
#include "engineapi/TQCTypes.h"

/* Gives the C compiler's view of the record layouts as a flat list of numbers that a C++ caller
   can compare with its own. Entries carry no names, only positions, so the list here and the one
   in the C++ test must hold the same items in the same order. */
size_t TQCTypesSizesInC(size_t* sizes, size_t capacity);

size_t TQCTypesSizesInC(size_t* sizes, size_t capacity)
{
    /* Three field offsets stand beside the sizes because a field can move inside a record without
       changing the record's total size. */
    const size_t all[] = {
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
        (size_t)TQ_ERR_SESSION_DB,
        (size_t)ZCTQ_RACK_STATE_RECALL_SAFE,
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
    size_t count = sizeof all / sizeof all[0];
    size_t i;
    /* A short array gets only the leading entries, and a capacity of 0 writes nothing. */
    for (i = 0; i < count && i < capacity; ++i)
        sizes[i] = all[i];
    /* The full number of entries, even when fewer were stored, so a caller can tell that its array
       was too short. */
    return count;
}
