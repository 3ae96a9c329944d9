// The reduction checks of the number games.
#include "reduce/number_games_reduction.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/forecast_lotto_enalotto.h"
#include "core/number_sets.h"
#include "expand/number_games_preparation.h"
#include "reduce/buffered_sign_records.h"
#include "reduce/enalotto_coverage_reduction.h"
#include "tv/random.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "tv/codepage.h"
#include "ui/hook.h"
#include "ui/message_box.h"

namespace {

// Settles before the expansion whether an Enalotto or Lotto system can be reduced and by which
// method, and afterwards runs Enalotto's coverage reduction over the buffered combinations. Both
// steps share the one object held here: ValidateReductionNumbers replaces it, and
// ReduceExpandedColumnsEnalotto does nothing when it is empty. So the validation must come first,
// then the expansion that fills the buffers, then the reduction.
std::unique_ptr<EnalottoCoverageReduction>& EnalottoReduction()
{
    static std::unique_ptr<EnalottoCoverageReduction> reduction;
    return reduction;
}

}  // namespace

const char* const LottoColumnsTooSmallMessage = "Sviluppo in combinazioni troppo piccole per la riduzione richiesta !";

uint16_t NumberReductionMethod(TGame game, int columnSize, uint16_t allowedErrors, uint16_t mode)
{
    if (game == TGame::Lotto)
        return 2;
    // Only the low byte of the mode counts, so 0x0102 is mode 2 as well. Six numbers with 2 errors
    // and mode 0 give method 1; seven numbers, or 3 errors, give 2.
    return allowedErrors >= 3 || columnSize > 6 || (mode & 0xFF) == 2 ? 2 : 1;
}

bool ValidateReductionNumbers(TGame game, TRunOptions& options, uint16_t& reductionMethod)
{
    // Set before the checks, so a refused system leaves method 0.
    reductionMethod = 0;
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    // Tables prepared for another game count as columns of no numbers.
    const int k = forecast.Game == game ? forecast.ColumnSize : 0;
    // Six numbers in columns of six make a single column. The reduce option is dropped from the
    // caller's options too; with a filter file this test is not made.
    if (!options.Has(OptionFilterFile) && game == TGame::Enalotto && forecast.NumberCount() == 6 && k == 6) {
        AppMessageBox("Un sistema di una sola colonna non è riducibile !"_cp, mfWarning | mfOKButton);
        options.Drop(OptionReduce);
        return false;
    }
    const TReductionSettingsRecord settings = ReductionSettings(game);
    // With 2 allowed errors a column needs at least 6 - 2 = 4 numbers: 3 are refused, 4 pass.
    if (game == TGame::Lotto && k < 6 - int(settings.AllowedErrors)) {
        AppMessageBox(LottoColumnsTooSmallMessage, mfError | mfOKButton);
        return false;
    }
    const uint16_t method = NumberReductionMethod(game, k, settings.AllowedErrors, settings.NeighbourRefinement);
    // The reduction of an earlier run goes first, so a run by method 2 or of Lotto cannot find it
    // after its loop.
    EnalottoReduction().reset();
    if (game == TGame::Enalotto && method == 1)
        EnalottoReduction() = std::make_unique<EnalottoCoverageReduction>(
            EnalottoReductionParametersOf(settings), forecast.ForecastNumbers, CombinationCostOf(game, k));
    reductionMethod = method;
    return true;
}

bool ReduceExpandedColumnsEnalotto(const TReductionRun& run)
{
    std::unique_ptr<EnalottoCoverageReduction>& reduction = EnalottoReduction();
    if (!reduction || !run.Buffers || !run.State)
        return false;
    std::vector<EnalottoCombination> combinations;
    // Each of the three masks packs two numbers, the low byte first: 0x0201 gives 1 and then 2.
    for (const SignRecord& r : ExpandedRecords(*run.Buffers))
        combinations.push_back({uint8_t(r.Masks[0]), uint8_t(r.Masks[0] >> 8), uint8_t(r.Masks[1]),
                                uint8_t(r.Masks[1] >> 8), uint8_t(r.Masks[2]), uint8_t(r.Masks[2] >> 8)});
    ExpansionRunState& state = *run.State;
    if (!reduction->Reduce(std::move(combinations), state))
        return false;
    // The program's generator goes on from where the tries left it.
    if (EnalottoReductionParametersOf(ReductionSettings(run.Game)).Tries > 1)
        RunTimeRandom().Seed = reduction->Random().Seed;
    // The analysis of a reduced run counts the reduced system's combinations.
    if (run.Collector)
        for (const EnalottoCombination& c : reduction->Kept()) {
            NumberListBytes list{};
            std::copy(c.begin(), c.end(), list.begin());
            run.Collector->CollectLottoEnalotto(list, 6);
        }
    // False here does not mean that the reduction failed: the collector has already had its
    // combinations, but no column file was written.
    if (!(run.Options & OptionWriteColumnFile) || !run.File)
        return false;
    for (const EnalottoCombination& c : reduction->Kept()) {
        NumberListBytes list{};
        std::copy(c.begin(), c.end(), list.begin());
        if (!run.File->WriteColumnLottoEnalotto(NumbersToBitWords(list, 6)))
            return false;
    }
    return true;
}
