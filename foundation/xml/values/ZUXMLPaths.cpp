// File-system paths as element text.
#include "foundation/xml/values/ZUXMLPaths.h"

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{
namespace XML
{

CXMLElement* WriteToXML_ZTPathRef(const FM::ZCStPath& path, CXMLElement* element)
{
    if (element)
        element->SetText(path.GetPathString().c_str());
    return element;
}

void ReadFromXML_ZTPathRef(const CXMLElement* element, FM::ZCStPath& path)
{
    if (!element)
        return;
    // The text goes into a separate path first, so a text that gives an invalid path or an error
    // leaves the caller's path as it was.
    FM::ZCStPath read(element->GetText().c_str());
    if (read.IsValidSelf() && read.GetLastErr() == eNoErr)
        path = std::move(read);
}

} // namespace XML
} // namespace zxZefraV9_7
