// The contest scrutiny and the play statistics over the saved systems of the week's contest and the
// ready-made systems: which files are taken, their best scores and categories, the sorti of Lotto, a
// file that cannot be used listed with its reason, and the counts of the signs and numbers played.
#include <gtest/gtest.h>

#include <cstring>

#include "check/contest_play_statistics.h"
#include "check/contest_scrutiny.h"
#include "core/formatting.h"
#include "core/game_settings.h"
#include "core/number_sets.h"
#include "core/weekly_data_records.h"
#include "systems/system_file_layout.h"
#include "tests/check/scrutiny_test_support.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"

namespace {

// Runs the contest scan and the play count over small files written to a scratch directory, and
// compares the lines and counts they return. The two calls under test take only a game, so the
// week's results and the directories reach them through the global WeeklyData and GameSettings.
// SetUp saves both globals and points the settings at the scratch directories, and TearDown puts
// them back. A test fills in the week first, then writes its files, then scans; systems get their
// week's record through SystemFile, while ready systems are plain column files in PRONTI.
class ContestScrutinyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWeek = WeeklyData();
        for (TGame g : AllGames) {
            saved[size_t(g)] = GameSettings(g);
            GameSettings(g).SystemsDir.Assign(dir / "SISTEMI/");
            GameSettings(g).ColumnsDir.Assign(dir / "COLONNE/");
            GameSettings(g).ReadySystemsDir.Assign(dir / "PRONTI/");
        }
        // The three directories exist in every test, also where a test leaves some of them empty.
        for (const char* d : {"SISTEMI", "COLONNE", "PRONTI"})
            std::filesystem::create_directories(dir / d);
    }
    void TearDown() override
    {
        WeeklyData() = savedWeek;
        for (TGame g : AllGames)
            GameSettings(g) = saved[size_t(g)];
    }
    // A system file ending in the game's weekly-data record (as it lies in memory) and its tail.
    template <class Record>
    void SystemFile(TGame game, const std::string& name, const Record& week)
    {
        // The record starts at offset 100 and is followed by exactly ExpansionDataBytesOf(game)
        // zero bytes, so its place can be reckoned back from the end of the file. Record must be
        // the type that belongs to game.
        std::vector<uint8_t> bytes(100, 0);
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&week);
        bytes.insert(bytes.end(), raw, raw + sizeof(Record));
        bytes.resize(bytes.size() + ExpansionDataBytesOf(game), 0);
        WriteBytes(dir / ("SISTEMI/" + name), bytes);
    }
    // The expected lines are compared whole, trailing blanks included, hence the padding.
    static std::string Line(const std::string& s) { return PadRight(s, 45); }

    TCheckScratch dir;
    TNotedDialogs dialogs;
    TWeeklyData savedWeek;
    // Indexed by the value of TGame, so each value in AllGames must stay below 7.
    std::array<TGameSettingsRecord, 7> saved{};
};

TEST_F(ContestScrutinyTest, TotocalcioSystemsOfTheContestAndTheReadySystems)
{
    TCurrentGame game(TGame::Totocalcio);
    TWeeklyDataTotocalcioRecord& week = WeeklyData().Totocalcio;
    week.ContestNumber.Assign("12");
    week.ContestDate.Assign("05/01/1999");
    // the result: all 1 but match 13, whose text is no sign: no column scores there
    for (int p = 0; p < 12; ++p)
        week.Result[size_t(p)].Assign("1");
    // With match 13 out of play the best possible score is 12, so even a column of all 1s cannot
    // reach the first category.
    week.Result[12].Assign("-");
    TWeeklyDataTotocalcioRecord other = week;
    other.ContestDate.Assign("12/01/1999");
    SystemFile(TGame::Totocalcio, "ALFA.TTC", week);
    SystemFile(TGame::Totocalcio, "BETA.TTC", other);   // another date: not this contest
    SystemFile(TGame::Totocalcio, "GAMMA.TTC", week);  // never expanded: no column file
    WriteBytes(dir / "SISTEMI/CORTO.TTC", {1, 2, 3});
    // ALFA: 11 right, then 12 right (1 on every match, 13 included)
    WriteBytes(dir / "COLONNE/ALFA.SCH", ColumnFileBytes({{0x07FF, 0x1800, 0}, {0x1FFF, 0, 0}}, 13));
    // This column would score 12. If the date were ignored, BETA would be listed and the second
    // category would count two files instead of one.
    WriteBytes(dir / "COLONNE/BETA.SCH", ColumnFileBytes({{0x1FFF, 0, 0}}, 13));
    // a ready system made for any contest, and one of another game
    WriteBytes(dir / "PRONTI/TUTTI.SCH", ColumnFileBytes({{0x0FFE, 0x0001, 0x1000}}, 13));
    // Written for 12 matches where Totocalcio has 13, which is what marks it as a file of another
    // game.
    WriteBytes(dir / "PRONTI/TOTIP.SCH", ColumnFileBytes({{0x0FFF, 0, 0}}, 12));
    const TContestScrutiny scan = ScanContestFiles(TGame::Totocalcio);
    // ALFA shows the best of its two columns, 12 rather than 11. TUTTI has 1 on matches 2 to 12
    // only, so it scores 11 and enters neither category. BETA is absent altogether, while an
    // unreadable system keeps its .TTC name and a missing column file is named as .SCH.
    EXPECT_EQ(scan.Lines, (std::vector<std::string>{
                              Line("          0 VINCENTI DI 1a CATEGORIA"),
                              Line("          1 VINCENTI DI 2a CATEGORIA"),
                              Line(" ALFA.SCH     : 12 PUNTI."),
                              Line(" CORTO.TTC    : SISTEMA ILLEGGIBILE"),
                              Line(" GAMMA.SCH    : FILE NON TROVATO"),
                              Line(" TOTIP.SCH    : FILE DI UN ALTRO GIOCO"),
                              Line(" TUTTI.SCH    : 11 PUNTI."),
                          }));
}

