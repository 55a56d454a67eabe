// ZCXMLFile: whole-file reading and writing of an element tree.
#include "foundation/xml/serial/ZCXMLFile.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/files/scoped/ZCStFileCreate.h"

namespace zxZefraV9_7
{

// Ties a path to one element tree and moves the whole tree between file and memory through a
// CXMLTreeBuilder made for each call. Read and Write both check the path first and keep their
// result in m_LastErr.
ZCXMLFile::ZCXMLFile(const FM::ZCStPath& path) : m_Path(path), m_Root(path.GetBase().c_str(), "")
{
    m_LastErr = eNoErr;
}

ZCXMLFile::~ZCXMLFile() = default;

bool ZCXMLFile::PathIsUsable() const
{
    return m_Path.IsValidSelf() && m_Path.GetLastErr() == eNoErr;
}

ZTErr ZCXMLFile::PathError() const
{
    // The fallback keeps an invalid path that carries no error of its own from being reported as
    // success.
    return m_Path.GetLastErr() != eNoErr ? m_Path.GetLastErr() : eFMIllegalPathRef;
}

ZTErr ZCXMLFile::Read()
{
    if (!PathIsUsable())
        return m_LastErr = PathError();
    if (!m_Path.IsFile())
        return m_LastErr = eFMFileNotFound;
    // Emptied only after both path checks, so a missing file leaves the earlier tree in place.
    m_Root.Clear();
    XML::CXMLTreeBuilder builder(m_Root);
    return m_LastErr = builder.BuildFromFile(m_Path);
}

ZTErr ZCXMLFile::Write()
{
    if (!PathIsUsable())
        return m_LastErr = PathError();
    FM::ZCStFileCreate file(m_Path, eCreateOrTruncate, ePermWrite, 0644);
    if (file.GetLastErr() != eNoErr)
        return m_LastErr = file.GetLastErr();
    XML::CXMLTreeBuilder builder(m_Root);
    return m_LastErr = builder.AppendToOpenFile(file.GetFileRef());
}

} // namespace zxZefraV9_7
