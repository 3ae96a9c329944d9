// The desk layer: heartbeat, screen saver, spooler polling.
#include "app/desk_application.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "app/screen_saver_tunes.h"
#include "gadgets/desk_indicators.h"
#include "slips/serial_port.h"
#include "slips/spooler.h"
#include "tv/clock.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/framework_types.h"
#include "tv/random.h"
#include "tv/screen.h"
#include "tv/string_list.h"
#include "ui/message_box.h"
#include "ui/timer_window.h"

// Whole polls come out of the carried remainder plus the new time, and what is left, always below
// PollMs, waits for the next call. With nothing carried, 12 ms give 2 polls and carry 2; 3 ms more
// then complete a third.
uint32_t TPollClock::Polls(uint64_t ms)
{
    carryMs_ += ms;
    uint64_t polls = carryMs_ / PollMs;
    carryMs_ %= PollMs;
    // The cap keeps a very long gap from wrapping to a small number in the narrower type.
    return uint32_t(std::min<uint64_t>(polls, UINT32_MAX));
}

// From 4998 to 5000 with 3 ms carried it is 2 * 5 - 3 = 7 ms. The subtraction cannot go below
// zero, because the carry is less than one poll and at least one poll is missing here.
uint64_t TPollClock::MsUntil(uint32_t count, uint32_t target) const
{
    if (count >= target) return 0;
    return uint64_t(target - count) * PollMs - carryMs_;
}

namespace {

// How long the loop sleeps at most with nothing else due: a clock set back or forth while the
// saver counts is caught up with within this time.
constexpr int64_t kLongestWaitMs = 60000;

// Looks only at the direct subviews, so a timer window nested deeper is not found; a null group
// has none.
bool TimerWindowIn(const TGroup* g)
{
    if (!g) return false;
    for (const TView* v : g->Subviews())
        if (dynamic_cast<const TTimerWindow*>(v)) return true;
    return false;
}

}  // namespace

uint32_t TimeOfDayHundredths()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local;
    time_t t = ts.tv_sec;
    localtime_r(&t, &local);
    uint64_t h = uint64_t(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + ts.tv_nsec / 10000000);
    // the waits a test's driver only pretends pass on the clock of the day too
    if (TDriver* d = CurrentDriver()) h += d->PretendedWaitMs() / 10;
    // The pretended waits can push the sum past midnight, so it is brought back into one day.
    return uint32_t(h % (24 * 60 * 60 * 100));
}

// Clips instead of wrapping: a row off the screen writes nothing, and characters off either side
// are dropped one by one.
void WriteScreenAt(int column, int row, std::string_view text, uint8_t colour)
{
    TScreen& screen = Screen();
    int y = row - 1;
    if (y < 0 || y >= screen.Height()) return;
    for (size_t i = 0; i < text.size(); ++i) {
        int x = column - 1 + int(i);
        if (x < 0 || x >= screen.Width()) continue;
        screen.At(x, y) = TCell{uint8_t(text[i]), colour};
    }
}

void TDeskApplication::Init()
{
    RegisterObjects();
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterApp();
    RegisterValidate();
    TApplication::Init();
    // Starting from the current count keeps the first idle call from taking every earlier tick as
    // just passed.
    LastBiosTick = BiosTicks();
    SaverRedrawInterval = 500;
    SaverTuneIndex = 0;
    Randomize();
}

void TDeskApplication::GetEvent(TEvent& event)
{
    // the quiet time is the time spent in the fetches; what a command does between them is not
    uint64_t outerFetch = std::exchange(fetchStartMs_, EventClockMs());
    TApplication::GetEvent(event);
    uint32_t polls = quietPolls_.Polls(EventClockMs() - fetchStartMs_);
    fetchStartMs_ = outerFetch;
    // These broadcasts come from Idle itself; counted as activity, they would keep the quiet time
    // from ever building up.
    bool heartbeat = event.What == evBroadcast &&
                     (event.Command == cmIdleTick || event.Command == cmClockTick || event.Command == cmSecondTick);
    if (event.What != evNothing && !heartbeat) {
        IdleCount = 0;
        SaverStamp = 0;
        quietPolls_.Restart();
        if (SaverActive) {
            // the key or click that wakes the screen does nothing else
            TEvent stop;
            stop.What = evCommand;
            stop.Command = cmStopSaver;
            HandleEvent(stop);
            ClearEvent(event);
        }
        return;
    }
    if (SaverActive) return;
    if (IdleCount < SaverIdleThreshold) {
        // The sum is made in 64 bits and capped at the threshold, so a large number of polls
        // cannot overflow the count.
        IdleCount = uint32_t(std::min<uint64_t>(SaverIdleThreshold, uint64_t(IdleCount) + polls));
        // the poll that reaches the threshold also stamps it
        if (IdleCount < SaverIdleThreshold) return;
    }
    uint32_t now = TimeOfDayHundredths();
    // Zero means that no stamp is set; activity puts it back to zero, and the delay runs from the
    // first quiet fetch at the threshold.
    if (SaverStamp == 0) SaverStamp = now;
    if (SaverDelay > 0 && uint32_t(std::abs(int64_t(now) - int64_t(SaverStamp))) > SaverDelay && SaverEnabled) {
        TEvent start;
        start.What = evCommand;
        start.Command = cmStartSaver;
        HandleEvent(start);
    }
}

