/*
 * Keeps a column of slot elements level with the racks beside it and changes their layout between
 * normal, rack and overview mode. The element list is indexed by slot, so adding and removing also
 * renumber and move elements to keep list order, slot index, shown number and vertical position in
 * step. Channel and mode requests go on to the container together with a slot. Mode changes share
 * one saved layout: it is taken on leaving normal mode and put back on return, so the
 * application's view mode must still hold the old value when the switch is made.
 */
#include "app/workspace/CIORail.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/base/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/workspace/CIOElemBar.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"

#include <wx/dcclient.h>
#include <wx/xrc/xmlres.h>

namespace
{

// Both the height of an element and the distance between neighbours: with no offset, slot 3 starts
// at 3 * 122 = 366.
const int kSlotPitch = 122;
const int kElementWidth = 40;

enum
{
    kReturnButtonId = 3,
    kSideChainButtonId = 4
};

// Without an application object the rail behaves as in normal mode.
int ViewMode()
{
    return gpTheApp != nullptr ? gpTheApp->m_nViewMode : TRELLIQVIEW_MODE_NORMAL;
}

} // namespace

// The container stays null when the parent is of another type, and the forwarding methods then do
// nothing. The side starts at 0 and must be set before elements are added, since each one takes
// its input flag from it when it is created.
wxBEGIN_EVENT_TABLE(CIORail,
                    wxPanel) EVT_PAINT(CIORail::OnPaint) EVT_ERASE_BACKGROUND(CIORail::OnEraseBackground)
    EVT_SIZE(CIORail::OnSize) EVT_CONTEXT_MENU(CIORail::OnContextMenu) wxEND_EVENT_TABLE()

        CIORail::CIORail(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel"), m_nSide(0), m_pReturnButton(nullptr),
      m_pSideChainButton(nullptr), m_pContainer(dynamic_cast<CTrelliqContainer*>(parent))
{
    SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    // Promises that OnPaint draws the whole background, so nothing is erased beforehand.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_InputRailPicture = wxXmlResource::Get()->LoadBitmap("LeftRail");
    m_OutputRailPicture = wxXmlResource::Get()->LoadBitmap("RightRail");
    SetMinSize(size);
}

CIOElemBar* CIORail::GetElement(int slot) const
{
    return slot >= 0 && slot < GetElementCount() ? m_Elements[slot] : nullptr;
}

// The first call also makes the two buttons, both hidden. A failed return button ends the call
// before an element is created, so the list is unchanged when 1 is returned.
int CIORail::AddIORailElement(int, bool empty, int yOffset)
{
    if (m_pReturnButton == nullptr)
    {
        m_ReturnPicture = wxXmlResource::Get()->LoadBitmap("TrelliqV_RetBox");
        const wxBitmap pressed = wxXmlResource::Get()->LoadBitmap("TrelliqV_RetBox_Pressed");
        const wxSize size = m_ReturnPicture.IsOk() ? m_ReturnPicture.GetSize() : wxDefaultSize;
        // The nothrow form makes a failed allocation come back as null, which the test below
        // relies on.
        m_pReturnButton = new (std::nothrow)
            CCustomButton(this, kReturnButtonId, "", wxDefaultPosition, size, wxBORDER_NONE, true);
        if (m_pReturnButton == nullptr)
        {
            TQ_SHELL_LOG(
                gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr, 3,
                "Failed to allocate memory for Close Rackview button in CIORail::AddIORailElement().");
            return 1;
        }
        if (m_ReturnPicture.IsOk())
            m_pReturnButton->SetImages(m_ReturnPicture, pressed);
        m_pReturnButton->Hide();
    }
    if (m_pSideChainButton == nullptr)
    {
        m_SideChainEnabled = wxXmlResource::Get()->LoadBitmap("SideChain_Enabled");
        m_SideChainDisabled = wxXmlResource::Get()->LoadBitmap("SideChain_Disabled");
        const wxSize size = m_SideChainEnabled.IsOk() ? m_SideChainEnabled.GetSize() : wxDefaultSize;
        m_pSideChainButton =
            new CCustomButton(this, kSideChainButtonId, "", wxDefaultPosition, size, wxBORDER_NONE, true);
        m_pSideChainButton->SetImages(m_SideChainDisabled, m_SideChainEnabled);
        m_pSideChainButton->ToggleButton(true, false, m_SideChainDisabled, m_SideChainEnabled);
        m_pSideChainButton->Hide();
    }
    const int width = GetClientSize().GetWidth();
    // Aligns the element with the right edge; a rail that has no width yet puts it at 0, and
    // OnSize places it later.
    const int x = width > 0 ? width - kElementWidth : 0;
    auto* element = new CIOElemBar(this, wxID_ANY, wxPoint(x, yOffset + GetElementCount() * kSlotPitch),
                                   wxSize(kElementWidth, kSlotPitch), m_nSide == 1, wxBORDER_NONE);
    m_Elements.push_back(element);
    // The element is already in the list, so the count includes it: the third element gets number
    // 3 and slot index 2.
    element->SetSerialNo(GetElementCount());
    element->EmptySlot(empty);
    element->SetSlotIndex(GetElementCount() - 1);
    return 0;
}

void CIORail::RemoveIORailElement(int slot)
{
    if (slot < 0 || slot >= GetElementCount())
        return;
    // Destroying a child window frees it, so its pointer must leave the list at once. The saved
    // layout may still hold that pointer; SwitchMode filters it out before restoring.
    m_Elements[slot]->Destroy();
    m_Elements.erase(m_Elements.begin() + slot);
    // Closes the gap. After slot 1 is removed, the element of slot 2 moves up from 244 to 122 and
    // becomes slot 1 with number 2.
    for (int i = slot; i < GetElementCount(); ++i)
    {
        CIOElemBar* element = m_Elements[i];
        const wxPoint at = element->GetPosition();
        element->Move(at.x, at.y - kSlotPitch);
        element->SetSlotIndex(i);
        element->SetSerialNo(i + 1);
    }
}

void CIORail::ReorderIndexNumbers()
{
    for (int i = 0; i < GetElementCount(); ++i)
        m_Elements[i]->SetSerialNo(i + 1);
}

void CIORail::SetIORailElementEmpty(int slot, bool empty)
{
    CIOElemBar* element = GetElement(slot);
    if (element == nullptr)
        return;
    element->EmptySlot(empty);
    // In overview the saved layout is what the return to normal mode restores, so the element's
    // state is added there too.
    if (ViewMode() == TRELLIQVIEW_MODE_OVERVIEW)
        TQWxAppendChildWinState(this, element, m_SavedLayout);
}

void CIORail::SetDeviceName(int slot, const wxString& name, bool unused)
{
    if (CIOElemBar* element = GetElement(slot))
        element->SetDeviceName(name, unused);
}

void CIORail::SetRackChannel(int railType, int unused, int previous, int device, int channel, int mode,
                             int kind, int slot)
{
    if (m_pContainer != nullptr)
        m_pContainer->SetRackChannel(railType, unused, previous, device, channel, mode, kind, slot);
}

void CIORail::SetRackMode(int oldMode, int newMode, int slot)
{
    if (m_pContainer != nullptr)
        m_pContainer->SetRackMode(oldMode, newMode, slot);
}

void CIORail::ShowTrelliqModeReturnButton(bool show)
{
    if (m_pReturnButton != nullptr)
        m_pReturnButton->Show(show);
}

// The state is set even while the button is hidden. Before the first element is added there is no
// button, and GetSCButtonEnabledState then answers false.
void CIORail::ShowSCEnableButton(bool shown, bool state)
{
    if (m_pSideChainButton == nullptr)
        return;
    m_pSideChainButton->Show(shown);
    m_pSideChainButton->SetToggleState(state);
}

bool CIORail::GetSCButtonEnabledState() const
{
    return m_pSideChainButton != nullptr && m_pSideChainButton->GetToggleState();
}

// The slot matters only for rack mode. Asking for the current mode returns early, which keeps the
// saved layout from being overwritten.
void CIORail::SwitchMode(int mode, int slot)
{
    const int current = ViewMode();
    if (mode == current)
        return;
    switch (mode)
    {
    case TRELLIQVIEW_MODE_OVERVIEW:
        // Coming from rack mode, the elements are hidden or moved to the top; saving that would
        // lose the normal layout taken earlier.
        if (current == TRELLIQVIEW_MODE_NORMAL)
            TQWxSaveChildWinState(this, m_SavedLayout);
        Hide();
        break;
    case TRELLIQVIEW_MODE_RACK:
    {
        // From overview the layout saved on leaving normal mode is still the one to keep.
        if (current != TRELLIQVIEW_MODE_OVERVIEW)
            TQWxSaveChildWinState(this, m_SavedLayout);
        Show();
        if (m_pContainer != nullptr)
            m_pContainer->Layout();
        // A slot outside the list gives null, and the loop then hides every element.
        CIOElemBar* shown = GetElement(slot);
        for (CIOElemBar* element : m_Elements)
            if (element != shown)
                element->Hide();
        if (shown != nullptr)
        {
            // Only one rack is on view, so its element goes to the top whatever its slot. An empty
            // slot stays hidden.
            shown->Move(shown->GetPosition().x, 0);
            shown->Show(!shown->IsEmpty());
        }
        break;
    }
    case TRELLIQVIEW_MODE_NORMAL:
    {
        Show();
        if (m_pContainer != nullptr)
            m_pContainer->Layout();
        // Windows removed since the layout was saved are gone from it: restore the living ones, then
        // put every element level with its slot, also those added meanwhile.
        MX_CHILD_WND_STATE saved;
        saved.pParent = m_SavedLayout.pParent;
        const wxWindowList& children = GetChildren();
        for (size_t i = 0; i < m_SavedLayout.children.size(); ++i)
            if (children.Find(m_SavedLayout.children[i]) != nullptr)
            {
                // The four lists run in parallel, so an entry is copied to all of them or to none.
                saved.children.push_back(m_SavedLayout.children[i]);
                saved.positions.Add(m_SavedLayout.positions[i]);
                saved.sizes.Add(m_SavedLayout.sizes[i]);
                saved.shown.push_back(m_SavedLayout.shown[i]);
            }
        TQWxRestoreChildWinState(this, saved);
        const int offset = m_pContainer != nullptr && m_pContainer->m_pRackScrollBar != nullptr
                               ? m_pContainer->m_pRackScrollBar->GetAccumulatedPixelOffset()
                               : 0;
        // Positions are computed afresh because scrolling or removal may have outdated the saved
        // ones. With an offset of -244, slot 3 goes to -244 + 366 = 122.
        for (int i = 0; i < GetElementCount(); ++i)
        {
            CIOElemBar* element = m_Elements[i];
            element->Move(element->GetPosition().x, offset + kSlotPitch * i);
            element->Show(!element->IsEmpty());
        }
        Refresh(true);
        break;
    }
    default:
        break;
    }
}

void CIORail::OnSize(wxSizeEvent& event)
{
    const int w = event.GetSize().GetWidth();
    if (w < 1)
        return;
    // Elements take the rail's full width but keep their height and vertical position. A border
    // makes the client area narrower than the rail, so the left edge then becomes negative.
    const int client = GetClientSize().GetWidth();
    for (CIOElemBar* element : m_Elements)
    {
        const wxRect at = element->GetRect();
        element->SetSize(client - w, at.y, w, at.height);
    }
    if (m_ReturnPicture.IsOk() && m_pReturnButton != nullptr)
        m_pReturnButton->Move(6, 128);
    // Sits two return-picture heights below the return button; without that picture 29 is used,
    // giving 2 * 29 + 128 = 186.
    if (m_pSideChainButton != nullptr)
        m_pSideChainButton->Move(6, 2 * (m_ReturnPicture.IsOk() ? m_ReturnPicture.GetHeight() : 29) + 128);
    Refresh(true);
}

void CIORail::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxBitmap& picture = m_nSide == 1 ? m_InputRailPicture : m_OutputRailPicture;
    // The height test also guards the division below.
    if (!picture.IsOk() || picture.GetHeight() <= 0)
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
        return;
    }
    const int h = picture.GetHeight();
    // The extra tile covers the remainder: a height of 500 with a picture of 200 gives 3 tiles, at
    // 0, 200 and 400.
    const int times = GetClientSize().GetHeight() / h + 1;
    for (int i = 0; i < times; ++i)
        dc.DrawBitmap(picture, 0, i * h, false);
}

// Handling the event without drawing suppresses the default erase, which would flicker before
// OnPaint.
void CIORail::OnEraseBackground(wxEraseEvent&) {}

void CIORail::OnContextMenu(wxContextMenuEvent&)
{
    if (m_pContainer != nullptr && m_pContainer->m_pTrelliqView != nullptr)
        m_pContainer->m_pTrelliqView->ShowContextMenu();
}
