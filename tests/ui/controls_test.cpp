// The program's button, arrow clusters and panel: which key presses what, and where the arrows move
// the focus.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/ui/dialog_driver.h"
#include "tv/input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/click_button.h"
#include "ui/panel.h"

namespace {

// A button that notes how it is drawn and when it is pressed: D down, U up, P press.
struct TNotingButton : TClickButton {
    using TClickButton::TClickButton;
    // The letter goes into the log before the drawing itself, so the log keeps the order in which
    // the calls begin, even where one leads to another.
    void DrawState(bool down) override
    {
        log += down ? 'D' : 'U';
        TClickButton::DrawState(down);
    }
    void Press() override
    {
        log += 'P';
        TClickButton::Press();
    }
    std::string log;
};

// An input line, then "O~K~" (the default), "~N~o" and "Annulla" as the program's boxes have them.
struct TButtonRow : TDialogDriver<> {
    TButtonRow() : TDialogDriver(TRect(0, 0, 50, 10), "Prova")
    {
        line = Add(new TInputLine(TRect(2, 2, 30, 3), 20));
        ok = Add(new TNotingButton(TRect(2, 6, 13, 8), "O~K~", cmOK, bfDefault, kbAltK));
        no = Add(new TNotingButton(TRect(15, 6, 26, 8), "~N~o", cmNo, bfNormal, kbAltN));
        cancel = Add(new TNotingButton(TRect(28, 6, 39, 8), "Annulla", cmCancel, bfNormal, kbEsc));
        // Puts the focus on the line. The tests count their Tabs from here: one reaches ok, two
        // reach no, three reach cancel, so a control added in between would shift them.
        d->SelectNext(false);
    }
    TInputLine* line;
    TNotingButton* ok;
    TNotingButton* no;
    TNotingButton* cancel;
};

TEST(ClickButton, KeysThatPressAButton)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        uint16_t expected;
    };
    // A letter key holds the scan code in the high byte and the character in the low one: 0x316E
    // is 0x31 and 'n', the hot letter of ~N~o. After one Tab the focus is on ok, yet that letter
    // presses no. Right from ok reaches no, which then answers Enter with cmNo in place of the
    // default's cmOK.
    const Case cases[] = {
        {"Enter presses the default button while the line has the focus", {kbEnter}, cmOK},
        {"the hot key", {kbAltN}, cmNo},
        {"Esc as the hot key of Annulla", {kbEsc}, cmCancel},
        {"a focused button becomes the default for Enter", {kbTab, kbTab, kbEnter}, cmNo},
        {"a blank on the focused button", {kbTab, kbTab, kbSpace}, cmNo},
        {"the plain letter once the focus is on a button", {kbTab, 0x316E}, cmNo},
        {"Right from a button moves on as Tab", {kbTab, kbRight, kbEnter}, cmNo},
        {"Up from the first button goes back to the line, whose Enter is the default's", {kbTab, kbUp, kbEnter}, cmOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, since the focus left by one row of keys would change what
        // the next row does.
        TButtonRow f;
        for (uint16_t k : c.keys) f.t.driver.PushKey(k);
        EXPECT_EQ(f.Run(), c.expected);
    }
}

TEST(ClickButton, ThePlainLetterGoesToTheLineThatTakesIt)
{
    TButtonRow f;
    // The result tells the two outcomes apart: had the letter pressed the button, the run would
    // have ended with cmNo before Esc was read.
    EXPECT_EQ(f.RunKeys({0x316E, kbEsc}), cmCancel);
    EXPECT_EQ(f.line->Data, "n");
}

TEST(ClickButton, DownOnTheLastButtonMovesToTheDialogsNextControl)
{
    TButtonRow f;
    f.Show();
    f.Keys({kbTab, kbTab, kbTab});
    ASSERT_EQ(f.d->Current, f.cancel);
    f.Key(kbDown);
    EXPECT_EQ(f.d->Current, f.line);
    f.Key(kbTab);
    f.Key(kbLeft);
    EXPECT_EQ(f.d->Current, f.line);
}

