// Reading and writing the mapping file, through the one mapping-file format of remote control.
#include "rceditor/model/ZCTQRCFile.h"

#include <string.h>

#include <memory>

#include "foundation/base/ZCFixedString.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/files/io/ZUWholeFile.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "rceditor/model/ZCCommandManager.h"
#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/mapping/ZCRemoteControlMappingFile.h"
#include "remote/mapping/ZURemoteMappingForms.h"

using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Moves a mapping between a file on disk and a ZCCommandManager. Read lets
// ZCRemoteControlMappingFile parse the file, turns its first problem into one of the class's
// result codes, and otherwise hands the command list to the manager. Write goes the other way: it
// puts the manager's element under a new root, turns the tree into text and replaces the file with
// it. Both work on the path last set and record the application version in m_TrelliqVersion.
const size_t kLongestApplicationPath = 1024;

} // namespace

ZCTQRCFile::ZCTQRCFile() : m_Version(kRemoteMappingFileVersion), m_TrelliqVersion(kRemoteMappingFileVersion)
{
}

ZCTQRCFile::ZCTQRCFile(const wxString& path) : ZCTQRCFile()
{
    SetPath(path);
}

void ZCTQRCFile::SetPath(const wxString& path)
{
    m_Path = zxZefraV9_7::FM::ZCStPath(path.utf8_str().data());
}

wxString ZCTQRCFile::GetPath() const
{
    return wxString::FromUTF8(m_Path.c_str());
}

wxString ZCTQRCFile::GetApplicationPath()
{
    zxZefraV9_7::FM::ZCStPath path;
    zxZefraV9_7::Utils::GetPathToCurrentApplication(path);
    const char* text = path.c_str();
    if (strlen(text) > kLongestApplicationPath)
        return wxString();
    return wxString::FromUTF8(text);
}

wxString ZCTQRCFile::ApplicationVersionOf(const wxString& applicationPath)
{
    zxZefraV9_7::ZCFixedString<511> version;
    if (!applicationPath.empty())
        zxZefraV9_7::Utils::GetVersionString(zxZefraV9_7::FM::ZCStPath(applicationPath.utf8_str().data()),
                                             version, false);
    std::string text = version.c_str();
    // Keeps what precedes the first blank: "2.1.0 build 7" becomes "2.1.0". Without a blank, find
    // gives npos and the whole text stays; a leading blank leaves nothing, so the default version
    // is returned.
    text = text.substr(0, text.find(' '));
    return text.empty() ? wxString(kRemoteMappingFileVersion) : wxString::FromUTF8(text.c_str());
}

int ZCTQRCFile::Read(ZCCommandManager& manager, ZCTQ_RC_FAILED_PARAMS* midiProblems,
                     ZCTQ_RC_FAILED_PARAMS* keyProblems, bool& enable14BitCC)
{
    // Cleared before anything can fail, so a caller sees false after an unsuccessful read.
    enable14BitCC = false;
    ZCRemoteControlMappingFile file;
    std::unique_ptr<ZCTQ_RC_FAILED_PARAMS> fileProblems(new ZCTQ_RC_FAILED_PARAMS());
    if (file.Read(m_Path.c_str(), fileProblems.get()) != 0)
    {
        // Only the first recorded problem decides the result; a failure that recorded none counts
        // as a wrong root.
        const int problem = fileProblems->count > 0 ? fileProblems->entries[0].code : eRCWrongRoot;
        if (problem == eRCFileNotFound)
            return kFileNotFound;
        return problem == eRCWrongFileVersion ? kWrongFileVersion : kWrongRoot;
    }
    // Taken before the commands are loaded, so the version and the 14-bit setting are set even
    // when the result is -1.
    m_TrelliqVersion = wxString::FromUTF8(file.ApplicationVersion().c_str());
    enable14BitCC = file.Enable14BitCC();
    return manager.SetCommandsFromXMLElement(file.CommandList(), midiProblems, keyProblems) ? 0 : -1;
}

int ZCTQRCFile::Write(ZCCommandManager& manager, bool enable14BitCC)
{
    try
    {
        const wxString version = ApplicationVersionOf(GetApplicationPath());
        m_TrelliqVersion = version;
        std::unique_ptr<CXMLElement> root(NewRemoteMappingRoot(version.utf8_str().data(), enable14BitCC));
        root->push_back(manager.GetCommandsInXMLElement());
        std::string text;
        // The text is complete in memory before the file is touched, so an exception up to here
        // leaves the old mapping in place.
        zxZefraV9_7::XML::CXMLTreeBuilder(*root).WriteToString(text);
        // The whole document replaces the file at once: the engine watching it, or a full disk, never
        // sees half a mapping.
        if (m_Path.GetPathRef() == nullptr)
            return -1;
        return zxZefraV9_7::FM::ReplaceFileContents(m_Path.GetPathRef(), text.data(), text.size(), 0644) == 0
                   ? 0
                   : -1;
    }
    catch (...)
    {
        return -1;
    }
}
