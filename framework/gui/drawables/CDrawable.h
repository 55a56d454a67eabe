// CDrawable: anything that occupies a rectangle of the plug-in view and is drawn in the GUI's idle
// pass: its rectangle, a hidden mark and a refresh mark that lasts the next pass and three more.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZURect.h"
#include "foundation/resources/scope/ZCResContainerUser.h"

#include <cstdint>

class CDrawable : public CXMLable, public zxZefraV9_7::RM::ZCResContainerUser
{
public:
    explicit CDrawable(zxZefraV9_7::ZTResContainerType& container)
        : zxZefraV9_7::RM::ZCResContainerUser(container)
    {
    }
    CDrawable(const CDrawable& other) = default;
    CDrawable& operator=(const CDrawable& other) = default;
    ~CDrawable() override;

    // Countdown 3 and the mark set.
    virtual void SetRefresh();
    // The mark becomes whether the rectangle overlaps this one; the countdown stays.
    virtual void SetRefresh(const zxZefraV9_7::ZURect<short>& rect);
    virtual bool NeedRefresh() const { return m_Refresh; }
    virtual void SetDrawableRect(const zxZefraV9_7::ZURect<short>& rect) { m_Rect = rect; }
    virtual bool IsDrawable() { return true; }

    const zxZefraV9_7::ZURect<short>& GetDrawableRect() const { return m_Rect; }
    void Hide() { m_Hidden = true; }
    void Show() { m_Hidden = false; }
    bool IsHidden() const { return m_Hidden; }
    bool ToDraw() const { return !m_Hidden && NeedRefresh(); }
    // After each pass: clears the mark once the countdown is 0 or less, else lowers it; the countdown.
    int32_t ClearRefresh();

protected:
    int32_t m_RefreshCount = 3;
    bool m_Refresh = false;
    bool m_Hidden = false;
    zxZefraV9_7::ZURect<short> m_Rect;
};
