// ZCXMLConfigFile: a flat configuration file in XML: one root whose leaf children are keys holding
// their values as text. Written whole through a temporary file, so a failed write keeps the old file.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/serial/ZCXMLFile.h"

#include <map>
#include <string>
#include <vector>

class ZCXMLConfigFile : public zxZefraV9_7::ZCXMLFile
{
public:
    // Binds the path; nothing is read.
    explicit ZCXMLConfigFile(const zxZefraV9_7::FM::ZCStPath& path);
    ~ZCXMLConfigFile() override;

    // Reads and parses the file; when that succeeds, indexes the root's direct children by name.
    // Clears the dirty flag. The file's error (eFMFileNotFound for a missing file, a parse error for
    // a damaged one).
    zxZefraV9_7::ZTErr Read() override;
    // Writes only a file without error that is dirty, then clears the flag; the last error. The
    // bytes go to a temporary file that is renamed over the old one.
    zxZefraV9_7::ZTErr Write() override;

    // True and the text when the key exists; false and the text untouched otherwise.
    bool GetConfigValue(const char* key, std::string& text) const;
    // Replaces an existing key's text (dirty when it changed) or appends a new leaf (dirty).
    void SetConfigValue(const char* key, const std::string& text);
    // The indexed key names, in ascending order.
    void GetNameList(std::vector<zxZefraV9_7::ZCFixedString<31>>& names) const;
    // Names the root element (a new file's root is named after the file).
    void SetRootName(const char* name);
    // Appends a non-leaf element to the root (the root takes it over); marks the file dirty.
    void AppendElement(zxZefraV9_7::XML::CXMLElement* element);

    bool IsDirty() const { return m_Dirty; }

private:
    void Index();

    std::map<std::string, zxZefraV9_7::XML::CXMLElement*> m_Names;
    bool m_Dirty;
};
