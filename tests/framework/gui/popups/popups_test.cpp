// The pop-up controls read from GUI-tree snippets on the test algorithm, their menus shown through
// the scripted view manager: items from the tree and from the parameter, the point each menu opens
// at, the clicks that open it, the values set, the dynamic pop-up's menu extension, failing menus,
// and a copied pop-up that releases its own item images.
#include "tests/framework/gui/arcs/TQControlsTestGUI.h"

#include "framework/model/extensions/ZCParamExtensionMenu.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "hosting/views/records/ZCNativeImage.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/support/TQScriptedViewManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace tq_controls_test
{
namespace
{

namespace PVM = zxZefraV9_7::PVM;

// The scripted manager, also keeping each line's user data (the value it stands for) and answering
// it for the line chosen, as the real managers do; it records the value each menu was asked to check
// and the lines added with images.
class TQValueMenus : public tq_framework_test::TQScriptedViewManager
{
public:
    ZTErr AddMenuItem(ZSMenu* menu, PVM::ZCMenuItemInfo& item) override
    {
        const ZTErr err = TQScriptedViewManager::AddMenuItem(menu, item);
        if (err == 0)
        {
            void* data = item.userData ? item.userData
                                       : reinterpret_cast<void*>(static_cast<intptr_t>(m_Data[menu].size()));
            m_Data[menu].push_back(data);
            if (item.normalImage || item.selectedImage)
                ++imageLines;
        }
        return err;
    }
    ZTErr ClearMenu(ZSMenu* menu) override
    {
        m_Data[menu].clear();
        return TQScriptedViewManager::ClearMenu(menu);
    }
    ZTErr ActivatePopup(ZSMenu* menu, ZSPluginView* const& view, const ZCPoint2D<short>& point,
                        ZSMenu*& chosen, PVM::ZCMenuItemInfo& item, bool checkCurrent) override
    {
        checked.push_back(checkCurrent ? static_cast<int>(reinterpret_cast<intptr_t>(item.userData)) : -100);
        const ZTErr err = TQScriptedViewManager::ActivatePopup(menu, view, point, chosen, item, checkCurrent);
        if (err == 0 && item.index >= 0 && static_cast<size_t>(item.index) < m_Data[menu].size())
            item.userData = m_Data[menu][static_cast<size_t>(item.index)];
        return err;
    }
    std::vector<int> checked;
    int imageLines = 0;

private:
    std::map<ZSMenu*, std::vector<void*>> m_Data;
};

// A menu extension that logs its calls and offers "Low", "Mid", "High" standing for 10, 20, 30.
class TQMenuExtension : public zxZefraV9_7::ZCParamExtensionMenu
{
public:
    TQMenuExtension(zxZefraV9_7::ZTResContainerType& container, std::vector<std::string>& log)
        : ZCParamExtensionMenu(container, nullptr), m_Log(log)
    {
    }
    zxZefraV9_7::ZCParamExtension* CreateCopy() const override { return new TQMenuExtension(*this); }
    void PrepareMenu() override
    {
        m_Log.push_back("PrepareMenu");
        PVM::ZCMenuCreationOptions options;
        ZSMenu* menu = nullptr;
        if (PVM::CreatePopupMenu(options, menu) == 0)
            for (int i = 0; i < 3; ++i)
            {
                PVM::ZCMenuItemInfo item;
                item.text = i == 0 ? "Low" : (i == 1 ? "Mid" : "High");
                item.userData = reinterpret_cast<void*>(static_cast<intptr_t>(10 * (i + 1)));
                PVM::AddMenuItem(menu, item);
            }
        if (auto* data = dynamic_cast<Data*>(GetDataPtr()))
            data->menuRef = reinterpret_cast<intptr_t>(menu);
    }
    void PreActivate(zxZefraV9_7::ZSMenuItemInfo& info, bool& check) override
    {
        m_Log.push_back("PreActivate");
        info.value = 20;
        check = true;
    }
    void MenuSelect() override { m_Log.push_back("MenuSelect " + std::to_string(GetCurrentState())); }

private:
    std::vector<std::string>& m_Log;
};

enum
{
    kMode,
    kLevel,
    kCount
};

class PopupsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        bundle.Add(5001, tq_draw::SolidRGBA(4, 4, 255, 0, 0));
        bundle.Add(5002, tq_draw::SolidRGBA(4, 4, 0, 255, 0));
        m_Container = bundle.Open();
        Start({tq_framework_test::ToggleParam("Mode", 4),
               tq_framework_test::LinearParam("Level", 0, 1, 0.001)});
        auto* extension = new TQMenuExtension(m_Container, log);
        zxZefraV9_7::sCONTROL_PARAM& level = algorithm->GetParams()[kLevel];
        level.SetParamExtensionData(eSetupA, extension->CreateData());
        level.SetParamExtension(extension);
        extension->SetDataPtr(level.GetParamExtensionData(eSetupA));
    }
    void TearDown() override
    {
        ControlsTest::TearDown();
        // The bundle's container is closed by the bundle.
        m_Container = nullptr;
    }
    // A pop-up of the class over (20, 20) .. (80, 40) with its registrations.
    cControl_X* Popup(const char* type, const std::string& params, const std::string& classChildren = "",
                      const std::string& more = "")
    {
        return Read(Controller(type, type, classChildren, Rect(20, 20, 80, 40), params, more));
    }
    // A click: down (the menu) and up (the value for "Popup") through the control, buffers sent.
    void Click(cControl_X& control, zxZefraV9_7::PVM::ZCEventData down)
    {
        bool forced = false;
        Send(control.MouseDownSelf(&down, nullptr, forced));
        Send(control.MouseUpSelf(&down));
    }

    tq_draw::PictureBundle bundle;
    TQValueMenus menus;
    std::vector<std::string> log;
};

