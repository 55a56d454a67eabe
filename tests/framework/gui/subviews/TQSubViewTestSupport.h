// Shared pieces of the sub-view tests: a sub-view GUI that knows the test control class, GUI-tree
// snippets, and a fixture that writes a bundle with a GUI tree and parameter arrays and builds the
// algorithm and the GUI on it.
#pragma once

#include "framework/gui/subviews/X_CStandardGUI_SubViews.h"

#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/subviews/ZCControlsBatch.h"
#include "framework/gui/subviews/ZCSubView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{

class TQSubViewGUI : public X_CStandardGUI_SubViews
{
public:
    using X_CStandardGUI_SubViews::X_CStandardGUI_SubViews;
    cControl_X* CreateSpecificControls(const zxZefraV9_7::ZCFixedStringBase& className) override
    {
        return className == "TestControl" ? new TQTestControl(this) : nullptr;
    }
};

// A template or ordinary control of the test class at (left, top), 20 x 10, bound to the array (none
// for an empty name), automatable unless told otherwise.
inline std::string TreeControl(const std::string& name, int left, int top, const std::string& array = "",
                               bool automatable = true, const std::string& extra = "")
{
    std::string text = "<cCONTROLLER Name=\"" + name + "\"" + extra + "><Class Type=\"TestControl\"/>" +
                       "<ControlRect left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) +
                       "\" width=\"20\" height=\"10\"/>";
    if (automatable)
        text += "<Flags><Automatable/></Flags>";
    if (!array.empty())
        text += "<ParameterList><Param Name=\"" + array +
                "\" ParamArray=\"true\" UpdateGraphics=\"true\"/></ParameterList>";
    return text + "</cCONTROLLER>";
}

inline std::string TreeBatch(const std::string& name, int width, int height,
                             const std::vector<std::string>& entries)
{
    std::string text = "<Control_Template_Batch Name=\"" + name + "\" width=\"" + std::to_string(width) +
                       "\" height=\"" + std::to_string(height) + "\">";
    for (const std::string& entry : entries)
        text += "<Control_Template_Data Name=\"" + entry + "\"/>";
    return text + "</Control_Template_Batch>";
}

// A sub-view of the rectangle (left, top, right, bottom) with copies of the batch; children inside.
inline std::string TreeSubView(const std::string& name, int left, int top, int right, int bottom,
                               const std::string& batch, int copies, const std::string& alignment = "",
                               const std::string& children = "")
{
    std::string text = "<SubViewRect Name=\"" + name + "\"><Rect left=\"" + std::to_string(left) +
                       "\" top=\"" + std::to_string(top) + "\" right=\"" + std::to_string(right) +
                       "\" bottom=\"" + std::to_string(bottom) + "\"/>";
    if (!alignment.empty())
        text += "<Alignment " + alignment + "/>";
    if (!batch.empty())
        text +=
            "<Control_Template_Batch_Data Name=\"" + batch + "\" Num=\"" + std::to_string(copies) + "\"/>";
    if (!children.empty())
        text += "<SubViewRect_List>" + children + "</SubViewRect_List>";
    return text + "</SubViewRect>";
}

inline std::string SubViewTree(const std::string& controls, const std::string& templates,
                               const std::string& batches, const std::string& subViews,
                               const std::string& extra = "")
{
    return "<GUITree version=\"4\"><Control_List>" + controls + "</Control_List><Control_Template_List>" +
           templates + "</Control_Template_List><Control_Template_Batch_List>" + batches +
           "</Control_Template_Batch_List><SubViewRect_List>" + subViews + "</SubViewRect_List>" + extra +
           "</GUITree>";
}

// Two parameter arrays of 16 elements, "Gain" (continuous) and "Mute" (two states): parameters
// "Gain_0" … "Gain_15", then "Mute_0" … "Mute_15".
inline std::string SubViewParams()
{
    return "<?xml version=\"1.0\"?><ParamXML>"
           "<Parameter Name=\"Gain\" ParamArraySize=\"16\"><Scale><Minimum>0</Minimum><Maximum>1</Maximum>"
           "<Resolution>0.001</Resolution><ScaleType>linear</ScaleType></Scale>"
           "<DisplayFunction>DisplayFloat1</DisplayFunction></Parameter>"
           "<Parameter Name=\"Mute\" ParamArraySize=\"16\"><Scale><ScaleType>toggle</ScaleType>"
           "<Resolution>2</Resolution></Scale><DisplayFunction>DisplayOnOff</DisplayFunction></Parameter>"
           "</ParamXML>";
}

class SubViewGUITest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        TQTestControl::Live() = 0;
    }
    void TearDown() override
    {
        m_GUI.reset();
        m_Algorithm.reset();
        ModelTest::TearDown();
        EXPECT_EQ(TQTestControl::Live(), 0) << "a control was not deleted";
    }

    // The algorithm (its parameters made) and the GUI built from the tree through InitDefaultGUI.
    TQSubViewGUI& Build(const std::string& tree)
    {
        const std::string bundle =
            m_Folder.path() + "/Plugins/SubViews" + std::to_string(++m_Bundles) + ".bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUIXML/1000", tree);
        tq_test::WriteFile(bundle + "/Contents/Resources/ParamXML/1000", SubViewParams());
        m_GUI.reset();
        m_Algorithm.reset();
        if (m_Container != nullptr)
            zxZefraV9_7::RM::CloseResContainer(m_Container);
        m_Container = nullptr;
        Open(bundle);
        m_Algorithm = MakeAlgorithm(TestComponent(kNativeCompType4CC, bundle));
        EXPECT_EQ(m_Algorithm->FinishCreate(), 0);
        EXPECT_EQ(m_Algorithm->GetNumParams(), 32u) << "the two arrays";
        m_GUI = std::make_unique<TQSubViewGUI>(m_Container, nullptr);
        m_GUI->InitDefaultGUI(m_Algorithm.get());
        return *m_GUI;
    }
    // A GUI that only read the tree (nothing prepared).
    TQSubViewGUI& Read(const std::string& tree)
    {
        m_GUI = std::make_unique<TQSubViewGUI>(m_Container, nullptr);
        m_GUI->ReadFromXML(ParseXML(tree).get());
        return *m_GUI;
    }

    std::vector<std::string> Names(const std::vector<cControl_X*>& controls) const
    {
        std::vector<std::string> names;
        for (const cControl_X* control : controls)
            names.push_back(control ? control->GetNamePtr().c_str() : "(null)");
        return names;
    }
    // The copies of a sub-view, row by row.
    std::vector<cControl_X*> Copies(const ZCSubView& sub) const
    {
        std::vector<cControl_X*> all;
        for (const ZCSubView::ZTControls& row : sub.GetRows())
            all.insert(all.end(), row.begin(), row.end());
        return all;
    }
    unsigned long ParamIndex(const char* name) const
    {
        return static_cast<unsigned long>(m_Algorithm->GetParamIDFromName(name));
    }

    tq_test::TQTempFolder m_Folder;
    int m_Bundles = 0;
    std::unique_ptr<TQTestAlgorithm> m_Algorithm;
    std::unique_ptr<TQSubViewGUI> m_GUI;
};

} // namespace tq_framework_test
