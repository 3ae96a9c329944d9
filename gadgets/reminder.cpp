// The reminder dialog and window.
#include "gadgets/reminder.h"

#include <ctime>

#include "gadgets/settings_buttons.h"
#include "tv/drawbuffer.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/sound.h"
#include "ui/arrow_clusters.h"

int8_t ReminderCount = 0;

namespace {

constexpr uint16_t hcReminderInterval = 411;
constexpr uint16_t hcReminderText = 415;
constexpr uint16_t hcReminderDialog = 416;

// The local day (days since an epoch of its own) and the seconds of that day.
void LocalClock(int64_t& day, int32_t& seconds)
{
    time_t t = time(nullptr);
    std::tm local;
    localtime_r(&t, &local);
    seconds = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
    // the days of the civil calendar, so that a change of daylight time moves no day
    int64_t y = int64_t(local.tm_year) + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    day = era * 146097 + doe;
}

}  // namespace

TReminderDialog::TReminderDialog() : TDialog(TRect(0, 0, 41, 12), "Memo")
{
    Options |= ofCentered;
    HelpCtx = hcReminderDialog;
    auto* interval = new TArrowRadioButtons(
        TRect(2, 2, 25, 6), {"Tra ~c~inque minuti", "Tra ~m~ezz'ora", "Tra ~u~n'ora", "Tra ~d~ue ore"});
    interval->HelpCtx = hcReminderInterval;
    Insert(interval);
    Insert(new TLabel(TRect(2, 1, 25, 2), "~I~ntervallo", interval));
    InsertSettingsButtons(*this, TRect(27, 2, 39, 4), TRect(27, 4, 39, 6), TRect(27, 6, 39, 8), hcReminderDialog);
    auto* text = new TInputLine(TRect(2, 9, 39, 10), 77);
    text->HelpCtx = hcReminderText;
    Insert(text);
    Insert(new TLabel(TRect(2, 8, 39, 9), "~T~esto da rammentare ", text));
    // the text comes first to the user: typed letters would otherwise choose an interval
    text->Select();
}

uint32_t ReminderIntervalSeconds(uint16_t interval)
{
    static constexpr uint32_t seconds[] = {300, 1800, 3600, 7200};
    return interval < 4 ? seconds[interval] : seconds[0];
}

int32_t ReminderAlarm(uint32_t secondsOfDay, uint16_t interval)
{
    return int32_t(secondsOfDay + 1 + ReminderIntervalSeconds(interval));
}

TReminderWindow::TReminderWindow(std::string_view text, int32_t alarmTime)
    : TTimerWindow(TRect(1, 2, 53, 8), "Memo", int16_t(ReminderCount + 1)), Text(text.substr(0, 255)),
      AlarmTime(alarmTime)
{
    ++ReminderCount;
    MoveTo(Origin.x + ReminderCount, Origin.y + ReminderCount);
    int32_t seconds;
    LocalClock(day_, seconds);
    State &= uint16_t(~sfVisible);
}

TReminderWindow::TReminderWindow(StreamableInit, TStream& s) : TTimerWindow(streamableInit, s)
{
    Text = s.ReadString(255);
    AlarmTime = s.ReadI32();
    ++ReminderCount;
    int32_t seconds;
    LocalClock(day_, seconds);
}

TReminderWindow::~TReminderWindow()
{
    if (ReminderCount > 0) --ReminderCount;
}

void TReminderWindow::Store(TStream& s) const
{
    TTimerWindow::Store(s);
    s.WriteString(Text, 255);
    s.WriteI32(AlarmTime);
}

void TReminderWindow::Draw()
{
    TTimerWindow::Draw();
    const uint8_t colour = GetColor(3);
    const int width = Size.x - 2;
    TDrawBuffer b;
    b.MoveChar(0, 'o', colour, width);
    WriteLine(1, 1, width, 1, b);
    WriteLine(1, 4, width, 1, b);
    b.MoveChar(0, ' ', colour, width);
    b.MoveStr(1, "ATTENZIONE, RICORDA CHE...", colour);
    WriteLine(1, 2, width, 1, b);
    b.MoveChar(0, ' ', colour, width);
    b.MoveStr(1, Text, colour);
    WriteLine(1, 3, width, 1, b);
}

bool TReminderWindow::DialogInFront() const
{
    return Owner && ModalTopView() && ModalTopView()->Owner == Owner;
}

void TReminderWindow::SecondTick()
{
    if (selectPending_ && !DialogInFront()) {
        selectPending_ = false;
        // in front already, so selecting it would move nothing: it is made current itself
        if (Owner) Owner->SetCurrent(this, normalSelect);
    }
    if (AlarmTime <= 0) return;
    int64_t day;
    int32_t seconds;
    LocalClock(day, seconds);
    // an alarm past midnight rings the next day: the seconds are counted from the day it was made
    const int64_t now = (day - day_) * 86400 + seconds;
    if (now < AlarmTime) return;
    // the speaker's tones of old become one bell: nothing waits while it rings
    Beep();
    AlarmTime = 0;
    Show();
    if (DialogInFront()) {
        // a dialog runs: the reminder shows in front, the dialog keeps the focus and its cursor, and the
        // reminder takes the focus once the dialog has ended
        TView* dialog = ModalTopView();
        MakeFirst();
        Owner->SetCurrent(dialog, normalSelect);
        selectPending_ = true;
    } else {
        Select();
    }
}

void RegisterReminderTypes()
{
    if (AlreadyRegistered<RegisterReminderTypes>())
        return;
    RegisterType<TReminderWindow>(213);
}
