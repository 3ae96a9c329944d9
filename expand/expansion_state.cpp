// The run state of the expansion and its poll points, and the switches and file flags a run takes
// from its option word.
#include "expand/expansion_state.h"

#include <algorithm>
#include <utility>

#include "core/column_file.h"
#include "tv/events.h"

// Holds what a run's loops share with the thread watching them. The loops work on Counters without
// a lock; a poll copies them under the mutex into published_, which Snapshot reads. A stop comes
// back through the atomic StopRequest, which CountColumnsTried checks after each poll. Messages
// cross under the same mutex. The free functions turn an option word into the run's switches and
// the column file's flags.
void ExpansionRunState::ResetExpansionState()
{
    Counters = ExpansionCounters{};
    StopRequest.store(StopNone, std::memory_order_relaxed);
    PassKeys = KeysToWindow;
    PollCounter = 0;
    ViewPageColumnCount = 0;
    Publish();
}

uint16_t ExpansionRunState::StopForPassKey(uint16_t keyCode) const
{
    switch (PassKeys.load()) {
    case KeysStop:
        return StopRun;
    case KeysStopButEndTry:
        return keyCode == kbAltF1 ? StopNone : StopRun;
    default:
        return StopNone;
    }
}

void ExpansionRunState::PollExpansionProgress()
{
    if (Counters.ProgressCells < ProgressBarCells)
        ++Counters.ProgressCells;
    Publish();
    // Called with the mutex released, so the hook can itself take a snapshot or the messages
    // without a deadlock.
    if (PollHook)
        PollHook(*this);
}

bool ExpansionRunState::CountColumnsTried(uint32_t n)
{
    // With the display off nothing is counted, no poll happens and no stop is looked for here.
    if (!Switches.ProgressDisplayOn)
        return true;
    const uint32_t step = std::max<uint32_t>(ProgressStep, 1);
    while (n > 0) {
        // Splits n at the poll points: with a step of 100, PollCounter at 90 and n = 250, it takes
        // 10, 100 and 100 with a poll after each, then 40 that stay in PollCounter.
        const uint32_t take = std::min(n, step - PollCounter);
        Counters.ColumnsTried += take;
        PollCounter += take;
        n -= take;
        if (PollCounter >= step) {
            PollCounter = 0;
            PollExpansionProgress();
            if (StopRequested())
                return false;
        }
    }
    return true;
}

void ExpansionRunState::Publish()
{
    std::lock_guard lock(mutex_);
    published_ = Counters;
}

ExpansionCounters ExpansionRunState::Snapshot() const
{
    std::lock_guard lock(mutex_);
    return published_;
}

void ExpansionRunState::Report(uint16_t options, std::string text)
{
    std::lock_guard lock(mutex_);
    messages_.push_back(EngineMessage{options, std::move(text)});
}

std::vector<EngineMessage> ExpansionRunState::TakeMessages()
{
    std::lock_guard lock(mutex_);
    // Leaves the list empty in the same locked step, so each message is handed out once.
    return std::exchange(messages_, {});
}

bool ExpansionRunState::HasMessages() const
{
    std::lock_guard lock(mutex_);
    return !messages_.empty();
}

ExpansionRunState& ExpansionState()
{
    static ExpansionRunState state;
    return state;
}

bool ReductionInLoop(TGame game, uint16_t reductionMethod)
{
    return reductionMethod != 0 && (game == TGame::Lotto || (game == TGame::Enalotto && reductionMethod == 2));
}

ExpansionSwitches RunSwitchesForOptions(TGame game, uint16_t options, uint16_t reductionMethod,
                                        bool condensationPending)
{
    ExpansionSwitches sw;
    const bool passAsked = (options & (OptionCondense | OptionReduce)) != 0;
    sw.ColumnBufferingOn = passAsked;
    sw.ReductionMethod = reductionMethod;
    sw.CondensationPending = condensationPending;
    // The number games' first fit (Lotto with any method, Enalotto with method 2) reduces inside the
    // loop, which writes the columns it keeps.
    const bool reducedInLoop = ReductionInLoop(game, reductionMethod);
    // Lotto with method 1 and no condensation gives false, so its columns are written as accepted;
    // Totocalcio with method 1 gives true, and writing waits for the pass.
    const bool passFollows = (reductionMethod != 0 && !reducedInLoop) || condensationPending;
    sw.WriteEachAcceptedColumn = (options & OptionWriteColumnFile) && !passFollows;
    sw.ProgressDisplayOn = (options & OptionProgress) != 0;
    sw.AnalysisAllColumns = (options & OptionAnalysis) != 0;
    const bool numberGame = game == TGame::Enalotto || game == TGame::Lotto;
    sw.ColumnViewOn = (options & OptionView) && (numberGame || !passAsked);
    return sw;
}

uint16_t ColumnFileFlags(TGame game, uint16_t options, uint16_t reductionMethod, bool enalottoMultipleColumns,
                         uint16_t lottoWheels)
{
    if (game == TGame::Lotto)
        return lottoWheels & 0x07FF;
    if (!IsGame(game))
        return 0;
    // The row count fills the low bits and the marks are added above it: 13 rows, condensed,
    // reduced by method 2, give 0x0D + 0x10 + 0x20 + 0x40 = 0x7D.
    uint16_t flags = GameFacts(game).TrailerRows;
    if ((options & OptionCondense) || (game == TGame::Enalotto && enalottoMultipleColumns))
        flags |= ColumnFileCondensed;
    if (game != TGame::Enalotto) {
        if (options & OptionReduce)
            flags |= ColumnFileReduced;
        if ((options & OptionReduce) && reductionMethod == 2)
            flags |= ColumnFileMethod2;
    }
    return flags;
}

std::function<void(const std::string&)> StopRunOnWriteFailure(ExpansionRunState& state)
{
    // The callback holds a reference, so the state must outlive the column file that uses it.
    return [&state](const std::string& message) {
        state.Report(MessageErrorOk, message);
        state.RequestStop(StopRun);
    };
}
