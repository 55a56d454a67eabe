// RadioButtonDivision: one free-form cell of a radio button: its area relative to the control, the
// picture of the whole control with it selected, its identifier and its keyboard neighbours (found
// by the nearest division above, below, left and right when the GUI tree gives none).
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZURect.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/selection/ZCNeighborable.h"

#include <cstdint>

class RadioButtonDivision : public ZCNeighborable<int>,
                            public CXMLable,
                            public zxZefraV9_7::RM::ZCResContainerUser
{
public:
    RadioButtonDivision(zxZefraV9_7::ZTResContainerType& container,
                        zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    RadioButtonDivision(const RadioButtonDivision& other) = default;
    RadioButtonDivision& operator=(const RadioButtonDivision& other) = default;
    ~RadioButtonDivision() override;

    // Every neighbour -1 (none).
    void Reset() override;
    // Attribute "ID", children "Image", "Rect" and "Neighbors" ("left", "right", "top", "bottom").
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    // Whether the other's horizontal span meets this one's (overlapping or touching): a candidate
    // above or below. IsCutAtLeftOrRight: the vertical spans, a candidate left or right.
    bool IsCutTopOrBottom(const RadioButtonDivision& other) const;
    bool IsCutAtLeftOrRight(const RadioButtonDivision& other) const;
    // The other becomes the neighbour on that side when it is there and nearer than the one kept
    // (the first of two equally near ones stays).
    void CheckAndUpdateAboveNeighbor(const RadioButtonDivision& other);
    void CheckAndUpdateDownNeighbor(const RadioButtonDivision& other);
    void CheckAndUpdateLeftNeighbor(const RadioButtonDivision& other);
    void CheckAndUpdateRightNeighbor(const RadioButtonDivision& other);
    // Whether any neighbour is set.
    bool HasAnyNeighbor() const;

    zxZefraV9_7::CZXImage& Image() { return m_Image; }
    const zxZefraV9_7::CZXImage& GetImage() const { return m_Image; }
    const zxZefraV9_7::ZURect<short>& GetRect() const { return m_Rect; }
    void SetRect(const zxZefraV9_7::ZURect<short>& rect) { m_Rect = rect; }
    int32_t GetID() const { return m_ID; }
    void SetID(int32_t id) { m_ID = id; }

private:
    void Consider(ENeighbors side, const RadioButtonDivision& other, int gap);

    zxZefraV9_7::CZXImage m_Image;
    zxZefraV9_7::ZURect<short> m_Rect;
    int32_t m_ID;
    int16_t m_Distances[4];
};
