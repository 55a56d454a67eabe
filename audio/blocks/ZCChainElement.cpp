// A chain element forgets its source when it goes.
#include "audio/blocks/ZCChainElement.h"

ZCChainElement::~ZCChainElement()
{
    m_Source = nullptr;
}
