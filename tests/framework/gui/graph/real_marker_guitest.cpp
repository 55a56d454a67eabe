// A marker on a graph, in a GUI built from a bundle's GUI tree and shown in a real plug-in view on
// this program's own Xvfb display, dragged with real X pointer events from xdotool: its parameters
// move with the host's touch, value and release messages, and the host reads the graph's draw
// instructions and the plug-in information through the accessors.
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/info/ZUPluginInfoAccessors.h"
#include "framework/gui/markers/CMarker_X.h"

#include "pluginapi/ZCDrawNode.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/support/TQXdotool.h"
#include "tests/framework/gui/host/TQRealViewTest.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;

tq_gui_test::GuiEnvironment* gEnv = nullptr;

constexpr unsigned FourCC(const char (&c)[5])
{
    return (unsigned(uint8_t(c[0])) << 24) | (unsigned(uint8_t(c[1])) << 16) |
           (unsigned(uint8_t(c[2])) << 8) | unsigned(uint8_t(c[3]));
}

// A graph of 300 x 200 showing the curve, with the marker among its dependents; the marker's size
// comes from its "Idle" selection picture (16 x 16), and it follows its parameters (UpdateGraphics,
// which also puts it on their controller lists, so that the host hears of its gestures).
const char kTree[] =
    "<GUITree version=\"4\"><Control_List>"
    "<cCONTROLLER Name=\"Graph\"><Class Type=\"Graph\"><BKGColor red=\"28\" green=\"30\" blue=\"44\" "
    "alpha=\"255\"/>"
    "</Class><ControlRect top=\"0\" left=\"0\" bottom=\"200\" right=\"300\"/>"
    "<ParameterList><Param Name=\"Curve\"/></ParameterList>"
    "<DependentsList><Dependent>Dot</Dependent></DependentsList></cCONTROLLER>"
    "<cCONTROLLER Name=\"Dot\"><Class Type=\"Marker\"><NoHideMouse/><Image Type=\"On\" ResID=\"2001\"/>"
    "<Image Type=\"Off\" ResID=\"2003\"/></Class><MaxSelection>3</MaxSelection><Flags><Automatable/></Flags>"
    "<ImageList><Selection><Image Type=\"Idle\" ResID=\"2002\"/></Selection></ImageList>"
    "<ParameterList><Param Name=\"H\" LeadParam=\"true\" "
    "UpdateGraphics=\"true\"><RegisterType>MouseHorizontal</RegisterType></Param>"
    "<Param Name=\"V\" "
    "UpdateGraphics=\"true\"><RegisterType>MouseVertical</RegisterType></Param></ParameterList></cCONTROLLER>"
    "</Control_List></GUITree>";

enum
{
    kH,
    kV,
    kCurve
};

class RealMarkerTest : public tq_real_view::TQRealViewTest<ModelTest>
{
protected:
    RealMarkerTest() : TQRealViewTest(gEnv) {}

    void MakeGUI() override
    {
        bundle = folder.path() + "/Marker.bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUIXML/1000", kTree);
        // The pictures, found by their files' extension.
        tq_test::WriteFile(bundle + "/Contents/Resources/extensions.txt", "PNG_ .png\n");
        const std::string pictures = std::string(TQ_TEST_PLUGIN_BUNDLE) + "/Contents/Resources/PNG_/";
        for (const char* id : {"2001", "2002", "2003"})
            tq_test::WriteFile(bundle + "/Contents/Resources/PNG_/" + id + ".png",
                               tq_test::ReadFile(pictures + id + ".png"));
        Open(bundle);
        algorithm = std::make_unique<TQTestAlgorithm>(TestComponent(kNativeCompType4CC, bundle), m_Container);
        std::vector<sCONTROL_PARAM> params = {LinearParam("H", 0, 1, 0.001), LinearParam("V", 0, 1, 0.001),
                                              LinearParam("Curve", 0, 1, 0.001)};
        ZCDrawGraph_LineStrip strip(m_Container, nullptr);
        for (int i = 0; i <= 50; ++i)
            strip.Data().emplace_back(static_cast<short>(i * 20), static_cast<short>(200 + i * 12));
        strip.SetColor(ZCRGBAColor(255, 220, 90, 255));
        params[kCurve].SetGraphDataObject(strip);
        ConnectToFakeHost(*algorithm, host, std::move(params), 32, 64, &TQFakeFrameworkHost::CallBack);
        // The marker starts at the centre of the graph.
        algorithm->GetParams()[kH].state[0] = 500;
        algorithm->GetParams()[kV].state[0] = 500;
        gui = std::make_unique<TQTestGUI>(m_Container, nullptr);
        ASSERT_EQ(0, gui->InitDefaultGUI(algorithm.get()));
        ASSERT_EQ(0, gui->FinishCreate());
        instance.fAlgorithm = algorithm.get();
        instance.fGUI = gui.get();
    }
    void DisposeGUI() override
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
    }

    // The GUI in the real window, drawn into it as the host's graphics draw a plug-in's frame.
    void Show()
    {
        ASSERT_NO_FATAL_FAILURE(ShowView(*gui, 60, 60, 300, 200));
        Draw();
    }
    void Draw()
    {
        BeginDraw(300, 200);
        gui->DoIdle();
        EndDraw();
    }

    // The index of the named control, as the host asks for it.
    int IndexOf(const char* name)
    {
        int index = -2;
        EXPECT_EQ(0, GetPluginInfo_int32_t(instance, FourCC("IfrN"), index, reinterpret_cast<long>(name)));
        return index;
    }

    tq_test::TQTempFolder folder;
    std::string bundle;
    TQFakeFrameworkHost host{64};
    std::unique_ptr<TQTestAlgorithm> algorithm;
    std::unique_ptr<TQTestGUI> gui;
    PluginInstance instance;
};

