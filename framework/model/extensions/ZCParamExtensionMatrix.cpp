// Matrix holder.
#include "framework/model/extensions/ZCParamExtensionMatrix.h"

#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{

// Stores its words and values in the extension itself rather than in per-setup data, so CreateCopy
// duplicates them; ReadFromXML and CreateData stay those of the base, and the values are not
// written to XML.
ZCParamExtensionMatrix::ZCParamExtensionMatrix(ZTResContainerType& container,
                                               zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtension(container, master)
{
}

ZCParamExtension* ZCParamExtensionMatrix::CreateCopy() const
{
    return new ZCParamExtensionMatrix(*this);
}

void ZCParamExtensionMatrix::WriteToXML(XML::CXMLElement* element) const
{
    if (element != nullptr)
        element->SetAttrib("Type", "Matrix");
}

} // namespace zxZefraV9_7
