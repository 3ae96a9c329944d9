// The preparation of the number games for a run: the compile order and the working copies.
#include "expand/number_games_preparation.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/link_counts.h"
#include "core/combinations.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_state.h"
#include "core/formatting.h"
#include "core/percentage_tables.h"
#include "core/system_state.h"
#include "expand/condition_preparation.h"
#include "expand/expansion_settings.h"
#include "expand/link_bookkeeping.h"
#include "tv/codepage.h"
#include "tv/message_box.h"
#include "tv/commands.h"
#include "ui/message_box.h"

// The text starts with a space because the caller puts the formatted count directly in front of
// it.
std::string SystemBeyondCountersMessage()
{
    return " combinazioni integrali: più di quante lo sviluppo possa contare, e ci vorrebbe un tempo "
           "lunghissimo. Vuoi sviluppare comunque (potrai fermarlo con Esc) ?"_cp;
}

namespace {

using K = TConditionKind;

// The position in the table is the condition number, so the order must not change:
// WorkingSetupLottoEnalotto stores each kind's state under the same index.
constexpr K kindOfNumber[19] = {
    K::ForecastLottoEnalotto,              // 0
    K::EvenOddLottoEnalotto,               // 1
    K::ConsecutiveEvenOddLottoEnalotto,    // 2
    K::EvenOddInterruptionsLottoEnalotto,  // 3
    K::WhiteBlackLottoEnalotto,            // 4
    K::IntervalsLottoEnalotto,             // 5
    K::AllowedSumsLottoEnalotto,           // 6
    K::RemaindersLottoEnalotto,            // 7
    K::MinDistanceLottoEnalotto,           // 8
    K::MaxDistanceLottoEnalotto,           // 9
    K::GlobalDistanceLottoEnalotto,        // 10
    K::ExcludedCombinationsLottoEnalotto,  // 11
    K::ConsecutiveNumbersLottoEnalotto,    // 12
    K::InterruptionsLottoEnalotto,         // 13
    K::SymmetriesLottoEnalotto,            // 14
    K::ParallelsLottoEnalotto,             // 15
    K::PositionsEnalotto,                  // 16
    K::FilterColumnsLottoEnalotto,         // 17
    K::PercentageSumLottoEnalotto,         // 18
};

// This is not the numeric order: after 11 come the filter columns (17) and the percentage sum
// (18), and only then 12 to 16. A new kind must be entered here as well as in kindOfNumber, or it
// is never compiled.
constexpr K compileOrder[] = {
    K::EvenOddLottoEnalotto,          K::ConsecutiveEvenOddLottoEnalotto, K::EvenOddInterruptionsLottoEnalotto,
    K::WhiteBlackLottoEnalotto,       K::IntervalsLottoEnalotto,          K::AllowedSumsLottoEnalotto,
    K::RemaindersLottoEnalotto,       K::MinDistanceLottoEnalotto,        K::MaxDistanceLottoEnalotto,
    K::GlobalDistanceLottoEnalotto,   K::ExcludedCombinationsLottoEnalotto, K::FilterColumnsLottoEnalotto,
    K::PercentageSumLottoEnalotto,    K::ConsecutiveNumbersLottoEnalotto, K::InterruptionsLottoEnalotto,
    K::SymmetriesLottoEnalotto,       K::ParallelsLottoEnalotto,          K::PositionsEnalotto,
};

// Indexed by the game's value. All entries start false, so a game counts as refused until its
// forecast has been checked.
std::array<bool, 7> forecastAccepted{};

// A kind's prepare routine on its data object; false when it refused (the forecast's result is
// the only one used).
bool RunPrepare(TGame game, K kind)
{
    // Taken by reference, so a prepare routine can change the stored state of the kind.
    uint16_t& state = KindState(game, kind);
    TConditionSlot& slot = KindSlot(game, kind);
    // A kind that is not active or has no data has nothing to check and passes, as does one
    // without a prepare routine.
    if (state != ConditionActive || !slot.Data)
        return true;
    TConditionPrepare prepare = ConditionKindHooks(kind).Prepare;
    return !prepare || prepare(game, kind, *slot.Data, state);
}

}  // namespace

TConditionKind ConditionKindOfNumberLottoEnalotto(int number)
{
    return number >= 1 && number <= 18 ? kindOfNumber[number] : K::ForecastLottoEnalotto;
}

std::span<const TConditionKind> CompileOrderLottoEnalotto()
{
    return compileOrder;
}

bool ForecastAcceptedLottoEnalotto(TGame game)
{
    // IsGame comes first so that a value outside the games never indexes the array.
    return IsGame(game) && forecastAccepted[size_t(game)];
}

bool PrepareAllConditionsLottoEnalotto(TGame game)
{
    if (game != TGame::Enalotto && game != TGame::Lotto)
        return true;
    // The forecast comes before the other kinds because the positions test below reads the column
    // size from its tables. A forecast that is not set is recorded as not accepted without running
    // its check.
    forecastAccepted[size_t(game)] = ForecastStates().ForecastState[size_t(game)] == 1 &&
                                     RunPrepare(game, K::ForecastLottoEnalotto);
    TSystemState& systems = SystemState();
    if (!systems.ConditionsPreparedFlags[size_t(game)]) {
        for (K kind : compileOrder) {
            if (kind == K::PositionsEnalotto &&
                (game != TGame::Enalotto || NumberForecastTables().ColumnSize != 6)) {
                uint16_t& state = KindState(game, kind);
                // Only an active state is changed, so any other state stays as it was. An Enalotto
                // system with columns of seven numbers, for example, has its positions suspended
                // here.
                if (state == ConditionActive)
                    state = ConditionSuspended;
                continue;
            }
            RunConditionPrepare(game, kind);
        }
    }
    // The Links stand outside the flag's test and are prepared on every call, even when the
    // conditions were compiled earlier.
    PrepareLinksInUse(game);
    // Set even after a refused forecast or a suspended condition. Until something clears it, later
    // calls repeat only the forecast's check and the Links.
    systems.ConditionsPreparedFlags[size_t(game)] = true;
    return true;
}

