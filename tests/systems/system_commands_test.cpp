// The system commands as the user meets them: load with its questions, save and save as with the
// question about a file of the same name and a failed write, new, clear, rename, the comment and its
// dialog, and the expansion defaults a new system takes from the configuration file.
#include "tests/systems/system_files_support.h"

#include "conditions/condition_hooks.h"
#include "conditions/link_checks.h"
#include "editors/presences_1x2_editor.h"
#include "systems/scrambled_stream.h"
#include "systems/settings_file_io.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "tv/program.h"
#include "ui/base_dialogs.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"

namespace {

using K = TConditionKind;

// Fixture that drives the load, save, new, clear, rename and comment commands on the current game,
// which is Totocalcio unless a test changes it. The tests put the user's answers in asked before a
// command runs; asked also records the questions and dialogs that came up, and noted the error and
// progress messages. SavedSystem and ChangedSystem give a system on disk and a different one in
// memory, with marker values that tell which of the two a command left behind. Commands queue the
// opening of an editor as an event, which QueuedCommand takes out. In the tables indexed by game,
// 1 is Totocalcio and 6 is Lotto.
class SystemCommands : public SystemFilesTest {
protected:
    void SetUp() override
    {
        SystemFilesTest::SetUp();
        // The screen is built on top of what the base class prepares, and TearDown removes it
        // first, in the reverse order.
        screen = std::make_unique<TSettingsTestScreen>();
    }
    void TearDown() override
    {
        screen.reset();
        SystemFilesTest::TearDown();
    }

    // A saved Totocalcio system with its forecast and presences, on disk as name.
    std::string SavedSystem(const std::string& name)
    {
        // Clears what an earlier step left in memory, so that the file holds just what is set
        // below.
        ForgetSystem(TGame::Totocalcio);
        KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
        KindState(TGame::Totocalcio, K::Presences1X2) = ConditionActive;
        EXPECT_TRUE(CreateConditionObjects(TGame::Totocalcio));
        // The record exists only once CreateConditionObjects has run for the active kinds. 0x5A is
        // a marker looked for after a load.
        KindData(TGame::Totocalcio, K::Presences1X2)->Record()[0] = 0x5A;
        // Contest "33" and expansion bytes 0x77 mark the file's data; ChangedSystem uses "01" and
        // 0x11 for the same places.
        WeeklyData().Totocalcio.ContestNumber.Assign("33");
        RunRecords().ExpansionSettingsTable[1].fill(0x77);
        // SaveBetSystem takes the file name from here, so it is set before the save.
        SystemState().SystemFileNames[1] = name;
        EXPECT_TRUE(SaveBetSystem(TGame::Totocalcio));
        return systemsDir + name;
    }

    // A different system in memory, changed since it was saved.
    void ChangedSystem()
    {
        ForgetSystem(TGame::Totocalcio);
        KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
        // A kind that SavedSystem does not use: a state of 0 after a load shows that the old
        // conditions were removed and not merged with the new.
        KindState(TGame::Totocalcio, K::Repetitions1X2) = ConditionSuspended;
        EXPECT_TRUE(CreateConditionObjects(TGame::Totocalcio));
        WeeklyData().Totocalcio.ContestNumber.Assign("01");
        RunRecords().ExpansionSettingsTable[1].fill(0x11);
        SystemState().SystemFileNames[1] = "ALTRO.TTC";
        // The flag decides whether LoadBetSystem and NewBetSystem ask about saving. Tests that
        // want no question set it back to true.
        SystemState().SystemSavedFlags[1] = false;
    }

    // The command waiting for the event loop, taken out.
    static uint16_t QueuedCommand()
    {
        // GetEvent removes what it returns, so a second call does not see the same command. An
        // event of another kind is consumed too and gives 0.
        TEvent e;
        TProgram::Application->GetEvent(e);
        return e.What == evCommand ? e.Command : 0;
    }

