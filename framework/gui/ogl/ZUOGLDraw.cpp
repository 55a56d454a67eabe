// The drawing layer's free functions.
#include "framework/gui/ogl/ZUOGLDraw.h"

#include "hosting/gui/ZUOGLUtils.h"
#include "pluginapi/ZCDrawNode.h"

#include <GL/gl.h>

#include <iostream>

using namespace zxZefraV9_7;

namespace zxOGL
{
namespace Draw
{

namespace
{

// Wraps immediate OpenGL state and drawing calls for rectangles, lines, polygons, stencil limits
// and textures. The rectangle calls funnel into one quad routine and the point calls into another,
// both reading the caller's memory during the call. Several functions come in pairs that push and
// pop OpenGL's attribute or matrix stack, so calls must be balanced and nested in order. The
// stencil functions instead share one buffer: a new capture wipes the previous one.
template <typename T, GLenum kType> void DrawRectT(const ZURect<T>& r)
{
    const T v[8] = {r.left, r.top, r.left, r.bottom, r.right, r.bottom, r.right, r.top};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, kType, 0, v);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The mode is set for front faces. The corners run counter-clockwise when top appears above
// bottom, which is OpenGL's default front; a rectangle with left and right swapped faces backwards
// and keeps the back mode. The pop brings back the caller's polygon mode.
template <typename T> void RectInMode(const ZURect<T>& r, GLenum mode)
{
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT, mode);
    DrawRect(r);
    glPopAttrib();
}

template <typename T, GLenum kType>
void DrawPoints(const ZCPoint2D<T>* points, unsigned long count, GLenum mode)
{
    if (points == nullptr || count == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, kType, 0, points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    // OpenGL still holds the pointer after this, but with the array disabled it is not read, so
    // the caller may free the points.
    glDisableClientState(GL_VERTEX_ARRAY);
}

void PrintPolygonMode(const char* what)
{
    // The query writes two values, the front mode and the back mode, so one integer would not be
    // enough room.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    std::cout << what << Utils::OGLEnumToString(static_cast<uint32_t>(modes[0])) << ", "
              << Utils::OGLEnumToString(static_cast<uint32_t>(modes[1])) << std::endl;
}

} // namespace

void SetColor(const ZCRGBAColor& c)
{
    glColor4ub(c.red, c.green, c.blue, c.alpha);
}

void SetColorUB(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    glColor4ub(r, g, b, a);
}

void SetColorUB(uint8_t r, uint8_t g, uint8_t b)
{
    glColor3ub(r, g, b);
}

// Alpha is dropped and OpenGL sets it to 1, unlike SetColor, which passes it on.
void SetColorUB(const ZCRGBAColor& c)
{
    glColor3ub(c.red, c.green, c.blue);
}

void SetColorF(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void SetColorF(float r, float g, float b)
{
    glColor3f(r, g, b);
}

void SetClearColor(const ZCRGBAColor& c)
{
    glClearColor(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f);
}

void SetLineThickness(float width)
{
    // OpenGL rejects a width of 0 or less and would keep the previous width, so 1 is used instead.
    glLineWidth(width > 0 ? width : 1.0f);
}

void SetLinePattern(int factor, uint16_t pattern)
{
    // Stippling stays on for all later lines until DisableLinePattern.
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(factor, pattern);
}

void DisableLinePattern()
{
    if (glIsEnabled(GL_LINE_STIPPLE))
        glDisable(GL_LINE_STIPPLE);
}

void EnableLineAntialiasing()
{
    glEnable(GL_LINE_SMOOTH);
}

void DisableLineAntialiasing()
{
    glDisable(GL_LINE_SMOOTH);
}

void EnablePolygonAntialiasing()
{
    glEnable(GL_POLYGON_SMOOTH);
}

void DisablePolygonAntialiasing()
{
    glDisable(GL_POLYGON_SMOOTH);
}

// Saves the state without changing a mode; SetPolygonMode does that, and DisablePolygonMode must
// follow once for each call here.
void EnablePolygonMode()
{
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT);
}

void SetPolygonMode(EFace face, EPolygonMode mode)
{
    glPolygonMode(face, mode);
}

void DisablePolygonMode()
{
    glPopAttrib();
}

// XOR with white flips every colour bit, 0x30 becoming 0xCF, so drawing the same shape twice
// restores the picture. The push comes first because it must save the logic operation and colour
// before they change.
void EnableXorMode()
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_COLOR_LOGIC_OP);
    glColor4f(1, 1, 1, 1);
    glLogicOp(GL_XOR);
}

