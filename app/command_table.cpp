// The command table and TBetSystemsApp::HandleEvent: the one road from the menus, the status line,
// the tool bar and the commands the program posts to the operations of every subsystem.
#include "app/command_table.h"

#include <array>
#include <type_traits>
#include <unordered_map>

#include "app/bet_systems_app.h"
#include "app/desk_application.h"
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
#include "systems/number_column_export.h"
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

// Maps each command code to the routine that carries it out. BuildTable fills the rows once, on
// first use; a row keeps its fixed arguments by value and its hook by reference, and looks up the
// current game only when it runs. Apart from the DOS shell command, HandleEvent lets the base
// class act first, then tries the table, then hands unknown codes to the condition dispatcher of
// the current game. What a row calls through Call, CallOnApp or CallHook is recorded in
// lastOperation just before it starts, so a routine that fails is still the one named.
TTableOperation lastOperation;

// The Totogol matrices ("R" and four and two wildcards) and every matrix file of Totogol.
constexpr const char* kTotogolMatrices = "R\?\?\?\?-\?\?.MAT";
constexpr const char* kTotogolMatrixFiles = "R\?\?\?\?-*.MAT";

TGame Game()
{
    return Shell().CurrentGame;
}

// Text must arrive as std::string: a bare char pointer would convert to bool in preference to
// std::string, and the record would read "1". The rows therefore wrap their masks.
std::string ArgumentText(const std::string& s)
{
    return s;
}
std::string ArgumentText(bool b)
{
    return b ? "1" : "0";
}
std::string ArgumentText(TGame game)
{
    return std::to_string(GameNumber(game));
}
template <class N>
    requires std::is_integral_v<N>
std::string ArgumentText(N n)
{
    return std::to_string(int64_t(n));
}

// The comma fold works from left to right, so the record keeps the order of the call: false and
// true give "0 1", and no arguments give an empty string.
template <class... A>
std::string ArgumentsText(const A&... args)
{
    std::string text;
    bool first = true;
    ((text += (first ? "" : " ") + ArgumentText(args), first = false), ...);
    return text;
}

// Every operation the table runs goes through one of these, so that the last one can be told: a
// routine of the program, a routine of the application object, or a hook.
template <auto Routine, class... A>
void Call(A... args)
{
    lastOperation = {RoutineId<Routine>(), ArgumentsText(args...)};
    Routine(args...);
}

// The application is looked up at run time, so the table may be built with no application
// standing; the operation is recorded even when there is none to call.
template <auto Member>
void CallOnApp()
{
    lastOperation = {RoutineId<Member>(), ""};
    if (TBetSystemsApp* app = MainApp())
        (app->*Member)();
}

template <class... P, class... A>
void CallHook(const THook<void(P...)>& hook, A... args)
{
    lastOperation = {RoutineId(hook), ArgumentsText(args...)};
    hook(args...);
}

// Belongs inside a row's body, not among arguments fixed while the table is built: the extension
// is that of the game selected at the moment of the call.
std::string SystemMask()
{
    return "*" + std::string(GameFacts(IsGame(Game()) ? Game() : TGame::None).Extension);
}

// The map gives the lookup, and codes keeps the order in which rows were added, which the
// unordered map loses. The two must grow together, so rows should enter only through Add.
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
    // The arguments are copied when the table is built and stay the same for every later run. A
    // value that depends on the current game, such as its columns directory, needs a body passed
    // to Add instead.
    template <auto Routine, class... A>
    void Op(uint16_t code, A... args)
    {
        Add(code, [=] { Call<Routine>(args...); });
    }
    // Only a reference to the hook is kept, so a hook filled or replaced after the table was built
    // takes effect at the next run; the hook object must live as long as the table.
    template <class... P, class... A>
    void Hook(uint16_t code, const THook<void(P...)>& hook, A... args)
    {
        Add(code, [&hook, args...] { CallHook(hook, args...); });
    }
};

// The sign games, Totogol, Tris, Enalotto and Lotto each have their own operation in a row; a game the
// row does not name does nothing.
using TPerGame = std::array<std::function<void()>, 7>;

