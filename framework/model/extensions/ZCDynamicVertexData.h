// ZCDynamicVertexData: one movable vertex of a dynamic-marker list, ordered by x.
#pragma once

namespace zxZefraV9_7
{

struct ZCDynamicVertexData
{
    double x = 0;
    double y = 0;
    bool xLocked = false;
    bool yLocked = false;
    bool deletable = true;
};

// x ascending.
inline bool CompareDynamicVertexData(const ZCDynamicVertexData& a, const ZCDynamicVertexData& b)
{
    return a.x < b.x;
}

} // namespace zxZefraV9_7
