// Scroll bars and scrollers: the thumb's place, the parameters, the mouse on every part with its
// auto repeat, the keys, the broadcasts to the owner and the scroller that follows its bars.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"

namespace {

// Runs scroll bars and scrollers inside a dialog and checks them by their values, the text on the
// screen and the broadcasts caught by a log view. Bars sets up the common scene: a vertical bar at
// 50 of 0 to 100 and a horizontal one at 0 of 0 to 20. Tests build a new scene for a case when the
// starting value matters. Changes made directly on a bar need a Flush of the application before
// the screen text is read.
struct Bars {
    TDialogFixture f;
    TBroadcastLog* log;
    TScrollBar* v;
    TScrollBar* h;
    Bars()
    {
        log = f.Add(new TBroadcastLog);
        v = f.Add(new TScrollBar(TRect(40, 2, 41, 12)));
        h = f.Add(new TScrollBar(TRect(2, 14, 14, 15)));
        v->SetParams(50, 0, 100, 10, 1);
        h->SetParams(0, 0, 20, 5, 1);
        f.Show();
    }
    std::string Column()
    {
        std::string s;
        for (int y = 0; y < v->Size.y; ++y) s += ScreenText(f.t.driver, v, {0, y}, 1);
        return s;
    }
};

TEST(ScrollBars, TheThumbStandsInProportionToTheValue)
{
    Bars b;
    EXPECT_EQ(b.Column(), "▲▒▒▒▒■▒▒▒▼");
    EXPECT_EQ(b.f.RowText(b.h, 0), "◄■▒▒▒▒▒▒▒▒▒►");
    EXPECT_EQ(b.f.AttrAt(b.v, {0, 1}), 0x13);
    struct Case {
        int value;
        const char* shown;
    };
    // The bar is 10 rows high; without the arrows 8 cells remain, so the thumb has 7 steps to go.
    // The place is rounded: 7 * 7 / 100 = 0.49 stays on the first cell, 8 * 7 / 100 = 0.56 moves
    // to the second.
    for (const Case& c : {Case{0, "▲■▒▒▒▒▒▒▒▼"}, Case{100, "▲▒▒▒▒▒▒▒■▼"}, Case{7, "▲■▒▒▒▒▒▒▒▼"}, Case{8, "▲▒■▒▒▒▒▒▒▼"}}) {
        b.v->SetValue(c.value);
        b.f.t.app->Flush();
        EXPECT_EQ(b.Column(), c.shown) << c.value;
    }
    // nothing to scroll: the whole bar in the full pattern
    b.v->SetRange(0, 0);
    b.f.t.app->Flush();
    EXPECT_EQ(b.Column(), "▲▓▓▓▓▓▓▓▓▼");
}

TEST(ScrollBars, ParametersAreBroughtIntoRangeAndAChangeIsBroadcast)
{
    Bars b;
    // Drops what the set-up broadcast, so that the counts below start from zero.
    b.log->seen.clear();
    b.v->SetParams(150, 10, 120, 10, 1);
    EXPECT_EQ(b.v->Value, 120);
    EXPECT_EQ(b.log->Count(cmScrollBarChanged, b.v), 1);
    b.v->SetParams(5, 10, 120, 10, 1);
    EXPECT_EQ(b.v->Value, 10);
    b.v->SetParams(0, 30, 20, 10, 1);  // a maximum below the minimum becomes the minimum
    EXPECT_EQ(b.v->Max, 30);
    EXPECT_EQ(b.v->Value, 30);
    EXPECT_EQ(b.log->Count(cmScrollBarChanged, b.v), 3);
    // only the steps or the range: no news for the owner
    b.v->SetStep(4, 2);
    // The value is 30 and lies inside 0 to 200, so widening the range does not move it.
    b.v->SetRange(0, 200);
    EXPECT_EQ(b.v->PgStep, 4);
    EXPECT_EQ(b.v->ArStep, 2);
    EXPECT_EQ(b.log->Count(cmScrollBarChanged, b.v), 3);
}

TEST(ScrollBars, TheMouseStepsOnArrowsAndPagesAndRepeatsWhileHeld)
{
    struct Case {
        const char* name;
        int y;
        int repeats;
        int value;
    };
    // Each case starts at 50 with the thumb on row 5. An arrow steps by 1 and the track by 10; the
    // press counts once and each repeat once more, so two repeats on the up arrow give 50 - 3 =
    // 47. In the last case 80 puts the thumb on row 7, under the mouse, and the remaining repeats
    // do nothing.
    const Case cases[] = {
        {"up arrow", 0, 0, 49},
        {"up arrow held for two repeats", 0, 2, 47},
        {"down arrow", 9, 0, 51},
        {"page above the thumb", 2, 0, 40},
        {"page below the thumb", 7, 0, 60},
        {"page below held: it stops stepping once the thumb passes the mouse", 7, 5, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bars b;
        std::vector<TEvent> more(size_t(c.repeats), TDialogFixture::MouseAt(evMouseAuto, b.v, {0, c.y}));
        b.f.Press(b.v, {0, c.y}, false, more);
        EXPECT_EQ(b.v->Value, c.value);
        // The click is announced once per press, however many repeats follow.
        EXPECT_EQ(b.log->Count(cmScrollBarClicked, b.v), 1);
    }
}

TEST(ScrollBars, DraggingTheThumbSetsTheValueWhereItIsLetGo)
{
    struct Case {
        int to;
        int value;
    };
    // just past the end still counts as the end
    for (const Case& c : {Case{8, 100}, Case{1, 0}, Case{4, 43}, Case{10, 100}}) {
        Bars b;
        b.f.Press(b.v, {0, 5}, false, {TDialogFixture::MouseAt(evMouseMove, b.v, {0, c.to})});
        EXPECT_EQ(b.v->Value, c.value) << c.to;
    }
    // let go far away from the bar: the value stays
    Bars b;
    // Row 8 alone would mean 100; the column 10 cells to the left is what cancels the drag.
    b.f.Press(b.v, {0, 5}, false, {TDialogFixture::MouseAt(evMouseMove, b.v, {-10, 8})});
    EXPECT_EQ(b.v->Value, 50);
}

TEST(ScrollBars, KeysMoveABarThatHandlesTheKeyboard)
{
    struct Case {
        bool vertical;
        uint16_t key;
        int value;
    };
    // The horizontal bar starts at 10 with steps of 1 and 5. Keys of the other direction, kbLeft
    // on the vertical bar and kbDown on the horizontal one, must leave the value alone.
    const Case cases[] = {
        {true, kbUp, 49}, {true, kbDown, 51}, {true, kbPgUp, 40}, {true, kbPgDn, 60},
        {true, kbCtrlPgUp, 0}, {true, kbCtrlPgDn, 100}, {true, kbLeft, 50},
        {false, kbRight, 11}, {false, kbLeft, 9}, {false, kbCtrlRight, 15}, {false, kbCtrlLeft, 5},
        {false, kbHome, 0}, {false, kbEnd, 20}, {false, kbDown, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << std::hex << c.key);
        Bars b;
        b.h->SetValue(10);
        TScrollBar* bar = c.vertical ? b.v : b.h;
        // Lets the bar see keys that the focused view left unused. Only the bar under test gets
        // the flag.
        bar->Options |= ofPostProcess;
        b.f.Key(c.key);
        EXPECT_EQ(bar->Value, c.value);
    }
}

// Shows its Delta, so that a test sees when it redrew.
struct TDeltaView : TScroller {
    using TScroller::TScroller;
    void Draw() override
    {
        ++draws;
        TDrawBuffer b;
        b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.x);
        b.MoveStr(0, std::to_string(Delta.x) + "," + std::to_string(Delta.y), uint8_t(GetColor(1)));
        WriteLine(0, 0, Size.x, Size.y, b);
    }
    int draws = 0;
};

TEST(Scrollers, FollowTheirBars)
{
    TDialogFixture f;
    auto* h = f.Add(new TScrollBar(TRect(2, 8, 22, 9)));
    auto* v = f.Add(new TScrollBar(TRect(22, 2, 23, 8)));
    auto* s = f.Add(new TDeltaView(TRect(2, 2, 22, 7), h, v));
    // The scroller is 20 by 5, so the bars end at 100 - 20 = 80 and 50 - 5 = 45, where the last
    // column and row are in view. A page is one less than the size, 19 and 4.
    s->SetLimit(100, 50);
    EXPECT_EQ(h->Max, 80);
    EXPECT_EQ(h->PgStep, 19);
    EXPECT_EQ(v->Max, 45);
    EXPECT_EQ(v->PgStep, 4);
    f.Show();
    s->draws = 0;
    s->ScrollTo(10, 5);
    EXPECT_EQ(s->Delta, (TPoint{10, 5}));
    EXPECT_EQ(s->draws, 1) << "both bars moved, the scroller drew once";
    v->SetValue(20);
    f.t.app->Flush();
    EXPECT_EQ(s->Delta, (TPoint{10, 20}));
    EXPECT_EQ(f.Shown(s, 0), "10,20");
    // a limit below the new size brings the bars back in range
    s->SetLimit(30, 10);
    EXPECT_EQ(s->Delta, (TPoint{10, 5}));
}

TEST(Scrollers, TheBarsShowOnlyWhileTheScrollerIsSelected)
{
    TDialogFixture f;
    auto* v = f.Add(new TScrollBar(TRect(22, 2, 23, 8)));
    // A scroller may have just one bar; the horizontal one is null here.
    auto* s = f.Add(new TScroller(TRect(2, 2, 22, 7), nullptr, v));
    auto* other = f.Add(new TButton(TRect(2, 10, 14, 12), "~A~", cmOK, bfNormal));
    f.Show();
    EXPECT_FALSE(v->GetState(sfVisible));
    s->Select();
    EXPECT_TRUE(v->GetState(sfVisible));
    other->Select();
    EXPECT_FALSE(v->GetState(sfVisible));
}

}  // namespace
