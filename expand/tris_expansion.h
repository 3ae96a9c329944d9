// The expansion of Tris: every ordered tris of the three placing lists, tested against the active
// Tris conditions in their fixed order, each accepted tris counted, costed, written and counted for
// the condensation once per copy of its multiple wins; and the test of one tris against every
// condition.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/column_file.h"
#include "core/forecast_tris.h"
#include "core/tris_tickets.h"
#include "expand/expansion_state.h"
#include "expand/tris_conditions.h"
#include "expand/tris_steps.h"

// What the accept path hands on besides the file and the condensation's counts, on the engine's
// thread in the loop's order.
class AcceptedTrisHooks {
public:
    virtual ~AcceptedTrisHooks() = default;
    virtual void CollectAnalysisTris(int /*first*/, int /*second*/, int /*third*/) {}
    virtual void AddTicketToView(const TTrisTicketRecord&) {}
};

struct TrisExpansionJob {
    ForecastTablesTris Forecast;
    CompiledConditionsTris Conditions;
    // Per condition number the state copied for the run: ConditionActive tests it.
    std::array<uint16_t, ConditionNumberLimitTris> WorkingStates{};
    LinkWorkingCopies Links;
    uint16_t CostPerColumn = 0;  // the Tris price of one tris, lire

    bool Active(int number) const { return WorkingStates[size_t(number)] == ConditionActive; }
};

struct TrisOutputs {
    ColumnFileWriter* File = nullptr;     // written while WriteEachAcceptedColumn
    std::span<uint8_t> CoverCounts;       // the condensation's 27,000 cells, while ColumnBufferingOn
    AcceptedTrisHooks* Hooks = nullptr;
};

// The single ticket of one tris: one horse per placing, bet type 1, multiplier 1.
TTrisTicketRecord SingleTrisTicket(int first, int second, int third);

// How many copies of an accepted tris are played: the multiple wins' count when one of its horses
// arrives in a place the condition marks, else 1.
int TrisCopies(const TrisExpansionJob& job, int first, int second, int third);

// The tests one tris goes through, in their fixed order, worked out once per run.
struct TrisTestPlan {
    std::vector<TrisTest> Tests;
};
TrisTestPlan MakeTrisTestPlan(const TrisExpansionJob& job);

// The loop's work on one tris: its tests and, when accepted, each copy of its multiple wins counted
// for the condensation, written, analysed, viewed, counted and costed; then the tris counted as tried
// and the window polled every ProgressStep tris with the progress display on. The driver hands it
// the tris of one first horse at a time, judged by the lean steps; the filter of a ticket file tries
// each ticket's alone.
class TrisLoop {
public:
    TrisLoop(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs);
    // False once the run stops.
    bool Try(uint8_t first, uint8_t second, uint8_t third);
    // The tris of the block's pairs (as PlaceBlock places them), in their order, as Try would take
    // them one by one.
    bool TryBlock(const TrisStepPlan& steps, const TrisBlock& block, const TrisCandidate* pairs, size_t pairCount);
    // The tris of a block of blockRecords records (the filter of a ticket file): list[k] (first |
    // second << 8 | third << 16, three different horses) the one at places[k] (ascending), each
    // judged by the steps as Try judges it alone; every record counted as tried in its place, with
    // the polls at the progress step, and the accepted handed on before the poll after them.
    bool TryList(const TrisStepPlan& steps, const uint32_t* list, const uint32_t* places, size_t count,
                 size_t blockRecords);

    const TrisTestPlan& Plan() const { return plan_; }

private:
    bool HandOn(uint8_t first, uint8_t second, uint8_t third);
    // The accepted of a block only written and counted, as records made whole here and written at
    // once.
    // trisAt(a) gives the a-th tris, its three horses.
    template <class TrisAt>
    bool HandOnWritten(size_t count, TrisAt trisAt);
    void PrepareRecords();
    bool CountTried(uint32_t count);

    const TrisExpansionJob& job_;
    ExpansionRunState& state_;
    const TrisOutputs& outputs_;
    TrisTestPlan plan_;
    TrisTestContext t_;
    bool count_ = false;
    bool write_ = false;
    bool analyse_ = false;
    bool view_ = false;
    bool multipleWins_ = false;
    // The 16-byte record of a tris in two words: the first and second horses' bits in the low word,
    // the third's and the bet type and multiplier in the high one.
    std::array<uint64_t, TrisHorses + 1> firstBits_{};
    std::array<uint64_t, TrisHorses + 1> secondBits_{};
    std::array<uint64_t, TrisHorses + 1> thirdBits_{};
    uint64_t ticketBits_ = 0;
    bool recordsReady_ = false;
    std::vector<TrisCandidate> kept_;
    std::vector<uint8_t> records_;
    // A list's tris grouped by their first horse: their places in the list, as candidates, their
    // marks, and which of the list were accepted.
    std::vector<uint32_t> grouped_;
    std::vector<TrisCandidate> candidates_;
    std::vector<uint16_t> marks_;
    std::vector<uint8_t> accepted_;
};

// The driver and its loop: the poll step of 1000 tris, every tris of the lists, and at the end the
// full count := the tris tried.
void ExpandTris(const TrisExpansionJob& job, ExpansionRunState& state, const TrisOutputs& outputs);

// One tris against every active condition, without stopping at a failure: entries 2..19 of results
// become 1 or 0 for each condition tested; the others keep what they held.
using ConditionResultsTris = std::array<uint8_t, ConditionNumberLimitTris>;
void TestColumnTris(const TrisExpansionJob& job, int first, int second, int third, ConditionResultsTris& results);