    // VELMAR.CFG with the expansion, reduction and analysis settings of every game at their places.
    void WriteConfigFile()
    {
        std::vector<uint8_t> cfg(15969, 0);
        for (TGame g : AllGames) {
            // The value names both block and game: Totocalcio, number 1, gets 0xA1 here and 0xB1
            // in the next block, while Lotto, number 6, gets 0xA6 and 0xB6.
            std::fill_n(cfg.begin() + ConfigExpansionSettingsOffset(g), 18, uint8_t(0xA0 + GameNumber(g)));
            std::fill_n(cfg.begin() + ConfigReductionSettingsOffset(g), 20, uint8_t(0xB0 + GameNumber(g)));
            // Only the low byte of the two-byte selection is written; the other stays 0, so
            // Lotto's selection reads as 0xC6.
            cfg[size_t(ConfigAnalysisSelectionOffset(g))] = uint8_t(0xC0 + GameNumber(g));
        }
        // Last step, over the whole buffer: the offsets above apply to the plain bytes, while the
        // file on disk is scrambled.
        ScrambleBytes(cfg.data(), cfg.size());
        PutFile(home / "VELMAR.CFG", cfg);
    }

    // Held by pointer so that SetUp and TearDown decide when it is created and destroyed.
    std::unique_ptr<TSettingsTestScreen> screen;
};

TEST_F(SystemCommands, LoadAsksAboutUnsavedChangesOnly)
{
    const std::string path = SavedSystem("PRIMO.TTC");
    const std::vector<uint8_t> file = FileBytes(path);
    asked.chosenFile = path;
    // Loaded twice: the first time the system has just been saved, the second time it has just
    // been loaded. Neither counts as changed, so no question appears.
    LoadBetSystem("*.TTC");
    LoadBetSystem("*.TTC");
    EXPECT_TRUE(asked.questions.empty());
    ASSERT_EQ(asked.choices.size(), 2u);
    EXPECT_EQ(asked.choices[0].Title, "Carica un Sistema");
    EXPECT_EQ(asked.choices[0].WildCard, "*.TTC");
    EXPECT_EQ(asked.choices[0].Dir, systemsDir);
    EXPECT_EQ(asked.choices[0].NameHelpCtx, 489);

    // a changed system: Cancel keeps it with its name
    ChangedSystem();
    // SystemBytes gives the system in memory in the form of its file, so it can be compared with
    // an earlier state or with bytes read from disk.
    const std::vector<uint8_t> changed = SystemBytes(TGame::Totocalcio);
    asked.threeWayAnswer = TAnswer::Cancel;
    LoadBetSystem("*.TTC");
    EXPECT_EQ(asked.questions,
              std::vector<std::string>{"Il sistema ALTRO.TTC puo essere stato cambiato e non e` stato salvato, lo vuoi "
                                       "fare ora ? "});
    EXPECT_EQ(SystemBytes(TGame::Totocalcio), changed);
    EXPECT_EQ(SystemState().SystemFileNames[1], "ALTRO.TTC");

    // Yes whose save fails: nothing is loaded and nothing lost
    GameSettings(TGame::Totocalcio).SystemsDir.Assign(home / "MANCA");
    // The system's own directory now leads nowhere, so the save that Yes asks for fails and the
    // load must stop there.
    asked.threeWayAnswer = TAnswer::Yes;
    LoadBetSystem("*.TTC");
    EXPECT_EQ(noted.errors, std::vector<std::string>{CannotSaveSystemMessage});
    EXPECT_EQ(SystemBytes(TGame::Totocalcio), changed);
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);

    // No: the file replaces the system
    asked.threeWayAnswer = TAnswer::No;
    // Succeeds although SystemsDir still points to the missing directory, because the chosen file
    // comes with its full path.
    LoadBetSystem("*.TTC");
    EXPECT_EQ(SystemState().SystemFileNames[1], "PRIMO.TTC");
    EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
    EXPECT_EQ(SystemBytes(TGame::Totocalcio), file);
    // Loading must not alter the file it reads.
    EXPECT_EQ(FileBytes(path), file);
}

