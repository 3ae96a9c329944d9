// History lists and the history button: what is kept, the window of earlier texts over the line,
// picking one, giving up, and recording the line's text.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/history.h"
#include "tv/history_list.h"
#include "tv/input_line.h"

namespace {

std::vector<std::string> Entries(uint16_t id)
{
    std::vector<std::string> v;
    for (int i = 0; i < HistoryCount(id); ++i) v.push_back(HistoryStr(id, i));
    return v;
}

TEST(HistoryLists, MostRecentFirstWithoutRepeatsAndBounded)
{
    ClearHistory();
    HistoryAdd(100, "ALFA");
    HistoryAdd(100, "BETA");
    HistoryAdd(101, "ALTRO");
    HistoryAdd(100, "");
    EXPECT_EQ(Entries(100), (std::vector<std::string>{"BETA", "ALFA"}));
    HistoryAdd(100, "ALFA");
    EXPECT_EQ(Entries(100), (std::vector<std::string>{"ALFA", "BETA"}));
    EXPECT_EQ(Entries(101), (std::vector<std::string>{"ALTRO"}));
    EXPECT_EQ(HistoryStr(100, 2), "");
    EXPECT_EQ(HistoryStr(100, -1), "");
    EXPECT_EQ(HistoryCount(7), 0);
    for (int i = 0; i < 30; ++i) {
        std::string text = "T";
        text += std::to_string(i);
        HistoryAdd(100, text);
    }
    EXPECT_EQ(HistoryCount(100), MaxHistoryEntries);
    EXPECT_EQ(HistoryStr(100, 0), "T29");
    EXPECT_EQ(HistoryStr(100, MaxHistoryEntries - 1), "T10");
    ClearHistory();
    EXPECT_EQ(HistoryCount(100), 0);
    EXPECT_EQ(HistoryCount(101), 0);
}

struct HistoryDialog {
    TDialogFixture f;
    TInputLine* line;
    THistory* history;
    TInputLine* other;
    explicit HistoryDialog(int maxLen = 79)
    {
        ClearHistory();
        HistoryAdd(100, "ALFA");
        HistoryAdd(100, "BETA");
        HistoryAdd(100, "GAMMA");
        line = f.Add(new TInputLine(TRect(3, 3, 31, 4), maxLen));
        history = f.Add(new THistory(TRect(31, 3, 34, 4), line, 100));
        other = f.Add(new TInputLine(TRect(3, 6, 31, 7), 79));
        line->Data = "DELTA";
        line->Select();
        f.Show();
    }
};

TEST(HistoryButtons, PickAnEarlierTextOrGiveUp)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> windowKeys;
        const char* data;
    };
    const Case cases[] = {
        {"Enter takes the text before the line's own", {kbEnter}, "GAMMA"},
        {"Down then Enter takes the one before that", {kbDown, kbEnter}, "BETA"},
        {"Up then Enter takes the line's own text back", {kbUp, kbEnter}, "DELTA"},
        {"Esc leaves the line as it was", {kbDown, kbEsc}, "DELTA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryDialog h;
        for (uint16_t k : c.windowKeys) h.f.t.driver.PushKey(k);
        h.f.Key(kbDown);
        EXPECT_EQ(h.line->Data, c.data);
        EXPECT_TRUE(h.line->GetState(sfFocused));
        // the text picked comes selected, as from a record
        EXPECT_EQ(h.line->SelEnd, int(h.line->Data.size()));
        // the line's text was recorded when the window opened
        EXPECT_EQ(HistoryStr(100, 0), "DELTA");
        EXPECT_EQ(h.f.t.driver.Pending(), 0u);
    }
}

