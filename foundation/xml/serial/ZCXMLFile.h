// ZCXMLFile: an XML file on a path with its root element, read and written whole. The root survives
// between calls, so Write after Read writes what was read with any changes made in between.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{

class ZCXMLFile : public ZUValidatable
{
public:
    // The root is named after the path's base name, with an empty text; state 0.
    explicit ZCXMLFile(const FM::ZCStPath& path);
    ~ZCXMLFile() override;

    // eFMFileNotFound when the path is not a file; otherwise the root is emptied and the file parsed
    // into it. An invalid path gives its error state. The result is kept as the state.
    virtual ZTErr Read();
    // Creates or empties the file (mode 0644) and writes the root without an XML declaration. The
    // creation error, the write result or the path's error state; kept as the state.
    virtual ZTErr Write();

    ZTErr GetState() const { return m_LastErr; }
    const FM::ZCStPath& GetPath() const { return m_Path; }
    XML::CXMLElement& GetRoot() { return m_Root; }
    const XML::CXMLElement& GetRoot() const { return m_Root; }

private:
    bool PathIsUsable() const;
    ZTErr PathError() const;

    FM::ZCStPath m_Path;
    XML::CXMLElement m_Root;
};

} // namespace zxZefraV9_7
