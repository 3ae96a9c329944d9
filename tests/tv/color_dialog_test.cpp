// The colour dialog: choosing a group, an entry and its colours edits a copy of the palette, which
// comes back unless the dialog is cancelled.
#include <gtest/gtest.h>

#include "tests/tv/test_app.h"
#include "tv/color_dialog.h"

namespace {

// Runs the colour dialog on a palette and a small set of groups, either modally with queued keys
// or by calling its views directly. Focusing a group fills the entry list, and focusing an entry
// loads its attribute into the two grids and the sample; a change in a grid goes the other way,
// into the dialog's own Pal. The caller's palette changes only through ExecuteDialog. Entry
// numbers count from 1, so entry 3 is pal[2], and 200 lies outside the palette on purpose.
std::vector<TColorGroup> Groups()
{
    return {
        {"Sfondo", {{"Colore", 1}}},
        {"Menu", {{"Normale", 2}, {"Disabilitato", 3}, {"Scorciatoia", 4}}},
        {"Calendario", {{"Cornice passiva", 16}, {"Fuori dalla tavolozza", 200}}},
    };
}

// A click on a point of a view of the dialog.
void Click(TTestScreen& t, TDialog* d, TView* v, TPoint local)
{
    // The release is queued before the press is handled, so a view that follows the mouse until
    // the button goes up finds it waiting.
    t.driver.PushMouse(evMouseUp, v->MakeGlobal(local), 0);
    TEvent e;
    e.What = evMouseDown;
    e.Buttons = mbLeftButton;
    e.Where = v->MakeGlobal(local);
    d->HandleEvent(e);
    t.app->Flush();
}

TEST(ColorDialog, KeysChangeAnEntryAndTheDialogGivesThePaletteBack)
{
    TTestScreen t;
    TPalette pal = AppPaletteColor();
    const TPalette before = pal;
    ASSERT_EQ(uint8_t(pal[2]), 0x78);
    // group Menu, entry Disabilitato (3), foreground one further, background four further
    for (uint16_t k : {kbDown, kbTab, kbDown, kbTab, kbRight, kbTab, kbDown}) t.driver.PushKey(k);
    uint8_t shown = 0;
    auto* d = new TColorDialog(pal, Groups());
    // Runs once the queued keys are used up, while the dialog is still open, to read the sample
    // cell. The check on shown keeps Enter from being pushed twice.
    t.driver.onIdle = [&] {
        if (t.driver.Pending() == 0 && !shown) {
            shown = t.driver.AttrAt(d->Display->MakeGlobal({0, 0}).x, d->Display->MakeGlobal({0, 0}).y);
            t.driver.PushKey(kbEnter);
        }
    };
    EXPECT_EQ(t.app->ExecuteDialog(d, pal.data()), cmOK);
    TPalette expected = before;
    // Foreground 8 moves on to 9. Background 7 plus 4 wraps within eight to 3, giving 0x39.
    expected[2] = char(0x39);
    EXPECT_EQ(pal, expected);
    EXPECT_EQ(shown, 0x39);
}

TEST(ColorDialog, CancelLeavesThePaletteAsItWas)
{
    TTestScreen t;
    TPalette pal = AppPaletteColor();
    const TPalette before = pal;
    for (uint16_t k : {kbTab, kbTab, kbRight, kbRight, kbTab, kbUp, kbEsc}) t.driver.PushKey(k);
    auto* d = new TColorDialog(pal, Groups());
    EXPECT_EQ(t.app->ExecuteDialog(d, pal.data()), cmCancel);
    EXPECT_EQ(pal, before);
}

TEST(ColorDialog, GroupsShowTheirEntriesAndRememberTheChosenOne)
{
    TTestScreen t;
    TPalette pal = AppPaletteColor();
    TColorDialog d(pal, Groups());
    EXPECT_EQ(d.ItemList->Names, std::vector<std::string>{"Colore"});
    // The first entry is pal[0], 0x71: the low four bits are the foreground, the high ones the
    // background.
    EXPECT_EQ(d.Foreground->Color, 0x01);
    EXPECT_EQ(d.Background->Color, 0x07);

    d.GroupList->FocusItem(1);
    EXPECT_EQ(d.ItemList->Names, (std::vector<std::string>{"Normale", "Disabilitato", "Scorciatoia"}));
    d.ItemList->FocusItem(2);
    EXPECT_EQ(d.Foreground->Color, 0x04);  // 74h
    EXPECT_EQ(d.Display->Attr, 0x74);
    d.GroupList->FocusItem(0);
    // Leaving the group and returning must bring back its third entry, not the first.
    d.GroupList->FocusItem(1);
    EXPECT_EQ(d.ItemList->Focused, 2);

    // an entry outside the palette shows as 0 and takes no change
    d.GroupList->FocusItem(2);
    d.ItemList->FocusItem(1);
    EXPECT_EQ(d.Display->Attr, 0);
    // Called directly, as if the grid had reported a choice while no valid entry is shown.
    d.Foreground->OnChange(5);
    EXPECT_EQ(d.Pal, pal);
    d.ItemList->FocusItem(0);
    EXPECT_EQ(d.Foreground->Color, uint8_t(pal[15] & 0x0F));
}

TEST(ColorDialog, BackgroundsOfEightKeepTheHighBitSixteenSetIt)
{
    struct Case {
        int backgrounds;
        uint8_t expected;
    };
    // Starting from 0xF1, background 3 gives 0x80 + 0x30 + 1 = 0xB1 when the high bit is kept, and
    // 0x31 when all four bits are replaced.
    for (const Case& c : {Case{8, 0xB1}, Case{16, 0x31}}) {
        SCOPED_TRACE(c.backgrounds);
        TTestScreen t;
        TPalette pal(4, char(0xF1));
        auto* d = new TColorDialog(pal, {{"Tutto", {{"Primo", 1}}}}, c.backgrounds);
        TProgram::Desktop->Insert(d);
        t.app->Flush();
        EXPECT_EQ(d->Background->Size.y, c.backgrounds / 4);
        // With eight backgrounds only three bits count, so F shows as 7.
        EXPECT_EQ(d->Background->Color, c.backgrounds == 8 ? 7 : 15);
        // a click on the fourth cell of the first row chooses background 3
        Click(t, d, d->Background, {3 * TColorSelector::CellWidth + 1, 0});
        EXPECT_EQ(d->Background->Color, 3);
        EXPECT_EQ(uint8_t(d->Pal[0]), c.expected);
        // The neighbouring entry must stay untouched.
        EXPECT_EQ(uint8_t(d->Pal[1]), 0xF1);
        delete d;
    }
}

TEST(ColorDialog, GridsShowEachColourAndMarkTheChosenOne)
{
    TTestScreen t;
    TPalette pal = AppPaletteColor();
    auto* d = new TColorDialog(pal, Groups());
    TProgram::Desktop->Insert(d);
    t.app->Flush();
    TColorSelector* fg = d->Foreground;
    for (int c = 0; c < 16; ++c) {
        SCOPED_TRACE(c);
        // Four colours to a row: colour 6 is in column 2 of row 1.
        TPoint cell = fg->MakeGlobal({(c % 4) * TColorSelector::CellWidth, c / 4});
        // A full block shows only its foreground, so the attribute is the colour number itself.
        EXPECT_EQ(t.driver.CharAt(cell.x, cell.y), 0xDB);
        EXPECT_EQ(t.driver.AttrAt(cell.x, cell.y), c);
        bool chosen = c == (pal[0] & 0x0F);
        // The chosen colour is marked in the cell beside its first one, here for colour 1 alone.
        EXPECT_EQ(t.driver.CharAt(cell.x + 1, cell.y), chosen ? 0x08 : 0xDB);
    }
    EXPECT_TRUE(t.driver.Contains("Colori"));
    EXPECT_TRUE(t.driver.Contains("Primo piano"));
    EXPECT_TRUE(t.driver.Contains("Calendario"));
    TPoint sample = t.driver.Find("Testo");
    ASSERT_GE(sample.x, 0);
    EXPECT_EQ(t.driver.AttrAt(sample.x, sample.y), uint8_t(pal[0]));
    delete d;
}

}  // namespace
