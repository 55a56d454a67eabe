/*
 * Supplies the empty defaults that derived classes override.
 */
#include "engine/shared/utils/CXMLable.h"

CXMLable::~CXMLable() = default;

void CXMLable::ReadFromXML(const zxZefraV9_7::XML::CXMLElement*) {}

void CXMLable::WriteToXML(zxZefraV9_7::XML::CXMLElement*) const {}
