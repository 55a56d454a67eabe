// TQGtkDesktop: the desktop services on GTK 3 (the toolkit under the application's wxWidgets). GTK is
// initialised on first use, without changing the process locale; every call belongs on the thread
// that runs the GUI.
#pragma once

#include "platform/gtk/TQDesktop.h"

namespace tqdesktop
{

class TQGtkDesktop : public TQDesktop
{
public:
    // The one instance; made on first use.
    static TQGtkDesktop& Instance();

    bool IsAvailable() override;
    int RunFilePanel(const TQFilePanel& panel, std::string& chosenPath) override;
    void Beep() override;
    int OpenWithDefaultApplication(const std::string& path) override;
    void* NewCursorFromImage(const std::string& imageFile, int hotX, int hotY) override;
    void* ArrowCursor() override;
    void DisposeCursor(void* cursor) override;
    void SetCursor(void* cursor) override;
    void* GetCurrentCursor() override;
    void HideCursor() override;
    void ShowCursor() override;
    bool CanWarpPointer() override;
    bool WarpPointer(int x, int y) override;
    bool GetPointer(double& x, double& y) override;
    std::vector<TQScreen> GetScreens() override;

    // Called with the panel's GtkFileChooserDialog once it is on screen, inside its modal loop, so that
    // a test can drive the real panel; null removes it.
    typedef void (*PanelShownHook)(void* gtkDialog, void* context);
    static void SetPanelShownHook(PanelShownHook hook, void* context);

private:
    TQGtkDesktop() = default;
    void ApplyCursor();

    void* m_Arrow = nullptr;
    void* m_Blank = nullptr;
    void* m_Current = nullptr;
    bool m_Hidden = false;
};

} // namespace tqdesktop
