// Bundles of the CoreFoundation stand-in. A bundle is a folder holding Contents/Info.plist (an XML
// property list whose top-level strings form the information dictionary, beside the plug-in entries of
// CFPlugIn.h), the executable
// Contents/MacOS/<CFBundleExecutable> (an ELF shared object, opened with dlopen) and its resources
// under Contents/Resources. One bundle object exists per folder: creating a bundle for a folder that
// already has one returns that object with one more reference.
#pragma once

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

CF_EXTERN_C_BEGIN

CFTypeID CFBundleGetTypeID(void);

// The bundle object of an existing folder (its information dictionary is read now; a folder without
// one has an empty dictionary); null when the URL is null or names no folder. Nothing is loaded.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);

// The bundle of the running program: the folder three levels above /proc/self/exe when the program
// lies at X/Contents/MacOS/<name>, else the program's folder. Lent, never freed; its executable is
// the program itself and counts as loaded.
CFBundleRef CFBundleGetMainBundle(void);

// Opens the executable with every symbol bound now and kept local to it; true on success and when
// it is loaded already. False when the bundle names no existing executable or dlopen refuses it.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
void CFBundleUnloadExecutable(CFBundleRef bundle);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
// The dynamic linker's message of the last failed load of this bundle; empty when none. Lent.
const char* CFStandInBundleGetLoadError(CFBundleRef bundle);

// The address of the function of exactly that name, loading the executable first when needed;
// null when the bundle cannot be loaded or has no such name.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// Contents/MacOS/ followed by CFBundleExecutable (or, without that key, the folder's name without
// its extension); null when that file does not exist.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
// URLs of the files in Contents/Resources (or its sub-folder) whose extension is the type, in name
// order; an empty array when there are none.
CFArrayRef CFBundleCopyResourceURLsOfType(CFBundleRef bundle, CFStringRef resourceType,
                                          CFStringRef subDirName);
// The URL of Contents/Resources[/subDir]/name[.type] when that file exists; else null.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName);

// A string of the information dictionary, lent by the bundle; null when the key is absent.
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);

// Among the bundle objects that exist now (the main bundle once asked for), the first made whose
// CFBundleIdentifier is the text; lent; null when none has it.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);

// Among the bundle objects that exist now, the one whose executable is the loaded file holding the
// address (a function, or the type information of a class); lent; null when no bundle's is.
CFBundleRef CFStandInBundleGetBundleForAddress(const void* address);

// The text of the key in the string table Contents/Resources/<tableName>.strings ("Localizable" when
// the name is null or empty): UTF-8 lines of the form "key" = "value"; with /* */ and // comments and
// the escapes \" \\ \n \r \t and \Uxxxx. An entry that does not parse is skipped up to the end of
// its line. A missing key or table gives a copy of the value (the key when the value is null).
// Tables are read once per bundle object.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName);

// True when the folder is a package: it holds Contents/PkgInfo (type and creator, 8 bytes) or a
// readable Contents/Info.plist. The codes come from PkgInfo, else from CFBundlePackageType and
// CFBundleSignature, else '????'. Either output may be null.
Boolean CFBundleGetPackageInfoInDirectory(CFURLRef url, UInt32* packageType, UInt32* packageCreator);
void CFBundleGetPackageInfo(CFBundleRef bundle, UInt32* packageType, UInt32* packageCreator);

CF_EXTERN_C_END
