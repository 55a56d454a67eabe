// ZCDrawGraph_SurroundScope: a line strip drawn as a closed curve around its rectangle's centre
// whose radius follows five levels (the horizontal coordinates of points 0 to 4).
#pragma once

#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"

#include <cstdint>

class ZCDrawGraph_SurroundScope : public ZCDrawGraph_LineStrip
{
public:
    // The steps around the circle a new scope draws.
    static constexpr uint32_t kDefaultSteps = 64;

    ZCDrawGraph_SurroundScope(zxZefraV9_7::ZTResContainerType& container,
                              zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_SurroundScope(const ZCDrawGraph_SurroundScope& other) = default;

    ZCDrawGraph_SurroundScope* Clone() const override { return new ZCDrawGraph_SurroundScope(*this); }
    void DrawSelf() override;

    uint32_t GetSteps() const { return m_Steps; }
    void SetSteps(uint32_t steps) { m_Steps = steps; }
    // The vertices DrawSelf draws, in view coordinates: the centre above by level 0, the curve, and
    // the same point again. A level whose point is missing is 0.
    void ComputeVertices(std::vector<zxZefraV9_7::ZCPoint2D<short>>& out) const;

private:
    uint32_t m_Steps;
};
