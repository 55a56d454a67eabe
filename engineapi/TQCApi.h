/* TQCApi.h: the engine library's exported functions (TQC...). Every result is a TQ_ERROR_CODES value
 * unless a function says otherwise; handles are opaque.
 *
 * To add a function: declare it here, TQC_EXPORT, in its group (its records, if new, go in
 * TQCTypes.h); wrap it in engine/core/api/TQCApi<Area>.cpp, which checks the handle and the
 * arguments and maps the result through the one table (ZUResultTable.h); implement the engine's
 * (ZCTrelliqCore) or the rack's (ZCTrelliqRack) method of the same name without the prefix; test it
 * in tests/engine/core/<area>. Nothing else lists the functions: the library exports what this header
 * declares (tests/engine/core/engine_frame_test.cpp reads it), and the GUI tests' interposer makes
 * its forwarders from it. */
#ifndef TQC_API_H
#define TQC_API_H

#include "engineapi/TQCTypes.h"

#define TQC_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C"
{
#endif

    /* The GUI's notification function: (sender, context, reason, data), answering the GUI's result. */
    typedef unsigned (*TQCNotificationFunction)(void* sender, void* context, int reason, void* data);

    /* Engine life and logging. */
    TQC_EXPORT int TQCInit(void** engine, void* moduleRef, char* applicationPath, bool* prefsRead,
                           TQCNotificationFunction callback, void* context, char* versionText, bool crashed);
    TQC_EXPORT int TQCRelease(void* engine);
    TQC_EXPORT int TQCDoIdle(void* engine, void* rack, bool devicesOnly);
    TQC_EXPORT int TQCLogString(void* engine, int level, const char* text, const char* sourceFile, int line);
    /* Runs the calling thread's due timers of the engine library's run loop (plug-in view idle timers,
     * the repeat timers of the plug-in GUIs it hosts) and, when msToNext is not null, writes the
     * milliseconds until the next one is due (0 when one is due already, -1 when there is none). The
     * GUI calls it from its own loop, again after that many milliseconds. 3 for a bad handle. */
    TQC_EXPORT int TQCRunTimers(void* engine, int* msToNext);

    /* No handle: these work before TQCInit and after TQCRelease. */
    TQC_EXPORT int TQCGetRecoveryType(int* out);
    TQC_EXPORT int TQCGetApplicationVersion(const char* applicationPath, char* out);
    TQC_EXPORT int TQCZefraCacheExists(void);
    TQC_EXPORT int TQCGetPathOfZefraAppData(char* out);
    TQC_EXPORT int TQCGetPathOfZefraPreference(char* out);
    /* The same path, the folder (with its missing ancestors) made first when it does not exist yet, so
     * that every copy of the program finds the same folder from its very first start; 1 when it cannot
     * be made (the buffer is then left untouched). */
    TQC_EXPORT int TQCMakePathOfZefraPreference(char* out);
    TQC_EXPORT int TQCGetPathToCurrentApplication(char* out);

    /* Preferences, modes and settings. */
    TQC_EXPORT int TQCGetApplicationPrefs(void* engine, ZCTQ_APPLICATION_PREFERENCES* out);
    TQC_EXPORT int TQCSetApplicationPrefs(void* engine, ZCTQ_APPLICATION_PREFERENCES* prefs,
                                          bool evenInShowMode);
    TQC_EXPORT int TQCSetOperationMode(void* engine, int mode);
    TQC_EXPORT int TQCGetOperationMode(void* engine, int* out);
    TQC_EXPORT int TQCSetPhysicalMemoryThreshold(void* engine, long threshold);
    TQC_EXPORT int TQCGetZPAPIInfos(void* engine, ZCTQ_ZPAPI_INFO* entries, int* count);
    TQC_EXPORT int TQCSetZPAPIInfos(void* engine, ZCTQ_ZPAPI_INFO* entries, int count);

    /* Sessions and database batches. */
    TQC_EXPORT int TQCCreateNewSession(void* engine, bool openExisting, bool addPreferenceItems);
    /* size is the size of the buffer out: at most size - 1 characters and a NUL are written (the GUI
     * passes its 512-byte path buffer's size). */
    TQC_EXPORT int TQCGetUntitledSessionFilePath(void* engine, char* out, int size);
    /* The recovery file's content (the session last worked on); size is the size of the buffer out, as
     * above (the GUI passes 512). 54 when the recovery file is missing or empty. */
    TQC_EXPORT int TQCGetRecoveryFile(void* engine, char* out, int size);
    TQC_EXPORT int TQCIsSessionDirty(void* engine, bool* out);
    TQC_EXPORT int TQCSetSessionDirty(void* engine, bool dirty);
    TQC_EXPORT int TQCBeginBatchDBOperation(void* engine);
    TQC_EXPORT int TQCCommitBatchDBOperation(void* engine);
    TQC_EXPORT int TQCSetSnapshotDirty(void* engine, bool dirty, bool notificationData);

    /* Latency groups. */
    TQC_EXPORT int TQCGetGroupInfo(void* engine, int group, ZCTQ_GROUP_INFO* out);

    /* ---- snapshots and latency alignment ---- */
    TQC_EXPORT int TQCStoreSnapshot(void* engine, int number);
    TQC_EXPORT int TQCRecallSnapshot(void* engine, int number);
    /* snapshotData: the content handed to the GUI with an undo notification, or null. */
    TQC_EXPORT int TQCRestoreSnapshot(void* engine, int number, void* snapshotData, bool rename);
    TQC_EXPORT int TQCClearSnapshot(void* engine, int number);
    TQC_EXPORT int TQCClearMultipleSnapshots(void* engine, const int* numbers, int count);
    TQC_EXPORT int TQCCopySnapshot(void* engine, const int* numbers, int count, int target);
    TQC_EXPORT int TQCMoveSnapshots(void* engine, int* numbers, int target, int count, bool insert);
    TQC_EXPORT int TQCShiftDownSnapshots(void* engine, int from, int count);
    TQC_EXPORT int TQCAddNewSnapshot(void* engine, int number, const char* name, const char* note, bool flag);
    TQC_EXPORT int TQCSetSnapshotName(void* engine, int number, const char* name, bool flag);
    TQC_EXPORT int TQCSetSnapshotNote(void* engine, int number, const char* note);
    TQC_EXPORT int TQCGetSnapshotInfo(void* engine, int number, ZCTQ_SNAPSHOT_INFO* out);
    TQC_EXPORT int TQCIsSnapshotInUse(void* engine, int number, bool* out);
    TQC_EXPORT int TQCGetNumOfOccupiedSnapshots(void* engine, int* count);
    /* One more than the highest stored number (1000 when 999 is stored), -1 when the store cannot
     * say; 0, or 1 for a null number (not mapped). */
    TQC_EXPORT int TQCGetLastSnapshotIndex(void* engine, int* number);
    /* dirty may be null; a null number gives 1. */
    TQC_EXPORT int TQCGetCurrentSnapshot(void* engine, int* number, bool* dirty);
    TQC_EXPORT int TQCClearCurrentSnapshot(void* engine);
    /* The hot slot (0-7) comes first, then the snapshot number: the snapshot leaves every other slot;
     * a slot outside 0-7 (the GUI passes -1) only takes it off every slot. */
    TQC_EXPORT int TQCSetHotSnapshot(void* engine, int hotIndex, int number);
    TQC_EXPORT int TQCGetSnapshotNumberForHotSnapshot(void* engine, int hotIndex, int* number);
    TQC_EXPORT int TQCSetGroupName(void* engine, int group, const char* name);
    TQC_EXPORT int TQCSetGroupLatencyAlignment(void* engine, int group, int alignType, int unit, int value);
    TQC_EXPORT int TQCGetGroupMaxPluginLatency(void* engine, int group, int* latency);
    TQC_EXPORT int TQCIsRackLatencyExceedsGroupLatency(void* engine, int rackIndex, int group, bool* out);
    TQC_EXPORT int TQCSetSpeedOfSound(void* engine, float metresPerSecond);
    TQC_EXPORT int TQCGetSpeedOfSound(void* engine, float* out);
    TQC_EXPORT int TQCConvertLatencyToRequestedUnit(void* engine, int fromUnit, float value, int toUnit,
                                                    unsigned samplingRate, float speedOfSound, float* out);
    /* ---- end of snapshots and latency alignment ---- */

    /* Remote control. */
    TQC_EXPORT int TQCSetAndValidateRemoteControlParams(void* engine, ZCTQ_REMOTECONTROL_PREFERENCES* prefs,
                                                        ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                                        ZCTQ_RC_FAILED_PARAMS* keyboardProblems);
    TQC_EXPORT int TQCGetRemoteControlPortsInfo(void* engine, const ZCTQ_REMOTECONTROL_PROTOCOL* protocol,
                                                ZCTQ_REMOTECONTROL_PORTS_INFO* out);
    TQC_EXPORT int TQCRemoteCommandAborted(void* engine, int commandId);

    /* ---- racks through the engine and audio ---- */
    /* The rack notification function has the engine's form. 0 stores the rack; 55 (session database)
     * stores it too; any other result stores null. */
    TQC_EXPORT int TQCCreateRack(void* engine, void** rack, void* hostView, ZCTQ_RECT rect, int mode,
                                 TQCNotificationFunction callback, void* context);
    TQC_EXPORT int TQCReleaseRack(void* engine, void* rack);
    TQC_EXPORT int TQCGetRackByIndex(void* engine, int index, void** rack);
    TQC_EXPORT int TQCGetRackCount(void* engine, int* count);
    TQC_EXPORT int TQCDisplayPluginByIndex(void* engine, int rackIndex, int pluginIndex);
    TQC_EXPORT int TQCSelectPluginInRack(void* engine, int rackIndex, int pluginIndex);
    TQC_EXPORT int TQCGetSelectedPluginInRack(void* engine, int rackIndex, int* pluginIndex);
    TQC_EXPORT int TQCGetRackIndexOfSelectedPlugin(void* engine, int* rackIndex);
    TQC_EXPORT int TQCDeselectAllPluginsInAllRacks(void* engine, int exceptRackIndex);
    TQC_EXPORT int TQCGetHotPluginsInfo(void* engine, ZCTQ_HOT_PLUGINS_INFO* out);
    TQC_EXPORT int TQCGetRackIndexOfHotPlugin(void* engine, int hotIndex, int* rackIndex);
    TQC_EXPORT int TQCRecallHotPlugin(void* engine, int hotIndex, bool open);
    TQC_EXPORT int TQCSetAudioParams(void* engine, ZCTQ_AUDIO_PARAMS* params);
    TQC_EXPORT int TQCConnectAudio(void* engine);
    TQC_EXPORT int TQCDisconnectAudio(void* engine);
    TQC_EXPORT int TQCGetAudioDeviceInfo(void* engine, ZCTQ_AUDIO_DEVICE_INFO* out);
    TQC_EXPORT int TQCGetCPUUsage(void* engine, int* percent);
    TQC_EXPORT int TQCShowAudioDeviceConfigPanel(void* engine, void* parentWindow);
    TQC_EXPORT int TQCSendCustomAudioCommand(void* engine, int command, void* data);
    TQC_EXPORT int TQCAutoRouteAllRacks(void* engine, const ZCTQ_RACKS_ASSIGNMENTS* assignments);
    /* Always 0. A null list starts every rack; the end needs the list. */
    TQC_EXPORT int TQCStartBufferCleaningBatch(void* engine, const int* rackIndexes, int count);
    TQC_EXPORT int TQCEndBufferCleaningBatch(void* engine, const int* rackIndexes, int count);
    /* Rack handle: the rack's device channels (the second is the input, the fourth the output). */
    TQC_EXPORT int TQCSetRackAudioDeviceChannels(void* rack, int first, int input, int third, int output);
    TQC_EXPORT int TQCSetRackSideChainChannels(void* rack, int channel, bool mono);
    TQC_EXPORT int TQCSetSideChainListen(void* rack, bool listen);
    TQC_EXPORT int TQCEnablePluginSideChain(void* rack, int pluginIndex, bool enable);

    /* An engine handle hands the key to keyboard remote control; a rack handle to the rack. */
    TQC_EXPORT int TQCHandleRackKeyEvent(void* handle, ZCTQ_KEYEVENT event);

    /* >>> undo and clipboard */
    TQC_EXPORT int TQCBeginUndoableCommand(void* engine, const char* undoName);
    TQC_EXPORT int TQCEndUndoableCommand(void* engine);
    TQC_EXPORT int TQCAbortUndoableCommand(void* engine);
    TQC_EXPORT int TQCPerformUndo(void* engine);
    TQC_EXPORT int TQCPerformRedo(void* engine);
    TQC_EXPORT int TQCGetUndoInfo(void* engine, char* undoName, char* redoName, bool* canUndo, bool* canRedo);
    TQC_EXPORT int TQCGetClibroadContentType(void* engine, ZCClipboardType* out);
    TQC_EXPORT int TQCCopyRacksToClipboard(void* engine, int count, int* rackIndexes);
    TQC_EXPORT int TQCPasteRacksFromClipboard(void* engine);
    TQC_EXPORT int TQCDuplicateRacks(void* engine, int count, int* rackIndexes);
    TQC_EXPORT int TQCCopyPlugsToClipboard(void* engine, int rackIndex);
    TQC_EXPORT int TQCPastePlugsFromClipboard(void* engine, int count, int* rackIndexes);
    TQC_EXPORT int TQCDuplicatePlugs(void* engine, int rackIndex);
    TQC_EXPORT int TQCCopySnapshotsToClipboard(void* engine, int count, int* numbers);
    TQC_EXPORT int TQCPasteSnapshotsFromClipboard(void* engine);
    /* The engine handle and the rack handle (both checked); flag true propagates into no snapshot. */
    TQC_EXPORT int TQCRackCmdPropagatePlugin(void* engine, void* rack, int pluginIndex, bool flag);
    /* Copies the rack into every snapshot whose flag (1000 of them) is set. */
    TQC_EXPORT int TQCPropagateRack(void* rack, bool* flags);
    /* <<< undo and clipboard */
    /* Rack-wide switches of the engine. */
    TQC_EXPORT int TQCSetPropagateMode(void* engine, bool on);
    TQC_EXPORT int TQCSetForceHideViewerForRacks(void* engine, bool hide);

    /* Rack handles: settings. */
    TQC_EXPORT int TQCSetRackIndex(void* rack, int index, bool recordUndo);
    TQC_EXPORT int TQCSetRackName(void* rack, const char* name);
    TQC_EXPORT int TQCSetRackGroup(void* rack, int group);
    TQC_EXPORT int TQCSetRackMode(void* rack, int mode);
    TQC_EXPORT int TQCDrawRack(void* rack, bool forceIdle);
    TQC_EXPORT int TQCSetRackActive(void* rack, bool active, bool undoable, bool cleanBuffers);
    TQC_EXPORT int TQCSetRackBypass(void* rack, bool bypass, bool undoable);
    TQC_EXPORT int TQCSetRackMute(void* rack, bool mute, bool undoable);
    TQC_EXPORT int TQCSetRackMonitor(void* rack, int monitor);
    TQC_EXPORT int TQCSetRackRecallSafe(void* rack, bool recallSafe);
    TQC_EXPORT int TQCGetRackInfo(void* rack, ZCTQ_RACK_INFO* out);
    TQC_EXPORT int TQCGetRackState(void* rack, ZCTQ_RACK_STATE which, bool* out);

    /* Rack handles: slots, viewer, events and levels. */
    TQC_EXPORT int TQCGetPluginInfo(void* rack, ZCTQ_PLUGIN_INFO* out);
    TQC_EXPORT int TQCGetAudioLevelsAndPluginsStatus(void* rack, ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES* out);
    TQC_EXPORT int TQCInvalidateRack(void* rack);
    TQC_EXPORT int TQCSetRefresh(void* rack);
    TQC_EXPORT int TQCOpenPlugUI(void* rack, int pluginIndex);
    TQC_EXPORT int TQCClosePlugUI(void* rack);
    TQC_EXPORT int TQCIsPluginDisplayed(void* rack, bool* out);
    TQC_EXPORT int TQCDeletePlug(void* rack);
    TQC_EXPORT int TQCHandleRackMouseEvent(void* rack, ZCTQ_MOUSEEVENT event);
    TQC_EXPORT int TQCNavigatePluginInRack(void* rack, const ZCTQ_RC_PLUG_NAVIGATION_DIRECTION* direction);
    TQC_EXPORT int TQCHandlePageNavigation(void* rack, ZCTQ_RC_PAGE_NAVIGATION_DIRECTION direction);
    TQC_EXPORT int TQCDeselectRackControls(void* rack);
    TQC_EXPORT int TQCDeselectAllPluginsInCurrentRack(void* rack);
    TQC_EXPORT int TQCClearSelectedControls(void* rack);
    TQC_EXPORT int TQCGetActivePage(void* rack, int* page);
    TQC_EXPORT int TQCHandleRecallSafePluginEvent(void* rack);
    TQC_EXPORT int TQCIsPluginEnabled(void* rack, int pluginIndex, bool* out);
    TQC_EXPORT int TQCGetFirstEnabledPluginIndex(void* rack, int* index);
    TQC_EXPORT int TQCGetNumberOfPluginsInRack(void* rack, int* count);

    /* Rack handles: the controller strip (controls 0-15) and the gain sliders (1 input, 2 output). */
    TQC_EXPORT int TQCGetControlsShortName(void* rack, char (*first)[33], char (*second)[33]);
    TQC_EXPORT int TQCGetControlFullNameFromIndex(void* rack, int control, char* out);
    TQC_EXPORT int TQCGetControlValueAndUnit(void* rack, int control, char* valueText, char* unitText);
    TQC_EXPORT int TQCGetControllerValue(void* rack, int control, double* out);
    TQC_EXPORT int TQCSetControllerValue(void* rack, int control, int value, bool pickUp);
    TQC_EXPORT int TQCSetControlValueByKeyboard(void* rack, int control);
    TQC_EXPORT int TQCUpdateSelectedPluginParameter(void* rack, int delta);
    TQC_EXPORT int TQCGetTypeOfSelectedPluginControl(void* rack, int* type);
    TQC_EXPORT int TQCMoveGainSlider(void* rack, int gainType, int midiValue);
    TQC_EXPORT int TQCInitializeGainThrasholds(void* rack);

    /* >>> sessions */
    /* Loads a database (.tqdb) or XML (.tqxs) session into the working file; recovery loads the working
     * file as it is, skipSnapshotState keeps the hot snapshots unset. The four options after those carry
     * nothing in the engine. 54: the file is missing. */
    TQC_EXPORT int TQCLoadSession(void* engine, const char* path, bool recovery, bool skipSnapshotState,
                                  bool option3, bool option4, bool option5, bool option6);
    /* The two last flags keep the recovery file unchanged (database saves only). */
    TQC_EXPORT int TQCSaveSession(void* engine, const char* path, bool markClean,
                                  ZCTQ_SESSION_FILE_FORMAT format, bool keepRecovery1, bool keepRecovery2);
    TQC_EXPORT int TQCClearSession(void* engine, bool flag);
    /* 1 for an XML session or a database session (its format version in the two outputs), else 0; 0 also
     * for a bad handle or a null path. */
    TQC_EXPORT int TQCIsValidSessionFile(void* engine, const char* path, int* versionA, int* versionB);
    /* <<< sessions */

    /* >>> imports and plug-in rescan */
    /* Rescans the plug-ins; every rack keeps its chain. */
    TQC_EXPORT int TQCRescanPlugins(void* engine);
    /* Presets of the racks from a database or XML session file: stored rack n goes to rack n. */
    TQC_EXPORT int TQCImportPresetsFromSession(void* engine, const char* path);
    /* Snapshot import: importSession is set to an opaque handle, or left null when the file is a database
     * of another major version (notification 62); release it with TQCReleaseSnapshotManagerForImport. */
    TQC_EXPORT int TQCLoadSessionForImport(void* engine, void** importSession, const char* path);
    TQC_EXPORT int TQCReleaseSnapshotManagerForImport(void* engine, void* importSession);
    /* Not mapped: 0 importable, 34 no snapshots, 35 the racks do not match; 3 on a bad handle. */
    TQC_EXPORT int TQCCanImportSnapshotFromSession(void* engine, void* importSession);
    TQC_EXPORT int TQCGetSnapshotInfoForImport(void* engine, void* importSession, int number,
                                               ZCTQ_SNAPSHOT_INFO* out);
    TQC_EXPORT int TQCImportSnapshot(void* engine, void* importSession, const char* name, int target);
    /* <<< imports and plug-in rescan */

    /* >>> automixer */
    /* The automixer host for the GUI's view at (x, y) of it: its handle and the view's size. 0 and nothing
     * more while one exists; 3 also for a null view. */
    TQC_EXPORT int TQCCreateTamselPlugin(void* engine, void* parentView, void** automixer, int x, int y,
                                         int* width, int* height);
    TQC_EXPORT int TQCDeleteTamselPlugin(void* engine);
    /* 3 when the automixer plug-in was found by the component scan, 0 when not (and for a bad handle). */
    TQC_EXPORT int TQCGetTamselPluginState(void* engine);
    TQC_EXPORT int TQCSetRecallSafeTamselPlugin(void* engine, bool recallSafe);
    /* 1 or 0 (0 for a bad handle). */
    TQC_EXPORT int TQCIsTamselPluginRecallSafe(void* engine);
    TQC_EXPORT int TQCUpdateTamselWindowStateInfoToDB(void* engine,
                                                      const ZCTQ_TAMSEL_WINDOW_STATE_INFO* info);
    /* On the automixer's handle: its window state (0 full, 1 minimised bar, 2 hidden), the selected
     * control's value moved by delta, and that control's type (1 continuous, 2 two states, 3 more). */
    TQC_EXPORT int TQCTamselWindowSizeChanged(void* automixer, int state);
    TQC_EXPORT int TQCTamselUpdateSelectedPluginParameter(void* automixer, int delta);
    TQC_EXPORT int TQCTamselGetTypeOfSelectedPluginControl(void* automixer, int* type);
    /* <<< automixer */

#ifdef __cplusplus
}

/* Exported under its parameter-encoded name, as the GUI imports it. */
TQC_EXPORT int TQCIsRunningOnHarlenConsole(bool* out);
#endif

#endif /* TQC_API_H */
