// The shop systems in the whole program: the name, the groups typed into the dialog of the game, the
// file written into the ready-systems directory and read back against the groups and the forecast; a
// seeded run repeated gives the same bytes; a wrong group and a conditioned run without its test.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>

#include "conditions/condition_store.h"
#include "expand/sign_conditions.h"
#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/number_sets.h"
#include "core/percentage_tables.h"
#include "core/percentage_table_1x2.h"
#include "core/weekly_data_state.h"
#include "editors/forecast_1x2_editor.h"
#include "reduce/matrix_file.h"
#include "reduce/shop_system_groups.h"
#include "tests/expand/program_run_fixture.h"
#include "tv/random.h"
#include "ui/program_commands.h"

namespace {

// Each test scripts a run of the whole program as a list of steps, lets Run play it, and then
// reads back the files left in the RICEVIT directory of the game. One fixture holds a 1X2 forecast
// ready before the run; the other returns steps that select Enalotto and type its forecast, and
// these have to come ahead of the command under test. Files are read by fixed offsets, six bytes a
// record for signs and twelve for numbers, with a six-byte trailer last, so the size is asserted
// before records are decoded. Steps run only inside Run, so the locals they capture by reference
// must outlive that call, and input files must be on disk before it.
class ShopSystemsProgramTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        // The object has to exist before its record is filled, since KindData is dereferenced
        // below. A failed ASSERT here leaves SetUp, and GoogleTest then does not run the test
        // body.
        ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, TConditionKind::Forecast1X2));
        TForecast1X2Condition f;
        const char* rows[13] = {"1X2", "1X", "X2", "12", "1", "X", "2", "1", "1", "1", "1", "1", "1"};
        std::copy(std::begin(rows), std::end(rows), f.Rows.begin());
        ForecastToRecord(f, KindData(TGame::Totocalcio, TConditionKind::Forecast1X2)->Record());
        ForecastStates().ForecastState[1] = 1;
        // Every match gets the same three values, which add up to 100, and none is 0, so no sign
        // of the forecast is ruled out by its percentage. The flag set next marks the table as
        // present.
        for (auto& row : PercentageTable1X2().TechnicalValue) row = {45, 30, 25};
        WeeklyDataState().TechnicalPercentagesPresent[1] = true;
        // The same rows as bit sets, where 1 is bit 1, X is bit 2 and 2 is bit 4: "X2" gives 2 + 4
        // = 6 and "12" gives 1 + 4 = 5. It must be changed together with the texts above, because
        // the tests check the written systems against this copy.
        forecastSets = {7, 3, 6, 5, 1, 2, 4, 1, 1, 1, 1, 1, 1};
    }
    std::string Ready(const std::string& file) const { return home + "/TOTOCALC/RICEVIT/" + file; }

    // Groups typed line by line: each line its fields, Tab between them.
    std::vector<Step> GroupRun(uint16_t command, const char* name, std::vector<std::vector<const char*>> lines)
    {
        // The steps hold the lines by value but the name only as a pointer, so a name passed in
        // has to stay valid until Run has finished. String literals do.
        return {
            Then([this, command] { Command(command); }),
            When([this] { return Shows("Nome File"); },
                 [this, name] {
                     Text(name);
                     Keys({kbEnter});
                 }),
            When([this] { return Shows("Dati Sistemi da Banco"); },
                 [this, lines] {
                     // The three fields of a group are the number of systems, the triples and the
                     // doubles. An empty text types nothing but its Tab is still sent, so {"2",
                     // "", ""} leaves the other two fields as they are and the next line starts at
                     // the next group. A line with fewer than three fields would shift all that
                     // follow.
                     for (const auto& line : lines)
                         for (const char* field : line) {
                             Text(field);
                             Keys({kbTab});
                         }
                     Keys({kbAltK});
                 }),
        };
    }

    std::array<uint8_t, 13> forecastSets{};
};

