// The list windows: the lines, the headings, the rule and the buttons where the layout puts them, and
// Esc closing the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/control_fixture.h"
#include "tv/desktop.h"
#include "tv/list_box.h"
#include "ui/list_window.h"

namespace {

TEST(ListWindow, ShowsItsLinesWhereTheLayoutSaysAndClosesOnEsc)
{
    TTestScreen t;
    TListWindowLayout at;
    at.Bounds = TRect(0, 0, 40, 20);
    at.Title = "Prova";
    at.Bar = TRect(35, 3, 36, 15);
    at.List = TRect(2, 3, 35, 15);
    at.Headings = {{TRect(2, 2, 35, 3), "Intestazione"}};
    at.Rule = TRect(2, 16, 30, 17);
    at.RuleLength = 20;
    at.OkButton = TRect(2, 17, 14, 19);
    at.HelpButton = TRect(16, 17, 28, 19);
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) lines.push_back("riga " + std::to_string(i));
    std::vector<std::string> rows;
    bool listFocused = false;
    t.driver.onIdle = [&] {
        TView* w = TProgram::Desktop->Current;
        if (!w) return;
        for (int y = 0; y < 20; ++y) rows.push_back(ScreenText(t.driver, w, {0, y}, 40));
        listFocused = w->Size.x == 40 && dynamic_cast<TGroup*>(w) && dynamic_cast<TGroup*>(w)->Current &&
                      dynamic_cast<TGroup*>(w)->Current->HelpCtx == at.ListHelpCtx &&
                      dynamic_cast<TListBox*>(dynamic_cast<TGroup*>(w)->Current);
        t.driver.PushKey(kbEsc);
        t.driver.onIdle = nullptr;
    };
    RunListWindow(at, lines);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_NE(rows[0].find("Prova"), std::string::npos);
    EXPECT_NE(rows[2].find("Intestazione"), std::string::npos);
    // the rows are UTF-8: the frame takes three bytes a cell
    EXPECT_EQ(rows[3].find("riga 0"), std::string("║  ").size());  // a list draws its items from its second cell
    EXPECT_EQ(rows[14].find("riga 11"), std::string("║  ").size());
    EXPECT_EQ(rows[15].find("riga"), std::string::npos);
    int rule = 0;
    for (size_t at = rows[16].find("─"); at != std::string::npos; at = rows[16].find("─", at + 1)) ++rule;
    EXPECT_EQ(rule, 20);
    EXPECT_EQ(rows[16].find("─"), std::string("║ ").size());
    EXPECT_NE(rows[17].find("OK"), std::string::npos);
    EXPECT_NE(rows[17].find("Aiuto"), std::string::npos);
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(TProgram::Desktop->Current, nullptr);
}

}  // namespace