// Entries are placed by the numeric value of TGame: 0 stays empty, then come Totocalcio, Totip,
// Enalotto, Totogol, Tris and Lotto. The lists of games in BuildTable use other orders, so entries
// must not be rearranged to match them. A code with an empty entry is still a known command:
// RunTableCommand returns true and the event is used up.
std::function<void()> PerGame(TPerGame byGame)
{
    return [byGame] {
        const TGame g = Game();
        if (IsGame(g) && byGame[size_t(g)]) byGame[size_t(g)]();
    };
}

// The entry of a game that calls the hook with its arguments.
template <class... P, class... A>
std::function<void()> HookFor(const THook<void(P...)>& hook, A... args)
{
    return [&hook, args...] { CallHook(hook, args...); };
}

// A system still carrying its untitled name goes through SaveBetSystemAs; any other is saved under
// the name it has. Call takes its arguments by value, so SaveBetSystemAs gets a copy of the name
// and not a reference into SystemFileNames.
void SaveCurrentSystem()
{
    TGame g = Game();
    if (!IsGame(g)) return;
    const std::string& name = SystemState().SystemFileNames[size_t(g)];
    if (name == UntitledSystemName(g))
        Call<static_cast<void (*)(const std::string&)>(&SaveBetSystemAs)>(name);
    else
        Call<&SaveBetSystem>(g);
}

// ConfirmClearSystem records itself, so after a refusal it remains the last operation; after a Yes
// the reset overwrites it. The links are counted and the marks updated after the reset, because
// done earlier they would describe the system being cleared.
void ClearCurrentSystem()
{
    if (!IsGame(Game())) return;
    if (!ConfirmClearSystem()) return;
    lastOperation = {RoutineId<static_cast<void (*)()>(&ResetBetSystem)>(), ""};
    ResetBetSystem();
    CountLinks();
    UpdateConditionMarks();
}

void AddStudies(TTable& t)
{
    TArchiveCommands& archives = ArchiveCommands();
    // Totocalcio and Totip (6006 and 6012 are not in the table; 6024 is the study interval)
    t.Hook(6003, archives.StudySignBoxes1X2);
    t.Hook(6004, archives.StudySignCounts1X2);
    t.Hook(6005, archives.StudySignFormulas1X2);
    t.Hook(6007, archives.StudyFormulasCPD1X2);
    t.Hook(6008, archives.StudyConsecutivesIndividual1X2);
    t.Hook(6009, archives.StudyConsecutivesGlobal1X2);
    t.Hook(6010, archives.StudyInterruptionsGeneral1X2);
    t.Hook(6011, archives.StudyInterruptionsPartial1X2);
    t.Hook(6013, archives.StudySymmetriesGeneral1X2);
    t.Hook(6014, archives.StudySymmetriesPartial1X2);
    t.Hook(6015, archives.StudyParallelsGeneral1X2);
    t.Hook(6016, archives.StudyParallelsPartial1X2);
    t.Hook(6017, archives.StudySymmetriesPlusParallels1X2);
    t.Hook(6020, archives.StudyRepetitions1X2);
    t.Hook(6021, archives.StudyEvenOddGroups1X2);
    t.Hook(6022, archives.StudyGroupsPerSign1X2);
    t.Hook(6023, archives.StudyGroupLengths1X2);
    t.Hook(6036, archives.ShowArchiveSummary);
    t.Hook(6037, archives.ComputeStatisticPercentages1X2, true);
    t.Hook(6018, archives.StudyConvergence1X2, uint8_t(1));
    t.Hook(6019, archives.StudyConvergence1X2, uint8_t(2));
    // The offsets of the three loops continue from one another: pairs take 6025 to 6027, triples
    // 6028 to 6031 and quads 6032 to 6035. Raising the bound of one of the first two makes it
    // overlap the next, and Add would then silently keep the earlier row.
    for (uint8_t k = 1; k <= 3; ++k) t.Hook(uint16_t(6024 + k), archives.StudySignPairs1X2, k);
    for (uint8_t k = 1; k <= 4; ++k) t.Hook(uint16_t(6027 + k), archives.StudySignTriples1X2, k);
    for (uint8_t k = 1; k <= 4; ++k) t.Hook(uint16_t(6031 + k), archives.StudySignQuads1X2, k);

    // Totogol: the kind of each code (6337 is the deletion from the archive, tested before)
    struct TKindRun {
        uint16_t first, last;
        uint8_t firstKind;
    };
    // The kind is firstKind plus the distance from the first code: 6307 in the run {6305, 6311, 7}
    // gives 7 + 2 = 9. The study parameter refers to a member of the archive commands, so the
    // reference kept by Hook outlasts this lambda.
    auto runs = [&](std::initializer_list<TKindRun> list, const THook<void(uint8_t)>& study) {
        for (const TKindRun& r : list)
            for (uint16_t c = r.first; c <= r.last; ++c) t.Hook(c, study, uint8_t(r.firstKind + (c - r.first)));
    };
    // The codes do not follow the order of the kinds, but the runs together cover kinds 1 to 44
    // once each; for instance 6312 to 6324 take 22 to 34, and 6301 takes 35. Lengthening a run
    // without renumbering would reuse the kinds of the one after it.
    runs({{6303, 6303, 1}, {6304, 6304, 2}, {6325, 6328, 3}, {6305, 6311, 7}, {6329, 6336, 14}, {6312, 6324, 22},
          {6301, 6301, 35}, {6302, 6302, 36}, {6338, 6345, 37}},
         archives.StudyArchiveTotogol);
    runs({{6401, 6414, 1}}, archives.StudyArchiveTris);
    // Lotto and Enalotto (6513-6516, 6521 and 6522 are the tools; 6517-6520 and the rest of 6523-6530
    // are not in the table)
    runs({{6502, 6502, 1}, {6503, 6503, 2}, {6531, 6534, 3}, {6504, 6512, 7}, {6525, 6525, 16}, {6535, 6543, 17}},
         archives.StudyArchiveLottoEnalotto);
}