void TDeskApplication::HandleEvent(TEvent& event)
{
    TApplication::HandleEvent(event);
    if (event.What == evCommand) {
        if (event.Command == cmStartSaver) {
            // A stamp of midnight makes the drawing overdue at once, except within the first
            // seconds of the day.
            SaverDrawStamp = 0;
            SaverActive = true;
            ClearEvent(event);
        } else if (event.Command == cmStopSaver) {
            SaverActive = false;
            RestartQuietTime();
            // The saver writes to the screen outside the views, so the driver is invalidated
            // before the views are drawn again.
            if (TDriver* d = CurrentDriver()) d->Invalidate();
            Redraw();
            ClearEvent(event);
        }
        // Other commands leave with the event still set, while events of every other kind are
        // cleared below.
        return;
    }
    // the views have had it
    TakeUntakenEvent(event);
    ClearEvent(event);
}

void TDeskApplication::Idle()
{
    uint64_t nowMs = EventClockMs();
    idleGapMs_ = lastIdleMs_ != 0 ? nowMs - lastIdleMs_ : 0;
    lastIdleMs_ = nowMs;
    TEvent tick;
    tick.What = evBroadcast;
    tick.Command = cmIdleTick;
    uint32_t ticks = BiosTicks();
    if (ticks != LastBiosTick) {
        tick.Command = cmClockTick;
        // about once a second: every 18 ticks that passed, however few idle calls saw them
        uint32_t passed = ticks - LastBiosTick;
        LastBiosTick = ticks;
        // The cap makes a long gap yield one second tick, not several: a count of 15 and 6 passed
        // ticks give 18, not 21.
        TickBroadcastCount = uint8_t(std::min<uint32_t>(18, TickBroadcastCount + passed));
        if (TickBroadcastCount >= 18) {
            TickBroadcastCount = 0;
            tick.Command = cmSecondTick;
            // The second tick is handled here directly, then emptied so that the PutEvent below
            // does not deliver it again.
            HandleEvent(tick);
            tick.What = evNothing;
        }
    }
    PutEvent(tick);
    TApplication::Idle();
    if (SaverActive) {
        uint32_t now = TimeOfDayHundredths();
        // ShowScreenSaver has to renew SaverDrawStamp, as DrawTextScreenSaver does; otherwise each
        // idle call past the interval clears and draws again.
        if (uint32_t(std::abs(int64_t(now) - int64_t(SaverDrawStamp))) > SaverRedrawInterval) {
            Screen().Fill(TCell{' ', 0x07});
            ShowScreenSaver();
        }
    } else {
        // each redraws itself only when what it shows has changed
        for (TView* v : {ClockView, HeapView, FreeBytesView})
            if (auto* indicator = dynamic_cast<TDeskIndicator*>(v))
                indicator->Update();
            else if (v)
                v->DrawView();
    }
    PollComPorts();
    TSpoolerState& spooler = SpoolerState();
    spooler.IdleTicks += spoolerPolls_.Polls(idleGapMs_);
    if (Spooler().SpoolerJobCount() > 0 && spooler.IdleTicks > spooler.PollInterval) {
        Spooler().PollSpooler();
        spooler.IdleTicks = 0;
    }
}