// A loaded system is prepared at once: its percentages converted, and a condition that its check
// refuses reported at the load and suspended, not only at the next expansion.
TEST_F(SystemCommands, AFaultyConditionOfALoadedSystemIsReportedAtTheLoad)
{
    // Installs the hooks through which this kind is checked. They are global and are emptied at
    // the end of the test.
    RegisterPresences1X2Editor();
    // Static because the message function below is a lambda without captures, which can reach no
    // ordinary local variable. As it outlives the test, it is cleared before use.
    static std::vector<std::string> said;
    said.clear();
    const TConditionMessageSink savedSink = ConditionMessageSink();
    ConditionMessageSink() = [](std::string_view text, uint16_t) { said.emplace_back(text); };

    ForgetSystem(TGame::Totocalcio);
    KindState(TGame::Totocalcio, K::Presences1X2) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    TPresences1X2Condition presences;
    // The three limits add up to 5 + 5 + 2 = 12, which the check finds too low overall.
    presences.Rows[0].Allowed = "5";
    presences.Rows[1].Allowed = "5";
    presences.Rows[2].Allowed = "2";
    PresencesToRecord(presences, KindData(TGame::Totocalcio, K::Presences1X2)->Record());
    // One percentage alone in its row: 70 does not make a hundred, which brings the second message
    // at the load.
    WeeklyData().Totocalcio.PlayedPercent[0][0].Assign("70");
    SystemState().SystemFileNames[1] = "SBAGLIA.TTC";
    ASSERT_TRUE(SaveBetSystem(TGame::Totocalcio));
    // Memory is emptied, percentage included, so that what is reported below comes from the file.
    ForgetSystem(TGame::Totocalcio);
    WeeklyData().Totocalcio.PlayedPercent[0][0].Assign("");
    // Saving reports nothing about the faulty condition; the message belongs to the load.
    EXPECT_TRUE(said.empty());

    ASSERT_TRUE(LoadBetSystemFile(TGame::Totocalcio, systemsDir + "SBAGLIA.TTC"));
    EXPECT_EQ(said, std::vector<std::string>{"Condizioni sulle presenze impossibili, globalmente troppo basse !"});
    // The file says active, but the refused condition is suspended. The load still succeeds and
    // the system counts as prepared, now without that condition.
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Presences1X2), ConditionSuspended);
    EXPECT_TRUE(SystemState().ConditionsPreparedFlags[1]);
    // the week's percentages read with the system are converted as well, and the row that does not
    // add up to a hundred is said
    EXPECT_EQ(noted.errors, std::vector<std::string>{"Le Percentuali Giocate Totocalcio sono inesatte"});
    // The message function and the hooks are shared by the whole process and must not reach the
    // next test.
    ConditionMessageSink() = savedSink;
    ConditionKindHooks(K::Presences1X2) = {};
}

