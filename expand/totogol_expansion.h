// The expansion of Totogol: the driver with the bounds of each position of the column, the eight
// nested levels over the boxes in play with the tests of the active conditions and the accept path
// (count, buffer, write, analysis, view).
//
// The levels carry the sum, the count of even boxes, the boxes in each interval, the gaps from one
// to the next and (for the tests that read them) the runs of consecutive numbers and of wider gaps,
// and leave out a branch only where a compiled table proves that no column of it could pass (a
// verdict or range that refuses outright, with no Link and no recovery level), so that the accepted
// columns and their order are those of the plain loops. The first three levels are cut into
// chunks that worker threads test at once; one consumer replays the chunks' accepted columns in
// order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/column_file.h"
#include "core/forecast_totogol.h"
#include "expand/accepted_column_collector.h"
#include "expand/column_buffers.h"
#include "expand/expansion_state.h"
#include "expand/totogol_conditions.h"

// What the accept path hands on besides the buffers and the file, on the engine thread in column
// order. Doing nothing is the default.
class AcceptedColumnHooksTotogol {
public:
    virtual ~AcceptedColumnHooksTotogol() = default;
    virtual void CollectAnalysisTotogol(const TotogolColumn&) {}
    // The analysis counted in parts on the testing threads (expand/accepted_column_collector.h):
    // a part for one thread's chunks, null when the analysis is handed its columns one by one; a
    // part whose chunk was accepted whole, added on the engine thread in column order.
    virtual std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() { return nullptr; }
    virtual void AddAnalysisPart(const TAcceptedColumnCollector&) {}
    virtual void AddColumnToView(const TotogolColumn&) {}
    // A page of the view is full; may ask for a stop through the state.
    virtual void ShowViewPage(ExpansionRunState&) {}
};

struct TotogolExpansionJob {
    TotogolConditionSetup Conditions;
    std::vector<uint8_t> Matches;  // the boxes in play, ascending
    int32_t ForecastColumnCount = 0;
    uint16_t CostPerColumn = 0;  // lire
    uint16_t ViewPageSize = 2;
    // The buffered columns are condensed after the loop (a full buffer is then not reduced).
    bool CondensationOn = false;
    // The cuts of the branches that the compiled tables refuse, beyond the positions' bounds.
    bool Cuts = true;
    // Testing threads: 0 takes the machine's, 1 tests on the engine thread itself.
    int Threads = 0;
    // Columns per chunk, about; 0 chooses.
    uint32_t ChunkColumns = 0;
};

struct TotogolOutputs {
    ColumnFileWriter* File = nullptr;    // written while WriteEachAcceptedColumn
    ColumnBuffers* Buffers = nullptr;    // stored into while ColumnBufferingOn
    AcceptedColumnHooksTotogol* Hooks = nullptr;
};

// The lowest and highest box each position 1..8 of an accepted column may hold, from the active
// positions, intervals and allowed sums (entry 0 unused); made increasing.
struct TotogolPositionBounds {
    std::array<int, 9> Low{};
    std::array<int, 9> High{};
};
TotogolPositionBounds ComputeTotogolPositionBounds(const TotogolConditionSetup& setup);

// The driver: progress step, bounds, the loops, and at the end ColumnsTried := every column of the
// forecast.
void ExpandTotogol(const TotogolExpansionJob& job, ExpansionRunState& state, const TotogolOutputs& outputs);

// Columns tested one at a time through the levels' tables and the tests, all made once for the job
// (the filter of a column file): each record whose words hold eight boxes, every one in play, judged
// as the eight levels judge the only column of a forecast of those boxes, the accepted handed on in
// order through the same accept path.
class TotogolColumnListLoop {
public:
    explicit TotogolColumnListLoop(const TotogolExpansionJob& job);
    ~TotogolColumnListLoop();
    TotogolColumnListLoop(const TotogolColumnListLoop&) = delete;
    TotogolColumnListLoop& operator=(const TotogolColumnListLoop&) = delete;
    // The block of records (the column file's words: boxes 1..15, 16..30, 31..32): every record
    // counted as tried in its place, with the polls at the progress step, the accepted handed on
    // before the poll after them. False once the run stopped.
    bool Test(const uint8_t* records, size_t blockRecords, ExpansionRunState& state, const TotogolOutputs& outputs);

private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};

// The job of the compiled forecast with the run's condition setup and the game's price of a column.
TotogolExpansionJob TotogolJobFromForecast(const ForecastTablesTotogol& forecast, TotogolConditionSetup conditions,
                                           uint16_t costPerColumn);
