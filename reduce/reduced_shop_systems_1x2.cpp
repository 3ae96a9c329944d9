// The reduced shop systems of Totocalcio and Totip.
#include "reduce/reduced_shop_systems_1x2.h"

#include <memory>

#include "conditions/condition_dialog_parts.h"
#include "core/system_state.h"
#include "expand/bank_columns.h"
#include "expand/expansion_family.h"
#include "reduce/matrix_commands.h"
#include "reduce/matrix_file.h"
#include "reduce/shop_system_commands.h"
#include "slips/slip_commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/filter_validator.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

void Error(const std::string& text) { AppMessageBoxText(text, mfError | mfOKButton); }

std::string SetText(uint8_t set)
{
    std::string t;
    if (set & 1) t += '1';
    if (set & 2) t += 'X';
    if (set & 4) t += '2';
    return t;
}

// The chooser of a group's matrix beside the forecast: the entry from 0, or nullopt (Cancel, or a
// choice outside the list).
std::optional<size_t> ChooseMatrix(TGame game, const TBankForecast& forecast, const TFittingMatrixList& list)
{
    if (!TProgram::Desktop) return std::nullopt;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 22), "Ridotti Disponibili");
    d->Options |= ofCentered;
    for (int m = 0; m < forecast.Rows; ++m) {
        const TRect r(2, m + 1, 6, m + 2);
        const std::string text = SetText(forecast.RowSets[size_t(m)]);
        const bool banded = game == TGame::Totip ? (m + 1) % 4 == 1 || (m + 1) % 4 == 2 : m < 3 || (m >= 6 && m < 9);
        if (banded) d->Insert(new TFrameColorText(r, text));
        else d->Insert(new TStaticText(r, text));
    }
    for (size_t i = 0; i < list.size(); ++i)
        d->Insert(new TStaticText(TRect(7, int(i) + 1, 41, int(i) + 2), list[i].Line));
    // two characters: all 18 entries can be chosen
    auto* choice = new TInputLine(TRect(52, 2, 57, 3), 2);
    choice->SetValidator(new TFilterValidator(TCharSet("0123456789")));
    choice->HelpCtx = 9133;
    TShortText<2> preset;
    preset.Assign(std::to_string(list.size()));
    choice->SetData(&preset);
    d->Insert(choice);
    d->Insert(new TLabel(TRect(43, 2, 51, 3), "~S~celta", choice));
    auto* ok = new TClickButton(TRect(43, 5, 57, 7), "O~K~", cmOK, bfDefault, 0);
    ok->HelpCtx = 1001;
    d->Insert(ok);
    auto* cancel = new TClickButton(TRect(43, 8, 57, 10), "Annulla", cmCancel, bfNormal, 0);
    cancel->HelpCtx = 1002;
    d->Insert(cancel);
    auto* help = new TClickButton(TRect(43, 11, 57, 13), "Aiuto", cmHelp, bfNormal, 0);
    help->HelpCtx = 9133;
    d->Insert(help);
    choice->Select();
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return std::nullopt;
    TShortText<2> typed;
    choice->GetData(&typed);
    const int n = ChoiceValue(typed.Text(), int(list.size()));
    if (n == 0) return std::nullopt;
    return size_t(n - 1);
}

}  // namespace

TForecastAnalysis1X2 DrawnSystemForecast1X2(const TDrawnBankSystem& system, int positions)
{
    TImmediateForecastRecord record{};
    for (int m = 0; m < positions; ++m) record.Signs[size_t(m)].Assign(system.SignTexts[size_t(m)]);
    // every sign text of a draw is one the analysis reads
    return *AnalyseForecast1X2(record, positions);
}

TFittingMatrixList ListGroupMatrices1X2(const std::string& matricesDir, const TBankGroup& group, int positions,
                                        int64_t costPerColumn)
{
    TForecastAnalysis1X2 size;
    size.Positions = positions;
    size.Triples = group.Triples;
    size.Doubles = group.Doubles;
    return ListFittingMatrices1X2(matricesDir, size, costPerColumn);
}