const char kItems[] =
    "<MenuItemList><MenuItem>Off</MenuItem><Separator/><MenuItem State=\"3\">Loud"
    "<Image Type=\"IdleBitmap\" ResID=\"5001\"/><Image Type=\"SelectBitmap\" ResID=\"5002\"/>"
    "</MenuItem><MenuItem>Soft</MenuItem></MenuItemList>";

TEST_F(PopupsTest, ItemsFromTheTreeAndFromTheParameter)
{
    auto* popup = dynamic_cast<CPopup_X*>(Popup("Popup", Param("Mode", {"PopUp"}), kItems));
    ASSERT_NE(nullptr, popup);
    struct Row
    {
        std::string text;
        int index, value;
        int idle, select;
    };
    std::vector<Row> rows;
    for (const CPopup_X::ZSItemInfoWithImage& item : popup->GetItems())
        rows.push_back(
            {item.info.text.c_str(), item.info.index, item.GetValue(), item.idleResID, item.selectResID});
    ASSERT_EQ(3u, rows.size());
    // The index counts every child of the list; the value is "State" when given, else the position.
    EXPECT_EQ("Off", rows[0].text);
    EXPECT_EQ(0, rows[0].index);
    EXPECT_EQ(0, rows[0].value);
    EXPECT_EQ("Loud", rows[1].text);
    EXPECT_EQ(2, rows[1].index);
    EXPECT_EQ(3, rows[1].value);
    EXPECT_EQ(5001, rows[1].idle);
    EXPECT_EQ(5002, rows[1].select);
    EXPECT_EQ(3, rows[2].index);
    EXPECT_EQ(3, rows[2].value);
    EXPECT_TRUE(popup->GetSelectableFlag(eNoMultipleSelection));
    EXPECT_EQ(0, popup->GetDirection()) << "toggle";

    auto* populated =
        dynamic_cast<CPopup_X*>(Popup("Popup", Param("Mode", {"PopUp"}), "<PopulateMenuFromParameter/>"));
    ASSERT_EQ(4u, populated->GetItems().size());
    for (int i = 0; i < 4; ++i)
    {
        zxZefraV9_7::ZCFixedString<127> text;
        algorithm->TranslateParam(kMode, i, text);
        EXPECT_EQ(std::string(text.c_str()), populated->GetItems()[static_cast<size_t>(i)].info.text.c_str());
        EXPECT_EQ(i, populated->GetItems()[static_cast<size_t>(i)].info.index);
        EXPECT_EQ(i, populated->GetItems()[static_cast<size_t>(i)].GetValue());
    }
    // The menu is built at the first opening, with its images, and reused. The menu swallowed the
    // real release: the host is asked for one at once, and the release sets the value.
    menus.ChooseMenuLine("Loud");
    zxZefraV9_7::PVM::ZCEventData down = Event(30, 30);
    bool forced = false;
    Send(popup->MouseDownSelf(&down, nullptr, forced));
    EXPECT_TRUE(down.sendMouseUpNow);
    EXPECT_NE(nullptr, down.GetMenu_Ref()) << "consumed";
    EXPECT_EQ(0, State(kMode)) << "set on mouse up";
    Send(popup->MouseUpSelf(&down));
    EXPECT_EQ(3, State(kMode));
    EXPECT_EQ(1, menus.imageLines);
    menus.DismissMenu();
    Click(*popup, Event(30, 30));
    EXPECT_EQ(1, menus.imageLines) << "built once";
    ASSERT_EQ(2u, menus.ShownMenus().size());
    EXPECT_EQ(menus.ShownMenus()[0], menus.ShownMenus()[1]);
}

