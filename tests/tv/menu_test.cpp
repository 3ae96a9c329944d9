// The menu bar and its boxes driven by keys and mouse through the whole event loop.
#include <gtest/gtest.h>

#include "tests/tv/test_app.h"

namespace {

TEST(Menus, KeysOpenBoxesMoveAndChoose)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {"Alt-F then Enter on the first item", {kbAltF, kbEnter}, {cmTestOne}},
        {"Down skips the separator line", {kbAltF, kbDown, kbEnter}, {cmTestTwo}},
        {"Up wraps to the last item", {kbAltF, kbUp, kbEnter}, {cmTestLow}},
        {"End goes to the last item", {kbAltF, kbEnd, kbUp, kbEnter}, {cmTestTwo}},
        {"a plain hot letter inside the box", {kbAltF, 'd'}, {cmTestTwo}},
        {"F10, Right and Down open the next box", {kbF10, kbRight, kbDown, kbEnter}, {cmTestOne}},
        {"Right inside a box moves the bar", {kbAltF, kbRight, kbEnter}, {}},  // Altro -> Esci quits
        {"Left wraps along the bar to the system menu", {kbAltF, kbLeft, kbEnter}, {cmTestThree}},
        {"Alt-Space is the system menu", {kbAltSpace, kbEnter}, {cmTestThree}},
        {"Esc in a box closes the menu", {kbAltF, kbEsc, kbF2}, {cmTestOne}},
        {"a key of an item works without opening the menu", {kbF2}, {cmTestOne}},
        {"Alt of another bar item from inside a box", {kbAltF, kbAltSpace, kbEnter}, {cmTestThree}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestScreen t;
        for (uint16_t k : c.keys) t.driver.PushKey(k < 0x100 ? uint16_t(ScanCodeOfChar(uint8_t(k)) << 8 | k) : k);
        // the last key must not stay unread in an open box
        t.driver.PushKey(kbEsc);
        t.RunQueued();
        EXPECT_EQ(t.app->received, c.expected);
    }
}

TEST(Menus, ReopensOnTheItemLastChosen)
{
    TTestScreen t;
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbDown);
    t.driver.PushKey(kbEnter);  // Due
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbEnter);  // Due again: the box opens where it was left
    t.RunQueued();
    EXPECT_EQ(t.app->received, (std::vector<uint16_t>{cmTestTwo, cmTestTwo}));
}

TEST(Menus, DisabledItemsCannotBeChosenAndShowDisabled)
{
    TTestScreen t;
    TView::DisableCommand(cmTestLow);
    bool looked = false;
    t.driver.onIdle = [&] {
        // look at the box while it is open
        if (!looked && t.driver.Contains("Basso")) {
            looked = true;
            TPoint p = t.driver.Find("Basso");
            EXPECT_EQ(t.driver.AttrAt(p.x, p.y), 0x28);  // the disabled item is highlighted as disabled
            t.driver.PushKey(kbEsc);
        }
    };
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbEnd);
    t.driver.PushKey(kbEnter);  // refused: stays open
    t.RunQueued();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(t.app->received.empty());
}

// A disabled item that has a reason is told to the program with its command once the menu has closed;
// an enabled one is not, and one without a reason leaves the box open.
TEST(Menus, ADisabledItemChosenIsToldToTheProgram)
{
    TTestScreen t;
    TView::DisableCommand(cmTestLow);
    const TDisabledMenuChoice saved = DisabledMenuChoice();
    std::vector<uint16_t> told;
    bool boxOpen = true;
    // the reason holds for the first two choices only
    DisabledMenuChoice() = {[&](uint16_t) { return told.size() < 2; },
                            [&](uint16_t command) {
                                told.push_back(command);
                                boxOpen = t.driver.Contains("Basso");
                            }};
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbEnd);
    t.driver.PushKey(kbEnter);  // refused and told, the menu closed
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbEnter);  // the box opens where it was left: told again
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbHome);
    t.driver.PushKey(kbEnter);  // an enabled item: chosen, nothing told
    t.driver.PushKey(kbAltF);
    t.driver.PushKey(kbEnd);
    t.driver.PushKey(kbEnter);  // disabled without a reason now: the box stays open
    t.driver.PushKey(kbHome);
    t.driver.PushKey(kbEnter);
    t.driver.PushKey(kbEsc);
    t.RunQueued();
    DisabledMenuChoice() = saved;
    TView::EnableCommand(cmTestLow);
    EXPECT_EQ(told, (std::vector<uint16_t>{cmTestLow, cmTestLow}));
    EXPECT_FALSE(boxOpen);
    EXPECT_EQ(t.app->received, (std::vector<uint16_t>{cmTestOne, cmTestOne}));
}

TEST(Menus, MouseClickOnBarAndItem)
{
    TTestScreen t;
    t.app->Flush();
    TPoint file = t.driver.Find("File");
    ASSERT_GE(file.x, 0);
    t.driver.PushClick(file);
    bool clicked = false;
    t.driver.onIdle = [&] {
        if (!clicked && t.driver.Pending() == 0 && t.driver.Contains("Due")) {
            clicked = true;
            t.driver.PushClick(t.driver.Find("Due"));
        }
    };
    t.RunQueued();
    EXPECT_EQ(t.app->received, (std::vector<uint16_t>{cmTestTwo}));
}

TEST(Menus, DrawsTheBarAndTheBoxWithItsParam)
{
    TTestScreen t;
    EXPECT_EQ(t.driver.Line(0).substr(0, 21), "  ≡  File  Altro   ");
    bool seen = false;
    t.driver.onIdle = [&] {
        if (!seen && t.driver.Contains("Uno")) {
            seen = true;
            TPoint p = t.driver.Find("Uno");
            std::string row = t.driver.Line(p.y);
            EXPECT_NE(row.find("F2"), std::string::npos);
            EXPECT_EQ(t.driver.AttrAt(p.x, p.y), 0x24);      // hot letter of the current item
            EXPECT_EQ(t.driver.AttrAt(p.x + 1, p.y), 0x20);  // the rest in the selected colour
            t.driver.PushKey(kbEsc);
        }
    };
    t.driver.PushKey(kbAltF);
    t.RunQueued();
    EXPECT_TRUE(seen);
}

}  // namespace
