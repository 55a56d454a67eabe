// A desktop for tests: records what the library asks of it and answers as told, installed for the
// lifetime of the object.
#pragma once

#include "platform/gtk/TQDesktop.h"

#include <string>
#include <vector>

// Tests set the public answers, such as available, panelResult and chosen, before a call and read
// the counters and lists after it. Nested objects must go in reverse order of creation, as each
// one puts back the desktop it replaced.
class TQFakeDesktop : public tqdesktop::TQDesktop
{
public:
    TQFakeDesktop() { m_Previous = Install(this); }
    ~TQFakeDesktop() override { Install(m_Previous); }

    bool IsAvailable() override { return available; }
    int RunFilePanel(const tqdesktop::TQFilePanel& panel, std::string& chosenPath) override
    {
        panels.push_back(panel);
        // The path is written only on confirmation, so after a cancel the caller's string keeps
        // what it had.
        if (panelResult == tqdesktop::kPanelConfirmed)
            chosenPath = chosen;
        return panelResult;
    }
    void Beep() override { ++beeps; }
    int OpenWithDefaultApplication(const std::string& path) override
    {
        opened.push_back(path);
        return 0;
    }
    void* NewCursorFromImage(const std::string& imageFile, int hotX, int hotY) override
    {
        // One line for each image with its hot spot, such as "a.png@8,8".
        cursorImages.push_back(imageFile + "@" + std::to_string(hotX) + "," + std::to_string(hotY));
        // Each handle is a heap int of its own, so handles of live cursors differ. The caller owns
        // it until DisposeCursor.
        return new int(static_cast<int>(cursorImages.size()));
    }
    void* ArrowCursor() override { return &arrow; }
    // Takes only handles from NewCursorFromImage; the arrow is a member of this object and not on
    // the heap.
    void DisposeCursor(void* cursor) override
    {
        ++disposed;
        delete static_cast<int*>(cursor);
    }
    void SetCursor(void* cursor) override
    {
        current = cursor;
        ++cursorSets;
    }
    void* GetCurrentCursor() override { return current; }
    void HideCursor() override { hidden = true; }
    void ShowCursor() override { hidden = false; }
    bool CanWarpPointer() override { return available; }
    bool WarpPointer(int x, int y) override
    {
        pointerX = x;
        pointerY = y;
        ++warps;
        return true;
    }
    // The position is filled in even when the answer is false, so the return value alone tells
    // whether it counts.
    bool GetPointer(double& x, double& y) override
    {
        x = pointerX;
        y = pointerY;
        return available;
    }
    std::vector<tqdesktop::TQScreen> GetScreens() override { return screens; }

    bool available = true;
    int panelResult = tqdesktop::kPanelCancelled;
    std::string chosen;
    std::vector<tqdesktop::TQFilePanel> panels;
    int beeps = 0;
    std::vector<std::string> opened;
    std::vector<std::string> cursorImages;
    int arrow = 0;
    void* current = nullptr;
    int cursorSets = 0;
    int disposed = 0;
    bool hidden = false;
    double pointerX = 0, pointerY = 0;
    int warps = 0;
    std::vector<tqdesktop::TQScreen> screens;

private:
    tqdesktop::TQDesktop* m_Previous = nullptr;
};
