// The whole program on the memory driver, as a user enters conditions and settings: the presences
// and CPD formula dialogs typed and refused until right, the run with the Links, the column file
// and the summary files beside the system; the settings dialogs of the expansion, the reduction
// and the Tris condensation.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "core/run_records.h"
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "expand/expansion_summary_files.h"
#include "tests/expand/program_run_fixture.h"
#include "ui/game_directories.h"

namespace {

using ConditionsRunTest = SignGameRunTest;

// Every match 1X2 but the last, which is 1: 3^12 columns.
TEST_F(ConditionsRunTest, PresencesAndCPDTypedThenExpanded)
{
    Options(TGame::Totocalcio, OptionProgress);
    Run({
        Then([this] {
            Command(3205);
            for (int r = 0; r < 12; ++r) {
                Text("1X2");
                Keys({kbDown});
            }
            Text("1");
            Keys({kbEnter});
        }),
        // Sign 1: 4..6, 6 with level A; sign X: 3..5; sign 2 on Link 7 with 2..4 held (and the
        // Link's point sum, the twos, 2..3); a formula that is not complete.
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[1], 1);
            Command(105);
        }),
        When([this] { return Shows("Presenze Segni 1,X,2"); },
             [this] {
                 // the range labels of the forecast: 1s 1..13, Xs and 2s 0..12
                 EXPECT_TRUE(Shows("(1..D)")) << driver->Text();
                 EXPECT_TRUE(Shows("(0..C)"));
                 Text("456");
                 Keys({kbTab});
                 Text("  A");
                 Keys({kbTab, kbTab});
                 Text("345");
                 Keys({kbTab, kbTab, kbTab});
                 Text("234");
                 Keys({kbTab, kbTab});
                 Text("7");
                 Keys({kbTab});
                 Text("45");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Formula Derivata \"45\""); },
             [this] {
                 EXPECT_TRUE(Shows("completa !")) << driver->Text();
                 Keys({kbAltK});
             }),
        // The dialog comes back as typed: the formula becomes 4-5-4.
        When([this] { return Shows("Presenze Segni 1,X,2") && !Shows("Formula Derivata"); },
             [this] {
                 EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::Presences1X2), ConditionSuspended);
                 Keys({kbEnd});
                 Text("4");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::Presences1X2), ConditionActive);
            const TPresences1X2Condition c =
                PresencesFromRecord(KindData(TGame::Totocalcio, TConditionKind::Presences1X2)->Record());
            EXPECT_EQ(c.Rows[0].Allowed, "456");
            EXPECT_EQ(c.Rows[0].Levels, "  A");
            EXPECT_EQ(c.Rows[1].Allowed, "345");
            EXPECT_EQ(c.Rows[2].Allowed, "234");
            EXPECT_EQ(c.Rows[2].Link, "7");
            EXPECT_EQ(c.Formulas[0].Text, "454");
            EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
            Command(106);
        }),
        // CPD: 2 < X < 1 (the twelfth) and X < 2 < 1 (the tenth, level B), 1 < X < 2 (the first).
        When([this] { return Shows("Formule C-P-D Segni 1,X,2"); },
             [this] {
                 EXPECT_FALSE(Shows("1 = X = 2"));  // Totocalcio has twelve formulas
                 Keys({kbSpace});
                 for (int i = 0; i < 9; ++i)
                     Keys({kbDown});
                 Keys({kbSpace, kbDown, kbDown, kbSpace});
                 for (int i = 0; i < 10; ++i)
                     Keys({kbTab});
                 Text("b");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::CPDFormula1X2), ConditionActive);
            const TCPDFormula1X2Condition c =
                CPDFormulaFromRecord(KindData(TGame::Totocalcio, TConditionKind::CPDFormula1X2)->Record());
            EXPECT_EQ(c.Chosen, 0x0001 | 0x0200 | 0x0800);
            EXPECT_EQ(c.Levels[9], "B");
            GameConditions(TGame::Totocalcio).Links->Link(7).PointSumRange.Set("2..3");
            GameConditions(TGame::Totocalcio).RecoveryLevels->Level(1).Range.Set("0..1");
            GameConditions(TGame::Totocalcio).RecoveryLevels->Level(2).Range.Set("0..1");
            GameConditions(TGame::Totocalcio).RecoveryLevels->Total().Range.Set("0..1");
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    // The filter of the conditions in words.
    auto keeps = [](int c1, int cX, int c2) {
        if (c1 == 4 && cX == 5 && c2 == 4)
            return false;  // the formula decides, Link 7 then has no row held
        int misses = (c1 == 6) + (cX < c2 && c2 < c1);
        const bool rows = c1 >= 4 && c1 <= 6 && cX >= 3 && cX <= 5;
        const bool cpd = (c1 < cX && cX < c2) || (cX < c2 && c2 < c1) || (c2 < cX && cX < c1);
        const bool link7 = c2 >= 2 && c2 <= 3;  // its one row must hold, its point sum is 2..3
        return rows && cpd && link7 && misses <= 1;
    };
    std::vector<uint8_t> expected;
    uint32_t count = 0;
    for (uint32_t n = 0; n < 531441; ++n) {
        SignMasks m{uint16_t(1u << 12), 0, 0};
        uint32_t v = n;
        for (int r = 11; r >= 0; --r, v /= 3)
            m[v % 3] |= uint16_t(1u << r);
        if (!keeps(std::popcount(unsigned(m[0])), std::popcount(unsigned(m[1])), std::popcount(unsigned(m[2]))))
            continue;
        uint8_t record[6];
        EncodeColumn1X2(m, record);
        expected.insert(expected.end(), record, record + 6);
        ++count;
    }
    uint8_t trailer[6];
    EncodeTrailer({count, 13}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    EXPECT_GT(count, 0u);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : " + std::to_string(count) + " colonne  ");
    // The summary files beside the system, with the summary of the reports (empty until it is built).
    const std::string dir =
        GameSystemsDir(TGame::Totocalcio).empty() ? Shell().ProgramDir : GameSystemsDir(TGame::Totocalcio);
    EXPECT_TRUE(std::filesystem::exists(dir + "SENZANOM.SV1"));
    EXPECT_TRUE(std::filesystem::exists(dir + "SENZANOM.ST1"));
}

