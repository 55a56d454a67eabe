// ZCTQRCFile: the mapping editor's handle on one remote-control mapping file (.tqrc): reads it into
// the command list and writes the list back with the format's version, the editor's version and
// the 14-bit controller setting.
#pragma once

#include <string>

#include <wx/string.h>

#include "engineapi/TQCTypes.h"
#include "foundation/files/paths/ZCStPath.h"

class ZCCommandManager;

class ZCTQRCFile
{
public:
    // Results of Read besides 0 and -1.
    enum
    {
        kFileNotFound = -1002,
        kWrongRoot = 21,
        kWrongFileVersion = 22
    };

    ZCTQRCFile();
    explicit ZCTQRCFile(const wxString& path);

    void SetPath(const wxString& path);
    wxString GetPath() const;
    void SetVersion(const wxString& version) { m_Version = version; }
    void SetTrelliqVersion(const wxString& version) { m_TrelliqVersion = version; }
    // The application version last read from a file or written into one.
    const wxString& GetTrelliqVersion() const { return m_TrelliqVersion; }

    // The running application's bundle folder (outside a bundle, its program's folder); empty when it
    // cannot be had or is longer than 1024 bytes.
    static wxString GetApplicationPath();
    // The version text a file written by that application carries: its bundle's information string,
    // else its bundle version, cut before the first blank; "1.0.0.0" when there is none.
    static wxString ApplicationVersionOf(const wxString& applicationPath);

    // Reads the file into the manager: 0; -1 when some commands had problems (entered in the records,
    // which the caller clears; the others are in the list); kFileNotFound, kWrongRoot (also for a
    // document that does not parse) or kWrongFileVersion with the list untouched.
    int Read(ZCCommandManager& manager, ZCTQ_RC_FAILED_PARAMS* midiProblems,
             ZCTQ_RC_FAILED_PARAMS* keyProblems, bool& enable14BitCC);
    // Writes the manager's commands (dropping those without events) in place of the file: 0, or -1
    // with the file as it was.
    int Write(ZCCommandManager& manager, bool enable14BitCC);

private:
    zxZefraV9_7::FM::ZCStPath m_Path;
    wxString m_Version;
    wxString m_TrelliqVersion;
};
