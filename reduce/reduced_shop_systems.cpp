// The reduced shop systems' run and command.
#include "reduce/reduced_shop_systems.h"

#include <memory>

#include "expand/bank_columns.h"
#include "expand/expansion_family.h"
#include "reduce/matrix_commands.h"
#include "reduce/matrix_file.h"
#include "reduce/shop_system_commands.h"
#include "slips/slip_commands.h"
#include "slips/slip_print_state.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/filter_validator.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Draws reduced systems for groups of a bank forecast, applies a stored matrix to each and writes
// it as a numbered column file. The command asks for name, groups and printing, and hands the
// game's own steps (list, choose, draw, apply, receipt) to the generator as parts. The generator
// calls back for progress, for stopping and after every file, when the command may print slips.
// The forecast must be prepared before it is copied, and the slip print state is set just before a
// batch and put back after it.
void Error(const std::string& text) { AppMessageBoxText(text, mfError | mfOKButton); }

// Any answer but yes, a closed box included, counts as no.
bool Yes(const char* question) { return AppMessageBox(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes; }

}  // namespace

TReducedBankResult GenerateReducedBankSystems(const TBankGenerationReduced& run, TRandom& random)
{
    TReducedBankResult result;
    for (const TBankGroup& group : run.Groups) {
        const TFittingMatrixList list = run.Parts.List(group);
        // a size without a matrix is skipped without a word
        if (list.empty()) continue;
        // Without a chooser the first matrix is taken. A refused choice ends the whole run and not
        // only this group, and the files written so far stay in the result. A chosen index must
        // lie within the list, as it is used directly below.
        const std::optional<size_t> chosen = run.Parts.Choose ? run.Parts.Choose(list) : std::optional<size_t>(0);
        if (!chosen) return result;
        TMatrixData matrix;
        if (ReadMatrixFile(run.MatricesDir + list[*chosen].FileName, run.Game, matrix) != TMatrixLoad::Ok) {
            FileDialogs().Error("Il file scelto risulta danneggiato.");
            return result;
        }
        for (uint32_t s = 1; s <= group.Count; ++s) {
            TDrawnBankSystem system;
            // Draws again until a system passes the conditions. The stop is asked after each draw,
            // before the test, because strict conditions may turn down system after system;
            // without it the loop might never be left. The system just drawn is then dropped.
            for (;;) {
                system = run.Parts.Draw(random, group);
                if (run.StopRequested && run.StopRequested()) {
                    result.Stopped = true;
                    return result;
                }
                if (!run.Passes || run.Passes(std::span<const uint8_t, 32>(system.List))) break;
            }
            // No columns means that the matrix does not fit the drawn system. As the group keeps
            // its matrix, the run ends here instead of drawing another.
            const std::optional<TAppliedColumns> columns = run.Parts.Apply(system, matrix);
            if (!columns) {
                FileDialogs().Error("La matrice scelta non corrisponde al pronostico.");
                return result;
            }
            // Taken only now, with the file before it already on disk, so that the numbering moves
            // on by one each time.
            const std::string file = NextNumberedFileName(run.ReadyDir, run.Prefix);
            if (run.Progress) run.Progress("Sto registrando in " + run.ReadyDir + file + " i sistemi " + group.Letter() + ")");
            if (!WriteAppliedColumns(run.Game, run.ReadyDir + file, *columns)) return result;
            result.Files.push_back(file);
            // Parts that make no receipt pass an empty one, so the callback is told of every file
            // either way.
            if (run.Written) run.Written(file, run.Parts.Receipt ? run.Parts.Receipt(system, list[*chosen].Line) : std::vector<std::string>{});
        }
    }
    return result;
}

// The caller's decoration goes in before the list and the buttons. The dialog owns the views
// inserted into it and frees them when it is destroyed.
std::optional<size_t> ChooseReducedBankMatrix(const TFittingMatrixList& list, const std::function<void(TDialog&)>& decorate)
{
    if (!TProgram::Desktop || list.empty()) return std::nullopt;
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 22), "Ridotti Disponibili");
    d->Options |= ofCentered;
    if (decorate) decorate(*d);
    // Entry i stands on row i + 1, so the first line is on row 1 and answers to the number 1.
    // Lines are cut at 35 characters, the width of the column.
    for (size_t i = 0; i < list.size(); ++i)
        d->Insert(new TStaticText(TRect(7, int(i) + 1, 42, int(i) + 2), list[i].Line.substr(0, 35)));
    // two characters: every one of the 18 entries can be chosen
    auto* choice = new TInputLine(TRect(52, 2, 57, 3), 2);
    choice->SetValidator(new TFilterValidator(TCharSet("0123456789")));
    choice->HelpCtx = 9133;
    // The field starts at the number of entries, so OK at once takes the last one: with 12 entries
    // it shows 12. The record has two characters, like the input line it is copied to.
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
    // Brings the focus back to the number after the buttons were inserted.
    choice->Select();
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return std::nullopt;
    TShortText<2> typed;
    choice->GetData(&typed);
    // Numbers are typed from 1, so 3 gives index 2; a value of 0 is treated as no choice, just
    // like cancel.
    const int n = ChoiceValue(typed.Text(), int(list.size()));
    if (n == 0) return std::nullopt;
    return size_t(n - 1);
}

