// CXMLTreeBuilder: parsing buffers into the root and writing the document back.
#include "foundation/xml/parse/CXMLTreeBuilder.h"

#include "foundation/xml/parse/ZCExpatXMLParser.h"
#include "foundation/files/mapped/ZCStFileReadMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/xml/parse/ZUXMLWriter.h"

#include <cstring>
#include <strings.h>

namespace zxZefraV9_7
{
namespace XML
{

// Joins one expat parser to one root element held by reference, which must outlive the builder.
// The build methods check their input and feed bytes to the parser, whose handlers fill the root;
// the write methods turn that root back into text. The parser also keeps the version and encoding
// of the declaration it read, so writing draws on both the tree and the parser. The parser is
// never reset here: after a final piece expat refuses more input, so a builder serves one
// document.
CXMLTreeBuilder::CXMLTreeBuilder(CXMLElement& root)
    : m_Root(root), m_Parser(new ZCExpatXMLParser(root)), m_IdleCallBack(nullptr), m_IdleValue(nullptr)
{
}

CXMLTreeBuilder::~CXMLTreeBuilder()
{
    delete m_Parser;
}

void CXMLTreeBuilder::SetParseLevel(unsigned int limit)
{
    m_Parser->SetParseLevel(limit);
}

void CXMLTreeBuilder::SetIdleCallBack(XMLIdleCallBack callBack, void* value)
{
    m_IdleCallBack = callBack;
    m_IdleValue = value;
}

ZTErr CXMLTreeBuilder::BuildFromSingleBuffer(const void* bytes, unsigned long length)
{
    // Four bytes is the length of the shortest document, such as <a/>, so a shorter buffer is
    // refused before expat sees it.
    if (!bytes || length < 4)
        return eMemNullPointer;
    bool complete = false;
    // The final flag makes expat report a document that stops before its end.
    return m_Parser->ParseBuffer(static_cast<const char*>(bytes), length, complete, true);
}

ZTErr CXMLTreeBuilder::BuildFromBuffer(const void* bytes, unsigned long length, bool& complete)
{
    // Set before the null check so that the caller's flag is valid on the error return too. A null
    // pointer with length 0 passes as an empty piece.
    complete = m_Parser->IsComplete();
    if (!bytes && length > 0)
        return eMemNullPointer;
    return m_Parser->ParseBuffer(static_cast<const char*>(bytes), length, complete, false);
}

ZTErr CXMLTreeBuilder::BuildFromZCStMemObj(const Utils::ZCStConstMemObj& block)
{
    // Success here doesn't mean that a tree was built: the root keeps the eXMLElementIncomplete
    // state given by the parser's constructor.
    if (block.Empty())
        return eNoErr;
    return BuildFromSingleBuffer(block.GetPtr(), block.GetPtrSize());
}

ZTErr CXMLTreeBuilder::BuildFromFile(const FM::ZCStPath& path)
{
    try
    {
        // The mapping must stay alive for the whole parse, since expat reads straight from it; it
        // ends when this block is left.
        Utils::ZCStFileReadMemObj mapped(path);
        return BuildFromZCStMemObj(mapped);
    }
    catch (...)
    {
        return eGenericErr;
    }
}

ZTErr CXMLTreeBuilder::BuildFromSingleBufferWithIdle(const void* bytes, unsigned long length)
{
    if (!bytes || length < 4)
        return eMemNullPointer;
    const char* next = static_cast<const char*>(bytes);
    unsigned long left = length;
    bool complete = false;
    while (left > 0)
    {
        // A length of 2500 gives pieces of 1024, 1024 and 452 bytes. left is reduced before the
        // parse, so it is 0 just for the last piece, which makes that one final. The callback runs
        // after that piece too, but not after one that fails.
        unsigned long piece = left > 1024 ? 1024 : left;
        left -= piece;
        ZTErr err = m_Parser->ParseBuffer(next, piece, complete, left == 0);
        if (err != eNoErr)
            return err;
        next += piece;
        if (m_IdleCallBack)
            m_IdleCallBack(m_IdleValue);
    }
    return eNoErr;
}

namespace
{

// The declaration line; the parts are each at most 31 characters, but together pass any small
// fixed buffer, so the line is built whole.
std::string DeclarationLine(const ZCFixedStringBase& version, const char* encoding)
{
    std::string line("<?xml");
    if (!version.empty())
        line.append(" version=\"").append(version.c_str()).append("\"");
    if (encoding && *encoding)
        line.append(" encoding=\"").append(encoding).append("\"");
    line.append("?>\n");
    return line;
}

bool HasByteAbove7F(const std::string& text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return true;
    return false;
}

} // namespace

bool CXMLTreeBuilder::FormatXMLDecl(std::string& decl) const
{
    const ZCFixedString<31>& version = m_Parser->GetVersion();
    const ZCFixedString<31>& encoding = m_Parser->GetEncoding();
    if (version.empty() && encoding.empty())
        return false;
    decl += DeclarationLine(version, encoding.c_str());
    return true;
}

void CXMLTreeBuilder::AppendDocument(std::string& text) const
{
    const size_t treeStart = text.size();
    // The tree goes in first because InsertXMLDecl has to look at the written bytes before it can
    // settle the encoding name. treeStart keeps text that was already in the string out of that
    // check and ahead of the declaration.
    AppendXMLToString(text, m_Root, false, true, 0);
    InsertXMLDecl(text, treeStart);
}

void CXMLTreeBuilder::InsertXMLDecl(std::string& text, size_t treeStart) const
{
    std::string decl;
    if (!FormatXMLDecl(decl))
        return;
    const char* encoding = m_Parser->GetEncoding().c_str();
    bool utf8 = strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "UTF8") == 0;
    bool wide = strncasecmp(encoding, "UTF-16", 6) == 0 || strncasecmp(encoding, "UTF16", 5) == 0;
    // With a parsed ISO-8859-1, a tree of plain ASCII keeps that name, while one holding é,
    // written as the bytes C3 A9, is declared UTF-8. A UTF-16 name is replaced even for plain
    // ASCII, since the text has one byte per character. A declaration without an encoding stays as
    // it was parsed.
    if (*encoding && !utf8 && (wide || HasByteAbove7F(text, treeStart)))
        decl = DeclarationLine(m_Parser->GetVersion(), "UTF-8");
    text.insert(treeStart, decl);
}

void CXMLTreeBuilder::WriteToString(std::string& text) const
{
    text.clear();
    AppendDocument(text);
}

} // namespace XML
} // namespace zxZefraV9_7

