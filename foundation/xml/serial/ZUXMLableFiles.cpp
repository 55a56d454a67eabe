// ZCXMLable files.
#include "foundation/xml/serial/ZUXMLableFiles.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/serial/ZCXMLable.h"

namespace zxZefraV9_7
{
namespace XML
{

// Joins an object's XML description to the tree builder through a root element on the stack, so
// the whole tree is freed when either function returns.
ZTErr ReadZCXMLableFromFile(const FM::ZCStPath& path, ZCXMLable& object)
{
    CXMLElement root("Untitled", "");
    ZTErr err;
    {
        CXMLTreeBuilder builder(root);
        err = builder.BuildFromFile(path);
    }
    object.ReadFromXML(&root);
    return err;
}

ZTErr WriteZCXMLableToFile(const FM::ZCStPath& path, const ZCXMLable& object, const char* rootName)
{
    CXMLElement root(rootName != nullptr ? rootName : "", "");
    // The tree has to be filled before the builder writes it out.
    object.WriteToXML(&root);
    CXMLTreeBuilder builder(root);
    return builder.WriteToDataFork(path);
}

} // namespace XML
} // namespace zxZefraV9_7
