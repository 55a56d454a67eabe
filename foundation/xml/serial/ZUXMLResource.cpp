// XML resources through the resource manager.
#include "foundation/xml/serial/ZUXMLResource.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/resources/records/ZCResInfo.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/resources/manager/ZUResourceManager.h"

namespace zxZefraV9_7
{
namespace XML
{

// Lets the resource manager hold XML resources as element trees. One table of conversions is
// passed to both loading and adding: the load conversion parses bytes into a new CXMLElement, the
// store conversion writes an element back as text, and the release conversion deletes it. The
// loaded data pointer is therefore really an element pointer, and the kind in the table is what a
// lookup compares before it casts.
const RM::ZSResConvertFuncs& GetXMLResConvertFuncs()
{
    // Static, so the reference handed out stays valid after the call.
    static const RM::ZSResConvertFuncs funcs = {ResToXMLConvert, XMLToResConvert, ReleaseXMLConvert, nullptr,
                                                ZCFourCC(kXMLResKind)};
    return funcs;
}

ZTErr GetXMLResource(ZTResContainerType container, const ZCFixedString<31>& type, short id,
                     CXMLElement*& element, ZTResourceType& resource)
{
    element = nullptr;
    resource = nullptr;
    ZTResourceType loaded = nullptr;
    ZTErr err = RM::GetAResource(container, type, id, loaded, &GetXMLResConvertFuncs(), 0);
    if (err != eNoErr)
        return err;
    // A record loaded earlier with other conversions holds bytes, not an element.
    if (loaded->m_Kind != ZCFourCC(kXMLResKind))
    {
        // The caller gets a null resource on failure, so the one loaded here has to be released
        // here; the failure of GetResData below does the same.
        RM::ReleaseResource(loaded);
        return eXMLTreeNotValid;
    }
    void* data = nullptr;
    err = RM::GetResData(loaded, data);
    if (err != eNoErr)
    {
        RM::ReleaseResource(loaded);
        return err;
    }
    // Both outputs are set only once nothing can fail any more.
    element = static_cast<CXMLElement*>(data);
    resource = loaded;
    return eNoErr;
}

ZTErr AddXMLResource(ZTResContainerType container, const ZCFixedString<31>& type, short id,
                     CXMLElement* element, ZTResourceType& resource)
{
    resource = nullptr;
    if (element == nullptr)
        return eMemNullPointer;
    // The size 1 matches what ResToXMLConvert reports: the data is an element object, not a run of
    // bytes.
    return RM::AddResource(container, type, id, element, 1, resource, &GetXMLResConvertFuncs(), 0);
}

ZTErr ResToXMLConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize, void*)
{
    outData = nullptr;
    outSize = 0;
    CXMLElement* element = new CXMLElement();
    ZTErr err;
    {
        // The inner block ends the builder, which works on the element, before the element can be
        // deleted below.
        CXMLTreeBuilder builder(*element);
        err = builder.BuildFromSingleBuffer(data, size);
    }
    if (err != eNoErr)
    {
        delete element;
        return err;
    }
    outData = element;
    outSize = 1;
    return eNoErr;
}

ZTErr XMLToResConvert(void* data, unsigned long, void*& outData, unsigned long& outSize, void*)
{
    outData = nullptr;
    outSize = 0;
    if (data == nullptr)
        return eMemNullPointer;
    Utils::ZCStMemObj block;
    CXMLTreeBuilder builder(*static_cast<CXMLElement*>(data));
    ZTErr err = builder.WriteToZCStMemObj(block);
    if (err != eNoErr)
        return err;
    // Passes the text block to the caller, so it outlives the local object; on the earlier returns
    // the outputs are still null and 0.
    block.GiveAway(outData, outSize);
    return eNoErr;
}

ZTErr ReleaseXMLConvert(void* data, void*)
{
    delete static_cast<CXMLElement*>(data);
    return eNoErr;
}

} // namespace XML
} // namespace zxZefraV9_7