void RunReducedBankSystems1X2(bool conditioned)
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    std::string name;
    const TRect box(22, 8, 62, 15);
    if (InputFileNameBox(box, "Sistemi da Banco Ridotti", "Nome File", name, 5, 1339, 1340) == cmCancel || name.empty())
        return;
    if (!AcceptOutputName(name, 5)) return;
    int maxErrors = 1;
    if (conditioned) {
        const std::optional<int> typed = AskBankMaxErrors(true);
        if (!typed) return;
        maxErrors = *typed;
    }
    std::unique_ptr<TBankColumnTest> test;
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (conditioned) {
        test = PrepareBankColumnTest(game);
        if (!test) return;
    } else if (!family || !family->Prepare(game)) {
        return;
    }
    const TBankForecast forecast = *CurrentBankForecast(game);
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgSisBanco");
    if (!d || !TProgram::Desktop) return;
    d->Insert(new TStaticText(TRect(46, 1, 75, 2), "Dati Sistemi da Banco Ridotti"));
    InsertContestRowLabels(*d);
    InsertForecastColumn(*d);
    ShowPercentagesPane1X2(*d);
    auto table = LoadBankGroups1X2();
    d->SetData(table.data());
    for (;;) {
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) break;
        d->GetData(table.data());
        StoreBankGroups(table);
        const TBankGroupCheck check = CheckBankGroups(table, forecast);
        for (const std::string& message : check.Messages) Error(message);
        if (!check.Ok()) continue;

        bool printNow = AppMessageBox("Vuoi stampare subito tutti i sistemi ridotti su schedine ?", mfConfirmation | mfYesButton | mfNoButton) == cmYes;
        if (!printNow &&
            AppMessageBox("Vuoi stampare subito i cedolini dei ridotti su schedine ?", mfConfirmation | mfYesButton | mfNoButton) == cmYes)
            printNow = true;
        // the slips are printed by a part of the program that may not be there: said once
        if (printNow && !SlipCommands().PrintSlipsFromColumnFile.Filled()) {
            ShowFunctionNotActive();
            printNow = false;
        }
        const std::string matrices = MatricesDirPath();
        const std::string ready = ReadySystemsDirPath();
        if (matrices.empty() || ready.empty()) continue;
        const int64_t cost = SystemState().CostPerColumn[size_t(game)];
        std::vector<std::string> written;
        TBankGenerationReduced run{&forecast, check.Groups, matrices, ready, name, cost};
        run.Choose = [&](const TFittingMatrixList& list) { return ChooseMatrix(game, forecast, list); };
        if (conditioned)
            run.Passes = [&](std::span<const uint8_t, 32> list) { return test->Test(list, maxErrors); };
        {
            TGenerationWindow window(0, 80);
            run.Progress = [&](const std::string& text) { window.Show(text); };
            run.StopRequested = [&] { return window.EscapePressed(); };
            run.Written = [&](const std::string& file, const std::string& listLine, const TForecastAnalysis1X2& system) {
                written.push_back(file);
                if (!printNow) return;
                SetReducedReceipt(ReceiptLines1X2(system, listLine));
                SlipCommands().PrintSlipsFromColumnFile(ready, file, true, 0);
                ReleaseReducedReceipt();
            };
            if (GenerateReducedBankSystems1X2(run, RunTimeRandom()).Stopped) Error("Generazione sistemi interrotta !");
        }
        if (!printNow && !written.empty())
            AppMessageBoxText("Puoi stampare uno ad uno i sistemi ridotti dal file " + written.front() + " fino al file " +
                                  written.back(),
                              mfWarning | mfOKButton);
    }
}

TReducedBankResult GenerateReducedBankSystems1X2(const TBankGenerationReduced& run, TRandom& random)
{
    TReducedBankResult result;
    const TBankForecast& f = *run.Forecast;
    for (const TBankGroup& group : run.Groups) {
        const TFittingMatrixList list = ListGroupMatrices1X2(run.MatricesDir, group, f.Rows, run.CostPerColumn);
        // a size without a matrix is skipped without a word
        if (list.empty()) continue;
        const std::optional<size_t> chosen = run.Choose ? run.Choose(list) : std::optional<size_t>(0);
        if (!chosen) return result;
        TMatrixData matrix;
        if (ReadMatrixFile(run.MatricesDir + list[*chosen].FileName, f.Game, matrix) != TMatrixLoad::Ok) {
            FileDialogs().Error("Il file scelto risulta danneggiato.");
            return result;
        }
        for (uint32_t s = 1; s <= group.Count; ++s) {
            TDrawnBankSystem system;
            for (;;) {
                system = DrawBankSystem1X2(random, f, group);
                if (run.StopRequested && run.StopRequested()) {
                    result.Stopped = true;
                    return result;
                }
                if (!run.Passes || run.Passes(std::span<const uint8_t, 32>(system.List))) break;
            }
            const TForecastAnalysis1X2 drawn = DrawnSystemForecast1X2(system, f.Rows);
            const std::optional<TAppliedColumns> columns = ApplyMatrix1X2(drawn, matrix);
            if (!columns) {
                FileDialogs().Error("La matrice scelta non corrisponde al pronostico.");
                return result;
            }
            // never over a file of an earlier run: the numbers go on after the last one there
            const std::string file = NextNumberedFileName(run.ReadyDir, run.Prefix);
            if (run.Progress)
                run.Progress("Sto registrando in " + run.ReadyDir + file + " i sistemi " + group.Letter());
            if (!WriteAppliedColumns(f.Game, run.ReadyDir + file, *columns)) return result;
            result.Files.push_back(file);
            if (run.Written) run.Written(file, list[*chosen].Line, drawn);
        }
    }
    return result;
}
