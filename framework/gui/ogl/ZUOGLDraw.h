// zxOGL::Draw: the thin fixed-function OpenGL drawing layer of plug-in GUIs (colours, lines,
// rectangles, polygons, stencil clipping, XOR drawing, transformations, textures and the line-strip
// graph drawer). Everything draws in the current context under the projection the host has set.
#pragma once

#include "foundation/base/ZURect.h"
#include "foundation/types/ZCPoint2D.h"
#include "foundation/types/ZCRGBAColor.h"

#include <cstdint>

namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}

namespace Draw
{

// How DrawLineStripGraph draws a node's vertices.
struct LineStripDrawProperties
{
    zxZefraV9_7::ZURect<short> rect;
    bool noAntialiasing = false;
    bool dashed = false;
    bool xorMode = false;
    float lineWidth = 1.0f;
};

// OpenGL's values, passed on unchanged.
enum EFace : unsigned
{
    eFront = 0x0404,
    eBack = 0x0405,
    eFrontAndBack = 0x0408
};
enum EPolygonMode : unsigned
{
    ePoint = 0x1B00,
    eLine = 0x1B01,
    eFill = 0x1B02
};
// 1 selects GL_NOTEQUAL, every other value GL_EQUAL.
enum EStencilFunc : int
{
    eStencilEqual = 0,
    eStencilNotEqual = 1
};

void SetColor(const zxZefraV9_7::ZCRGBAColor& color);
void SetColorUB(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void SetColorUB(uint8_t r, uint8_t g, uint8_t b);
// Alpha is ignored.
void SetColorUB(const zxZefraV9_7::ZCRGBAColor& color);
void SetColorF(float r, float g, float b, float a);
void SetColorF(float r, float g, float b);
void SetClearColor(const zxZefraV9_7::ZCRGBAColor& color);
// 0 or less gives 1.
void SetLineThickness(float width);
void SetLinePattern(int factor, uint16_t pattern);
void DisableLinePattern();
void EnableLineAntialiasing();
void DisableLineAntialiasing();
void EnablePolygonAntialiasing();
void DisablePolygonAntialiasing();
void EnablePolygonMode();
void SetPolygonMode(EFace face, EPolygonMode mode);
void DisablePolygonMode();
void EnableXorMode();
void DisableXorMode();

void DrawRect(const zxZefraV9_7::ZURect<short>& rect);
void DrawRect(const zxZefraV9_7::ZURect<float>& rect);
void DrawWireRect(const zxZefraV9_7::ZURect<short>& rect);
void DrawWireRect(const zxZefraV9_7::ZURect<float>& rect);
void DrawSolidRect(const zxZefraV9_7::ZURect<short>& rect);
void DrawSolidRect(const zxZefraV9_7::ZURect<float>& rect);
void DrawXorWireRect(const zxZefraV9_7::ZURect<short>& rect);
void DrawStraightLine(const zxZefraV9_7::ZCPoint2D<short>& a, const zxZefraV9_7::ZCPoint2D<short>& b);
void DrawStraightLine(const zxZefraV9_7::ZCPoint2D<float>& a, const zxZefraV9_7::ZCPoint2D<float>& b);
void DrawLineStrip(const zxZefraV9_7::ZCPoint2D<short>* points, unsigned long count);
void DrawLineStrip(const zxZefraV9_7::ZCPoint2D<float>* points, unsigned long count);
void DrawPolygon(const zxZefraV9_7::ZCPoint2D<short>* points, unsigned long count);
void DrawPolygon(const zxZefraV9_7::ZCPoint2D<float>* points, unsigned long count);

void Translated(double x, double y, double z);
void Scaled(double x, double y, double z);
void SaveTransformationState();
void RestoreLastTransformation();
void GetModelViewMatrix(float* destination);

// What is drawn next marks the stencil buffer only.
void TurnStencilCaptureOn();
void UseStencilCapture(EStencilFunc func);
// Later drawing lands only inside the rectangle.
void LimitDrawToRectWithStencil(const zxZefraV9_7::ZURect<short>& rect);
void LimitDrawToRect(const zxZefraV9_7::ZURect<short>& rect, const zxZefraV9_7::ZURect<short>& unused);
void UnLimitDrawToRect();
void UnLimitDrawToRectWithStencil();
void DisableStencil();

// Deletes the texture when OpenGL knows it; the name becomes 0.
void TextureDispose(uint32_t& texture);
void TextureRecordFromScene(uint32_t& texture, const zxZefraV9_7::ZURect<short>& rect);
void DrawTextureToRect(uint32_t texture, const zxZefraV9_7::ZURect<int>& rect);
void DrawTextureToRectTheOldWay(uint32_t texture, const zxZefraV9_7::ZURect<int>& rect);

// The node's vertices as one line strip in the rectangle, in thousandths of it (y from the bottom).
void DrawLineStripGraph(const zxOGL::Utils::ZCDrawNode& node, const LineStripDrawProperties& properties);

} // namespace Draw
} // namespace zxOGL