TEST(HistoryButtons, TheWindowOpensOverTheLine)
{
    HistoryDialog h;
    bool looked = false;
    h.f.t.driver.onIdle = [&] {
        if (looked) return;
        looked = true;
        TView* w = h.f.d->Current;
        ASSERT_NE(dynamic_cast<THistoryWindow*>(w), nullptr);
        // one cell wider than the line on each side, its first row on the line's row, seven rows down
        EXPECT_EQ(w->GetBounds(), TRect(2, 2, 32, 10));
        EXPECT_EQ(ScreenText(h.f.t.driver, h.line, {0, 0}, 6), " DELTA");
        EXPECT_EQ(ScreenText(h.f.t.driver, h.line, {0, 1}, 6), " GAMMA");
        EXPECT_EQ(ScreenText(h.f.t.driver, h.line, {0, 2}, 5), " BETA");
        // the viewer's text in the input line's colour, the focused text in its selected colour
        EXPECT_EQ(h.f.AttrAt(h.line, {1, 0}), 0x1F);
        EXPECT_EQ(h.f.AttrAt(h.line, {1, 1}), 0x2F);
        // the frame, with its close icon, and the scroll bar in the history colours
        TPoint top = w->MakeGlobal({0, 0});
        EXPECT_EQ(ScreenText(h.f.t.driver, w, {0, 0}, 6), "╔═[■]═");
        EXPECT_EQ(h.f.t.driver.AttrAt(top.x, top.y), 0x1F);
        EXPECT_EQ(h.f.t.driver.AttrAt(top.x + 3, top.y), 0x1A);
        TPoint bar = w->MakeGlobal({w->Size.x - 1, 1});
        EXPECT_EQ(h.f.t.driver.AttrAt(bar.x, bar.y), 0x31);
        h.f.t.driver.PushKey(kbEsc);
    };
    h.f.Key(kbDown);
    EXPECT_TRUE(looked);
    h.f.t.driver.onIdle = nullptr;
    h.f.t.app->Flush();
    EXPECT_EQ(dynamic_cast<THistoryWindow*>(h.f.d->Current), nullptr);
    EXPECT_EQ(h.f.Shown(h.line, 1), "");
}

TEST(HistoryButtons, AClickOpensTheWindowAndFocusesTheLine)
{
    HistoryDialog h;
    h.other->Select();
    h.f.t.driver.PushKey(kbDown);
    h.f.t.driver.PushKey(kbEnter);
    h.f.Press(h.history, {1, 0});
    EXPECT_TRUE(h.line->GetState(sfFocused));
    EXPECT_EQ(h.line->Data, "BETA");
}

TEST(HistoryButtons, DownOnAnotherControlDoesNotOpen)
{
    HistoryDialog h;
    h.other->Select();
    // a window would wait for keys that were never queued
    EXPECT_NO_THROW(h.f.Key(kbDown));
    EXPECT_EQ(h.line->Data, "DELTA");
    // leaving the line recorded its text
    EXPECT_EQ(Entries(100), (std::vector<std::string>{"DELTA", "GAMMA", "BETA", "ALFA"}));
}

TEST(HistoryButtons, TheTextPickedIsCutToTheLine)
{
    HistoryDialog h(3);
    h.f.t.driver.PushKey(kbEnter);
    h.f.Key(kbDown);
    EXPECT_EQ(h.line->Data, "GAM");
}

TEST(HistoryButtons, TheLineIsRecordedWhenItLosesTheFocusAndOnRecordHistory)
{
    HistoryDialog h;
    h.f.Key(kbEnd);
    h.f.Type("X");
    h.f.Key(kbTab);
    EXPECT_EQ(HistoryStr(100, 0), "DELTAX");
    h.line->Data = "EPSILON";
    // a button's press broadcasts cmRecordHistory before its command
    auto* ok = h.f.Add(new TButton(TRect(3, 10, 15, 12), "O~K~", cmOK, bfDefault));
    ok->Press();
    EXPECT_EQ(HistoryStr(100, 0), "EPSILON");
}

TEST(HistoryButtons, DrawAsAnArrowBetweenTwoHalfBlocks)
{
    HistoryDialog h;
    EXPECT_EQ(h.f.RowText(h.history, 0), "▐↓▌");
    EXPECT_EQ(h.f.AttrAt(h.history, {0, 0}), 0x72);
    EXPECT_EQ(h.f.AttrAt(h.history, {1, 0}), 0x20);
    EXPECT_EQ(h.f.AttrAt(h.history, {2, 0}), 0x72);
}

TEST(HistoryButtons, AButtonWhoseLineIsGoneDoesNothing)
{
    HistoryDialog h;
    h.f.d->Delete(h.line);
    delete h.line;
    int before = HistoryCount(100);
    Message(h.f.d, evBroadcast, cmRecordHistory, nullptr);
    EXPECT_NO_THROW(h.f.Press(h.history, {1, 0}));
    EXPECT_EQ(HistoryCount(100), before);
}

}  // namespace
