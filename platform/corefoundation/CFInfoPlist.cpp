// Reading a bundle's information dictionary: the string values of the top-level dict of an XML
// property list. Values of other kinds (numbers, booleans, arrays, nested dicts) are skipped.
#include "platform/corefoundation/CFStandInObject.h"

#include <expat.h>

#include <cstdio>
#include <cstring>

namespace
{

struct PlistReader
{
    std::map<std::string, std::string>* out = nullptr;
    int depth = 0; // 1 plist, 2 the top dict, 3 its entries
    bool topIsDict = false;
    bool sawTopDict = false;
    bool dictFound = false;
    std::string element; // the depth-3 element being read
    std::string text;
    std::string key;
    bool haveKey = false;
};

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char**)
{
    auto* r = static_cast<PlistReader*>(data);
    ++r->depth;
    if (r->depth == 2 && !r->sawTopDict)
    {
        r->sawTopDict = true;
        r->topIsDict = std::strcmp(name, "dict") == 0;
        r->dictFound = r->topIsDict;
    }
    if (r->depth == 3 && r->topIsDict)
    {
        r->element = name;
        r->text.clear();
    }
}

void XMLCALL End(void* data, const XML_Char*)
{
    auto* r = static_cast<PlistReader*>(data);
    if (r->depth == 3 && r->topIsDict)
    {
        if (r->element == "key")
        {
            r->key = r->text;
            r->haveKey = true;
        }
        else
        {
            if (r->haveKey && r->element == "string")
                (*r->out)[r->key] = r->text;
            r->haveKey = false;
        }
        r->element.clear();
    }
    else if (r->depth == 2)
        r->topIsDict = false; // only the first top-level dict counts
    --r->depth;
}

void XMLCALL Text(void* data, const XML_Char* s, int len)
{
    auto* r = static_cast<PlistReader*>(data);
    if (r->depth == 3 && r->topIsDict && (r->element == "key" || r->element == "string"))
        r->text.append(s, static_cast<size_t>(len));
}

} // namespace

bool cfstandin::ReadInfoPlist(const std::string& file, std::map<std::string, std::string>& out)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr)
        return false;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr)
    {
        std::fclose(f);
        return false;
    }
    std::map<std::string, std::string> values;
    PlistReader reader;
    reader.out = &values;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, Start, End);
    XML_SetCharacterDataHandler(parser, Text);
    bool ok = true;
    char buffer[8192];
    for (;;)
    {
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        bool last = n < sizeof buffer;
        if (XML_Parse(parser, buffer, static_cast<int>(n), last ? 1 : 0) == XML_STATUS_ERROR)
        {
            ok = false;
            break;
        }
        if (last)
            break;
    }
    if (std::ferror(f))
        ok = false;
    XML_ParserFree(parser);
    std::fclose(f);
    if (ok && reader.dictFound)
    {
        out.swap(values);
        return true;
    }
    return false;
}
