// The drop-down list beside an input line: when and where it opens, what each key does to the line
// and the focus, and its stream form.
#include <gtest/gtest.h>

#include <functional>

#include "tests/tv/control_fixture.h"
#include "tv/framework_types.h"
#include "tv/input_line.h"
#include "tv/memory_stream.h"
#include "ui/combo_list.h"
#include "ui/panel.h"

namespace {

TComboItems* Items(std::initializer_list<const char*> texts)
{
    auto* items = new TComboItems(10, 5);
    for (const char* t : texts) items->InsertStr(t);
    return items;
}

struct ComboTest : ::testing::Test {
    ComboTest()
    {
        line = f.Add(new TInputLine(TRect(3, 2, 20, 3), 6));
        after = f.Add(new TInputLine(TRect(3, 5, 20, 6), 20));
    }
    TComboButton* Button(TComboItems* items)
    {
        TComboButton* b = NewComboButton(TRect(20, 2, 23, 3), line, items);
        f.Add(b);
        f.Show();
        line->Select();
        return b;
    }
    // Opens the list by the key given, looks at it once it shows, then gives it the keys.
    void Open(uint16_t openKey, std::vector<uint16_t> keys)
    {
        window = nullptr;
        f.t.driver.onIdle = [this, keys] {
            if (window) return;
            window = dynamic_cast<TComboWindow*>(ModalTopView());
            if (window) {
                bounds = window->GetBounds();
                selection = window->Selection;
            }
            for (uint16_t k : keys) f.t.driver.PushKey(k);
        };
        f.Key(openKey);
    }

    TDialogFixture f{TRect(0, 0, 60, 18)};
    TInputLine* line;
    TInputLine* after;
    TComboWindow* window = nullptr;
    TRect bounds;
    std::string selection;
};

TEST(Combo, AButtonWithoutItsLineOrItsItemsDoesNotExist)
{
    TInputLine line(TRect(0, 0, 10, 1), 10);
    EXPECT_EQ(NewComboButton(TRect(10, 0, 13, 1), nullptr, Items({"A"})), nullptr);
    EXPECT_EQ(NewComboButton(TRect(10, 0, 13, 1), &line, nullptr), nullptr);
    std::unique_ptr<TComboButton> b(NewComboButton(TRect(10, 0, 13, 1), &line, Items({"A"})));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Options & ofPostProcess);
}

TEST_F(ComboTest, TheListOpensOverTheLineAsHighAsItsItems)
{
    TComboButton* b = Button(Items({"ROMA", "BARI", "ASTI"}));
    EXPECT_EQ(ScreenText(f.t.driver, b, {0, 0}, 3), "▐↓▌");
    Open(kbPgDn, {kbEsc});
    ASSERT_NE(window, nullptr);
    // the top frame on the line above the line, the first row on the line itself
    EXPECT_EQ(bounds, TRect(2, 1, 21, 6));
    EXPECT_EQ(selection, "ASTI");
}

TEST_F(ComboTest, OneItemGivesThreeLines)
{
    Button(Items({"ROMA"}));
    Open(kbPgDn, {kbEsc});
    EXPECT_EQ(bounds.b.y - bounds.a.y, 3);
}

TEST_F(ComboTest, ManyItemsReachTheLineAboveTheBottomEdgeAndScroll)
{
    TComboItems* many = Items({});
    for (int i = 0; i < 40; ++i) many->InsertStr("SQUADRA " + std::to_string(100 + i));
    Button(many);
    Open(kbPgDn, {kbEnd, kbEnter});
    EXPECT_EQ(bounds, TRect(2, 1, 21, 17));
    EXPECT_EQ(line->Data, "SQUADR");  // cut to the line's length
}

