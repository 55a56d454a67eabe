// A marker dragged through the standard GUI's mouse dispatch (the events the host's view delivers),
// on a GUI built from a bundle's GUI tree: a graph with a marker among its dependents, the marker
// bound to two parameters, the drag moving both and the marker following them.
#include "framework/gui/graph/ZCGraph.h"
#include "framework/gui/markers/CMarker_X.h"

#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;

// The graph's area is 200 wide and 100 high. "Dot" has no rect of its own; it is tied to the graph
// by the Dependent entry, which must match its Name. The Param names must match those of the
// algorithm's parameters, and RegisterType decides which mouse direction drives which one.
const char kTree[] =
    "<GUITree version=\"4\"><Control_List>"
    "<cCONTROLLER Name=\"Graph\"><Class Type=\"Graph\"/><ControlRect top=\"0\" left=\"0\" bottom=\"100\" "
    "right=\"200\"/>"
    "<DependentsList><Dependent>Dot</Dependent></DependentsList></cCONTROLLER>"
    "<cCONTROLLER Name=\"Dot\"><Class Type=\"Marker\"><NoHideMouse/></Class><MaxSelection>3</MaxSelection>"
    "<ParameterList><Param Name=\"H\"><RegisterType>MouseHorizontal</RegisterType></Param>"
    "<Param Name=\"V\"><RegisterType>MouseVertical</RegisterType></Param></ParameterList></cCONTROLLER>"
    "</Control_List></GUITree>";

class MarkerDragTest : public ModelTest
{
protected:
    // The order matters: the bundle's files exist before it is opened, the parameters are added
    // before FinishCreate, and the algorithm is ready before the GUI is initialised with it.
    void SetUp() override
    {
        // A skip here leaves gui and algorithm null and the test body does not run, but TearDown
        // still does.
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        ModelTest::SetUp();
        bundle = folder.path() + "/Drag.bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        tq_test::WriteFile(bundle + "/Contents/Resources/GUIXML/1000", kTree);
        Open(bundle);
        algorithm = std::make_unique<TQTestAlgorithm>(TestComponent(kNativeCompType4CC, bundle), m_Container);
        // H is added first and V second, which is why the test reads them as states 0 and 1. A
        // range of 0 to 1 in steps of 0.001 gives states 0 to 1000.
        algorithm->GetParams().push_back(LinearParam("H", 0, 1, 0.001));
        algorithm->GetParams().push_back(LinearParam("V", 0, 1, 0.001));
        algorithm->FinishCreate();
        algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
        host.SetUpMemory(40, 72);
        algorithm->GetDSPReqResRef().fInternalY = 32;
        algorithm->GetDSPReqResRef().fInternalX = 64;
        algorithm->InitData();
        algorithm->SetProcessActive(true);
        gui = std::make_unique<TQTestGUI>(m_Container, &master);
        ASSERT_EQ(0, gui->InitDefaultGUI(algorithm.get()));
        ASSERT_EQ(0, gui->FinishCreate());
    }
    void TearDown() override
    {
        // The GUI is disposed of and destroyed before the algorithm, because it was initialised
        // with a plain pointer to it. The check covers a SetUp that ended early.
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
        ModelTest::TearDown();
    }

    // The mouse-down location is always the same point as the current location, for moves and the
    // release too, so an event does not carry the point where the drag began.
    static PVM::ZCEventData Event(short h, short v, bool pressed)
    {
        PVM::ZCEventData event;
        event.SetMouselocation(ZCPoint2D<short>(h, v));
        event.SetMouseDownLocation(ZCPoint2D<short>(h, v));
        event.SetMouseClickCount(ZPAPI_1_Enums::eClickSingle);
        event.SetMouseButtonPressed(static_cast<ZPAPI_1_Enums::ZEMouseButton>(0), pressed);
        return event;
    }

    // Members are destroyed in reverse order, so the GUI and the algorithm go before the texture
    // master and the host they were given, and the folder with the bundle goes last.
    tq_test::TQTempFolder folder;
    std::string bundle;
    TQFakeFrameworkHost host{64};
    zxOGL::Draw::ZCNonSharedTexturesMaster master;
    std::unique_ptr<TQTestAlgorithm> algorithm;
    std::unique_ptr<TQTestGUI> gui;
};

TEST_F(MarkerDragTest, ADragMovesBothParametersAndTheMarkerFollows)
{
    // The casts give null both for a missing control and for one of another class, so the asserts
    // below also check that the tree's Class Type produced the expected class.
    auto* graph = dynamic_cast<ZCGraph*>(gui->GetControlPtrByName("Graph"));
    auto* marker = dynamic_cast<CMarker_X*>(gui->GetControlPtrByName("Dot"));
    ASSERT_NE(nullptr, graph);
    ASSERT_NE(nullptr, marker);
    ASSERT_EQ(1u, graph->GetNumMarkers());
    marker->SetMarkerSize(9, 9);
    const ZCPoint2D<short> start = marker->GetPosition();
    EXPECT_EQ(ZCPoint2D<short>(100, 50), start) << "finished at the centre of the graph's area";

    PVM::ZCEventData down = Event(start.h, start.v, true);
    gui->DoMouseDown(&down);
    // Each step goes 10 right and 5 up; v grows downwards, so up means a smaller v. From (100, 50)
    // the fifth move ends at (150, 25).
    for (int step = 1; step <= 5; ++step)
    {
        PVM::ZCEventData move =
            Event(static_cast<short>(start.h + 10 * step), static_cast<short>(start.v - 5 * step), true);
        gui->DoMouseMove(&move);
    }
    // The release is at the point of the last move, so it adds no distance of its own.
    PVM::ZCEventData up = Event(static_cast<short>(start.h + 50), static_cast<short>(start.v - 25), false);
    gui->DoMouseUp(&up);

    // Any state above 0 passes here; the exact relation between state and position is checked
    // further down.
    EXPECT_GT(algorithm->GetParamState(0), 0) << "the horizontal parameter moved";
    EXPECT_GT(algorithm->GetParamState(1), 0) << "the vertical parameter moved";
    marker->UpdatePointerSelf(0);
    marker->UpdatePointerSelf(1);
    // States 0 .. 1000 span the area from its left and bottom edges.
    EXPECT_EQ(static_cast<short>(algorithm->GetParamState(0) * 0.2), marker->GetPosition().h);
    // One state is 200 / 1000 = 0.2 across and 100 / 1000 = 0.1 up from the bottom edge, so states
    // of 750 would put the marker at (150, 25). The casts drop fractions, as positions are whole
    // numbers.
    EXPECT_EQ(static_cast<short>(100 - algorithm->GetParamState(1) * 0.1), marker->GetPosition().v);
    // Checked while the GUI and the algorithm are still alive, so the count must be back at zero
    // without their destruction.
    EXPECT_EQ(0u, host.LiveHeaders());
}

} // namespace
} // namespace tq_framework_test
