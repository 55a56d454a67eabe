// Reading a bundle's information dictionary from an XML property list: the string values of the
// top-level dict, and the plug-in entries, whose values are a dict of strings ("CFPlugInFactories")
// and a dict of arrays of strings ("CFPlugInTypes"). Values of other kinds are skipped.
#include "platform/corefoundation/CFStandInObject.h"

#include <expat.h>

#include <cstdio>
#include <cstring>

namespace
{

// Deep enough for every entry read here (plist, dict, dict, array, string); deeper elements are
// passed over, so a hostile nesting costs nothing.
const int kMaxDepth = 8;

struct Node
{
    std::string element;
    std::string text; // of "key" and "string" elements
    std::vector<Node> children;
};

struct TreeReader
{
    Node root;
    std::vector<Node*> open; // the path from the root to the element being read
    int skipped = 0;         // elements open below kMaxDepth
};

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char**)
{
    auto* r = static_cast<TreeReader*>(data);
    if (r->skipped > 0 || static_cast<int>(r->open.size()) >= kMaxDepth)
    {
        ++r->skipped;
        return;
    }
    Node* parent = r->open.empty() ? &r->root : r->open.back();
    parent->children.emplace_back();
    parent->children.back().element = name;
    r->open.push_back(&parent->children.back());
}

void XMLCALL End(void* data, const XML_Char*)
{
    auto* r = static_cast<TreeReader*>(data);
    if (r->skipped > 0)
        --r->skipped;
    else if (!r->open.empty())
        r->open.pop_back();
}

void XMLCALL Text(void* data, const XML_Char* s, int len)
{
    auto* r = static_cast<TreeReader*>(data);
    if (r->skipped > 0 || r->open.empty())
        return;
    Node* node = r->open.back();
    if (node->element == "key" || node->element == "string")
        node->text.append(s, static_cast<size_t>(len));
}

// Calls `f(key, value)` for every key element of the dict followed by a value element.
template <typename F> void ForEachEntry(const Node& dict, F f)
{
    const Node* key = nullptr;
    for (const Node& child : dict.children)
    {
        if (child.element == "key")
            key = &child;
        else
        {
            if (key != nullptr)
                f(key->text, child);
            key = nullptr;
        }
    }
}

void ReadPlugInEntries(const std::string& key, const Node& value, cfstandin::PlugInInfo& plugIn)
{
    if (value.element != "dict")
        return;
    if (key == "CFPlugInFactories")
        ForEachEntry(value,
                     [&](const std::string& factory, const Node& function)
                     {
                         if (function.element == "string")
                             plugIn.factories[factory] = function.text;
                     });
    else if (key == "CFPlugInTypes")
        ForEachEntry(value,
                     [&](const std::string& type, const Node& factories)
                     {
                         if (factories.element != "array")
                             return;
                         std::vector<std::string>& list = plugIn.types[type];
                         list.clear();
                         for (const Node& factory : factories.children)
                             if (factory.element == "string")
                                 list.push_back(factory.text);
                     });
}

} // namespace

bool cfstandin::ReadInfoPlist(const std::string& file, std::map<std::string, std::string>& out,
                              PlugInInfo* plugIn)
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
    TreeReader reader;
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
    // The document element (plist) must hold a dict first; only that dict counts.
    if (!ok || reader.root.children.empty() || reader.root.children[0].children.empty() ||
        reader.root.children[0].children[0].element != "dict")
        return false;
    const Node& dict = reader.root.children[0].children[0];
    std::map<std::string, std::string> values;
    PlugInInfo entries;
    ForEachEntry(dict,
                 [&](const std::string& key, const Node& value)
                 {
                     if (value.element == "string")
                         values[key] = value.text;
                     else
                         ReadPlugInEntries(key, value, entries);
                 });
    out.swap(values);
    if (plugIn != nullptr)
        *plugIn = std::move(entries);
    return true;
}
