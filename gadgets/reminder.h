// Reminders: a text to be told of after five minutes, half an hour, one hour or two hours. The dialog
// asks for it; a hidden "Memo" window waits on the desk's heartbeat, rings and comes to the front at
// its time, and shows the text until it is closed.
#pragma once

#include <cstdint>
#include <string>

#include "core/short_text.h"
#include "tv/dialog.h"
#include "ui/timer_window.h"

// The dialog's data record, 80 bytes.
struct TReminderRecord {
    uint16_t Interval = 0;  // 0 five minutes, 1 half an hour, 2 one hour, 3 two hours
    TShortText<77> Text;
};
static_assert(sizeof(TReminderRecord) == 80);

// "Memo", 41 x 12, centred; no behaviour of its own.
class TReminderDialog : public TDialog {
public:
    TReminderDialog();
};

// The seconds of the interval of the dialog's choice 0..3.
uint32_t ReminderIntervalSeconds(uint16_t interval);
// The alarm of a reminder made at secondsOfDay (0..86399): one second later, plus the interval. It may
// pass 86,400: the alarm then comes the next day.
int32_t ReminderAlarm(uint32_t secondsOfDay, uint16_t interval);

// The reminder windows in existence; never below 0.
extern int8_t ReminderCount;

// Stream form (213): the window's, then Text as a string[255] and AlarmTime (32-bit).
class TReminderWindow : public TTimerWindow {
public:
    // Number n = the reminders in existence with this one; its place steps one column and one line
    // from the previous one's. Hidden until its alarm.
    TReminderWindow(std::string_view text, int32_t alarmTime);
    TReminderWindow(StreamableInit, TStream& s);
    ~TReminderWindow() override;
    void Store(TStream& s) const override;

    void Draw() override;
    // At the alarm: the bell, the window shown in front, and the alarm cleared, so that it rings once.
    void SecondTick() override;

    std::string Text;
    // Seconds since the midnight of the day the reminder was made (the day it was read, for one read
    // from a stream); 0 once it has rung.
    int32_t AlarmTime = 0;

private:
    bool DialogInFront() const;

    int64_t day_ = 0;
    // rung while a dialog ran in front: it takes the focus once that dialog has ended
    bool selectPending_ = false;
};

// 213; a second call does nothing.
void RegisterReminderTypes();
