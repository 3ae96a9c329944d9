// The command table and TBetSystemsApp::HandleEvent: the one road from the menus, the status line,
// the tool bar and the commands the program posts to the operations of every subsystem.
#include "app/command_table.h"

#include <array>
#include <unordered_map>

#include "app/bet_systems_app.h"
#include "app/game_switch.h"
#include "app/help_commands.h"
#include "app/menu_marks.h"
#include "app/program_settings.h"
#include "app/run_time_errors.h"
#include "app/settings_dialogs.h"
#include "archives/archive_commands.h"
#include "check/check_commands.h"
#include "conditions/condition_dispatch.h"
#include "conditions/link_commands.h"
#include "conditions/link_recount.h"
#include "core/game_tables.h"
#include "core/system_state.h"
#include "expand/expansion_commands.h"
#include "gadgets/gadget_commands.h"
#include "reduce/reduction_commands.h"
#include "reports/report_commands.h"
#include "slips/slip_commands.h"
#include "systems/column_file_commands.h"
#include "systems/column_file_viewing.h"
#include "systems/conversion_settings.h"
#include "systems/settings_files.h"
#include "systems/system_commands.h"
#include "systems/system_menu_commands.h"
#include "systems/weekly_data_commands.h"
#include "tv/codepage.h"
#include "tv/menus.h"
#include "tv/sound.h"
#include "ui/game_directories.h"
#include "ui/io_result.h"
#include "ui/message_box.h"
#include "ui/program_commands.h"
#include "ui/shell_state.h"

namespace {

std::string lastOperation;

// The Totogol matrices ("R" and four and two wildcards) and every matrix file of Totogol.
constexpr const char* kTotogolMatrices = "R\?\?\?\?-\?\?.MAT";
constexpr const char* kTotogolMatrixFiles = "R\?\?\?\?-*.MAT";

int Game()
{
    return Shell().CurrentGame;
}

// Every operation the table runs goes through here, so that the last one can be told.
template <class F>
void Call(std::string name, F&& operation)
{
    lastOperation = std::move(name);
    operation();
}

std::string WithArgument(const char* name, int argument)
{
    return std::string(name) + " " + std::to_string(argument);
}

std::string SystemMask()
{
    return "*" + std::string(GameExtensions[size_t(IsGame(Game()) ? Game() : 0)]);
}

struct TTable {
    std::vector<uint16_t> codes;
    std::unordered_map<uint16_t, std::function<void()>> rows;

