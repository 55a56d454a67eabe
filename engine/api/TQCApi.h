/* TQCApi.h: the engine library's exported functions (TQC...). Every result is a TQ_ERROR_CODES value
 * unless a function says otherwise; handles are opaque. */
#ifndef TQC_API_H
#define TQC_API_H

#include "engine/api/TQCTypes.h"

#define TQC_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* The GUI's notification function: (sender, context, reason, data), answering the GUI's result. */
typedef unsigned (*TQCNotificationFunction)(void* sender, void* context, int reason, void* data);

/* Engine life and logging. */
TQC_EXPORT int TQCInit(void** engine, void* moduleRef, char* applicationPath, bool* prefsRead,
                       TQCNotificationFunction callback, void* context, char* versionText, bool crashed);
TQC_EXPORT int TQCRelease(void* engine);
TQC_EXPORT int TQCDoIdle(void* engine, void* rack, bool devicesOnly);
TQC_EXPORT int TQCLogString(void* engine, int level, const char* text, const char* sourceFile, int line);

/* No handle: these work before TQCInit and after TQCRelease. */
TQC_EXPORT int TQCGetRecoveryType(int* out);
TQC_EXPORT int TQCGetApplicationVersion(const char* applicationPath, char* out);
TQC_EXPORT int TQCZefraCacheExists(void);
TQC_EXPORT int TQCGetPathOfZefraAppData(char* out);
TQC_EXPORT int TQCGetPathOfZefraPreference(char* out);
TQC_EXPORT int TQCGetPathToCurrentApplication(char* out);

/* Preferences, modes and settings. */
TQC_EXPORT int TQCGetApplicationPrefs(void* engine, ZCTQ_APPLICATION_PREFERENCES* out);
TQC_EXPORT int TQCSetApplicationPrefs(void* engine, ZCTQ_APPLICATION_PREFERENCES* prefs, bool evenInShowMode);
TQC_EXPORT int TQCSetOperationMode(void* engine, int mode);
TQC_EXPORT int TQCGetOperationMode(void* engine, int* out);
TQC_EXPORT int TQCSetPhysicalMemoryThreshold(void* engine, long threshold);
TQC_EXPORT int TQCGetZPAPIInfos(void* engine, ZCTQ_ZPAPI_INFO* entries, int* count);
TQC_EXPORT int TQCSetZPAPIInfos(void* engine, ZCTQ_ZPAPI_INFO* entries, int count);

/* Sessions and database batches. */
TQC_EXPORT int TQCCreateNewSession(void* engine, bool openExisting, bool addPreferenceItems);
TQC_EXPORT int TQCGetUntitledSessionFilePath(void* engine, char* out, int size);
TQC_EXPORT int TQCGetRecoveryFile(void* engine, char* out, int size);
TQC_EXPORT int TQCIsSessionDirty(void* engine, bool* out);
TQC_EXPORT int TQCSetSessionDirty(void* engine, bool dirty);
TQC_EXPORT int TQCBeginBatchDBOperation(void* engine);
TQC_EXPORT int TQCCommitBatchDBOperation(void* engine);
TQC_EXPORT int TQCSetSnapshotDirty(void* engine, bool dirty, bool notificationData);

/* Latency groups. */
TQC_EXPORT int TQCGetGroupInfo(void* engine, int group, ZCTQ_GROUP_INFO* out);

/* Remote control. */
TQC_EXPORT int TQCSetAndValidateRemoteControlParams(void* engine, ZCTQ_REMOTECONTROL_PREFERENCES* prefs,
                                                    ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                                    ZCTQ_RC_FAILED_PARAMS* keyboardProblems);
TQC_EXPORT int TQCGetRemoteControlPortsInfo(void* engine, const ZCTQ_REMOTECONTROL_PROTOCOL* protocol,
                                            ZCTQ_REMOTECONTROL_PORTS_INFO* out);
TQC_EXPORT int TQCRemoteCommandAborted(void* engine, int commandId);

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
/* <<< undo and clipboard */

#ifdef __cplusplus
}

/* Exported under its parameter-encoded name, as the GUI imports it. */
TQC_EXPORT int TQCIsRunningOnHarlenConsole(bool* out);
#endif

#endif /* TQC_API_H */
