// ZCOGLArrays: vertices and colours gathered point by point and drawn with one OpenGL array call per
// chunk of at most 32767 vertices. The first point fixes the vertex type and dimension, the first
// colour the component count; points and colours of another kind are ignored.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/types/ZCPoint2D.h"
#include "foundation/types/ZCRGBAColor.h"
#include "foundation/base/ZURect.h"
#include "framework/gui/ogl/ZCPoint3D.h"
#include "framework/gui/ogl/ZCRGBColor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zxOGL
{
namespace Draw
{

class ZCOGLArrays
{
public:
    // OpenGL's type values for 16-bit integers and 32-bit floats.
    static constexpr int64_t kShortType = 5122;
    static constexpr int64_t kFloatType = 5126;
    static constexpr uint32_t kMaxChunk = 32767;

    ZCOGLArrays();

    // Empty every array and set the counters to 0; the storage is kept.
    void Start();
    void ClearArrays();

    ZCOGLArrays& AddPoint_2Ds(const zxZefraV9_7::ZCPoint2D<short>& p);
    ZCOGLArrays& AddPoint_2Ds(short h, short v);
    ZCOGLArrays& AddPoints_2Ds(const std::vector<zxZefraV9_7::ZCPoint2D<short>>& points);
    ZCOGLArrays& AddPoints_2Ds(const zxZefraV9_7::ZCPoint2D<short>* points, size_t count);
    ZCOGLArrays& AddPoint_3Ds(const zxZefraV9_7::ZCPoint3D<short>& p);
    ZCOGLArrays& AddPoints_3Ds(const zxZefraV9_7::ZCPoint3D<short>* points, size_t count);
    ZCOGLArrays& AddPoint_2Df(const zxZefraV9_7::ZCPoint2D<float>& p);
    ZCOGLArrays& AddPoint_2Df(float h, float v);
    ZCOGLArrays& AddPoints_2Df(const std::vector<zxZefraV9_7::ZCPoint2D<float>>& points);
    ZCOGLArrays& AddPoints_2Df(const zxZefraV9_7::ZCPoint2D<float>* points, size_t count);
    ZCOGLArrays& AddPoint_3Df(const zxZefraV9_7::ZCPoint3D<float>& p);
    ZCOGLArrays& AddPoints_3Df(const zxZefraV9_7::ZCPoint3D<float>* points, size_t count);
    ZCOGLArrays& AddColor_4ub(const zxZefraV9_7::ZCRGBAColor& c);
    ZCOGLArrays& AddColor_4ub(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    ZCOGLArrays& AddColor_3ub(const zxZefraV9_7::ZCRGBColor& c);
    ZCOGLArrays& AddColor_3ub(uint8_t r, uint8_t g, uint8_t b);
    // Room for that many points of the fixed kind (2D floats while untyped).
    void ReservePoints_2Df(size_t count) { m_Points2Df.reserve(count); }

    void SetRange(uint32_t first, uint32_t last);
    void SetSegment(uint32_t start, uint32_t end);
    uint32_t GetSegmentStart() const { return m_SegmentStart; }
    uint32_t GetSegmentEnd() const { return m_SegmentEnd; }
    // The vertices to draw: the whole array, or the range when it lies inside it (else 0).
    uint32_t GetNumVertices() const;
    bool CheckVerticesAndDimensionsConsistancy(int64_t type, int64_t dimension) const;
    void ReportState() const {}

    int64_t GetVertexType() const { return m_VertexType; }
    int64_t GetDimension() const { return m_Dimension; }
    int64_t GetColorComponents() const { return m_ColorComponents; }
    const std::vector<zxZefraV9_7::ZCPoint2D<short>>& Points2Ds() const { return m_Points2Ds; }
    const std::vector<zxZefraV9_7::ZCPoint2D<float>>& Points2Df() const { return m_Points2Df; }

    // The matching point array from the segment start as OpenGL's vertex array; -3505 without one.
    zxZefraV9_7::ZTErr GiveVerticesToOGL();
    // The colour array from the segment start; -3506 when it has fewer than count colours left.
    zxZefraV9_7::ZTErr GiveColorsToOGL(uint32_t count);
    // Every vertex in chunks that share their joining vertex: 0, -3505, -3506 or -3502.
    zxZefraV9_7::ZTErr DrawArrays(unsigned mode);
    zxZefraV9_7::ZTErr DrawStraightLines();
    zxZefraV9_7::ZTErr DrawTriangleStrip();
    zxZefraV9_7::ZTErr DrawLineStrip();
    zxZefraV9_7::ZTErr DrawPolygon();
    // A filled oval (triangle fan) in the rectangle: count rim steps from start over arc degrees,
    // angle 0 at the top edge.
    zxZefraV9_7::ZTErr DrawOval(const zxZefraV9_7::ZURect<short>& rect, unsigned count, float start,
                                float arc);

    // Called once per chunk drawn, with its first vertex and length (for tests).
    typedef void (*ChunkObserver)(uint32_t start, uint32_t count);
    static void SetChunkObserver(ChunkObserver observer);

private:
    bool Accepts(int64_t type, int64_t dimension);
    bool AcceptsColor(int64_t components);
    size_t MatchingCount() const;

    std::vector<zxZefraV9_7::ZCPoint2D<short>> m_Points2Ds;
    std::vector<zxZefraV9_7::ZCPoint3D<short>> m_Points3Ds;
    std::vector<zxZefraV9_7::ZCPoint2D<float>> m_Points2Df;
    std::vector<zxZefraV9_7::ZCPoint3D<float>> m_Points3Df;
    std::vector<zxZefraV9_7::ZCRGBColor> m_ColorsRGB;
    std::vector<zxZefraV9_7::ZCRGBAColor> m_ColorsRGBA;
    int64_t m_VertexType = 0;
    int64_t m_ColorComponents = 0;
    int64_t m_Dimension = 0;
    uint32_t m_RangeFirst = 0;
    uint32_t m_RangeLast = 0;
    uint32_t m_SegmentStart = 0;
    uint32_t m_SegmentEnd = 0;
};

} // namespace Draw
} // namespace zxOGL
