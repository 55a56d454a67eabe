// X_CToolbarButton: the base of the toolbar's buttons: a button control with three state images
// (idle, selected, disabled), an optional text window with its list of texts, and the sending side of
// the toolbar command channel. Each button type is a small subclass that picks the moment (press or
// release) and the command.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "framework/gui/buttons/CButton_X.h"
#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/gui/toolbar/ZCSystemBarBroadcaster.h"

#include <vector>

class ZCStaticText;
namespace zxZefraV9_7
{
namespace PVM
{
class ZCEventData;
}
} // namespace zxZefraV9_7
namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

class X_CToolbarButton : public CButton_X, public ZCSystemBarBroadcaster
{
public:
    typedef cALGORITHM::BUFFER_HEADER BUFFER_HEADER;
    enum enumBmpModeType
    {
        eBmpSelected = 0,
        eBmpIdle = 1
    };
    enum EImageIndex
    {
        eImageIdle = 0,
        eImageSelected = 1,
        eImageDisabled = 2
    };

    // A button of the GUI, which becomes its one listener; rectangle 0, 0, 10, 10.
    explicit X_CToolbarButton(CStandardGUI_X* gui);
    X_CToolbarButton(const X_CToolbarButton& other);
    X_CToolbarButton& operator=(const X_CToolbarButton&) = delete;
    ~X_CToolbarButton() override;

    cControl_X* Clone() const override { return new X_CToolbarButton(*this); }

    // The "ToolButton" element: read, applied again for a skin, and written into the parent.
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm);
    void UpdateFromXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm);
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* parent, cALGORITHM* algorithm) const;

    // The text window takes the button's rectangle less 2 points left and right and shows text 0.
    int FinishCreate() override;
    bool CanExecuteImmediately() const override { return true; }
    int DrawSelf() override;
    BUFFER_HEADER* MouseDownSelf(zxZefraV9_7::PVM::ZCEventData* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    BUFFER_HEADER* MouseDragSelf(zxZefraV9_7::PVM::ZCEventData* event, double dh, double dv,
                                 zxZefraV9_7::ZURect<double>* limits) override;
    BUFFER_HEADER* MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event) override;
    int GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) override;

    // The GUI's toolbar hooks.
    const char* GetToolbarClassName() const override { return m_ControlClass.c_str(); }
    void ReadToolButtonXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override
    {
        ReadFromXML(element, algorithm);
    }
    void UpdateToolButtonXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override
    {
        UpdateFromXML(element, algorithm);
    }
    void WriteToolButtonXML(zxZefraV9_7::XML::CXMLElement* parent, cALGORITHM* algorithm) const override
    {
        WriteToXML(parent, algorithm);
    }
    void UpdateToolButtonText(const zxZefraV9_7::ZCFixedStringBase& text) override
    {
        UpdateText(text.c_str());
    }
    void UpdateToolButtonTextIndex(int index) override
    {
        UpdateTextIndex(index < 0 ? ~0u : static_cast<unsigned>(index));
    }

    // Text of that index becomes the pending text (nothing for an index out of range); a redraw either way.
    virtual void UpdateTextIndex(unsigned index);
    // The text (cut at 127 characters, null as empty) becomes the pending text; a redraw.
    virtual void UpdateText(const char* text);
    virtual void SetBMPMode(enumBmpModeType mode) { m_BmpMode = mode; }

    zxZefraV9_7::ZCFixedString<127> GetText(unsigned index) const;
    // Moves the pending text into the text window.
    void UpdateCurrentText();

    const zxZefraV9_7::ZCFixedString<127>& GetPendingText() const { return m_PendingText; }
    const std::vector<zxZefraV9_7::ZCFixedString<127>>& GetTexts() const { return m_Texts; }
    ZCStaticText* GetTextWindow() const { return m_TextWin; }
    const zxZefraV9_7::ZCZXImagesVector& GetImages() const { return m_Images; }
    enumBmpModeType GetBMPMode() const { return m_BmpMode; }
    bool IsBusy() const { return m_Busy; }
    // Valid and loaded without error.
    bool IsImagePresent(EImageIndex index) const;
    // The image the next draw shows (disabled, or by the image mode); -1 for none present.
    int PickedImage() const;
    // The disabled look is decided at every draw; the GUI's flag for the other types.
    virtual bool LooksDisabled() const { return IsDisabled(); }

protected:
    // The base press: capture, selected look, redraw.
    BUFFER_HEADER* BasePress(zxZefraV9_7::PVM::ZCEventData* event, bool& hideCursor);
    // The base release: capture released, idle look, redraw.
    BUFFER_HEADER* BaseRelease(zxZefraV9_7::PVM::ZCEventData* event);
    // The release location passes the control's point-inside test.
    bool IsReleaseInside(const zxZefraV9_7::PVM::ZCEventData* event) const;
    void SetBusy(bool busy) { m_Busy = busy; }

private:
    void ReadElement(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm, bool update);
    zxZefraV9_7::ZURect<short> TextWindowRect() const;

    zxZefraV9_7::ZCFixedString<127> m_PendingText;
    zxZefraV9_7::ZCZXImagesVector m_Images;
    enumBmpModeType m_BmpMode;
    ZCStaticText* m_TextWin;
    std::vector<zxZefraV9_7::ZCFixedString<127>> m_Texts;
    bool m_Busy;
};
