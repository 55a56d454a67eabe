// The folder domains and folder kinds by which the library locates the folders it works in.
#pragma once

namespace zxZefraV9_7
{

enum ZEFoldersDomain
{
    eSystemDomain = 0,
    eLocalDomain = 1,
    eUserDomain = 2
};

enum ZESystemFolders
{
    eSystemFolder = 0,
    eDesktopFolder = 1,
    ePreferencesFolder = 2,
    eZefraPreferencesFolder = 3,
    eTemporaryFolder = 4,
    eTrashFolder = 5,
    eCurrentFolder = 6,
    eRootFolder = 7,
    eLibrariesFolder = 8,
    eAudioComponentsFolder = 9,
    eCacheFolder = 10,
    eZefraCacheFolder = 11,
    eAppDataFolder = 12,
    eZefraAppDataFolder = 13,
    eSharedUserDataFolder = 14,
    eZefraSharedUserDataFolder = 15,
    eZefraScanViewFolder = 16,
    eZefraPreferencesFolder2 = 17
};

} // namespace zxZefraV9_7
