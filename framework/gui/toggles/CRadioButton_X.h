// CRadioButton_X: the GUI tree's class "RadioButton": selects one of several cells, laid out as a
// regular grid (rows x columns) or as free-form divisions with keyboard neighbours; the selected
// cell's index is the parameter's state.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/toggles/RadioButtonDivision.h"

#include <vector>

class CRadioButton_X : public cControl_X
{
public:
    explicit CRadioButton_X(CStandardGUI_X* gui);
    CRadioButton_X(const CRadioButton_X& other) = default;
    ~CRadioButton_X() override;

    cControl_X* Clone() const override { return new CRadioButton_X(*this); }
    // Rows and columns at least 1, the buttons area the control's rectangle when empty, the cell
    // size, the neighbours found, and the registrations that update graphics shown.
    int FinishCreateSelf() override;
    // "NumVertDivisions", "NumHorizDivisions", "ButtonsDrawArea" and "DivisionList".
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    void UpdateFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // Grid: the background, and the selected cell copied from the foreground (every cell on);
    // divisions: the selected division's picture; then the base's texts and selection image.
    int DrawSelf() override;
    void UpdatePointerSelf(unsigned long registration) override;
    // The clicked cell or division is sent to every "RadioButton" registration.
    BUFFER_HEADER* MouseDownSelf(ZTEvent* event, zxZefraV9_7::ZURect<double>* limits,
                                 bool& hideCursor) override;
    // The arrow keys move to the neighbouring division, or round the grid.
    BUFFER_HEADER* KeySelf(ZTEvent* event, bool& handled) override;

    // Fills the neighbours of the divisions that have none from the nearest other division on each side.
    void FindNeighbors();

    uint32_t GetSelected() const { return m_Selected; }
    uint32_t GetRows() const { return m_Rows; }
    uint32_t GetColumns() const { return m_Columns; }
    double GetCellHeight() const { return m_CellHeight; }
    double GetCellWidth() const { return m_CellWidth; }
    const zxZefraV9_7::ZURect<short>& GetButtonsArea() const { return m_ButtonsArea; }
    const std::vector<RadioButtonDivision>& GetDivisions() const { return m_Divisions; }

private:
    double m_CellHeight;
    double m_CellWidth;
    uint32_t m_Rows;
    uint32_t m_Columns;
    zxZefraV9_7::ZURect<short> m_ButtonsArea;
    uint32_t m_Selected;
    std::vector<RadioButtonDivision> m_Divisions;
};