TEST_F(PopupsTest, WhichClicksOpenTheMenuWhereAndWhatTheySet)
{
    const std::string both = Param("Mode", {"PopUp", "PopUpRightButton"});
    const std::string left = Param("Mode", {"PopUp"});
    struct Case
    {
        const char* what;
        const char* type;
        std::string params;
        std::string more;
        bool right;
        int clicks;
        const char* answer; // a line's text, or null for a dismissal
        bool opens;
        ZCPoint2D<short> at;
        double mode, level;
    };
    const std::string onPointer = "<Flags><PopupAppearOnMousePos/></Flags>";
    const ZCPoint2D<short> corner(13, 32), pointer(33, 27), none(0, 0);
    const std::string dynamicBoth = Param("Level", {"PopUp", "PopUpRightButton"});
    const Case cases[] = {
        {"a left click opens under the bottom-left corner", "Popup", left, "", false, 1, "Soft", true, corner,
         3, 500},
        {"at the pointer with PopupAppearOnMousePos", "Popup", left, onPointer, false, 1, "Off", true,
         pointer, 0, 500},
        {"a right click with only PopUp opens nothing", "Popup", left, "", true, 1, "Soft", false, none, 1,
         500},
        {"both types: the right button opens the pop-up's menu", "Popup", both, "", true, 1, "Loud", true,
         corner, 3, 500},
        {"both types: not the left one", "Popup", both, "", false, 1, "Loud", false, none, 1, 500},
        {"a touch release opens it", "Popup", left, "", false, 4, "Loud", true, corner, 3, 500},
        {"a dismissed menu sets nothing", "Popup", left, "", false, 1, nullptr, true, corner, 1, 500},
        {"dynamic, both types: the left button sets the chosen value", "DynamicPopup", dynamicBoth, "", false,
         1, "High", true, corner, 1, 30},
        {"dynamic, both types: the right button sets state 0", "DynamicPopup", dynamicBoth, "", true, 1,
         "High", true, corner, 1, 0},
        {"dynamic: a touch release", "DynamicPopup", Param("Level", {"PopUp"}), onPointer, false, 4, "Mid",
         true, pointer, 1, 20},
        {"dynamic: a right click with only PopUp", "DynamicPopup", Param("Level", {"PopUp"}), "", true, 1,
         "Mid", false, none, 1, 500},
        {"dynamic: a dismissed menu sets nothing", "DynamicPopup", Param("Level", {"PopUp"}), "", false, 1,
         nullptr, true, corner, 1, 500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        algorithm->GetParams()[kMode].state[0] = 1;
        algorithm->GetParams()[kLevel].state[0] = 500;
        cControl_X* control = Popup(c.type, c.params, std::string(kItems), c.more);
        ASSERT_NE(nullptr, control);
        const size_t shown = menus.ShownMenus().size();
        // Answered only when the menu should open: an unexpected one is dismissed and still counted.
        if (c.answer && c.opens)
            menus.ChooseMenuLine(c.answer);
        zxZefraV9_7::PVM::ZCEventData event = Event(40, 35, c.right, c.clicks);
        event.viewOffset = ZCPoint2D<short>(7, 8);
        if (c.clicks == 4)
            Send(control->MouseUpSelf(&event));
        else
            Click(*control, event);
        ASSERT_EQ(shown + (c.opens ? 1 : 0), menus.ShownMenus().size());
        if (c.opens)
        {
            EXPECT_EQ(c.at, menus.ShownPoints().back()) << "in the host view's coordinates";
        }
        EXPECT_EQ(c.mode, State(kMode));
        EXPECT_EQ(c.level, State(kLevel));
    }
}

TEST_F(PopupsTest, TheMenuExtensionPreparesShowsAndHearsTheChoiceInOrder)
{
    auto* popup = dynamic_cast<ZCDynamicPopup*>(Popup("DynamicPopup", Param("Level", {"PopUp"})));
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->GetSelectableFlag(eNoMultipleSelection));
    menus.ChooseMenuLine("High");
    Click(*popup, Event(30, 30));
    EXPECT_EQ((std::vector<std::string>{"PrepareMenu", "PreActivate", "MenuSelect 30"}), log)
        << "the chosen value is the current state before MenuSelect";
    EXPECT_EQ(std::vector<int>{20}, menus.checked) << "the value PreActivate gave is checked";
    EXPECT_EQ(30, State(kLevel));
    ASSERT_EQ(1u, menus.ShownMenus().size());
    EXPECT_EQ("Low|0\nMid|0\nHigh|0\n", menus.ShownMenus().front());
    // A fresh menu at every click, dismissed this time: the state the extension hears is the checked one.
    log.clear();
    menus.DismissMenu();
    Click(*popup, Event(30, 30));
    EXPECT_EQ((std::vector<std::string>{"PrepareMenu", "PreActivate", "MenuSelect 20"}), log);
    EXPECT_EQ(30, State(kLevel));
}

