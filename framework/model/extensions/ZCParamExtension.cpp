// The extension base: no XML, no data.
#include "framework/model/extensions/ZCParamExtension.h"

namespace zxZefraV9_7
{

// Supplies the neutral defaults of an extension: the data pointer starts null, XML is ignored and
// no data is created, so a kind overrides only what it needs and must cope with missing data.
ZCParamExtension::Data::~Data() = default;

ZCParamExtension::ZCParamExtension(ZTResContainerType& container,
                                   zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : RM::ZCResContainerUser(container), zxOGL::Draw::ZCNonSharedTexturesClientOwner(master), m_Data(nullptr)
{
}

// m_Data is left alone because copies share the pointer; deleting it here would free it under
// them.
ZCParamExtension::~ZCParamExtension() = default;

void ZCParamExtension::ReadFromXML(const XML::CXMLElement*) {}

void ZCParamExtension::WriteToXML(XML::CXMLElement*) const {}

ZCParamExtension::Data* ZCParamExtension::CreateData() const
{
    return nullptr;
}

} // namespace zxZefraV9_7
