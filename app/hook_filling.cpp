// Filling the hook tables at start.
#include "app/hook_filling.h"

#include <algorithm>

#include "app/bet_systems_app.h"
#include "app/command_rules.h"
#include "app/command_table.h"
#include "app/desk_application.h"
#include "app/game_switch.h"
#include "app/menu_marks.h"
#include "app/settings_dialogs.h"
#include "app/system_summary.h"
#include "archives/archive_commands.h"
#include "archives/archive_hooks_filling.h"
#include "archives/lotto_tool_hooks_filling.h"
#include "archives/number_situation_hooks_filling.h"
#include "archives/season_studies_hooks.h"
#include "check/analysis_hooks_filling.h"
#include "check/check_commands.h"
#include "check/check_hooks_filling.h"
#include "check/historical_check_hooks.h"
#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_window_services.h"
#include "conditions/filter_list_files.h"
#include "editors/forecast_advice.h"
#include "editors/method_band_editors.h"
#include "editors/auto_forecast_1x2.h"
#include "editors/plus_race_choice.h"
#include "editors/tris_dialog_run.h"
#include "expand/expansion_family.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_view.h"
#include "expand/method_ranking.h"
#include "gadgets/agenda_window.h"
#include "gadgets/gadget_commands.h"
#include "gadgets/gadget_hooks_filling.h"
#include "reduce/crosswords.h"
#include "reduce/reduced_crosswords.h"
#include "reduce/immediate_reduced_numbers.h"
#include "reduce/immediate_reduced_signs.h"
#include "reduce/immediate_reduced_totogol.h"
#include "reduce/matrix_catalogue.h"
#include "reduce/matrix_commands.h"
#include "reduce/matrix_conversions.h"
#include "reduce/reduction_commands.h"
#include "reduce/reduced_shop_systems_1x2.h"
#include "reduce/reduced_shop_systems_numbers.h"
#include "reduce/reduced_shop_systems_totogol.h"
#include "reduce/reduction_services.h"
#include "reduce/shop_system_commands.h"
#include "reduce/guaranteed_wins.h"
#include "reduce/reduction_parameters.h"
#include "reports/report_commands.h"
#include "reports/report_heading.h"
#include "reports/report_hooks_filling.h"
#include "reports/report_sources.h"
#include "slips/receipt_texts.h"
#include "slips/slip_hooks_filling.h"
#include "slips/slip_print_files.h"
#include "tv/menus.h"
#include "slips/slip_commands.h"
#include "slips/printer_port.h"
#include "slips/serial_port.h"
#include "slips/spooler.h"
#include "systems/column_file_choice.h"
#include "systems/column_file_dialog.h"
#include "systems/config_settings.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "systems/system_loading.h"
#include "systems/contest_estimates.h"
#include "systems/filter_file_choice.h"
#include "systems/filter_list_file_dialogs.h"
#include "systems/expected_payouts_dialog.h"
#include "systems/lindoret_estimate.h"
#include "systems/system_hooks.h"
#include "systems/weekly_data_commands.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "ui/file_name_indicator.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/print_list_dialog.h"
#include "ui/studies_dialog.h"
#include "ui/shell_state.h"
#include "ui/special_input_lines.h"

