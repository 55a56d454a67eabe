// Shared steps of the graph primitives' drawing: the unit space of a rectangle (x 0..1000 from the
// left edge, y 0..1000 from the bottom edge), the line settings they switch on and off, and the
// flag and real elements of their XML.
#pragma once

#include "foundation/base/ZURect.h"
#include "foundation/types/ZCRGBAColor.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

namespace zxGraphDrawing
{

// Translates to (left, bottom) and scales by a thousandth of the width and of the (negative) height.
void EnterUnitSpace(const zxZefraV9_7::ZURect<short>& rect);
// Line smoothing, unless the primitive's no-antialiasing flag is set.
void BeginAntialiasing(bool noAntialiasing);
void EndAntialiasing(bool noAntialiasing);

// An empty element of that name when the flag is set.
void WriteFlag(zxZefraV9_7::XML::CXMLElement* parent, const char* name, bool on);
// A real in fixed-point notation with six decimals.
void WriteReal(zxZefraV9_7::XML::CXMLElement* parent, const char* name, double value);
float ReadFloat(const zxZefraV9_7::XML::CXMLElement* element);

// The line settings of the line primitives: "LineColor", "LineThickness" and the flags
// "NoAntialiasing", "Pattern" and (where the primitive has it) "XOR".
struct LineSettings
{
    zxZefraV9_7::ZCRGBAColor* color;
    float* thickness;
    bool* noAntialiasing;
    bool* pattern;
    bool* xorMode; // null for a primitive without
};
// True when the child was one of the settings.
bool ReadLineSetting(const zxZefraV9_7::XML::CXMLElement* child, const LineSettings& settings);
// "LineColor", "LineThickness", then the flags that are set (no "XOR" for a null xorMode).
void WriteLineSettings(zxZefraV9_7::XML::CXMLElement* parent, const zxZefraV9_7::ZCRGBAColor& color,
                       float thickness, bool noAntialiasing, bool pattern, const bool* xorMode);
double ReadDouble(const zxZefraV9_7::XML::CXMLElement* element);

} // namespace zxGraphDrawing