TEST_F(ConditionsRunTest, SettingsDialogsEditTheirRecords)
{
    Run({
        Then([this] {
            // a fresh install can buffer columns for a reduction or a condensation
            for (TGame game : AllGames) {
                EXPECT_EQ(BlockLimitOf(ExpansionSettings(game)), 100);
                EXPECT_EQ(ExpansionSettings(game).ShareCount.Get(), "1");
            }
            Command(157);
        }),
        When([this] { return Shows("Configurazione Sviluppo"); },
             [this] {
                 // the boxes follow the bits: the first and the reduction are switched on
                 Keys({kbSpace});
                 for (int i = 0; i < 8; ++i)
                     Keys({kbDown});
                 Keys({kbSpace, kbTab});
                 Text("12 blocchi");
                 Keys({kbTab});
                 Text("300");
                 Keys({kbEnter});
             }),
        Then([this] {
            const TExpansionSettingsRecord r = ExpansionSettings(TGame::Totocalcio);
            EXPECT_EQ(r.ExpansionOptions, OptionWriteColumnFile | OptionReduce);
            EXPECT_EQ(r.BlockLimit.Get(), "12");
            EXPECT_EQ(r.ShareCount.Get(), "300");
            EXPECT_EQ(ShareCountOf(r), 255);
            EXPECT_EQ(BlockLimitOf(r), 12);
            Command(158);
        }),
        When([this] { return Shows("Configurazione Riduzione"); },
             [this] {
                 Keys({kbDown, kbDown, kbTab, kbSpace, kbTab});
                 Text("2");
                 Keys({kbTab});
                 Text("50 x");
                 Keys({kbEnter});
             }),
        Then([this] {
            const TReductionSettingsRecord r = ReductionSettings(TGame::Totocalcio);
            EXPECT_EQ(r.AllowedErrors, 2);
            EXPECT_EQ(r.NeighbourRefinement, 1);
            EXPECT_EQ(r.StartNeed.Get(), "2");
            EXPECT_EQ(r.Tries.Get(), "50");
            // Cancel keeps the record.
            Command(157);
            Keys({kbSpace, kbEsc});
        }),
        Then([this] {
            EXPECT_EQ(ExpansionSettings(TGame::Totocalcio).ExpansionOptions, OptionWriteColumnFile | OptionReduce);
            // a fresh install has every Tris ticket type
            EXPECT_EQ(RunRecords().CondensationOptionsTris, 0x1F);
            // a word of no type (as an older file may hold)
            RunRecords().CondensationOptionsTris = 0;
            Command(159);
        }),
        // The Tris tickets: Esc leaves the dialog and the word as it was.
        When([this] { return Shows("Configurazione Accorpamento Tris"); },
             [this] { Keys({kbEsc}); }),
        Then([this] {
            EXPECT_FALSE(Shows("Configurazione Accorpamento Tris"));
            EXPECT_EQ(RunRecords().CondensationOptionsTris, 0);
            Command(159);
        }),
        // OK with no type rings and shows the dialog again
        When([this] { return Shows("Configurazione Accorpamento Tris"); },
             [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Configurazione Accorpamento Tris"); },
             [this] {
                 EXPECT_GE(driver->beepCount, 1);
                 Keys({kbDown, kbDown, kbSpace, kbEnter});
             }),
        Then([this] { EXPECT_EQ(RunRecords().CondensationOptionsTris, 0x04); }),
    });
}

TEST(ExpansionSummaryFileNames, NameUpToItsDotAndTheGamesDigit)
{
    SystemState().SystemFileNames[1] = "SCHEDINA.TTC";
    EXPECT_EQ(SummaryFileName(TGame::Totocalcio, false), "SCHEDINA.SV1");
    EXPECT_EQ(SummaryFileName(TGame::Totocalcio, true), "SCHEDINA.ST1");
    SystemState().SystemFileNames[6] = "";
    EXPECT_EQ(SummaryFileName(TGame::Lotto, true), "SENZANOM.ST6");
}

}  // namespace