TEST_F(SystemCommands, ASuccessfulLoadNamesTheSystemAndQueuesTheForecastEditor)
{
    const std::string path = SavedSystem("PRIMO.TTC");
    ChangedSystem();
    SystemState().SystemSavedFlags[1] = true;
    SystemState().ConditionsPreparedFlags[1] = true;
    // Belongs to the system being replaced and has to be switched off by the load.
    Shell().GuaranteedWinsAvailable = true;
    ASSERT_TRUE(LoadBetSystemFile(TGame::Totocalcio, path));
    EXPECT_EQ(KindData(TGame::Totocalcio, K::Presences1X2)->Record()[0], 0x5A);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Repetitions1X2), 0);
    // the loaded system is prepared for the expansion at once
    EXPECT_TRUE(SystemState().ConditionsPreparedFlags[1]);
    EXPECT_FALSE(Shell().GuaranteedWinsAvailable);
    EXPECT_EQ(QueuedCommand(), 3205);
    ASSERT_EQ(noted.progress.size(), 2u);
    // 14 is the length of " Sto salvando ", so the comparison covers that text and the path and
    // ignores the padding after them.
    EXPECT_EQ(noted.progress[0].substr(0, 14 + path.size()), " Sto salvando " + path);
    EXPECT_EQ(noted.progress[1], LoadingMessage(path));
    EXPECT_EQ(noted.restored, 2);  // after the save and after the load

    // the other games open their own forecast editors
    for (auto [game, command] : {std::pair{TGame::Totogol, 3208}, {TGame::Tris, 3209}, {TGame::Lotto, 3210}}) {
        // One pass saves and reloads a game under a name with its own extension. QueuedCommand
        // empties the queue each time, so the next pass finds its own command.
        Shell().CurrentGame = game;
        SystemState().SystemFileNames[size_t(game)] = "G" + std::string(GameFacts(game).Extension);
        ASSERT_TRUE(SaveBetSystem(game));
        ASSERT_TRUE(LoadBetSystemFile(game, systemsDir + SystemState().SystemFileNames[size_t(game)]));
        EXPECT_EQ(QueuedCommand(), command);
    }
}

TEST_F(SystemCommands, TheUserOptionsAskWhetherToTakeTheWeeklyAndExpansionData)
{
    const std::string path = SavedSystem("PRIMO.TTC");
    // Bit 1 asks about the weekly data and bit 2 about the expansion data; with 3 both questions
    // come, the weekly one first.
    for (uint16_t options : {0x0001, 0x0002, 0x0003}) {
        SCOPED_TRACE(options);
        ChangedSystem();
        RunRecords().UserOptions = options;
        asked.questions.clear();
        asked.warningAnswer = false;
        // Called directly, LoadBetSystemFile does not ask about unsaved changes, although
        // ChangedSystem has left the flag off. That question belongs to LoadBetSystem.
        ASSERT_TRUE(LoadBetSystemFile(TGame::Totocalcio, path));
        std::vector<std::string> expected;
        if (options & 1) expected.push_back("Vuoi caricare anche i Dati Settimanali ?");
        if (options & 2) expected.push_back("Vuoi caricare anche i Dati dello Sviluppo ?");
        EXPECT_EQ(asked.questions, expected);
        // The answer is No. With the option set, the "01" in memory stays; without it nothing is
        // asked and the file's "33" is taken. The expansion bytes below follow the same rule with
        // bit 2.
        EXPECT_EQ(WeeklyData().Totocalcio.ContestNumber.Text(), options & 1 ? "01" : "33");
        EXPECT_EQ(RunRecords().ExpansionSettingsTable[1][0], options & 2 ? 0x11 : 0x77);
        // The conditions come from the file whatever the answers.
        EXPECT_EQ(KindData(TGame::Totocalcio, K::Presences1X2)->Record()[0], 0x5A);
        EXPECT_EQ(QueuedCommand(), 3205);
    }
    // The options are still 3 from the last pass, so both questions are asked, and Yes lets both
    // parts in.
    ChangedSystem();
    asked.warningAnswer = true;
    ASSERT_TRUE(LoadBetSystemFile(TGame::Totocalcio, path));
    EXPECT_EQ(WeeklyData().Totocalcio.ContestNumber.Text(), "33");
    EXPECT_EQ(RunRecords().ExpansionSettingsTable[1][0], 0x77);
}

