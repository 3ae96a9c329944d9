// Views and groups: palettes, data records, grow modes on a resize, held drawing.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/tv/test_app.h"

namespace {

// A one-cell view with a palette of its own. GetPalette returns a reference to the member, so the
// palette lives as long as the view.
class TPaletteView : public TView {
public:
    TPaletteView(TPalette p) : TView(TRect(0, 0, 1, 1)), palette(std::move(p)) {}
    const TPalette& GetPalette() const override { return palette; }
    TPalette palette;
};

class TPaletteGroup : public TGroup {
public:
    TPaletteGroup(TPalette p) : TGroup(TRect(0, 0, 10, 10)), palette(std::move(p)) {}
    const TPalette& GetPalette() const override { return palette; }
    TPalette palette;
};

// Each entry is an index, counted from 1, into the palette of the owner. Colour 1 of the view is
// 2, entry 2 of the group is 35, and entry 35 of the application is the attribute. Colour 2 leads
// over 4 to 200, and colour 3 is 9 where the group has four entries; both end in ErrorAttr, as
// does index 0.
TEST(Views, ColoursMapUpThePaletteChain)
{
    TTestScreen t;
    auto* g = new TPaletteGroup(MakePalette({34, 35, 36, 200}));
    auto* v = new TPaletteView(MakePalette({2, 4, 9}));
    g->Insert(v);
    TProgram::Desktop->Insert(g);
    const TPalette& app = AppPaletteColor();
    EXPECT_EQ(v->MapColor(1), uint8_t(app[35 - 1]));
    EXPECT_EQ(v->MapColor(2), ErrorAttr);  // the group's entry 4 points past the application's palette
    EXPECT_EQ(v->MapColor(3), ErrorAttr);  // past the group's palette
    EXPECT_EQ(v->MapColor(4), ErrorAttr);  // past the view's own palette
    EXPECT_EQ(v->MapColor(0), ErrorAttr);
    EXPECT_EQ(v->GetColor(0x0101), uint16_t(uint8_t(app[34]) << 8 | uint8_t(app[34])));
    // The two bytes are mapped separately: the high one, 4, fails while the low one, 1, still
    // gives its colour.
    EXPECT_EQ(v->GetColor(0x0401), uint16_t(ErrorAttr << 8 | uint8_t(app[34])));
    TProgram::AppPalette = apMonochrome;
    EXPECT_EQ(v->MapColor(1), uint8_t(AppPaletteMonochrome()[34]));
    // AppPalette is shared by the whole program, so it is put back for the tests that follow.
    TProgram::AppPalette = apColor;
    delete g;
}

// Writes its fill byte over its whole part of the record and keeps what SetData hands it, so a
// test can tell which view had which bytes. A size of 0 is allowed and touches nothing.
class TRecordView : public TView {
public:
    TRecordView(uint16_t size, uint8_t fill) : TView(TRect(0, 0, 1, 1)), size(size), fill(fill) {}
    uint16_t DataSize() override { return size; }
    void GetData(void* rec) override { std::memset(rec, fill, size); }
    void SetData(const void* rec) override { got.assign(static_cast<const uint8_t*>(rec), static_cast<const uint8_t*>(rec) + size); }
    uint16_t size;
    uint8_t fill;
    std::vector<uint8_t> got;
};

// After MakeFirst the list runs b, c, a. The size is 0 + 2 + 3 = 5, c has the first two bytes and
// a the last three; b takes no part. SetData cuts the record in the same places.
TEST(Views, GroupRecordIsTheSubviewRecordsInInsertionOrder)
{
    TGroup g(TRect(0, 0, 10, 10));
    auto* a = new TRecordView(3, 0xA1);
    auto* b = new TRecordView(0, 0xB2);
    auto* c = new TRecordView(2, 0xC3);
    g.Insert(a);
    g.Insert(b);
    g.Insert(c);
    a->MakeFirst();  // z-order moves, the record of a plain group follows the list
    // Has to stop the test on a mismatch, because GetData below writes into an array of exactly
    // five bytes.
    ASSERT_EQ(g.DataSize(), 5);
    uint8_t rec[5];
    g.GetData(rec);
    EXPECT_EQ(std::vector<uint8_t>(rec, rec + 5), (std::vector<uint8_t>{0xC3, 0xC3, 0xA1, 0xA1, 0xA1}));
    const uint8_t in[5] = {1, 2, 3, 4, 5};
    g.SetData(in);
    EXPECT_EQ(c->got, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(a->got, (std::vector<uint8_t>{3, 4, 5}));
}

TEST(Views, ResizeFollowsGrowModes)
{
    TTestScreen t;
    // Resize changes only the driver; ScreenResized makes the application follow, and Flush brings
    // the result to the driver's lines. Of the 50 rows the desktop gets 48, since the menu bar
    // keeps row 0 and the status line row 49.
    t.driver.Resize(132, 50);
    t.app->ScreenResized();
    t.app->Flush();
    EXPECT_EQ(Screen().Width(), 132);
    EXPECT_EQ(reinterpret_cast<TView*>(TProgram::Desktop)->Size, (TPoint{132, 48}));
    EXPECT_EQ(reinterpret_cast<TView*>(TProgram::StatusLine)->Origin.y, 49);
    EXPECT_NE(t.driver.Line(49).find("Esci"), std::string::npos);
    EXPECT_NE(t.driver.Line(0).find("File"), std::string::npos);
    // Row 30 did not exist on the screen of 25 rows, so the background must have grown with the
    // desktop.
    EXPECT_NE(t.driver.Line(30).find("░░░░"), std::string::npos);
    // a terminal smaller than 80 x 25 still gets a screen of 80 x 25
    t.driver.Resize(60, 20);
    t.app->ScreenResized();
    EXPECT_EQ(Screen().Width(), 80);
    EXPECT_EQ(Screen().Height(), 25);
}

class TCountingView : public TView {
public:
    TCountingView() : TView(TRect(0, 0, 5, 1)) {}
    void Draw() override
    {
        ++draws;
        TView::Draw();
    }
    int draws = 0;
};

// Locks are counted: two calls of Lock need two of Unlock before anything reaches the screen.
// DrawView still calls Draw in between, which is why the counter reads 2.
TEST(Views, LockedGroupDrawsOnceAtTheLastUnlock)
{
    TTestScreen t;
    auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 1);
    auto* v = new TCountingView;
    v->MoveTo(1, 1);
    w->Insert(v);
    TProgram::Desktop->Insert(w);
    // Inserting the window may already have drawn the view, so counting starts here.
    v->draws = 0;
    w->Lock();
    w->Lock();
    v->DrawView();
    v->DrawView();
    w->Unlock();
    EXPECT_EQ(v->draws, 2);  // drawn into nothing while locked
    uint8_t before = Screen().At(2, 2).Attr;
    // A mark put straight into a cell the view covers. It survives the DrawView under the
    // remaining lock, and the last Unlock paints over it.
    Screen().At(2, 2).Attr = 0x00;
    v->DrawView();
    EXPECT_EQ(Screen().At(2, 2).Attr, 0x00);  // still held back
    w->Unlock();
    EXPECT_EQ(Screen().At(2, 2).Attr, before);
    delete w;
}

TEST(Views, WindowsInFrontHideWhatIsBehind)
{
    TTestScreen t;
    auto* back = new TWindow(TRect(0, 0, 30, 10), "Dietro", 1);
    // The two overlap in columns 10 to 29 and rows 2 to 9 of the desktop. The front window's top
    // left corner lies in that area, so a window behind that painted too much would destroy it.
    auto* front = new TWindow(TRect(10, 2, 40, 12), "Davanti", 2);
    TProgram::Desktop->Insert(back);
    TProgram::Desktop->Insert(front);
    t.app->Flush();
    EXPECT_TRUE(t.driver.Contains("Davanti"));
    EXPECT_TRUE(t.driver.Contains("Dietro"));
    // drawing the window behind does not paint over the one in front
    back->DrawView();
    t.app->Flush();
    TPoint frontFrame = front->MakeGlobal({0, 0});
    EXPECT_EQ(t.driver.CharAt(frontFrame.x, frontFrame.y), 0xC9);  // ╔ of the active window
    // selecting the window behind brings it to the front
    back->Select();
    t.app->Flush();
    // The window is 30 columns wide, so its right corner is at column 29; the double line there
    // marks it as the active one.
    TPoint backTopRight = back->MakeGlobal({29, 0});
    EXPECT_EQ(t.driver.CharAt(backTopRight.x, backTopRight.y), 0xBB);  // ╗ drawn over the other
    delete back;
    delete front;
}

// The window inserted last is the current one. With two windows, the first cmNext brings up the
// other and the second returns to the start.
TEST(Views, NextSendsTheWindowInFrontBehindAndSelectsTheOneNowInFront)
{
    TTestScreen t;
    auto* first = new TWindow(TRect(0, 0, 30, 10), "Primo", 1);
    auto* second = new TWindow(TRect(10, 2, 40, 12), "Secondo", 2);
    TProgram::Desktop->Insert(first);
    TProgram::Desktop->Insert(second);
    ASSERT_EQ(TProgram::Desktop->Current, second);
    Message(TProgram::Desktop, evCommand, cmNext, nullptr);
    EXPECT_EQ(TProgram::Desktop->Current, first);
    EXPECT_TRUE(first->GetState(sfActive));
    EXPECT_FALSE(second->GetState(sfActive));
    Message(TProgram::Desktop, evCommand, cmNext, nullptr);
    EXPECT_EQ(TProgram::Desktop->Current, second);
}

}  // namespace
