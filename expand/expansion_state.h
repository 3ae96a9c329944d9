// The state of one expansion run that the engine, its loops and the window watching it share: the
// stop request, the counters, the run switches, the progress step and its poll points, and the
// messages the run leaves for the window to show.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/engine_messages.h"
#include "core/game.h"

// StopRequest: 0 running; 1 stop (Stop, Esc, a write error, memory); 3 end the current reduction
// try only.
enum StopRequestCode : uint16_t { StopNone = 0, StopRun = 1, StopReductionTry = 3 };

// While a reduction or condensation pass reads keys of its own: none (the window handles them),
// every key but Alt-F1 stops the run (a reduction pass with the progress display on), every key
// stops it (a condensation).
enum PassKeyRule : uint8_t { KeysToWindow = 0, KeysStopButEndTry = 1, KeysStop = 2 };

// A cost in lire that reached this mark stays there: it is shown as overflowed and never added to.
constexpr uint32_t CostOverflowMark = 2147483200u;  // 7FFFFE40 hex

constexpr uint32_t AddCost(uint32_t cost, uint64_t add)
{
    if (cost >= CostOverflowMark)
        return CostOverflowMark;
    const uint64_t sum = uint64_t(cost) + add;
    return sum >= CostOverflowMark ? CostOverflowMark : uint32_t(sum);
}

constexpr bool CostOverflowed(uint32_t cost)
{
    return cost >= CostOverflowMark;
}

// The bar of the progress window has 25 cells.
constexpr uint16_t ProgressBarCells = 25;

struct ExpansionCounters {
    uint32_t FullColumnCount = 0;      // "Colonne Integrale"
    uint32_t ColumnsTried = 0;         // "Colonne Sviluppate"
    uint32_t AcceptedColumnCount = 0;  // "Colonne Condizionato"
    uint32_t AcceptedColumnsCost = 0;  // lire, saturating at CostOverflowMark
    uint32_t ReducedColumnCount = 0;
    uint32_t ReducedColumnsCost = 0;
    uint32_t BestReducedCount = 0;
    uint32_t BestReducedCost = 0;
    uint32_t MergedColumnCount = 0;
    uint32_t ReductionTriesDone = 0;
    uint16_t ProgressCells = 0;  // cells of the progress bar drawn so far
    friend bool operator==(const ExpansionCounters&, const ExpansionCounters&) = default;
};

// The switches the run sets from the option word before the loops start (they read them only).
struct ExpansionSwitches {
    bool ColumnBufferingOn = false;
    bool WriteEachAcceptedColumn = false;
    bool ProgressDisplayOn = false;
    bool ColumnViewOn = false;
    bool CondensationPending = false;
    bool AnalysisAllColumns = false;
    uint16_t ReductionMethod = 0;  // 0 none, 1 coverage passes, 2 one first-fit pass
};

// Option word bits of the expansion settings.
enum ExpansionOptionBits : uint16_t {
    OptionWriteColumnFile = 0x0001,
    OptionCondense = 0x0002,
    OptionAnalysis = 0x0004,
    OptionView = 0x0008,
    OptionProgress = 0x0010,
    OptionReport = 0x0020,
    OptionSound = 0x0040,
    OptionFilterFile = 0x0080,
    OptionReduce = 0x0100,
    OptionAutoFast = 0x0400,
    OptionBlankReceipts = 0x0800,
};

// The number games' first fit (Lotto with any method, Enalotto with method 2) reduces inside the
// loop: the loop keeps, writes and hands on the reduced columns itself.
bool ReductionInLoop(TGame game, uint16_t reductionMethod);

// The switches of a run from the game's option word, once the reduction method and whether a
// condensation follows are known: buffering when a reduction or condensation is asked for; each
// accepted column written at once only when no pass after the loop writes the result; the view
// only when no such pass follows, except for Enalotto and Lotto, whose view is a list.
ExpansionSwitches RunSwitchesForOptions(TGame game, uint16_t options, uint16_t reductionMethod,
                                        bool condensationPending);

// The column file's flags word as the expansion writes it. Bits 0-3: the rows or elements of a column
// (13, 12, 15 Totogol, 3 Tris, 6 Enalotto); 0x10 condensed (option bit 0x0002, or an Enalotto column
// of more than six numbers); 0x20 reduced and 0x40 method 2, for Totocalcio, Totip, Totogol and Tris.
// Lotto writes its wheel set (bit k = wheel k+1, bit 10 all wheels) and nothing else: it has no
// condensation, and its wheel bits would otherwise be taken for the other marks.
uint16_t ColumnFileFlags(TGame game, uint16_t options, uint16_t reductionMethod, bool enalottoMultipleColumns = false,
                         uint16_t lottoWheels = 0);

// The engine thread owns the counters and the switches; any thread may ask for a stop, read the
// snapshot and take the messages.
class ExpansionRunState {
public:
    std::atomic<uint16_t> StopRequest{StopNone};
    // True from the start of a run until it ends, whichever way it ends.
    std::atomic<bool> ExpansionRunning{false};
    // The key rule of the pass running now (PassKeyRule): set by the pass, read by the window's thread.
    std::atomic<uint8_t> PassKeys{KeysToWindow};

