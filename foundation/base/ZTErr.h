// ZTErr: the signed 32-bit result code of the foundation library and of the engine built on it.
// 0 is success, every failure is negative; the values are fixed because callers compare literals.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

typedef int32_t ZTErr;

// Every named code, grouped by the area that raises it. Gaps (-3, -3507, -8008, ...) are deliberate:
// those values are still failures, only without a name.
enum : ZTErr
{
    // General
    eNoErr = 0,
    eGenericErr = -1,
    eUserCanceled = -2,
    eExceptionErr = -4,
    eEndianError = -5,
    eThreadSafeError = -6,
    eSomeThingNotInitailzed = -7,
    eWrongObjectState = -8,
    eUninitalized = -9,
    eDeprecated = -10,
    eCommandLineParameter = -11,
    eNotANumber = -12,
    eNotJustANumber = -13,
    eNegativeNumber = -14,
    eTimeOut = -15,
    eCoreAudioFailed = -16,

    // File manager
    eFMNoSuchVolume = -1001,
    eFMFileNotFound = -1002,
    eFMFileAllreadyExists = -1003,
    eFMAllreadyOpenWithWritePerm = -1004,
    eFMEndOfFile = -1005,
    eFMPermissionErr = -1006,
    eFMBusyErr = -1007,
    eFMOpenFailed = -1008,
    eFMTranslateFileNameFailed = -1009,
    eFMZTPathRefCreationFailed = -1010,
    eFMReadFailed = -1011,
    eFMIllegalPathRef = -1012,
    eFMFileNotOpened = -1013,
    eFMFileSizeTooBig = -1014,
    eFMNoSuchDomain = -1015,
    eFMNoSuchSystemFolder = -1016,
    eFMWrongParameters = -1017,
    eFMIsNotAFolder = -1018,
    eFMIsAFolder = -1019,
    eFMIsNotAFile = -1020,
    eFMIsAFile = -1021,
    eFMDeleteFailed = -1022,
    eFMCreateFailed = -1023,
    eFMPathTooLong = -1024,
    eFMIOError = -1025,
    eFMIllegalOpenFileRef = -1026,
    eFMDiskFull = -1027,
    eFMFileNotEmpty = -1028,
    eFMEndOfFolder = -1029,
    eFMSamePath = -1030,
    eFMPathTooShort = -1031,
    eFMIncompletePath = -1032,
    eFMIsNoAFileSystemLink = -1033,
    eFMSymlinkBroken = -1034,
    eFMMoveFailed = -1035,
    eFMWriteFailed = -1036,
    eFMTooManyOpenFiles = -1037,
    eFMTooManySymlinks = -1038,

    // System
    eGenericSystemError = -2000,
    eSysNoEnvironmentVariable = -2001,
    eDLLLoadingFailed = -2002,
    eFuncPoinerNotFound = -2003,
    eDLLNotFound = -2004,

    // Resource manager
    eRMResNotFound = -3000,
    eRMResExists = -3001,
    eRMContainerNotFound = -3002,
    eRMResRefNotFound = -3003,
    eRMInvalidResRef = -3004,
    eRMInvalidResContainer = -3005,
    eRMInvalidNativeResContainer = -3006,
    eRMAttachResContainerFailed = -3007,
    eRMInvalidResID = -3008,
    eRMResUpdateFailed = -3009,

    // Graphics and plug-in GUIs
    eGMIsNotInitailzed = -3500,
    eGMInvalidImage = -3501,
    eGMGenericErr = -3502,
    eGMNoCurrentContext = -3503,
    eGUISkinNotFound = -3504,
    eGMNoVertices = -3505,
    eGMNoColors = -3506,
    eGMIncompatibleOGLVersion = -3508,
    eGMNoDeviceContext = -3509,
    eGMNoPixelFormat = -3510,
    eGMNoOGLContext = -3511,
    eGMNoOGLContextSharing = -3512,
    eGMUnsupportedImageFormat = -3513,
    eGMUninitializedContext = -3514,
    eControlOutOfRange = -3515,
    eGMUninitializedFont = -3516,
    eGMInvalidFontDrawMethod = -3517,
    eGMUnreleasedTextures = -3518,
    eGMWrongThread = -3519,

    // Memory blocks, pointers, instantiation
    eMemNewFailed = -4001,
    eMemNewTPtrFailed = -4002,
    eMemNullPointer = -4003,
    eMemObjNotInitialized = -4004,
    eMemBuffTooShort = -4005,
    eInstanciationFailed = -4006,
    eMemAddressSpaceError = -4007,
    eMemBadPointer = -4008,
    eMemOutOfMemory = -4009,

    // XML
    eXMLParserFailed = -6001,
    eXMLTreeNotValid = -6002,
    eXMLTreeEmpty = -6003,
    eXMLElementMissing = -6004,
    eXMLElementUninitalized = -6005,
    eXMLElementIncomplete = -6006,
    eXMLAttribMissing = -6007,

    // Preset files
    ePresetFileProblem = -7860,
    eInvalidFileFormatProblem = -7861,
    ePresetLockedProblem = -7862,
    ePresetInfoNotFound = -7863,

    // Plug-in data
    eDuplicatePluginSpecificTag = -7959,
    ePluginSpecifcNotExisting = -7960,
    eBuffSizeToSmall = -7961,
    eCreatingPopupWhereAnItemExists = -7962,
    eDeletePluginSpecifcFailed = -7963,
    eFactoryPresetNumOutOfRange = -7964,
    eNoFactoryPresets = -7965,
    eLoadPresetToPlugin_vec_empty = -7966,
    eFactoryPresetNotFound = -7967,
    eCantCreateUserPrefFile = -7968,
    eDataFormatNotSupported = -7969,
    eCantLoadProcessFunction = -7970,
    eIllegalChunkIndex = -7971,
    eIllegalChunkID = -7972,
    eIllegalChunkVersion = -7973,

    // Plug-in loading and instantiation
    eNotAPluginFile = -8001,
    eFaildToLoadPluginDLL = -8002,
    eNoPluginManager = -8003,
    eGetAvailablePluginsFailed = -8004,
    eNoPluginsAvailable = -8005,
    ePluginSubComponentNotFound = -8006,
    ePluginOpenFailed = -8007,
    eSubComponentRejected = -8009,
    eIncompatibleNumOfIOs = -8010,
    eStemProblem = -8011,
    eComponentTypeNotSupported = -8012,
    ePluginNotLoaded = -8013,
    ePluginInstanceNotCreate = -8014,
    ePluginAlgNotCreate = -8015,
    ePluginGUINotCreate = -8016,

    // Network shell
    eNetShellInitFailed = -9001,

    // Communication sockets
    eCommEndOfRecievedMessage = -11001,
    eCommSocketDisconnected = -11002,

    // Event handling
    eZMEventNotHandled = -12001
};

// The symbolic name of a code ("eFMFileNotFound"), or "eUnknownErr" for a value without a name.
// The text is static and never freed.
const char* ZTErrName(int code);

} // namespace zxZefraV9_7