// Three systems with one triple and two doubles and then two of single signs are asked for. The
// checks hold for whatever the draw picks: they look at the number of signs per match and at the
// forecast, not at particular systems.
TEST_F(ShopSystemsProgramTest, TotocalcioGroupsGoIntoOneFileOfSystemsInsideTheForecast)
{
    RunTimeRandom().Seed = 1234;
    std::vector<Step> steps = GroupRun(cmBankSystems, "BANCO", {{"3", "1", "2"}, {"2", "", ""}});
    steps.push_back(When([this] { return Shows("Registrazione terminata"); }, [this] { Keys({kbEnter}); }));
    // the slips are printed: their print dialog comes up, and is cancelled
    steps.push_back(When([this] { return Shows("Stampa Schedine"); }, [this] { Keys({kbEsc}); }));
    Run(steps);
    const std::vector<uint8_t> file = FileBytes(Ready("BANCO.SCH"));
    // Five records and the trailer make 36 bytes. This is an ASSERT because the spans below are
    // built from raw pointers, and on a shorter file they would read past the end.
    ASSERT_EQ(file.size(), 5 * 6 + 6u);
    for (size_t i = 0; i < 5; ++i) {
        const PositionBytes rows = UnpackSignPlanes(ReadThreeWordRecord(std::span<const uint8_t, 6>(file.data() + 6 * i, 6)));
        int doubles = 0, triples = 0;
        for (size_t r = 0; r < 13; ++r) {
            ASSERT_NE(rows[r], 0);
            // Clearing the forecast's bits must leave nothing. With 1X, set 3, a row of 2 passes
            // as 2 & ~3 = 0, while a row of 6 leaves 4, a sign 2 that was not forecast.
            EXPECT_EQ(rows[r] & ~forecastSets[r], 0) << "system " << i << " row " << r + 1;
            doubles += std::popcount(unsigned(rows[r])) == 2;
            triples += std::popcount(unsigned(rows[r])) == 3;
        }
        // Systems are stored in the order of their groups, so records 0 to 2 belong to group A and
        // records 3 and 4 to group B.
        EXPECT_EQ(doubles, i < 3 ? 2 : 0) << i;
        EXPECT_EQ(triples, i < 3 ? 1 : 0) << i;
    }
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 30, 6));
    // A system with one triple and two doubles stands for 3 * 2 * 2 = 12 columns and one of single
    // signs for 1, so the trailer counts 36 + 2 = 38 columns although the file has five records.
    EXPECT_EQ(trailer.ColumnCount, 3u * 12 + 2);
    EXPECT_EQ(trailer.Flags, 13 | ColumnFileCondensed);
    // the groups are kept for the next time
    const auto kept = LoadBankGroups1X2();
    EXPECT_EQ(kept[0].Count.Text(), "3");
    EXPECT_EQ(kept[1].Count.Text(), "2");
}

TEST_F(ShopSystemsProgramTest, TheSameSeedWritesTheSameFile)
{
    std::vector<Step> steps;
    for (const char* name : {"UNO", "DUE"}) {
        // The seed is a step ahead of each command, not one assignment before Run. Set only once,
        // it would leave the second file to start from wherever the first had brought the
        // generator.
        steps.push_back(Then([] { RunTimeRandom().Seed = 99; }));
        for (Step& s : GroupRun(cmBankSystems, name, {{"40", "1", "3"}})) steps.push_back(std::move(s));
        steps.push_back(When([this] { return Shows("Registrazione terminata"); }, [this] { Keys({kbEnter}); }));
        steps.push_back(When([this] { return Shows("Stampa Schedine"); }, [this] { Keys({kbEsc}); }));
    }
    Run(steps);
    const std::vector<uint8_t> one = FileBytes(Ready("UNO.SCH"));
    // The size is checked first, so that two files that are equally short or empty cannot pass the
    // comparison below.
    ASSERT_EQ(one.size(), 40 * 6 + 6u);
    EXPECT_EQ(one, FileBytes(Ready("DUE.SCH")));
}

