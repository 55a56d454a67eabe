// The line-series primitive.
#include "framework/gui/graph/ZCDrawGraph_LineSeries.h"

#include "framework/gui/graph/ZUGraphDrawing.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

using namespace zxZefraV9_7;

// Keeps a list of separate coloured lines, set by index, and draws them together. SetLine fills
// any gap before the index with default lines, so index 5 on an empty list makes 6 entries.
// DrawSelf collects the lines in m_Arrays and draws them in one call.
void ZCDrawGraph_LineSeries::SetLine(unsigned long index, sLineDescription line)
{
    while (Data().size() <= index)
        Data().push_back(sLineDescription());
    Data()[index] = line;
}

void ZCDrawGraph_LineSeries::DrawSelf()
{
    zxOGL::Draw::SaveTransformationState();
    zxGraphDrawing::EnterUnitSpace(m_Rect);
    zxOGL::Draw::SetLineThickness(2.0f);
    m_Arrays.ClearArrays();
    bool any = false;
    for (const sLineDescription& line : Data())
    {
        // A line whose ends coincide has no length and adds no vertices.
        if (line.start == line.end)
            continue;
        m_Arrays.AddPoint_2Ds(line.start).AddColor_4ub(line.color);
        m_Arrays.AddPoint_2Ds(line.end).AddColor_4ub(line.color);
        any = true;
    }
    // With every line left out the arrays are empty, so the draw call is skipped.
    if (any)
        m_Arrays.DrawStraightLines();
    zxOGL::Draw::SetLineThickness(1);
    zxOGL::Draw::RestoreLastTransformation();
}
