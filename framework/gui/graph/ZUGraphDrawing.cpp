// Shared drawing steps and XML helpers of the graph primitives.
#include "framework/gui/graph/ZUGraphDrawing.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <ios>

using namespace zxZefraV9_7;

namespace zxGraphDrawing
{

// Gives the graph primitives common steps for placing and smoothing their lines, and common XML
// code for their line settings. The caller saves and restores the transformation around
// EnterUnitSpace, and passes the same flag to BeginAntialiasing and EndAntialiasing so that they
// match.
void EnterUnitSpace(const ZURect<short>& rect)
{
    // The origin moves to the bottom left, and the negative vertical scale makes values grow
    // upwards. With left 10, right 210, top 20 and bottom 120, the point (500, 1000) lands at
    // (110, 20).
    zxOGL::Draw::Translated(rect.left, rect.bottom, 0);
    zxOGL::Draw::Scaled((rect.right - rect.left) * 0.001, (rect.top - rect.bottom) * 0.001, 1);
}

void BeginAntialiasing(bool noAntialiasing)
{
    if (!noAntialiasing)
        zxOGL::Draw::EnableLineAntialiasing();
}

void EndAntialiasing(bool noAntialiasing)
{
    if (!noAntialiasing)
        zxOGL::Draw::DisableLineAntialiasing();
}

void WriteFlag(XML::CXMLElement* parent, const char* name, bool on)
{
    // A flag that is off leaves no element, so its absence reads as no change.
    if (on)
        parent->push_back(new XML::CXMLElement(name));
}

void WriteReal(XML::CXMLElement* parent, const char* name, double value)
{
    parent->push_back(new XML::CXMLElement(name, value, std::fixed));
}

float ReadFloat(const XML::CXMLElement* element)
{
    // The result when the reader stores nothing.
    float value = 0;
    XML::ReadFromXML_Float<float>(element, value);
    return value;
}

bool ReadLineSetting(const XML::CXMLElement* child, const LineSettings& settings)
{
    // The first four pointers must be valid; only xorMode may be null, and an "XOR" child then
    // counts as unknown. The result tells whether the child was a line setting.
    const ZCFixedString<31>& name = child->GetName();
    if (name == "LineColor")
        XML::ReadFromXML_ZCRGBAColor(child, *settings.color);
    else if (name == "LineThickness")
        *settings.thickness = ReadFloat(child);
    else if (name == "NoAntialiasing")
        *settings.noAntialiasing = true;
    else if (name == "Pattern")
        *settings.pattern = true;
    else if (name == "XOR" && settings.xorMode != nullptr)
        *settings.xorMode = true;
    else
        return false;
    return true;
}

void WriteLineSettings(XML::CXMLElement* parent, const ZCRGBAColor& color, float thickness,
                       bool noAntialiasing, bool pattern, const bool* xorMode)
{
    parent->push_back(XML::WriteToXML_ZCRGBAColor(color, new XML::CXMLElement("LineColor")));
    WriteReal(parent, "LineThickness", thickness);
    WriteFlag(parent, "NoAntialiasing", noAntialiasing);
    WriteFlag(parent, "Pattern", pattern);
    if (xorMode != nullptr)
        WriteFlag(parent, "XOR", *xorMode);
}

double ReadDouble(const XML::CXMLElement* element)
{
    double value = 0;
    XML::ReadFromXML_Float<double>(element, value);
    return value;
}

} // namespace zxGraphDrawing
