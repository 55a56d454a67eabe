// Cursors, screens and the small system utilities on a recording desktop.
#include "foundation/system/desktop/ZUCursors.h"
#include "foundation/system/ZUSystemUtils.h"

#include "tests/foundation/dialogs/TQFakeDesktop.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace zxZefraV9_7;

namespace
{

// Both rectangles are given as x, y, width and height with the origin at the bottom left and y
// growing upwards, while the expected results below count downwards from the main screen's top.
tqdesktop::TQScreen Screen(double x, double y, double w, double h, double vx, double vy, double vw, double vh)
{
    tqdesktop::TQScreen screen;
    screen.frame = {x, y, w, h};
    screen.visibleFrame = {vx, vy, vw, vh};
    return screen;
}

TEST(Screens, RectanglesMeasuredFromTheMainScreensTop)
{
    // The Utils calls reach this fake without being handed it, so it has to exist before the first
    // of them.
    TQFakeDesktop desktop;
    // A main screen of 1440 x 900 with a 22-pixel menu bar at its top and a dock of 70 at its bottom;
    // a second screen of 1920 x 1080 on its right, its bottom 100 below the main one's; and a third
    // above the main one.
    desktop.screens = {Screen(0, 0, 1440, 900, 0, 70, 1440, 808),
                       Screen(1440, -100, 1920, 1080, 1440, -100, 1920, 1080),
                       Screen(0, 900, 1024, 768, 0.7, 900.9, 1024.5, 768.2)};
    // The list starts with one entry, so that a call which cleared it or wrote over it would be
    // noticed.
    std::vector<ZURect<short>> rects{ZURect<short>(1, 2, 3, 4)};
    Utils::GetAllScreensRectsInPixels(rects);
    ASSERT_EQ(4u, rects.size()); // appended
    EXPECT_EQ(ZURect<short>(1, 2, 3, 4), rects[0]);
    // The visible frame is used, not the full one: top is 900 - (70 + 808) = 22 and bottom is 900
    // - 70 = 830.
    EXPECT_EQ(ZURect<short>(22, 0, 830, 1440), rects[1]); // top, left, bottom, right
    // The height subtracted from is still the main screen's 900, so the top is 900 - (-100 + 1080)
    // = -80 and the bottom 900 + 100 = 1000. Negative values are normal here.
    EXPECT_EQ(ZURect<short>(-80, 1440, 1000, 3360), rects[2]);
    // Truncation gives 0, 900, 1024 and 768, so the top is 900 - (900 + 768) = -768. Adding first
    // would give 900 - 1669.1, which is one pixel off.
    EXPECT_EQ(ZURect<short>(-768, 0, 0, 1024), rects[3]); // each number truncated first

    ZURect<short> unchanged(5, 6, 7, 8);
    Utils::GetScreenRectInPixels(unchanged);
    EXPECT_EQ(ZURect<short>(5, 6, 7, 8), unchanged);

    // Without a main screen there is no height to measure from, and the list is left as it was.
    desktop.screens.clear();
    std::vector<ZURect<short>> none;
    Utils::GetAllScreensRectsInPixels(none);
    EXPECT_TRUE(none.empty());
}

TEST(Cursors, CurrentCursorIsNotSetAgainAndTheArrowResets)
{
    TQFakeDesktop desktop;
    // Only the addresses matter: the utilities compare cursors by pointer, so two distinct
    // allocations are enough to stand for two cursors.
    Utils::ZCCursorClass* a = reinterpret_cast<Utils::ZCCursorClass*>(new int(1));
    Utils::ZCCursorClass* b = reinterpret_cast<Utils::ZCCursorClass*>(new int(2));
    EXPECT_EQ(eNoErr, Utils::SetCursor(a));
    // Setting the current cursor again succeeds, but the desktop is not called, which is why the
    // count stays at 1.
    EXPECT_EQ(eNoErr, Utils::SetCursor(a));
    EXPECT_EQ(1, desktop.cursorSets);
    EXPECT_EQ(a, Utils::GetCurrentCursor());
    Utils::SetCursor(b);
    EXPECT_EQ(2, desktop.cursorSets);
    EXPECT_EQ(eNoErr, Utils::ResetCursor());
    EXPECT_EQ(&desktop.arrow, desktop.current);
    // The count of 3 is made up of a, b and the reset. This call adds nothing, because the reset
    // also recorded the arrow as the current cursor.
    Utils::SetCursor(reinterpret_cast<Utils::ZCCursorClass*>(&desktop.arrow)); // already current
    EXPECT_EQ(3, desktop.cursorSets);
    // A disposed current cursor is forgotten, so one made later at its address is set.
    Utils::SetCursor(a);
    EXPECT_EQ(4, desktop.cursorSets);
    // Here a is the current cursor. If its address were still remembered after disposal, the next
    // SetCursor would be skipped and the count would stay at 4.
    EXPECT_EQ(eNoErr, Utils::DisposeCursor(a));
    Utils::SetCursor(a);
    EXPECT_EQ(5, desktop.cursorSets);
    Utils::DisposeCursor(b);
    // Disposing null succeeds without reaching the desktop, so the disposed count of 2 covers a
    // and b alone.
    EXPECT_EQ(eNoErr, Utils::DisposeCursor(nullptr));
    EXPECT_EQ(2, desktop.disposed);
    EXPECT_EQ(nullptr, Utils::NewAniCursor(nullptr, 128));
    Utils::HideCursor();
    EXPECT_TRUE(desktop.hidden);
    Utils::ShowCursor();
    EXPECT_FALSE(desktop.hidden);
}

TEST(Cursors, MovingNeedsInitCursorAndPositionsAreTruncated)
{
    TQFakeDesktop desktop;
    // This call has to stay ahead of InitCursor: it shows that a move is dropped, with no warp,
    // until the binding has been made.
    Utils::MoveCursor(ZCPoint2D<int>(10, 20));
    EXPECT_EQ(0, desktop.warps); // not bound yet
    EXPECT_EQ(eNoErr, Utils::InitCursor());
    EXPECT_EQ(eNoErr, Utils::MoveCursor(ZCPoint2D<int>(300, 200)));
    EXPECT_EQ(1, desktop.warps);
    // Rounding would turn 12.9 into 13; the expected 12 shows that the fraction is cut off.
    desktop.pointerX = 12.9;
    desktop.pointerY = 7.2;
    ZCPoint2D<int> position;
    EXPECT_EQ(eNoErr, Utils::GetCursorPos(position));
    EXPECT_EQ(ZCPoint2D<int>(12, 7), position);
    // With no desktop to ask, the call still reports success and writes (0, 0) over the (12, 7)
    // left from before, so callers can't detect this from the result.
    desktop.available = false;
    EXPECT_EQ(eNoErr, Utils::GetCursorPos(position));
    EXPECT_EQ(ZCPoint2D<int>(0, 0), position);
}

TEST(Cursors, CursorsFromCrsrResources)
{
    tq_test::TQTempFolder folder;
    TQFakeDesktop desktop;
    const std::string bundle = folder / "Cursors.bundle";
    ::mkdir(bundle.c_str(), 0755);
    ::mkdir((bundle + "/Contents").c_str(), 0755);
    ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
    ::mkdir((bundle + "/Contents/Resources/Crsr").c_str(), 0755);
    // A resource is found by its type's folder and its number, and this list supplies the file
    // ending for the type: Crsr 128 becomes Crsr/128.png.
    tq_test::WriteFile(bundle + "/Contents/Resources/extensions.txt", "Crsr .png\n");
    // The fake records the path it is asked for and does not decode the picture, so any content
    // will do.
    tq_test::WriteFile(bundle + "/Contents/Resources/Crsr/128.png", "not really a picture");
    // The resource manager has to be running before a container is opened; the end of the test
    // undoes the steps in reverse, cursor first and manager last.
    ASSERT_EQ(eNoErr, RM::Init(RM::eInit_RM, "cursor test"));
    ZTResContainerType container = nullptr;
    ASSERT_EQ(eNoErr, RM::OpenResContainer(FM::ZCStPath(bundle.c_str()), ePermRead, container));
    Utils::ZCCursorClass* cursor = Utils::NewCursor(container, 128, ZCPoint2D<int>(3, 4));
    ASSERT_NE(nullptr, cursor);
    ASSERT_EQ(1u, desktop.cursorImages.size());
    // The fake notes each image as its path, then the hot spot after an @ sign.
    EXPECT_EQ(bundle + "/Contents/Resources/Crsr/128.png@3,4", desktop.cursorImages[0]);
    EXPECT_EQ(nullptr, Utils::NewCursor(container, 129, ZCPoint2D<int>(0, 0)));
    Utils::DisposeCursor(cursor);
    RM::CloseResContainer(container);
    RM::Dispose();
}

TEST(SystemUtilities, TicksSecondsAndSleeping)
{
    const double seconds = Utils::GetSecondsCount();
    const uint64_t ticks = Utils::GetTickCount();
    const double exact = Utils::GetTickExact();
    // Ticks run at 60 a second, so the tolerance of 60 allows the two readings to differ by one
    // second.
    EXPECT_NEAR(seconds * 60.0, exact, 60.0);
    // The whole ticks were read before the exact ones, so they can't be larger; swapping the two
    // reads would break this.
    EXPECT_LE(static_cast<double>(ticks), exact);
    const auto begin = std::chrono::steady_clock::now();
    // The time has a whole second and a rest of 50 ms, so a sleep that lost either part would end
    // too early.
    Utils::Sleep(1050);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1050));
    EXPECT_EQ(static_cast<long>(getpid()), Utils::GetCurrentProcessID());
}