    ExpansionCounters Counters;
    ExpansionSwitches Switches;
    uint32_t ProgressStep = 1;  // columns per cell of the bar, at least 1
    uint32_t PollCounter = 0;   // columns since the last poll
    uint16_t ViewPageColumnCount = 0;

    // Called on the engine thread at every poll point, after the snapshot is published: a run
    // without a thread of its own lets its window handle events here.
    std::function<void(ExpansionRunState&)> PollHook;

    // Zeroes the counters, the stop request and the poll counter for a new run.
    void ResetExpansionState();

    bool StopRequested() const { return StopRequest.load(std::memory_order_relaxed) == StopRun; }
    void RequestStop(uint16_t code = StopRun) { StopRequest.store(code, std::memory_order_relaxed); }
    // The stop a key read now asks for under the pass's key rule; StopNone leaves it to the window.
    uint16_t StopForPassKey(uint16_t keyCode) const;

    // A poll point of the loops: one more cell of the bar, the snapshot published, the hook run.
    void PollExpansionProgress();
    // Counts n more columns tried (only while the progress display is on), polling each time the
    // counter reaches the step; false as soon as a stop is seen at a poll.
    bool CountColumnsTried(uint32_t n);
    // How many columns can be counted as tried before the next poll: the rest of the step (at least
    // one) with the progress display on; without it, any number.
    uint32_t TriedBeforePoll() const
    {
        if (!Switches.ProgressDisplayOn)
            return UINT32_MAX;
        const uint32_t step = ProgressStep > 0 ? ProgressStep : 1;
        return PollCounter < step ? step - PollCounter : 1;
    }
    // The accepted ones among count columns tried, handed on in stretches that end at each poll:
    // placeOf(k) is where the k-th accepted stands among the tried (ascending), handOn(first, n)
    // hands on the n from the first-th, tried(n) counts n more as tried (false at a stop). False as
    // soon as either is.
    template <class PlaceOf, class HandOn, class Tried>
    bool HandOnBetweenPolls(uint64_t count, size_t accepted, PlaceOf placeOf, HandOn handOn, Tried tried) const
    {
        uint64_t position = 0;
        size_t a = 0;
        while (position < count) {
            const uint64_t end = std::min<uint64_t>(count, position + TriedBeforePoll());
            size_t b = a;
            while (b < accepted && placeOf(b) < end)
                ++b;
            if (b > a && !handOn(a, b - a))
                return false;
            a = b;
            if (!tried(end - position))
                return false;
            position = end;
        }
        return true;
    }

    // The view-page step of every accept path and of a result shown on the view: the column added to
    // the view's page (add()), and a page of pageSize columns shown (show()) and begun afresh; false
    // when the view then asked the run to stop. The page left at the end is shown by ShowLastViewPage.
    template <class Add, class Show>
    bool ViewPageStep(uint16_t pageSize, Add add, Show show)
    {
        add();
        if (++ViewPageColumnCount < pageSize)
            return true;
        show();
        ViewPageColumnCount = 0;
        return !StopRequested();
    }
    template <class Show>
    void ShowLastViewPage(Show show)
    {
        if (ViewPageColumnCount > 0) {
            show();
            ViewPageColumnCount = 0;
        }
    }

    // Makes the counters visible to other threads.
    void Publish();
    ExpansionCounters Snapshot() const;

    // A message for the window (an error that stopped the run, a warning).
    void Report(uint16_t options, std::string text);
    std::vector<EngineMessage> TakeMessages();
    bool HasMessages() const;

private:
    mutable std::mutex mutex_;
    ExpansionCounters published_;
    std::vector<EngineMessage> messages_;
};

// The program's run state.
ExpansionRunState& ExpansionState();

// What a column file written by a run does on a failed write: the message for the window, and the
// run stopped.
std::function<void(const std::string&)> StopRunOnWriteFailure(ExpansionRunState& state);

// A pass's key rule for the lifetime of the pass; the rule before it comes back afterwards.
class PassKeyScope {
public:
    PassKeyScope(ExpansionRunState& state, uint8_t rule) : state_(state), before_(state.PassKeys.exchange(rule)) {}
    ~PassKeyScope() { state_.PassKeys = before_; }
    PassKeyScope(const PassKeyScope&) = delete;
    PassKeyScope& operator=(const PassKeyScope&) = delete;

private:
    ExpansionRunState& state_;
    uint8_t before_;
};

// Sets ExpansionRunning for its lifetime, so that every way out of a run clears it.
class ExpansionRunningScope {
public:
    explicit ExpansionRunningScope(ExpansionRunState& state) : state_(state) { state_.ExpansionRunning = true; }
    ~ExpansionRunningScope() { state_.ExpansionRunning = false; }
    ExpansionRunningScope(const ExpansionRunningScope&) = delete;
    ExpansionRunningScope& operator=(const ExpansionRunningScope&) = delete;

private:
    ExpansionRunState& state_;
};
