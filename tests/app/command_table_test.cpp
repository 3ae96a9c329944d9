// The command table: every code reaches its operation (with the per-game variants and their
// arguments), a code the table does not know goes to the dispatcher of the current game's family and
// to nobody in the main menu, and the steps around the table: the bell after an unchecked I/O error,
// the recovery point, the save of an untitled system and the clearing that asks first.
#include <map>
#include <set>

#include "app/command_table.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "tests/app/program_fixture.h"
#include "ui/io_result.h"
#include "ui/program_commands.h"

namespace {

class TTableTestApp : public TBetSystemsApp {
public:
    // what a command posted (the About box after the return to the main menu) is not wanted here
    void DropPending() { Pending = TEvent(); }
};

using TByGame = std::array<std::string, 7>;

TByGame All(const std::string& op)
{
    TByGame g;
    g.fill(op);
    return g;
}

TByGame InGames(const std::string& op)
{
    TByGame g = All(op);
    g[0] = "";
    return g;
}

// The operation each code runs in each game (0 the main menu), as the table tells it.
std::map<uint16_t, TByGame> ExpectedOperations()
{
    std::map<uint16_t, TByGame> e;
    auto all = [&](uint16_t c, const std::string& op) { e[c] = All(op); };
    all(1000, "ExecAboutDialog");
    all(242, "ExecUserDialog");
    for (auto [c, g] : {std::pair{1002, 1}, {1005, 4}, {1003, 2}, {1007, 5}, {1006, 6}, {1004, 3}})
        all(uint16_t(c), "ExecGameSettingsDialog " + std::to_string(g));
    e[1013] = All("ExecFormatSettingsDialog");
    e[1013][4] = "ExecFormatSettingsTotogolDialog";
    all(1014, "ExecDesktopSettingsDialog");
    all(1016, "ExecUserOptionsDialog");
    all(1008, "EditColors");
    all(101, "EditVideoMode");
    all(1009, "EditMouseOptions");
    all(1010, "ToggleMenuStaysOpen");
    all(1011, "SaveConfigFile");
    all(1012, "LoadConfigFile");
    all(2107, "ChangeDirectory");
    for (int g = 1; g <= 6; ++g) all(uint16_t(3000 + g), "SelectGame " + std::to_string(g));
    all(2108, "ReturnToMainMenu");
    all(8004, "AddReminder");
    all(8005, "EditScreenSaver");
    all(8006, "ExecSpoolerQueueDialog");
    all(8007, "ExecConfigureSpoolerDialog");
    all(9103, "ShowHelp 2803");
    all(2102, "NewBetSystem");
    all(2104, "ExecFileServicesDialog *.*");
    all(2109, "RenameBetSystem");
    const TByGame ext = {"", ".TTC", ".TTP", ".ENA", ".TTG", ".TRI", ".LOT"};
    for (int g = 1; g <= 6; ++g) {
        e[2101][size_t(g)] = "LoadBetSystem *" + ext[size_t(g)];
        e[2105][size_t(g)] = "SaveBetSystemAs SENZANOM" + ext[size_t(g)];
        e[2106][size_t(g)] = "SaveBetSystemAs *" + ext[size_t(g)];
    }
    e[2103] = InGames("AppMessageBox");  // answered with Esc: nothing is cleared
    e[3201] = {"", "EditWeeklyDataTotocalcio", "EditWeeklyDataTotip", "EditWeeklyDataEnalotto",
               "EditWeeklyDataTotogol", "EditWeeklyDataTris", "EditWeeklyDataLotto"};
    all(145, "RunRecoveryLevelsCommand");
    all(146, "RunCrossedRecoveryLevelsCommand");
    all(224, "RunLinksCommand");
    all(225, "RunCrossLinksCommand");
    e[147] = InGames("ExecCommentDialog");
    all(154, "ShowSystemSummary");
    all(206, "PrintSystemReport");
    all(212, "RunErrorCheck 1");
    all(213, "RunErrorCheck 3");
    all(153, "ExecHistoricalCheckDialog");
    all(152, "RunHistoricalCheck");
    all(211, "RunErrorCheck 2");
    all(241, "ExpandSystemFast");
    all(155, "ExpandSystem");
    all(157, "ExecExpansionSettingsDialog");
    all(158, "ExecReductionSettingsDialog");
    e[159] = All("ExecCondensationSettingsTrisDialog");
    e[159][4] = "ExecCondensationSettingsTotogolDialog";
    all(204, "ShowLastExpansionScreen");
    all(205, "ShowExpansionsDoneWindow");
    all(199, "ExecAnalysisSettingsDialog");
    all(160, "ShowSignPresenceDistribution");
    all(203, "RunConditionAnalysis");
    all(202, "ShowPointsDistribution");
    all(198, "ShowGuaranteedWins");
    all(9001, "NewMatrix1X2");
    all(9002, "NewMatrixNumbers");
    all(9003, "LoadMatrix1X2");
    e[9004] = {"", "", "", "LoadMatrixNumbers RE*.MAT", "LoadMatrixNumbers R\?\?\?\?-\?\?.MAT", "", "LoadMatrixNumbers RL*.MAT"};
    e[9005] = {"", "ConvertMatrixToColumns R??_*.MAT", "ConvertMatrixToColumns R??_*.MAT", "ConvertMatrixToColumns RE*.MAT",
               "ConvertMatrixToColumns R\?\?\?\?-*.MAT", "", ""};
    all(9006, "ConvertColumnsToMatrix *.SCH");
    e[3109] = {"", "RunImmediateReduced1X2", "RunImmediateReduced1X2", "RunImmediateReducedEnalotto",
               "RunImmediateReducedTotogol", "", "RunImmediateReducedLotto"};
    all(3111, "PrintMatrixCatalogue");
    all(3110, "ShowMatrixCatalogue");
    all(200, "RunCrosswordSystems");
    all(201, "RunReducedCrosswordSystems");
    all(217, "RunBankSystems 0 0");
    all(227, "RunBankSystems 0 1");
    all(218, "RunBankSystems 1 0");
    for (auto [c, k] : {std::pair{219, "0"}, {220, "1"}})
        e[uint16_t(c)] = {"", std::string("RunReducedBankSystems1X2 ") + k, std::string("RunReducedBankSystems1X2 ") + k,
                          "RunReducedBankSystemsEnalotto", std::string("RunReducedBankSystemsTotogol ") + k, "",
                          "RunReducedBankSystemsLotto"};
    all(222, "ShowContestPlayStatistics");
    all(221, "ScrutinizeContest");
    all(5009, "SplitColumnFile");
    all(223, "WritePrivateCopyInstallDisks");
    all(207, "ViewColumnFile columns");
    all(3112, "ViewReadySystemsColumnFile");
    all(208, "PrintColumnListing columns 0");
    all(209, "PrintColumnListing columns 1");
    all(210, "PrintSlipsFromColumnFile columns");
    all(3113, "PrintColumnListing ready 0");
    all(3114, "PrintColumnListing ready 1");
    all(3115, "PrintSlipsFromColumnFile ready");
    all(3116, "ScrutinizeColumnFile ready");
    all(4001, "ConfigurePrinters");
    all(4002, "ScrutinizeColumnFile columns");
    all(5111, "ExecConversionSettingsDialog");
    e[6001] = {"", "UpdateSeasonArchive", "UpdateSeasonArchive", "UpdateEnalottoArchive", "UpdateSeasonArchive",
               "UpdateTrisArchive", "UpdateLottoArchive"};
    e[6337] = {"", "DeleteSeasonArchiveContest", "DeleteSeasonArchiveContest", "DeleteLastDraw",
               "DeleteSeasonArchiveContest", "DeleteTrisArchiveContest", "DeleteLastDraw"};
    e[6002] = {"", "ViewSeasonArchive", "ViewSeasonArchive", "ViewEnalottoDraws", "ViewSeasonArchive",
               "ViewTrisArchive", "ViewLottoDraw"};
    auto lottoOrEnalotto = [&](uint16_t c, const std::string& lotto, const std::string& enalotto) {
        e[c] = All(enalotto);
        e[c][6] = lotto;
    };
    lottoOrEnalotto(6501, "PrintLottoDraws", "PrintEnalottoDraws");
    // the studies of the sign games
    const std::pair<uint16_t, const char*> studies1X2[] = {
        {6003, "StudySignBoxes1X2"}, {6004, "StudySignCounts1X2"}, {6005, "StudySignFormulas1X2"},
        {6007, "StudyFormulasCPD1X2"}, {6008, "StudyConsecutivesIndividual1X2"},
        {6009, "StudyConsecutivesGlobal1X2"}, {6010, "StudyInterruptionsGeneral1X2"},
        {6011, "StudyInterruptionsPartial1X2"}, {6013, "StudySymmetriesGeneral1X2"},
        {6014, "StudySymmetriesPartial1X2"}, {6015, "StudyParallelsGeneral1X2"},
        {6016, "StudyParallelsPartial1X2"}, {6017, "StudySymmetriesPlusParallels1X2"},
        {6018, "StudyConvergence1X2 1"}, {6019, "StudyConvergence1X2 2"}, {6020, "StudyRepetitions1X2"},
        {6021, "StudyEvenOddGroups1X2"}, {6022, "StudyGroupsPerSign1X2"}, {6023, "StudyGroupLengths1X2"},
        {6025, "StudySignPairs1X2 1"}, {6026, "StudySignPairs1X2 2"}, {6027, "StudySignPairs1X2 3"},
        {6028, "StudySignTriples1X2 1"}, {6029, "StudySignTriples1X2 2"}, {6030, "StudySignTriples1X2 3"},
        {6031, "StudySignTriples1X2 4"}, {6032, "StudySignQuads1X2 1"}, {6033, "StudySignQuads1X2 2"},
        {6034, "StudySignQuads1X2 3"}, {6035, "StudySignQuads1X2 4"}, {6036, "ShowArchiveSummary"},
        {6037, "ComputeStatisticPercentages1X2 1"}};
    for (auto [c, op] : studies1X2) all(c, op);
    auto kinds = [&](const char* name, std::initializer_list<std::array<int, 3>> runs) {
        for (auto [first, last, kind] : runs)
            for (int c = first; c <= last; ++c) all(uint16_t(c), std::string(name) + " " + std::to_string(kind + c - first));
    };
    kinds("StudyArchiveTotogol", {{6303, 6303, 1}, {6304, 6304, 2}, {6325, 6328, 3}, {6305, 6311, 7}, {6329, 6336, 14},
                                  {6312, 6324, 22}, {6301, 6301, 35}, {6302, 6302, 36}, {6338, 6345, 37}});
    kinds("StudyArchiveTris", {{6401, 6414, 1}});
    kinds("StudyArchiveLottoEnalotto",
          {{6502, 6502, 1}, {6503, 6503, 2}, {6531, 6534, 3}, {6504, 6512, 7}, {6525, 6525, 16}, {6535, 6543, 17}});
    all(6024, "ExecStudyIntervalDialog");
    all(6513, "ExecStudyPeriodLottoEnalottoDialog");
    all(6514, "ShowNumbersBoardLotto");
    lottoOrEnalotto(6515, "ShowNumbersSituationLotto", "ShowNumbersSituationEnalotto");
    lottoOrEnalotto(6516, "ShowNumberPairsSituationLotto", "ShowNumberPairsSituationEnalotto");
    lottoOrEnalotto(6521, "ShowNumberTriplesSituationLotto", "ShowNumberTriplesSituationEnalotto");
    all(6522, "SearchNumberGroupsLotto");
    all(156, "ExpandAndSaveColumns");
    all(226, "ExpandAndSaveColumnsClearLabels");
    all(9201, "RunCompanionProgram 1");
    all(9202, "RunCompanionProgram 2");
    all(9205, "ExecLaunchSettingsDialog");
    for (uint16_t c : {9501, 9502, 9504}) all(c, "AppMessageBox");
    all(9503, "ExecBbsConfigDialog");
    all(10200, "ExecSupportDialog");
    return e;
}

class CommandTableTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        saved = ConditionDispatcher();
        ConditionDispatcher() = [this](int game, uint16_t command) {
            dispatched.emplace_back(game, command);
            return command == 105 || command == 6006;
        };
        Start<TTableTestApp>();
        TakeUncheckedIoError();
        // the Tris condensation dialog is never left without a ticket type, not even with Esc
        RunRecords().CondensationOptionsTris = 0x01;
    }
    void TearDown() override
    {
        ConditionDispatcher() = saved;
        ShellProgramTest::TearDown();
    }
    // Sends the command with the game current; gives whether the event was taken.
    bool Send(uint16_t command, int game)
    {
        Shell().CurrentGame = game;
        // a dialog the command opens is closed at once
        driver->PushKey(kbEsc);
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        app->HandleEvent(e);
        static_cast<TTableTestApp*>(app.get())->DropPending();
        Shell().MenuStaysOpen = false;
        return e.What == evNothing;
    }

    TConditionDispatcher saved;
    std::vector<std::pair<int, uint16_t>> dispatched;
};

