// The reduction and the condensation of a run: the state that lives from the checks before the loop
// to the end of the run, the intermediate pass, the passes after the loop, and the writing, the
// analysis, the guaranteed wins and the view of their result.
#include "reduce/reduction_services.h"

#include <bit>

#include <algorithm>
#include <memory>

#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/forecast_totogol.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/expansion_settings.h"
#include "reduce/buffered_sign_records.h"
#include "reduce/guaranteed_wins.h"
#include "reduce/number_games_reduction.h"
#include "reduce/reduction_parameters.h"
#include "reduce/sign_condensation.h"
#include "reduce/sign_games_reduction.h"
#include "reduce/tris_condensation_run.h"
#include "reduce/totogol_columns.h"
#include "reduce/totogol_condensation.h"
#include "reduce/totogol_reduction.h"
#include "tv/codepage.h"
#include "tv/random.h"
#include "tv/sound.h"
#include "ui/hook.h"
#include "ui/message_box.h"

namespace {

constexpr uint16_t ViewPageColumns1X2 = 4;
constexpr uint16_t ViewPageColumnsTotogol = 2;

// The reduction and condensation state of the run in progress, set by the checks before the loop.
struct TReductionRunState {
    TGame Game = TGame::None;
    std::unique_ptr<TReductionDriver> Reduction;
    int Matches = 13;
    uint16_t CostPerColumn = 0;
    // The result to show lies in the reduction's work area (else among the expanded records).
    bool ResultInWorkArea = false;
};

// One state serves the whole program, so the checks before the loop, the intermediate passes and
// the view of the result see the same driver and flags. The checks must set it up before anything
// else here reads it.
TReductionRunState& RunState()
{
    static TReductionRunState state;
    return state;
}

bool SignGame(TGame game)
{
    return GameFacts(game).Family == TGameFamily::SignGames;
}

// The games reduced and condensed here.
bool Handled(TGame game)
{
    return SignGame(game) || game == TGame::Totogol;
}

// A negative cost in the system state counts as 0, since the result is unsigned and would
// otherwise turn into a very large cost.
uint16_t CostPerColumnOf(TGame game)
{
    return uint16_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(game)]));
}

std::string CondensationErrorMessage()
{
    return "Errore nell'accorpamento : il costo delle colonne accorpate non è quello delle colonne "
           "sviluppate, comunicalo all'assistenza tecnica !"_cp;
}

std::string ReducedCondensationWarning()
{
    return "Accorpamento non terminato correttamente : il costo delle colonne accorpate non è quello "
           "delle colonne ridotte, comunicalo all'assistenza tecnica !"_cp;
}

// Three tones of a better try; the waits give way to a stop.
void SoundBetterTry(ExpansionRunState& state)
{
    // A tone is held for 40 short waits instead of one long one, so that a stop asked for during
    // the signal cuts it short at the next wait. The remaining tones then pass without waiting,
    // and the speaker is silenced at the end in either case.
    for (uint16_t hz : {200, 1600, 200}) {
        Sound(hz);
        for (int waited = 0; waited < 400 && !state.StopRequested(); waited += 10)
            Delay(10);
    }
    NoSound();
}

std::vector<SignMasks> MasksOf(const std::vector<SignRecord>& records)
{
    std::vector<SignMasks> masks;
    masks.reserve(records.size());
    for (const SignRecord& r : records)
        masks.push_back(r.Masks);
    return masks;
}

// Multiple columns first, then the single ones, of the records in play.
bool WriteSignRecords(TGame game, ColumnFileWriter& file, const std::vector<SignRecord>& records)
{
    const bool totogol = game == TGame::Totogol;
    // The list is walked twice, once for the multiple columns and once for the single ones, which
    // groups them in the file without sorting or changing the records.
    for (bool multiple : {true, false})
        for (const SignRecord& r : records) {
            // Records of any other status take no part in the result and are passed over, here as
            // in the view.
            if (r.Status != RecordInPlay && r.Status != RecordCompound)
                continue;
            if ((totogol ? IsMultipleColumnTotogol(r.Masks) : IsMultipleColumn1X2(r.Masks)) != multiple)
                continue;
            // The first column that cannot be written ends the writing; the columns before it have
            // already gone to the writer.
            if (!(totogol ? file.WriteColumnTotogol(r.Masks[0], r.Masks[1], 0)
                          : file.WriteColumn1X2(r.Masks[0], r.Masks[1], r.Masks[2])))
                return false;
        }
    return true;
}