    // A code given twice keeps its first row: the first match runs.
    void Add(uint16_t code, std::function<void()> run)
    {
        if (rows.contains(code)) return;
        codes.push_back(code);
        rows.emplace(code, std::move(run));
    }
    template <class F>
    void Op(uint16_t code, const char* name, F operation)
    {
        Add(code, [name, operation] { Call(name, operation); });
    }
};

// The sign games, Totogol, Tris, Enalotto and Lotto each name their own operation in a row; a game the
// row does not name does nothing.
struct TPerGame {
    std::string name;
    std::function<void()> run;
};

std::function<void()> PerGame(std::array<TPerGame, 7> byGame)
{
    return [byGame] {
        int g = Game();
        if (IsGame(g) && byGame[size_t(g)].run) Call(byGame[size_t(g)].name, byGame[size_t(g)].run);
    };
}

void SaveCurrentSystem()
{
    int g = Game();
    if (!IsGame(g)) return;
    const std::string& name = SystemState().SystemFileNames[size_t(g)];
    if (name == UntitledSystemName(g))
        Call("SaveBetSystemAs " + name, [&] { SaveBetSystemAs(name); });
    else
        Call("SaveBetSystem", [g] { SaveBetSystem(g); });
}

void ClearCurrentSystem()
{
    if (!IsGame(Game())) return;
    lastOperation = "AppMessageBox";
    if (AppMessageBox("Sei sicuro di volere azzerare di dati del sistema attualmente in memoria ?"_cp,
                      mfConfirmation | mfYesButton | mfNoButton) != cmYes)
        return;
    Call("ResetBetSystem", [] {
        ResetBetSystem();
        CountLinks();
        UpdateConditionMarks();
    });
}

void AddStudies(TTable& t)
{
    // Totocalcio and Totip (6006 and 6012 are not in the table; 6024 is the study interval)
    t.Op(6003, "StudySignBoxes1X2", [] { ArchiveCommands().StudySignBoxes1X2(); });
    t.Op(6004, "StudySignCounts1X2", [] { ArchiveCommands().StudySignCounts1X2(); });
    t.Op(6005, "StudySignFormulas1X2", [] { ArchiveCommands().StudySignFormulas1X2(); });
    t.Op(6007, "StudyFormulasCPD1X2", [] { ArchiveCommands().StudyFormulasCPD1X2(); });
    t.Op(6008, "StudyConsecutivesIndividual1X2", [] { ArchiveCommands().StudyConsecutivesIndividual1X2(); });
    t.Op(6009, "StudyConsecutivesGlobal1X2", [] { ArchiveCommands().StudyConsecutivesGlobal1X2(); });
    t.Op(6010, "StudyInterruptionsGeneral1X2", [] { ArchiveCommands().StudyInterruptionsGeneral1X2(); });
    t.Op(6011, "StudyInterruptionsPartial1X2", [] { ArchiveCommands().StudyInterruptionsPartial1X2(); });
    t.Op(6013, "StudySymmetriesGeneral1X2", [] { ArchiveCommands().StudySymmetriesGeneral1X2(); });
    t.Op(6014, "StudySymmetriesPartial1X2", [] { ArchiveCommands().StudySymmetriesPartial1X2(); });
    t.Op(6015, "StudyParallelsGeneral1X2", [] { ArchiveCommands().StudyParallelsGeneral1X2(); });
    t.Op(6016, "StudyParallelsPartial1X2", [] { ArchiveCommands().StudyParallelsPartial1X2(); });
    t.Op(6017, "StudySymmetriesPlusParallels1X2", [] { ArchiveCommands().StudySymmetriesPlusParallels1X2(); });
    t.Op(6020, "StudyRepetitions1X2", [] { ArchiveCommands().StudyRepetitions1X2(); });
    t.Op(6021, "StudyEvenOddGroups1X2", [] { ArchiveCommands().StudyEvenOddGroups1X2(); });
    t.Op(6022, "StudyGroupsPerSign1X2", [] { ArchiveCommands().StudyGroupsPerSign1X2(); });
    t.Op(6023, "StudyGroupLengths1X2", [] { ArchiveCommands().StudyGroupLengths1X2(); });
    t.Op(6036, "ShowArchiveSummary", [] { ArchiveCommands().ShowArchiveSummary(); });
    t.Add(6037, [] { Call("ComputeStatisticPercentages1X2 1", [] { ArchiveCommands().ComputeStatisticPercentages1X2(true); }); });
    TArchiveCommands& archives = ArchiveCommands();
    using TStudy = THook<void(uint8_t)>;
    auto withKind = [&t](uint16_t code, const char* name, TStudy& study, uint8_t kind) {
        t.Add(code, [=, &study] { Call(WithArgument(name, kind), [=, &study] { study(kind); }); });
    };
    withKind(6018, "StudyConvergence1X2", archives.StudyConvergence1X2, 1);
    withKind(6019, "StudyConvergence1X2", archives.StudyConvergence1X2, 2);
    for (uint8_t k = 1; k <= 3; ++k) withKind(uint16_t(6024 + k), "StudySignPairs1X2", archives.StudySignPairs1X2, k);
    for (uint8_t k = 1; k <= 4; ++k) withKind(uint16_t(6027 + k), "StudySignTriples1X2", archives.StudySignTriples1X2, k);
    for (uint8_t k = 1; k <= 4; ++k) withKind(uint16_t(6031 + k), "StudySignQuads1X2", archives.StudySignQuads1X2, k);

    // Totogol: the kind of each code (6337 is the deletion from the archive, tested before)
    struct TKindRun {
        uint16_t first, last;
        uint8_t firstKind;
    };
    auto runs = [&](std::initializer_list<TKindRun> list, const char* name, TStudy& study) {
        for (const TKindRun& r : list)
            for (uint16_t c = r.first; c <= r.last; ++c) withKind(c, name, study, uint8_t(r.firstKind + (c - r.first)));
    };
    runs({{6303, 6303, 1}, {6304, 6304, 2}, {6325, 6328, 3}, {6305, 6311, 7}, {6329, 6336, 14}, {6312, 6324, 22},
          {6301, 6301, 35}, {6302, 6302, 36}, {6338, 6345, 37}},
         "StudyArchiveTotogol", archives.StudyArchiveTotogol);
    runs({{6401, 6414, 1}}, "StudyArchiveTris", archives.StudyArchiveTris);
    // Lotto and Enalotto (6513-6516, 6521 and 6522 are the tools; 6517-6520 and the rest of 6523-6530
    // are not in the table)
    runs({{6502, 6502, 1}, {6503, 6503, 2}, {6531, 6534, 3}, {6504, 6512, 7}, {6525, 6525, 16}, {6535, 6543, 17}},
         "StudyArchiveLottoEnalotto", archives.StudyArchiveLottoEnalotto);
}

TTable BuildTable()
{
    TTable t;
    auto app = MainApp;
    t.Op(cmAbout, "ExecAboutDialog", ExecAboutDialog);
    t.Op(cmUserHeading, "ExecUserDialog", ExecUserDialog);
    for (auto [code, game] : {std::pair{cmSettingsTotocalcio, 1}, {cmSettingsTotogol, 4}, {cmSettingsTotip, 2},
                              {cmSettingsTris, 5}, {cmSettingsLotto, 6}, {cmSettingsEnalotto, 3}})
        t.Add(code, [game] { Call(WithArgument("ExecGameSettingsDialog", game), [game] { SettingsDialogs().ExecGameSettingsDialog(game); }); });
    t.Add(cmPrintFormats, [] {
        if (Game() == GameTotogol)
            Call("ExecFormatSettingsTotogolDialog", [] { SettingsDialogs().ExecFormatSettingsTotogolDialog(); });
        else
            Call("ExecFormatSettingsDialog", [] { SettingsDialogs().ExecFormatSettingsDialog(); });
    });
    t.Op(cmDesktopSettings, "ExecDesktopSettingsDialog", [] { SettingsDialogs().ExecDesktopSettingsDialog(); });
    t.Op(cmProgramOptions, "ExecUserOptionsDialog", [] { SettingsDialogs().ExecUserOptionsDialog(); });
    t.Op(cmColors, "EditColors", [app] { app()->EditColors(); });
    t.Op(cmVideoMode, "EditVideoMode", [app] {
        app()->EditVideoMode();
        if (Game() != 0) MoveFileNameIndicator();
    });
    t.Op(cmMouseOptions, "EditMouseOptions", [app] { app()->EditMouseOptions(); });
    t.Op(cmToggleMenuStaysOpen, "ToggleMenuStaysOpen", ToggleMenuStaysOpen);
    t.Op(cmSaveConfig, "SaveConfigFile", [] { SaveConfigFile(); });
    t.Op(cmLoadConfig, "LoadConfigFile", [] { LoadConfigFile(); });
    t.Op(cmChangeDirectory, "ChangeDirectory", [app] { app()->ChangeDirectory(); });
    for (int game : {1, 4, 2, 3, 6, 5})
        t.Add(SelectGameCommand(game), [game] { Call(WithArgument("SelectGame", game), [game] { SelectGame(game); }); });
    t.Op(cmMainMenu, "ReturnToMainMenu", ReturnToMainMenu);
    t.Op(cmNewReminder, "AddReminder", [app] { app()->AddReminder(); });
    t.Op(cmScreenSaverSettings, "EditScreenSaver", [app] { app()->EditScreenSaver(); });
    t.Op(cmSpoolerQueue, "ExecSpoolerQueueDialog", [] { SlipCommands().ExecSpoolerQueueDialog(); });
    t.Op(cmSpoolerSettings, "ExecConfigureSpoolerDialog", [] { SlipCommands().ExecConfigureSpoolerDialog(); });
    t.Op(cmHelpIndex, "ShowHelp 2803", [] { ShowHelpTopic(2803); });
    t.Op(cmNewSystem, "NewBetSystem", NewBetSystem);
    t.Op(cmFileServices, "ExecFileServicesDialog *.*", [] { ExecFileServicesDialog("*.*"); });
    t.Op(cmRenameSystem, "RenameBetSystem", RenameBetSystem);
    t.Add(cmOpenSystem, [] {
        if (IsGame(Game())) Call("LoadBetSystem " + SystemMask(), [] { LoadBetSystem(SystemMask()); });
    });
    t.Add(cmSaveSystem, SaveCurrentSystem);
    t.Add(cmClearSystem, ClearCurrentSystem);
    t.Add(cmSaveSystemAs, [] {
        if (IsGame(Game())) Call("SaveBetSystemAs " + SystemMask(), [] { SaveBetSystemAs(SystemMask()); });
    });
    t.Add(cmWeeklyData, PerGame({{{},
                                  {"EditWeeklyDataTotocalcio", EditWeeklyDataTotocalcio},
                                  {"EditWeeklyDataTotip", EditWeeklyDataTotip},
                                  {"EditWeeklyDataEnalotto", EditWeeklyDataEnalotto},
                                  {"EditWeeklyDataTotogol", EditWeeklyDataTotogol},
                                  {"EditWeeklyDataTris", EditWeeklyDataTris},
                                  {"EditWeeklyDataLotto", EditWeeklyDataLotto}}}));
    t.Op(cmRecoveryLevels, "RunRecoveryLevelsCommand", RunRecoveryLevelsCommand);
    t.Op(cmCrossedRecoveryLevels, "RunCrossedRecoveryLevelsCommand", RunCrossedRecoveryLevelsCommand);
    t.Op(cmLinks, "RunLinksCommand", RunLinksCommand);
    t.Op(cmCrossLinks, "RunCrossLinksCommand", RunCrossLinksCommand);
    t.Add(cmSystemComment, [] {
        if (IsGame(Game())) Call("ExecCommentDialog", [] { ExecCommentDialog(Game()); });
    });
    t.Op(cmSystemSummary, "ShowSystemSummary", [] { SettingsDialogs().ShowSystemSummary(); });
    t.Op(cmPrintSystemReport, "PrintSystemReport", [] { ReportCommands().PrintSystemReport(); });
    t.Op(cmErrorCheck, "RunErrorCheck 1", [] { CheckCommands().RunErrorCheck(1); });
    t.Op(cmErrorCheckMode3, "RunErrorCheck 3", [] { CheckCommands().RunErrorCheck(3); });
    t.Op(cmHistoricalCheckSettings, "ExecHistoricalCheckDialog", [] { CheckCommands().ExecHistoricalCheckDialog(); });
    t.Op(cmHistoricalCheck, "RunHistoricalCheck", [] { CheckCommands().RunHistoricalCheck(); });
    t.Op(cmQuickScrutiny, "RunErrorCheck 2", [] { CheckCommands().RunErrorCheck(2); });
    t.Op(cmFastExpansion, "ExpandSystemFast", ExpandSystemFast);
    t.Op(cmExpand, "ExpandSystem", ExpandSystem);
    t.Op(cmExpansionSettings, "ExecExpansionSettingsDialog", ExecExpansionSettingsDialog);
    t.Op(cmReductionSettings, "ExecReductionSettingsDialog", ExecReductionSettingsDialog);
    t.Add(cmCondensationSettings, [] {
        if (Game() == GameTotogol)
            Call("ExecCondensationSettingsTotogolDialog", ExecCondensationSettingsTotogolDialog);
        else
            Call("ExecCondensationSettingsTrisDialog", ExecCondensationSettingsTrisDialog);
    });
    t.Op(cmLastExpansionScreen, "ShowLastExpansionScreen", ShowLastExpansionScreen);
    t.Op(cmExpansionsDone, "ShowExpansionsDoneWindow", ShowExpansionsDoneWindow);
    t.Op(cmAnalysisSettings, "ExecAnalysisSettingsDialog", [] { CheckCommands().ExecAnalysisSettingsDialog(); });
    t.Op(cmSignPresenceDistribution, "ShowSignPresenceDistribution", [] { CheckCommands().ShowSignPresenceDistribution(); });
    t.Op(cmConditionAnalysis, "RunConditionAnalysis", [] { CheckCommands().RunConditionAnalysis(); });
    t.Op(cmPointsDistribution, "ShowPointsDistribution", [] { CheckCommands().ShowPointsDistribution(); });
    t.Op(cmGuaranteedWins, "ShowGuaranteedWins", [] { CheckCommands().ShowGuaranteedWins(); });
    t.Op(cmNewMatrix1X2, "NewMatrix1X2", [] { ReductionCommands().NewMatrix1X2(); });
    t.Op(cmNewMatrixNumbers, "NewMatrixNumbers", [] { ReductionCommands().NewMatrixNumbers(); });
    t.Op(cmLoadMatrix1X2, "LoadMatrix1X2", [] { ReductionCommands().LoadMatrix1X2(); });
    t.Add(cmLoadMatrixNumbers, PerGame({{{},
                                         {},
                                         {},
                                         {"LoadMatrixNumbers RE*.MAT", [] { ReductionCommands().LoadMatrixNumbers("RE*.MAT"); }},
                                         {std::string("LoadMatrixNumbers ") + kTotogolMatrices, [] { ReductionCommands().LoadMatrixNumbers(kTotogolMatrices); }},
                                         {},
                                         {"LoadMatrixNumbers RL*.MAT", [] { ReductionCommands().LoadMatrixNumbers("RL*.MAT"); }}}}));
    // Lotto has no conversion of its matrices into column files
    auto toColumns1X2 = [] { ReductionCommands().ConvertMatrixToColumns("R??_*.MAT"); };
    t.Add(cmMatrixToColumns, PerGame({{{},
                                       {"ConvertMatrixToColumns R??_*.MAT", toColumns1X2},
                                       {"ConvertMatrixToColumns R??_*.MAT", toColumns1X2},
                                       {"ConvertMatrixToColumns RE*.MAT", [] { ReductionCommands().ConvertMatrixToColumns("RE*.MAT"); }},
                                       {std::string("ConvertMatrixToColumns ") + kTotogolMatrixFiles, [] { ReductionCommands().ConvertMatrixToColumns(kTotogolMatrixFiles); }},
                                       {},
                                       {}}}));
    t.Op(cmColumnsToMatrix, "ConvertColumnsToMatrix *.SCH", [] { ReductionCommands().ConvertColumnsToMatrix("*.SCH"); });
    t.Add(cmImmediateReduced, PerGame({{{},
                                        {"RunImmediateReduced1X2", [] { ReductionCommands().RunImmediateReduced1X2(); }},
                                        {"RunImmediateReduced1X2", [] { ReductionCommands().RunImmediateReduced1X2(); }},
                                        {"RunImmediateReducedEnalotto", [] { ReductionCommands().RunImmediateReducedEnalotto(); }},
                                        {"RunImmediateReducedTotogol", [] { ReductionCommands().RunImmediateReducedTotogol(); }},
                                        {},
                                        {"RunImmediateReducedLotto", [] { ReductionCommands().RunImmediateReducedLotto(); }}}}));
    t.Op(cmPrintMatrixCatalogue, "PrintMatrixCatalogue", [] { ReductionCommands().PrintMatrixCatalogue(); });
    t.Op(cmShowMatrixCatalogue, "ShowMatrixCatalogue", [] { ReductionCommands().ShowMatrixCatalogue(); });
    t.Op(cmCrosswordSystems, "RunCrosswordSystems", [] { ReductionCommands().RunCrosswordSystems(); });
    t.Op(cmReducedCrosswordSystems, "RunReducedCrosswordSystems", [] { ReductionCommands().RunReducedCrosswordSystems(); });
    t.Op(cmBankSystems, "RunBankSystems 0 0", [] { ReductionCommands().RunBankSystems(false, false); });
    t.Op(cmBankSystemsEnalotto5, "RunBankSystems 0 1", [] { ReductionCommands().RunBankSystems(false, true); });
    t.Op(cmBankSystemsConditioned, "RunBankSystems 1 0", [] { ReductionCommands().RunBankSystems(true, false); });
    for (auto [code, conditioned] : {std::pair{cmReducedBankSystems, false}, {cmReducedBankSystemsConditioned, true}}) {
        const char* signs = conditioned ? "RunReducedBankSystems1X2 1" : "RunReducedBankSystems1X2 0";
        auto run1X2 = [conditioned] { ReductionCommands().RunReducedBankSystems1X2(conditioned); };
        t.Add(code, PerGame({{{},
                              {signs, run1X2},
                              {signs, run1X2},
                              {"RunReducedBankSystemsEnalotto", [] { ReductionCommands().RunReducedBankSystemsEnalotto(); }},
                              {conditioned ? "RunReducedBankSystemsTotogol 1" : "RunReducedBankSystemsTotogol 0",
                               [conditioned] { ReductionCommands().RunReducedBankSystemsTotogol(conditioned); }},
                              {},
                              {"RunReducedBankSystemsLotto", [] { ReductionCommands().RunReducedBankSystemsLotto(); }}}}));
    }
    t.Op(cmContestPlayStatistics, "ShowContestPlayStatistics", [] { CheckCommands().ShowContestPlayStatistics(); });
    t.Op(cmScrutinizeContest, "ScrutinizeContest", [] { CheckCommands().ScrutinizeContest(); });
    t.Op(cmSplitColumnFile, "SplitColumnFile", SplitColumnFile);
    t.Op(cmPrivateCopies, "WritePrivateCopyInstallDisks", [] { GadgetCommands().WritePrivateCopyInstallDisks(); });
    // the columns directory, or the ready-made systems directory, of the current game
    auto columns = [] { return GameColumnsDir(Game()); };
    auto ready = [] { return GameReadySystemsDir(Game()); };
    t.Op(cmViewColumnFile, "ViewColumnFile columns", [=] { ViewColumnFile(columns(), "*.SCH", false); });
    t.Op(cmViewReadySystem, "ViewReadySystemsColumnFile", ViewReadySystemsColumnFile);
    t.Op(cmColumnListing, "PrintColumnListing columns 0",
         [=] { ReportCommands().PrintColumnListing(columns(), "*.SCH", 1, false, false); });
    t.Op(cmColumnListingCompact, "PrintColumnListing columns 1",
         [=] { ReportCommands().PrintColumnListing(columns(), "*.SCH", 1, true, false); });
    t.Op(cmPrintSlips, "PrintSlipsFromColumnFile columns",
         [=] { SlipCommands().PrintSlipsFromColumnFile(columns(), "*.SCH", false, 10); });
    t.Op(cmReadySystemListing, "PrintColumnListing ready 0",
         [=] { ReportCommands().PrintColumnListing(ready(), "*.SCH", 1, false, false); });
    t.Op(cmReadySystemListingCompact, "PrintColumnListing ready 1",
         [=] { ReportCommands().PrintColumnListing(ready(), "*.SCH", 1, true, false); });
    t.Op(cmPrintReadySystemSlips, "PrintSlipsFromColumnFile ready",
         [=] { SlipCommands().PrintSlipsFromColumnFile(ready(), "*.SCH", false, 10); });
    t.Op(cmScrutinizeReadySystem, "ScrutinizeColumnFile ready", [=] { CheckCommands().ScrutinizeColumnFile(ready()); });
    t.Op(cmConfigurePrinters, "ConfigurePrinters", [] { SlipCommands().ConfigurePrinters(); });
    t.Op(cmScrutinizeColumnFile, "ScrutinizeColumnFile columns", [=] { CheckCommands().ScrutinizeColumnFile(columns()); });
    t.Op(cmConversionSettings, "ExecConversionSettingsDialog", ExecConversionSettingsDialog);
    t.Add(cmUpdateArchive, PerGame({{{},
                                     {"UpdateSeasonArchive", [] { ArchiveCommands().UpdateSeasonArchive(); }},
                                     {"UpdateSeasonArchive", [] { ArchiveCommands().UpdateSeasonArchive(); }},
                                     {"UpdateEnalottoArchive", [] { ArchiveCommands().UpdateEnalottoArchive(); }},
                                     {"UpdateSeasonArchive", [] { ArchiveCommands().UpdateSeasonArchive(); }},
                                     {"UpdateTrisArchive", [] { ArchiveCommands().UpdateTrisArchive(); }},
                                     {"UpdateLottoArchive", [] { ArchiveCommands().UpdateLottoArchive(); }}}}));
    t.Add(cmDeleteFromArchive, PerGame({{{},
                                         {"DeleteSeasonArchiveContest", [] { ArchiveCommands().DeleteSeasonArchiveContest(); }},
                                         {"DeleteSeasonArchiveContest", [] { ArchiveCommands().DeleteSeasonArchiveContest(); }},
                                         {"DeleteLastDraw", [] { ArchiveCommands().DeleteLastDraw(); }},
                                         {"DeleteSeasonArchiveContest", [] { ArchiveCommands().DeleteSeasonArchiveContest(); }},
                                         {"DeleteTrisArchiveContest", [] { ArchiveCommands().DeleteTrisArchiveContest(); }},
                                         {"DeleteLastDraw", [] { ArchiveCommands().DeleteLastDraw(); }}}}));
    t.Add(cmViewArchive, PerGame({{{},
                                   {"ViewSeasonArchive", [] { ArchiveCommands().ViewSeasonArchive(); }},
                                   {"ViewSeasonArchive", [] { ArchiveCommands().ViewSeasonArchive(); }},
                                   {"ViewEnalottoDraws", [] { ArchiveCommands().ViewEnalottoDraws(); }},
                                   {"ViewSeasonArchive", [] { ArchiveCommands().ViewSeasonArchive(); }},
                                   {"ViewTrisArchive", [] { ArchiveCommands().ViewTrisArchive(); }},
                                   {"ViewLottoDraw", [] { ArchiveCommands().ViewLottoDraw(); }}}}));
    // the Lotto routine for Lotto, the Enalotto routine for any other game
    auto lottoOrEnalotto = [&t](uint16_t code, const char* lottoName, THook<void()>& lotto, const char* enalottoName,
                                THook<void()>& enalotto) {
        t.Add(code, [=, &lotto, &enalotto] {
            if (Game() == GameLotto)
                Call(lottoName, [&lotto] { lotto(); });
            else
                Call(enalottoName, [&enalotto] { enalotto(); });
        });
    };
    TArchiveCommands& archives = ArchiveCommands();
    lottoOrEnalotto(cmPrintDraws, "PrintLottoDraws", archives.PrintLottoDraws, "PrintEnalottoDraws", archives.PrintEnalottoDraws);
    AddStudies(t);
    t.Op(cmStudyInterval, "ExecStudyIntervalDialog", [] { ArchiveCommands().ExecStudyIntervalDialog(); });
    t.Op(cmStudyPeriodLottoEnalotto, "ExecStudyPeriodLottoEnalottoDialog", [] { ArchiveCommands().ExecStudyPeriodLottoEnalottoDialog(); });
    t.Op(cmNumbersBoardLotto, "ShowNumbersBoardLotto", [] { ArchiveCommands().ShowNumbersBoardLotto(); });
    lottoOrEnalotto(cmNumbersSituation, "ShowNumbersSituationLotto", archives.ShowNumbersSituationLotto,
                    "ShowNumbersSituationEnalotto", archives.ShowNumbersSituationEnalotto);
    lottoOrEnalotto(cmNumberPairsSituation, "ShowNumberPairsSituationLotto", archives.ShowNumberPairsSituationLotto,
                    "ShowNumberPairsSituationEnalotto", archives.ShowNumberPairsSituationEnalotto);
    lottoOrEnalotto(cmNumberTriplesSituation, "ShowNumberTriplesSituationLotto", archives.ShowNumberTriplesSituationLotto,
                    "ShowNumberTriplesSituationEnalotto", archives.ShowNumberTriplesSituationEnalotto);
    t.Op(cmSearchNumberGroupsLotto, "SearchNumberGroupsLotto", [] { ArchiveCommands().SearchNumberGroupsLotto(); });
    t.Op(cmExpandAndSave, "ExpandAndSaveColumns", ExpandAndSaveColumns);
    t.Op(cmExpandSaveClearLabels, "ExpandAndSaveColumnsClearLabels", ExpandAndSaveColumnsClearLabels);
    t.Op(cmTerminalLink, "RunCompanionProgram 1", [] { GadgetCommands().RunCompanionProgram(1, ""); });
    t.Op(cmDisplayProgram, "RunCompanionProgram 2", [] { GadgetCommands().RunCompanionProgram(2, "0"); });
    t.Op(cmLaunchSettings, "ExecLaunchSettingsDialog", [] { GadgetCommands().ExecLaunchSettingsDialog(); });
    for (uint16_t c : {cmBbsMessage1, cmBbsMessage2, cmBbsMessage4})
        t.Op(c, "AppMessageBox",
             [] { AppMessageBox("Funzione non attiva in questa versione"_cp, mfWarning | mfOKButton); });
    t.Op(cmBbsSettings, "ExecBbsConfigDialog", [] { GadgetCommands().ExecBbsConfigDialog(); });
    t.Op(cmSupport, "ExecSupportDialog", ExecSupportDialog);
    return t;
}

const TTable& Table()
{
    static const TTable table = BuildTable();
    return table;
}

}  // namespace