TEST(SystemUtilities, FlagsHashesDatesAndBlocks)
{
    // Bits 63, 2 and 0 are set, so flags cut to 32 bits anywhere on the way would come back
    // different.
    Utils::Init(0x8000000000000005ull);
    EXPECT_EQ(0x8000000000000005ull, Utils::GetInitFlags());

    long a = 0, b = 0, c = 0;
    EXPECT_EQ(eNoErr, Utils::GetHashFromString(ZCFixedString<127>("Rack 1"), a));
    Utils::GetHashFromString(ZCFixedString<127>("Rack 1"), b);
    Utils::GetHashFromString(ZCFixedString<127>("Rack 2"), c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    ZCFixedString<63> text;
    EXPECT_EQ(eNoErr, Utils::GetCurrentDateAndTimeString(text));
    // This is the length of ctime's text without its closing newline, which the next check looks
    // for.
    EXPECT_EQ(24u, text.length());
    EXPECT_EQ(std::string::npos, std::string(text.c_str()).find('\n'));
    ZCFixedString<10> shortText;
    Utils::GetCurrentDateAndTimeString(shortText);
    EXPECT_EQ(10u, shortText.length());

    // The zero in the middle would end a text copy after three bytes; all five have to arrive.
    const char bytes[] = {1, 2, 3, 0, 5};
    // Starting from a value that is neither null nor a real block shows that the call sets the
    // pointer itself.
    Utils::ZTPtr copy = reinterpret_cast<Utils::ZTPtr>(1);
    EXPECT_EQ(eNoErr, Utils::DuplicateZTPtr(bytes, sizeof bytes, copy));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0, std::memcmp(copy, bytes, sizeof bytes));
    Utils::DisposeZTPtr(copy);
    // The pointer still holds the disposed block's address here, so the call must overwrite it
    // with null even though there is nothing to copy.
    EXPECT_EQ(eNoErr, Utils::DuplicateZTPtr(bytes, 0, copy));
    EXPECT_EQ(nullptr, copy);
    EXPECT_EQ(eNoErr, Utils::DuplicateZTPtr(nullptr, 4, copy));
    EXPECT_EQ(nullptr, copy);
}