TEST_F(ContestScrutinyTest, TotipTenRightIsThirdAndEnalottoFivePlusJollyIsItsOwn)
{
    {
        TCurrentGame game(TGame::Totip);
        for (int p = 0; p < 12; ++p)
            WeeklyData().Totip.Result[size_t(p)].Assign("X");
        // Bits 0 and 1 put a 1 on the first two places and 0x0FFC puts an X on the other ten, so
        // 10 of the 12 are right.
        WriteBytes(dir / "PRONTI/P.SCH", ColumnFileBytes({{0x0003, 0x0FFC, 0}}, 12));
        const TContestScrutiny scan = ScanContestFiles(TGame::Totip);
        // The index counts from zero: 2 is the third category.
        EXPECT_EQ(scan.FilesInCategory[2], 1u);
        EXPECT_EQ(scan.Lines.back(), Line(" P.SCH        : 10 PUNTI."));
        // The Enalotto scan below reads the same PRONTI directory and would meet this file too.
        std::filesystem::remove(dir / "PRONTI/P.SCH");
    }
    TCurrentGame game(TGame::Enalotto);
    const char* drawn[7] = {"1", "2", "3", "4", "5", "6", "90"};
    for (int i = 0; i < 7; ++i)
        WeeklyData().Enalotto.Drawn[size_t(i)].Assign(drawn[i]);
    auto column = [](std::initializer_list<int> numbers) {
        NumberSetWords w{};
        for (int n : numbers)
            AddNumberToSet(w, n);
        return std::vector<uint16_t>(w.begin(), w.end());
    };
    // Five of the six drawn numbers plus 90, the seventh: this counts under 5+1 and leaves the
    // second category at 0.
    WriteBytes(dir / "PRONTI/CINQUE.SCH", ColumnFileBytes({column({1, 2, 3, 4, 5, 90})}, 0));
    WriteBytes(dir / "PRONTI/SEI.SCH", ColumnFileBytes({column({1, 2, 3, 4, 5, 6})}, 0));
    const TContestScrutiny scan = ScanContestFiles(TGame::Enalotto);
    EXPECT_EQ(scan.Lines, (std::vector<std::string>{
                              Line("          1 VINCENTI DI 1a CATEGORIA"),
                              Line("          1 VINCENTI DI 5+1"),
                              Line("          0 VINCENTI DI 2a CATEGORIA"),
                              Line("          0 VINCENTI DI 3a CATEGORIA"),
                              Line("          0 VINCENTI DI 4a CATEGORIA"),
                              Line(" CINQUE.SCH   : 5+1 PUNTI."),
                              Line(" SEI.SCH      : 6 PUNTI."),
                          }));
}