namespace zxZefraV9_7
{
namespace XML
{

ZTErr CXMLTreeBuilder::WriteToZCStMemObj(Utils::ZCStMemObj& block) const
{
    try
    {
        std::string text;
        AppendDocument(text);
        return block.Assign(text.data(), static_cast<unsigned long>(text.size()));
    }
    catch (...)
    {
        return eMemNewFailed;
    }
}

ZTErr CXMLTreeBuilder::AppendToOpenFile(ZTOpenFileType file) const
{
    // The whole text is built before the first write, so running out of memory here leaves the
    // file untouched.
    std::string text;
    try
    {
        AppendDocument(text);
    }
    catch (...)
    {
        return eMemNewFailed;
    }
    const char* next = text.data();
    uint64_t left = text.size();
    while (left > 0)
    {
        // WriteToFile may take fewer bytes than it was offered; next and left then move on by what
        // was written and the loop offers the rest.
        uint64_t written = 0;
        ZTErr err = FM::WriteToFile(file, next, left, written);
        if (err != eNoErr)
            return err;
        if (written == 0)
            return eFMWriteFailed; // no progress: stop rather than spin
        next += written;
        left -= written;
    }
    return eNoErr;
}

ZTErr CXMLTreeBuilder::WriteToDataFork(const FM::ZCStPath& path) const
{
    ZTOpenFileType file = FM::GetInvalidOpenFileRef();
    ZTErr err = FM::CreateAFile(path.GetPathRef(), eCreateOrTruncate, ePermReadWrite, file, 0644);
    if (err != eNoErr)
        return err;
    // The write result is held in err across the close, so the file is closed after a failed write
    // as well.
    err = AppendToOpenFile(file);
    FM::CloseFile(file);
    return err;
}

} // namespace XML
} // namespace zxZefraV9_7
