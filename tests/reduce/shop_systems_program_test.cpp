// The shop systems in the whole program: the name, the groups typed into the dialog of the game, the
// file written into the ready-systems directory and read back against the groups and the forecast; a
// seeded run repeated gives the same bytes; a wrong group and a conditioned run without its test.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/percentage_table_1x2.h"
#include "core/weekly_data_state.h"
#include "editors/forecast_1x2_editor.h"
#include "reduce/shop_system_groups.h"
#include "tests/expand/program_run_fixture.h"
#include "tv/random.h"
#include "ui/program_commands.h"

namespace {

class ShopSystemsProgramTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, TConditionKind::Forecast1X2));
        TForecast1X2Condition f;
        const char* rows[13] = {"1X2", "1X", "X2", "12", "1", "X", "2", "1", "1", "1", "1", "1", "1"};
        std::copy(std::begin(rows), std::end(rows), f.Rows.begin());
        ForecastToRecord(f, KindData(TGame::Totocalcio, TConditionKind::Forecast1X2)->Record());
        ForecastStates().ForecastState[1] = 1;
        for (auto& row : PercentageTable1X2().TechnicalValue) row = {45, 30, 25};
        WeeklyDataState().TechnicalPercentagesPresent[1] = true;
        forecastSets = {7, 3, 6, 5, 1, 2, 4, 1, 1, 1, 1, 1, 1};
    }
    std::string Ready(const std::string& file) const { return home + "/TOTOCALC/RICEVIT/" + file; }

    // Groups typed line by line: each line its fields, Tab between them.
    std::vector<Step> GroupRun(uint16_t command, const char* name, std::vector<std::vector<const char*>> lines)
    {
        return {
            Then([this, command] { Command(command); }),
            When([this] { return Shows("Nome File"); },
                 [this, name] {
                     Text(name);
                     Keys({kbEnter});
                 }),
            When([this] { return Shows("Dati Sistemi da Banco"); },
                 [this, lines] {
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

TEST_F(ShopSystemsProgramTest, TotocalcioGroupsGoIntoOneFileOfSystemsInsideTheForecast)
{
    RunTimeRandom().Seed = 1234;
    std::vector<Step> steps = GroupRun(cmBankSystems, "BANCO", {{"3", "1", "2"}, {"2", "", ""}});
    steps.push_back(When([this] { return Shows("Registrazione terminata"); }, [this] { Keys({kbEnter}); }));
    // the slips are not printed in this version: the box says so
    steps.push_back(When([this] { return Shows("Funzione non attiva"); }, [this] { Keys({kbEnter}); }));
    Run(steps);
    const std::vector<uint8_t> file = FileBytes(Ready("BANCO.SCH"));
    ASSERT_EQ(file.size(), 5 * 6 + 6u);
    for (size_t i = 0; i < 5; ++i) {
        const PositionBytes rows = UnpackSignPlanes(ReadThreeWordRecord(std::span<const uint8_t, 6>(file.data() + 6 * i, 6)));
        int doubles = 0, triples = 0;
        for (size_t r = 0; r < 13; ++r) {
            ASSERT_NE(rows[r], 0);
            EXPECT_EQ(rows[r] & ~forecastSets[r], 0) << "system " << i << " row " << r + 1;
            doubles += std::popcount(unsigned(rows[r])) == 2;
            triples += std::popcount(unsigned(rows[r])) == 3;
        }
        EXPECT_EQ(doubles, i < 3 ? 2 : 0) << i;
        EXPECT_EQ(triples, i < 3 ? 1 : 0) << i;
    }
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 30, 6));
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
        steps.push_back(Then([] { RunTimeRandom().Seed = 99; }));
        for (Step& s : GroupRun(cmBankSystems, name, {{"40", "1", "3"}})) steps.push_back(std::move(s));
        steps.push_back(When([this] { return Shows("Registrazione terminata"); }, [this] { Keys({kbEnter}); }));
        steps.push_back(When([this] { return Shows("Funzione non attiva"); }, [this] { Keys({kbEnter}); }));
    }
    Run(steps);
    const std::vector<uint8_t> one = FileBytes(Ready("UNO.SCH"));
    ASSERT_EQ(one.size(), 40 * 6 + 6u);
    EXPECT_EQ(one, FileBytes(Ready("DUE.SCH")));
}

TEST_F(ShopSystemsProgramTest, AWrongGroupIsToldAndNothingIsWrittenAndAnOldFileIsKeptUnlessReplaced)
{
    std::filesystem::create_directories(home + "/TOTOCALC/RICEVIT");
    { std::ofstream(Ready("VECCHIO.SCH")) << "old"; }
    std::vector<Step> steps = GroupRun(cmBankSystems, "NUOVO", {{"2", "", ""}, {"0", "", ""}});
    steps.push_back(When([this] { return Shows("I dati del gruppo di sistemi B)"); },
                         [this] { Keys({kbEnter}); }));
    for (Step& s : GroupRun(cmBankSystems, "VECCHIO", {{"1", "", ""}, {" ", "", ""}})) steps.push_back(std::move(s));
    // the groups came back as typed, B too: a blank takes it out; then, asked before the old file
    // goes, No keeps it
    steps.push_back(When([this] { return Shows("esiste gi"); }, [this] { Keys({kbAltN}); }));
    Run(steps);
    EXPECT_FALSE(std::filesystem::exists(Ready("NUOVO.SCH")));
    EXPECT_EQ(FileBytes(Ready("VECCHIO.SCH")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(ShopSystemsProgramTest, AConditionedRunSaysItsTestIsNotThereYet)
{
    Run({
        Then([this] { Command(cmBankSystemsConditioned); }),
        When([this] { return Shows("Sistemi da Banco Condizionati"); },
             [this] {
                 Text("COND");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Massimo Errori ammessi"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Funzione non attiva"); }, [this] { Keys({kbEnter}); }),
    });
    EXPECT_FALSE(std::filesystem::exists(Ready("COND.SCH")));
}

}  // namespace
