// The command table: every code reaches its operation, the routine itself and not a name for it (with
// the per-game variants and their arguments), a code the table does not know goes to the dispatcher of the current game's family and
// to nobody in the main menu, and the steps around the table: the bell after an unchecked I/O error,
// the recovery point, the save of an untitled system and the clearing that asks first.
#include <map>
#include <set>
#include <tuple>

#include "app/command_table.h"
#include "app/desk_application.h"
#include "app/game_switch.h"
#include "app/help_commands.h"
#include "app/program_settings.h"
#include "app/settings_dialogs.h"
#include "archives/archive_commands.h"
#include "check/check_commands.h"
#include "conditions/link_commands.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "expand/expansion_commands.h"
#include "gadgets/gadget_commands.h"
#include "reduce/reduction_commands.h"
#include "reports/report_commands.h"
#include "slips/slip_commands.h"
#include "systems/column_file_commands.h"
#include "systems/column_file_viewing.h"
#include "systems/conversion_settings.h"
#include "systems/file_services_command.h"
#include "systems/number_column_export.h"
#include "systems/settings_files.h"
#include "systems/system_menu_commands.h"
#include "systems/system_saving.h"
#include "systems/weekly_data_commands.h"
#include "tests/app/program_fixture.h"
#include "ui/game_directories.h"
#include "ui/hook.h"
#include "ui/io_result.h"
#include "ui/program_commands.h"

