// Reminders: the alarm of each interval, also past midnight, the windows that step down and to the
// right and are numbered from 1 again once all are closed, the drawing of the text, the ringing once at
// the alarm, the focus it leaves to a dialog that runs and takes once that dialog ends, and the stream
// form 213.
#include <gtest/gtest.h>

#include "gadgets/reminder.h"
#include "tests/ui/dialog_driver.h"
#include "tv/desktop.h"
#include "tv/memory_stream.h"
#include "tv/framework_types.h"

namespace {

TEST(Reminder, TheAlarmIsOneSecondAfterNowPlusTheInterval)
{
    struct {
        uint32_t now;
        uint16_t interval;
        int32_t alarm;
    } const cases[] = {
        {43200, 0, 43501},                    // 12:00:00, five minutes
        {43200, 1, 45001}, {43200, 2, 46801}, {43200, 3, 50401},
        {84600, 3, 91801},                    // 23:30, two hours: past the day's 86,400 seconds
        {86399, 0, 86700},
    };
    for (const auto& c : cases) EXPECT_EQ(ReminderAlarm(c.now, c.interval), c.alarm) << c.now << " " << c.interval;
}

TEST(Reminder, WindowsStepDownAndAreNumberedFromOneAgainOnceAllAreClosed)
{
    TTestScreen t;
    ReminderCount = 0;
    std::vector<TReminderWindow*> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(new TReminderWindow("PROVA", 100000));
        TProgram::Desktop->Insert(windows.back());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(windows[size_t(i)]->Number, i + 1);
        EXPECT_EQ(windows[size_t(i)]->Origin, TPoint(2 + i, 3 + i));
        EXPECT_FALSE(windows[size_t(i)]->GetState(sfVisible));
    }
    EXPECT_EQ(ReminderCount, 3);
    for (TReminderWindow* w : windows) w->Close();
    EXPECT_EQ(ReminderCount, 0);
    auto* again = new TReminderWindow("ANCORA", 100000);
    EXPECT_EQ(again->Number, 1);
    delete again;
    EXPECT_EQ(ReminderCount, 0);
}

TEST(Reminder, AtItsAlarmItRingsOnceAndShowsItsTextInFront)
{
    TTestScreen t;
    ReminderCount = 0;
    auto* due = new TReminderWindow("TELEFONARE A MARIO", 1);  // one second after midnight: long past
    auto* later = new TReminderWindow("PIU' TARDI", 86400 + 3600);
    TProgram::Desktop->Insert(later);
    TProgram::Desktop->Insert(due);
    t.driver.beepCount = 0;
    TEvent tick;
    tick.What = evBroadcast;
    tick.Command = cmSecondTick;
    TProgram::Application->HandleEvent(tick);
    t.app->Flush();
    EXPECT_TRUE(due->GetState(sfVisible));
    EXPECT_EQ(due->AlarmTime, 0);
    EXPECT_EQ(TProgram::Desktop->Current, due);
    EXPECT_FALSE(later->GetState(sfVisible));  // tomorrow's
    EXPECT_EQ(t.driver.beepCount, 1);
    EXPECT_TRUE(t.driver.Contains("ATTENZIONE, RICORDA CHE..."));
    EXPECT_TRUE(t.driver.Contains("TELEFONARE A MARIO"));
    EXPECT_TRUE(t.driver.Contains("oooooooooooooooooooooooooooooooooooooooooooooooooo"));
    TProgram::Application->HandleEvent(tick);
    EXPECT_EQ(t.driver.beepCount, 1);  // once only
}

TEST(Reminder, TheStreamFormIsTheWindowsThenTheTextAndTheAlarm)
{
    TTestScreen t;
    RegisterViews();
    RegisterReminderTypes();
    RegisterReminderTypes();  // a second call registers nothing twice
    ReminderCount = 0;
    TReminderWindow w("RICORDA", 54321);
    TMemoryStream s;
    s.Put(&w);
    ASSERT_EQ(s.Status, stOk);
    const std::vector<uint8_t> bytes = s.Data();
    // the last 260 bytes: the text as a string[255], the alarm
    ASSERT_GT(bytes.size(), 260u);
    const size_t text = bytes.size() - 260;
    EXPECT_EQ(bytes[text], 7);
    EXPECT_EQ(std::string(bytes.begin() + long(text) + 1, bytes.begin() + long(text) + 8), "RICORDA");
    EXPECT_EQ(bytes[bytes.size() - 4] | bytes[bytes.size() - 3] << 8, 54321 & 0xFFFF);
    TMemoryStream in(bytes);
    std::unique_ptr<TReminderWindow> back = in.GetAs<TReminderWindow>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Text, "RICORDA");
    EXPECT_EQ(back->AlarmTime, 54321);
    EXPECT_EQ(back->Title, "Memo");
}

TEST(Reminder, OneThatRingsWhileADialogRunsLeavesItTheFocusAndTakesItWhenItEnds)
{
    TTestScreen t;
    ReminderCount = 0;
    auto* due = new TReminderWindow("TELEFONARE A MARIO", 1);
    TProgram::Desktop->Insert(due);
    auto secondTick = [] {
        TEvent tick;
        tick.What = evBroadcast;
        tick.Command = cmSecondTick;
        TProgram::Application->HandleEvent(tick);
    };
    bool rung = false;
    TDialog* d = new TDialog(TRect(10, 5, 40, 15), "Prova");
    t.driver.onIdle = [&] {
        if (rung) return;
        rung = true;
        secondTick();
        secondTick();  // the dialog still runs: the reminder waits for it
        EXPECT_TRUE(due->GetState(sfVisible));
        EXPECT_EQ(TProgram::Desktop->Current, d);
        EXPECT_TRUE(d->GetState(sfFocused));
        t.driver.PushKey(kbEsc);
    };
    TProgram::Desktop->ExecView(d);
    delete d;
    t.driver.onIdle = nullptr;
    ASSERT_TRUE(due->GetState(sfVisible));
    secondTick();
    t.app->Flush();
    EXPECT_EQ(TProgram::Desktop->Current, due);
    EXPECT_TRUE(due->GetState(sfActive));
    // so the status line's Alt-F3 closes it, as it closes any window
    TEvent close;
    close.What = evCommand;
    close.Command = cmClose;
    TProgram::Application->HandleEvent(close);
    EXPECT_EQ(ReminderCount, 0);
}

}  // namespace