TEST_F(PopupsTest, FailingMenusSetNothing)
{
    // The pop-up's menu cannot be made.
    auto* popup = dynamic_cast<CPopup_X*>(Popup("Popup", Param("Mode", {"PopUp"}), kItems));
    menus.FailMenuCreation(-108);
    menus.ChooseMenuLine("Loud");
    Click(*popup, Event(30, 30));
    EXPECT_TRUE(menus.ShownMenus().empty());
    EXPECT_EQ(nullptr, popup->GetMenu());
    EXPECT_EQ(0, State(kMode));
    // Made again later: the next click works.
    menus.FailMenuCreation(0);
    Click(*popup, Event(30, 30));
    EXPECT_EQ(3, State(kMode));
    // The activation fails.
    menus.DismissMenu(-50);
    algorithm->GetParams()[kMode].state[0] = 1;
    zxZefraV9_7::PVM::ZCEventData down = Event(30, 30);
    bool forced = false;
    Send(popup->MouseDownSelf(&down, nullptr, forced));
    EXPECT_EQ(nullptr, down.GetMenu_Ref()) << "a failure other than a dismissal consumes nothing";
    EXPECT_FALSE(down.sendMouseUpNow);
    Send(popup->MouseUpSelf(&down));
    EXPECT_EQ(1, State(kMode));
    EXPECT_EQ(-1, popup->GetChosenItem().index);

    // The dynamic pop-up's extension gives no menu.
    auto* dynamicPopup = dynamic_cast<ZCDynamicPopup*>(Popup("DynamicPopup", Param("Level", {"PopUp"})));
    menus.FailMenuCreation(-108);
    menus.ChooseMenuLine("High");
    Click(*dynamicPopup, Event(30, 30));
    EXPECT_EQ(0, State(kLevel)) << "no parameter set";
    menus.FailMenuCreation(0);
}