TEST_F(ComboTest, ALineInAPanelOpensItsListInTheDialogWithItsWholeFrame)
{
    // a panel of the weekly data's kind, the line at its right edge
    auto* panel = f.Add(new TPanel(TRect(2, 8, 35, 12), false));
    auto* inPanel = new TInputLine(TRect(16, 0, 30, 1), 10);
    panel->Insert(inPanel);
    TComboItems* many = Items({});
    for (int i = 0; i < 40; ++i) many->InsertStr("SQUADRA " + std::to_string(100 + i));
    TComboButton* b = NewComboButton(TRect(30, 0, 33, 1), inPanel, many);
    panel->Insert(b);
    f.Show();
    panel->Select();
    inPanel->Select();
    Open(kbPgDn, {kbEnter});
    ASSERT_NE(window, nullptr);
    // in the dialog's coordinates, down to the line above its bottom edge
    EXPECT_EQ(bounds, TRect(17, 7, 33, 17));
    EXPECT_EQ(inPanel->Data, "SQUADRA 10");
}

TEST_F(ComboTest, TabTakesTheTextAndMovesOnEnterStaysEscLeavesTheLine)
{
    Button(Items({"ROMA", "BARI", "ASTI"}));
    line->Data = "XX";

    // moving in the list changes only the window's choice
    Open(kbPgDn, {kbDown, kbEsc});
    EXPECT_EQ(line->Data, "XX");
    EXPECT_EQ(f.d->Current, line);

    Open(kbPgDn, {kbDown, kbTab});
    EXPECT_EQ(line->Data, "BARI");
    EXPECT_EQ(f.d->Current, after);

    line->Select();
    // letters in either case find the first item that begins with them
    Open(kbPgDn, {'r', kbEnter});
    EXPECT_EQ(line->Data, "ROMA");
    EXPECT_EQ(f.d->Current, line);

    // the right button gives up like Esc
    window = nullptr;
    f.t.driver.onIdle = [this] {
        if (window) return;
        window = dynamic_cast<TComboWindow*>(ModalTopView());
        f.t.driver.PushMouse(evMouseDown, window->MakeGlobal({2, 1}), mbRightButton);
        f.t.driver.PushMouse(evMouseUp, window->MakeGlobal({2, 1}), 0);
    };
    f.Key(kbPgDn);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(line->Data, "ROMA");
}

TEST_F(ComboTest, AnEmptyListOpensOnlyOnAClick)
{
    TComboButton* b = Button(Items({}));
    f.t.driver.onIdle = [] { FAIL() << "no list opens on PgDn"; };
    f.Key(kbPgDn);
    line->Data = "TESTO";
    // a press on the button opens the empty window, which chooses nothing
    window = nullptr;
    f.t.driver.onIdle = [this] {
        if (window) return;
        window = dynamic_cast<TComboWindow*>(ModalTopView());
        if (window) bounds = window->GetBounds();
        f.t.driver.PushKey(kbEnter);
    };
    f.Press(b, {1, 0});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(bounds.b.y - bounds.a.y, 3);
    EXPECT_EQ(line->Data, "TESTO");
}

TEST(Combo, StreamFormsKeepTheLinkTheItemsAndTheWindowsChoice)
{
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterComboTypes();
    TDialogFixture f;
    auto* line = f.Add(new TInputLine(TRect(3, 2, 20, 3), 10));
    TComboButton* b = NewComboButton(TRect(20, 2, 23, 3), line, Items({"ROMA", "ASTI"}));
    b->LinkFocused = true;
    f.Add(b);
    TMemoryStream s;
    s.Put(f.d);
    s.Seek(0);
    std::unique_ptr<TDialog> back = s.GetAs<TDialog>();
    ASSERT_NE(back, nullptr) << s.Status;
    TComboButton* copy = nullptr;
    for (TView* v : back->Subviews())
        if (auto* c = dynamic_cast<TComboButton*>(v)) copy = c;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Link, back->Subviews()[back->IndexOf(copy) - 1]);
    ASSERT_NE(copy->Items, nullptr);
    EXPECT_EQ(copy->Items->ItemText(0), "ASTI");
    EXPECT_TRUE(copy->LinkFocused);

    std::unique_ptr<TComboItems> items(Items({"BARI"}));
    TComboWindow w(TRect(0, 0, 20, 6), items.get(), 77);
    w.Selection = "BARI";
    TMemoryStream ws;
    ws.Put(&w);
    ws.Seek(0);
    std::unique_ptr<TComboWindow> wb = ws.GetAs<TComboWindow>();
    ASSERT_NE(wb, nullptr) << ws.Status;
    EXPECT_EQ(wb->Selection, "BARI");
}

}  // namespace