namespace {

// Null when there is no application yet or it is of another class, as dynamic_cast gives null in
// both cases; the hooks below that touch the desk test the result and then do nothing.
TDeskApplication* DeskApp()
{
    return dynamic_cast<TDeskApplication*>(TProgram::Application);
}

void FillConditionMarks()
{
    TConditionMarkHooks& marks = ConditionMarks();
    marks.UpdateConditionMarks = UpdateConditionMarks;
    // The kinds of forecast share one menu item, which MarkForecastItem handles; any other
    // condition is marked through the slot name in its kind's entry.
    marks.MarkConditionItem = [](TConditionKind kind) {
        const TConditionKindInfo& info = KindInfo(kind);
        if (info.IsForecast)
            MarkForecastItem();
        else
            MarkConditionSlotItem(info.SlotName);
    };
    marks.MarkRecoveryLevelsItem = MarkRecoveryLevelsItem;
    marks.MarkCrossedRecoveryLevelsItem = MarkCrossedRecoveryLevelsItem;
    marks.MarkLinksItem = MarkLinkItem;
    marks.MarkCrossLinksItem = MarkCrossLinkItem;
    marks.MarkCommentItem = MarkCommentItem;
    marks.SetForecastMenuDefaultFirst = SetForecastMenuDefaultFirst;
    marks.SetForecastMenuDefaultSecond = SetForecastMenuDefaultSecond;
}

void FillSystemHooks()
{
    TSystemHooks& hooks = SystemHooks();
    // The application and its indicator are looked up at each call, not when the table is filled:
    // CreateFileNameIndicator replaces the view on each change of game and RemoveGameViews leaves
    // it null in the main menu, so a stored pointer would go stale.
    hooks.RefreshFileNameIndicator = [] {
        if (TBetSystemsApp* app = MainApp(); app && app->FileNameIndicator)
            RefreshFileNameIndicator(app->FileNameIndicator);
    };
    // Copies the saver's delay, lines and kind from the desk into the settings record. Without a
    // desk application the record keeps the values it came with.
    hooks.CaptureDeskSettings = [](TConfigSettings& c) {
        if (const TDeskApplication* app = DeskApp()) {
            c.SaverDelay = app->SaverDelay;
            for (size_t i = 0; i < c.SaverLines.size(); ++i)
                c.SaverLines[i].Assign(app->SaverLines[i]);
            c.SaverKind = app->SaverKind;
        }
    };
    // The exact reverse of CaptureDeskSettings; a field added to one has to be added to the other,
    // or it would be lost on the way out or back.
    hooks.ApplyDeskSettings = [](const TConfigSettings& c) {
        if (TDeskApplication* app = DeskApp()) {
            app->SaverDelay = c.SaverDelay;
            for (size_t i = 0; i < c.SaverLines.size(); ++i)
                app->SaverLines[i] = c.SaverLines[i].Text();
            app->SaverKind = c.SaverKind;
        }
    };
    hooks.PlaceHeapView = [] {
        if (TDeskApplication* app = DeskApp(); app && app->HeapView) {
            const int w = Screen().Width();
            // Sixteen columns that end where HeapViewBounds ends: on a screen of 80 columns
            // (54,0)-(70,1), which leaves the last ten columns of the top line free.
            app->HeapView->SetBounds(TRect(w - 26, 0, w - 10, 1));
            // SelectGame inserts the view hidden, so in a game it becomes visible here; in the
            // main menu its visibility is left as it is.
            if (Shell().CurrentGame != TGame::None)
                app->HeapView->Show();
        }
    };
    hooks.LoadScreenFont = [](const std::string& fileName) {
        if (TDeskApplication* app = DeskApp()) app->LoadScreenFont(fileName);
    };
    hooks.PrepareAllConditions = [](TGame game) {
        const TExpansionFamily* family = ExpansionFamilyOf(game);
        // A game without an expansion family, or whose family has no preparer, has nothing to
        // prepare and counts as success.
        return family && family->PrepareConditions ? family->PrepareConditions(game) : true;
    };
    hooks.ScrutinizeContest = [] { CheckCommands().ScrutinizeContest(); };
}

void FillExpansionHooks()
{
    TExpansionHooks& hooks = ExpansionHooks();
    hooks.ValidateReduction = ValidateReduction;
    hooks.SetupCondensation = SetupCondensation;
    hooks.IntermediatePassFor = IntermediatePassFor;
    hooks.ReduceExpandedColumns = ReduceExpandedColumns;
    hooks.CondenseExpandedColumns = CondenseExpandedColumns;
    hooks.ViewResultColumns = ViewResultColumns;
    // These wrappers read the entry of the command table when they are called, so they follow
    // whatever is stored there at that moment; copying the entry here would freeze the value it
    // has now, before FillReportHooks and FillCheckHooks have run.
    hooks.ShowGuaranteedWins = [] { CheckCommands().ShowGuaranteedWins(); };
    hooks.WriteSystemReport = [] { ReportCommands().WriteSystemReport(); };
    hooks.PrintSystemReport = [] { ReportCommands().PrintSystemReport(); };
    hooks.WriteSystemSummary = [](std::string& text, bool printerCodes, bool extraCodes) {
        ReportCommands().WriteSystemSummary(text, printerCodes, extraCodes);
    };
    hooks.BlankReceiptTexts = BlankReceiptTexts;
    hooks.LoadPreviousContestResult = [](TGame game) { ArchiveCommands().LoadPreviousContestResult(game); };
    // Only sets the desk's flag; SaverDelay and the rest of the saver's settings stay as they are,
    // so allowing the saver again brings back the user's choice.
    hooks.SetSaverAllowed = [](bool allowed) {
        if (TDeskApplication* app = DeskApp())
            app->SaverEnabled = allowed;
    };
    // The filter of an existing column file and the on-screen view of the expanded columns.
    hooks.OpenFilterColumnFile = ChooseFilterColumnFile;
    hooks.InitExpansionView = InitExpansionView;
    hooks.AddColumnToView = [](TGame game, const SignMasks& column) { AddColumnToView(game, column); };
    hooks.ShowViewPage = [](TGame game, ExpansionRunState& state) { ShowViewPage(game, state); };
    hooks.AddTicketToView = [](const TTrisTicketRecord& ticket, ExpansionRunState& state) {
        AddTicketToView(ticket, state);
    };
    hooks.AddNumbersToView = [](TGame game, const NumberSetWords& words, ExpansionRunState& state) {
        AddNumbersToView(game, words, state);
    };
    hooks.ShowExpandedTicketsWindow = [](TGame game) { ShowExpandedTicketsWindow(game); };
}

void FillReductionCommands()
{
    TReductionCommands& reduction = ReductionCommands();
    // Every entry takes the function of the same name, so a new command needs its function, its
    // header above and a line here. The signatures have to agree with the members of the table,
    // which the compiler checks.
    reduction.NewMatrix1X2 = NewMatrix1X2;
    reduction.NewMatrixNumbers = NewMatrixNumbers;
    reduction.LoadMatrix1X2 = LoadMatrix1X2;
    reduction.LoadMatrixNumbers = LoadMatrixNumbers;
    reduction.ConvertMatrixToColumns = ConvertMatrixToColumns;
    reduction.ConvertColumnsToMatrix = ConvertColumnsToMatrix;
    reduction.ShowMatrixCatalogue = ShowMatrixCatalogue;
    reduction.PrintMatrixCatalogue = PrintMatrixCatalogue;
    reduction.RunImmediateReduced1X2 = RunImmediateReduced1X2;
    reduction.RunImmediateReducedTotogol = RunImmediateReducedTotogol;
    reduction.RunImmediateReducedLotto = RunImmediateReducedLotto;
    reduction.RunImmediateReducedEnalotto = RunImmediateReducedEnalotto;
    reduction.RunBankSystems = RunBankSystems;
    reduction.RunCrosswordSystems = RunCrosswordSystems;
    reduction.RunReducedCrosswordSystems = RunReducedCrosswordSystems;
    reduction.RunReducedBankSystems1X2 = RunReducedBankSystems1X2;
    reduction.RunReducedBankSystemsTotogol = RunReducedBankSystemsTotogol;
    reduction.RunReducedBankSystemsLotto = RunReducedBankSystemsLotto;
    reduction.RunReducedBankSystemsEnalotto = RunReducedBankSystemsEnalotto;
}

void FillSettingsDialogs()
{
    TSettingsDialogs& dialogs = SettingsDialogs();
    dialogs.ExecGameSettingsDialog = ExecGameSettingsDialog;
    dialogs.ExecFormatSettingsDialog = ExecFormatSettingsDialog;
    dialogs.ExecFormatSettingsTotogolDialog = ExecFormatSettingsTotogolDialog;
    dialogs.ExecDesktopSettingsDialog = ExecDesktopSettingsDialog;
    dialogs.ExecUserOptionsDialog = ExecUserOptionsDialog;
    dialogs.ShowSystemSummary = ShowSystemSummary;
}

// The dialogs of the shell that reach up: the study buttons run the studies of the command table, the
// print lists print under the reports' heading on the printer ports.
void FillShellDialogHooks()
{
    StudiesDialogHooks().RunStudy = [](uint16_t command) { RunTableCommand(command); };
    TPrintListHooks& print = PrintListHooks();
    // The heading is assigned, not appended: what the string held before is lost. The game is the
    // one current when the list is printed.
    print.PrintReportHeader = [](std::string& heading) { heading = ReportHeading(Shell().CurrentGame, true, false, {}); };
    // The opener is fetched at each call, so one put in later is used from then on.
    print.OpenPrinterPort = [](int port, std::string& error) { return PrinterPortOpener()(port, error); };
}

// What the reports read of the reduction: its guarantee and the tables of guaranteed wins.
void FillReportSources()
{
    TReportSources& sources = ReportSources();
    sources.ReductionGuarantee = [](TGame game, uint8_t& startNeed, uint8_t& tolerance) {
        // Worked out anew at each call from the present settings of the game, so a report shows
        // the guarantee as it stands and nothing has to be refreshed here when the settings
        // change.
        const TReductionParameters p = ReductionParametersFor(game, ReductionSettings(game));
        startNeed = p.StartNeed;
        // Brought into 0..255 before the narrowing: 300 becomes 255, where a bare cast would give
        // 44, and -1 becomes 0 instead of 255.
        tolerance = uint8_t(std::clamp(p.Tolerance, 0, 255));
    };
    // The tables differ in their number of indices, so the caller passes three and the ones a
    // table does not use are ignored: Totip reads a, b and c, Totocalcio and Totogol a and b, the
    // two Rest tables only a. An index outside the table gives 0 and not a failure.
    sources.GuaranteedWinsCell = [](TGuaranteedWinsTable table, int a, int b, int c) -> uint32_t {
        const TGuaranteedWins& w = GuaranteedWins();
        const auto in = [](int i, size_t n) { return i >= 0 && size_t(i) < n; };
        switch (table) {
        case TGuaranteedWinsTable::Totocalcio:
            // The test of a comes first and shields the one of b: with an empty table it fails, so
            // row 0, whose length stands for all the rows, is not touched.
            return in(a, w.Totocalcio.size()) && in(b, w.Totocalcio[0].size()) ? w.Totocalcio[size_t(a)][size_t(b)] : 0;
        case TGuaranteedWinsTable::Totip:
            return in(a, w.Totip.size()) && in(b, w.Totip[0].size()) && in(c, w.Totip[0][0].size())
                       ? w.Totip[size_t(a)][size_t(b)][size_t(c)]
                       : 0;
        case TGuaranteedWinsTable::TotipRest: return in(a, w.TotipRest.size()) ? w.TotipRest[size_t(a)] : 0;
        case TGuaranteedWinsTable::Totogol:
            return in(a, w.Totogol.size()) && in(b, w.Totogol[0].size()) ? w.Totogol[size_t(a)][size_t(b)] : 0;
        case TGuaranteedWinsTable::TotogolRest: return in(a, w.TotogolRest.size()) ? w.TotogolRest[size_t(a)] : 0;
        }
        return 0;
    };
}

// The method groups of Totocalcio: the week's percentages for their editors, their rankings after a
// system is loaded; the forecast advice of the advice fields.
void FillMethodGroupHooks()
{
    BandEditorHooks().ConvertWeeklyPercentages = ConvertWeeklyPercentages;
    SystemHooks().ComputeMethodRankings = [] {
        ComputeFuturoProducts();
        ComputeSectionProducts();
    };
    AdviceHooks().RunForecastAdvice = RunForecastAdvice;
    AdviceHooks().RunSignAdvice = RunSignAdvice;
}

// The slip printing's look at the game's directories, the column-file chooser and a Totip system's
// Corsa+ choice.
void FillSlipPrintFiles()
{
    TSlipPrintFiles& files = SlipPrintFiles();
    // The result is the directory actually reached, read after the change, and an empty string
    // means that it could not be entered. LeaveColumnsDir is the counterpart for when the files
    // are dealt with.
    files.EnterColumnsDir = [](const std::string& dir) { return EnterColumnsDir(dir) ? CurrentDirectory() : std::string(); };
    files.LeaveColumnsDir = [] { LeaveColumnsDir(); };
    files.ChooseColumnFile = [](const std::string& dir, const std::string& mask, std::string& fullName) {
        // Only the directory and the mask are set; the other fields of the request keep their
        // defaults. The chosen name comes back in fullName, and the result of ChooseColumnFileIn
        // is passed on as it is.
        TColumnFileRequest request;
        request.Dir = dir;
        request.Mask = mask;
        return ChooseColumnFileIn(request, fullName);
    };
    files.ReadPlusRacesTotip = [](const std::string& name, TPlusRaceSelection& selection) {
        return ReadPlusRacesTotip(name, selection);
    };
}

// The agenda's choice of its file, on the program's file dialog.
std::string ChooseAgendaFile(const std::string& mask, const std::string& title)
{
    TProgram* app = TProgram::Application;
    // An empty string stands for every way of ending without a file: no application or desktop, a
    // dialog that is not valid, or Cancel.
    if (!app || !TProgram::Desktop) return {};
    TView* v = app->ValidView(new TColumnFileDialog(mask, title, "~N~ome", fdOKButton, 249, hcAgendaChooseFile,
                                                    hcAgendaChooseFile, hcAgendaChooseFile, hcAgendaChooseFile));
    if (!v) return {};
    // ValidView hands back the very dialog it was given or null, so the cast to its known class
    // holds.
    auto* dialog = static_cast<TColumnFileDialog*>(v);
    std::string chosen;
    // The name has to be read while the dialog still exists; ExecView does not dispose of it,
    // which is why it is deleted here.
    if (TProgram::Desktop->ExecView(dialog) != cmCancel) chosen = dialog->GetFileName();
    delete dialog;
    return chosen;
}

}  // namespace