void ViewSignRecords(const TReductionRun& run, const std::vector<SignRecord>& records)
{
    ExpansionRunState& state = *run.State;
    const bool totogol = run.Game == TGame::Totogol;
    const uint16_t page = totogol ? ViewPageColumnsTotogol : ViewPageColumns1X2;
    const auto show = [&] { ExpansionHooks().ShowViewPage(run.Game, state); };
    for (const SignRecord& r : records) {
        if (r.Status != RecordInPlay && r.Status != RecordCompound)
            continue;
        // The view takes Totogol columns in another packing than the records hold, so they are
        // repacked on the way; the sign masks go as they are.
        const auto add = [&] {
            ExpansionHooks().AddColumnToView(run.Game, totogol ? RepackTotogolColumn(r.Masks[0], r.Masks[1]) : r.Masks);
        };
        // A false from the page step ends the view at once, without the last page shown below.
        if (!state.ViewPageStep(page, add, show))
            return;
    }
    // The number of columns need not be a multiple of the page size, so what is left on the last
    // page is shown here.
    state.ShowLastViewPage(show);
}

// Condenses records and proves it by their cost: what the merged records cost must be what the
// single columns that went in cost. False after the message, the run stopped.
bool CondenseAndVerify(std::vector<SignRecord>& records, ExpansionRunState& state, bool reducedSet)
{
    TReductionRunState& rs = RunState();
    const bool totogol = rs.Game == TGame::Totogol;
    // The count must be taken before the merging, which changes these same records. A cost of 1
    // per column makes the record cost a number of single columns, so a column with one double
    // counts as 2.
    uint64_t columnsIn = 0;
    for (const SignRecord& r : records)
        if (r.Status == RecordInPlay)
            columnsIn += totogol ? RecordCostTotogol(r.Masks[0], r.Masks[1], 1) : RecordCost1X2(r.Masks, rs.Matches, 1);
    // The counter runs on over the passes of a run, while the merging reports its own total so
    // far. Setting base plus total, instead of adding each report, keeps merges from being counted
    // more than once: with 10 before, reports of 3 and then 5 give 13 and then 15.
    const uint32_t mergedBefore = state.Counters.MergedColumnCount;
    CondensationResult result;
    {
        // Every key stops the merging.
        PassKeyScope keys(state, KeysStop);
        if (totogol) {
            // The columns of 10 boxes are not formed over what a coverage reduction kept.
            const uint16_t settings = RunRecords().CondensationOptionsTotogol;
            TotogolCondensationChoice choice;
            choice.NineBoxes = (settings & 0x0001) != 0;
            choice.TenBoxes = (settings & 0x0002) != 0 && !(reducedSet && rs.Reduction && rs.Reduction->Parameters().Method == 1);
            result = CondenseTotogolRecords(records, choice, [&state] { return state.StopRequested(); });
        } else {
            result = CondenseSignRecords(
                records, rs.Matches, [&state] { return state.StopRequested(); },
                [&](uint32_t merges) {
                    state.Counters.MergedColumnCount = mergedBefore + merges;
                    state.Publish();
                });
        }
    }
    state.Counters.MergedColumnCount = mergedBefore + result.Merges;
    state.Publish();
    // A merging cut short is not checked by cost. The callers take false as a reason not to put
    // back, write or show these records.
    if (result.Stopped || state.StopRequested())
        return false;
    // Merging must not change the price: two single columns joined in one double still cost two
    // columns. A difference means that columns were lost or gained on the way.
    const uint32_t expected = AddCost(0, columnsIn * rs.CostPerColumn);
    const uint32_t cost = totogol ? CostOfRecordsTotogol(records, rs.CostPerColumn)
                                  : CostOfRecords1X2(records, rs.Matches, rs.CostPerColumn);
    if (cost != expected) {
        // A mismatch stops the run in both cases; only the message differs, a warning for a
        // reduced set and an error for the expanded columns.
        state.Report(reducedSet ? MessageWarningOk : MessageErrorOk,
                     reducedSet ? ReducedCondensationWarning() : CondensationErrorMessage());
        state.RequestStop(StopRun);
        return false;
    }
    return true;
}