namespace {

// Sends command events to the whole program and compares the operation the command table last ran,
// a routine identity with its argument text, against a hand-written map of code and game.
// ExpectedOperations builds that map with the Op, All, InGames and EachGame helpers. The fixture
// swaps the global condition dispatcher for a recording one, so a test can see whether a code
// stayed in the table or went past it. Send sets the current game, queues an Esc for a dialog that
// may open, and reports whether the event was taken.
class TTableTestApp : public TBetSystemsApp {
public:
    // what a command posted (the About box after the return to the main menu) is not wanted here
    void DropPending() { Pending = TEvent(); }
};

using TByGame = std::array<TTableOperation, 7>;

// A routine of the program, or a hook, with the arguments it is run with.
template <auto Routine>
TTableOperation Op(const std::string& arguments = "")
{
    // The routine is a template argument, so its identity is taken from the function itself, and a
    // call to a wrong routine shows even when the arguments agree.
    return {RoutineId<Routine>(), arguments};
}
TTableOperation Op(const THookBase& hook, const std::string& arguments = "")
{
    // A hook is an object and cannot be named as a template argument the way a function is here,
    // so its identity is taken from the instance passed in.
    return {RoutineId(hook), arguments};
}

// Gives the main menu, slot 0, the same operation as the six games. A code that does nothing there
// needs InGames or its own array.
TByGame All(const TTableOperation& op)
{
    TByGame g;
    g.fill(op);
    return g;
}

TByGame InGames(const TTableOperation& op)
{
    TByGame g = All(op);
    // An empty operation in slot 0 stands for the main menu running nothing. The event is still
    // expected to be taken there.
    g[0] = {};
    return g;
}

// The same hook in every game, the argument of each game given by a function of the game.
template <class F>
TByGame EachGame(F operationOf)
{
    TByGame g;
    // The list includes TGame::None, so the function is called for the main menu as well and has
    // to cope with it. The slot comes from the enum value, so the order of the list does not
    // matter.
    for (TGame game : std::array{TGame::None, TGame::Totocalcio, TGame::Totip, TGame::Enalotto, TGame::Totogol,
                                 TGame::Tris, TGame::Lotto}) g[size_t(game)] = operationOf(game);
    return g;
}

// The operation each code runs in each game (0 the main menu): the routine it reaches, not a name.
std::map<uint16_t, TByGame> ExpectedOperations()
{
    TSettingsDialogs& settings = SettingsDialogs();
    TSlipCommands& slips = SlipCommands();
    TCheckCommands& checks = CheckCommands();
    TReductionCommands& reduction = ReductionCommands();
    TReportCommands& reports = ReportCommands();
    TArchiveCommands& archives = ArchiveCommands();
    TGadgetCommands& gadgets = GadgetCommands();
    std::map<uint16_t, TByGame> e;
    // Assigns the whole row, so a later call for the same code replaces it. The exceptions for one
    // game must therefore be written after this call.
    auto all = [&](uint16_t c, const TTableOperation& op) { e[c] = All(op); };
    all(1000, Op<&ExecAboutDialog>());
    all(242, Op<&ExecUserDialog>());
    // The codes do not follow the order of the games, so the number is paired by hand: 1005 passes
    // \"4\" while 1003 passes \"2\".
    for (auto [c, g] : {std::pair{1002, 1}, {1005, 4}, {1003, 2}, {1007, 5}, {1006, 6}, {1004, 3}})
        all(uint16_t(c), Op(settings.ExecGameSettingsDialog, std::to_string(g)));
    e[1013] = All(Op(settings.ExecFormatSettingsDialog));
    // Slot 4 is Totogol, the one game with its own format dialog; the other slots keep the
    // operation set just before.
    e[1013][4] = Op(settings.ExecFormatSettingsTotogolDialog);
    all(1014, Op(settings.ExecDesktopSettingsDialog));
    all(1016, Op(settings.ExecUserOptionsDialog));
    all(1008, Op<&TDeskApplication::EditColors>());
    all(101, Op<&TDeskApplication::EditVideoMode>());
    all(1009, Op<&TDeskApplication::EditMouseOptions>());
    all(1010, Op<&ToggleMenuStaysOpen>());
    all(1011, Op<&SaveConfigFile>());
    all(1012, Op<&LoadConfigFile>("0"));
    all(2107, Op<&TDeskApplication::ChangeDirectory>());
    // The code carries the game number above 3000, and the same number is the argument: Totogol is
    // 3004 with \"4\".
    for (TGame g : AllGames) all(uint16_t(3000 + GameNumber(g)), Op<&SelectGame>(std::to_string(GameNumber(g))));
    all(2108, Op<&ReturnToMainMenu>());
    all(8004, Op<&TDeskApplication::AddReminder>());
    all(8005, Op<&TDeskApplication::EditScreenSaver>());
    all(8006, Op(slips.ExecSpoolerQueueDialog));
    all(8007, Op(slips.ExecConfigureSpoolerDialog));
    all(9103, Op<&ShowHelp>("2803"));
    all(2102, Op<&NewBetSystem>());
    all(2104, Op<&ExecFileServicesDialog>("*.*"));
    all(2109, Op<&RenameBetSystem>());
    // The cast fixes the signature, so the template argument stands for one function even if the
    // name is overloaded.
    constexpr auto saveAs = static_cast<void (*)(const std::string&)>(&SaveBetSystemAs);
    const std::array<std::string, 7> ext = {"", ".TTC", ".TTP", ".ENA", ".TTG", ".TRI", ".LOT"};
    // AllGames leaves out the main menu, so slot 0 of these three codes stays empty and the first
    // extension is not used. For Totogol the arguments are \"*.TTG\", \"SENZANOM.TTG\" and
    // \"*.TTG\".
    for (TGame g : AllGames) {
        e[2101][size_t(g)] = Op<&LoadBetSystem>("*" + ext[size_t(g)]);
        // A save under the untitled name is expected because the sweep over the codes gives the
        // game its untitled name before each command.
        e[2105][size_t(g)] = Op<saveAs>("SENZANOM" + ext[size_t(g)]);
        e[2106][size_t(g)] = Op<saveAs>("*" + ext[size_t(g)]);
    }
    e[2103] = InGames(Op<&ConfirmClearSystem>());  // answered with Esc: nothing is cleared
    e[3201] = {TTableOperation{},           Op<&EditWeeklyDataTotocalcio>(), Op<&EditWeeklyDataTotip>(),
               Op<&EditWeeklyDataEnalotto>(), Op<&EditWeeklyDataTotogol>(),    Op<&EditWeeklyDataTris>(),
               Op<&EditWeeklyDataLotto>()};
    all(145, Op<&RunRecoveryLevelsCommand>());
    all(146, Op<&RunCrossedRecoveryLevelsCommand>());
    all(224, Op<&RunLinksCommand>());
    all(225, Op<&RunCrossLinksCommand>());
    e[147] = EachGame([](TGame g) {
        // The main menu gets an empty operation, as there is no game number to pass.
        return IsGame(g) ? Op<&ExecCommentDialog>(std::to_string(GameNumber(g))) : TTableOperation{};
    });
    all(154, Op(settings.ShowSystemSummary));
    all(206, Op(reports.PrintSystemReport));
    all(212, Op(checks.RunErrorCheck, "1"));
    all(213, Op(checks.RunErrorCheck, "3"));
    all(153, Op(checks.ExecHistoricalCheckDialog));
    all(152, Op(checks.RunHistoricalCheck));
    all(211, Op(checks.RunErrorCheck, "2"));
    all(241, Op<&ExpandSystemFast>());
    all(155, Op<&ExpandSystem>());
    all(157, Op<&ExecExpansionSettingsDialog>());
    all(158, Op<&ExecReductionSettingsDialog>());
    // The other slots of this code are created empty by the map, so in the other games and the
    // main menu the event is taken and nothing runs.
    e[cmColumnFileAsText][size_t(TGame::Enalotto)] = Op<&EditColumnFileAsText>();
    e[cmColumnFileAsText][size_t(TGame::Lotto)] = Op<&EditColumnFileAsText>();
    e[159] = All(Op<&ExecCondensationSettingsTrisDialog>());
    e[159][4] = Op<&ExecCondensationSettingsTotogolDialog>();
    all(204, Op<&ShowLastExpansionScreen>());
    all(205, Op<&ShowExpansionsDoneWindow>());
    all(199, Op(checks.ExecAnalysisSettingsDialog));
    all(160, Op(checks.ShowSignPresenceDistribution));
    all(203, Op(checks.RunConditionAnalysis));
    all(202, Op(checks.ShowPointsDistribution));
    all(198, Op(checks.ShowGuaranteedWins));
    all(9001, Op(reduction.NewMatrix1X2));
    all(9002, Op(reduction.NewMatrixNumbers));
    all(9003, Op(reduction.LoadMatrix1X2));
    // The file mask depends on the game: \"RE*.MAT\" for Enalotto, \"RL*.MAT\" for Lotto. The
    // escaped question marks in the Totogol mask keep two of them and the dash from being read as
    // a trigraph.
    e[9004] = {TTableOperation{}, {}, {}, Op(reduction.LoadMatrixNumbers, "RE*.MAT"),
               Op(reduction.LoadMatrixNumbers, "R\?\?\?\?-\?\?.MAT"), {}, Op(reduction.LoadMatrixNumbers, "RL*.MAT")};
    // Totocalcio and Totip share one mask. Tris and Lotto have no conversion here, and neither has
    // the main menu.
    e[9005] = {TTableOperation{}, Op(reduction.ConvertMatrixToColumns, "R??_*.MAT"),
               Op(reduction.ConvertMatrixToColumns, "R??_*.MAT"), Op(reduction.ConvertMatrixToColumns, "RE*.MAT"),
               Op(reduction.ConvertMatrixToColumns, "R\?\?\?\?-*.MAT"), {}, {}};
    all(9006, Op(reduction.ConvertColumnsToMatrix, "*.SCH"));
    e[3109] = {TTableOperation{}, Op(reduction.RunImmediateReduced1X2), Op(reduction.RunImmediateReduced1X2),
               Op(reduction.RunImmediateReducedEnalotto), Op(reduction.RunImmediateReducedTotogol), {},
               Op(reduction.RunImmediateReducedLotto)};
    all(3111, Op(reduction.PrintMatrixCatalogue));
    all(3110, Op(reduction.ShowMatrixCatalogue));
    all(200, Op(reduction.RunCrosswordSystems));
    all(201, Op(reduction.RunReducedCrosswordSystems));
    // The argument text holds two values separated by a blank: 217 passes \"0 0\", 227 changes the
    // second and 218 the first.
    all(217, Op(reduction.RunBankSystems, "0 0"));
    all(227, Op(reduction.RunBankSystems, "0 1"));
    all(218, Op(reduction.RunBankSystems, "1 0"));
    // Both codes use the same row of routines and differ in the argument alone: 219 passes \"0\"
    // and 220 \"1\". Tris and the main menu stay empty.
    for (auto [c, k] : {std::pair{219, "0"}, {220, "1"}})
        e[uint16_t(c)] = {TTableOperation{}, Op(reduction.RunReducedBankSystems1X2, k),
                          Op(reduction.RunReducedBankSystems1X2, k), Op(reduction.RunReducedBankSystemsEnalotto, k),
                          Op(reduction.RunReducedBankSystemsTotogol, k), {}, Op(reduction.RunReducedBankSystemsLotto, k)};
    all(222, Op(checks.ShowContestPlayStatistics));
    all(221, Op(checks.ScrutinizeContest));
    all(5009, Op<&SplitColumnFile>());
    all(223, Op(gadgets.WritePrivateCopyInstallDisks));
    // the columns directory of the game, or its ready-made systems directory, with the files of them
    const auto columns = [](TGame g) { return GameColumnsDir(g) + " *.SCH"; };
    const auto ready = [](TGame g) { return GameReadySystemsDir(g) + " *.SCH"; };
    e[207] = EachGame([&](TGame g) { return Op<&ViewColumnFile>(columns(g) + " 0"); });
    all(3112, Op<&ViewReadySystemsColumnFile>());
    e[208] = EachGame([&](TGame g) { return Op(reports.PrintColumnListing, columns(g) + " 1 0 0"); });
    // Differs from 207 and 208 in its tail: 208 ends in \"1 0 0\" and this one in \"1 1 0\". The
    // codes 3113 and 3114 repeat the pair for the ready-made systems.
    e[209] = EachGame([&](TGame g) { return Op(reports.PrintColumnListing, columns(g) + " 1 1 0"); });
    e[210] = EachGame([&](TGame g) { return Op(slips.PrintSlipsFromColumnFile, columns(g) + " 0 10"); });
    e[3113] = EachGame([&](TGame g) { return Op(reports.PrintColumnListing, ready(g) + " 1 0 0"); });
    e[3114] = EachGame([&](TGame g) { return Op(reports.PrintColumnListing, ready(g) + " 1 1 0"); });
    e[3115] = EachGame([&](TGame g) { return Op(slips.PrintSlipsFromColumnFile, ready(g) + " 0 10"); });
    // Here the argument is the bare directory, without the mask the listing and slip commands
    // pass; 4002 does the same with the columns directory.
    e[3116] = EachGame([&](TGame g) { return Op(checks.ScrutinizeColumnFile, GameReadySystemsDir(g)); });
    all(4001, Op(slips.ConfigurePrinters));
    e[4002] = EachGame([&](TGame g) { return Op(checks.ScrutinizeColumnFile, GameColumnsDir(g)); });
    all(5111, Op<static_cast<void (*)()>(&ExecConversionSettingsDialog)>());
    // Totocalcio, Totip and Totogol share the season archive routines, while Enalotto, Tris and
    // Lotto have updates of their own. The next two arrays follow the same split, except that
    // Enalotto and Lotto share DeleteLastDraw.
    e[6001] = {TTableOperation{},          Op(archives.UpdateSeasonArchive), Op(archives.UpdateSeasonArchive),
               Op(archives.UpdateEnalottoArchive), Op(archives.UpdateSeasonArchive), Op(archives.UpdateTrisArchive),
               Op(archives.UpdateLottoArchive)};
    e[6337] = {TTableOperation{},          Op(archives.DeleteSeasonArchiveContest), Op(archives.DeleteSeasonArchiveContest),
               Op(archives.DeleteLastDraw),        Op(archives.DeleteSeasonArchiveContest),
               Op(archives.DeleteTrisArchiveContest), Op(archives.DeleteLastDraw)};
    e[6002] = {TTableOperation{},      Op(archives.ViewSeasonArchive), Op(archives.ViewSeasonArchive),
               Op(archives.ViewEnalottoDraws), Op(archives.ViewSeasonArchive), Op(archives.ViewTrisArchive),
               Op(archives.ViewLottoDraw)};
    auto lottoOrEnalotto = [&](uint16_t c, const THookBase& lotto, const THookBase& enalotto) {
        // Fills all the slots with the Enalotto hook before slot 6 gets the Lotto one. The main
        // menu and the remaining games therefore expect the Enalotto variant.
        e[c] = All(Op(enalotto));
        e[c][6] = Op(lotto);
    };
    lottoOrEnalotto(6501, archives.PrintLottoDraws, archives.PrintEnalottoDraws);
    // the studies of the sign games
    const std::pair<uint16_t, const THookBase*> studies1X2[] = {
        {6003, &archives.StudySignBoxes1X2}, {6004, &archives.StudySignCounts1X2},
        {6005, &archives.StudySignFormulas1X2}, {6007, &archives.StudyFormulasCPD1X2},
        {6008, &archives.StudyConsecutivesIndividual1X2}, {6009, &archives.StudyConsecutivesGlobal1X2},
        {6010, &archives.StudyInterruptionsGeneral1X2}, {6011, &archives.StudyInterruptionsPartial1X2},
        {6013, &archives.StudySymmetriesGeneral1X2}, {6014, &archives.StudySymmetriesPartial1X2},
        {6015, &archives.StudyParallelsGeneral1X2}, {6016, &archives.StudyParallelsPartial1X2},
        {6017, &archives.StudySymmetriesPlusParallels1X2}, {6020, &archives.StudyRepetitions1X2},
        {6021, &archives.StudyEvenOddGroups1X2}, {6022, &archives.StudyGroupsPerSign1X2},
        {6023, &archives.StudyGroupLengths1X2}, {6036, &archives.ShowArchiveSummary}};
    for (auto [c, study] : studies1X2) all(c, Op(*study));
    all(6037, Op(archives.ComputeStatisticPercentages1X2, "1"));
    // The same hook serves several codes here, so the identity alone would not tell 6018 from
    // 6019; the argument, \"1\" or \"2\", does.
    const std::tuple<uint16_t, const THookBase*, const char*> kinds1X2[] = {
        {6018, &archives.StudyConvergence1X2, "1"}, {6019, &archives.StudyConvergence1X2, "2"},
        {6025, &archives.StudySignPairs1X2, "1"},   {6026, &archives.StudySignPairs1X2, "2"},
        {6027, &archives.StudySignPairs1X2, "3"},   {6028, &archives.StudySignTriples1X2, "1"},
        {6029, &archives.StudySignTriples1X2, "2"}, {6030, &archives.StudySignTriples1X2, "3"},
        {6031, &archives.StudySignTriples1X2, "4"}, {6032, &archives.StudySignQuads1X2, "1"},
        {6033, &archives.StudySignQuads1X2, "2"},   {6034, &archives.StudySignQuads1X2, "3"},
        {6035, &archives.StudySignQuads1X2, "4"}};
    for (auto [c, study, kind] : kinds1X2) all(c, Op(*study, kind));
    auto kinds = [&](const THookBase& study, std::initializer_list<std::array<int, 3>> runs) {
        // A run is first code, last code and the kind of the first, and the kind rises by one with
        // the code. {6325, 6328, 3} gives \"3\" for 6325 and 3 + 6328 - 6325 = 6 for the last.
        for (auto [first, last, kind] : runs)
            for (int c = first; c <= last; ++c) all(uint16_t(c), Op(study, std::to_string(kind + c - first)));
    };
    // The kinds run on without a gap although the codes jump: 3 to 6, then 7 to 13 for 6305 to
    // 6311, then 14 to 21 for 6329 to 6336. The last run ends at 44. A code added inside a run
    // shifts the kinds after it in that run.
    kinds(archives.StudyArchiveTotogol, {{6303, 6303, 1}, {6304, 6304, 2}, {6325, 6328, 3}, {6305, 6311, 7},
                                         {6329, 6336, 14}, {6312, 6324, 22}, {6301, 6301, 35}, {6302, 6302, 36},
                                         {6338, 6345, 37}});
    kinds(archives.StudyArchiveTris, {{6401, 6414, 1}});
    // The kinds go from 1 to 25 in the order of the runs: 6504 to 6512 take 7 to 15, 6525 takes
    // 16, and 6535 starts at 17.
    kinds(archives.StudyArchiveLottoEnalotto,
          {{6502, 6502, 1}, {6503, 6503, 2}, {6531, 6534, 3}, {6504, 6512, 7}, {6525, 6525, 16}, {6535, 6543, 17}});
    all(6024, Op(archives.ExecStudyIntervalDialog));
    all(6513, Op(archives.ExecStudyPeriodLottoEnalottoDialog));
    all(6514, Op(archives.ShowNumbersBoardLotto));
    lottoOrEnalotto(6515, archives.ShowNumbersSituationLotto, archives.ShowNumbersSituationEnalotto);
    lottoOrEnalotto(6516, archives.ShowNumberPairsSituationLotto, archives.ShowNumberPairsSituationEnalotto);
    lottoOrEnalotto(6521, archives.ShowNumberTriplesSituationLotto, archives.ShowNumberTriplesSituationEnalotto);
    all(6522, Op(archives.SearchNumberGroupsLotto));
    all(156, Op<&ExpandAndSaveColumns>());
    all(226, Op<&ExpandAndSaveColumnsClearLabels>());
    // The blank after the 1 is part of the expected text, which is compared with the operation the
    // program ran.
    all(9201, Op(gadgets.RunCompanionProgram, "1 "));
    all(9202, Op(gadgets.RunCompanionProgram, "2 0"));
    all(9205, Op(gadgets.ExecLaunchSettingsDialog));
    for (uint16_t c : {9501, 9502, 9504}) all(c, Op<&ShowFunctionNotActive>());
    all(9503, Op(gadgets.ExecBbsConfigDialog));
    all(10200, Op<&ExecSupportDialog>());
    return e;
}

// The operation as the failure tells it: a hook by its name, a routine by the code's own row.
std::string Told(const TTableOperation& op)
{
    // Hooks can be looked up by identity and so give their name. A plain routine has no name to
    // show, hence the general wording, and a null identity is told as \"nothing\".
    for (const THookBase* hook : AllHooks())
        if (RoutineId(*hook) == op.Routine) return hook->Name() + " (" + op.Arguments + ")";
    return op.Routine ? "a routine (" + op.Arguments + ")" : "nothing";
}

// Runs the program with a dispatcher that records the calls it gets. The dispatcher is global, so
// SetUp keeps the old one and TearDown puts it back.
class CommandTableTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        saved = ConditionDispatcher();
        ConditionDispatcher() = [this](TGame game, uint16_t command) {
            dispatched.emplace_back(game, command);
            // Takes two codes and refuses the rest, so the tests can check both outcomes: an event
            // taken by the dispatcher, and one that was offered to it and came back.
            return command == 105 || command == 6006;
        };
        Start<TTableTestApp>();
        // Clears an error that the start may have left unchecked, which would otherwise ring the
        // bell at the first command of a test and upset the count.
        TakeUncheckedIoError();
        // the Tris condensation dialog is never left without a ticket type, not even with Esc
        RunRecords().CondensationOptionsTris = 0x01;
    }
    void TearDown() override
    {
        // The recording dispatcher captures this fixture, so it must be replaced before the
        // fixture is destroyed.
        ConditionDispatcher() = saved;
        ShellProgramTest::TearDown();
    }
    // Sends the command with the game current; gives whether the event was taken.
    bool Send(uint16_t command, TGame game)
    {
        // Set directly before the event, because a previous command may have changed the game, as
        // 2108 does by returning to the main menu.
        Shell().CurrentGame = game;
        // a dialog the command opens is closed at once
        driver->PushKey(kbEsc);
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        // A handler that takes the event turns it into evNothing, and the return value below reads
        // that.
        app->HandleEvent(e);
        // Without this, an event posted by one command would be left to disturb the next one. The
        // cast holds because SetUp starts this application class.
        static_cast<TTableTestApp*>(app.get())->DropPending();
        // Code 1010 toggles this flag; resetting it keeps the following commands independent of
        // it.
        Shell().MenuStaysOpen = false;
        return e.What == evNothing;
    }

    TConditionDispatcher saved;
    std::vector<std::pair<TGame, uint16_t>> dispatched;
};

