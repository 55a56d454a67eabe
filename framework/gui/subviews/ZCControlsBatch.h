// ZCControlsBatch: a named group of template controls ("Control_Template_Batch") that sub-views fill
// with copies, with the placement rectangle of one copy.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "framework/gui/subviews/ZSControlsData.h"

#include <cstdint>
#include <vector>

class ZCControlsBatch : public CXMLable
{
public:
    ZCControlsBatch() = default;
    ZCControlsBatch(const ZCControlsBatch& other) = default;
    ZCControlsBatch& operator=(const ZCControlsBatch& other) = default;
    ~ZCControlsBatch() override;

    // The "Control_Template_Batch" element: "Name", "width", "height" and one entry per
    // "Control_Template_Data" child (appended).
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    // Batches are never written.
    void WriteToXML(zxZefraV9_7::XML::CXMLElement*) const override {}

    // Binds every entry to the first template control of its name and computes the rectangle: 0, or
    // -1 when an entry found none (the rectangle is computed all the same).
    int32_t SetByControls(const std::vector<cControl_X*>& templates);

    const zxZefraV9_7::ZURect<short>& GetRect() const { return m_Rect; }
    const zxZefraV9_7::ZCFixedString<63>& GetName() const { return m_Name; }
    unsigned long GetControlsNum() const { return static_cast<unsigned long>(m_Entries.size()); }
    // Null for an index beyond the entries or an entry not bound.
    cControl_X* GetTemplateControlPtr(unsigned long index) const;
    const std::vector<ZSControlsData>& GetEntries() const { return m_Entries; }
    int16_t GetWidth() const { return m_Width; }
    int16_t GetHeight() const { return m_Height; }

private:
    zxZefraV9_7::ZURect<short> m_Rect;
    zxZefraV9_7::ZCFixedString<63> m_Name;
    std::vector<ZSControlsData> m_Entries;
    int16_t m_Width = 0;
    int16_t m_Height = 0;
};
