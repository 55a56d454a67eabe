// A standard GUI with the test plug-in's own control class "TestControl", for the GUI host tests.
#pragma once

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/host/CStandardGUI_X.h"

#include "foundation/xml/tree/CXMLElement.h"

#include <string>

namespace tq_framework_test
{

// A plain control; counts the live ones, so tests see what the GUI deletes.
class TQTestControl : public cControl_X
{
public:
    explicit TQTestControl(CStandardGUI_X* gui) : cControl_X(gui) { ++Live(); }
    TQTestControl(const TQTestControl& other) : cControl_X(other) { ++Live(); }
    ~TQTestControl() override { --Live(); }
    cControl_X* Clone() const override { return new TQTestControl(*this); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
};

// A toolbar button held through the control base: its type, its "ToolButton" element's "Name" kept
// and written back, and the last text the GUI gave it.
class TQTestToolButton : public TQTestControl
{
public:
    TQTestToolButton(CStandardGUI_X* gui, const char* type) : TQTestControl(gui), m_Type(type) {}
    cControl_X* Clone() const override { return new TQTestToolButton(*this); }
    const char* GetToolbarClassName() const override { return m_Type.c_str(); }
    void ReadToolButtonXML(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM*) override
    {
        element->GetAttrib("Name", m_Name);
    }
    void WriteToolButtonXML(zxZefraV9_7::XML::CXMLElement* parent, cALGORITHM*) const override
    {
        auto* button = new zxZefraV9_7::XML::CXMLElement("ToolButton");
        button->AddAttrib("type", m_Type.c_str());
        button->AddAttrib("Name", m_Name.c_str());
        parent->push_back(button);
    }
    void UpdateToolButtonText(const zxZefraV9_7::ZCFixedStringBase& text) override { m_Text = text.c_str(); }
    void UpdateToolButtonTextIndex(int index) override { m_Text = std::to_string(index); }

    std::string m_Type;
    std::string m_Text;
};

class TQTestGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;
    cControl_X* CreateSpecificControls(const zxZefraV9_7::ZCFixedStringBase& className) override
    {
        return className == "TestControl" ? new TQTestControl(this) : nullptr;
    }
    // The test plug-in's toolbar knows "Switch" and "Copy".
    cControl_X* CreateToolbarButton(const zxZefraV9_7::ZCFixedStringBase& type) override
    {
        if (type == "Switch" || type == "Copy")
            return new TQTestToolButton(this, type.c_str());
        return CStandardGUI_X::CreateToolbarButton(type);
    }
};

} // namespace tq_framework_test
