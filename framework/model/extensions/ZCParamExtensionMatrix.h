// ZCParamExtensionMatrix: a holder of two words and a list of numbers that a plug-in keeps with a
// parameter; the framework only copies it and names its kind in XML.
#pragma once

#include "framework/model/extensions/ZCParamExtension.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class ZCParamExtensionMatrix : public ZCParamExtension
{
public:
    ZCParamExtensionMatrix(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    // Only the attribute Type = "Matrix".
    void WriteToXML(XML::CXMLElement* element) const override;

    int64_t m_Word1 = 0;
    int64_t m_Word2 = 0;
    std::vector<double> m_Values;
};

} // namespace zxZefraV9_7
