// What each collector reads besides the column, gathered from the program's state before a run.
#include <algorithm>

#include "archives/previous_contest.h"
#include "check/analysis_collectors.h"
#include "core/percentage_tables.h"
#include "core/run_records.h"
#include "core/weekly_data_state.h"

namespace {

uint16_t SelectionOf(TGame game)
{
    // Before the run records are built the selection is 0: the optional measures are off, while
    // those a collector takes without asking, such as the column count, still go on.
    return RunRecordsBuilt() ? RunRecords().AnalysisSelection[size_t(game)] : 0;
}

}  // namespace

TAnalysisInputs1X2 CurrentAnalysisInputs1X2(TGame game, const TAnalysis1X2Record& record)
{
    TAnalysisInputs1X2 in;
    in.Positions = GameFacts(game).Positions;
    in.Selection = SelectionOf(game);
    in.WinningColumn = record.WinningColumn;
    in.PreviousWinningColumn = PreviousWinningColumn();
    // The tables must be made to fit this game's positions before the next line copies them, or
    // the run would count with those of another game.
    EnsurePatternTables(in.Positions);
    in.Tables = std::make_shared<const SignPatternTables>(SignTables());
    for (int k = 1; k <= record.FormulaCount; ++k) {
        const TFormula1X2& f = record.FormulaTable[size_t(k)];
        // The first entry for a pair of counts wins: if entries 3 and 7 both have 5 ones and 4 Xs,
        // the index stays 3. Entries start at 1, so 0 can mean no formula, and the < 14 tests keep
        // the pair inside the table.
        if (f.Ones < 14 && f.Xs < 14 && in.FormulaIndex[f.Ones][f.Xs] == 0)
            in.FormulaIndex[f.Ones][f.Xs] = uint8_t(k);
    }
    return in;
}

TAnalysisInputsTotogol CurrentAnalysisInputsTotogol(const TAnalysisTotogolRecord& record)
{
    TAnalysisInputsTotogol in;
    in.Selection = SelectionOf(TGame::Totogol);
    in.WinningLow = record.WinningLow;
    in.WinningHigh = record.WinningHigh;
    const TWeeklyDataState& week = WeeklyDataState();
    in.TechnicalPercentagesPresent = week.TechnicalPercentagesPresent[size_t(TGame::Totogol)];
    in.PlayedPercentagesPresent = week.PlayedPercentagesPresent[size_t(TGame::Totogol)];
    const TPercentageTableTotogol& table = PercentageTableTotogol();
    // The source table starts at 0 and the inputs at box 1, so cell 0 stays 0. The limit of 99
    // keeps a sum of eight boxes at 792 or less.
    for (size_t b = 1; b <= 32; ++b) {
        in.TechnicalPercent[b] = std::min<uint8_t>(table.TechnicalPercent[b - 1], 99);
        in.PlayedPercent[b] = std::min<uint8_t>(table.PlayedPercent[b - 1], 99);
    }
    return in;
}

TAnalysisInputsTris CurrentAnalysisInputsTris(const TAnalysisTrisRecord& record)
{
    TAnalysisInputsTris in;
    in.Selection = SelectionOf(TGame::Tris);
    in.WinningTris = record.WinningTris;
    in.PercentagesPresent = WeeklyDataState().TechnicalPercentagesPresent[size_t(TGame::Tris)];
    const TPercentageTableTris& table = PercentageTableTris();
    // Both place and horse move up by one: the first place's horse 1 comes from [0][0].
    for (size_t p = 1; p <= 3; ++p)
        for (size_t h = 1; h <= 30; ++h)
            in.Percent[p][h] = std::min<uint8_t>(table.TechnicalPercent[p - 1][h - 1], 99);
    return in;
}

TAnalysisInputsLottoEnalotto CurrentAnalysisInputsLottoEnalotto(TGame game, const TAnalysisLottoEnalottoRecord& record)
{
    TAnalysisInputsLottoEnalotto in;
    in.Selection = SelectionOf(game);
    in.PercentagesPresent = WeeklyDataState().TechnicalPercentagesPresent[size_t(game)];
    const TPercentageTableLottoEnalotto& table = PercentageTableLottoEnalotto();
    for (size_t n = 1; n <= 90; ++n) {
        in.Percent[n] = std::min<uint8_t>(table.Percent[n - 1], 99);
        // WinningNumbers is already indexed by the number itself, unlike Percent. Each mark is
        // reduced to 0 or 1.
        in.Winning[n] = record.WinningNumbers[n] ? 1 : 0;
    }
    // Winning is copied for either game; this flag is what sets Enalotto apart.
    in.CountsPoints = game == TGame::Enalotto;
    return in;
}