const std::vector<uint16_t>& CommandTableCodes()
{
    return Table().codes;
}

bool RunTableCommand(uint16_t command)
{
    const TTable& table = Table();
    auto it = table.rows.find(command);
    if (it == table.rows.end()) return false;
    lastOperation.clear();
    it->second();
    return true;
}

const std::string& LastTableOperation()
{
    return lastOperation;
}

TConditionDispatcher& ConditionDispatcher()
{
    static TConditionDispatcher dispatcher = HandleConditionCommand;
    return dispatcher;
}

bool TBetSystemsApp::HandleTableCommand(uint16_t command)
{
    return RunTableCommand(command);
}

void TBetSystemsApp::HandleEvent(TEvent& event)
{
    if (event.What == evCommand && event.Command == cmDosShell) {
        DosShell();
        ClearEvent(event);
        return;
    }
    TDeskApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    // an I/O error that a handler did not check rings the bell once, at the next command
    if (TakeUncheckedIoError()) Beep();
    TShellState& shell = Shell();
    uint16_t command = event.Command;
    bool handled = false;
    // a command that failed is abandoned where it stood, and ends as if it had run
    if (!RunWithRecovery([&] {
        if (HandleTableCommand(command)) {
            handled = true;
            return;
        }
        if (shell.CurrentGame == 0) return;
        const TConditionDispatcher& dispatch = ConditionDispatcher();
        if (!dispatch || !dispatch(shell.CurrentGame, command)) return;
        handled = true;
        // after a condition command the fast expansion may run by itself
        if (!shell.FullExpansionRun && AutoFastExpansionWanted(shell.CurrentGame) && CommandEnabled(cmExpand))
            ExpandSystemFast();
        }))
        handled = true;
    if (!handled) return;
    if (!shell.RecoveryPointSet) {
        SetRecoveryPoint();
        shell.RecoveryPointSet = true;
    }
    ClearEvent(event);
    if (shell.MenuStaysOpen) {
        HandlePendingEvents();
        QueueMenuReopen(MenuBar, PendingEvents);
    }
}
