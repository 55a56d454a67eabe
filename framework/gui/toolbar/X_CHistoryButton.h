// X_CHistoryButton: what the "Undo" and "Redo" buttons share: one step on release, or with
// "HistoryMenu" a pop-up menu of the steps on the stack at the press, and the disabled look taken
// from the GUI's undo manager at every draw.
#pragma once

#include "framework/gui/toolbar/X_CToolbarButton.h"

#include "framework/model/undo/ZUUndoAPI.h"

class X_CHistoryButton : public X_CToolbarButton
{
public:
    using X_CToolbarButton::X_CToolbarButton;
    ~X_CHistoryButton() override;

    BUFFER_HEADER* MouseDownSelf(zxZefraV9_7::PVM::ZCEventData* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    // One step wherever the pointer is, unless the press showed the menu.
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
    // The "HistoryMenu" child switches the menu on (never off).
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;

    bool HasHistoryMenu() const { return m_HistoryMenu; }
    bool WasMenuShown() const { return m_MenuShown; }
    // The undo manager's maximum number of steps; 1 when it cannot be read.
    uint64_t GetUndoLevel() const;

protected:
    zxUndo::ZTUndoManagerType Manager() const;
    // The undo side or the redo side.
    virtual bool IsUndo() const = 0;
    void Step(uint16_t steps);

private:
    bool m_HistoryMenu = false;
    bool m_MenuShown = false;
};