// The columns kept by the reduction: counted into the guaranteed wins against the buffered
// columns and, after a coverage pass, handed to the analysis; then, unless they are the columns a
// first-fit pass keeps for the passes after it, condensed and written (and shown when the loop
// runs on). False when the run was stopped.
bool FinishReducedSet(const TReductionRun& run, bool intermediate)
{
    TReductionRunState& rs = RunState();
    ExpansionRunState& state = *run.State;
    ColumnBuffers& buffers = *run.Buffers;
    const uint16_t method = rs.Reduction->Parameters().Method;
    // This is a list apart from the work area: the condensation below changes only the list, and
    // its result has to be put back for the view to find it.
    std::vector<SignRecord> kept = WorkAreaRecords(buffers);
    // The wins and the analysis need the single columns, so they come before the condensation,
    // which would merge them.
    if (run.Options & OptionAnalysis) {
        const auto stopped = [&state] { return state.StopRequested(); };
        if (run.Game == TGame::Totogol) {
            // Each buffer's expanded columns are compared with what was kept, so this must run
            // while the buffers still hold them; an intermediate pass empties them afterwards.
            if (!CountGuaranteedWinsTotogol(MasksOf(ExpandedRecords(buffers)), MasksOf(kept), GuaranteedWins(), stopped))
                return false;
        } else {
            if (!CountGuaranteedWins1X2(run.Game, MasksOf(ExpandedRecords(buffers)), MasksOf(kept), GuaranteedWins(),
                                        stopped))
                return false;
        }
        // After an intermediate first-fit pass the kept columns stay in the work area and come
        // back here at the next pass; handing them over now would count them again. A coverage
        // pass starts afresh for each buffer, so its columns are handed over each time.
        if (run.Collector && (!intermediate || method == 1))
            for (const SignRecord& r : kept) {
                if (run.Game != TGame::Totogol) {
                    run.Collector->Collect1X2(r.Masks);
                    continue;
                }
                std::array<uint8_t, 8> boxes{};
                size_t k = 0;
                // Each step takes the lowest set bit and then clears it, so the boxes come out in
                // rising order: bits 1 and 4 give boxes 2 and 5. The array holds 8, and places
                // without a box stay 0.
                for (uint32_t set = TotogolSetOf(r.Masks); set != 0 && k < boxes.size(); set &= set - 1)
                    boxes[k++] = uint8_t(std::countr_zero(set) + 1);
                run.Collector->CollectTotogol(boxes);
            }
    }
    // The set of a first-fit pass is not final yet: condensing it would change the columns the
    // next pass compares with, and writing it would repeat them in the file.
    if (intermediate && method != 1)
        return true;
    if (run.Options & OptionCondense) {
        if (!CondenseAndVerify(kept, state, true))
            return false;
        // The merged records replace the single ones in the work area, which ViewResultColumns
        // reads after the run.
        PutWorkAreaRecords(buffers, kept);
    }
    rs.ResultInWorkArea = true;
    if ((run.Options & OptionWriteColumnFile) && run.File && !WriteSignRecords(run.Game, *run.File, kept))
        return false;
    // An intermediate result is shown now because its buffers are emptied right after; the final
    // one waits for ViewResultColumns.
    if (intermediate && run.ViewOn)
        ViewSignRecords(run, kept);
    return !state.StopRequested();
}