TEST(ClickButton, ShownDownThenUpBeforeItsCommand)
{
    TButtonRow f;
    f.Show();
    // Drops the letters noted while the dialog was first drawn. Only the first three after the key
    // are compared, so later drawings do not matter.
    f.no->log.clear();
    f.Key(kbAltN);
    EXPECT_EQ(f.no->log.substr(0, 3), "DUP");
    f.ok->log.clear();
    f.Key(kbEnter);
    EXPECT_EQ(f.ok->log.substr(0, 3), "DUP");
}

TEST(ClickButton, APressTakesAtLeast160Milliseconds)
{
    TButtonRow f;
    // The waits are on for this run alone and go off again before the checks, so later tests do
    // not inherit them.
    SetDelaysEnabled(true);
    f.t.driver.PushKey(kbAltN);
    auto start = std::chrono::steady_clock::now();
    uint16_t result = f.Run();
    auto took = std::chrono::steady_clock::now() - start;
    SetDelaysEnabled(false);
    EXPECT_EQ(result, cmNo);
    // Only a lower bound, since a busy machine may take longer.
    EXPECT_GE(took, std::chrono::milliseconds(160));
}

TEST(ClickButton, AJobsKeyWatcherKnowsTheKeysThatWillPressIt)
{
    TButtonRow f;
    f.Show();
    auto key = [](uint16_t code) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = code;
        return e;
    };
    // while the line has the focus, letters are the line's
    EXPECT_TRUE(f.cancel->PressedBy(key(kbEsc)));
    EXPECT_TRUE(f.no->PressedBy(key(kbAltN)));
    EXPECT_TRUE(f.ok->PressedBy(key(kbEnter)));
    // The letter refused here is accepted below, after a Tab: the answer depends on where the
    // focus is, not on the key alone.
    EXPECT_FALSE(f.no->PressedBy(key(0x316E)));
    EXPECT_FALSE(f.no->PressedBy(key(kbEsc)));
    // with the focus on a button, the plain letter reaches them
    f.Key(kbTab);
    EXPECT_TRUE(f.no->PressedBy(key(0x316E)));
    EXPECT_TRUE(f.ok->PressedBy(key(0x256B)));
    EXPECT_TRUE(f.ok->PressedBy(key(kbSpace)));
    EXPECT_FALSE(f.cancel->PressedBy(key(kbSpace)));
}

TEST(ClickButton, TheTitleIsCutAt80Characters)
{
    TClickButton b(TRect(0, 0, 10, 2), std::string(90, 'x'), cmOK, bfNormal, 0);
    EXPECT_EQ(b.Title, std::string(80, 'x'));
}

// A radio cluster of three items between two lines.
struct TRadioRow : TDialogDriver<> {
    // Unlike the row of buttons, this dialog is already on the desktop when its constructor ends,
    // with the focus on the cluster, so a test can send keys at once.
    TRadioRow() : TDialogDriver(TRect(0, 0, 50, 10), "Prova")
    {
        before = Add(new TInputLine(TRect(2, 1, 20, 2), 5));
        radio = Add(new TArrowRadioButtons(TRect(2, 2, 20, 5), {"~U~no", "~D~ue", "~T~re"}));
        after = Add(new TInputLine(TRect(2, 6, 20, 7), 5));
        radio->Select();
        Show();
    }
    TInputLine* before;
    TArrowRadioButtons* radio;
    TInputLine* after;
};

