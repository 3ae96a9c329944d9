// The reduced crosswords' run and command.
#include "reduce/reduced_crosswords.h"

#include <memory>
#include <set>

#include "core/formatting.h"
#include "core/system_state.h"
#include "core/weekly_data_records.h"
#include "expand/expansion_family.h"
#include "reduce/immediate_reduced_numbers.h"
#include "reduce/matrix_commands.h"
#include "reduce/reduced_shop_systems_numbers.h"
#include "reduce/shop_system_commands.h"
#include "reports/report_heading.h"
#include "slips/slip_commands.h"
#include "systems/report_file_printing.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Draws crossword grids of Enalotto numbers and plays each grid column and line through a stored
// matrix, writing one column file for each. The command gathers shapes, forecast and directories
// into a run whose callbacks do the asking, showing and printing; the generator takes two matrices
// for a shape, then draws its grids. Messages go through the run's Error callback, if it has one.
// A missing matrix skips a shape and an impossible grid skips that grid, while a failed file or a
// stop ends the run with the files made so far.
void Tell(const TReducedCrosswordRun& run, const std::string& text)
{
    if (run.Error) run.Error(text);
}

// The matrix of one direction, each of its systems of size numbers; nullopt when none is taken. A
// size without a matrix is told once a run (told holds the sizes told).
std::optional<TCrosswordMatrix> TakeMatrix(const TReducedCrosswordRun& run, int size, std::set<int>& told)
{
    const TFittingMatrixList list =
        ListReducedBankMatricesEnalotto(run.MatricesDir, size, run.CostPerColumn, "0");
    if (list.empty()) {
        // The insertion succeeds only the first time a size is met, so three shapes that lack the
        // same size give one message.
        if (told.insert(size).second)
            Tell(run, "Non ci sono matrici ridotte Enalotto \"RE\" per sistemi di " + std::to_string(size) +
                          " numeri : quei sistemi non sono generati.");
        return std::nullopt;
    }
    std::optional<size_t> chosen;
    // Without a chooser the first matrix of the list is taken. The index is tested against the
    // list before it is used.
    if (run.Choose) chosen = run.Choose(list);
    else if (!list.empty()) chosen = 0;
    if (!chosen || *chosen >= list.size()) return std::nullopt;
    TCrosswordMatrix taken;
    // The names are simply joined, so the directory must end with its separator. A damaged file
    // skips the shape, as a refused choice does.
    if (ReadMatrixFile(run.MatricesDir + list[*chosen].FileName, TGame::Enalotto, taken.Matrix) != TMatrixLoad::Ok) {
        Tell(run, "Il file scelto risulta danneggiato.");
        return std::nullopt;
    }
    taken.Line = list[*chosen].Line;
    taken.Description = taken.Line.substr(0, 18);
    return taken;
}

}  // namespace

TReducedCrosswordResult GenerateReducedCrosswordSystems(const TReducedCrosswordRun& run, TRandom& random)
{
    TReducedCrosswordResult result;
    std::set<int> told;
    for (const TCrosswordShape& shape : run.Shapes) {
        // the vertical systems hold H numbers, the horizontal ones V
        const std::optional<TCrosswordMatrix> vertical = TakeMatrix(run, shape.H, told);
        if (!vertical) continue;
        // Asked only once the vertical matrix is taken. A square shape asks twice for the same
        // size, so its two directions may use different matrices.
        const std::optional<TCrosswordMatrix> horizontal = TakeMatrix(run, shape.V, told);
        if (!horizontal) continue;
        // The two matrices serve all the grids of the shape. A grid that cannot be made uses up
        // its turn and is not tried again.
        for (uint32_t k = 1; k <= shape.Count; ++k) {
            TCrosswordGrid grid(shape.V, shape.H);
            const TCrosswordGridResult made = GenerateCrosswordGrid(random, run.Numbers, grid);
            if (made == TCrosswordGridResult::Failed) {
                Tell(run, CrosswordImpossibleMessage);
                continue;
            }
            if (made == TCrosswordGridResult::ValidWithNumbersMissing) Tell(run, CrosswordNumbersMissingMessage);
            // Counted anew for each grid, since the listing gives the cost of one crossword.
            int64_t cost = 0;
            // Returning false ends the whole run, not just this grid; a failure and a stop differ
            // only in result.Stopped.
            const auto write = [&](const std::vector<uint8_t>& system, const TCrosswordMatrix& m, bool isVertical) {
                TNumberForecast f;
                f.Others.assign(system.begin(), system.end());  // place p of a row is the p-th number of the system
                const std::optional<TAppliedColumns> columns = ApplyMatrixNumbers(TGame::Enalotto, f, m.Matrix);
                if (!columns) {
                    Tell(run, "La matrice scelta non corrisponde al pronostico.");
                    return false;
                }
                // The name follows the highest number already there, so each file must be written
                // before the next name is asked for.
                const std::string file = NextNumberedFileName(run.ReadyDir, run.Prefix);
                if (run.Progress)
                    run.Progress("Sto registrando in " + run.ReadyDir + file +
                                 (isVertical ? " i sistemi verticali" : " i sistemi orizzontali"));
                if (!WriteAppliedColumns(TGame::Enalotto, run.ReadyDir + file, *columns)) return false;
                result.Files.push_back(file);
                // Widened before the product: 30 columns at a cost of 800 add 24000.
                cost += int64_t(columns->ColumnCount) * run.CostPerColumn;
                if (run.Written) run.Written(file, m.Line);
                // Asked after the file is listed and reported, so a stop leaves the last file
                // complete and part of the result.
                if (run.StopRequested && run.StopRequested()) {
                    result.Stopped = true;
                    return false;
                }
                return true;
            };
            // Rows and columns count from 1. A grid with V 6 and H 7 gives 6 vertical systems of 7
            // numbers and 7 horizontal ones of 6, so 13 files.
            for (int v = 1; v <= grid.V; ++v)
                if (!write(grid.Vertical(v), *vertical, true)) return result;
            for (int h = 1; h <= grid.H; ++h)
                if (!write(grid.Horizontal(h), *horizontal, false)) return result;
            // Reached only when every system of the grid is written; a grid broken off midway gets
            // no listing.
            if (run.Listed) run.Listed(grid, vertical->Description, horizontal->Description, FormatThousands(cost));
        }
    }
    return result;
}