TEST_F(RealMarkerTest, ARealDragMovesTheMarkerAndItsParameters)
{
    auto* marker = dynamic_cast<CMarker_X*>(gui->GetControlPtrByName("Dot"));
    ASSERT_NE(nullptr, marker);
    const int markerIndex = IndexOf("Dot");
    ASSERT_GE(markerIndex, 0);
    ASSERT_EQ(0, gui->SetAutomationRefCons(static_cast<unsigned>(markerIndex), 1, 33));
    Show();
    // Drawn in the view: its size is its picture's.
    // (The first idle pass after the activation only marks the controls for drawing.)
    ASSERT_TRUE(PumpUntil(
        [this, marker]
        {
            Draw();
            return marker->GetMarkerWidth() != 0;
        },
        2000));
    EXPECT_EQ(16, marker->GetMarkerWidth());
    EXPECT_EQ(16, marker->GetMarkerHeight());
    const ZCPoint2D<short> start = marker->GetPosition();
    EXPECT_EQ(ZCPoint2D<short>(150, 100), start) << "at the centre of the graph";

    // The host finds the marker under the point.
    ZCPoint2D<short> at = start;
    int under = -2;
    EXPECT_EQ(0, GetPluginInfo_int32_t(instance, FourCC("upnt"), under, reinterpret_cast<long>(&at)));
    EXPECT_EQ(markerIndex, under);

    const double startH = algorithm->GetParamState(kH);
    const double startV = algorithm->GetParamState(kV);
    window.MoveTo(window.Screen(start.h, start.v));
    host.ClearCalls();
    EXPECT_EQ(tq_test::XdotoolWords("mousedown 1"), 0);
    Pump(60);
    for (int step = 1; step <= 5; ++step)
    {
        window.MoveTo(window.Screen(start.h + 12 * step, start.v - 8 * step));
        Draw();
    }
    EXPECT_EQ(tq_test::XdotoolWords("mouseup 1"), 0);
    ASSERT_TRUE(PumpUntil([this] { return !host.CallsOf(18).empty(); }));
    std::vector<int> automation;
    for (const TQFakeFrameworkHost::Call& call : host.Calls())
        if (call.selector >= 16 && call.selector <= 18)
            automation.push_back(call.selector);
    ASSERT_GE(automation.size(), 3u);
    EXPECT_EQ(17, automation.front()) << "touch at the mouse down";
    EXPECT_EQ(18, automation.back()) << "release at the mouse up";
    for (size_t i = 1; i + 1 < automation.size(); ++i)
        EXPECT_EQ(16, automation[i]);

    // The marker follows the pointer, up and to the right, and both its parameters grew.
    EXPECT_GT(marker->GetPosition().h, start.h);
    EXPECT_LT(marker->GetPosition().v, start.v);
    EXPECT_GT(algorithm->GetParamState(kH), startH) << "the horizontal parameter moved";
    EXPECT_GT(algorithm->GetParamState(kV), startV) << "the vertical parameter moved";

    // The host reads the parameter through the accessor.
    double value = -1;
    EXPECT_EQ(0, GetPluginInfo_double(instance, FourCC("prwv"), value, kH));
    EXPECT_DOUBLE_EQ(algorithm->GetParamRealWorld(kH), value);
    EXPECT_GT(value, 0);
    EXPECT_EQ(0u, host.LiveHeaders());
}

TEST_F(RealMarkerTest, TheHostReadsTheGraphsDrawInstructions)
{
    Show();
    const int graphIndex = IndexOf("Graph");
    ASSERT_GE(graphIndex, 0);
    zxOGL::Utils::ZCDrawNode node;
    ASSERT_EQ(0, gui->GetGraphDrawInstructions(static_cast<unsigned long>(graphIndex), node));
    EXPECT_EQ(300, node.m_Width);
    EXPECT_EQ(200, node.m_Height);
    // Only the curve's child carries vertices: its 51 points over the draw area.
    ASSERT_EQ(1u, node.m_Children.size());
    const zxOGL::Utils::ZCDrawNode& curve = *node.m_Children.front();
    EXPECT_EQ(static_cast<unsigned long>(kCurve), static_cast<unsigned long>(curve.m_ParamID));
    EXPECT_EQ(51, static_cast<int>(curve.m_VertexCount));
    EXPECT_EQ(300, curve.m_Width);
    EXPECT_EQ(200, curve.m_Height);

    unsigned controls = 0;
    EXPECT_EQ(0, GetPluginInfo_uint32_t(instance, FourCC("cont"), controls, 0));
    EXPECT_EQ(2u, controls);
    // A parameter number out of range gets nothing written.
    double value = -7;
    EXPECT_EQ(-1, GetPluginInfo_double(instance, FourCC("prwv"), value, 3));
    EXPECT_EQ(-7, value);
}

} // namespace
} // namespace tq_framework_test

TQ_MAIN_WITH_GUI_ENVIRONMENT(tq_framework_test::gEnv)