TEST_F(PopupsTest, ADynamicPopupForcedOpenWithoutAnAskingRegistrationDoesNothing)
{
    // Only a right-button registration: a forced left-button event finds none that asks.
    auto* popup = dynamic_cast<ZCDynamicPopup*>(Popup("DynamicPopup", Param("Level", {"PopUpRightButton"})));
    zxZefraV9_7::PVM::ZCEventData down = Event(30, 30);
    bool forced = true;
    Send(popup->MouseDownSelf(&down, nullptr, forced));
    EXPECT_TRUE(log.empty()) << "no extension asked";
    EXPECT_TRUE(menus.ShownMenus().empty());
    EXPECT_FALSE(popup->IsPressed());
    // Without any registration at all, likewise.
    auto* bare = dynamic_cast<ZCDynamicPopup*>(Popup("DynamicPopup", ""));
    forced = true;
    Send(bare->MouseDownSelf(&down, nullptr, forced));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(menus.ShownMenus().empty());
    // A click outside the control opens nothing either.
    auto* asking = dynamic_cast<ZCDynamicPopup*>(Popup("DynamicPopup", Param("Level", {"PopUp"})));
    zxZefraV9_7::PVM::ZCEventData outside = Event(5, 5);
    forced = false;
    Send(asking->MouseDownSelf(&outside, nullptr, forced));
    EXPECT_TRUE(log.empty());
}

TEST_F(PopupsTest, ACopiedPopupReleasesItsOwnItemImages)
{
    auto* popup = dynamic_cast<CPopup_X*>(Popup("Popup", Param("Mode", {"PopUp"}), kItems));
    ASSERT_NE(nullptr, popup);
    menus.ChooseMenuLine("Soft");
    Click(*popup, Event(30, 30));
    const CPopup_X::ZSItemInfoWithImage& loud = popup->GetItems()[1];
    ASSERT_TRUE(loud.idleImage && loud.selectImage);
    EXPECT_NE(nullptr, loud.idleImage->GetNativeImage()) << "decoded from the bundle's picture";
    {
        std::unique_ptr<cControl_X> copy(popup->Clone());
        auto* copied = dynamic_cast<CPopup_X*>(copy.get());
        ASSERT_NE(nullptr, copied);
        EXPECT_EQ(3u, copied->GetItems().size());
        EXPECT_EQ(popup->GetChosenItem().index, copied->GetChosenItem().index) << "the chosen item is copied";
        EXPECT_EQ(nullptr, copied->GetMenu()) << "the copy builds its own menu";
        menus.ChooseMenuLine("Loud");
        Click(*copied, Event(30, 30));
        const CPopup_X::ZSItemInfoWithImage& copiedLoud = copied->GetItems()[1];
        ASSERT_TRUE(copiedLoud.idleImage);
        EXPECT_NE(loud.idleImage.get(), copiedLoud.idleImage.get());
        EXPECT_NE(loud.idleImage->GetNativeImage(), copiedLoud.idleImage->GetNativeImage());
        EXPECT_EQ(2, menus.LiveMenus());
    }
    EXPECT_EQ(1, menus.LiveMenus()) << "the copy disposed of its menu";
    // The original still shows its menu with its own images after the copy is gone.
    menus.ChooseMenuLine("Off");
    Click(*popup, Event(30, 30));
    EXPECT_EQ(0, State(kMode));
    EXPECT_NE(nullptr, popup->GetItems()[1].idleImage->GetNativeImage());
    // The original is destroyed with the GUI at the end (AddressSanitizer reports a second release).
}

} // namespace
} // namespace tq_controls_test