void DisableXorMode()
{
    // Also undoes any colour set since EnableXorMode.
    glPopAttrib();
}

void DrawRect(const ZURect<short>& r)
{
    DrawRectT<short, GL_SHORT>(r);
}

void DrawRect(const ZURect<float>& r)
{
    DrawRectT<float, GL_FLOAT>(r);
}

void DrawWireRect(const ZURect<short>& r)
{
    RectInMode(r, GL_LINE);
}

void DrawWireRect(const ZURect<float>& r)
{
    RectInMode(r, GL_LINE);
}

void DrawSolidRect(const ZURect<short>& r)
{
    RectInMode(r, GL_FILL);
}

void DrawSolidRect(const ZURect<float>& r)
{
    RectInMode(r, GL_FILL);
}

void DrawXorWireRect(const ZURect<short>& r)
{
    // One push covers the logic operation, the polygon mode and the colour.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glColor4f(1, 1, 1, 1);
    glPolygonMode(GL_FRONT, GL_LINE);
    DrawRect(r);
    glPopAttrib();
}

void DrawStraightLine(const ZCPoint2D<short>& a, const ZCPoint2D<short>& b)
{
    const ZCPoint2D<short> points[2] = {a, b};
    DrawPoints<short, GL_SHORT>(points, 2, GL_LINES);
}

void DrawStraightLine(const ZCPoint2D<float>& a, const ZCPoint2D<float>& b)
{
    const ZCPoint2D<float> points[2] = {a, b};
    DrawPoints<float, GL_FLOAT>(points, 2, GL_LINES);
}

void DrawLineStrip(const ZCPoint2D<short>* points, unsigned long count)
{
    DrawPoints<short, GL_SHORT>(points, count, GL_LINE_STRIP);
}

void DrawLineStrip(const ZCPoint2D<float>* points, unsigned long count)
{
    DrawPoints<float, GL_FLOAT>(points, count, GL_LINE_STRIP);
}

void DrawPolygon(const ZCPoint2D<short>* points, unsigned long count)
{
    DrawPoints<short, GL_SHORT>(points, count, GL_POLYGON);
}

void DrawPolygon(const ZCPoint2D<float>* points, unsigned long count)
{
    DrawPoints<float, GL_FLOAT>(points, count, GL_POLYGON);
}

void Translated(double x, double y, double z)
{
    glTranslated(x, y, z);
}

void Scaled(double x, double y, double z)
{
    glScaled(x, y, z);
}

void SaveTransformationState()
{
    glPushMatrix();
}

void RestoreLastTransformation()
{
    glPopMatrix();
}

void GetModelViewMatrix(float* destination)
{
    // The destination needs room for 16 floats, filled column by column.
    glGetFloatv(GL_MODELVIEW_MATRIX, destination);
}

// From here drawing goes into the stencil instead of the picture: GL_NEVER fails every pixel, and
// the fail operation adds one to its count. The clear must come before the shapes so that counting
// starts at 0.
void TurnStencilCaptureOn()
{
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NEVER, 0, 0);
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
}

