// List viewers, list boxes and sorted list boxes: keys, columns, drawing, the mouse, the scroll bar
// link, the selection broadcast, the record and the incremental search.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "tests/tv/control_fixture.h"
#include "tv/list_box.h"
#include "tv/collections.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"

namespace {

constexpr uint8_t kNormal = 0x30, kFocused = 0x2F, kSelected = 0x3E, kDivider = 0x31;

TStringCollection* Strings(std::initializer_list<const char*> texts)
{
    auto* c = new TStringCollection(10, 10);
    for (const char* t : texts) c->InsertStr(t);
    return c;
}

TStringCollection* Numbered(int n)
{
    auto* c = new TStringCollection(10, 10);
    for (int i = 1; i <= n; ++i) {
        char s[16];
        std::snprintf(s, sizeof s, "Voce %02d", i);
        c->InsertStr(s);
    }
    return c;
}

// A dialog with a list box on a list of numbered items, and a vertical bar beside it.
struct ListDialog {
    ListDialog(int items, int numCols = 1, TRect r = TRect(2, 2, 20, 8))
    {
        log = f.Add(new TBroadcastLog);
        bar = f.Add(new TScrollBar(TRect(r.b.x, r.a.y, r.b.x + 1, r.b.y)));
        box = f.Add(new TListBox(r, numCols, bar));
        list.reset(Numbered(items));
        box->NewList(list.get());
        f.Show();
    }
    std::unique_ptr<TStringCollection> list;  // outlives the dialog: the box never owns what it shows
    TDialogFixture f;
    TBroadcastLog* log;
    TScrollBar* bar;
    TListBox* box;
};

TEST(ListViewers, KeysMoveTheFocusAndScroll)
{
    struct Case {
        const char* name;
        int numCols;
        std::vector<uint16_t> keys;
        int focused, top;
    };
    const Case cases[] = {
        {"Down", 1, {kbDown}, 1, 0},
        {"Down past the bottom row scrolls one item", 1, {kbDown, kbDown, kbDown, kbDown, kbDown, kbDown}, 6, 1},
        {"Up at the first item stays", 1, {kbUp}, 0, 0},
        {"PgDn moves a page", 1, {kbPgDn}, 6, 1},
        {"PgDn twice", 1, {kbPgDn, kbPgDn}, 12, 7},
        {"End goes to the bottom row", 1, {kbEnd}, 5, 0},
        {"Ctrl-PgDn goes to the last item", 1, {kbCtrlPgDn}, 29, 24},
        {"Down at the last item stays", 1, {kbCtrlPgDn, kbDown}, 29, 24},
        {"Home goes to the top row", 1, {kbCtrlPgDn, kbUp, kbUp, kbHome}, 24, 24},
        {"PgUp from the end", 1, {kbCtrlPgDn, kbPgUp}, 23, 23},
        {"Ctrl-PgUp goes to the first item", 1, {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
        {"WordStar Ctrl-X and Ctrl-C", 1, {kbCtrlX, kbCtrlC}, 7, 2},
        {"Right goes to the next column", 2, {kbRight}, 6, 0},
        {"Right past the last column scrolls a column", 2, {kbRight, kbRight}, 12, 6},
        {"Left goes back a column", 2, {kbRight, kbRight, kbLeft}, 6, 6},
        {"PgDn moves both columns", 2, {kbPgDn}, 12, 6},
        {"End in two columns", 2, {kbEnd}, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog l(30, c.numCols);
        for (uint16_t k : c.keys) l.f.Key(k);
        EXPECT_EQ(l.box->Focused, c.focused);
        EXPECT_EQ(l.box->TopItem, c.top);
        EXPECT_EQ(l.bar->Value, c.focused);
    }
}

TEST(ListViewers, LeftAndRightPassInOneColumn)
{
    ListDialog l(30);
    for (uint16_t k : {kbLeft, kbRight, kbEnter}) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = k;
        l.box->HandleEvent(e);
        EXPECT_EQ(e.What, evKeyDown);
    }
}

TEST(ListViewers, DrawColumnsWithTheirDividerAndTheFocusedItem)
{
    ListDialog l(10, 2, TRect(2, 2, 22, 6));
    // columns of 20 / 2 + 1 cells: the text from the second cell, the divider in the last
    EXPECT_EQ(l.f.RowText(l.box, 0), " Voce 01  │ Voce 05 ");
    EXPECT_EQ(l.f.RowText(l.box, 3), " Voce 04  │ Voce 08 ");
    EXPECT_EQ(l.f.AttrAt(l.box, {1, 0}), kFocused);
    EXPECT_EQ(l.f.AttrAt(l.box, {1, 1}), kNormal);
    EXPECT_EQ(l.f.AttrAt(l.box, {10, 0}), kDivider);
    l.f.Key(kbDown);
    EXPECT_EQ(l.f.AttrAt(l.box, {1, 0}), kNormal);
    EXPECT_EQ(l.f.AttrAt(l.box, {1, 1}), kFocused);
    // without the focus the focused item shows as the selected one
    auto* other = l.f.Add(new TButton(TRect(30, 2, 40, 4), "~A~", cmOK, bfNormal));
    other->Select();
    l.f.t.app->Flush();
    EXPECT_EQ(l.f.AttrAt(l.box, {1, 1}), kSelected);
}

TEST(ListViewers, AnEmptyListSaysSo)
{
    ListDialog l(0);
    EXPECT_EQ(l.f.Shown(l.box, 0), " <vuoto>");
    EXPECT_EQ(l.box->Range, 0);
    l.f.Keys({kbDown, kbCtrlPgDn});
    EXPECT_EQ(l.box->Focused, 0);
    EXPECT_EQ(l.log->Count(cmListItemSelected, l.box), 0);
    l.f.Type(" ");
    EXPECT_EQ(l.log->Count(cmListItemSelected, l.box), 0);
}

TEST(ListViewers, TheMouseFocusesAndADoubleClickSelects)
{
    ListDialog l(30);
    l.f.Press(l.box, {4, 3});
    EXPECT_EQ(l.box->Focused, 3);
    EXPECT_EQ(l.log->Count(cmListItemSelected, l.box), 0);
    l.f.Press(l.box, {4, 2}, true);
    EXPECT_EQ(l.box->Focused, 2);
    EXPECT_EQ(l.log->Count(cmListItemSelected, l.box), 1);
    // Space selects too
    l.f.Type(" ");
    EXPECT_EQ(l.log->Count(cmListItemSelected, l.box), 2);
    // dragging below the list scrolls on every fourth repeat
    TEvent below = TDialogFixture::MouseAt(evMouseAuto, l.box, {4, 8});
    l.f.Press(l.box, {4, 5}, false, std::vector<TEvent>(8, below));
    EXPECT_EQ(l.box->Focused, 7);
    // a click below the last item of a short list focuses the last one
    ListDialog s(3);
    s.f.Press(s.box, {4, 5});
    EXPECT_EQ(s.box->Focused, 2);
}

TEST(ListViewers, TheScrollBarAndTheListFollowEachOther)
{
    ListDialog l(30);
    EXPECT_EQ(l.bar->Max, 29);
    EXPECT_EQ(l.bar->PgStep, 5);
    l.box->FocusItem(10);
    EXPECT_EQ(l.bar->Value, 10);
    l.bar->SetValue(20);
    EXPECT_EQ(l.box->Focused, 20);
    EXPECT_EQ(l.box->TopItem, 15);
    // a click on the bar's arrow moves the focus and gives the list the focus
    auto* other = l.f.Add(new TButton(TRect(30, 2, 40, 4), "~A~", cmOK, bfNormal));
    other->Select();
    l.f.Press(l.bar, {0, 5});
    EXPECT_EQ(l.box->Focused, 21);
    EXPECT_TRUE(l.box->GetState(sfFocused));
}

TEST(ListBoxes, TheRecordNamesTheListAndTheFocusedItem)
{
    ListDialog l(30);
    EXPECT_EQ(l.box->DataSize(), sizeof(TListBoxRec));
    l.f.Keys({kbDown, kbDown});
    // the record may stand anywhere in the dialog's record: read it bytewise
    std::vector<uint8_t> rec(sizeof(TListBoxRec) + 1, 0xEE);
    l.box->GetData(rec.data() + 1);
    TListBoxRec r;
    std::memcpy(&r, rec.data() + 1, sizeof r);
    EXPECT_EQ(r.List, l.list.get());
    EXPECT_EQ(r.Selection, 2);
    EXPECT_EQ(rec[0], 0xEE);

    std::unique_ptr<TStringCollection> other(Strings({"Uno", "Due", "Tre"}));
    TListBoxRec in{other.get(), 1};
    std::memcpy(rec.data() + 1, &in, sizeof in);
    l.list.release();  // the box destroys the list it showed when it is given another
    l.box->SetData(rec.data() + 1);
    EXPECT_EQ(l.box->List, other.get());
    EXPECT_EQ(l.box->Range, 3);
    EXPECT_EQ(l.box->Focused, 1);
    l.f.t.app->Flush();
    EXPECT_EQ(l.f.Shown(l.box, 1), " Tre");
    // the same list again is kept
    l.box->NewList(other.get());
    EXPECT_EQ(other->Count(), 3);
    // no list: the one shown is destroyed
    l.box->NewList(nullptr);
    EXPECT_EQ(l.box->Range, 0);
    other.release();
}

TEST(SortedListBoxes, TypedLettersFindTheItemAndTheCursorFollows)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        const char* focused;
        int searchPos;
    };
    const uint16_t back = kbBack;
    const Case cases[] = {
        {"a first letter", {0x1950}, "Palermo", 1},
        {"two letters", {0x1950, 0x1E61}, "Palermo", 2},
        {"letters that go on matching the same item", {0x2247, 0x1265, 0x316E}, "Genova", 3},
        {"a letter that matches nothing is refused", {0x1950, 0x1E61, 0x2D78}, "Palermo", 2},
        {"the next letter may move to a later item", {0x1352, 0x186F}, "Roma", 2},
        {"Backspace takes a letter back", {0x1950, 0x1E61, back}, "Palermo", 1},
        {"the case of the typed letters does not matter once matched", {0x1950, 0x1E41}, "Palermo", 2},
        {"Down starts the search again", {0x1950, kbDown}, "Roma", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogFixture f;
        auto* bar = f.Add(new TScrollBar(TRect(20, 2, 21, 8)));
        auto* box = f.Add(new TSortedListBox(TRect(2, 2, 20, 8), 1, bar));
        std::unique_ptr<TStringCollection> items(
            Strings({"Torino", "Bari", "Cagliari", "Firenze", "Genova", "Milano", "Napoli", "Palermo", "Roma", "Venezia"}));
        box->NewList(items.get());
        f.Show();
        for (uint16_t k : c.keys) f.Key(k);
        EXPECT_EQ(box->GetText(box->Focused, 255), c.focused);
        EXPECT_EQ(box->SearchPos, c.searchPos);
        int row = box->Focused - box->TopItem;
        EXPECT_TRUE(f.t.driver.cursorVisible);
        EXPECT_EQ(f.t.driver.cursor, box->MakeGlobal({1 + c.searchPos, row}));
        box->List = nullptr;  // the test keeps the items
    }
}

TEST(SortedListBoxes, KeysThatFindNothingGoOnToTheDialog)
{
    TDialogFixture f;
    auto* box = f.Add(new TSortedListBox(TRect(2, 2, 20, 8), 1, nullptr));
    std::unique_ptr<TStringCollection> items(Strings({"Bari", "Roma"}));
    box->NewList(items.get());
    f.Show();
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbEnter;
    box->HandleEvent(e);
    EXPECT_EQ(e.What, evKeyDown);
    e.KeyCode = 0x0231;  // "1"
    box->HandleEvent(e);
    EXPECT_EQ(e.What, evKeyDown);
    // a letter is taken even when it finds nothing
    e.KeyCode = 0x2D78;
    box->HandleEvent(e);
    EXPECT_EQ(e.What, evNothing);
    box->List = nullptr;
}

}  // namespace
