// The historical check of a system (command 152): the system in memory, unreduced, its forecast and
// conditions compiled as for an expansion, tested against every result of the game's archive inside
// the range of command 153. For each result the run counts the system's columns that win in each
// prize category, and analyses what the conditions discard.
//
// The work is split by records: each record is tested on its own (in chunks on as many threads as
// the work is worth), and the records' outcomes are added up in archive order afterwards, so the
// report is the same on any number of threads.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"
#include "core/game.h"
#include "core/sign_columns.h"
#include "expand/number_games_conditions.h"
#include "expand/sign_conditions.h"
#include "expand/totogol_conditions.h"
#include "expand/tris_expansion.h"

// The working bounds of a valid range: the seasons' years (Totocalcio, Totip, Totogol) or the
// contests (Tris), or the period of the draws (Lotto, Enalotto).
struct THistoricalCheckBounds {
    TSeasonBounds Seasons;
    TDrawPeriodBounds Period;
};

// Condition numbers run from 1 (the forecast) to at most 35 across the games.
constexpr int HistoricalKindSlots = 36;
using THistoricalResults = std::array<uint8_t, HistoricalKindSlots>;

// What one tested record gave.
struct THistoricalRecordOutcome {
    bool Tested = false;
    // Wins by category from the first: Totocalcio "13", "12"; Totip "12", "11", "10"; Totogol "8",
    // "7", "6"; Tris the tris; Lotto the winning combinations; Enalotto "6", "5+1", "5", "4", "3".
    std::array<uint32_t, 5> Wins{};
    // The columns analysed, and per condition how many of them it discarded with others or alone.
    uint32_t Analysed = 0;
    std::array<uint32_t, HistoricalKindSlots> DiscardedWithOthers{};
    std::array<uint32_t, HistoricalKindSlots> DiscardedAlone{};
    // The outcome of every condition on the last column analysed (0 discards, 1 accepts, 2 not
    // tested).
    THistoricalResults Last{};
};

// A game's compiled system as the check tests it: thread-safe, it is shared by the workers.
class THistoricalTester {
public:
    virtual ~THistoricalTester() = default;
    virtual TGame Game() const = 0;
    // The highest condition number the report goes through (Tris leaves out its 19th).
    virtual int Kinds() const = 0;
    // The conditions in force in the compiled system (2..Kinds()).
    virtual bool Active(int kind) const = 0;
    // The condition's name as the report writes it: mode 0 its error line, 2 its plain name.
    virtual std::string ConditionName(int kind, uint8_t mode) const = 0;
    // The columns of the system a record of the game leads to test (for the choice of threads).
    virtual uint64_t TestsPerRecord() const = 0;
    // False when the record is not tested (outside the range, an incomplete result); stop is asked
    // every few thousand column tests, and a record stopped half way is not tested either.
    virtual bool TestRecord(const TArchive& archive, size_t index, const THistoricalCheckBounds& bounds,
                            THistoricalRecordOutcome& out, const std::atomic<bool>& stop) const = 0;
    // Lotto's column size (the name of its winning combinations).
    virtual int ColumnSize() const { return 0; }
};

// The testers of the compiled systems. The program's own are made from the current game's system
// after its preparation; the benchmark and the tests give theirs.
std::unique_ptr<THistoricalTester> MakeSignGamesTester(TGame game, SignConditionSetup setup,
                                                       std::array<uint8_t, 13> rowSets);
std::unique_ptr<THistoricalTester> MakeTotogolTester(TotogolConditionSetup setup, std::vector<uint8_t> boxesInPlay);
std::unique_ptr<THistoricalTester> MakeTrisTester(TrisExpansionJob job);
// forecast: the numbers in play in the forecast's order; wheels: bit w-1 for wheel w, bit 10 all
// (Lotto); threes: Enalotto counts its "3" too.
std::unique_ptr<THistoricalTester> MakeNumberGamesTester(NumberConditionSetup setup, std::vector<uint8_t> forecast,
                                                         uint16_t wheels, bool threes);

// The walk: every record tested, on threads threads (1 tests on the calling thread), in chunks;
// progress counts the records done. Stopped, the outcomes stand for the records before the first
// one not done.
struct THistoricalWalk {
    std::vector<THistoricalRecordOutcome> Outcomes;  // one per record of the archive
    size_t Done = 0;                                 // the records whose outcome is whole, from the first
    bool Stopped = false;
};
THistoricalWalk WalkHistoricalCheck(const THistoricalTester& tester, const TArchive& archive,
                                    const THistoricalCheckBounds& bounds, int threads, const std::atomic<bool>& stop,
                                    std::atomic<size_t>* progress = nullptr);

// The threads a check is worth: one for a small one, every core (ExpansionThreadCount) for a large.
int HistoricalCheckThreads(const THistoricalTester& tester, size_t records);