TEST(SystemUtilities, LaunchingBeepAndFinderFlags)
{
    tq_test::TQTempFolder folder;
    TQFakeDesktop desktop;
    Utils::DefaultSystemBeep();
    EXPECT_EQ(1, desktop.beeps);

    const std::string document = folder / "notes.txt";
    tq_test::WriteFile(document, "text");
    EXPECT_EQ(eNoErr, Utils::LaunchFromPath(FM::ZCStPath(document.c_str())));
    EXPECT_EQ(std::vector<std::string>{document}, desktop.opened);

    // A program is started by itself, not handed to the desktop.
    const std::string program = folder / "tool.sh", marker = folder / "ran";
    tq_test::WriteFile(program, "#!/bin/sh\necho ok > '" + marker + "'\n");
    ::chmod(program.c_str(), 0755);
    EXPECT_EQ(eNoErr, Utils::LaunchFromPath(FM::ZCStPath(program.c_str())));
    // The launch does not promise that the script has finished, so the marker is polled for up to
    // 500 x 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && !tq_test::FileExists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(tq_test::FileExists(marker));
    // The single entry is the document from before; the script added none.
    EXPECT_EQ(1u, desktop.opened.size());

    EXPECT_EQ(eFMFileNotFound, Utils::LaunchFromPath(FM::ZCStPath((folder / "missing").c_str())));
    EXPECT_EQ(eFMIllegalPathRef, Utils::LaunchFromPath(FM::ZCStPath()));
    EXPECT_EQ(eNoErr, Utils::SetFinderFlags(FM::ZCStPath(document.c_str()), 0x4000, 0x4000));
    EXPECT_EQ(eFMFileNotFound, Utils::SetFinderFlags(FM::ZCStPath((folder / "missing").c_str()), 1, 1));
}

} // namespace
