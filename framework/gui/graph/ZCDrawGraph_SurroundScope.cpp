// The surround-scope primitive.
#include "framework/gui/graph/ZCDrawGraph_SurroundScope.h"

#include "framework/dsp/curves/ZUSplines.h"
#include "framework/gui/graph/ZUGraphDrawing.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <algorithm>

using namespace zxZefraV9_7;

// Turns up to five levels into a closed curve around the rectangle's centre and draws it with the
// line strip's style members. The vertices are computed anew on each draw and are already in view
// coordinates, so DrawSelf does not enter unit space.
ZCDrawGraph_SurroundScope::ZCDrawGraph_SurroundScope(ZTResContainerType& container,
                                                     zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCDrawGraph_LineStrip(container, master), m_Steps(kDefaultSteps)
{
}

void ZCDrawGraph_SurroundScope::ComputeVertices(std::vector<ZCPoint2D<short>>& out) const
{
    out.clear();
    const std::vector<ZCPoint2D<short>>& points = Data();
    float level[5];
    for (size_t i = 0; i < 5; ++i)
        level[i] = i < points.size() ? static_cast<float>(points[i].h) : 0.0f;
    const double cx = (m_Rect.left + m_Rect.right) * 0.5;
    const double cy = (m_Rect.top + m_Rect.bottom) * 0.5;
    // Maps a level of 1000 to half the height less 10. A height of 220 gives 0.1, so level 1000
    // has radius 100.
    const double s = (m_Rect.bottom - m_Rect.top - 20) * 0.5 * 0.001;
    // The angles of levels 1 to 4 in radians: 30, 120, 240 and 330 degrees. Level 0 sits at 0.
    const float a1 = 0.52359877f, a2 = 2.094395102f, a3 = 4.1887902f, a4 = 5.75958653f, twoPi = 6.2831855f;
    float r[5];
    for (size_t i = 0; i < 5; ++i)
        r[i] = static_cast<float>(level[i] * s);
    // Each knot is a radius and an angle. The last level is repeated one turn back and the first
    // two one turn ahead, so the spline has neighbours on both sides where the circle closes.
    const ZCPoint2D<float> k[8] = {{r[4], a4 - twoPi}, {r[0], 0.0f}, {r[1], a1},    {r[2], a2},
                                   {r[3], a3},         {r[4], a4},   {r[0], twoPi}, {r[1], a1 + twoPi}};
    const ZCPoint2D<short> ends(static_cast<short>(cx), static_cast<short>(cy - level[0] * s));
    out.push_back(ends);
    // Also keeps a step count of 0 out of the division; below 2 only the two end points remain.
    if (m_Steps >= 2)
    {
        const double step = 6.283185307179586 / m_Steps;
        double t = step;
        size_t window = 0;
        for (uint32_t i = 1; i < m_Steps; ++i)
        {
            ZCPoint2D<float> offset(0.0f, 0.0f);
            if (!(k[window + 1].h < 1.0f && k[window + 2].h < 1.0f))
                offset = CatmullCirclePoint(&k[window], t);
            out.push_back(
                ZCPoint2D<short>(static_cast<short>(cx + offset.h), static_cast<short>(cy - offset.v)));
            t += step;
            // The current segment runs from knot window + 1 to window + 2. The limit of 4 keeps
            // four knots within the table of eight.
            if (t > k[window + 2].v && window < 4)
                ++window;
        }
    }
    out.push_back(ends);
}

void ZCDrawGraph_SurroundScope::DrawSelf()
{
    std::vector<ZCPoint2D<short>> vertices;
    ComputeVertices(vertices);
    zxOGL::Draw::SaveTransformationState();
    if (m_XOR)
        zxOGL::Draw::EnableXorMode();
    zxGraphDrawing::BeginAntialiasing(m_NoAntialiasing);
    zxOGL::Draw::SetColor(m_Color);
    if (m_Pattern)
        zxOGL::Draw::SetLinePattern(1, 0xAAAA);
    zxOGL::Draw::SetLineThickness(m_Thickness);
    zxOGL::Draw::DrawLineStrip(vertices.data(), vertices.size());
    zxGraphDrawing::EndAntialiasing(m_NoAntialiasing);
    if (m_XOR)
        zxOGL::Draw::DisableXorMode();
    if (m_Pattern)
        zxOGL::Draw::DisableLinePattern();
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::RestoreLastTransformation();
}
