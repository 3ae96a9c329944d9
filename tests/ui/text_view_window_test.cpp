// The read-only text window: only moving keys pass, Esc closes it and gives back the menu option.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tests/tv/test_app.h"
#include "tv/file_editor.h"
#include "ui/shell_state.h"
#include "ui/text_view_window.h"

namespace {

TEST(TextViewWindow, RefusesEditingAndClosesOnEsc)
{
    std::string name = testing::TempDir() + "vista-" + std::to_string(getpid()) + ".TXT";
    std::ofstream(name) << "prima riga\r\nseconda riga\r\n";
    TTestScreen t;
    Shell().SummaryViewerOpen = true;
    Shell().MenuStaysOpen = false;
    Shell().SavedMenuStaysOpen = true;
    auto* w = new TTextViewWindow(TRect(0, 0, 60, 15), name, 0);
    ASSERT_NE(TProgram::Application->ValidView(w), nullptr);
    TProgram::Desktop->Insert(w);
    for (uint16_t key : std::initializer_list<uint16_t>{0x2D78, kbDel, kbBack, kbEnter, kbDown, kbEnd})
        t.driver.PushKey(key);  // "x", Del, Backspace and Enter are refused; Down and End move
    for (int i = 0; i < 6; ++i) {
        TEvent e;
        t.app->GetEvent(e);
        t.app->HandleEvent(e);
    }
    EXPECT_EQ(w->Editor->Line(0), "prima riga");
    EXPECT_FALSE(w->Editor->Modified);
    EXPECT_EQ(w->Editor->CurPos().Line, 1);
    t.driver.PushKey(kbEsc);
    TEvent e;
    t.app->GetEvent(e);
    t.app->HandleEvent(e);
    EXPECT_EQ(TProgram::Desktop->IndexOf(w), -1);  // closed
    EXPECT_FALSE(Shell().SummaryViewerOpen);
    EXPECT_TRUE(Shell().MenuStaysOpen);
    std::remove(name.c_str());
}

}  // namespace
