// ClipboardData: a copied plug-in: its slot data in setup A and in setup B of the rack preset.
#pragma once

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/tree/CXMLElement.h"

struct ClipboardData
{
    ClipboardData();
    ClipboardData(int value, const zxZefraV9_7::XML::CXMLElement& setupA,
                  const zxZefraV9_7::XML::CXMLElement& setupB);
    ClipboardData(const ClipboardData& other);
    ClipboardData& operator=(const ClipboardData& other);
    void Clear();

    int value;                             // 0 for a copied plug-in
    zxZefraV9_7::Utils::ZCStMemObj first;  // filled by no clipboard operation
    zxZefraV9_7::Utils::ZCStMemObj second; // filled by no clipboard operation
    zxZefraV9_7::XML::CXMLElement setupA;
    zxZefraV9_7::XML::CXMLElement setupB;
};
