// The framed views and the tool bar: the sizes and title lines of the buttons, the bar that grows and
// stops at the desktop's edge, the mouse that presses a button only when released over it, the frames,
// the stream forms and their numbers; the tiled background and the file-name box.
#include <gtest/gtest.h>

#include <typeindex>

#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "tv/memory_stream.h"
#include "tv/menus.h"
#include "ui/file_name_indicator.h"
#include "ui/tiled_background.h"
#include "ui/tool_bar.h"

namespace {

// Exercises tool bars, framed buttons, a tiled background and the file-name text on a simulated
// screen. A test that needs the desktop creates TTestScreen first, since NewBar inserts into
// TProgram::Desktop; it adds buttons with AddToolBarButton and reads them back with Buttons.
// Painted cells are read from the driver after Redraw and Flush, while mouse tests queue their
// events and then run them. Driver positions are screen cells, one row below the desktop's own.
TToolBarDialog* NewBar(const TRect& bounds, bool vertical = false)
{
    auto* bar = new TToolBarDialog(bounds, vertical);
    TProgram::Desktop->Insert(bar);
    return bar;
}

// Views of other types, such as the bar's background, are passed over, so an index counts buttons
// alone, in the order they were added.
std::vector<TToolBarButton*> Buttons(TGroup& g)
{
    std::vector<TToolBarButton*> out;
    g.ForEachInserted([&](TView* v) {
        if (auto* b = dynamic_cast<TToolBarButton*>(v)) out.push_back(b);
    });
    return out;
}

// A screen row from a column, as UTF-8, n cells long.
std::string Cells(TTestScreen& t, int x, int y, int n)
{
    std::string line;
    for (int i = 0; i < n; ++i) line += char(t.driver.CharAt(x + i, y));
    // The driver holds code page 437 bytes; a box character becomes three bytes of UTF-8, so n
    // counts cells, not bytes.
    return Cp437ToUtf8(line, true);
}

TEST(ToolBar, TwoLineAndOneLineButtonsTakeTheirSizesAndTitleLines)
{
    TTestScreen t;
    TToolBarDialog* bar = NewBar(TRect(0, 5, 8, 10));
    AddToolBarButton(*bar, " Nuovo  \rSistema ", cmTestOne);
    AddToolBarButton(*bar, "Esci", cmTestTwo);
    std::vector<TToolBarButton*> b = Buttons(*bar);
    ASSERT_EQ(b.size(), 2u);
    // "\r" splits a title into two lines. The longer has 8 cells, so with its edges the button is
    // 10 wide and 2 + 2 = 4 high; "Esci" gives 4 + 2 = 6 by 3 and starts where the first ends.
    EXPECT_EQ(b[0]->GetBounds(), TRect(0, 0, 10, 4));
    EXPECT_EQ(b[1]->GetBounds(), TRect(10, 0, 16, 3));
    // The bar widens from 8 to 16 for the buttons, but keeps its height of 5, which already holds
    // the taller one.
    EXPECT_EQ(bar->Size, (TPoint{16, 5}));
    EXPECT_EQ(bar->NextX, 16);
    t.app->Redraw();
    t.app->Flush();
    // the desktop starts on screen row 1
    EXPECT_EQ(Cells(t, 0, 6, 10), "┌────────┐");
    EXPECT_EQ(Cells(t, 0, 7, 10), "│ Nuovo  │");
    EXPECT_EQ(Cells(t, 0, 8, 10), "│Sistema │");
    EXPECT_EQ(Cells(t, 0, 9, 10), "└────────┘");
    EXPECT_EQ(Cells(t, 10, 7, 6), "│Esci│");
}

TEST(ToolBar, AVerticalBarGrowsDownwards)
{
    TTestScreen t;
    TToolBarDialog* bar = NewBar(TRect(0, 0, 6, 2), true);
    AddToolBarButton(*bar, "Uno", cmTestOne);
    AddToolBarButton(*bar, "Due", cmTestTwo);
    std::vector<TToolBarButton*> b = Buttons(*bar);
    ASSERT_EQ(b.size(), 2u);
    // "Due" takes 3 + 2 = 5 columns and 3 rows, from row 3 where "Uno" ends; the bar's width of 6
    // is enough, so only its height grows.
    EXPECT_EQ(b[1]->GetBounds(), TRect(0, 3, 5, 6));
    EXPECT_EQ(bar->Size, (TPoint{6, 6}));
    EXPECT_EQ(bar->NextY, 6);
}

TEST(ToolBar, AButtonThatWouldNotFitOnTheDesktopIsLeftOutSilently)
{
    TTestScreen t;
    TToolBarDialog* bar = NewBar(TRect(66, 0, 70, 5));
    // Both lines of these titles have 8 cells, so a button is 10 wide. The first takes the bar
    // from column 66 to 76; another would end at 86, past the desktop's edge.
    for (const char* title : {"  Apri  \rSistema ", " Nuovo  \rSistema ", " Salva  \rSistema "})
        AddToolBarButton(*bar, title, cmTestOne);
    EXPECT_EQ(Buttons(*bar).size(), 1u);
    EXPECT_EQ(bar->GetBounds(), TRect(66, 0, 76, 5));
    // the background grew with the bar
    EXPECT_EQ(bar->Last()->Size, (TPoint{10, 5}));
}

TEST(ToolBar, ItCannotBeResizedAndHasNoFrameNorShadow)
{
    TTestScreen t;
    TToolBarDialog* bar = NewBar(TRect(0, 0, 20, 4));
    TPoint min, max;
    bar->SizeLimits(min, max);
    // Equal lower and upper limits leave a resize no other size to choose.
    EXPECT_EQ(min, bar->Size);
    EXPECT_EQ(max, bar->Size);
    EXPECT_EQ(bar->Frame, nullptr);
    EXPECT_FALSE(bar->GetState(sfShadow));
    EXPECT_FALSE(bar->Options & ofSelectable);
    EXPECT_TRUE(bar->Options & ofFirstClick);
}

// The one button covers screen columns 0 to 9 and rows 1 to 4, which is what the click positions
// in these tests rely on.
class FrameButtonMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar = NewBar(TRect(0, 0, 8, 5));
        AddToolBarButton(*bar, "  Apri  \rSistema ", cmTestOne);
        t.app->Redraw();
    }
    // The whole gesture is queued before RunQueued, so the moves and the release are already
    // waiting when the press is handled. With moveOff the pointer first goes to (40, 15), away
    // from the bar, before it reaches the release point.
    void Click(TPoint down, TPoint up, bool moveOff)
    {
        t.driver.PushMouse(evMouseDown, down);
        if (moveOff) t.driver.PushMouse(evMouseMove, {40, 15});
        t.driver.PushMouse(evMouseMove, up);
        t.driver.PushMouse(evMouseUp, up, 0);
        t.RunQueued();
    }
    TTestScreen t;
    TToolBarDialog* bar = nullptr;
};