TEST_F(SystemCommands, SavingAnUntitledSystemAsksForItsName)
{
    KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    SystemState().SystemSavedFlags[1] = false;
    asked.chosenFile = systemsDir + "PRIMO.TTC";
    // The form without a game works on the current one. The untitled name is passed on as the
    // dialog's starting text.
    SaveBetSystemAs(UntitledSystemName(TGame::Totocalcio));
    ASSERT_EQ(asked.choices.size(), 1u);
    EXPECT_EQ(asked.choices[0].Title, "Salva il sistema con Nome");
    EXPECT_EQ(asked.choices[0].WildCard, "SENZANOM.TTC");
    EXPECT_EQ(asked.choices[0].NameHelpCtx, 1514);
    EXPECT_TRUE(asked.choices[0].Save);
    EXPECT_EQ(SystemState().SystemFileNames[1], "PRIMO.TTC");
    EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
    EXPECT_EQ(FileBytes(systemsDir + "PRIMO.TTC"), SystemBytes(TGame::Totocalcio));

    // a named system goes to its file, after the question about replacing it
    KindState(TGame::Totocalcio, K::Presences1X2) = ConditionActive;
    // Setting a state does not create the condition's data. The objects are made again before
    // SystemBytes or a save reads them.
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    SystemState().SystemSavedFlags[1] = false;
    const std::vector<uint8_t> old = FileBytes(systemsDir + "PRIMO.TTC");
    asked.warningAnswer = false;
    SaveBetSystem(TGame::Totocalcio);
    EXPECT_EQ(asked.questions, std::vector<std::string>{"Esiste già un file PRIMO.TTC : confermi la sua sovrascrittura ?"_cp});
    EXPECT_EQ(FileBytes(systemsDir + "PRIMO.TTC"), old);
    // After No the system still counts as unsaved, so a later load will ask again.
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
    asked.warningAnswer = true;
    SaveBetSystem(TGame::Totocalcio);
    EXPECT_EQ(FileBytes(systemsDir + "PRIMO.TTC"), SystemBytes(TGame::Totocalcio));
    EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
    // Still the one dialog from the first save: a system that has a name is saved without choosing
    // a file.
    EXPECT_EQ(asked.choices.size(), 1u);
}

TEST_F(SystemCommands, AFailedWriteKeepsTheFileSavedBefore)
{
    const std::string path = SavedSystem("PRIMO.TTC");
    const std::vector<uint8_t> old = FileBytes(path);
    FillSystem(TGame::Totocalcio);  // much larger than the old file
    SystemState().SystemSavedFlags[1] = false;
    // Yes to the overwrite question, so that the save reaches the writing step, which is the one
    // meant to fail.
    asked.warningAnswer = true;
    {
        // The full disk ends with this block, before the file is read back for comparison.
        TDiskFull full(4096);
        EXPECT_FALSE(SaveBetSystem(TGame::Totocalcio));
    }
    EXPECT_EQ(noted.errors, std::vector<std::string>{SaveSystemErrorMessage});
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
    // nothing is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(systemsDir), {}), 1);
}