// The functions above store functions and lambdas that look up the application only when they are
// called, so they can run before it exists. A hook used before this function has run finds its
// table without these entries, so the call belongs at the start.
void FillHookTables()
{
    FillConditionMarks();
    FillSystemHooks();
    FillExpansionHooks();
    FillSettingsDialogs();
    FillShellDialogHooks();
    ForecastTools().ExecPlusRacesDialog = ExecPlusRacesDialog;
    // The entries of ForecastTools have general names, while three of the functions behind them
    // are the 1X2 ones.
    ForecastTools().ExecAutoForecastDialog = ExecAutoForecastTool1X2;
    ForecastTools().AddForecastSign = AddForecastSignTool1X2;
    ForecastTools().RemoveForecastSign = RemoveForecastSignTool1X2;
    ContestEstimates().ShowExpectedPayoutsDialog = ShowExpectedPayoutsDialog;
    ContestEstimates().EstimateLindoretPercentages = EstimateLindoretPercentages;
    FillReductionCommands();
    // The file dialogs of the filter lists.
    FilterListFiles().CreateFilterListFile = CreateFilterListFileDialog;
    FilterListFiles().OpenFilterListFile = OpenFilterListFileDialog;
    FillMethodGroupHooks();
    FillReportHooks();
    FillReportSources();
    FillArchiveHooks();
    FillSeasonStudyHooks();
    FillCheckHooks();
    FillHistoricalCheckHooks();
    FillAnalysisHooks();
    FillLottoToolHooks();
    FillNumberSituationHooks();
    FillSerialPortHooks();
    FillSlipHooks();
    FillSlipPrintFiles();
    // a greyed item chosen from a menu says what it waits for
    DisabledMenuChoice() = {CommandWaitsWithAReason, TellWhyCommandWaits};
    FillGadgetHooks();
    // Set after FillGadgetHooks, so that this choice stands whatever that function stored in the
    // table.
    GadgetCommands().ChooseAgendaFile = ChooseAgendaFile;
    // The tables of the subsystems not built yet, whose hooks nobody fills so far.
    CheckCommands();
    ConditionWindows();
    GadgetCommands();
    ReductionCommands();
    ReportCommands();
    SlipCommands();
    Spooler();
    // The Tris dialogs' race header and horse grid, for the Link dialogs too.
    TrisDialogParts().InsertRaceHeaderTris = InsertRaceHeaderTris;
    TrisDialogParts().InsertHorseGridTris = InsertHorseGridTris;
}