TEST_F(FrameButtonMouse, ReleasedOverTheButtonItIsPressed)
{
    // The pointer leaves the button and comes back; where it is released decides, and the command
    // arrives once.
    Click({3, 2}, {5, 3}, true);
    EXPECT_EQ(t.app->received, std::vector<uint16_t>({cmTestOne}));
    EXPECT_FALSE(Buttons(*bar)[0]->Down);
}

TEST_F(FrameButtonMouse, ReleasedOffTheButtonNothingIsSent)
{
    Click({3, 2}, {30, 12}, false);
    EXPECT_TRUE(t.app->received.empty());
    EXPECT_FALSE(Buttons(*bar)[0]->Down);
}

TEST_F(FrameButtonMouse, ADisabledButtonIsNotPressed)
{
    TView::DisableCommand(cmTestLow);
    AddToolBarButton(*bar, "Basso", cmTestLow);
    // "Basso" is 5 + 2 = 7 wide and follows the first button, so it covers columns 10 to 16.
    Click({12, 2}, {12, 2}, false);
    EXPECT_TRUE(t.app->received.empty());
    // The command set is changed through static calls, not through t, so the test puts it back
    // itself.
    TView::EnableCommand(cmTestLow);
}

// A greyed button whose command has a reason says it when it is released over it, as a greyed menu
// item does; released off it, or without a reason, it says nothing.
TEST_F(FrameButtonMouse, AGreyedButtonWithAReasonSaysItWhenReleasedOverIt)
{
    std::vector<uint16_t> told;
    const TDisabledMenuChoice before = DisabledMenuChoice();
    // The first function tells whether a command has a reason, the second gives it; here it just
    // records the command.
    DisabledMenuChoice() = {[](uint16_t command) { return command == cmTestLow; },
                            [&](uint16_t command) { told.push_back(command); }};
    TView::DisableCommand(cmTestLow);
    const uint16_t cmTestQuiet = cmTestLow + 1;
    TView::DisableCommand(cmTestQuiet);
    AddToolBarButton(*bar, "Basso", cmTestLow);
    AddToolBarButton(*bar, "Due", cmTestQuiet);
    t.app->Redraw();
    // Column 12 lies on "Basso" (10 to 16) and 19 on "Due" (17 to 21). The first click tells the
    // reason once, even after a trip off the button; the next two must add nothing to the list.
    Click({12, 2}, {13, 2}, true);
    EXPECT_EQ(told, std::vector<uint16_t>{cmTestLow});
    Click({12, 2}, {30, 12}, false);
    Click({19, 2}, {19, 2}, false);
    EXPECT_EQ(told, std::vector<uint16_t>{cmTestLow});
    EXPECT_TRUE(t.app->received.empty());
    TView::EnableCommand(cmTestLow);
    TView::EnableCommand(cmTestQuiet);
    // The second function holds a reference to the local vector, so it must be replaced before the
    // test returns.
    DisabledMenuChoice() = before;
}

