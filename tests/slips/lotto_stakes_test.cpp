// The Lotto stakes: what the boxes are worth, the payout table, the checks with every message, the
// stakes file, the wheels and first column of a Lotto file, and the dialog run as the user runs it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "core/column_file_reader.h"
#include "core/game_settings.h"
#include "core/system_state.h"
#include "slips/lotto_stakes.h"
#include "tests/slips/print_test_support.h"
#include "tests/support/column_files.h"

namespace {

const std::string kTooMuch = "La vincita complessiva realizzabile é superiore ad 1 miliardo !";
const std::string kAllWheelsMinimum = "L'importo totale chiedendo TUTTE le ruote non può essere inferiore a 2000 lire !";
const std::string kSumDiffers = "L'importo totale é diverso dalla somma degli importi sulle singole sorti !";

// Stakes in lire: total, estratto, ambo, terno, quaterna, cinquina.
std::array<double, StakeEntries> Stakes(double total, double e, double a, double t, double q, double c)
{
    return {total, e, a, t, q, c};
}

std::optional<std::string> Check(const std::array<double, StakeEntries>& stakes, int n, uint16_t wheels)
{
    std::optional<std::string> message = CheckLottoStakes(stakes, n, wheels);
    if (message) return Cp437ToUtf8(*message);
    return message;
}

constexpr uint16_t kBari = 0x0001, kCagliari = 0x0002, kAllWheels = 0x0400;

TEST(LottoStakes, BoxesAddTheirAmounts)
{
    // 1000 and 5000 of the total, 500 and 5000 of ambo
    EXPECT_EQ(StakeOfBoxes(0, (1 << 0) | (1 << 4)), 6000);
    EXPECT_EQ(StakeOfBoxes(2, (1 << 5) | (1 << 10)), 5500);
    EXPECT_EQ(StakeOfBoxes(0, 0x03FF), 165000);
    EXPECT_EQ(StakeOfBoxes(3, 0xFFFF), 166550);
    // the total has ten boxes: the bits above them are worth nothing
    EXPECT_EQ(StakeOfBoxes(0, 0xFC00), 0);
    const auto stakes = StakesOfBoxes({(1 << 0) | (1 << 4), 0, (1 << 5) | (1 << 10), 0, 0, 0});
    EXPECT_EQ(stakes[0], 6000);
    EXPECT_EQ(stakes[2], 5500);
    EXPECT_EQ(Check(stakes, 2, kBari), kSumDiffers);
}

TEST(LottoStakes, PayoutFactorsFollowTheRule)
{
    struct Case {
        int n, k;
        double factor;
    };
    const Case cases[] = {
        {1, 1, 11.236},      {2, 2, 250},         {2, 1, 5.618},     {5, 5, 1000000},  {5, 4, 16000},
        {5, 3, 425},         {5, 2, 25},          {5, 1, 2.2472},    {10, 5, 3968.253968}, {10, 4, 380.952381},
        {10, 3, 35.41666666}, {10, 2, 5.5555555}, {10, 1, 1.1236},   {2, 3, 0},        {1, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LottoPayoutFactor(c.n, c.k), c.factor, std::max(1e-9, c.factor * 2e-8)) << c.n << " " << c.k;
        EXPECT_EQ(LottoPayoutFactors[size_t(c.n - 1)][size_t(c.k - 1)], LottoPayoutFactor(c.n, c.k));
    }
}

TEST(LottoStakes, ChecksOfTheStakes)
{
    struct Case {
        const char* what;
        std::array<double, StakeEntries> stakes;
        int n;
        uint16_t wheels;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {"only a total", Stakes(3000, 0, 0, 0, 0, 0), 5, kBari, std::nullopt},
        {"the sum is the total", Stakes(1500, 500, 1000, 0, 0, 0), 5, kBari, std::nullopt},
        {"the sum differs", Stakes(1000, 500, 0, 0, 0, 0), 5, kBari, kSumDiffers},
        {"TUTTE under 2000", Stakes(1000, 0, 1000, 0, 0, 0), 5, kAllWheels, kAllWheelsMinimum},
        {"TUTTE of 2000", Stakes(2000, 0, 2000, 0, 0, 0), 5, kAllWheels, std::nullopt},
        // 50000 of cinquina on a column of 5: 50,000,000,000 on two wheels, a tenth with TUTTE
        {"two wheels over a billion", Stakes(50000, 0, 0, 0, 0, 50000), 5, kBari | kCagliari, kTooMuch},
        {"TUTTE over a billion", Stakes(50000, 0, 0, 0, 0, 50000), 5, kAllWheels, kTooMuch},
        // 500 of cinquina with TUTTE: 50,000,000, under the ceiling; the total is then too small
        {"TUTTE under the ceiling", Stakes(500, 0, 0, 0, 0, 500), 5, kAllWheels, kAllWheelsMinimum},
        // exactly one billion is still accepted
        {"one billion", Stakes(1000, 0, 0, 0, 0, 1000), 5, kBari, std::nullopt},
        {"just over one billion", Stakes(1050, 0, 0, 0, 0, 1050), 5, kBari, kTooMuch},
        // a column of 2 numbers wins nothing on terno and above, but they still count in the sum
        {"two numbers", Stakes(50000, 0, 0, 50000, 0, 0), 2, kBari, std::nullopt},
        {"two numbers, sum", Stakes(1000, 0, 0, 50000, 0, 0), 2, kBari, kSumDiffers},
        // no wheel: no estimate
        {"no wheel", Stakes(50000, 0, 0, 0, 0, 50000), 5, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.stakes, c.n, c.wheels), c.message) << c.what;
    EXPECT_EQ(LottoWinEstimate(Stakes(0, 0, 0, 0, 0, 50000), 5, false), 50000000000LL);
    EXPECT_EQ(LottoWinEstimate(Stakes(0, 0, 0, 0, 0, 50000), 5, true), 5000000000LL);
    // the largest stakes of all five sorti do not overflow the estimate
    EXPECT_GT(LottoWinEstimate(Stakes(0, 166550, 166550, 166550, 166550, 166550), 5, false), 166550000000LL);
}

TEST(LottoStakes, FileLinesAreRealsOfSeventeenCharacters)
{
    EXPECT_EQ(StakesFileLine(1000), " 1.0000000000E+03\r\n");
    EXPECT_EQ(StakesFileLine(50), " 5.0000000000E+01\r\n");
    EXPECT_EQ(StakesFileLine(0), " 0.0000000000E+00\r\n");
    EXPECT_EQ(StakesFileLine(166550), " 1.6655000000E+05\r\n");
    EXPECT_EQ(StakesFileLine(-2.5), "-2.5000000000E+00\r\n");
}

TEST(LottoStakes, WheelsAndFirstColumnOfTheFile)
{
    // two columns (1 2 3 4 5, 16 90), played on Bari, Roma and TUTTE
    const uint16_t wheels = 0x0001 | 0x0080 | 0x0400;
    std::vector<uint8_t> bytes = ColumnFileBytes({{0x001F, 0, 0, 0, 0, 0}, {0, 0x0001, 0, 0, 0, 0x4000}}, wheels);
    TColumnFileReader reader(TGame::Lotto);
    reader.Open(std::make_unique<TMemorySource>(bytes));
    LottoStakes().LottoWheels = 0;
    ReadLottoWheels(reader);
    EXPECT_EQ(LottoStakes().LottoWheels, wheels);
    EXPECT_EQ(reader.Position(), 0u);
    ReadLottoNumbers(reader);
    EXPECT_EQ(LottoStakes().NumberWords, (NumberSetWords{0x001F, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reader.Position(), 0u);

    // a file shorter than a record leaves the numbers as they were
    TColumnFileReader empty(TGame::Lotto);
    empty.Open(std::make_unique<TMemorySource>(ColumnFileBytes({}, 0x0002)));
    ReadLottoNumbers(empty);
    EXPECT_EQ(LottoStakes().NumberWords, (NumberSetWords{0x001F, 0, 0, 0, 0, 0}));
    ReadLottoWheels(empty);
    EXPECT_EQ(LottoStakes().LottoWheels, 0x0002);
}

// The stakes dialog on the screen, the Lotto systems directory in a directory of the test's own.
class LottoStakesDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testing::TempDir() + "velmar-stakes-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(dir);
        savedDir = GameSettings(TGame::Lotto).SystemsDir.Text();
        savedName = SystemState().SystemFileNames[size_t(TGame::Lotto)];
        saved = LottoStakes();
        GameSettings(TGame::Lotto).SystemsDir.Assign(dir);
        SystemState().SystemFileNames[size_t(TGame::Lotto)] = "PROVA.LOT";
        LottoStakes() = TLottoStakes();
        // a column of five numbers played on Bari
        LottoStakes().NumberWords = {0x001F, 0, 0, 0, 0, 0};
        LottoStakes().LottoWheels = 0x0001;
    }
    void TearDown() override
    {
        GameSettings(TGame::Lotto).SystemsDir.Assign(savedDir);
        SystemState().SystemFileNames[size_t(TGame::Lotto)] = savedName;
        LottoStakes() = saved;
        std::filesystem::remove_all(dir);
    }

    std::string dir, savedDir, savedName;
    TLottoStakes saved;
    TScriptedPrint print;
    TPrintDialogScreen screen;
};

TEST_F(LottoStakesDialogTest, AcceptedStakesAreWrittenToTheStakesFile)
{
    EXPECT_EQ(StakesFilePath(), dir + "PROVA.IMP");
    // total 1000 + 5000, then ambo 1000 (its seventh box) + 5000 (its eleventh)
    screen.Keys({kbSpace, kbDown, kbDown, kbDown, kbDown, kbSpace, kbTab, kbTab});
    screen.Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbSpace, kbDown, kbDown, kbDown, kbDown, kbSpace});
    screen.Keys({kbEnter});
    ASSERT_TRUE(ExecLottoStakesDialog());
    EXPECT_TRUE(print.boxes.empty());
    EXPECT_EQ(LottoStakes().StakeBoxes, (std::array<uint16_t, StakeEntries>{0x0011, 0, 0x0440, 0, 0, 0}));
    EXPECT_EQ(LottoStakes().Stakes[0], 6000);
    EXPECT_EQ(LottoStakes().Stakes[2], 6000);
    EXPECT_EQ(ReadText(dir + "PROVA.IMP"), " 6.0000000000E+03\r\n 0.0000000000E+00\r\n 6.0000000000E+03\r\n"
                                           " 0.0000000000E+00\r\n 0.0000000000E+00\r\n 0.0000000000E+00\r\n");
}

