// ZCDynamicPopup: the control of class "DynamicPopup": on every click it asks its parameter's menu
// extension for a menu the plug-in prepares at that moment, shows it through the host's view manager
// and sets its parameters from the choice, so the items can change at run time.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/images/ZCZXImagesVector.h"

struct ZSMenu;

class ZCDynamicPopup : public cControl_X
{
public:
    enum EImages
    {
        ePushed = 0,
        eReleased = 1
    };

    explicit ZCDynamicPopup(CStandardGUI_X* gui);
    ZCDynamicPopup(const ZCDynamicPopup& other) = default;
    ~ZCDynamicPopup() override;

    cControl_X* Clone() const override { return new ZCDynamicPopup(*this); }
    // "NoMultipleSelection".
    int FinishCreateSelf() override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement*, cALGORITHM*) const override {}
    // "Image" children of "Type" "Pushed" or "Released".
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    int DrawSelf() override;
    // The extension prepares its menu, the menu is shown and the choice set; the buffers. The flag
    // forces the menu open for the first registration that asks for it; without one nothing happens.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits, bool& forced) override;
    BUFFER_HEADER* MouseDragSelf(ZTEvent*, double, double, zxZefraV9_7::ZURect<double>*) override
    {
        return nullptr;
    }
    // A touch release opens the menu.
    BUFFER_HEADER* MouseUpSelf(ZTEvent* event) override;
    BUFFER_HEADER* MouseOverSelf(ZTEvent* event, bool inside, bool pointer) override;

    ::ZSMenu* GetMenu() const { return m_Menu; }
    bool IsPressed() const { return m_Pressed; }
    const zxZefraV9_7::ZCZXImagesVector& GetImages() const { return m_Images; }

private:
    ::ZSMenu* m_Menu;
    bool m_Pressed;
    zxZefraV9_7::ZCZXImagesVector m_Images;
};