TEST(FrameButton, TheEdgesSwapWhileDownAndOnlyASelectedFramedButtonIsDouble)
{
    TTestScreen t;
    auto* d = new TFramedDialog(TRect(0, 0, 40, 10), "Prova");
    auto* framed = new TFrameButton(TRect(2, 2, 14, 5), "~S~ì", cmTestOne, bfNormal);
    auto* tool = new TToolBarButton(TRect(20, 2, 32, 5), "No", cmTestTwo, bfNormal);
    d->Insert(framed);
    d->Insert(tool);
    TProgram::Desktop->Insert(d);
    framed->Select();
    t.app->Redraw();
    t.app->Flush();
    EXPECT_EQ(t.driver.CharAt(2, 3), 0xC9);  // ╔ (the window starts on row 1)
    // The button's top corners are at columns 2 and 13. They differ in colour while it is up, and
    // exchange colours when it is down.
    uint8_t light = t.driver.AttrAt(2, 3), dark = t.driver.AttrAt(13, 3);
    EXPECT_NE(light, dark);
    framed->Down = true;
    framed->DrawView();
    t.app->Flush();
    EXPECT_EQ(t.driver.CharAt(2, 3), 0xDA);  // down: the single set
    EXPECT_EQ(t.driver.AttrAt(2, 3), dark);
    EXPECT_EQ(t.driver.AttrAt(13, 3), light);
    tool->Select();
    t.app->Redraw();
    t.app->Flush();
    // The tool bar button keeps the single frame although it is now the selected one.
    EXPECT_EQ(t.driver.CharAt(20, 3), 0xDA);
}

TEST(FramedDialog, AControlMarkedForItGetsAFrameBehindIt)
{
    TTestScreen t;
    TFramedDialog d(TRect(0, 0, 40, 12), "");
    auto* marked = new TView(TRect(10, 3, 30, 6));
    marked->Options |= ofFramed;
    auto* plain = new TView(TRect(1, 8, 5, 9));
    d.InsertFramed(marked);
    d.InsertFramed(plain);
    std::vector<TView*> views;
    d.ForEachInserted([&](TView* v) { views.push_back(v); });
    // the window's frame, then the control's frame just before the control
    ASSERT_EQ(views.size(), 4u);
    auto* frame = dynamic_cast<TControlFrame*>(views[1]);
    ASSERT_NE(frame, nullptr);
    // The frame reaches one cell beyond the control on each side: (10, 3, 30, 6) becomes (9, 2,
    // 31, 7). Without ofFramed, the plain view brings no frame, hence four views in total.
    EXPECT_EQ(frame->GetBounds(), TRect(9, 2, 31, 7));
    EXPECT_EQ(views[2], marked);
    EXPECT_EQ(views[3], plain);
}

