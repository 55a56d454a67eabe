/*
 * Copies and empties the record of one copied plug-in: its number, two memory objects and two XML
 * elements.
 */
#include "engine/core/clipboard/ClipboardData.h"

using namespace zxZefraV9_7;

ClipboardData::ClipboardData() : value(0) {}

ClipboardData::ClipboardData(int value_, const XML::CXMLElement& a, const XML::CXMLElement& b)
    : value(value_), setupA(a), setupB(b)
{
}

// Members are copied by hand here, in operator= and in Clear, so a new field must be added to all
// three or copies lose it silently.
ClipboardData::ClipboardData(const ClipboardData& other)
    : value(other.value), first(other.first), second(other.second), setupA(other.setupA), setupB(other.setupB)
{
}

ClipboardData& ClipboardData::operator=(const ClipboardData& other)
{
    if (this != &other)
    {
        value = other.value;
        first = other.first;
        second = other.second;
        setupA = other.setupA;
        setupB = other.setupB;
    }
    return *this;
}

void ClipboardData::Clear()
{
    value = 0;
    first.DisposePtr();
    second.DisposePtr();
    setupA.Clear();
    setupB.Clear();
}