TEST_F(ContestScrutinyTest, LottoSortiOnTheWheelsOfEachFile)
{
    TCurrentGame game(TGame::Lotto);
    WeeklyData().Lotto.DrawDate.Assign("02/01/1999");
    // Only Bari is given numbers afterwards, so any hit must come from the first wheel.
    for (auto& wheel : WeeklyData().Lotto.Drawn)
        for (TText2& n : wheel)
            n.Assign("");
    const char* bari[5] = {"7", "8", "9", "10", "11"};
    for (int i = 0; i < 5; ++i)
        WeeklyData().Lotto.Drawn[0][size_t(i)].Assign(bari[i]);
    NumberSetWords w{};
    for (int n : {7, 8, 9, 40})
        AddNumberToSet(w, n);
    const std::vector<uint16_t> column(w.begin(), w.end());
    WriteBytes(dir / "PRONTI/BARI.SCH", ColumnFileBytes({column}, 0x0001));
    WriteBytes(dir / "PRONTI/TUTTE.SCH", ColumnFileBytes({column}, 0x0400));
    // The mask joins Bari's bit 0 with bit 10 for all wheels. The same hits count once for each
    // bet, so the line doubles to 6 - 6 - 2.
    WriteBytes(dir / "PRONTI/ENTRAMBE.SCH", ColumnFileBytes({column}, 0x0401));
    WriteBytes(dir / "PRONTI/ROMA.SCH", ColumnFileBytes({column}, 0x0080));
    const TContestScrutiny scan = ScanContestFiles(TGame::Lotto);
    EXPECT_EQ(scan.Lines, (std::vector<std::string>{
                              Line(" BARI.SCH     :  3 -  3 -  1 -  0 -  0"),
                              Line(" ENTRAMBE.SCH :  6 -  6 -  2 -  0 -  0"),
                              Line(" ROMA.SCH     :  0 -  0 -  0 -  0 -  0"),
                              Line(" TUTTE.SCH    :  3 -  3 -  1 -  0 -  0"),
                          }));
}

TEST_F(ContestScrutinyTest, PlayStatisticsCountEverySignAndNumberPlayed)
{
    {
        TCurrentGame game(TGame::Totocalcio);
        // no file at all: every row 0, 0, 0
        const TContestPlayCounts none = CountContestPlay(TGame::Totocalcio);
        // A total of zero must give three zeros, not a division by zero or a remainder handed to
        // the first sign.
        EXPECT_EQ(PlayPercentages(none.Signs[0]), (std::array<int, 3>{0, 0, 0}));
        // a double "1X" at match 1 counts once for each sign
        WriteBytes(dir / "PRONTI/D.SCH", ColumnFileBytes({{0x1FFF, 0x0001, 0}, {0x1FFE, 0, 0x0001}}, 13 | 0x10));
        const TContestPlayCounts counts = CountContestPlay(TGame::Totocalcio);
        EXPECT_EQ(counts.Signs[0], (std::array<uint64_t, 3>{1, 1, 1}));
        EXPECT_EQ(counts.Signs[1], (std::array<uint64_t, 3>{2, 0, 0}));
        // Each sign has a third, 33 when rounded; the first takes what is left of 100, which is
        // 34.
        EXPECT_EQ(PlayPercentages(counts.Signs[0]), (std::array<int, 3>{34, 33, 33}));
        std::filesystem::remove(dir / "PRONTI/D.SCH");
    }
    TCurrentGame game(TGame::Lotto);
    NumberSetWords w{};
    for (int n = 1; n <= 12; ++n)
        AddNumberToSet(w, n * 7);
    // The numbers are the multiples of 7 from 7 to 84, twelve in all, of which the first ten are
    // counted.
    WriteBytes(dir / "PRONTI/DODICI.SCH", ColumnFileBytes({{w.begin(), w.end()}}, 0x0400));  // all wheels only
    const TContestPlayCounts counts = CountContestPlay(TGame::Lotto);
    // A file played on all wheels adds to each of the ten wheels, not to a separate total.
    for (int wheel = 0; wheel < 10; ++wheel) {
        EXPECT_EQ(counts.Numbers[size_t(wheel)][69], 1u) << wheel;  // 70, the tenth number
        EXPECT_EQ(counts.Numbers[size_t(wheel)][76], 0u) << wheel;  // 77, the eleventh, is not counted
    }
    const std::vector<std::string> lines = PlayStatisticsLines(TGame::Lotto, counts);
    // Each wheel takes twelve lines: its name comes first and its numbers start at the third.
    ASSERT_EQ(lines.size(), 10u * 12);
    EXPECT_EQ(lines[0], Line("Bari"));
    EXPECT_EQ(lines[2], Line(" Il numero  7 : 1 volte."));
}

}  // namespace