TTable BuildTable()
{
    TTable t;
    TSettingsDialogs& settings = SettingsDialogs();
    TSlipCommands& slips = SlipCommands();
    TCheckCommands& checks = CheckCommands();
    TReductionCommands& reduction = ReductionCommands();
    TReportCommands& reports = ReportCommands();
    TArchiveCommands& archives = ArchiveCommands();
    TGadgetCommands& gadgets = GadgetCommands();
    t.Op<&ExecAboutDialog>(cmAbout);
    t.Op<&ExecUserDialog>(cmUserHeading);
    for (auto [code, game] : {std::pair{cmSettingsTotocalcio, TGame::Totocalcio}, {cmSettingsTotogol, TGame::Totogol},
                              {cmSettingsTotip, TGame::Totip}, {cmSettingsTris, TGame::Tris},
                              {cmSettingsLotto, TGame::Lotto}, {cmSettingsEnalotto, TGame::Enalotto}})
        t.Hook(code, settings.ExecGameSettingsDialog, game);
    // Outside Totogol, and with no game selected, the general dialog opens. The choice is made at
    // each run because the game can change after the table is built.
    t.Add(cmPrintFormats, [&settings] {
        if (Game() == TGame::Totogol)
            CallHook(settings.ExecFormatSettingsTotogolDialog);
        else
            CallHook(settings.ExecFormatSettingsDialog);
    });
    t.Hook(cmDesktopSettings, settings.ExecDesktopSettingsDialog);
    t.Hook(cmProgramOptions, settings.ExecUserOptionsDialog);
    t.Add(cmColors, [] { CallOnApp<&TDeskApplication::EditColors>(); });
    // The indicator stands at the top right of the screen, so a new video mode can call for
    // placing it again; it is there only inside a game.
    t.Add(cmVideoMode, [] {
        CallOnApp<&TDeskApplication::EditVideoMode>();
        if (Game() != TGame::None) MoveFileNameIndicator();
    });
    t.Add(cmMouseOptions, [] { CallOnApp<&TDeskApplication::EditMouseOptions>(); });
    t.Op<&ToggleMenuStaysOpen>(cmToggleMenuStaysOpen);
    t.Op<&SaveConfigFile>(cmSaveConfig);
    t.Op<&LoadConfigFile>(cmLoadConfig, false);
    t.Add(cmChangeDirectory, [] { CallOnApp<&TDeskApplication::ChangeDirectory>(); });
    for (TGame game : {TGame::Totocalcio, TGame::Totogol, TGame::Totip, TGame::Enalotto, TGame::Lotto, TGame::Tris})
        t.Op<&SelectGame>(SelectGameCommand(game), game);
    t.Op<&ReturnToMainMenu>(cmMainMenu);
    t.Add(cmNewReminder, [] { CallOnApp<&TDeskApplication::AddReminder>(); });
    t.Add(cmScreenSaverSettings, [] { CallOnApp<&TDeskApplication::EditScreenSaver>(); });
    t.Hook(cmSpoolerQueue, slips.ExecSpoolerQueueDialog);
    t.Hook(cmSpoolerSettings, slips.ExecConfigureSpoolerDialog);
    t.Op<&ShowHelp>(cmHelpIndex, uint16_t(2803));
    t.Op<&NewBetSystem>(cmNewSystem);
    t.Op<&ExecFileServicesDialog>(cmFileServices, std::string("*.*"));
    t.Op<&RenameBetSystem>(cmRenameSystem);
    t.Add(cmOpenSystem, [] {
        if (IsGame(Game())) Call<&LoadBetSystem>(SystemMask());
    });
    t.Add(cmSaveSystem, SaveCurrentSystem);
    t.Add(cmClearSystem, ClearCurrentSystem);
    t.Add(cmSaveSystemAs, [] {
        if (IsGame(Game())) Call<static_cast<void (*)(const std::string&)>(&SaveBetSystemAs)>(SystemMask());
    });
    t.Add(cmWeeklyData, PerGame({{{},
                                  [] { Call<&EditWeeklyDataTotocalcio>(); },
                                  [] { Call<&EditWeeklyDataTotip>(); },
                                  [] { Call<&EditWeeklyDataEnalotto>(); },
                                  [] { Call<&EditWeeklyDataTotogol>(); },
                                  [] { Call<&EditWeeklyDataTris>(); },
                                  [] { Call<&EditWeeklyDataLotto>(); }}}));
    // the columns of a number game as a text to correct, in the coupon text window
    t.Add(cmColumnFileAsText, PerGame({{{}, {}, {}, [] { Call<&EditColumnFileAsText>(); }, {}, {},
                                        [] { Call<&EditColumnFileAsText>(); }}}));
    t.Op<&RunRecoveryLevelsCommand>(cmRecoveryLevels);
    t.Op<&RunCrossedRecoveryLevelsCommand>(cmCrossedRecoveryLevels);
    t.Op<&RunLinksCommand>(cmLinks);
    t.Op<&RunCrossLinksCommand>(cmCrossLinks);
    t.Add(cmSystemComment, [] {
        if (IsGame(Game())) Call<&ExecCommentDialog>(Game());
    });
    t.Hook(cmSystemSummary, settings.ShowSystemSummary);
    t.Hook(cmPrintSystemReport, reports.PrintSystemReport);
    t.Hook(cmErrorCheck, checks.RunErrorCheck, 1);
    t.Hook(cmErrorCheckMode3, checks.RunErrorCheck, 3);
    t.Hook(cmHistoricalCheckSettings, checks.ExecHistoricalCheckDialog);
    t.Hook(cmHistoricalCheck, checks.RunHistoricalCheck);
    t.Hook(cmQuickScrutiny, checks.RunErrorCheck, 2);
    t.Op<&ExpandSystemFast>(cmFastExpansion);
    t.Op<&ExpandSystem>(cmExpand);
    t.Op<&ExecExpansionSettingsDialog>(cmExpansionSettings);
    t.Op<&ExecReductionSettingsDialog>(cmReductionSettings);
    t.Add(cmCondensationSettings, [] {
        if (Game() == TGame::Totogol)
            Call<&ExecCondensationSettingsTotogolDialog>();
        else
            Call<&ExecCondensationSettingsTrisDialog>();
    });
    t.Op<&ShowLastExpansionScreen>(cmLastExpansionScreen);
    t.Op<&ShowExpansionsDoneWindow>(cmExpansionsDone);
    t.Hook(cmAnalysisSettings, checks.ExecAnalysisSettingsDialog);
    t.Hook(cmSignPresenceDistribution, checks.ShowSignPresenceDistribution);
    t.Hook(cmConditionAnalysis, checks.RunConditionAnalysis);
    t.Hook(cmPointsDistribution, checks.ShowPointsDistribution);
    t.Hook(cmGuaranteedWins, checks.ShowGuaranteedWins);
    t.Hook(cmNewMatrix1X2, reduction.NewMatrix1X2);
    t.Hook(cmNewMatrixNumbers, reduction.NewMatrixNumbers);
    t.Hook(cmLoadMatrix1X2, reduction.LoadMatrix1X2);
    t.Add(cmLoadMatrixNumbers, PerGame({{{},
                                         {},
                                         {},
                                         HookFor(reduction.LoadMatrixNumbers, std::string("RE*.MAT")),
                                         HookFor(reduction.LoadMatrixNumbers, std::string(kTotogolMatrices)),
                                         {},
                                         HookFor(reduction.LoadMatrixNumbers, std::string("RL*.MAT"))}}));
    // Lotto has no conversion of its matrices into column files
    t.Add(cmMatrixToColumns, PerGame({{{},
                                       HookFor(reduction.ConvertMatrixToColumns, std::string("R??_*.MAT")),
                                       HookFor(reduction.ConvertMatrixToColumns, std::string("R??_*.MAT")),
                                       HookFor(reduction.ConvertMatrixToColumns, std::string("RE*.MAT")),
                                       HookFor(reduction.ConvertMatrixToColumns, std::string(kTotogolMatrixFiles)),
                                       {},
                                       {}}}));
    t.Hook(cmColumnsToMatrix, reduction.ConvertColumnsToMatrix, std::string("*.SCH"));
    t.Add(cmImmediateReduced, PerGame({{{},
                                        HookFor(reduction.RunImmediateReduced1X2),
                                        HookFor(reduction.RunImmediateReduced1X2),
                                        HookFor(reduction.RunImmediateReducedEnalotto),
                                        HookFor(reduction.RunImmediateReducedTotogol),
                                        {},
                                        HookFor(reduction.RunImmediateReducedLotto)}}));
    t.Hook(cmPrintMatrixCatalogue, reduction.PrintMatrixCatalogue);
    t.Hook(cmShowMatrixCatalogue, reduction.ShowMatrixCatalogue);
    t.Hook(cmCrosswordSystems, reduction.RunCrosswordSystems);
    t.Hook(cmReducedCrosswordSystems, reduction.RunReducedCrosswordSystems);
    t.Hook(cmBankSystems, reduction.RunBankSystems, false, false);
    t.Hook(cmBankSystemsEnalotto5, reduction.RunBankSystems, false, true);
    t.Hook(cmBankSystemsConditioned, reduction.RunBankSystems, true, false);
    // Both codes get the same choice of routine by game; only the flag passed on differs. HookFor
    // copies the flag into each entry, so it survives the loop.
    for (auto [code, conditioned] : {std::pair{cmReducedBankSystems, false}, {cmReducedBankSystemsConditioned, true}})
        t.Add(code, PerGame({{{},
                              HookFor(reduction.RunReducedBankSystems1X2, conditioned),
                              HookFor(reduction.RunReducedBankSystems1X2, conditioned),
                              HookFor(reduction.RunReducedBankSystemsEnalotto, conditioned),
                              HookFor(reduction.RunReducedBankSystemsTotogol, conditioned),
                              {},
                              HookFor(reduction.RunReducedBankSystemsLotto, conditioned)}}));
    t.Hook(cmContestPlayStatistics, checks.ShowContestPlayStatistics);
    t.Hook(cmScrutinizeContest, checks.ScrutinizeContest);
    t.Op<&SplitColumnFile>(cmSplitColumnFile);
    t.Hook(cmPrivateCopies, gadgets.WritePrivateCopyInstallDisks);
    // the columns directory, or the ready-made systems directory, of the current game
    const std::string files = "*.SCH";
    // The mask is captured by copy because the local string ends with BuildTable, while
    // GameColumnsDir is called in the body so that the directory is that of the game selected when
    // the command runs. The listing and slip rows below follow the same pattern.
    t.Add(cmViewColumnFile, [files] { Call<&ViewColumnFile>(GameColumnsDir(Game()), files, false); });
    t.Op<&ViewReadySystemsColumnFile>(cmViewReadySystem);
    t.Add(cmColumnListing, [&reports, files] {
        CallHook(reports.PrintColumnListing, GameColumnsDir(Game()), files, uint16_t(1), false, false);
    });
    t.Add(cmColumnListingCompact, [&reports, files] {
        CallHook(reports.PrintColumnListing, GameColumnsDir(Game()), files, uint16_t(1), true, false);
    });
    t.Add(cmPrintSlips, [&slips, files] {
        CallHook(slips.PrintSlipsFromColumnFile, GameColumnsDir(Game()), files, false, uint16_t(10));
    });
    // The ready-made system rows repeat the column file rows with GameReadySystemsDir in place of
    // GameColumnsDir, so a change to the arguments of one set should be weighed for the other.
    t.Add(cmReadySystemListing, [&reports, files] {
        CallHook(reports.PrintColumnListing, GameReadySystemsDir(Game()), files, uint16_t(1), false, false);
    });
    t.Add(cmReadySystemListingCompact, [&reports, files] {
        CallHook(reports.PrintColumnListing, GameReadySystemsDir(Game()), files, uint16_t(1), true, false);
    });
    t.Add(cmPrintReadySystemSlips, [&slips, files] {
        CallHook(slips.PrintSlipsFromColumnFile, GameReadySystemsDir(Game()), files, false, uint16_t(10));
    });
    t.Add(cmScrutinizeReadySystem, [&checks] { CallHook(checks.ScrutinizeColumnFile, GameReadySystemsDir(Game())); });
    t.Hook(cmConfigurePrinters, slips.ConfigurePrinters);
    t.Add(cmScrutinizeColumnFile, [&checks] { CallHook(checks.ScrutinizeColumnFile, GameColumnsDir(Game())); });
    // The cast picks the overload without parameters; an overloaded name alone does not tell the
    // template which routine is meant.
    t.Op<static_cast<void (*)()>(&ExecConversionSettingsDialog)>(cmConversionSettings);
    t.Add(cmUpdateArchive, PerGame({{{},
                                     HookFor(archives.UpdateSeasonArchive),
                                     HookFor(archives.UpdateSeasonArchive),
                                     HookFor(archives.UpdateEnalottoArchive),
                                     HookFor(archives.UpdateSeasonArchive),
                                     HookFor(archives.UpdateTrisArchive),
                                     HookFor(archives.UpdateLottoArchive)}}));
    // Enalotto and Lotto share DeleteLastDraw here, although each has its own routine in the
    // update and view rows.
    t.Add(cmDeleteFromArchive, PerGame({{{},
                                         HookFor(archives.DeleteSeasonArchiveContest),
                                         HookFor(archives.DeleteSeasonArchiveContest),
                                         HookFor(archives.DeleteLastDraw),
                                         HookFor(archives.DeleteSeasonArchiveContest),
                                         HookFor(archives.DeleteTrisArchiveContest),
                                         HookFor(archives.DeleteLastDraw)}}));
    t.Add(cmViewArchive, PerGame({{{},
                                   HookFor(archives.ViewSeasonArchive),
                                   HookFor(archives.ViewSeasonArchive),
                                   HookFor(archives.ViewEnalottoDraws),
                                   HookFor(archives.ViewSeasonArchive),
                                   HookFor(archives.ViewTrisArchive),
                                   HookFor(archives.ViewLottoDraw)}}));
    // the Lotto routine for Lotto, the Enalotto routine for any other game
    auto lottoOrEnalotto = [&t](uint16_t code, const THook<void()>& lotto, const THook<void()>& enalotto) {
        // The row refers to the two hooks themselves, so callers must pass lasting members of the
        // archive commands and not temporaries.
        t.Add(code, [&lotto, &enalotto] { CallHook(Game() == TGame::Lotto ? lotto : enalotto); });
    };
    lottoOrEnalotto(cmPrintDraws, archives.PrintLottoDraws, archives.PrintEnalottoDraws);
    AddStudies(t);
    t.Hook(cmStudyInterval, archives.ExecStudyIntervalDialog);
    t.Hook(cmStudyPeriodLottoEnalotto, archives.ExecStudyPeriodLottoEnalottoDialog);
    t.Hook(cmNumbersBoardLotto, archives.ShowNumbersBoardLotto);
    lottoOrEnalotto(cmNumbersSituation, archives.ShowNumbersSituationLotto, archives.ShowNumbersSituationEnalotto);
    lottoOrEnalotto(cmNumberPairsSituation, archives.ShowNumberPairsSituationLotto,
                    archives.ShowNumberPairsSituationEnalotto);
    lottoOrEnalotto(cmNumberTriplesSituation, archives.ShowNumberTriplesSituationLotto,
                    archives.ShowNumberTriplesSituationEnalotto);
    t.Hook(cmSearchNumberGroupsLotto, archives.SearchNumberGroupsLotto);
    t.Op<&ExpandAndSaveColumns>(cmExpandAndSave);
    t.Op<&ExpandAndSaveColumnsClearLabels>(cmExpandSaveClearLabels);
    t.Hook(cmTerminalLink, gadgets.RunCompanionProgram, 1, std::string());
    t.Hook(cmDisplayProgram, gadgets.RunCompanionProgram, 2, std::string("0"));
    t.Hook(cmLaunchSettings, gadgets.ExecLaunchSettingsDialog);
    // the BBS messages are not part of this version
    for (uint16_t c : {cmBbsMessage1, cmBbsMessage2, cmBbsMessage4}) t.Op<&ShowFunctionNotActive>(c);
    t.Hook(cmBbsSettings, gadgets.ExecBbsConfigDialog);
    t.Op<&ExecSupportDialog>(cmSupport);
    return t;
}

