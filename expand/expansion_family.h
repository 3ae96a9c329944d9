// The families of games the expansion runs, one row each: how a family prepares its game, the job its
// driver runs over the accepted columns, and what the one run of every game (expand/expansion_run.h)
// does differently for it before and after the loop. A family joins the run by adding its row to
// ExpansionFamilyOf; a game whose family has no row yet is not expanded ("Funzione non attiva").
#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <span>

#include "core/game.h"
#include "expand/expansion_state.h"

class ColumnBuffers;
class ColumnFileWriter;
class TAcceptedColumnCollector;

// Where the driver's accepted columns go, besides the counters of the run state.
struct TExpansionOutputs {
    ColumnFileWriter* File = nullptr;    // written while WriteEachAcceptedColumn
    ColumnBuffers* Buffers = nullptr;    // stored into while ColumnBufferingOn
    // The analysis and the on-screen view are fed (never in the fast expansion).
    bool Feeds = false;
    // Every accepted column while AnalysisAllColumns, once a column in the loop's order; null: none.
    TAcceptedColumnCollector* Collector = nullptr;
};

// A family's compiled work for one run of its game.
class TExpansionJob {
public:
    virtual ~TExpansionJob() = default;
    // "Colonne Integrale" before the loop: the forecast's column count (Totocalcio, Totip, Totogol) or
    // the combinations of its numbers (Enalotto, Lotto); 0 where the loop counts it (Tris).
    virtual uint32_t FullColumnCount() const = 0;
    // The driver: the loops over the columns, on the engine's thread.
    virtual void Run(ExpansionRunState& state, const TExpansionOutputs& outputs) = 0;
    // After an analysed run, on the window's thread: one message for each forecast sign, box or horse
    // that no accepted column carries.
    virtual void ReportLostSigns() {}

    // The filter of an existing column file (TExpansionFamily::FiltersColumnFiles): count records of
    // the game's column file, descrambled, each taken in turn as a one-column forecast through the
    // family's loop and its accept path. Every record counts once as tried (ColumnsTried, polled at
    // the progress step with the progress display on); one that is not a column of the forecast is
    // only counted. False once the run is stopped.
    virtual bool FilterRecords(const uint8_t* /*records*/, size_t /*count*/, ExpansionRunState& /*state*/,
                               const TExpansionOutputs& /*outputs*/)
    {
        return false;
    }

    // The test of one multiple column of the shop systems (TExpansionFamily::TestsBankColumns): its
    // 32-byte record (Totocalcio and Totip a sign set a match; Totogol the boxes ended by 0; Tris the
    // horses of the three placings in bytes 1..3; Lotto and Enalotto the numbers ended by 0) expanded
    // into its single columns, or taken whole; true when none of them fails more than maxErrors
    // conditions.
    virtual bool BankColumnWithin(std::span<const uint8_t, 32> /*column*/, int /*maxErrors*/) const { return false; }

    // The flags word of the column file's trailer (the Lotto wheels, the Enalotto multiple columns).
    virtual uint16_t FileFlags(TGame game, uint16_t options, uint16_t reductionMethod) const
    {
        return ColumnFileFlags(game, options, reductionMethod);
    }
    // The loop reduced the accepted columns itself (the number games' first fit): the reduced count
    // is the run's result and what the file holds.
    virtual bool ReducedInLoop() const { return false; }
};

// The methods of a reduction after the loop (the bits of TExpansionFamily::ReductionMethods).
constexpr uint8_t ReductionMethodCoverage = 0x01;  // method 1, coverage passes with tries
constexpr uint8_t ReductionMethodFirstFit = 0x02;  // method 2, one first-fit pass

struct TExpansionFamily {
    // Compiles the game's forecast and conditions; false (said there) ends the run before any window.
    bool (*Prepare)(TGame game) = nullptr;
    // Checks and compiles every condition of the game (a loaded system is prepared with it): a fault
    // is reported and its condition suspended.
    bool (*PrepareConditions)(TGame game) = nullptr;
    // Whether the run loads the previous contest's result: the game's repetitions condition is
    // active, or the analysis of the option word asks for it.
    bool (*NeedsPreviousContest)(TGame game, uint16_t options) = nullptr;
    // The job of the prepared game for the run's option word.
    std::unique_ptr<TExpansionJob> (*MakeJob)(TGame game, uint16_t options) = nullptr;
    // Whether a reduction may be asked for at all (Tris is never reduced), and which methods run after
    // the loop (the number games reduce inside theirs).
    bool Reducible = false;
    uint8_t ReductionMethods = 0;
    // Whether the family condenses; without it (Enalotto) the condensation bit is switched off in the
    // stored option word. CondensationRefused, when given, may end the run first with its message
    // (Totogol without a play type, Tris without a ticket type).
    bool Condenses = false;
    bool (*CondensationRefused)(TGame game) = nullptr;
    // The on-screen view is a page beside the window (true) or a list window at the end.
    bool ViewAsPages = true;
    // The guaranteed wins of a reduced, analysed run are shown.
    bool ShowsGuaranteedWins = false;
    // The cost of the accepted columns as the game counts it after the loop (Totip plays every pair
    // of its Corsa+ races).
    uint32_t (*AdjustCost)(TGame game, uint32_t cost) = nullptr;
    // The family's job filters existing column files, and tests the multiple columns of the shop
    // systems; without them the filter and the test are not active for its games.
    bool FiltersColumnFiles = false;
    bool TestsBankColumns = false;
};

// The row of the game's family; null while the family's expansion is not built.
const TExpansionFamily* ExpansionFamilyOf(TGame game);