void IntermediatePass(const TReductionRun& run, ColumnBuffers& buffers)
{
    TReductionRunState& rs = RunState();
    ExpansionRunState& state = *run.State;
    // The run is copied so that its buffers can be set to the ones handed in, which the finishing
    // and the view read through the run.
    TReductionRun pass = run;
    pass.Buffers = &buffers;
    if ((run.Options & OptionReduce) && rs.Reduction) {
        // False means the pass did not reach its end, and its partial set is neither condensed nor
        // written.
        if (rs.Reduction->IntermediatePass(buffers, state))
            FinishReducedSet(pass, true);
        // Method 2 needs its kept columns for the passes to come, so its work blocks stay; with
        // method 1 each pass fills its own and they can go.
        if (rs.Reduction->Parameters().Method != 2)
            buffers.FreeReductionWorkBlocks();
    } else if (run.Options & OptionCondense) {
        std::vector<SignRecord> records = ExpandedRecords(buffers);
        if (CondenseAndVerify(records, state, false)) {
            // The merged records go back only after the cost check has passed.
            PutExpandedRecords(buffers, records);
            if ((run.Options & OptionWriteColumnFile) && run.File)
                WriteSignRecords(run.Game, *run.File, records);
            if (run.ViewOn)
                ViewSignRecords(pass, records);
        }
    } else {
        // With nothing to reduce or condense, a pending request to end a try has no try to end and
        // is taken back. The exchange acts only on that value, so a real stop set meanwhile is
        // kept. The buffers are left as they are.
        uint16_t expected = StopReductionTry;
        state.StopRequest.compare_exchange_strong(expected, StopNone);
        return;
    }
    // The expansion loop goes on filling after this pass, so the buffers are freed and set up
    // anew, also when the pass was stopped or failed.
    buffers.FreeColumnBuffers();
    buffers.InitColumnBuffers(run.Game);
}

}  // namespace

bool ValidateReduction(TGame game, TRunOptions& runOptions, uint16_t& reductionMethod)
{
    reductionMethod = 0;
    TReductionRunState& rs = RunState();
    // The driver of an earlier run goes before any check can return, so that a refused reduction
    // leaves none behind for the later passes to use.
    rs.Reduction.reset();
    rs.ResultInWorkArea = false;
    // These two games have their own check, which sets the method itself; no driver is made here
    // for them.
    if (game == TGame::Enalotto || game == TGame::Lotto)
        return ValidateReductionNumbers(game, runOptions, reductionMethod);
    if (!Handled(game)) {
        ShowFunctionNotActive();
        return false;
    }
    const uint16_t options = runOptions.Word();
    const int32_t columns =
        game == TGame::Totogol ? TotogolForecastTables().ForecastColumnCount : SignForecastTables().ForecastColumnCount;
    // A forecast of one column leaves nothing to reduce. The count is not tested when the run has
    // a filter file. On refusal the reduction is also dropped from the options, so the caller's
    // options no longer ask for it.
    if (!(options & OptionFilterFile) && columns <= 1) {
        AppMessageBox("Un sistema di una sola colonna non è riducibile !"_cp, mfWarning | mfOKButton);
        runOptions.Drop(OptionReduce);
        return false;
    }
    const TReductionParameters params = ReductionParametersFor(game, ReductionSettings(game));
    rs.Game = game;
    rs.Matches = params.Matches;
    rs.CostPerColumn = CostPerColumnOf(game);
    const bool progress = (options & OptionProgress) != 0;
    if (game == TGame::Totogol)
        rs.Reduction = std::make_unique<TotogolReduction>(params, rs.CostPerColumn, progress);
    else
        rs.Reduction = std::make_unique<SignGamesReduction>(params, rs.CostPerColumn, progress);
    // BetterResult stays empty unless the sound option is on.
    if (options & OptionSound)
        rs.Reduction->BetterResult = SoundBetterTry;
    GuaranteedWins().Clear();
    // The method is told only once the driver exists; the refusals above return with 0.
    reductionMethod = params.Method;
    return true;
}