// Built on the first request and kept until the program ends. That request may come through
// CommandTableCodes as well as through a command, so nothing in BuildTable may depend on a game
// being selected.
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

// True means that the code has a row, not that something ran: a row may do nothing for the current
// game. lastOperation is emptied first, so in that case LastTableOperation gives an empty record
// and not the previous command's.
bool RunTableCommand(uint16_t command)
{
    const TTable& table = Table();
    auto it = table.rows.find(command);
    if (it == table.rows.end()) return false;
    lastOperation = {};
    it->second();
    return true;
}

// The reference follows the live record: the next operation overwrites it, so a caller that wants
// to keep the value must copy it.
const TTableOperation& LastTableOperation()
{
    return lastOperation;
}

bool ConfirmClearSystem()
{
    lastOperation = {RoutineId<&ConfirmClearSystem>(), ""};
    return AppMessageBox("Sei sicuro di volere azzerare di dati del sistema attualmente in memoria ?"_cp,
                         mfConfirmation | mfYesButton | mfNoButton) == cmYes;
}

// Returned by a reference that is not const, so the dispatcher can be exchanged; HandleEvent
// checks for an empty one before calling it.
TConditionDispatcher& ConditionDispatcher()
{
    static TConditionDispatcher dispatcher = HandleConditionCommand;
    return dispatcher;
}

