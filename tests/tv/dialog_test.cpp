// Dialogs: focus order, the default button, Esc, hot keys and disabled buttons.
#include <gtest/gtest.h>

#include "tests/tv/test_app.h"
#include "tv/static_text.h"

namespace {

struct ThreeButtons {
    TDialog* d;
    TButton* ok;
    TButton* no;
    TButton* cancel;
};

// The buttons are inserted in the order ok, no, cancel, which is also their Tab order. The last
// SelectNext wraps from cancel to ok, so a test starts with the default button focused.
ThreeButtons MakeDialog()
{
    ThreeButtons b;
    b.d = new TDialog(TRect(10, 5, 50, 15), "Prova");
    // The leading \x03 asks for centred text and is not drawn; the escape ends there because T is
    // no hex digit.
    b.d->Insert(new TStaticText(TRect(2, 2, 38, 3), "\x03Testo centrato"));
    b.ok = new TButton(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault);
    b.no = new TButton(TRect(14, 6, 24, 8), "~N~o", cmNo, bfNormal);
    b.cancel = new TButton(TRect(26, 6, 38, 8), "Annulla", cmCancel, bfNormal);
    b.d->Insert(b.ok);
    b.d->Insert(b.no);
    b.d->Insert(b.cancel);
    b.d->SelectNext(false);
    return b;
}

TEST(Dialogs, InsertionLeavesFocusOnTheLastAndSelectNextWraps)
{
    TTestScreen t;
    auto b = MakeDialog();
    EXPECT_EQ(b.d->Current, b.ok);
    b.d->SelectNext(false);
    EXPECT_EQ(b.d->Current, b.no);
    // Two steps back from no: the first reaches ok, the second wraps to cancel.
    b.d->SelectNext(true);
    b.d->SelectNext(true);
    EXPECT_EQ(b.d->Current, b.cancel);
    delete b.d;
}

TEST(Dialogs, EndsWithTheCommandOfTheKeys)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        uint16_t expected;
    };
    const Case cases[] = {
        {"Enter presses the default button", {kbEnter}, cmOK},
        {"Esc cancels", {kbEsc}, cmCancel},
        {"Tab then Space presses the focused button", {kbTab, 0x3920}, cmNo},
        {"Shift-Tab wraps backwards", {kbShiftTab, 0x3920}, cmCancel},
        {"Alt hot key", {kbAltN}, cmNo},
        {"the plain hot letter (no input line takes it)", {0x316E}, cmNo},
        {"Enter presses the focused button when it is not the default", {kbTab, kbEnter}, cmNo},
    };
    // A new screen and a new dialog for each case, so that no focus or queued key is carried over
    // to the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestScreen t;
        auto b = MakeDialog();
        for (uint16_t k : c.keys) t.driver.PushKey(k);
        uint16_t r = TProgram::Desktop->ExecView(b.d);
        EXPECT_EQ(r, c.expected);
        delete b.d;
    }
}

TEST(Dialogs, MouseClickOnAButton)
{
    TTestScreen t;
    auto b = MakeDialog();
    bool clicked = false;
    // The click is made while the dialog is running, because MakeGlobal can give the button's
    // place on the screen only when the dialog is in the desktop.
    t.driver.onIdle = [&] {
        if (!clicked) {
            clicked = true;
            t.driver.PushClick(b.no->MakeGlobal({3, 0}));
        }
    };
    EXPECT_EQ(TProgram::Desktop->ExecView(b.d), cmNo);
    delete b.d;
}

TEST(Dialogs, DisabledCommandsDisableTheirButtons)
{
    TTestScreen t;
    // The command is disabled before the dialog is built, so the button has to pick up the state
    // without any broadcast.
    TView::DisableCommand(cmNo);
    auto b = MakeDialog();
    EXPECT_TRUE(b.no->GetState(sfDisabled));
    t.driver.PushKey(kbAltN);  // ignored
    // Had Alt-N pressed the disabled button, the dialog would have ended with cmNo; Esc gives the
    // loop its end.
    t.driver.PushKey(kbEsc);
    EXPECT_EQ(TProgram::Desktop->ExecView(b.d), cmCancel);
    // enabling again reaches the button of an open dialog through the idle broadcast
    TProgram::Desktop->Insert(b.d);
    TView::EnableCommand(cmNo);
    t.app->Idle();
    EXPECT_FALSE(b.no->GetState(sfDisabled));
    delete b.d;
}

TEST(Dialogs, OnlyCommandsBelow256CanBeDisabled)
{
    TCommandSet s;
    s.SetAll();
    // 255 is the last command that can be switched off; for 256 and above the call changes nothing
    // and Has stays true.
    s.DisableCmd(255);
    s.DisableCmd(256);
    s.DisableCmd(65000);
    EXPECT_FALSE(s.Has(255));
    EXPECT_TRUE(s.Has(256));
    EXPECT_TRUE(s.Has(65000));
}

TEST(Dialogs, DrawnCentredWithFrameTitleAndShadow)
{
    TTestScreen t;
    auto b = MakeDialog();
    bool looked = false;
    t.driver.onIdle = [&] {
        if (looked) return;
        looked = true;
        // desktop row 5 is screen row 6: the top of the frame, double lined, with the title
        std::string top = t.driver.Line(6);
        // The frame is 40 columns wide, 10 to 49, so the blocks at the two ends are the desktop at
        // 8, 9 and 50, 51.
        EXPECT_NE(top.find("░░╔═[■]═══════════ Prova ════════════════╗░░"), std::string::npos) << top;
        TPoint text = t.driver.Find("Testo centrato");
        // The text view starts at 10 + 2 and is 36 wide; 14 characters leave 22 free, half of them
        // on the left, so x is 23.
        EXPECT_EQ(text.x, 10 + 2 + (36 - 14) / 2);
        // the shadow right of the frame and under it darkens what is behind
        EXPECT_EQ(t.driver.AttrAt(50, 7), ShadowAttr);
        // The dialog covers screen rows 6 to 15, so row 16 is the first one below it.
        EXPECT_EQ(t.driver.AttrAt(12, 16), ShadowAttr);
        EXPECT_EQ(t.driver.AttrAt(11, 16), 0x71);  // the shadow starts two columns in
        t.driver.PushKey(kbEsc);
    };
    TProgram::Desktop->ExecView(b.d);
    delete b.d;
    // The deletion shows on the driver's screen after the flush, so the checks must follow it.
    t.app->Flush();
    EXPECT_FALSE(t.driver.Contains("Prova"));
    EXPECT_EQ(t.driver.AttrAt(50, 7), 0x71);  // the background came back
}

}  // namespace