void UseStencilCapture(EStencilFunc func)
{
    // Mask 1 compares the lowest bit of the count, so a pixel covered once or three times is
    // inside and one covered twice is outside. GL_KEEP then stops further drawing from altering
    // the counts.
    glStencilFunc(func == eStencilNotEqual ? GL_NOTEQUAL : GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void LimitDrawToRectWithStencil(const ZURect<short>& rect)
{
    TurnStencilCaptureOn();
    // Leaves 1 inside the rectangle and 0 elsewhere; no colour is written.
    DrawSolidRect(rect);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void LimitDrawToRect(const ZURect<short>& rect, const ZURect<short>&)
{
    LimitDrawToRectWithStencil(rect);
}

void UnLimitDrawToRect()
{
    // Ends the whole limit; an earlier one does not come back.
    glDisable(GL_STENCIL_TEST);
}

void UnLimitDrawToRectWithStencil()
{
    glDisable(GL_STENCIL_TEST);
}

void DisableStencil()
{
    glDisable(GL_STENCIL_TEST);
}

void TextureDispose(uint32_t& texture)
{
    if (texture == 0)
        return;
    if (glIsTexture(texture))
        glDeleteTextures(1, &texture);
    // Zeroing the caller's name makes a second call do nothing and lets TextureRecordFromScene
    // create a fresh texture.
    texture = 0;
}

// A name of 0 creates the texture and hands the name back to the caller; later calls reuse it. The
// texture is left bound.
void TextureRecordFromScene(uint32_t& texture, const ZURect<short>& rect)
{
    if (texture == 0)
    {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete and not be applied.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // Reads the framebuffer in window coordinates, whose origin is the lower left, with rect.top
    // as the starting row; bottom must not be less than top. The storage is redefined on each
    // call, so the size may change.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, 0);
}

void DrawTextureToRect(uint32_t texture, const ZURect<int>& r)
{
    PrintPolygonMode("DrawTextureToRect GL_POLYGON_MODE before: ");
    // Saves the polygon mode alone. Texturing and the binding are reset by hand below, to off and
    // 0 rather than to what the caller had.
    glPushAttrib(GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    PrintPolygonMode("DrawTextureToRect GL_POLYGON_MODE after: ");
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Texels are multiplied by the current colour, so white shows the texture unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const GLint v[8] = {r.left, r.bottom, r.right, r.bottom, r.right, r.top, r.left, r.top};
    // Paired with the corners in order: row 0 of the texture lands on the top edge and its last
    // row on the bottom.
    const GLfloat t[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_INT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, t);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glPopAttrib();
    PrintPolygonMode("DrawTextureToRect GL_POLYGON_MODE post pop: ");
}

void DrawTextureToRectTheOldWay(uint32_t texture, const ZURect<int>& r)
{
    Utils::SetStandardPixelStorePackModes();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Filters belong to the texture object, so nearest sampling stays with this texture after the
    // call and replaces the linear setting made when it was recorded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex3i(r.left, r.bottom, 1);
    glTexCoord2f(1, 1);
    glVertex3i(r.right, r.bottom, 1);
    glTexCoord2f(1, 0);
    glVertex3i(r.right, r.top, 1);
    glTexCoord2f(0, 0);
    glVertex3i(r.left, r.top, 1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

// Maps a graph of 0 to 1000 on both axes onto the rectangle, with y growing upwards. For left 20,
// right 220, top 10 and bottom 110 the scales are 0.2 and -0.1, so the point (500, 1000) lands at
// (120, 10).
void DrawLineStripGraph(const zxOGL::Utils::ZCDrawNode& node, const LineStripDrawProperties& p)
{
    const double sx = (p.rect.right - p.rect.left) * 0.001;
    const double sy = (p.rect.top - p.rect.bottom) * 0.001;
    glPushMatrix();
    if (p.xorMode)
        EnableXorMode();
    if (!p.noAntialiasing)
        EnableLineAntialiasing();
    SetLineThickness(p.lineWidth);
    // Must follow EnableXorMode, which sets white; the graph is then XORed in the node's own
    // colour.
    SetColor(node.m_Color);
    // Alternate bits at factor 1 draw every other pixel.
    if (p.dashed)
        SetLinePattern(1, 0xAAAA);
    else
        DisableLinePattern();
    // The shift is given before the scale, so it stays in the rectangle's units instead of being
    // shrunk.
    glTranslated(p.rect.left, p.rect.bottom, 0);
    glScaled(sx, sy, 1);
    const unsigned long count = static_cast<unsigned long>(node.m_VertexCount);
    if (node.m_VertexFormat == zxOGL::Utils::ZCDrawNode::kVertices2Df)
        DrawLineStrip(static_cast<const ZCPoint2D<float>*>(node.m_Vertices), count);
    else if (node.m_VertexFormat == zxOGL::Utils::ZCDrawNode::kVertices2Ds)
        DrawLineStrip(static_cast<const ZCPoint2D<short>*>(node.m_Vertices), count);
    // Smoothing and stippling are outside what the XOR pop restores, so they are switched off
    // separately. The line width likewise goes to 1, not to its former value.
    if (!p.noAntialiasing)
        DisableLineAntialiasing();
    if (p.xorMode)
        DisableXorMode();
    if (p.dashed)
        DisableLinePattern();
    glLineWidth(1.0f);
    glPopMatrix();
}

} // namespace Draw
} // namespace zxOGL
