// What the tests of the system files share: a clean store and settings for each test, a systems
// directory in a scratch home, dialogs that note and answer, a system with every kind of its game set
// and filled, and the bytes of a system as the writer gives them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/condition_store_services.h"
#include "conditions/filter_node_list.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "core/weekly_data_records.h"
#include "systems/system_commands.h"
#include "systems/system_dialogs.h"
#include "systems/system_file_writer.h"
#include "systems/system_image.h"
#include "tests/systems/systems_test_support.h"
#include "tv/memory_stream.h"
#include "ui/shell_state.h"

// Questions noted and answered as the test says; the file dialog gives the path the test sets.
class TNotedSystemDialogs {
public:
    // The whole hook table is copied into saved_ before the body replaces six of its hooks, so
    // what the destructor puts back is the table as it stood. The hooks capture this object and
    // must not be called once it is gone.
    TNotedSystemDialogs() : saved_(SystemDialogs())
    {
        TSystemDialogs& d = SystemDialogs();
        // AskYesNoCancel, AskWarning and Confirm all note into questions, so the list keeps the
        // order in which they were asked, whichever box asked.
        d.AskYesNoCancel = [this](const std::string& q) {
            questions.push_back(q);
            return threeWayAnswer;
        };
        d.AskWarning = [this](const std::string& q) {
            questions.push_back(q);
            return warningAnswer;
        };
        d.Confirm = [this](const std::string& q) {
            questions.push_back(q);
            return confirmAnswer;
        };
        // An empty typedName plays the cancelled box: the title is still noted, false comes back
        // and name stays as the caller gave it.
        d.AskSystemName = [this](const std::string& title, uint16_t, uint16_t, std::string& name) {
            nameTitles.push_back(title);
            if (!typedName) return false;
            name = *typedName;
            return true;
        };
        d.ChooseFile = [this](const TSystemFileChoice& c) {
            choices.push_back(c);
            return chosenFile;
        };
        // The text goes in as a counted string, its length in byte 0 and its characters from byte
        // 1. Both Accepted and commentText are needed for a change; bytes beyond the new text keep
        // their old content.
        d.EditComment = [this](TBetSystemComment& comment) {
            ++commentEdits;
            if (commentEdit.Accepted && commentText) {
                comment.Bytes[0] = uint8_t(commentText->size());
                std::copy(commentText->begin(), commentText->end(), comment.Bytes.begin() + 1);
            }
            return commentEdit;
        };
    }
    // Puts back the whole table at once, so objects of this class that overlap have to end in the
    // reverse of the order they began.
    ~TNotedSystemDialogs() { SystemDialogs() = saved_; }
    // A copy would hold hooks that still point at the first object, and would restore the table a
    // second time.
    TNotedSystemDialogs(const TNotedSystemDialogs&) = delete;
    TNotedSystemDialogs& operator=(const TNotedSystemDialogs&) = delete;

    std::vector<std::string> questions;
    std::vector<std::string> nameTitles;
    std::vector<TSystemFileChoice> choices;
    TAnswer threeWayAnswer = TAnswer::Yes;
    bool warningAnswer = true;
    bool confirmAnswer = true;
    std::optional<std::string> typedName;
    std::optional<std::string> chosenFile;
    TCommentEdit commentEdit;
    std::optional<std::string> commentText;
    int commentEdits = 0;

private:
    TSystemDialogs saved_;
};

class SystemFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        // Taken before ProgramDir and CurrentGame change, since TearDown gives back the whole
        // shell from this copy.
        savedShell_ = Shell();
        Shell().ProgramDir = home.Path();
        ClearGameSettings();
        ClearWeeklyData();
        for (const TConditionKindInfo& info : ConditionKinds()) ConditionKindHooks(info.Kind) = {};
        ConditionStore().Memory = nullptr;
        systemsDir = home / "SISTEMI/";
        std::filesystem::create_directories(systemsDir);
        for (TGame g : AllGames) {
            GameSettings(g).SystemsDir.Assign(systemsDir);
            // The current game follows the loop, so each game's objects are disposed and created
            // with that game current. The line after the loop then makes Totocalcio current for
            // the test.
            Shell().CurrentGame = g;
            // The old objects go first, then the states are cleared, and only then are new objects
            // created, so creation sees no state left by an earlier test.
            DisposeConditionObjects(g);
            ClearConditionStates(g);
            CreateConditionObjects(g);
            SystemState().SystemFileNames[size_t(g)] = UntitledSystemName(g);
            SystemState().SystemSavedFlags[size_t(g)] = true;
            SystemState().ConditionsPreparedFlags[size_t(g)] = false;
        }
        Shell().CurrentGame = TGame::Totocalcio;
    }

    // Undoes SetUp from the inside out: the objects of each game go while the game tables are
    // still there, and the shell comes back last because the loop changes CurrentGame.
    void TearDown() override
    {
        ConditionStore().Memory = nullptr;
        for (TGame g : AllGames) {
            Shell().CurrentGame = g;
            DisposeConditionObjects(g);
            ClearConditionStates(g);
        }
        FreeGameTables();
        ClearGameSettings();
        ClearWeeklyData();
        Shell() = savedShell_;
    }

    // A byte that depends on where it is, never the same pattern for two kinds or two games.
    static uint8_t Pattern(TGame game, size_t kind,
                           size_t i) { return uint8_t((i * 7 + kind * 13 + size_t(game) * 29) % 251 + 1); }

    // Every kind of the game set (active and suspended in turn) and filled, lists of three nodes, the
    // four Link tables, the comment, the weekly data and the expansion settings.
    static void FillSystem(TGame game)
    {
        Shell().CurrentGame = game;
        int n = 0;
        for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
            if (!GameHasKind(game, info.Kind)) continue;
            // Forecast kinds are active; the others take 1, 2, 1, 2 in turn. The counter moves on
            // only for the kinds that are not forecasts, so forecasts in between do not disturb
            // the turn.
            KindState(game, info.Kind) = info.IsForecast ? uint16_t(ConditionActive) : uint16_t(1 + n++ % 2);
        }
        TLinkCounts& counts = LinkCounts();
        // These counts, like the states above, are set before CreateConditionObjects runs again.
        // Links 2 and 4, filled further down, lie within the bound of 5.
        counts.HighestRecoveryLevel[size_t(game)] = 3;
        counts.CrossedRecoveryLevelState[size_t(game)] = 1;
        counts.LinkUpperBound[size_t(game)] = 5;
        counts.CrossLinkState[size_t(game)] = 2;
        // A failed ASSERT leaves only this helper, not the test that called it; a test that must
        // stop there has to look at HasFatalFailure.
        ASSERT_TRUE(CreateConditionObjects(game));
        for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
            if (!GameHasKind(game, info.Kind)) continue;
            const size_t k = KindIndex(info.Kind);
            // Kinds kept as a list are filled here and skip the single record below. Two nodes are
            // appended and three are filled, so the list must already hold one when it is created.
            if (TFilterNodeList* list = FilterNodeListOf(game, info.Kind)) {
                ASSERT_TRUE(list->Append(DefaultTableMemory()));
                ASSERT_TRUE(list->Append(DefaultTableMemory()));
                for (int p = 1; p <= 3; ++p) {
                    std::span<uint8_t> node = list->Node(p);
                    // The node number is added to the kind, so the three nodes differ: with kind
                    // index 4 and a game of value 0, byte 0 of node 2 is 6 * 13 + 1 = 79. Bytes
                    // from ChainAt on stay as the list made them.
                    for (size_t i = 0; i < list->Layout().ChainAt; ++i) node[i] = Pattern(game, k + size_t(p), i);
                }
                if (list->Layout().HasLinksCompiled) list->LinksCompiled = 7;
                continue;
            }
            TConditionData* data = KindData(game, info.Kind);
            ASSERT_NE(data, nullptr) << info.SlotName;
            std::span<uint8_t> rec = data->Record();
            // Pattern gives 1 to 251, never 0, so a byte that was lost and reads as zero cannot
            // pass for a filled one.
            for (size_t i = 0; i < rec.size(); ++i) rec[i] = Pattern(game, k, i);
            // the last two bytes of the excluded sums are not kept in a file
            if (info.Kind == TConditionKind::ExcludedSumsTotogol) rec[38] = rec[39] = 0;
        }
        if (game == TGame::Totip) ConditionStore().PlusRacesTotip = TPlusRaceSelection{0x0105, "2"};
        TGameConditions& gc = GameConditions(game);
        gc.RecoveryLevels->Level(1).Range.Set("0..2");
        gc.RecoveryLevels->Total().Range.Set("1");
        gc.CrossedRecoveryLevels->Rows[0].Levels.Set("AB");
        gc.CrossedRecoveryLevels->Rows[0].Range.Set("0..1");
        gc.Links->Link(2).FiltersRange.Set("1..3");
        gc.Links->Link(4).SinglePointRange[13].Set("0..9");
        gc.CrossLinks->Node(1).Links[0].Set("2");
        gc.CrossLinks->Node(1).Presences.Set("01");
        // Node 2 of the cross links exists only after this Append, while node 1 is there from
        // creation.
        gc.CrossLinks->Append();
        gc.CrossLinks->Node(2).Links[1].Set("4");
        gc.CrossLinks->Node(2).Presences.Set("1");
        const std::string comment = "Sistema di prova del gioco " + std::to_string(GameNumber(game));
        // Length byte first, then the text: 27 characters and the game's number, so 28 for a
        // number of one digit.
        gc.Comment->Bytes[0] = uint8_t(comment.size());
        std::copy(comment.begin(), comment.end(), gc.Comment->Bytes.begin() + 1);
        // A second counted string in the same record: length 3 at byte 183, its characters at 184
        // to 186.
        gc.Comment->Bytes[183] = 3;
        std::copy_n("FIN", 3, gc.Comment->Bytes.begin() + 184);
        FillWeeklyData(game);
        RunRecordSet& run = RunRecords();
        // The three values carry the game's number, so neither tables nor games can be mixed up
        // unnoticed: number 3 gives 0x33, 0x43 and 0x1203.
        run.ExpansionSettingsTable[size_t(game)].fill(uint8_t(0x30 + GameNumber(game)));
        run.ReductionSettingsTable[size_t(game)].fill(uint8_t(0x40 + GameNumber(game)));
        run.AnalysisSelection[size_t(game)] = uint16_t(0x1200 + GameNumber(game));
    }

    static void FillWeeklyData(TGame game)
    {
        // Many of the fields chosen are the last of their array, such as match 12, number 89 or
        // wheel 9, so a record cut short or shifted shows up.
        TWeeklyData& w = WeeklyData();
        switch (game) {
        case TGame::Totocalcio:
            w.Totocalcio.ContestNumber.Assign("12");
            w.Totocalcio.Matches[12].AwayTeam.Assign("SAMPDORIA");
            // a row that adds up to a hundred: a loaded system's percentages are converted at once
            w.Totocalcio.PlayedPercent[12][0].Assign("33");
            w.Totocalcio.PlayedPercent[12][1].Assign("34");
            w.Totocalcio.PlayedPercent[12][2].Assign("33");
            break;
        case TGame::Totip:
            w.Totip.Year.Assign("1998");
            w.Totip.PlayedPercent[11][0].Assign("30");
            w.Totip.PlayedPercent[11][1].Assign("30");
            w.Totip.PlayedPercent[11][2].Assign("40");
            break;
        case TGame::Enalotto:
            w.Enalotto.Drawn[6].Assign("90");
            w.Enalotto.TechnicalPercent[89].Assign("11");
            break;
        case TGame::Totogol:
            w.Totogol.Matches[31].AwayTeam.Assign("PIACENZA");
            // Sets the lowest and the highest bit of the word, bits 0 and 15.
            w.Totogol.WinningHigh = 0x8001;
            w.Totogol.PlayedPercent[31].Assign("22");
            break;
        case TGame::Tris:
            w.Tris.RaceTitle.Assign("PREMIO ROMA");
            w.Tris.TechnicalPercent[29][2].Assign("15");
            break;
        case TGame::Lotto:
            w.Lotto.Drawn[9][4].Assign("77");
            w.Lotto.TechnicalPercent[89].Assign("12");
            break;
        default: break;
        }
    }

    // The file the writer makes of the game's current system.
    static std::vector<uint8_t> SystemBytes(TGame game)
    {
        // A failed write is reported but the bytes are still returned, so a comparison by the
        // caller can fail as well.
        TMemoryStream s;
        WriteSystemImage(s, *CaptureSystemImage(game));
        EXPECT_EQ(s.Status, stOk);
        return s.Data();
    }

    // Empties the system and everything else a file would bring.
    static void ForgetSystem(TGame game)
    {
        // The weekly data goes for all the games together, the three run settings only for the
        // given one. What a test finds here after a load must then have come from the file.
        ResetBetSystem(game);
        ClearWeeklyData();
        RunRecordSet& run = RunRecords();
        run.ExpansionSettingsTable[size_t(game)].fill(0);
        run.ReductionSettingsTable[size_t(game)].fill(0);
        run.AnalysisSelection[size_t(game)] = 0;
    }

    // Declared first and so destroyed last: the directory is removed after both sets of dialogs
    // have been put back.
    TScratchHome home;
    std::string systemsDir;
    TNotedDialogs noted;
    TNotedSystemDialogs asked;

private:
    TShellState savedShell_;
};
