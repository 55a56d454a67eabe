// CPopup_X: the control of class "Popup": a button-like control that opens a pop-up menu through the
// host's view manager and sets its parameters to the chosen item's value on mouse up. The menu is
// built once, at its first opening, from the items of the GUI tree or from the display texts of the
// parameter's states, each item with its optional idle and select images.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "hosting/views/records/ZCMenuItemInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

struct ZSMenu;
namespace zxZefraV9_7
{
namespace PVM
{
class ZCNativeImage;
}
} // namespace zxZefraV9_7

class CPopup_X : public cControl_X
{
public:
    // One item: its menu description (text, flags, images, the value it sets as user data, its
    // index) and its two images, owned by the pop-up and made when the menu is built.
    struct ZSItemInfoWithImage
    {
        ZSItemInfoWithImage();
        // The images are duplicated: each pop-up releases its own.
        ZSItemInfoWithImage(const ZSItemInfoWithImage& other);
        ZSItemInfoWithImage(ZSItemInfoWithImage&& other) = default;
        ZSItemInfoWithImage& operator=(const ZSItemInfoWithImage&) = delete;
        ~ZSItemInfoWithImage();

        int32_t GetValue() const;
        void SetValue(int32_t value);

        zxZefraV9_7::PVM::ZCMenuItemInfo info;
        // The images' resource IDs from the tree; -1 for none.
        int16_t selectResID;
        int16_t idleResID;
        std::unique_ptr<zxZefraV9_7::PVM::ZCNativeImage> selectImage;
        std::unique_ptr<zxZefraV9_7::PVM::ZCNativeImage> idleImage;
    };

    explicit CPopup_X(CStandardGUI_X* gui);
    // The flags, the chosen item and the items with images of their own; the copy builds its own menu.
    CPopup_X(const CPopup_X& other);
    ~CPopup_X() override;

    cControl_X* Clone() const override { return new CPopup_X(*this); }
    // "NoMultipleSelection"; with "PopulateMenuFromParameter" the items from the parameter's states.
    int FinishCreateSelf() override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) const override {}
    // "PopulateMenuFromParameter", "MenuItemList" with its "MenuItem" children.
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    int DrawSelf() override;
    // Opens the menu when a registration asks for it (or the flag forces it); no buffers.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits, bool& forced) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*) override
    {
        return nullptr;
    }
    // A touch release opens the menu; then the chosen value to the registrations.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;
    BUFFER_HEADER* MouseOverSelf(ZTEvent* event, bool inside, bool pointer) override;

    // Removes every item from the native menu.
    virtual void ClearPopupItems();
    // Builds the native menu when there is none; 0, or the failure (the menu then stays unmade).
    virtual int CreatePopUpMenu();
    // Shows the menu (at the pointer with "PopupAppearOnMousePos", else under the bottom-left corner,
    // in host-view coordinates) and keeps the choice.
    virtual int ActivatePopUpMenu(ZTEvent* event);

    const std::vector<ZSItemInfoWithImage>& GetItems() const { return m_Items; }
    const zxZefraV9_7::PVM::ZCMenuItemInfo& GetChosenItem() const { return m_Chosen; }
    ::ZSMenu* GetMenu() const { return m_Menu; }
    bool IsPressed() const { return m_Pressed; }
    bool PopulatesFromParameter() const { return m_PopulateFromParameter; }

private:
    void ReadMenuItem(const zxZefraV9_7::XML::CXMLElement* element, int position);
    void AppendItem(const char* text, int16_t index, int32_t value);

    bool m_PopulateFromParameter;
    bool m_CheckCurrent;
    bool m_Pressed;
    ::ZSMenu* m_Menu;
    zxZefraV9_7::PVM::ZCMenuItemInfo m_Chosen;
    std::vector<ZSItemInfoWithImage> m_Items;
};
