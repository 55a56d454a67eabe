// What the toolbar tests share: a standard GUI that records the toolbar commands it hears (and can
// pass them on to the standard handling), mouse events, and toolbar trees as text.
#pragma once

#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/toolbar/X_CToolbarButton.h"
#include "hosting/views/events/ZCEventData.h"

#include <string>
#include <vector>

namespace tq_toolbar
{

class TQRecordingGUI : public CStandardGUI_X
{
public:
    using CStandardGUI_X::CStandardGUI_X;

    void System_ExecuteAbout() override
    {
        Note("About", [this] { CStandardGUI_X::System_ExecuteAbout(); });
    }
    void System_ExecuteCopy() override
    {
        Note("Copy", [this] { CStandardGUI_X::System_ExecuteCopy(); });
    }
    void System_ExecuteHelp() override
    {
        Note("Help", [this] { CStandardGUI_X::System_ExecuteHelp(); });
    }
    void System_ExecuteLoadPreset(zxZefraV9_7::ZCPoint2D<short> where) override
    {
        Note("Load " + std::to_string(where.h) + "," + std::to_string(where.v),
             [this, where] { CStandardGUI_X::System_ExecuteLoadPreset(where); });
    }
    void System_ExecuteSavePreset(zxZefraV9_7::ZCPoint2D<short> where) override
    {
        Note("Save " + std::to_string(where.h) + "," + std::to_string(where.v),
             [this, where] { CStandardGUI_X::System_ExecuteSavePreset(where); });
    }
    void System_ExecuteNextPrevPreset(bool next) override
    {
        Note(next ? "Next" : "Prev", [this, next] { CStandardGUI_X::System_ExecuteNextPrevPreset(next); });
    }
    void System_ExecutePluginSpecific(const zxZefraV9_7::ZCFixedStringBase& command) override
    {
        Note(std::string("PluginSpecific ") + command.c_str(),
             [this, &command] { CStandardGUI_X::System_ExecutePluginSpecific(command); });
    }
    void System_ExecuteUndo(unsigned short steps) override
    {
        Note("Undo " + std::to_string(steps), [this, steps] { CStandardGUI_X::System_ExecuteUndo(steps); });
    }
    void System_ExecuteRedo(unsigned short steps) override
    {
        Note("Redo " + std::to_string(steps), [this, steps] { CStandardGUI_X::System_ExecuteRedo(steps); });
    }
    void System_ExecuteSwitch() override
    {
        Note("Switch", [this] { CStandardGUI_X::System_ExecuteSwitch(); });
    }
    void System_ExecuteRenameSetup() override
    {
        Note("Rename", [] {});
    }
    void System_ExecuteReset() override
    {
        Note("Reset", [] {});
    }

    // The commands heard, in order, joined by "; ".
    std::string Heard() const
    {
        std::string out;
        for (const std::string& command : m_Heard)
            out += (out.empty() ? "" : "; ") + command;
        return out;
    }
    void Forget() { m_Heard.clear(); }
    // The commands are carried out by the standard GUI as well.
    bool m_PassOn = false;

    X_CToolbarButton* Button(const char* type) const
    {
        const auto it = GetToolBarControlIterByName(type);
        return it == GetToolbarButtons().end() ? nullptr : dynamic_cast<X_CToolbarButton*>(*it);
    }

private:
    template <typename Fn> void Note(const std::string& text, Fn passOn)
    {
        m_Heard.push_back(text);
        if (m_PassOn)
            passOn();
    }
    std::vector<std::string> m_Heard;
};

// A mouse event at the point with the main button down.
inline zxZefraV9_7::PVM::ZCEventData Mouse(short h, short v, bool control = false, int clicks = 1)
{
    zxZefraV9_7::PVM::ZCEventData event;
    event.mouseLocation = zxZefraV9_7::ZCPoint2D<short>(h, v);
    event.mouseDownLocation = event.mouseLocation;
    event.mouseButtonPressed[0] = true;
    event.keyModifiers[0] = control;
    event.mouseClickCount = static_cast<ZPAPI_1_Enums::ZEClickCount>(clicks);
    return event;
}

// A press at one point and a release at another; the press's event is handed back.
inline zxZefraV9_7::PVM::ZCEventData Click(X_CToolbarButton& button, zxZefraV9_7::PVM::ZCEventData down,
                                           zxZefraV9_7::PVM::ZCEventData up)
{
    bool hide = true;
    button.MouseDownSelf(&down, nullptr, hide);
    up.mouseButtonPressed[0] = false;
    button.MouseUpSelf(&up);
    return down;
}

// A "ToolButton" element of the type at the rectangle, with more children.
inline std::string ToolButton(const std::string& type, const std::string& name, int left, int top,
                              const std::string& children = "")
{
    return "<ToolButton type=\"" + type + "\" Name=\"" + name + "\"><ControlRect left=\"" +
           std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"40\" height=\"20\"/>" +
           children + "</ToolButton>";
}

inline std::string ToolbarTree(const std::string& buttons, const std::string& more = "")
{
    return "<GUITree version=\"4\"><ViewRect_List><Rect left=\"0\" top=\"0\" width=\"400\" height=\"100\"/>"
           "</ViewRect_List><ToolBarControl_List>" +
           buttons + "</ToolBarControl_List>" + more + "</GUITree>";
}

} // namespace tq_toolbar