TEST_F(CommandTableTest, EveryCodeReachesItsOperationInEveryGame)
{
    std::map<uint16_t, TByGame> expected = ExpectedOperations();
    const std::vector<uint16_t>& codes = CommandTableCodes();
    std::set<uint16_t> table(codes.begin(), codes.end());
    EXPECT_EQ(table.size(), codes.size()) << "a code given twice";
    std::set<uint16_t> wanted;
    for (const auto& [code, ops] : expected) wanted.insert(code);
    EXPECT_EQ(table, wanted);
    EXPECT_GE(codes.size(), 230u);
    for (int game = 0; game <= 6; ++game) {
        for (uint16_t code : codes) {
            SystemState().SystemFileNames[size_t(game)] = game ? UntitledSystemName(game) : "";
            ASSERT_TRUE(Send(code, game)) << code << " in game " << game;
            auto it = expected.find(code);
            if (it == expected.end()) continue;
            EXPECT_EQ(LastTableOperation(), it->second[size_t(game)]) << code << " in game " << game;
        }
    }
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(CommandTableTest, ACodeTheTableDoesNotKnowGoesToTheGamesDispatcher)
{
    // the main menu has no dispatcher: the event stays as it was
    EXPECT_FALSE(Send(105, 0));
    EXPECT_TRUE(dispatched.empty());
    for (int game = 1; game <= 6; ++game) EXPECT_TRUE(Send(105, game)) << game;
    // codes next to the table's own, and the ones its ranges leave out
    EXPECT_TRUE(Send(6006, 1));
    EXPECT_FALSE(Send(161, 4));
    EXPECT_FALSE(Send(6517, 6));
    EXPECT_FALSE(Send(6012, 2));
    std::vector<std::pair<int, uint16_t>> want = {{1, 105}, {2, 105}, {3, 105}, {4, 105}, {5, 105}, {6, 105},
                                                  {1, 6006}, {4, 161}, {6, 6517}, {2, 6012}};
    EXPECT_EQ(dispatched, want);
    // 160 is the table's, 161 the dispatcher's
    dispatched.clear();
    EXPECT_TRUE(Send(160, 4));
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(CommandTableTest, TheRecoveryPointIsSetByTheFirstHandledCommand)
{
    EXPECT_FALSE(Shell().RecoveryPointSet);
    EXPECT_FALSE(Send(4242, 0));
    EXPECT_FALSE(Shell().RecoveryPointSet);
    EXPECT_TRUE(Send(cmNewSystem, 1));
    EXPECT_TRUE(Shell().RecoveryPointSet);
}

TEST_F(CommandTableTest, AnUncheckedIoErrorRingsTheBellOnceAtTheNextCommand)
{
    NoteUncheckedIoError();
    int before = driver->beepCount;
    Send(cmNewSystem, 1);
    EXPECT_EQ(driver->beepCount, before + 1);
    Send(cmNewSystem, 1);
    EXPECT_EQ(driver->beepCount, before + 1);
}

TEST_F(CommandTableTest, SavingAnUntitledSystemAsksForANameAndANamedOneIsSavedAtOnce)
{
    SystemState().SystemFileNames[4] = UntitledSystemName(4);
    Send(cmSaveSystem, 4);
    EXPECT_EQ(LastTableOperation(), "SaveBetSystemAs SENZANOM.TTG");
    SystemState().SystemFileNames[4] = "SCHEDA.TTG";
    Send(cmSaveSystem, 4);
    EXPECT_EQ(LastTableOperation(), "SaveBetSystem");
    SystemState().SystemFileNames[4] = UntitledSystemName(4);
}

TEST_F(CommandTableTest, ClearingTheSystemAsksFirst)
{
    std::string question;
    auto answer = [&](uint16_t key) {
        driver->onIdle = [this, &question, key] {
            question = driver->Text();
            driver->PushKey(key);
        };
        TEvent e;
        e.What = evCommand;
        e.Command = cmClearSystem;
        Shell().CurrentGame = 2;
        app->HandleEvent(e);
        return LastTableOperation();
    };
    EXPECT_EQ(answer(kbAltN), "AppMessageBox");
    EXPECT_NE(question.find("Sei sicuro di volere azzerare"), std::string::npos) << question;
    EXPECT_NE(question.find("Conferma"), std::string::npos) << question;
    EXPECT_EQ(answer(kbAltS), "ResetBetSystem");
}

}  // namespace
