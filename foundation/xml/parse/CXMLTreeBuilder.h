// CXMLTreeBuilder: the one way the system parses XML into an element tree and writes a tree back as
// a document (with the XML declaration that was parsed, if any).
#pragma once

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/files/io/ZTOpenFileType.h"

#include <string>

namespace zxZefraV9_7
{
namespace XML
{

class ZCExpatXMLParser;
} // namespace XML

namespace Utils
{
class ZCStConstMemObj;
class ZCStMemObj;
} // namespace Utils

namespace FM
{
class ZCStPath;
} // namespace FM

namespace XML
{

typedef void (*XMLIdleCallBack)(void* value);

class CXMLTreeBuilder
{
public:
    // The builder fills the root in place and never owns it; hand in an empty element. The root is
    // eXMLElementIncomplete until its end tag has been read.
    explicit CXMLTreeBuilder(CXMLElement& root);
    ~CXMLTreeBuilder();
    CXMLTreeBuilder(const CXMLTreeBuilder&) = delete;
    CXMLTreeBuilder& operator=(const CXMLTreeBuilder&) = delete;

    // Elements deeper than the limit (document element 0) are dropped with their content. Default 512.
    void SetParseLevel(unsigned int limit);
    void SetIdleCallBack(XMLIdleCallBack callBack, void* value);

    // The whole document at once: eMemNullPointer for a null pointer or fewer than 4 bytes,
    // eXMLParserFailed for malformed or incomplete input (the elements read before the fault stay).
    ZTErr BuildFromSingleBuffer(const void* bytes, unsigned long length);
    // The next piece of a document that arrives in pieces; an unfinished document is no error here,
    // complete tells whether the document element has ended.
    ZTErr BuildFromBuffer(const void* bytes, unsigned long length, bool& complete);
    // 0 without parsing for an empty block; otherwise BuildFromSingleBuffer on its bytes.
    ZTErr BuildFromZCStMemObj(const Utils::ZCStConstMemObj& block);
    // Maps the whole file and parses it as BuildFromZCStMemObj does; eGenericErr when the file cannot
    // be opened or mapped.
    ZTErr BuildFromFile(const FM::ZCStPath& path);
    // As BuildFromSingleBuffer, in pieces of at most 1024 bytes with the idle callback after each.
    ZTErr BuildFromSingleBufferWithIdle(const void* bytes, unsigned long length);

    // False when no declaration was parsed; otherwise appends <?xml version=".." encoding=".."?> and
    // a line feed (each part only when it was parsed).
    bool FormatXMLDecl(std::string& decl) const;

    // For a writer that streams the document instead of writing the tree: puts the declaration that
    // was parsed (as the writers below give it) before the document text that starts at treeStart.
    void InsertXMLDecl(std::string& text, size_t treeStart) const;
    // The document text (declaration, if one was parsed, then the tree) replaces the string.
    void WriteToString(std::string& text) const;
    // The document text replaces the block's contents (no terminating NUL); eMemNewFailed when the
    // block could not grow.
    ZTErr WriteToZCStMemObj(Utils::ZCStMemObj& block) const;
    // Writes the document text at the file's position until every byte is written: 0 or the first
    // write error (the file keeps what was written before it).
    ZTErr AppendToOpenFile(ZTOpenFileType file) const;
    // Creates the file (or empties it; mode 0644, parent folders created), then AppendToOpenFile.
    // The error of creating the file, else the write result.
    ZTErr WriteToDataFork(const FM::ZCStPath& path) const;

    CXMLElement& GetRoot() const { return m_Root; }
    const ZCExpatXMLParser& GetParser() const { return *m_Parser; }

private:
    // The declaration as written. Tree text is UTF-8, so a parsed encoding under which the written
    // bytes would read differently (UTF-16, or non-ASCII text under another encoding) is written as
    // UTF-8.
    void AppendDocument(std::string& text) const;

    CXMLElement& m_Root;
    ZCExpatXMLParser* m_Parser;
    XMLIdleCallBack m_IdleCallBack;
    void* m_IdleValue;
};

} // namespace XML
} // namespace zxZefraV9_7