TEST_F(CommandTableTest, EveryCodeReachesItsOperationInEveryGame)
{
    std::map<uint16_t, TByGame> expected = ExpectedOperations();
    const std::vector<uint16_t>& codes = CommandTableCodes();
    std::set<uint16_t> table(codes.begin(), codes.end());
    // The set merges equal codes, so a code listed twice makes it smaller than the vector.
    EXPECT_EQ(table.size(), codes.size()) << "a code given twice";
    std::set<uint16_t> wanted;
    for (const auto& [code, ops] : expected) wanted.insert(code);
    // Equality works both ways: a code added to the table without an expectation fails here, and
    // so does an expectation whose code has left the table.
    EXPECT_EQ(table, wanted);
    EXPECT_GE(codes.size(), 230u);
    for (int n = 0; n <= GameCount; ++n) {
        const TGame game = TGame(n);
        for (uint16_t code : codes) {
            // Renewed for every code, since a command in the sweep can change the name, and 2105
            // is expected to run a save-as under the untitled name.
            SystemState().SystemFileNames[size_t(game)] = IsGame(game) ? UntitledSystemName(game) : "";
            ASSERT_TRUE(Send(code, game)) << code << " in game " << game;
            auto it = expected.find(code);
            // The comparison of the two sets does not stop the test, so a code without an
            // expectation can get this far and must not be looked up.
            if (it == expected.end()) continue;
            EXPECT_EQ(LastTableOperation(), it->second[size_t(game)])
                << code << " in game " << game << " ran " << Told(LastTableOperation()) << " in place of "
                << Told(it->second[size_t(game)]);
        }
    }
    // Covers the whole sweep: no code of the table may have been passed on to the dispatcher in
    // any game.
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(CommandTableTest, ACodeTheTableDoesNotKnowGoesToTheGamesDispatcher)
{
    // the main menu has no dispatcher: the event stays as it was
    EXPECT_FALSE(Send(105, TGame::None));
    EXPECT_TRUE(dispatched.empty());
    for (TGame game : AllGames) EXPECT_TRUE(Send(105, game)) << game;
    // codes next to the table's own, and the ones its ranges leave out
    EXPECT_TRUE(Send(6006, TGame::Totocalcio));
    // The recording dispatcher refuses this code, so the event is not taken, yet the call is still
    // recorded and appears in the list below.
    EXPECT_FALSE(Send(161, TGame::Totogol));
    EXPECT_FALSE(Send(6517, TGame::Lotto));
    EXPECT_FALSE(Send(6012, TGame::Totip));
    // The calls are listed in the order they were sent. The first one, 105 in the main menu, is
    // absent because it reached nobody.
    std::vector<std::pair<TGame, uint16_t>> want = {
        {TGame::Totocalcio, 105}, {TGame::Totip, 105},   {TGame::Enalotto, 105}, {TGame::Totogol, 105},
        {TGame::Tris, 105},       {TGame::Lotto, 105},   {TGame::Totocalcio, 6006}, {TGame::Totogol, 161},
        {TGame::Lotto, 6517},     {TGame::Totip, 6012}};
    EXPECT_EQ(dispatched, want);
    // 160 is the table's, 161 the dispatcher's
    dispatched.clear();
    EXPECT_TRUE(Send(160, TGame::Totogol));
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(CommandTableTest, TheRecoveryPointIsSetByTheFirstHandledCommand)
{
    EXPECT_FALSE(Shell().RecoveryPointSet);
    // Neither the table nor a dispatcher takes this code in the main menu, so it must leave the
    // recovery point unset.
    EXPECT_FALSE(Send(4242, TGame::None));
    EXPECT_FALSE(Shell().RecoveryPointSet);
    EXPECT_TRUE(Send(cmNewSystem, TGame::Totocalcio));
    EXPECT_TRUE(Shell().RecoveryPointSet);
}

TEST_F(CommandTableTest, AnUncheckedIoErrorRingsTheBellOnceAtTheNextCommand)
{
    NoteUncheckedIoError();
    // The bell is counted from here. The first command must add one ring and use up the noted
    // error, so the second adds none.
    int before = driver->beepCount;
    Send(cmNewSystem, TGame::Totocalcio);
    EXPECT_EQ(driver->beepCount, before + 1);
    Send(cmNewSystem, TGame::Totocalcio);
    EXPECT_EQ(driver->beepCount, before + 1);
}

TEST_F(CommandTableTest, SavingAnUntitledSystemAsksForANameAndANamedOneIsSavedAtOnce)
{
    SystemState().SystemFileNames[4] = UntitledSystemName(TGame::Totogol);
    Send(cmSaveSystem, TGame::Totogol);
    // The untitled name goes to the save-as routine as a file name, while the named system further
    // down is saved by game number, \"4\".
    EXPECT_EQ(LastTableOperation(), Op<static_cast<void (*)(const std::string&)>(&SaveBetSystemAs)>("SENZANOM.TTG"));
    SystemState().SystemFileNames[4] = "SCHEDA.TTG";
    Send(cmSaveSystem, TGame::Totogol);
    EXPECT_EQ(LastTableOperation(), Op<&SaveBetSystem>("4"));
    // Puts the untitled name back, so the slot does not keep SCHEDA.TTG after the test.
    SystemState().SystemFileNames[4] = UntitledSystemName(TGame::Totogol);
}

TEST_F(CommandTableTest, ClearingTheSystemAsksFirst)
{
    std::string question;
    auto answer = [&](uint16_t key) {
        // The callback runs while the question waits for a key, which is when its text can be read
        // off the screen. The key is captured by value because the callback stays in the driver
        // after this lambda has returned.
        driver->onIdle = [this, &question, key] {
            question = driver->Text();
            driver->PushKey(key);
        };
        // The event is built here and not through Send, whose queued Esc would answer the question
        // before the wanted key.
        TEvent e;
        e.What = evCommand;
        e.Command = cmClearSystem;
        Shell().CurrentGame = TGame::Totip;
        app->HandleEvent(e);
        return LastTableOperation();
    };
    EXPECT_EQ(answer(kbAltN), Op<&ConfirmClearSystem>());
    EXPECT_NE(question.find("Sei sicuro di volere azzerare"), std::string::npos) << question;
    EXPECT_NE(question.find("Conferma"), std::string::npos) << question;
    // After Alt+N the last operation is still the question itself; after Alt+S it has moved on to
    // the routine that does the clearing.
    EXPECT_EQ(answer(kbAltS), Op<static_cast<void (*)()>(&ResetBetSystem)>());
}

}  // namespace