TEST_F(SystemCommands, SaveAsWithANameOfNoFileSaysWhyAndAsksAgain)
{
    // The part before the extension has 45 characters, far over the limit of 8.
    const std::string longName = systemsDir + "BCDEFGHIJKLMNOPQRSTUVWXYZ1234567890ABCDEFGHIJ.TTC";
    std::vector<std::optional<std::string>> answers = {longName, systemsDir + "BUONO.TTC"};
    // Replaces the dialog with one that hands out the prepared answers in order. It works on
    // answers by reference, and an empty list shows that both were asked for.
    SystemDialogs().ChooseFile = [&](const TSystemFileChoice&) {
        std::optional<std::string> a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    ASSERT_TRUE(SaveBetSystemAs(TGame::Totocalcio, "*.TTC"));
    EXPECT_TRUE(answers.empty()) << "the dialog came back";
    ASSERT_EQ(noted.errors.size(), 1u);
    // the whole reason shows in the 35 x 4 text of the box
    const std::string& message = noted.errors[0];
    EXPECT_NE(message.find("usa al massimo 8 lettere o cifre."), std::string::npos) << message;
    // At most 105 characters, three of the box's four rows, which leaves a row for words that wrap
    // early.
    EXPECT_LE(message.size(), 35u * 3);
    EXPECT_EQ(SystemState().SystemFileNames[1], "BUONO.TTC");
    EXPECT_TRUE(std::filesystem::exists(systemsDir + "BUONO.TTC"));
}

TEST_F(SystemCommands, SaveAsRenameAndTheNamesTheyLeave)
{
    const std::string path = SavedSystem("PRIMO.TTC");
    SystemState().SystemSavedFlags[1] = false;
    // onto an existing file, answered No: the new name stays, nothing is written
    asked.chosenFile = path;
    asked.warningAnswer = false;
    // The save is declined by the overwrite question, so the unsaved flag has to survive it.
    SaveBetSystemAs(TGame::Totocalcio, "*.TTC");
    EXPECT_EQ(SystemState().SystemFileNames[1], "PRIMO.TTC");
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);

    // rename, then save: a second file, the first one left
    const std::vector<uint8_t> first = FileBytes(path);
    // Typed without an extension; the rename adds the game's own. It changes only the name in
    // memory, and a file of the new name appears with the next save.
    asked.typedName = "SECONDO";
    RenameBetSystem();
    EXPECT_EQ(asked.nameTitles, std::vector<std::string>{"Nuovo Nome"});
    EXPECT_EQ(SystemState().SystemFileNames[1], "SECONDO.TTC");
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
    KindState(TGame::Totocalcio, K::Repetitions1X2) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    // warningAnswer is still false, so this save can succeed only because no SECONDO.TTC exists
    // and no overwrite question comes up.
    SaveBetSystem(TGame::Totocalcio);
    EXPECT_EQ(FileBytes(systemsDir + "SECONDO.TTC"), SystemBytes(TGame::Totocalcio));
    EXPECT_EQ(FileBytes(path), first);

    // a name that would leave the directory is refused
    for (std::string bad : {"../FUORI", "A/B", "X.Y", "NOVECARAT"}) {
        // Emptied on each pass so that exactly one message is counted per name. The four names
        // hold a parent directory, a separator, a dot and nine letters.
        noted.errors.clear();
        asked.typedName = bad;
        RenameBetSystem();
        EXPECT_EQ(SystemState().SystemFileNames[1], "SECONDO.TTC") << bad;
        EXPECT_EQ(noted.errors.size(), 1u) << bad;
    }
}