void RunReducedCrosswordSystems()
{
    const TGame game = TGame::Enalotto;
    const std::optional<TCrosswordStart> start = StartCrosswordCommand("Sistemi da Banco Ridotti", 5);
    if (!start) return;
    const std::string& name = start->Name;
    // Points into start, which lives until the command ends.
    const TBankForecast* forecast = &start->Forecast;
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgSisBancoCruciverba");
    if (!d || !TProgram::Desktop) return;
    // wide enough for the whole title
    d->Insert(new TStaticText(TRect(3, 1, 33, 2), "Dati Sistemi da Banco Ridotti"));
    InsertBankNumbersLine(*d, *forecast);
    TCrosswordRequestRecord request{};
    // Set once before the loop, so the dialog comes back with what was last typed.
    d->SetData(request.data());
    const auto error = [](const std::string& text) { AppMessageBoxText(text, mfError | mfOKButton); };
    for (;;) {
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) break;
        d->GetData(request.data());
        // a wrong row brings the dialog back without a word
        const std::optional<std::vector<TCrosswordShape>> shapes = CheckCrosswordRequest(request);
        if (!shapes) continue;
        bool printNow = AppMessageBox("Vuoi stampare subito tutti i sistemi ridotti su schedine ?",
                                      mfConfirmation | mfYesButton | mfNoButton) == cmYes;
        // The request to print is dropped when no slip printing is installed; the files are
        // generated all the same.
        if (printNow && !SlipCommands().PrintSlipsFromColumnFile.Filled()) {
            ShowFunctionNotActive();
            printNow = false;
        }
        TReducedCrosswordRun run;
        run.Shapes = *shapes;
        run.Numbers.Numbers = forecast->NumberOrder;
        run.Numbers.Percent = forecast->NumberPercent;
        run.MatricesDir = MatricesDirPath();
        run.ReadyDir = ReadySystemsDirPath();
        if (run.MatricesDir.empty() || run.ReadyDir.empty()) continue;
        run.Prefix = name;
        run.CostPerColumn = SystemState().CostPerColumn[size_t(game)];
        run.Choose = [](const TFittingMatrixList& list) { return ChooseReducedNumbers(list, "Ridotti Disponibili"); };
        run.Error = error;
        const std::string drawDate = WeeklyData().Enalotto.DrawDate.Text();
        TReducedCrosswordResult result;
        {
            // The callbacks below refer to this window, so they may be called only inside this
            // block. The result is declared outside it because the closing message needs it.
            TGenerationWindow window(0, 80);
            run.Progress = [&](const std::string& text) { window.Show(text); };
            run.StopRequested = [&] { return window.EscapePressed(); };
            run.Written = [&](const std::string& file, const std::string& line) {
                if (!printNow) return;
                // The receipt must be in place before the slips are printed and is released
                // straight after, so that it does not stay for a later print.
                SetReducedReceipt(ReducedEnalottoReceipt(line));
                SlipCommands().PrintSlipsFromColumnFile(run.ReadyDir, file, true, 6);
                ReleaseReducedReceipt();
            };
            run.Listed = [&](const TCrosswordGrid& grid, const std::string& vertical, const std::string& horizontal,
                             const std::string& cost) {
                // The listing goes to the report printer, so the paper is asked for once for each
                // finished crossword.
                AppMessageBoxText("Inserire la carta nella stampante dei tabulati", mfWarning | mfOKButton);
                PrintOnPort(ReportPortOf(game),
                            ReportPrintBytes(CrosswordListing(grid, false, ReportHeading(game, true, false, name), drawDate,
                                                              vertical, horizontal, cost),
                                             false));
            };
            result = GenerateReducedCrosswordSystems(run, RunTimeRandom());
            if (result.Stopped) error("Generazione sistemi interrotta !");
        }
        // The message names a range by its two ends, which works because the file numbers rise
        // during the run. It also appears after a stop, for the files already written.
        if (!printNow && !result.Files.empty())
            AppMessageBoxText("Puoi stampare uno ad uno i sistemi ridotti dal file " + result.Files.front() + " fino al file " +
                                  result.Files.back(),
                              mfWarning | mfOKButton);
    }
}