bool TBetSystemsApp::HandleTableCommand(uint16_t command)
{
    return RunTableCommand(command);
}

// The table and the condition dispatcher are tried in turn, and the first that takes the command
// ends the search. Then come the steps common to the commands handled here: the recovery point,
// clearing the event and, if wanted, reopening the menu. A command that nobody took is left
// uncleared for the caller.
void TBetSystemsApp::HandleEvent(TEvent& event)
{
    // Dealt with before the base class sees the command, and without the recovery point and menu
    // steps below.
    if (event.What == evCommand && event.Command == cmDosShell) {
        DosShell();
        ClearEvent(event);
        return;
    }
    // A command the base class takes comes back cleared, so it is no longer evCommand and the next
    // line ends the work here.
    TDeskApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    // an I/O error that a handler did not check rings the bell once, at the next command
    if (TakeUncheckedIoError()) Beep();
    TShellState& shell = Shell();
    uint16_t command = event.Command;
    bool handled = false;
    // a command that failed is abandoned where it stood, and ends as if it had run
    if (!RunWithRecovery([&] {
        // The table comes first, so a code with a row never reaches the condition dispatcher, even
        // when the row does nothing for this game.
        if (HandleTableCommand(command)) {
            handled = true;
            return;
        }
        if (shell.CurrentGame == TGame::None) return;
        const TConditionDispatcher& dispatch = ConditionDispatcher();
        if (!dispatch || !dispatch(shell.CurrentGame, command)) return;
        handled = true;
        // after a condition command the fast expansion may run by itself
        if (!shell.FullExpansionRun && AutoFastExpansionWanted(shell.CurrentGame) && CommandEnabled(cmExpand))
            ExpandSystemFast();
        }))
        handled = true;
    if (!handled) return;
    // The flag keeps later commands from setting the point again; Start leaves it false, so the
    // first command handled here sets it.
    if (!shell.RecoveryPointSet) {
        SetRecoveryPoint();
        shell.RecoveryPointSet = true;
    }
    ClearEvent(event);
    if (shell.MenuStaysOpen) {
        // Events the operation posted are handled before the menu is reopened, since the replay
        // queue filled next is read only later, by GetEvent. For a default item two submenus deep,
        // QueueMenuReopen queues cmMenu and two Enter keys.
        HandlePendingEvents();
        QueueMenuReopen(MenuBar, PendingEvents);
    }
}