void RunReducedBankSystems(bool conditioned, const TReducedBankCommand& command)
{
    const TGame game = Shell().CurrentGame;
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (!family || !CurrentBankForecast(game)) {
        ShowFunctionNotActive();
        return;
    }
    std::string name;
    // An empty name ends the command without a message, as cancel does.
    if (InputFileNameBox(TRect(22, 8, 62, 15), "Sistemi da Banco Ridotti", "Nome File", name, 5, 1339, 1340) == cmCancel ||
        name.empty())
        return;
    if (!AcceptOutputName(name, 5)) return;
    int maxErrors = 1;
    std::unique_ptr<TBankColumnTest> test;
    // A conditioned run needs its column test prepared, a plain one the preparation of the game's
    // family. Giving up or failing in either ends the command before a dialog is shown.
    if (conditioned) {
        const std::optional<int> typed = AskBankMaxErrors(true);
        if (!typed) return;
        maxErrors = *typed;
        test = PrepareBankColumnTest(game);
        if (!test) return;
    } else if (!family->Prepare(game)) {
        return;
    }
    // A copy, taken after the preparation, so all the rounds of the dialog work on the same
    // forecast.
    const TBankForecast forecast = *CurrentBankForecast(game);
    std::unique_ptr<TDialog> d = LoadResource<TDialog>(command.DialogKey);
    if (!d || !TProgram::Desktop) return;
    // Done once outside the loop, so that what was typed is still there when the dialog returns.
    command.Prepare(*d);
    for (;;) {
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) break;
        // All the messages are shown, not just the first, and then the dialog comes back unless
        // the check is passed.
        const TBankGroupCheck check = command.ReadGroups(*d);
        for (const std::string& message : check.Messages) Error(message);
        if (!check.Ok()) continue;

        bool printNow = Yes("Vuoi stampare subito tutti i sistemi ridotti su schedine ?");
        // Printing only receipts is offered when full slips are refused. It also turns printNow
        // on, since both go through the same printing call.
        bool receiptsOnly = false;
        if (!printNow && command.AsksReceipts && Yes("Vuoi stampare subito i cedolini dei ridotti su schedine ?"))
            printNow = receiptsOnly = true;
        // the slips are printed by a part of the program that may not be there: said once
        if (printNow && !SlipCommands().PrintSlipsFromColumnFile.Filled()) {
            ShowFunctionNotActive();
            printNow = false;
        }
        TBankGenerationReduced run;
        run.Game = game;
        run.MatricesDir = MatricesDirPath();
        run.ReadyDir = ReadySystemsDirPath();
        if (run.MatricesDir.empty() || run.ReadyDir.empty()) continue;
        // The parts are made from the matrices directory, so they come after the test that it is
        // not empty.
        run.Parts = command.MakeParts(forecast, run.MatricesDir);
        run.Groups = check.Groups;
        run.Prefix = name;
        // Left unset for a plain run, and the generator then takes every draw. The test and the
        // limit are held by reference and outlive the run.
        if (conditioned) run.Passes = [&](std::span<const uint8_t, 32> list) { return test->Test(list, maxErrors); };
        TReducedBankResult result;
        {
            TGenerationWindow window(0, 80);
            run.Progress = [&](const std::string& text) { window.Show(text); };
            run.StopRequested = [&] { return window.EscapePressed(); };
            run.Written = [&](const std::string& file, const std::vector<std::string>& receipt) {
                if (!printNow) return;
                SetReducedReceipt(receipt);
                SlipCommands().PrintSlipsFromColumnFile(run.ReadyDir, file, true, game == TGame::Enalotto ? 6 : 0);
                ReleaseReducedReceipt();
            };
            // a batch of receipts sends the printer's set-up with its first receipt only
            SlipPrint().ReceiptsOnly = receiptsOnly;
            // Both flags follow the choice of this round and must be set before the generator
            // runs, as its Written callback prints while files are still being made.
            SlipPrint().FirstReceiptPending = receiptsOnly;
            // The total starts from zero for each batch, so a second round does not add to the
            // first.
            SlipPrint().PrintTotalCost = 0;
            result = GenerateReducedBankSystems(run, RunTimeRandom());
            // Put back even after a stop or a failure, which the generator reports by returning,
            // so that later prints are not taken for receipts.
            SlipPrint().ReceiptsOnly = false;
            SlipPrint().FirstReceiptPending = false;
            if (result.Stopped) Error("Generazione sistemi interrotta !");
        }
        // Shown only when nothing was printed on the way, as the files then still wait to be
        // printed. A run that wrote none has no first and last name to give.
        if (!printNow && !result.Files.empty())
            AppMessageBoxText("Puoi stampare uno ad uno i sistemi ridotti dal file " + result.Files.front() + " fino al file " +
                                  result.Files.back(),
                              mfWarning | mfOKButton);
    }
}