TEST_F(ShopSystemsProgramTest, AWrongGroupIsToldAndNothingIsWrittenAndAnOldFileIsKeptUnlessReplaced)
{
    std::filesystem::create_directories(home + "/TOTOCALC/RICEVIT");
    { std::ofstream(Ready("VECCHIO.SCH")) << "old"; }
    // Group A is right and B asks for 0 systems. One wrong group has to stop the whole run, so not
    // even A's two systems may reach NUOVO.SCH, as checked at the end.
    std::vector<Step> steps = GroupRun(cmBankSystems, "NUOVO", {{"2", "", ""}, {"0", "", ""}});
    steps.push_back(When([this] { return Shows("I dati del gruppo di sistemi B)"); },
                         [this] { Keys({kbEnter}); }));
    // the dialog comes back with the groups as typed; Esc leaves it
    bool again = false;
    // The dialog's title also has to be seen without the message, since the two can be on the
    // screen together. Without the second condition this step could send its Esc to the message
    // box.
    steps.push_back(When([this] { return Shows("Dati Sistemi da Banco") && !Shows("I dati del gruppo"); },
                         [&, this] {
                             // The groups are read here, within the run, because the next GroupRun
                             // types over them; after Run they would no longer be those of the
                             // refused attempt.
                             again = LoadBankGroups1X2()[0].Count.Text() == "2" && LoadBankGroups1X2()[1].Count.Text() == "0";
                             Keys({kbEsc});
                         }));
    // B gets a blank and not an empty text: an empty text would type nothing and leave the refused
    // 0 in the field, and the run would stop at the group again before reaching the question about
    // the old file.
    for (Step& s : GroupRun(cmBankSystems, "VECCHIO", {{"1", "", ""}, {" ", "", ""}})) steps.push_back(std::move(s));
    // the groups came back as typed, B too: a blank takes it out; then, asked before the old file
    // goes, No keeps it
    steps.push_back(When([this] { return Shows("esiste gi"); }, [this] { Keys({kbAltN}); }));
    Run(steps);
    EXPECT_TRUE(again);
    EXPECT_FALSE(std::filesystem::exists(Ready("NUOVO.SCH")));
    // The content is compared, not just the presence, since a replaced file would exist under the
    // same name too.
    EXPECT_EQ(FileBytes(Ready("VECCHIO.SCH")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// The condition's test stands in for the presences: no sign 2 on the first match.
bool NoTwoOnTheFirstMatch(ColumnTestContext& ctx)
{
    // TestColumn has one mask per sign with one bit per match: index 2 is the sign 2 and bit 0 the
    // first match. A mask of 5 there, a 2 on the first and third matches, fails; a mask of 4
    // passes.
    return (ctx.TestColumn[2] & 1) == 0;
}

TEST_F(ShopSystemsProgramTest, AConditionedRunKeepsOnlySystemsWithinTheErrorsAllowed)
{
    // The test function and the active state are both set before Run, so that the conditioned
    // command finds them when it draws its systems.
    ConditionTestTable1X2()[0].Test = NoTwoOnTheFirstMatch;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    RunTimeRandom().Seed = 5;
    Run({
        Then([this] { Command(cmBankSystemsConditioned); }),
        When([this] { return Shows("Sistemi da Banco Condizionati"); },
             [this] {
                 Text("COND");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Massimo Errori ammessi"); },
             [this] {
                 Keys({kbBack});
                 Text("99");
                 Keys({kbEnter});
             }),
        // a value out of range is told and asked again, the box keeping it
        When([this] { return Shows("Massimo Errori ammessi non valido") && Shows("da 0 a 50 !"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Massimo Errori ammessi") && !Shows("non valido") && Shows("99"); },
             [this] {
                 // One Back for each digit of the 99 that the box kept. The limit then becomes 0,
                 // so no column of a system may fail the test, which is what lets the check on the
                 // file be so strict. The step waits for the error message to go because that
                 // message contains the box's own label.
                 Keys({kbBack, kbBack});
                 Text("0");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Dati Sistemi da Banco"); },
             [this] {
                 // Thirty systems with no triple and three doubles. Four matches of the forecast
                 // allow more than one sign, so the first match can be among the doubles or be
                 // left with a single sign.
                 for (const char* field : {"30", "0", "3"}) {
                     Text(field);
                     Keys({kbTab});
                 }
                 Keys({kbAltK});
             }),
        When([this] { return Shows("Registrazione terminata"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Stampa Schedine"); }, [this] { Keys({kbEsc}); }),
    });
    const std::vector<uint8_t> file = FileBytes(Ready("COND.SCH"));
    ASSERT_EQ(file.size(), 30 * 6 + 6u);
    int doublesOnTheFirst = 0;
    for (size_t i = 0; i < 30; ++i) {
        const PositionBytes rows = UnpackSignPlanes(ReadThreeWordRecord(std::span<const uint8_t, 6>(file.data() + 6 * i, 6)));
        // With no errors allowed, a system may not hold the sign 2 on the first match even as half
        // of a double: a row of 5, that is 12, would put half its columns against the test. Only
        // 1, 2 and 3 can remain of the forecast's 7.
        EXPECT_EQ(rows[0] & 4, 0) << "system " << i << " plays 2 on the first match";
        // Counts the rows that are exactly 1X. The check after the loop needs at least one, so
        // that a run which avoided the 2 by always giving this match a single sign would not pass.
        doublesOnTheFirst += rows[0] == 3;
    }
    // the first match still takes its doubles, 1X only
    EXPECT_GT(doublesOnTheFirst, 0);
}

TEST_F(ShopSystemsProgramTest, ReducedSystemsOfAGroupEachGetTheirOwnFileFromTheChosenMatrix)
{
    std::filesystem::create_directories(home + "/TOTOCALC/MATRICI");
    std::filesystem::create_directories(home + "/TOTOCALC/RICEVIT");
    // one triple, one double: two rows, "first sign" x "all three" and "both" x "second"
    {
        // The block ends the stream's life, which writes and closes the matrix before the program
        // looks for it in the directory.
        std::ofstream out(home + "/TOTOCALC/MATRICI/R11_ASS1.MAT", std::ios::binary);
        for (uint8_t b : {1, 1, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 7, 3, 2}) out.put(char(b));
    }
    // an older file of the same name stays: the numbers go on after it
    { std::ofstream(Ready("RB001.SCH")) << "old"; }
    RunTimeRandom().Seed = 8;
    Run({
        Then([this] { Command(cmReducedBankSystems); }),
        When([this] { return Shows("Sistemi da Banco Ridotti"); },
             [this] {
                 Text("RB");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Dati Sistemi da Banco Ridotti"); },
             [this] {
                 // Three systems with one triple and one double each, the same shape as the
                 // matrix, so each system is put through both of its rows and becomes a file of
                 // two records.
                 for (const char* field : {"3", "1", "1"}) {
                     Text(field);
                     Keys({kbTab});
                 }
                 Keys({kbAltK});
             }),
        When([this] { return Shows("Vuoi stampare subito tutti"); }, [this] { Keys({kbAltN}); }),
        When([this] { return Shows("cedolini"); }, [this] { Keys({kbAltN}); }),
        When([this] { return Shows("Ridotti Disponibili"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Puoi stampare"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Dati Sistemi da Banco Ridotti"); }, [this] { Keys({kbEsc}); }),
    });
    EXPECT_EQ(FileBytes(Ready("RB001.SCH")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    for (const char* name : {"RB002.SCH", "RB003.SCH", "RB004.SCH"}) {
        const std::vector<uint8_t> file = FileBytes(Ready(name));
        ASSERT_EQ(file.size(), 2 * 6 + 6u) << name;
        const PositionBytes first = UnpackSignPlanes(ReadThreeWordRecord(std::span<const uint8_t, 6>(file.data(), 6)));
        const PositionBytes second = UnpackSignPlanes(ReadThreeWordRecord(std::span<const uint8_t, 6>(file.data() + 6, 6)));
        // -1 stands for a row not found. It must not reach the indexing below, where its cast to
        // size_t would become a huge index.
        int tripleRow = -1, doubleRow = -1;
        for (int r = 0; r < 13; ++r) {
            EXPECT_EQ(first[size_t(r)] & ~forecastSets[size_t(r)], 0) << name << " row " << r + 1;
            // A match takes part in the reduction when the two records differ on it or the first
            // plays several signs there; fixed matches have the same single sign in both. For the
            // triple, 7 against 1 differs and the union has three signs. For a double on 1X, 1
            // against 3 differs but the union has two, so it goes to doubleRow.
            if (first[size_t(r)] != second[size_t(r)] || std::popcount(unsigned(first[size_t(r)])) > 1) {
                if (forecastSets[size_t(r)] == 7 && std::popcount(unsigned(first[size_t(r)] | second[size_t(r)])) == 3) tripleRow = r;
                else doubleRow = r;
            }
        }
        // the triple is the first match (the only one of three signs); row 1 of the matrix plays all
        // three of it, row 2 one sign of the double and both of the triple's first two
        EXPECT_EQ(tripleRow, 0) << name;
        ASSERT_GE(doubleRow, 0) << name;
        EXPECT_EQ(first[0], 7);
        EXPECT_EQ(std::popcount(unsigned(second[0])), 1);
        EXPECT_EQ(std::popcount(unsigned(first[size_t(doubleRow)])), 1);
        EXPECT_EQ(std::popcount(unsigned(second[size_t(doubleRow)])), 2);
        const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 12, 6));
        // The first record plays three signs by one, 3 columns, and the second one sign by two, 2
        // columns. The full system would be 3 * 2 = 6, so 5 shows that the matrix was applied.
        EXPECT_EQ(trailer.ColumnCount, 5u);
        EXPECT_EQ(trailer.Flags, 13 | ColumnFileReduced | ColumnFileCondensed);
    }
    // Three systems were asked for and numbering went on from 002, so 004 is the last; a fifth
    // number would mean a system too many.
    EXPECT_FALSE(std::filesystem::exists(Ready("RB005.SCH")));
}

// Enalotto: the forecast typed, the week's percentages all 10 but one number at 0.
class EnalottoShopProgramTest : public SignGameRunTest {
protected:
    std::vector<Step> Forecast()
    {
        return {
            Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
            Then([this] {
                SystemState().CostPerColumn[size_t(TGame::Enalotto)] = 1000;
                Command(3210);
                // All the numbers have two digits and are typed one after another with no Tab
                // between them; only the Enter after the last one closes the entry.
                for (int v : typed) Text(std::to_string(v));
                Keys({kbEnter});
            }),
            Then([] {
                // Number n is at index n - 1. The fill comes first, as it would overwrite the 0
                // given to 40. Since 40 is one of the 14 numbers typed, 13 remain that a system
                // may use.
                PercentageTableLottoEnalotto().Percent.fill(10);
                PercentageTableLottoEnalotto().Percent[size_t(40 - 1)] = 0;
                WeeklyDataState().TechnicalPercentagesPresent[size_t(TGame::Enalotto)] = true;
            }),
        };
    }
    std::string Ready(const std::string& file) const { return home + "/ENALOTTO/RICEVIT/" + file; }
    static std::vector<int> NumbersAt(const std::vector<uint8_t>& file, size_t record)
    {
        // Record 1 starts at byte 12, record 2 at byte 24. The span does not check the vector's
        // size, so callers assert the file's length first. The result is in ascending order and
        // without repeats, as it is read from a set by counting from 1 to 90.
        const NumberSetWords words = ReadNumberSetRecord(std::span<const uint8_t, 12>(file.data() + 12 * record, 12));
        std::vector<int> numbers;
        for (int n = 1; n <= 90; ++n)
            if (NumberInSet(words, n)) numbers.push_back(n);
        return numbers;
    }
    // This is also true for 40, which was typed but has percentage 0, so the tests exclude that
    // number separately.
    bool InForecast(int n) const { return std::find(typed.begin(), typed.end(), n) != typed.end(); }
    const std::vector<int> typed = {15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
};

TEST_F(EnalottoShopProgramTest, EachSystemIsItsFirstGroupAndThenItsSecond)
{
    RunTimeRandom().Seed = 3;
    std::vector<Step> steps = Forecast();
    steps.push_back(Then([this] { Command(cmBankSystems); }));
    steps.push_back(When([this] { return Shows("Nome File"); },
                         [this] {
                             Text("ENA");
                             Keys({kbEnter});
                         }));
    steps.push_back(When([this] { return Shows("Dati Sistemi da Banco"); },
                         [this] {
                             for (const char* field : {"4", "7", "2", "5"}) {
                                 Text(field);
                                 Keys({kbTab});
                             }
                             Keys({kbAltK});
                         }));
    steps.push_back(When([this] { return Shows("Registrazione terminata"); }, [this] { Keys({kbEnter}); }));
    // the first start's Enalotto printer (the Speedy 1100) has no Enalotto driver: it says so before
    // any print dialog
    steps.push_back(When([this] { return Shows("Driver di stampa non disponibile"); }, [this] { Keys({kbEnter}); }));
    Run(steps);
    const std::vector<uint8_t> file = FileBytes(Ready("ENA.SCH"));
    ASSERT_EQ(file.size(), 8 * 12 + 6u);
    // Each of the four systems takes two neighbouring records, the group of 7 numbers and then
    // that of 5, hence the step of two. The groups share nothing, so a system uses 12 of the 13
    // numbers available.
    for (size_t i = 0; i < 8; i += 2) {
        const std::vector<int> first = NumbersAt(file, i), second = NumbersAt(file, i + 1);
        EXPECT_EQ(first.size(), 7u);
        EXPECT_EQ(second.size(), 5u);
        for (int n : first) EXPECT_TRUE(InForecast(n) && n != 40) << n;
        for (int n : second) {
            EXPECT_TRUE(InForecast(n) && n != 40) << n;
            EXPECT_EQ(std::count(first.begin(), first.end(), n), 0) << n << " in both groups";
        }
    }
    // The trailer starts after 8 * 12 = 96 bytes.
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 96, 6));
    EXPECT_EQ(trailer.ColumnCount, 8u);
    EXPECT_EQ(trailer.Flags, 6);
}

TEST_F(EnalottoShopProgramTest, ACrosswordOfSevenBySevenIsWrittenListedAndItsSystemsCounted)
{
    RunTimeRandom().Seed = 4;
    std::vector<Step> steps = Forecast();
    steps.push_back(Then([this] { Command(cmCrosswordSystems); }));
    steps.push_back(When([this] { return Shows("Sistemi Cruciverba integrali"); },
                         [this] {
                             Text("CRUCI");
                             Keys({kbEnter});
                         }));
    steps.push_back(When([this] { return Shows("Dati Sistemi Cruciverba"); },
                         [this] {
                             // One grid is asked for and the remaining fields stay as the dialog
                             // offers them, which gives seven systems down and seven across, 14
                             // records in all.
                             Text("1");
                             Keys({kbAltK});
                         }));
    // the number with no percentage stays out of the grid
    steps.push_back(When([this] { return Shows("Non tutti i numeri"); }, [this] { Keys({kbEnter}); }));
    steps.push_back(When([this] { return Shows("Inserire la carta"); }, [this] { Keys({kbEnter}); }));
    steps.push_back(When([this] { return Shows("Driver di stampa non disponibile"); }, [this] { Keys({kbEnter}); }));
    Run(steps);
    const std::vector<uint8_t> file = FileBytes(Ready("CRUCI.SCH"));
    ASSERT_EQ(file.size(), 14 * 12 + 6u);
    std::vector<std::vector<int>> systems;
    for (size_t i = 0; i < 14; ++i) {
        systems.push_back(NumbersAt(file, i));
        EXPECT_EQ(systems.back().size(), 7u) << i;
        for (int n : systems.back()) EXPECT_TRUE(InForecast(n) && n != 40) << n;
    }
    // every vertical system shares with every horizontal one at least the number of their cell
    for (size_t v = 0; v < 7; ++v)
        for (size_t h = 7; h < 14; ++h) {
            int shared = 0;
            // Each list holds a number at most once, so every count is 0 or 1 and the sum is the
            // size of the intersection. It may exceed 1, because 49 cells are filled from only 13
            // numbers and the same one can return elsewhere in both systems.
            for (int n : systems[v]) shared += int(std::count(systems[h].begin(), systems[h].end(), n));
            EXPECT_GE(shared, 1) << v << " " << h;
        }
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 14 * 12, 6));
    // Seven numbers contain 7 different choices of six, so each of the 14 systems counts for 7
    // columns, 98 in all.
    EXPECT_EQ(trailer.ColumnCount, 14u * 7);
    EXPECT_EQ(trailer.Flags, 6 | ColumnFileCondensed);
}

TEST_F(EnalottoShopProgramTest, AReducedCrosswordWritesEachSystemOfTheGridThroughTheMatrixAsAFileOfItsOwn)
{
    // seven numbers a system: rows 1-6 and 2-7 together play the whole system
    std::filesystem::create_directories(home + "/ENALOTTO/MATRICI");
    {
        TMatrixData data;
        data.Header.Numbers = 7;
        data.Header.GuaranteeLevel = 5;
        // These counts have to agree with the two rows pushed below, and RowLength with the six
        // entries of each.
        data.Header.ColumnCount = data.Header.GroupCount = 2;
        data.Header.RowLength = 6;
        for (const std::array<uint8_t, 6>& r : {std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}, std::array<uint8_t, 6>{2, 3, 4, 5, 6, 7}}) {
            // The row is zeroed first, so whatever it has beyond the six values copied stays 0.
            TMatrixRowBytes row{};
            std::copy(r.begin(), r.end(), row.begin());
            data.Rows.push_back(row);
        }
        const std::vector<uint8_t> bytes = EncodeMatrix(TGame::Enalotto, data);
        // The stream is a temporary, closed at the end of this statement, so the whole matrix is
        // on disk before Run starts.
        std::ofstream(home + "/ENALOTTO/MATRICI/RE070356.MAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    RunTimeRandom().Seed = 5;
    std::vector<Step> steps = Forecast();
    steps.push_back(Then([this] { Command(cmReducedCrosswordSystems); }));
    steps.push_back(When([this] { return Shows("Nome File"); },
                         [this] {
                             Text("CW");
                             Keys({kbEnter});
                         }));
    steps.push_back(When([this] { return Shows("Dati Sistemi da Banco Ridotti"); },
                         [this] {
                             Text("1");
                             Keys({kbAltK});
                         }));
    steps.push_back(When([this] { return Shows("Vuoi stampare subito tutti"); }, [this] { Keys({kbAltN}); }));
    steps.push_back(When([this] { return Shows("Ridotti Disponibili"); }, [this] { Keys({kbEnter}); }));
    steps.push_back(When([this] { return Shows("Ridotti Disponibili"); }, [this] { Keys({kbEnter}); }));
    steps.push_back(When([this] { return Shows("Non tutti i numeri"); }, [this] { Keys({kbEnter}); }));
    steps.push_back(When([this] { return Shows("Inserire la carta"); }, [this] { Keys({kbEnter}); }));
    std::string closing;
    steps.push_back(When([this] { return Shows("Puoi stampare"); },
                         [this, &closing] {
                             // The screen text is kept before Enter takes the message away, and is
                             // checked once the run is over.
                             closing = driver->Text();
                             Keys({kbEnter});
                         }));
    steps.push_back(When([this] { return Shows("Dati Sistemi da Banco Ridotti"); }, [this] { Keys({kbEsc}); }));
    Run(steps);
    // The message is looked for in two pieces, so whatever the screen puts between them, such as a
    // line break, does not matter.
    EXPECT_NE(closing.find("dal file CW001.SCH fino al"), std::string::npos) << closing;
    EXPECT_NE(closing.find("file CW014.SCH"), std::string::npos) << closing;
    std::vector<std::vector<int>> systems;
    for (int i = 1; i <= 14; ++i) {
        const std::string name = "CW" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + ".SCH";
        const std::vector<uint8_t> file = FileBytes(Ready(name));
        ASSERT_EQ(file.size(), 2 * 12 + 6u) << name;
        std::vector<int> first = NumbersAt(file, 0), second = NumbersAt(file, 1);
        EXPECT_EQ(first.size(), 6u);
        EXPECT_EQ(second.size(), 6u);
        std::vector<int> all = first;
        all.insert(all.end(), second.begin(), second.end());
        std::sort(all.begin(), all.end());
        // unique removes only neighbouring repeats, hence the sort before it. The rows share
        // positions 2 to 6, so 6 + 6 numbers with 5 in common leave the 7 of the whole system.
        all.erase(std::unique(all.begin(), all.end()), all.end());
        EXPECT_EQ(all.size(), 7u) << name;
        for (int n : all) EXPECT_TRUE(InForecast(n) && n != 40) << n;
        // The union is kept as the system itself, because a single record lacks one number, and
        // that may be the one in the cell where two systems cross.
        systems.push_back(all);
        const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 24, 6));
        EXPECT_EQ(trailer.ColumnCount, 2u);
        // Only the low four bits are compared, with 6; the flags above them are left open here.
        EXPECT_EQ(trailer.Flags & 0x0F, 6);
    }
    EXPECT_FALSE(std::filesystem::exists(Ready("CW015.SCH")));
    // the first seven are the grid's columns, the other seven its lines: each pair shares at least its cell
    for (size_t v = 0; v < 7; ++v)
        for (size_t h = 7; h < 14; ++h) {
            int shared = 0;
            for (int n : systems[v]) shared += int(std::count(systems[h].begin(), systems[h].end(), n));
            EXPECT_GE(shared, 1) << v << " " << h;
        }
}

TEST_F(EnalottoShopProgramTest, AWrongReducedCrosswordRowBringsTheDialogBackAndWritesNothing)
{
    std::vector<Step> steps = Forecast();
    steps.push_back(Then([this] { Command(cmReducedCrosswordSystems); }));
    steps.push_back(When([this] { return Shows("Nome File"); },
                         [this] {
                             Text("CW");
                             Keys({kbEnter});
                         }));
    steps.push_back(When([this] { return Shows("Dati Sistemi da Banco Ridotti"); },
                         [this] {
                             // 14 vertical systems: more than a grid may have
                             Text("1");
                             Keys({kbTab});
                             Text("14");
                             Keys({kbAltK});
                         }));
    // had the row been taken, the print question would take this Esc and the chooser find no key
    steps.push_back(When([this] { return Shows("Dati Sistemi da Banco Ridotti"); }, [this] { Keys({kbEsc}); }));
    Run(steps);
    // Checking the first number is enough: in a directory with no earlier file of this name the
    // numbering begins at 001, as the test above shows.
    EXPECT_FALSE(std::filesystem::exists(Ready("CW001.SCH")));
}

}  // namespace