bool PrepareExpansionLottoEnalotto(TGame game)
{
    if (game != TGame::Enalotto && game != TGame::Lotto)
        return false;
    // The return value says nothing about a refusal; that is read from forecastAccepted below. The
    // marks are updated after the compile, which can suspend conditions, and before the early
    // returns, so they are current even when the run does not start.
    PrepareAllConditionsLottoEnalotto(game);
    ConditionMarks().UpdateConditionMarks();
    if (ForecastStates().ForecastState[size_t(game)] != 1 || !forecastAccepted[size_t(game)])
        return false;
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    // Counted in 64 bits so that a system above CombinationLimit is seen as such and shown with
    // its real size.
    const uint64_t count = CombinationCount64(forecast.NumberCount(), forecast.ColumnSize);
    if (count > uint64_t(CombinationLimit) &&
        AppMessageBox(FormatThousands(count) + SystemBeyondCountersMessage(),
                      mfWarning | mfYesButton | mfNoButton) != cmYes)
        return false;
    return true;
}

NumberConditionSetup WorkingSetupLottoEnalotto(TGame game)
{
    NumberConditionSetup s;
    s.Game = game;
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    s.ColumnSize = forecast.ColumnSize;
    s.Tables = CompiledConditionsLottoEnalotto();
    for (int number = 1; number <= 18; ++number) {
        const K kind = kindOfNumber[number];
        // Lotto has no positions condition, so its entry keeps its initial value.
        if (kind == K::PositionsEnalotto && game != TGame::Enalotto)
            continue;
        if (GameHasKind(game, kind))
            s.WorkingStates[size_t(number)] = KindState(game, kind);
    }
    // The records are decoded only while the condition is active; otherwise the list stays empty.
    if (s.Active(ConditionFilterColumnsLE)) {
        const TCompiledRecordBlocks& blocks = BlockList(K::FilterColumnsLottoEnalotto);
        size_t left = blocks.UsedInLastBlock;
        for (const auto& block : blocks.Blocks) {
            if (left == 0 || !block)
                break;
            for (size_t r = 0; r < CompiledRecordsPerBlock && left > 0; ++r, --left)
                s.FilterColumns.push_back(DecodeFilterColumn(block.get() + r * FilterColumnRecordBytesLottoEnalotto));
        }
    }
    s.Percent = PercentageTableLottoEnalotto().Percent;
    s.Links = LinkWorkingCopiesOf(game);
    return s;
}

FirstFitParameters FirstFitParametersOf(TGame game, int k, uint16_t reductionMethod)
{
    const TReductionSettingsRecord settings = ReductionSettings(game);
    FirstFitParameters p;
    const int errors = settings.AllowedErrors;
    // The clamp keeps the value within a byte and turns 0 into 1, so at least one kept combination
    // is needed to cover a new one.
    p.StartNeed = uint8_t(std::clamp<int>(SettingsNumber(settings.StartNeed.Get()), 1, 255));
    if (game == TGame::Lotto) {
        // For columns of 6 with 1 allowed error this gives 3, so a combination is covered when at
        // most 2 of its numbers are missing. Small columns would go below zero and stop at 0, a
        // limit no combination can meet.
        p.CoverMissLimit = uint8_t(std::max(0, k - 4 + errors));
        p.SubsetMissLimit = uint8_t(errors + 1);
    } else {
        const std::string second = settings.SecondTolerance.Get();
        // An empty second tolerance stands for one more than the allowed errors.
        int tolerance = second.empty() ? errors + 1 : SettingsNumber(second);
        // Method 2 with fewer than 3 errors overrides the second tolerance, even one the user
        // entered. With 1 error the limit becomes 3, the same as the subset limit below; from 3
        // errors on, both limits follow the tolerance.
        if (reductionMethod == 2 && errors < 3)
            tolerance = errors + 2;
        p.CoverMissLimit = uint8_t(std::clamp(tolerance, 0, 255));
        p.SubsetMissLimit = uint8_t(std::clamp(errors >= 3 ? tolerance : errors + 2, 0, 255));
    }
    return p;
}

uint32_t CombinationCostOf(TGame game, int k)
{
    // A negative stored price counts as 0, since the conversion to unsigned would make it
    // enormous.
    const uint32_t cost = uint32_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(game)]));
    if (game != TGame::Enalotto)
        return cost;
    // A column of 8 numbers holds 28 columns of six, so at a price of 100 it costs 2800. The
    // product is formed in 64 bits so that it cannot wrap before AddCost takes it, and the factor
    // is at least 1.
    return AddCost(0, uint64_t(cost) * uint64_t(std::max<int32_t>(1, CountCombinations(k, 6))));
}
