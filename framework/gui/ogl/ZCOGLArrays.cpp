// The OpenGL vertex and colour arrays.
#include "framework/gui/ogl/ZCOGLArrays.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

using namespace zxZefraV9_7;

namespace zxOGL
{
namespace Draw
{

namespace
{

// Gathers vertices and colours in one array per kind, then hands them to OpenGL piece by piece.
// The first accepted point or colour fixes the kind, and that choice later picks the array that is
// counted and drawn. Drawing walks the range set by the caller, or the whole array, moving the
// segment along and pointing OpenGL at its start before each call. Clearing is what allows another
// kind to be gathered. The chunk observer is shared by all instances.
ZCOGLArrays::ChunkObserver g_ChunkObserver = nullptr;

} // namespace

void ZCOGLArrays::SetChunkObserver(ChunkObserver observer)
{
    g_ChunkObserver = observer;
}

ZCOGLArrays::ZCOGLArrays() = default;

void ZCOGLArrays::Start()
{
    ClearArrays();
}

void ZCOGLArrays::ClearArrays()
{
    // clear() keeps the capacity, so an object reused for each frame need not allocate again. The
    // type, dimension and component count must go back to 0 with the points, or the next shape
    // would be held to the old kind.
    m_Points2Ds.clear();
    m_Points3Ds.clear();
    m_Points2Df.clear();
    m_Points3Df.clear();
    m_ColorsRGB.clear();
    m_ColorsRGBA.clear();
    m_VertexType = 0;
    m_ColorComponents = 0;
    m_Dimension = 0;
    m_RangeFirst = m_RangeLast = 0;
    m_SegmentStart = m_SegmentEnd = 0;
}

// Tests and records in one step, so the caller may append as soon as this returns true. A batch of
// zero points also fixes the kind.
bool ZCOGLArrays::Accepts(int64_t type, int64_t dimension)
{
    if (!CheckVerticesAndDimensionsConsistancy(type, dimension))
        return false;
    m_VertexType = type;
    m_Dimension = dimension;
    return true;
}

bool ZCOGLArrays::AcceptsColor(int64_t components)
{
    if (m_ColorComponents != 0 && m_ColorComponents != components)
        return false;
    m_ColorComponents = components;
    return true;
}

bool ZCOGLArrays::CheckVerticesAndDimensionsConsistancy(int64_t type, int64_t dimension) const
{
    // Both values are 0 until something is accepted, which lets the first kind through whatever it
    // is.
    if (m_VertexType == 0 && m_Dimension == 0)
        return true;
    return m_VertexType == type && m_Dimension == dimension;
}

ZCOGLArrays& ZCOGLArrays::AddPoint_2Ds(const ZCPoint2D<short>& p)
{
    if (Accepts(kShortType, 2))
        m_Points2Ds.push_back(p);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoint_2Ds(short h, short v)
{
    return AddPoint_2Ds(ZCPoint2D<short>(h, v));
}

ZCOGLArrays& ZCOGLArrays::AddPoints_2Ds(const std::vector<ZCPoint2D<short>>& points)
{
    return AddPoints_2Ds(points.data(), points.size());
}

ZCOGLArrays& ZCOGLArrays::AddPoints_2Ds(const ZCPoint2D<short>* points, size_t count)
{
    if (Accepts(kShortType, 2))
        m_Points2Ds.insert(m_Points2Ds.end(), points, points + count);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoint_3Ds(const ZCPoint3D<short>& p)
{
    if (Accepts(kShortType, 3))
        m_Points3Ds.push_back(p);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoints_3Ds(const ZCPoint3D<short>* points, size_t count)
{
    if (Accepts(kShortType, 3))
        m_Points3Ds.insert(m_Points3Ds.end(), points, points + count);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoint_2Df(const ZCPoint2D<float>& p)
{
    if (Accepts(kFloatType, 2))
        m_Points2Df.push_back(p);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoint_2Df(float h, float v)
{
    return AddPoint_2Df(ZCPoint2D<float>(h, v));
}

ZCOGLArrays& ZCOGLArrays::AddPoints_2Df(const std::vector<ZCPoint2D<float>>& points)
{
    return AddPoints_2Df(points.data(), points.size());
}

ZCOGLArrays& ZCOGLArrays::AddPoints_2Df(const ZCPoint2D<float>* points, size_t count)
{
    if (Accepts(kFloatType, 2))
        m_Points2Df.insert(m_Points2Df.end(), points, points + count);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoint_3Df(const ZCPoint3D<float>& p)
{
    if (Accepts(kFloatType, 3))
        m_Points3Df.push_back(p);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddPoints_3Df(const ZCPoint3D<float>* points, size_t count)
{
    if (Accepts(kFloatType, 3))
        m_Points3Df.insert(m_Points3Df.end(), points, points + count);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddColor_4ub(const ZCRGBAColor& c)
{
    if (AcceptsColor(4))
        m_ColorsRGBA.push_back(c);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddColor_4ub(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return AddColor_4ub(ZCRGBAColor(r, g, b, a));
}

ZCOGLArrays& ZCOGLArrays::AddColor_3ub(const ZCRGBColor& c)
{
    if (AcceptsColor(3))
        m_ColorsRGB.push_back(c);
    return *this;
}

ZCOGLArrays& ZCOGLArrays::AddColor_3ub(uint8_t r, uint8_t g, uint8_t b)
{
    return AddColor_3ub(ZCRGBColor(r, g, b));
}

void ZCOGLArrays::SetRange(uint32_t first, uint32_t last)
{
    m_RangeFirst = first;
    m_RangeLast = last;
}

void ZCOGLArrays::SetSegment(uint32_t start, uint32_t end)
{
    m_SegmentStart = start;
    m_SegmentEnd = end;
}

// Counts just the array of the fixed kind; untyped objects give 0, which makes drawing a silent
// no-op.
size_t ZCOGLArrays::MatchingCount() const
{
    if (m_VertexType == kShortType)
        return m_Dimension == 2 ? m_Points2Ds.size() : m_Dimension == 3 ? m_Points3Ds.size() : 0;
    if (m_VertexType == kFloatType)
        return m_Dimension == 2 ? m_Points2Df.size() : m_Dimension == 3 ? m_Points3Df.size() : 0;
    return 0;
}

uint32_t ZCOGLArrays::GetNumVertices() const
{
    const uint32_t n = static_cast<uint32_t>(MatchingCount());
    // An empty or reversed range, including the initial 0 and 0, means the whole array.
    if (m_RangeFirst >= m_RangeLast)
        return n;
    // A range past the end draws nothing rather than a shortened part. With 50 points, 10 to 30
    // gives 20 vertices, but 10 to 60 gives 0.
    if (n < m_RangeLast)
        return 0;
    return m_RangeLast - m_RangeFirst;
}

ZTErr ZCOGLArrays::GiveVerticesToOGL()
{
    const void* base = nullptr;
    size_t count = MatchingCount();
    if (m_VertexType == kShortType && m_Dimension == 2 && count)
        base = m_Points2Ds.data() + m_SegmentStart;
    else if (m_VertexType == kShortType && m_Dimension == 3 && count)
        base = m_Points3Ds.data() + m_SegmentStart;
    else if (m_VertexType == kFloatType && m_Dimension == 2 && count)
        base = m_Points2Df.data() + m_SegmentStart;
    else if (m_VertexType == kFloatType && m_Dimension == 3 && count)
        base = m_Points3Df.data() + m_SegmentStart;
    // The base stays null when the fixed kind has no points.
    if (base == nullptr || m_SegmentStart >= count)
        return eGMNoVertices;
    // OpenGL keeps the pointer and reads the vertices at the draw call, so the vector must not
    // grow or be cleared in between. Stride 0 means tightly packed points.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(static_cast<GLint>(m_Dimension), static_cast<GLenum>(m_VertexType), 0, base);
    return eNoErr;
}

ZTErr ZCOGLArrays::GiveColorsToOGL(uint32_t count)
{
    // Without colours the colour array stays off and the shape takes OpenGL's current colour.
    if (m_ColorComponents == 0)
        return eNoErr;
    if (m_ColorComponents == 4 && count == 0)
        return eNoErr;
    const size_t colors = m_ColorComponents == 4 ? m_ColorsRGBA.size() : m_ColorsRGB.size();
    // The sum is made in size_t so that a large segment start cannot wrap round in 32 bits.
    // Colours are indexed like vertices: a range starting at vertex 10 also starts at colour 10.
    if (static_cast<size_t>(m_SegmentStart) + count > colors)
        return eGMNoColors;
    glEnableClientState(GL_COLOR_ARRAY);
    if (m_ColorComponents == 4)
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_ColorsRGBA.data() + m_SegmentStart);
    else
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, m_ColorsRGB.data() + m_SegmentStart);
    return eNoErr;
}

// Trace for 40000 points: the first chunk is 0 to 32766, the second starts again at 32766 with
// 7234 vertices, and the loop ends. A failure in a later chunk leaves the earlier ones drawn.
ZTErr ZCOGLArrays::DrawArrays(unsigned mode)
{
    const uint32_t n = GetNumVertices();
    if (n == 0)
        return eNoErr;
    ZTErr err = eNoErr;
    uint32_t c = 0;
    while (c < n)
    {
        // c counts within the range, so the range's first vertex is added to get an array index.
        const uint32_t start = c + m_RangeFirst;
        const uint32_t e = std::min<uint32_t>(n - c, kMaxChunk);
        SetSegment(start, start + e);
        err = GiveVerticesToOGL();
        if (err == eNoErr)
            err = GiveColorsToOGL(e);
        if (err != eNoErr)
            break;
        glDrawArrays(mode, 0, static_cast<GLsizei>(e));
        if (g_ChunkObserver)
            g_ChunkObserver(start, e);
        // Stepping back one vertex keeps a line strip joined across chunks. Separate lines also
        // come out right: 32767 is odd, so OpenGL ignores the unpaired last vertex and the next
        // chunk begins with it. The last chunk steps its full length, which ends the loop.
        c = (c + e < n) ? c + e - 1 : c + e;
    }
    // Reached after an error too, so neither client array stays enabled for later drawing.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    if (err != eNoErr && err != eGMNoVertices && err != eGMNoColors)
        return eGMGenericErr;
    return err;
}

ZTErr ZCOGLArrays::DrawStraightLines()
{
    return DrawArrays(GL_LINES);
}

ZTErr ZCOGLArrays::DrawTriangleStrip()
{
    return DrawArrays(GL_TRIANGLE_STRIP);
}

ZTErr ZCOGLArrays::DrawLineStrip()
{
    return DrawArrays(GL_LINE_STRIP);
}

ZTErr ZCOGLArrays::DrawPolygon()
{
    return DrawArrays(GL_POLYGON);
}

// Drops whatever was gathered before, colours and range included, so the oval takes the current
// colour. Its points stay behind as 2D floats, and short points are refused until the next Start.
ZTErr ZCOGLArrays::DrawOval(const ZURect<short>& rect, unsigned count, float start, float arc)
{
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT, GL_FILL);
    const int rx = (rect.right - rect.left) / 2;
    const int ry = (rect.bottom - rect.top) / 2;
    glPushMatrix();
    // The origin moves to the centre, so rim points are plain cosine and sine offsets. Halving is
    // in integers: a width of 101 gives a radius of 50.
    glTranslated(rect.left + rx, rect.top + ry, 0);
    ClearArrays();
    // Room for the centre and count + 1 rim points; the extra one closes the last wedge.
    m_Points2Df.reserve(static_cast<size_t>(count) + 2);
    AddPoint_2Df(0.0f, 0.0f);
    // A full turn of 360 degrees in 4 steps gives a quarter turn each. A count of 0 leaves one rim
    // point, too few for a triangle.
    const float step = count ? arc * 6.2831855f / 360.0f / static_cast<float>(count) : 0.0f;
    // The quarter turn taken off puts angle 0 at (0, -ry), the top edge where v grows downwards.
    float angle = 6.2831855f * start / 360.0f - 1.5707964f;
    for (unsigned i = 0; i <= count; ++i)
    {
        AddPoint_2Df(std::cos(angle) * static_cast<float>(rx), std::sin(angle) * static_cast<float>(ry));
        angle += step;
    }
    ZTErr err = DrawArrays(GL_TRIANGLE_FAN);
    glPopMatrix();
    glPopAttrib();
    return err;
}

} // namespace Draw
} // namespace zxOGL
