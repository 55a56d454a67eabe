// CScrollerButton: the GUI tree's "ScrollerButton": an increment/decrement repeat button that scrolls
// ("IncDecTypeScroll") or zooms ("IncDecTypeZoom") the parameters of a zoomed view, as the scroll bar
// shows them. Without a zoom registration the factor is 1, without a scroll registration the
// position 0.
#pragma once

#include "framework/gui/incdec/CIncDec.h"

#include <cstddef>
#include <cstdint>

class CScrollerButton : public CIncDec
{
public:
    enum EKind
    {
        eKindScroll = 0,
        eKindZoom = 1,
        eKindNone = 2
    };

    explicit CScrollerButton(CStandardGUI_X* gui);
    CScrollerButton(const CScrollerButton& other) = default;
    ~CScrollerButton() override;

    cControl_X* Clone() const override { return new CScrollerButton(*this); }
    // The button's finish, then the scroll and zoom registrations found.
    int FinishCreateSelf() override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // Zoom: the factor times the step; scroll: the position plus (step / factor + 1) x step / factor.
    BUFFER_HEADER* UpdateValue() override;

    int32_t GetKind() const { return m_Kind; }
    size_t GetScrollRegistrationIndex() const { return m_ScrollRegistration; }
    size_t GetZoomRegistrationIndex() const { return m_ZoomRegistration; }

private:
    int32_t m_Kind;
    size_t m_ScrollRegistration;
    size_t m_ZoomRegistration;
};