TEST_F(SystemCommands, NewOffersToSaveAndTakesTheExpansionDefaults)
{
    WriteConfigFile();
    ChangedSystem();
    // Kept for two checks: Cancel must leave these bytes in memory, and Yes must later write the
    // same bytes to ALTRO.TTC.
    const std::vector<uint8_t> changed = SystemBytes(TGame::Totocalcio);
    asked.typedName = "NUOVO";
    asked.threeWayAnswer = TAnswer::Cancel;
    NewBetSystem();
    EXPECT_EQ(asked.nameTitles, std::vector<std::string>{"Nuovo Sistema"});
    EXPECT_EQ(asked.questions,
              std::vector<std::string>{"Il sistema ALTRO.TTC probabilmente è cambiato e non è stato salvato, lo vuoi fare "
                                       "ora ? "_cp});
    EXPECT_EQ(SystemBytes(TGame::Totocalcio), changed);
    // The typed name must not be taken over when the user cancels.
    EXPECT_EQ(SystemState().SystemFileNames[1], "ALTRO.TTC");

    asked.threeWayAnswer = TAnswer::No;
    NewBetSystem();
    EXPECT_EQ(SystemState().SystemFileNames[1], "NUOVO.TTC");
    // A new system has nothing to lose yet, so it starts as saved.
    EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Forecast1X2), 0);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Repetitions1X2), 0);
    // The expected value is a whole record of 18 bytes 0xA1, that is 0xA0 plus game number 1,
    // built on the spot by the lambda.
    EXPECT_EQ(RunRecords().ExpansionSettingsTable[1], OpaqueRecord<18>{} = [] {
        OpaqueRecord<18> r;
        r.fill(0xA1);
        return r;
    }());
    EXPECT_EQ(RunRecords().ReductionSettingsTable[1][19], 0xB1);
    EXPECT_EQ(RunRecords().AnalysisSelection[1], 0xC1);
    EXPECT_EQ(QueuedCommand(), 3205);
    // No discards the changed system without writing it.
    EXPECT_FALSE(std::filesystem::exists(systemsDir + "ALTRO.TTC"));

    // Yes saves the changed system first
    ChangedSystem();
    asked.threeWayAnswer = TAnswer::Yes;
    NewBetSystem();
    EXPECT_EQ(FileBytes(systemsDir + "ALTRO.TTC"), changed);
    EXPECT_EQ(SystemState().SystemFileNames[1], "NUOVO.TTC");

    // Lotto takes its own defaults; without a configuration file (a first start) the built-in ones,
    // silently
    Shell().CurrentGame = TGame::Lotto;
    NewBetSystem();
    // 0xB0 plus game number 6. Together with the Totocalcio check above, this shows that the
    // defaults are read at the current game's place.
    EXPECT_EQ(RunRecords().ReductionSettingsTable[6][0], 0xB6);
    EXPECT_EQ(RunRecords().AnalysisSelection[6], 0xC6);
    EXPECT_EQ(QueuedCommand(), 3210);
    std::filesystem::remove(home / "VELMAR.CFG");
    noted.errors.clear();
    NewBetSystem();
    EXPECT_TRUE(noted.errors.empty());
    // Only the expansion settings have built-in values; without the file the reduction record and
    // the analysis selection are zero.
    EXPECT_EQ(RunRecords().ExpansionSettingsTable[6], BuiltInExpansionSettings());
    EXPECT_EQ(RunRecords().ReductionSettingsTable[6], (std::array<uint8_t, 20>{}));
    EXPECT_EQ(RunRecords().AnalysisSelection[6], 0);
    EXPECT_EQ(QueuedCommand(), 3210);
    // a file that is there but cannot be read is told
    PutFile(home / "VELMAR.CFG", std::vector<uint8_t>(100, 0x41));
    // At 100 bytes the file is far shorter than a configuration, and unlike a missing one it is
    // reported.
    NewBetSystem();
    EXPECT_EQ(noted.errors, std::vector<std::string>{ReadErrorMessage(home.Path(), "VELMAR.CFG")});
}

TEST_F(SystemCommands, ClearEmptiesTheSystemAndKeepsItsNameAndFlag)
{
    ChangedSystem();
    // Set beforehand so that its fall can be seen: an emptied system has to be prepared again
    // before an expansion.
    SystemState().ConditionsPreparedFlags[1] = true;
    ResetBetSystem();
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Forecast1X2), 0);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Repetitions1X2), 0);
    EXPECT_EQ(SystemState().SystemFileNames[1], "ALTRO.TTC");
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
    EXPECT_FALSE(SystemState().ConditionsPreparedFlags[1]);
    // a following save writes the empty system over the named file, after the question
    PutFile(systemsDir + "ALTRO.TTC", {1, 2, 3});
    // Relies on the overwrite question being answered Yes by default, as the test does not set
    // warningAnswer.
    ASSERT_TRUE(SaveBetSystem(TGame::Totocalcio));
    EXPECT_EQ(asked.questions, std::vector<std::string>{OverwriteQuestion("ALTRO.TTC")});
    EXPECT_EQ(FileBytes(systemsDir + "ALTRO.TTC"), SystemBytes(TGame::Totocalcio));
}

