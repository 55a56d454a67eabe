// ZCDrawGraph_LineSeries: a graph primitive that draws separate coloured line segments, 2 wide, in
// unit space.
#pragma once

#include "framework/gui/graphs/ZCGraphData.h"

class ZCDrawGraph_LineSeries : public ZCGraphData<sLineDescription>
{
public:
    ZCDrawGraph_LineSeries(zxZefraV9_7::ZTResContainerType& container,
                           zxOGL::Draw::ZCNonSharedTexturesMaster* master)
        : ZCGraphData<sLineDescription>(container, master)
    {
    }
    ZCDrawGraph_LineSeries(const ZCDrawGraph_LineSeries& other) = default;

    ZCDrawGraph_LineSeries* Clone() const override { return new ZCDrawGraph_LineSeries(*this); }
    // A segment whose start equals its end is not drawn.
    void DrawSelf() override;
    // Grows the list with default lines up to the index, then stores the line there.
    void SetLine(unsigned long index, sLineDescription line);
};