TEST_F(LottoStakesDialogTest, CancelAndRefusalLeaveTheStakesAndTheFile)
{
    WriteBytes(dir + "PROVA.IMP", {'o', 'l', 'd'});
    LottoStakes().StakeBoxes = {0x0001, 0, 0, 0, 0, 0};
    LottoStakes().Stakes = {1000, 0, 0, 0, 0, 0};
    // the ambo's first box ticked, then Esc: nothing changes
    screen.Keys({kbTab, kbTab, kbSpace, kbEsc});
    EXPECT_FALSE(ExecLottoStakesDialog());
    EXPECT_EQ(LottoStakes().StakeBoxes, (std::array<uint16_t, StakeEntries>{0x0001, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ReadText(dir + "PROVA.IMP"), "old");

    // ticked and confirmed: 50 of ambo against a total of 1000 is refused, the file stays, the
    // boxes keep what was typed for the next time, the stakes stay the accepted ones
    screen.Keys({kbTab, kbTab, kbSpace, kbEnter});
    print.Answer({cmOK});
    EXPECT_FALSE(ExecLottoStakesDialog());
    EXPECT_EQ(print.Texts(), std::vector<std::string>{kSumDiffers});
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
    EXPECT_EQ(LottoStakes().StakeBoxes, (std::array<uint16_t, StakeEntries>{0x0001, 0, 0x0001, 0, 0, 0}));
    EXPECT_EQ(LottoStakes().Stakes[0], 1000);
    EXPECT_EQ(ReadText(dir + "PROVA.IMP"), "old");
}

TEST_F(LottoStakesDialogTest, AFileThatCannotBeWrittenIsSaid)
{
    // the systems directory is a file: nothing can be created in it
    WriteBytes(dir + "FILE", {'x'});
    GameSettings(TGame::Lotto).SystemsDir.Assign(dir + "FILE");
    print.Answer({cmOK});
    EXPECT_FALSE(SaveLottoStakes());
    ASSERT_EQ(print.boxes.size(), 1u);
    EXPECT_NE(print.LastText().find(dir + "FILE/PROVA.IMP"), std::string::npos) << print.LastText();
}

}  // namespace
