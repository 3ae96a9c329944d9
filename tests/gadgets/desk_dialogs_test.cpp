// The desk's settings dialogs built in code: their data records, the mouse dialog's bar that tries the
// double-click interval at once and gives it back on Cancel, the tester line, and the saver's minutes
// that refuse more than an hour.
#include <gtest/gtest.h>

#include "gadgets/mouse_dialog.h"
#include "gadgets/reminder.h"
#include "gadgets/screen_saver_dialog.h"
#include "gadgets/video_mode_dialog.h"
#include "tests/ui/dialog_driver.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/input_line.h"
#include "tv/validator.h"

namespace {

TEST(DeskDialogs, TheirDataAreTheirRecords)
{
    TTestScreen t;
    EXPECT_EQ(TMouseDialog().DataSize(), 2u);
    EXPECT_EQ(TVideoModeDialog().DataSize(), 2u);
    EXPECT_EQ(TReminderDialog().DataSize(), sizeof(TReminderRecord));
    EXPECT_EQ(TScreenSaverDialog().DataSize(), sizeof(TScreenSaverRecord));
}

class MouseDialogTest : public ::testing::Test {
protected:
    void SetUp() override { TProgram::DoubleDelay = 8; }
    void TearDown() override { TProgram::DoubleDelay = 8; }
};

TEST_F(MouseDialogTest, TheBarSetsTheIntervalAtOnceAndCancelGivesItBack)
{
    for (uint16_t ending : {kbEsc, kbEnter}) {
        TDialogDriver<TMouseDialog> dlg;
        TMouseDialog* d = dlg.d;
        EXPECT_EQ(d->DelayBar->Value, 8);
        EXPECT_EQ(d->Current, d->DelayBar);  // the first control has the focus
        dlg.t.driver.PushKey(kbRight);
        dlg.t.driver.PushKey(kbRight);
        dlg.t.driver.onIdle = [&] {
            // tried while the dialog is open
            EXPECT_EQ(TProgram::DoubleDelay, 10);
            dlg.t.driver.PushKey(ending);
            dlg.t.driver.onIdle = nullptr;
        };
        const uint16_t end = dlg.Run();
        EXPECT_EQ(end, ending == kbEsc ? cmCancel : cmOK);
        EXPECT_EQ(TProgram::DoubleDelay, ending == kbEsc ? 8 : 10);
        TProgram::DoubleDelay = 8;
    }
}

TEST_F(MouseDialogTest, ADoubleClickOnTheTesterSwitchesItsColourAndEveryPressIsTaken)
{
    TDialogDriver<TMouseDialog> dlg;
    dlg.Show();
    TDoubleClickTester* tester = nullptr;
    for (TView* v : dlg.d->Subviews())
        if (auto* x = dynamic_cast<TDoubleClickTester*>(v)) tester = x;
    ASSERT_NE(tester, nullptr);
    const uint8_t before = dlg.AttrAt(tester, {0, 0});
    TEvent e;
    e.What = evMouseDown;
    e.Buttons = mbLeftButton;
    e.Where = tester->MakeGlobal({3, 0});
    tester->HandleEvent(e);
    EXPECT_EQ(e.What, evNothing);
    EXPECT_FALSE(tester->Clicked);
    e.What = evMouseDown;
    e.Double = true;
    tester->HandleEvent(e);
    dlg.t.app->Flush();
    EXPECT_TRUE(tester->Clicked);
    EXPECT_NE(dlg.AttrAt(tester, {0, 0}), before);
    EXPECT_EQ(dlg.Shown(tester), "Veloce     Medio      Lento");
}

TEST(ScreenSaverDialog, TheMinutesRefuseMoreThanAnHour)
{
    TDialogDriver<TScreenSaverDialog> dlg;
    std::vector<std::string> told;
    ValidatorErrorHook = [&told](const std::string& message) { told.push_back(message); };
    TScreenSaverRecord r;
    r.Minutes.Assign("5");
    r.Lines[8].Assign("ULTIMA RIGA");
    r.Kind = 2;
    dlg.d->SetData(&r);
    TInputLine* minutes = nullptr;
    for (TView* v : dlg.d->Subviews())
        if (auto* line = dynamic_cast<TInputLine*>(v)) minutes = line;
    ASSERT_NE(minutes, nullptr);
    minutes->Data = "61";
    EXPECT_FALSE(dlg.d->Valid(cmOK));
    EXPECT_TRUE(dlg.d->Valid(cmCancel));
    minutes->Data = "60";
    EXPECT_TRUE(dlg.d->Valid(cmOK));
    ValidatorErrorHook = nullptr;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], Utf8ToCp437("Il valore non è compreso fra 0 e 60."));
    TScreenSaverRecord back;
    dlg.d->GetData(&back);
    EXPECT_EQ(back.Minutes.Text(), "60");
    EXPECT_EQ(back.Lines[8].Text(), "ULTIMA RIGA");
    EXPECT_EQ(back.Kind, 2);
}

}  // namespace