bool SetupCondensation(TGame game, TRunOptions& options)
{
    TReductionRunState& rs = RunState();
    // Only the place of the result is reset. A driver made by ValidateReduction stays, because a
    // run may reduce first and then condense what was kept.
    rs.ResultInWorkArea = false;
    // Tris is never reduced: its accepted tris are condensed whatever the reduction bit says.
    if (game == TGame::Tris) {
        rs.Game = game;
        rs.CostPerColumn = CostPerColumnOf(game);
        return true;
    }
    if (!Handled(game)) {
        ShowFunctionNotActive();
        return false;
    }
    // Totogol's merging reads how often the accepted columns hold each box: the analysis is asked
    // for with it.
    if (game == TGame::Totogol)
        options.Add(OptionAnalysis);
    rs.Game = game;
    // For Totogol this is the number of positions of the game, where ValidateReduction stores the
    // 8 boxes of a column.
    rs.Matches = GameFacts(game).Positions;
    rs.CostPerColumn = CostPerColumnOf(game);
    return true;
}

std::function<void(ColumnBuffers&)> IntermediatePassFor(const TReductionRun& run)
{
    if (!Handled(run.Game) || !(run.Options & (OptionReduce | OptionCondense)))
        return {};
    // The run is held by copy, but its state, file and collector are reached through pointers, so
    // these must outlive the returned function.
    return [run](ColumnBuffers& buffers) { IntermediatePass(run, buffers); };
}

bool ReduceExpandedColumns(const TReductionRun& run)
{
    if (run.Game == TGame::Enalotto)
        return ReduceExpandedColumnsEnalotto(run);
    TReductionRunState& rs = RunState();
    // Without a driver from ValidateReduction there is nothing to run, and false tells the caller
    // that no result was written.
    if (!rs.Reduction || !Handled(run.Game))
        return false;
    ExpansionRunState& state = *run.State;
    rs.Reduction->Reduce(*run.Buffers, state);
    // The program's generator goes on from where the tries left it.
    if (rs.Reduction->Parameters().Tries > 1)
        RunTimeRandom().Seed = rs.Reduction->Random().Seed;
    // The best counters describe a result only when the run was not stopped, so the stop is tested
    // before they are copied.
    if (state.StopRequested())
        return false;
    state.Counters.ReducedColumnCount = state.Counters.BestReducedCount;
    state.Counters.ReducedColumnsCost = state.Counters.BestReducedCost;
    state.Publish();
    // True means that the reduced columns went to the file. A reduction without a file to write
    // also ends in false, without being a failure.
    return FinishReducedSet(run, false) && (run.Options & OptionWriteColumnFile) && run.File;
}

bool CondenseExpandedColumns(const TReductionRun& run)
{
    TReductionRunState& rs = RunState();
    if (run.Game == TGame::Tris) {
        const TrisRunCondensation tris = CondenseAcceptedTris(run, CostPerColumnOf(run.Game));
        // A stop also leaves the condensation unverified, so the cost error is told only when no
        // stop was asked for.
        if (!tris.Verified && !run.State->StopRequested()) {
            run.State->Report(MessageErrorOk, CondensationErrorMessage());
            run.State->RequestStop(StopRun);
        }
        return tris.Written;
    }
    if (!Handled(run.Game))
        return false;
    ExpansionRunState& state = *run.State;
    std::vector<SignRecord> records = ExpandedRecords(*run.Buffers);
    if (!CondenseAndVerify(records, state, false))
        return false;
    // The expanded records take the merged form even when no file is written, because the view
    // reads them from the buffers.
    PutExpandedRecords(*run.Buffers, records);
    rs.ResultInWorkArea = false;
    // False here means only that nothing was written; the condensation itself has succeeded.
    if (!(run.Options & OptionWriteColumnFile) || !run.File)
        return false;
    return WriteSignRecords(run.Game, *run.File, records);
}

void ViewResultColumns(const TReductionRun& run)
{
    if (!run.ViewOn || !Handled(run.Game) || run.State->StopRequested())
        return;
    // After a reduction the result lies in the work area, after a plain condensation among the
    // expanded records; the flag set by the last pass decides.
    const std::vector<SignRecord> records =
        RunState().ResultInWorkArea ? WorkAreaRecords(*run.Buffers) : ExpandedRecords(*run.Buffers);
    ViewSignRecords(run, records);
}