TEST_F(SystemCommands, ACommentChangedMakesTheSystemUnsaved)
{
    SystemState().ConditionsPreparedFlags[1] = true;
    // The three edits try the two flags in turn. One alone leaves the system as it was; only both
    // together make it unsaved and no longer prepared.
    asked.commentEdit = {true, false};
    ExecCommentDialog(TGame::Totocalcio);
    EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
    EXPECT_TRUE(SystemState().ConditionsPreparedFlags[1]);
    asked.commentEdit = {false, true};
    ExecCommentDialog(TGame::Totocalcio);
    EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
    asked.commentEdit = {true, true};
    asked.commentText = "Da giocare sabato";
    ExecCommentDialog(TGame::Totocalcio);
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
    EXPECT_FALSE(SystemState().ConditionsPreparedFlags[1]);
    EXPECT_EQ(asked.commentEdits, 3);
    const std::vector<uint8_t> b = SystemBytes(TGame::Totocalcio);
    // The text takes bytes 94 to 110, its 17 characters; the byte at 93 just before it is skipped.
    EXPECT_EQ(std::string(b.begin() + 9 + 84 + 1, b.begin() + 9 + 84 + 18), "Da giocare sabato");
}

TEST_F(SystemCommands, TheCommentDialogOfTheResourceFileHoldsTheCommentsBytes)
{
    // The types have to be registered before LoadResource, which rebuilds the dialog and its
    // controls from a stream by their registered names.
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterValidate();
    RegisterSharedControlTypes();
    std::string error;
    ASSERT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
    std::unique_ptr<TChangeTrackingDialog> d = LoadResource<TChangeTrackingDialog>("DgCommento");
    ASSERT_TRUE(d);
    // Four comment lines of 61 bytes, a length byte and 60 characters: 4 x 61 = 244. The dialog
    // copies this many bytes to and from the record, so the two sizes must agree.
    EXPECT_EQ(d->DataSize(), 244);
    TBetSystemComment comment;
    for (size_t line = 0; line < 4; ++line) {
        comment.Bytes[line * 61] = 2;
        comment.Bytes[line * 61 + 1] = uint8_t('A' + line);
        comment.Bytes[line * 61 + 2] = '!';
    }
    d->SetData(comment.Bytes.data());
    TBetSystemComment back;
    d->GetData(back.Bytes.data());
    // The bytes after each short text are compared as well, so the controls must give back the
    // unused part as zeros.
    EXPECT_EQ(back.Bytes, comment.Bytes);
    CloseResourceFile();
}

}  // namespace

namespace {

TEST_F(SystemCommands, TheProgramsFileDialogChoosesTheFileToLoadAndTheNameToSaveUnder)
{
    const std::string path = SavedSystem("PRIMO.TTC");
    const std::vector<uint8_t> file = FileBytes(path);
    ChangedSystem();
    // Marked as saved so that the load goes straight to the file dialog without a question taking
    // the keys.
    SystemState().SystemSavedFlags[1] = true;
    // Puts the program's own dialog in place of the prepared answers used by the other tests.
    SystemDialogs().ChooseFile = ChooseSystemFile;
    auto type = [this](const std::string& text) {
        // A key is a word with the scan code in the high byte and the character in the low one.
        // The cast to uint8_t keeps a negative char from spreading into the high byte.
        for (char c : text) screen->driver.PushKey(uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c)));
        screen->driver.PushKey(kbEnter);
    };
    // The keys are queued before the command is called, because the command does not return until
    // its dialog has been answered.
    type("PRIMO");
    LoadBetSystem("*.TTC");
    EXPECT_EQ(SystemState().SystemFileNames[1], "PRIMO.TTC");
    EXPECT_EQ(SystemBytes(TGame::Totocalcio), file);

    KindState(TGame::Totocalcio, K::Repetitions1X2) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    // Typed without an extension as well; the system takes the name COPIA.TTC and is written
    // there.
    type("COPIA");
    SaveBetSystemAs("*.TTC");
    EXPECT_EQ(SystemState().SystemFileNames[1], "COPIA.TTC");
    EXPECT_EQ(FileBytes(systemsDir + "COPIA.TTC"), SystemBytes(TGame::Totocalcio));
    EXPECT_TRUE(noted.errors.empty());
}

}  // namespace
