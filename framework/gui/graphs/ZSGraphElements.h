// The element types of the graph-data containers: line segments and text items.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/ZCPoint2D.h"
#include "foundation/types/ZCRGBAColor.h"
#include "framework/gui/text/ZCTextDraw.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

// Start and end point and a colour; zero points in opaque black when new.
struct sLineDescription
{
    zxZefraV9_7::ZCPoint2D<short> start;
    zxZefraV9_7::ZCPoint2D<short> end;
    zxZefraV9_7::ZCRGBAColor color;
    bool operator==(const sLineDescription& o) const
    {
        return start == o.start && end == o.end && color == o.color;
    }
};

// A point and its colour, for the polygon primitive.
struct sPointDescription
{
    zxZefraV9_7::ZCPoint2D<short> point;
    zxZefraV9_7::ZCRGBAColor color;
};

// One text with its own drawer, placed at a point.
struct sTextDescription : public zxOGL::Draw::ZCNonSharedTexturesClientOwner
{
    explicit sTextDescription(zxOGL::Draw::ZCNonSharedTexturesMaster* master = nullptr)
        : zxOGL::Draw::ZCNonSharedTexturesClientOwner(master), textDraw(master)
    {
    }
    sTextDescription(const sTextDescription& other) = default;
    sTextDescription& operator=(const sTextDescription& other) = default;

    zxOGL::Draw::ZCTextDraw textDraw;
    zxZefraV9_7::ZCFixedString<127> text;
    zxZefraV9_7::ZCPoint2D<short> position;
};

// Both texts equal byte-wise and both drawers equal.
inline bool CompareTextDescription(const sTextDescription& a, const sTextDescription& b)
{
    return a.text == b.text && a.textDraw == b.textDraw;
}