TEST(ToolBar, StreamFormsAndTheirNumbers)
{
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterToolBarTypes();
    // The repeated call checks that registering the same types again is accepted.
    RegisterToolBarTypes();
    // A stream identifies an object's type by its number, so changing one would make data already
    // written unreadable.
    const std::pair<std::type_index, uint16_t> numbers[] = {
        {typeid(TFrameButton), 5000}, {typeid(TControlFrame), 5001},  {typeid(TFrameHistory), 5002},
        {typeid(TFramedDialog), 5003}, {typeid(TToolBarButton), 5004}, {typeid(TToolBarDialog), 5005},
    };
    for (const auto& [type, number] : numbers) {
        const TStreamRec* rec = FindStreamType(type);
        ASSERT_NE(rec, nullptr) << number;
        EXPECT_EQ(rec->ObjType, number);
    }
    TTestScreen t;
    TToolBarDialog bar(TRect(0, 0, 4, 2), true);
    AddToolBarButton(bar, "Uno\rDue", cmTestOne);
    // Set before storing, so that the check after loading can tell a dropped state from one that
    // was just false.
    Buttons(bar)[0]->Down = true;
    TMemoryStream out;
    out.Put(&bar);
    ASSERT_EQ(out.Status, stOk);
    TMemoryStream in(out.Data());
    std::unique_ptr<TToolBarDialog> back = in.GetAs<TToolBarDialog>();
    ASSERT_NE(back, nullptr);
    // Ending at the last byte shows that the loading code reads exactly as much as the storing
    // code wrote.
    EXPECT_EQ(in.GetPos(), int32_t(out.Data().size()));
    EXPECT_TRUE(back->Vertical);
    EXPECT_EQ(back->NextX, 0);
    // A two-line button is 4 rows high, and the position for the next one survives the round trip.
    EXPECT_EQ(back->NextY, 4);
    std::vector<TToolBarButton*> b = Buttons(*back);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->Title, "Uno\rDue");
    EXPECT_FALSE(b[0]->Down);  // not kept
}

TEST(TiledBackground, TheTileRepeatsAcrossAndDown)
{
    TTestScreen t;
    TProgram::Desktop->Insert(NewFaceBackground(TRect(0, 0, 30, 14), TGame::Tris));
    t.app->Redraw();
    t.app->Flush();
    EXPECT_EQ(Cells(t, 0, 2, 30), "▒Tris▒Tris▒Tris▒Tris▒Tris▒Tris");
    // The pattern "▒Tris" is 5 cells long and moves by 3 every two rows: row 4 starts at its
    // fourth cell, row 6 at 6 mod 5 = 1, its second. Row 8 starts afresh instead of moving on to 9
    // mod 5 = 4.
    EXPECT_EQ(Cells(t, 0, 4, 30), "is▒Tris▒Tris▒Tris▒Tris▒Tris▒Tr");
    EXPECT_EQ(Cells(t, 0, 6, 30), "Tris▒Tris▒Tris▒Tris▒Tris▒Tris▒");
    EXPECT_EQ(Cells(t, 0, 8, 30), Cells(t, 0, 2, 30));  // six rows later the tile begins again
}

TEST(FileNameIndicator, TheNameWithoutItsExtensionInABox)
{
    EXPECT_EQ(FileNameIndicatorText("SENZANOM.TTC"), "\xB3 SENZANOM \xB3");
    // Short names are padded to 8 characters, so the box keeps its width.
    EXPECT_EQ(FileNameIndicatorText("RID.LOT"), "\xB3 RID      \xB3");
    // The name ends at the first dot, not the last.
    EXPECT_EQ(FileNameIndicatorText("A.B.C"), "\xB3 A        \xB3");
}

}  // namespace
