// An LV2 plug-in's own window, loaded through suil on the control side (main thread): an X11 UI
// embedded in a top-level X11 window made here, or an external UI that shows its own. The first
// making of a plug-in's window in a process stands inside the "trying" mark, as its first
// instantiation does. The UI's writes wait here until the caller takes them; the caller sends it
// the values it shows.
#pragma once

#include "peers/shell/lv2/ShellLV2PlugIn.h"

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;
struct SuilHostImpl;
struct SuilInstanceImpl;

class ShellLV2Window
{
public:
    // Whether the plug-in's UI opens here (a kind this process runs, and not listed for having
    // crashed it); when not, why (empty for a plug-in without a UI).
    static bool Opens(const ShellLV2PlugIn& plugIn, std::string& why);

    // Null with the reason in `error` when the UI could not be loaded or made.
    static std::unique_ptr<ShellLV2Window> Open(const ShellLV2PlugIn& plugIn, const std::string& title,
                                                std::string& error);
    ~ShellLV2Window();
    ShellLV2Window(const ShellLV2Window&) = delete;
    ShellLV2Window& operator=(const ShellLV2Window&) = delete;

    // A port's value for the UI (a control input or output); sent only when it is not the value
    // the UI last had of it.
    void Send(uint32_t port, float value);
    // The UI's idle, and the top-level window's own events; false once the user closed the window or
    // the UI asked to be closed.
    bool Idle();

    struct Write
    {
        uint32_t port;
        float value;
    };
    // The control values the UI wrote since the last call, in order.
    std::vector<Write> TakeWrites();

    // The top-level window and the UI's own window (X11 ids; 0 for an external UI's).
    unsigned long TopWindow() const { return m_Top; }
    unsigned long PlugInWindow() const { return m_Child; }
    // How many values were sent to the UI for a port.
    int SentCount(uint32_t port) const;

private:
    ShellLV2Window() = default;
    static void WriteFromUI(void* controller, uint32_t port, uint32_t size, uint32_t protocol,
                            const void* buffer);
    static uint32_t IndexOf(void* controller, const char* symbol);
    static int Resize(LV2UI_Feature_Handle handle, int width, int height);
    static void ClosedByUI(void* controller);
    // The top-level window takes the UI's window's size and shows it, once that is on the server.
    void FitToChild();

    std::map<std::string, uint32_t> m_Ports; // port index by symbol
    std::map<uint32_t, float> m_Shown;       // what the UI last had of each port
    std::map<uint32_t, int> m_SentCount;
    std::vector<Write> m_Writes;
    bool m_External = false;
    bool m_Closed = false;

    _XDisplay* m_Display = nullptr;
    unsigned long m_Top = 0;
    unsigned long m_Child = 0;
    unsigned long m_DeleteAtom = 0;
    bool m_ChildShown = false;
    bool m_Resized = false; // the UI asked for its size

    SuilHostImpl* m_Host = nullptr;
    SuilInstanceImpl* m_Instance = nullptr;
    const LV2UI_Idle_Interface* m_Idle = nullptr;
    void* m_ExternalWidget = nullptr;

    // The features the UI gets.
    std::string m_Title;
    float m_SampleRate = 48000.0f;
    LV2UI_Resize m_Resize{};
    struct ExternalHost
    {
        void (*closed)(void* controller);
        const char* title;
    } m_ExternalHost{};
    LV2_Options_Option m_Options[2];
    LV2_Feature m_ParentFeature, m_ResizeFeature, m_MapFeature, m_UnmapFeature, m_LogFeature, m_IdleFeature,
        m_OptionsFeature, m_ExternalFeature, m_OldExternalFeature;
    const LV2_Feature* m_Features[10];
};
