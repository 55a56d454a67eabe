// A standard GUI in a real plug-in view of the view manager, inside a host frame on the test
// program's own Xvfb display (tests/hosting/TQGuiEnvironment.h): the view's mouse and key events go
// to the GUI as the host forwards them, and the real X pointer is driven with xdotool.
#pragma once

#include "framework/gui/host/CStandardGUI_X.h"
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/hosting/TQGuiEnvironment.h"
#include "tests/support/TQXdotool.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tq_real_view
{

// The view's event callback: the owner is the GUI.
inline bool ForwardToGUI(void*, ZPAPI_1_Enums::ZEEventTypes type, zxZefraV9_7::PVM::ZCEventData* event,
                         void* owner)
{
    namespace E = ZPAPI_1_Enums;
    CStandardGUI_X* gui = static_cast<CStandardGUI_X*>(owner);
    bool handled = false;
    switch (type)
    {
    case E::eMouseDown:
        gui->DoMouseDown(event);
        return true;
    case E::eMouseMoved:
        gui->DoMouseMove(event);
        return true;
    case E::eMouseUp:
        gui->DoMouseUp(event);
        return true;
    case E::eMouseWheel:
        gui->DoMouseWheel(event);
        return true;
    case E::eKeyDown:
        return gui->DoKey(event, handled);
    default:
        return false;
    }
}

// Where the real pointer is on the screen; (-1, -1) when xdotool does not answer.
inline zxZefraV9_7::ZCPoint2D<int> Pointer()
{
    zxZefraV9_7::ZCPoint2D<int> at(-1, -1);
    const std::vector<std::string> lines = tq_test::XdotoolLines({"getmouselocation"});
    if (lines.empty() || std::sscanf(lines[0].c_str(), "x:%d y:%d", &at.h, &at.v) != 2)
        at = zxZefraV9_7::ZCPoint2D<int>(-1, -1);
    return at;
}

// One GUI's view. The view manager must be initialised (PVM::Init) while it is open.
class TQRealPluginView
{
public:
    TQRealPluginView() = default;
    TQRealPluginView(const TQRealPluginView&) = delete;
    TQRealPluginView& operator=(const TQRealPluginView&) = delete;
    ~TQRealPluginView() { Close(); }

    // The GUI in a view of the size in a frame at the screen position, activated on the view.
    void Show(CStandardGUI_X& gui, int x, int y, short width, short height)
    {
        namespace PVM = zxZefraV9_7::PVM;
        m_GUI = &gui;
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(x, y), wxDefaultSize);
        m_Frame->SetClientSize(width, height);
        m_Frame->Show();
        ASSERT_TRUE(tq_gui_test::PumpUntil([this] { return m_Frame->IsShownOnScreen(); }));
        PVM::ZCPluginViewCreateOptions options;
        options.parent = m_Frame;
        options.size = zxZefraV9_7::ZCPoint2D<short>(width, height);
        options.eventCallback = ForwardToGUI;
        options.ownerData = &gui;
        ASSERT_EQ(0, PVM::CreatePluginView(options, m_View));
        PVM::ShowPluginView(m_View);
        void* native = nullptr;
        PVM::GetNativeView(m_View, native);
        m_Canvas = static_cast<wxWindow*>(native);
        ASSERT_NE(nullptr, m_Canvas);
        ASSERT_TRUE(tq_gui_test::PumpUntil([this] { return m_Canvas->IsShownOnScreen(); }));
        const zxZefraV9_7::ZURect<short> rect(0, 0, height, width);
        gui.SetViewRect(&rect);
        gui.ActivateWindow(m_View);
        tq_gui_test::Pump(100);
    }
    // Deactivates the GUI, then disposes of the view and the frame.
    void Close()
    {
        if (m_GUI)
            m_GUI->DeactivateWindow();
        m_GUI = nullptr;
        if (m_View)
            zxZefraV9_7::PVM::DisposePluginView(m_View);
        m_View = nullptr;
        if (m_Frame)
            m_Frame->Destroy();
        m_Frame = nullptr;
        m_Canvas = nullptr;
        tq_gui_test::Pump(30);
    }

    // A point of the view in screen coordinates.
    wxPoint Screen(int h, int v) const { return m_Canvas->ClientToScreen(wxPoint(h, v)); }
    void MoveTo(const wxPoint& at)
    {
        EXPECT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)), 0);
        tq_gui_test::Pump(60);
    }
    ZSPluginView* View() const { return m_View; }

private:
    CStandardGUI_X* m_GUI = nullptr;
    wxFrame* m_Frame = nullptr;
    wxWindow* m_Canvas = nullptr;
    ZSPluginView* m_View = nullptr;
};

} // namespace tq_real_view
