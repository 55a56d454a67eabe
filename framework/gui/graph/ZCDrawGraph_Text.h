// ZCDrawGraph_Text: a graph primitive holding text items, each with its own font and position,
// over an optional background image, drawn from its rectangle's top-left corner.
#pragma once

#include "framework/gui/graphs/ZCGraphData.h"
#include "framework/gui/images/CZXImage.h"

class ZCDrawGraph_Text : public ZCGraphData<sTextDescription>
{
public:
    ZCDrawGraph_Text(zxZefraV9_7::ZTResContainerType& container,
                     zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCDrawGraph_Text(const ZCDrawGraph_Text& other);

    ZCDrawGraph_Text* Clone() const override { return new ZCDrawGraph_Text(*this); }
    void DrawSelf() override;
    void ReleaseTextures() override;
    // "DataSize" counts only when the element has no "TextItem" children, so what is written reads
    // back the same.
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    // Grow the list with default items up to the index, then set that item's text (cut at 127
    // characters) or copy the given item's drawer, text and position into it.
    void SetText(unsigned long index, const zxZefraV9_7::ZCFixedStringBase& text);
    void SetText(unsigned long index, const sTextDescription& item);
    // Null for an index out of range.
    sTextDescription* GetText(unsigned long index);
    void PopBack();
    void Clear();
    // The item's text at its position in the current transformation; nothing out of range.
    void DrawTextItem(unsigned long index);

    zxZefraV9_7::CZXImage& BackgroundImage() { return m_Image; }
    const zxZefraV9_7::ZURect<short>& GetImageRect() const { return m_ImageRect; }
    void SetImageRect(const zxZefraV9_7::ZURect<short>& rect) { m_ImageRect = rect; }
    bool GetRelativeToGraph() const { return m_RelativeToGraph; }
    void SetRelativeToGraph(bool on) { m_RelativeToGraph = on; }

private:
    void Grow(unsigned long index);

    zxZefraV9_7::CZXImage m_Image;
    zxZefraV9_7::ZURect<short> m_ImageRect;
    bool m_RelativeToGraph;
};