// Every deadline here mirrors a test in Idle or GetEvent, so a changed condition there needs the
// same change here, or the loop wakes too late or for nothing.
int TDeskApplication::IdleWaitMs()
{
    int64_t wait = TApplication::IdleWaitMs();
    auto sooner = [&wait](int64_t ms) {
        ms = std::max<int64_t>(ms, 0);
        // A negative wait stands for no deadline yet, so the first one offered replaces it and
        // later ones can only shorten it.
        wait = wait < 0 ? ms : std::min(wait, ms);
    };
    uint64_t now = EventClockMs();
    constexpr int64_t msPerHundredth = 10;
    if (SaverActive) {
        // The extra hundredth matches the strict comparison in Idle: stamp 1000, interval 500 and
        // time 1400 give (1501 - 1400) * 10 = 1010 ms.
        sooner((int64_t(SaverDrawStamp) + SaverRedrawInterval + 1 - int64_t(TimeOfDayHundredths())) * msPerHundredth);
    } else {
        // The time since fetchStartMs_ is subtracted because GetEvent adds it to the polls only
        // when the fetch ends.
        if (IdleCount < SaverIdleThreshold)
            sooner(int64_t(quietPolls_.MsUntil(IdleCount, SaverIdleThreshold)) - int64_t(now - fetchStartMs_));
        else if (SaverStamp == 0)
            sooner(0);  // the fetch that ends now stamps the threshold
        else if (SaverEnabled && SaverDelay > 0 && SaverDelay != SaverNever)
            sooner((int64_t(SaverStamp) + SaverDelay + 1 - int64_t(TimeOfDayHundredths())) * msPerHundredth);
        // the clock of the top line shows the seconds: just after the next one begins
        if (ClockView && ClockView->Owner && ClockView->GetState(sfVisible))
            sooner((100 - int64_t(TimeOfDayHundredths() % 100)) * msPerHundredth + 1);
    }
    if (TimerWindowIn(Desktop) || TimerWindowIn(this)) sooner(MsToNextTick());
    if (ComOutputWaiting()) sooner(ComPollIntervalMs);
    TSpoolerState& spooler = SpoolerState();
    if (Spooler().SpoolerJobCount() > 0)
        sooner(int64_t(spoolerPolls_.MsUntil(spooler.IdleTicks, spooler.PollInterval + 1)) - int64_t(MsSinceIdle()));
    return int(wait < 0 ? kLongestWaitMs : std::min(wait, kLongestWaitMs));
}

uint64_t TDeskApplication::MsSinceIdle() const
{
    return EventClockMs() - lastIdleMs_;
}

void TDeskApplication::RestartQuietTime()
{
    SaverStamp = 0;
    IdleCount = 0;
    quietPolls_.Restart();
    // Moving the start as well keeps a fetch under way from counting the time before this call.
    fetchStartMs_ = EventClockMs();
}

void TDeskApplication::OutOfMemory()
{
    AppMessageBox("Non c'è abbastanza memoria per completare l'operazione."_cp, mfError | mfOKButton);
}

void TDeskApplication::DrawTextScreenSaver()
{
    TScreen& screen = Screen();
    int w = screen.Width(), h = screen.Height();
    // the console writes the pattern from the top left corner, wrapping at the right edge and
    // scrolling at the bottom, which slants it
    int x = 0, y = 0;
    auto put = [&](char c) {
        screen.At(x, y) = TCell{uint8_t(c), 0x07};
        if (++x == w) {
            x = 0;
            if (++y == h) {
                for (int r = 1; r < h; ++r)
                    for (int col = 0; col < w; ++col) screen.At(col, r - 1) = screen.At(col, r);
                for (int col = 0; col < w; ++col) screen.At(col, h - 1) = TCell{' ', 0x07};
                y = h - 1;
            }
        }
    };
    // The unit has 14 characters and 2079 are written in all. On 80 by 25 cells that fills the
    // screen, scrolls once and leaves the bottom right corner blank.
    const std::string unit = "\xB1\xB1\xB1\xB1\xB1\xB1\xB1Velmar4";
    for (int i = 0; i < 24; ++i)
        for (int k = 0; k < 6; ++k)
            for (char c : unit) put(c);
    for (int k = 0; k < 4; ++k)
        for (char c : unit) put(c);
    for (int k = 0; k < 7; ++k) put('\xB1');

    TRandom& random = RunTimeRandom();
    // The box is 64 columns by 11 rows, so these ranges keep it within 80 columns and 24 rows.
    int bx = 1 + int(random.Below(17));
    int by = 1 + int(random.Below(14));
    uint8_t colour = uint8_t(1 + random.Below(15));
    std::string border(62, '\xCD');
    WriteScreenAt(bx, by, "\xC9" + border + "\xBB", colour);
    for (int i = 0; i < 9; ++i) {
        std::string line = SaverLines[size_t(i)];
        // Each line is padded or cut to 60 characters to meet the right border, and the result is
        // stored back in SaverLines.
        line.resize(60, ' ');
        SaverLines[size_t(i)] = line;
        WriteScreenAt(bx, by + 1 + i, "\xBA " + line + " \xBA", colour);
    }
    WriteScreenAt(bx, by + 10, "\xC8" + border + "\xBC", colour);
    SaverDrawStamp = TimeOfDayHundredths();
    if (SaverKind == 1) {
        // The index moves before playing and runs from 0 to 37: after Init the first tune is 1,
        // and 37 is followed by 0.
        SaverTuneIndex = SaverTuneIndex > 36 ? 0 : uint8_t(SaverTuneIndex + 1);
        PlayScreenSaverTune(SaverTuneIndex);
    }
}
