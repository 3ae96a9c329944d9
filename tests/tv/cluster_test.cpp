// Clusters: drawing in columns with the dialog's colours, keys, hot letters, the mouse, disabled
// items and the three kinds of marks with their records.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/cluster.h"

namespace {

// Drives the clusters the way a user and a program do, and checks what each can observe: cells and
// colours on the screen, the Value and Sel fields, and the bytes of the data record. Value holds
// the marks and Sel the current item; the two are separate, so a test can set one and watch the
// other. Tests with events build a dialog, disable items before showing it, then send keys or
// presses, while the record tests need no dialog. The constants are the attribute bytes expected
// on the screen for each state of an item.
constexpr uint8_t kNormal = 0x30, kSelected = 0x3F, kHot = 0x3E, kDisabled = 0x38;

TEST(Clusters, RadioButtonsDrawTheirMarksInTheDialogColours)
{
    TDialogFixture f;
    auto* r = f.Add(new TRadioButtons(TRect(2, 2, 20, 5), {"~U~no", "~D~ue", "~T~re"}));
    // Setting Value directly leaves Sel at 0, so the mark stands on the second button while the
    // first keeps the focus colour and the cursor.
    r->Value = 1;
    // The first argument is a mask of items, not an index: 1 << 2 is the third button alone.
    r->SetButtonState(1 << 2, false);
    f.Show();
    EXPECT_EQ(f.RowText(r, 0), " ( ) Uno          ");
    EXPECT_EQ(f.RowText(r, 1), " (•) Due          ");
    EXPECT_EQ(f.RowText(r, 2), " ( ) Tre          ");
    // the focused item in the selected colour, the others normal, hot letters highlighted
    EXPECT_EQ(f.AttrAt(r, {1, 0}), kSelected);
    // Cell 0 is blank, 1 to 3 hold the brackets and the mark, 4 is blank, so the text and its hot
    // letter begin at 5.
    EXPECT_EQ(f.AttrAt(r, {5, 0}), kHot);
    EXPECT_EQ(f.AttrAt(r, {6, 0}), kSelected);
    EXPECT_EQ(f.AttrAt(r, {1, 1}), kNormal);
    EXPECT_EQ(f.AttrAt(r, {5, 1}), kHot);
    EXPECT_EQ(f.AttrAt(r, {1, 2}), kDisabled);
    // A disabled item loses its highlight: the hot letter has the same colour as the rest.
    EXPECT_EQ(f.AttrAt(r, {5, 2}), kDisabled);
    // the cursor sits in the current item's mark
    EXPECT_TRUE(f.t.driver.cursorVisible);
    EXPECT_EQ(f.t.driver.cursor, r->MakeGlobal({2, 0}));
}

TEST(Clusters, ItemsFlowIntoColumnsAsWideAsTheirLongestText)
{
    TDialogFixture f;
    // Two rows for five items make three columns, filled downwards: 0 and 1, 2 and 3, then 4
    // alone.
    auto* c = f.Add(new TCheckBoxes(TRect(2, 2, 40, 4), {"~A~lfa", "~B~eta", "~G~amma", "~D~elta", "~E~psilon"}));
    c->Value = 0b10100;
    f.Show();
    // A column takes its longest text plus 6 cells: the second starts at 0 + 4 + 6 = 10 and the
    // third at 10 + 5 + 6 = 21.
    EXPECT_EQ(f.Shown(c, 0), " [ ] Alfa  [X] Gamma  [X] Epsilon");
    EXPECT_EQ(f.Shown(c, 1), " [ ] Beta  [ ] Delta");
    // a click on "Delta" presses it
    f.Press(c, {13, 1});
    EXPECT_EQ(c->Sel, 3);
    // Column 1 times 2 rows plus row 1 is item 3, so bit 3 joins 0b10100.
    EXPECT_EQ(c->Value, 0b11100u);
    // a click beside the items does nothing
    f.Press(c, {35, 1});
    EXPECT_EQ(c->Value, 0b11100u);
}

TEST(Clusters, ArrowsSkipDisabledItemsAndWrap)
{
    struct Case {
        const char* name;
        int rows;
        uint32_t disabled;
        std::vector<uint16_t> keys;
        int sel;
    };
    // With two rows the items stand as 0 2 4 over 1 3. Right from 0 therefore visits 2, 4 and 1,
    // and Left from 0 lands on 4. With five rows there is a single column.
    const Case cases[] = {
        {"Down moves to the next item", 5, 0, {kbDown}, 1},
        {"Down skips a disabled item", 5, 1 << 1, {kbDown}, 2},
        {"Up wraps to the last item", 5, 0, {kbUp}, 4},
        {"Down wraps to the first item", 5, 0, {kbDown, kbDown, kbDown, kbDown, kbDown}, 0},
        {"Down walks on from one column into the next", 2, 0, {kbDown, kbDown}, 2},
        {"Right goes to the same row of the next column", 2, 0, {kbRight}, 2},
        {"Right from the last column goes to the next row of the first", 2, 0, {kbRight, kbRight, kbRight}, 1},
        {"Left from the first item goes to the last", 2, 0, {kbLeft}, 4},
        {"Left goes back a column", 2, 0, {kbLeft, kbLeft}, 2},
        {"Right skips a disabled item", 2, 1 << 2, {kbRight}, 4},
        {"WordStar keys stand for the arrows", 5, 0, {kbCtrlX, kbCtrlX, kbCtrlE}, 1},
        {"nothing moves when every other item is disabled", 5, 0b11110, {kbDown, kbUp, kbRight}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogFixture f;
        // The height of the bounds alone decides how many columns the five items form.
        auto* r = f.Add(new TRadioButtons(TRect(2, 2, 40, 2 + c.rows), {"~U~no", "~D~ue", "~T~re", "~Q~uattro", "~C~inque"}));
        r->SetButtonState(c.disabled, false);
        f.Show();
        for (uint16_t k : c.keys) f.Key(k);
        EXPECT_EQ(r->Sel, c.sel);
        // radio buttons take the item they move to
        EXPECT_EQ(r->Value, uint32_t(c.sel));
    }
}

TEST(Clusters, HotLettersAndSpacePress)
{
    struct Case {
        const char* name;
        bool buttonFocused;  // a button of the dialog has the focus instead of the cluster
        uint32_t disabled;
        // A plain key carries its character in the low byte: 0x20 is Space, 0x74 is t and 0x64 is
        // d.
        std::vector<uint16_t> keys;
        uint32_t value;
        int sel;
        bool clusterFocused;
    };
    const Case cases[] = {
        {"Space toggles the current box", false, 0, {0x3920}, 0b001, 0, true},
        {"Down then Space toggles the second", false, 0, {kbDown, 0x3920}, 0b010, 1, true},
        {"Alt and the hot letter toggles that box", false, 0, {kbAltT}, 0b100, 2, true},
        {"the plain letter works on the focused cluster", false, 0, {0x1474}, 0b100, 2, true},
        {"Alt and the hot letter reaches the cluster from a button", true, 0, {kbAltD}, 0b010, 1, true},
        {"the plain letter reaches it after the button let it pass", true, 0, {0x2064}, 0b010, 1, true},
        {"Space on the button does not reach the cluster", true, 0, {0x3920}, 0, 0, false},
        {"a disabled item's hot letter does nothing", true, 1 << 1, {kbAltD}, 0, 0, false},
        {"Space on a disabled item does nothing", false, 1 << 0, {0x3920}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDialogFixture f;
        auto* x = f.Add(new TCheckBoxes(TRect(2, 2, 30, 5), {"~U~no", "~D~ue", "~T~re"}));
        x->SetButtonState(c.disabled, false);
        auto* b = f.Add(new TButton(TRect(2, 10, 14, 12), "~O~K", cmOK, bfDefault));
        // The button went in last and holds the focus unless the boxes ask for it.
        if (!c.buttonFocused) x->Select();
        f.Show();
        // Checks the starting focus first, since a wrong one would make the results below
        // meaningless. The cast gives both branches a common type.
        EXPECT_EQ(f.d->Current, c.buttonFocused ? static_cast<TView*>(b) : x);
        for (uint16_t k : c.keys) f.Key(k);
        EXPECT_EQ(x->Value, c.value);
        EXPECT_EQ(x->Sel, c.sel);
        EXPECT_EQ(x->GetState(sfFocused), c.clusterFocused);
    }
}

TEST(Clusters, AClusterWithoutEnabledItemsIsSkippedByTab)
{
    TDialogFixture f;
    auto* a = f.Add(new TButton(TRect(2, 10, 14, 12), "~A~", cmOK, bfNormal));
    auto* r = f.Add(new TRadioButtons(TRect(2, 2, 30, 4), {"~U~no", "~D~ue"}));
    auto* b = f.Add(new TButton(TRect(16, 10, 28, 12), "~B~", cmNo, bfNormal));
    // Disabling the last enabled item must also clear ofSelectable, which is what makes Tab pass
    // the cluster by.
    r->SetButtonState(0b11, false);
    EXPECT_FALSE(r->Options & ofSelectable);
    a->Select();
    f.Show();
    f.Key(kbTab);
    EXPECT_EQ(f.d->Current, b);
    // One enabled item is enough to make the cluster selectable again.
    r->SetButtonState(0b01, true);
    EXPECT_TRUE(r->Options & ofSelectable);
    f.Key(kbShiftTab);
    EXPECT_EQ(f.d->Current, r);
}

TEST(Clusters, HelpContextFollowsTheCurrentItem)
{
    TDialogFixture f;
    auto* r = f.Add(new TRadioButtons(TRect(2, 2, 30, 5), {"~U~no", "~D~ue", "~T~re"}));
    f.Show();
    EXPECT_EQ(r->GetHelpCtx(), hcNoContext);
    // From here the context is the base plus Sel: two steps down give 670 + 2.
    r->HelpCtx = 670;
    f.Key(kbDown);
    f.Key(kbDown);
    EXPECT_EQ(r->GetHelpCtx(), 672);
    EXPECT_EQ(f.d->GetHelpCtx(), 672);
}

TEST(Clusters, MultiStateBoxesStepDownThroughTheirStates)
{
    TDialogFixture f;
    // Each item has two bits of Value, and its state 0, 1 or 2 picks the blank, F or X from the
    // string.
    auto* m = f.Add(new TMultiCheckBoxes(TRect(2, 2, 20, 6), {"1", "2", "3", "4"}, 3, cfTwoBits, " FX"));
    f.Show();
    EXPECT_EQ(f.RowText(m, 0), " [ ] 1            ");
    // 0 → 2 → 1 → 0: the first press chooses, the second makes the choice fixed
    const uint32_t expected[] = {0b10, 0b01, 0b00, 0b10};
    const char* shown[] = {" [X] 1", " [F] 1", " [ ] 1", " [X] 1"};
    for (int i = 0; i < 4; ++i) {
        f.Key(0x3920);
        EXPECT_EQ(m->Value, expected[i]);
        EXPECT_EQ(f.RowText(m, 0).substr(0, 6), shown[i]);
    }
    f.Keys({kbDown, kbDown, 0x3920});
    // The third item owns bits 4 and 5 and goes from 0 to 2; the first keeps the 2 of its last
    // press.
    EXPECT_EQ(m->Value, 0b10'00'10u);
    EXPECT_EQ(m->MultiMark(2), 2);
    EXPECT_EQ(f.RowText(m, 2).substr(0, 6), " [X] 3");
    // a state beyond the range counts as the last one
    m->Value = 0b11;
    // Press takes the item's index, so it works on item 0 although the focus is on item 2.
    m->Press(0);
    EXPECT_EQ(m->Value, 0b10u);
}

TEST(Clusters, RecordsAreAWordOrALongLittleEndian)
{
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain pointer once they all return TCluster*.
        TCluster* (*make)();
        uint32_t value;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"radio buttons: 2 bytes", [] { return static_cast<TCluster*>(new TRadioButtons(TRect(0, 0, 10, 3), {"a", "b", "c"})); },
         2, {0x02, 0x00}},
        {"check boxes: 2 bytes, the low half of the value", [] { return static_cast<TCluster*>(new TCheckBoxes(TRect(0, 0, 10, 3), {"a", "b"})); },
         0x0001'8003, {0x03, 0x80}},
        {"multi-state boxes: 4 bytes",
         [] { return static_cast<TCluster*>(new TMultiCheckBoxes(TRect(0, 0, 10, 3), {"a", "b"}, 3, cfTwoBits, " FX")); },
         0x1234'5678, {0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TCluster> v(c.make());
        v->Value = c.value;
        // Stops here on a wrong size, because GetData below would write beyond the buffer.
        ASSERT_EQ(v->DataSize(), c.bytes.size());
        // One byte more than the record, filled with 0xEE, shows whether GetData overruns.
        std::vector<uint8_t> rec(c.bytes.size() + 1, 0xEE);
        v->GetData(rec.data());
        EXPECT_EQ(std::vector<uint8_t>(rec.begin(), rec.end() - 1), c.bytes);
        EXPECT_EQ(rec.back(), 0xEE) << "wrote past its record";
        // Cleared so that the value checked next can only come from SetData.
        v->Value = 0;
        v->SetData(c.bytes.data());
        // A two-byte record drops the upper half: 0x00018003 comes back as 0x8003.
        EXPECT_EQ(v->Value, c.bytes.size() == 2 ? (c.value & 0xFFFF) : c.value);
    }
}

TEST(Clusters, RadioButtonsPutTheCursorOnTheValueTheyAreGiven)
{
    TRadioButtons r(TRect(0, 0, 10, 3), {"a", "b", "c"});
    const uint8_t two[] = {2, 0};
    r.SetData(two);
    EXPECT_EQ(r.Sel, 2);
    // a value past the buttons marks none and leaves the cursor on the first
    const uint8_t nine[] = {9, 0};
    r.SetData(nine);
    // The value is kept as given, not forced into range; only Sel falls back to 0.
    EXPECT_EQ(r.Value, 9u);
    EXPECT_EQ(r.Sel, 0);
}

}  // namespace
