// The automixer window state's stored text.
#include "engine/core/automixer/ZUTamselWindowState.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <climits>
#include <cstdlib>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
// The writer and the reader share this name, so changing it also changes how stored text is
// recognised.
const char* const kRootName = "TamselWindowStates";

// Looks at direct children only and returns the first match, so a later duplicate is ignored.
const XML::CXMLElement* Child(const XML::CXMLElement& parent, const char* name)
{
    for (size_t i = 0; i < parent.GetSubElementCount(); ++i)
    {
        const XML::CXMLElement* child = parent.GetSubElement(i);
        if (child != nullptr && std::strcmp(child->GetName().c_str(), name) == 0)
            return child;
    }
    return nullptr;
}

// A decimal value of the child, cut to the int range; false without the child.
bool IntOf(const XML::CXMLElement& parent, const char* name, int& value)
{
    const XML::CXMLElement* child = Child(parent, name);
    if (child == nullptr)
        return false;
    // Text that is not a number reads as 0. Where long has 64 bits, 3000000000 is cut to
    // 2147483647 instead of wrapping to a negative value.
    long parsed = std::strtol(child->GetText().c_str(), nullptr, 10);
    if (parsed > INT_MAX)
        parsed = INT_MAX;
    if (parsed < INT_MIN)
        parsed = INT_MIN;
    value = int(parsed);
    return true;
}
} // namespace

bool WriteTamselWindowStates(const ZCTQ_TAMSEL_WINDOW_STATE_INFO& info, std::string& text)
{
    try
    {
        XML::CXMLElement root(kRootName);
        root.push_back(new XML::CXMLElement("OpenOrClose", info.OpenOrClose ? "1" : "0"));
        root.push_back(new XML::CXMLElement("Minimized", info.Minimized ? "1" : "0"));
        root.push_back(new XML::CXMLElement("TopPosition", std::to_string(info.TopPosition)));
        root.push_back(new XML::CXMLElement("LeftPosition", std::to_string(info.LeftPosition)));
        XML::CXMLTreeBuilder writer(root);
        // Cleared only once the tree is complete, so a failure while building it leaves the
        // caller's text as it was.
        text.clear();
        writer.WriteToString(text);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

// Empty text counts as success and changes nothing. Otherwise a field is overwritten only if its
// element is present, so the caller should fill info with defaults first; they remain for whatever
// the text lacks.
bool ReadTamselWindowStates(const std::string& text, ZCTQ_TAMSEL_WINDOW_STATE_INFO& info)
{
    if (text.empty())
        return true;
    try
    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder tree(root);
        if (tree.BuildFromSingleBuffer(text.data(), text.size()) != eNoErr)
            return false;
        // The builder's root is the document's element, or holds it.
        const XML::CXMLElement* states = &root;
        if (std::strcmp(root.GetName().c_str(), kRootName) != 0 && root.GetSubElementCount() == 1)
            states = root.GetSubElement(0);
        // The flags go through this integer, where any non-zero number means true, while the
        // positions below are read straight into info.
        int value = 0;
        if (IntOf(*states, "OpenOrClose", value))
            info.OpenOrClose = value != 0;
        if (IntOf(*states, "Minimized", value))
            info.Minimized = value != 0;
        IntOf(*states, "TopPosition", info.TopPosition);
        IntOf(*states, "LeftPosition", info.LeftPosition);
        return true;
    }
    catch (...)
    {
        return false;
    }
}