TEST(ArrowClusters, LeftAndRightLeaveTheClusterUpAndDownStayInside)
{
    struct Case {
        uint16_t key;
        const char* focus;  // where the focus is afterwards
        int sel;
    };
    // Each case starts from item 0. Down goes to 1 and Up wraps round to 2, the last of the three,
    // while Left and Right leave Sel at 0.
    const Case cases[] = {
        {kbRight, "after", 0},
        {kbLeft, "before", 0},
        {kbDown, "radio", 1},
        {kbUp, "radio", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        TRadioRow f;
        f.Key(c.key);
        // The table names the control because the pointers exist only once the dialog of the case
        // is built. The casts give the branches one common type.
        TView* expected = std::string(c.focus) == "after" ? static_cast<TView*>(f.after)
                          : std::string(c.focus) == "before" ? static_cast<TView*>(f.before)
                                                             : f.radio;
        EXPECT_EQ(f.d->Current, expected);
        EXPECT_EQ(f.radio->Sel, c.sel);
    }
}

TEST(ArrowClusters, BuiltInCodeTheyAreFramed)
{
    TArrowRadioButtons r(TRect(0, 0, 10, 2), {"a"});
    TArrowCheckBoxes c(TRect(0, 0, 10, 2), {"a"});
    TArrowMultiCheckBoxes m(TRect(0, 0, 10, 2), {"a"}, 3, cfTwoBits, " XY");
    EXPECT_TRUE(r.Options & ofFramed);
    EXPECT_TRUE(c.Options & ofFramed);
    EXPECT_TRUE(m.Options & ofFramed);
}

// Sixteen boxes in one column, and a line after them.
template <class C>
struct TColumnOfBoxes : TDialogDriver<> {
    // The extra arguments go on to the cluster's constructor after the bounds and items: none for
    // the two-state boxes; the number of states, the flags and the marks for the multi-state ones.
    template <class... A>
    explicit TColumnOfBoxes(A&&... extra) : TDialogDriver(TRect(0, 0, 40, 22), "Prova")
    {
        std::vector<std::string> items(16, " ");
        boxes = Add(new C(TRect(2, 2, 8, 18), items, std::forward<A>(extra)...));
        after = Add(new TInputLine(TRect(10, 2, 20, 3), 5));
        boxes->Select();
    }
    C* boxes;
    TInputLine* after;
};

TEST(SpaceStepCheckBoxes, ABlankTogglesAndStepsDownLeavingFromTheSixteenth)
{
    struct Case {
        int item;  // from 1
        int selAfter;
        bool leaves;
    };
    // item counts from 1 and selAfter from 0, so {5, 5} means that the fifth box, index 4, hands
    // on to index 5. From the sixteenth, Sel stays at 15 and the focus goes to the next control.
    const Case cases[] = {{5, 5, false}, {15, 15, false}, {16, 15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TColumnOfBoxes<TSpaceStepCheckBoxes> f;
        f.boxes->Sel = int16_t(c.item - 1);
        f.RunKeys({kbSpace, kbEsc});
        // Box n is bit n - 1: item 5 gives 1 << 4 = 16. The whole Value is compared, so a second
        // box ticked as well would show.
        EXPECT_EQ(f.boxes->Value, 1u << (c.item - 1));
        EXPECT_EQ(f.boxes->Sel, c.selAfter);
        EXPECT_EQ(f.d->Current, c.leaves ? static_cast<TView*>(f.after) : f.boxes);
    }
}

TEST(SpaceStepCheckBoxes, BlanksWalkTheWholeColumnAndLeave)
{
    TColumnOfBoxes<TSpaceStepCheckBoxes> f;
    for (int i = 0; i < 16; ++i) f.t.driver.PushKey(kbSpace);
    f.RunKeys({kbEsc});
    EXPECT_EQ(f.boxes->Value, 0xFFFFu);
    EXPECT_EQ(f.d->Current, f.after);
}

TEST(ArrowMultiCheckBoxes, ABlankStepsDownLeavingFromTheFifteenth)
{
    struct Case {
        int index;
        bool leaves;
    };
    // Index 14 is the fifteenth of sixteen boxes, so the focus leaves one box before the end of
    // the column, while index 13 still steps to 14.
    for (const Case& c : {Case{13, false}, Case{14, true}}) {
        SCOPED_TRACE(c.index);
        TColumnOfBoxes<TArrowMultiCheckBoxes> f(uint8_t(2), uint16_t(cfOneBit), " X");
        f.boxes->Sel = int16_t(c.index);
        f.RunKeys({kbSpace, kbEsc});
        EXPECT_EQ(f.boxes->MultiMark(c.index), 1);
        EXPECT_EQ(f.d->Current, c.leaves ? static_cast<TView*>(f.after) : f.boxes);
        if (!c.leaves) {
            EXPECT_EQ(f.boxes->Sel, c.index + 1);
        }
    }
}

TEST(ArrowMultiCheckBoxes, AMousePressTellsTheDialog)
{
    TColumnOfBoxes<TArrowMultiCheckBoxes> f(uint8_t(3), uint16_t(cfTwoBits), " XY");
    auto* log = f.Add(new TBroadcastLog);
    f.Show();
    // The blank changes the first box and steps to the second without the broadcast, and leaves
    // the third at 0 for the press below.
    f.Key(kbSpace);
    EXPECT_EQ(log->Count(cmRedrawIndicators, nullptr), 0);
    // Queued before the press is delivered, so that a handler following the mouse until the button
    // comes up finds the release and returns.
    f.t.driver.PushMouse(evMouseUp, f.boxes->MakeGlobal({3, 2}), 0);
    TEvent e;
    e.What = evMouseDown;
    e.Buttons = mbLeftButton;
    e.Where = f.boxes->MakeGlobal({3, 2});
    f.d->HandleEvent(e);
    EXPECT_EQ(log->Count(cmRedrawIndicators, nullptr), 1);
    EXPECT_EQ(f.boxes->MultiMark(2), 2);  // the press stepped the third item from 0 round to the last state
}

// Three lines in a panel, a button after the panel.
struct TPanelForm : TDialogDriver<> {
    explicit TPanelForm(bool passDown) : TDialogDriver(TRect(0, 0, 50, 12), "Prova")
    {
        panel = Add(new TPanel(TRect(2, 2, 30, 5), passDown));
        for (int i = 0; i < 3; ++i) lines[i] = new TInputLine(TRect(0, i, 20, i + 1), 5);
        for (TInputLine* l : lines) panel->Insert(l);
        button = Add(new TClickButton(TRect(32, 2, 42, 4), "O~K~", cmOK, bfDefault, kbAltK));
        panel->Select();
        lines[0]->Select();
        Show();
    }
    TPanel* panel;
    TInputLine* lines[3];
    TClickButton* button;
};

TEST(Panel, UpAndDownMoveAmongItsControls)
{
    struct Case {
        bool passDown;
        std::vector<uint16_t> keys;
        int line;  // the panel's current line, -1 when the focus left the panel for the button
    };
    const Case cases[] = {
        {false, {kbDown}, 1},
        {false, {kbDown, kbDown}, 2},
        {false, {kbDown, kbDown, kbDown}, 0},  // wraps: built in code it keeps the focus for ever
        {false, {kbUp}, 2},
        {true, {kbDown, kbDown}, 2},
        {true, {kbDown, kbDown, kbDown}, -1},  // hands Down on its last control to the dialog
        {true, {kbUp}, 2},                     // Up still wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passDown << " " << c.keys.size() << " " << c.line);
        TPanelForm f(c.passDown);
        for (uint16_t k : c.keys) f.Key(k);
        if (c.line < 0) {
            EXPECT_EQ(f.d->Current, f.button);
        } else {
            EXPECT_EQ(f.d->Current, f.panel);
            EXPECT_EQ(f.panel->Current, f.lines[c.line]);
        }
    }
}

TEST(Panel, ASkippedLastControlStillCountsAsTheEnd)
{
    TPanelForm f(true);
    f.lines[2]->Options &= uint16_t(~ofSelectable);
    f.Keys({kbDown, kbDown});
    EXPECT_EQ(f.d->Current, f.button);
}

}  // namespace
