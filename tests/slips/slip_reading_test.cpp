// The slip reader and the slip costs: the slips a file gives with the last-slip balancing, the cells
// and unions of each game, the scrambled files, the Enalotto completion, the read errors, and the cost
// of a slip in every game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/column_file_reader.h"
#include "core/forecast_1x2.h"
#include "core/system_state.h"
#include "slips/slip_print_state.h"
#include "tests/slips/print_test_support.h"
#include "tests/support/column_files.h"

namespace {

// The game's column costs and the Corsa+ count for the test's life.
class TSlipCosts {
public:
    TSlipCosts() : saved_(SystemState().CostPerColumn), savedRaces_(SignForecastTables().PlusRaceCount)
    {
        for (TGame g : AllGames) SystemState().CostPerColumn[size_t(g)] = int16_t(100 * GameNumber(g));
    }
    ~TSlipCosts()
    {
        SystemState().CostPerColumn = saved_;
        SignForecastTables().PlusRaceCount = savedRaces_;
    }
    TSlipCosts(const TSlipCosts&) = delete;
    TSlipCosts& operator=(const TSlipCosts&) = delete;

private:
    std::array<int16_t, 7> saved_;
    uint16_t savedRaces_;
};

// A file of the game open for a print with so many columns per slip.
struct TOpenPrint {
    TOpenPrint(TGame game, const std::vector<uint8_t>& bytes, int32_t columnsPerSlip) : reader(game)
    {
        reader.Open(std::make_unique<TMemorySource>(bytes));
        EXPECT_FALSE(reader.CheckColumnFileTrailer());
        SlipPrint() = TSlipPrintState();
        BeginSlipPrint(game, reader, "PROVA", columnsPerSlip);
    }
    ~TOpenPrint() { SlipPrint() = TSlipPrintState(); }
    // The columns of each slip until the file is read.
    std::vector<int> SlipSizes()
    {
        std::vector<int> sizes;
        for (int n = 0; n < SlipPrint().SlipCount; ++n) {
            ReadSlipColumns();
            sizes.push_back(SlipPrint().SlipColumnCount);
        }
        return sizes;
    }
    TColumnFileReader reader;
};

std::vector<std::vector<uint16_t>> SignColumns(int n)
{
    std::vector<std::vector<uint16_t>> columns;
    for (int c = 0; c < n; ++c) columns.push_back({uint16_t(c + 1), 0, uint16_t(~(c + 1) & 0x1FFF)});
    return columns;
}

std::vector<std::vector<uint16_t>> NumberColumns(int n, int numbers)
{
    std::vector<std::vector<uint16_t>> columns;
    // numbers - 1 low numbers and one of 76..90
    for (int c = 0; c < n; ++c) columns.push_back({uint16_t((1u << (numbers - 1)) - 1), 0, 0, 0, 0, uint16_t(1u << (c % 15))});
    return columns;
}

TEST(SlipReading, SlipsOfAFileWithTheLastSlipBalanced)
{
    struct Case {
        TGame game;
        int columns, perSlip;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {TGame::Totocalcio, 11, 5, {5, 4, 2}},
        {TGame::Totip, 11, 5, {5, 5, 1}},  // Totip is not balanced
        {TGame::Totogol, 11, 5, {5, 4, 2}},
        {TGame::Enalotto, 11, 5, {5, 4, 2}},
        {TGame::Tris, 5, 2, {2, 2, 1}},
        {TGame::Totocalcio, 10, 5, {5, 5}},
        {TGame::Totocalcio, 6, 5, {4, 2}},
        {TGame::Totocalcio, 3, 2, {1, 2}},
        {TGame::Totocalcio, 3, 1, {1, 1, 1}},
        {TGame::Totocalcio, 1, 5, {1}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        const uint16_t rows = GameFacts(c.game).TrailerRows;
        if (c.game == TGame::Enalotto)
            bytes = ColumnFileBytes(NumberColumns(c.columns, 6), rows);
        else if (c.game == TGame::Tris)
            bytes = ColumnFileBytes(std::vector<std::vector<uint16_t>>(size_t(c.columns), std::vector<uint16_t>(8, 1)), rows);
        else
            bytes = ColumnFileBytes(SignColumns(c.columns), rows);
        TOpenPrint print(c.game, bytes, c.perSlip);
        EXPECT_EQ(SlipPrint().FileColumnCount, c.columns);
        EXPECT_EQ(SlipPrint().SlipCount, int32_t(c.sizes.size())) << c.game << " " << c.columns;
        EXPECT_EQ(print.SlipSizes(), c.sizes) << c.game << " " << c.columns << "/" << c.perSlip;
        EXPECT_EQ(SlipPrint().ColumnsReadCount, c.columns);
        EXPECT_EQ(SlipPrint().SlipsReadCount, int32_t(c.sizes.size()));
    }
}

TEST(SlipReading, CellsAndUnionsOfEachGame)
{
    {
        // match 1 sign 1, match 2 X, match 3 1X2, match 13 sign 2; then a column of X on match 1
        TOpenPrint print(TGame::Totocalcio, ColumnFileBytes({{0x0005, 0x0006, 0x1004}, {0, 1, 0}}, 13), 5);
        ReadSlipColumns();
        const TSlipPrintState& s = SlipPrint();
        EXPECT_EQ(s.SlipColumnCount, 2);
        EXPECT_EQ(s.Cell(1, 1), 1);
        EXPECT_EQ(s.Cell(1, 2), 2);
        EXPECT_EQ(s.Cell(1, 3), 7);
        EXPECT_EQ(s.Cell(1, 13), 4);
        EXPECT_EQ(s.Cell(1, 4), 0);
        EXPECT_EQ(s.Cell(2, 1), 2);
        EXPECT_EQ(s.PrintedSignUnion[0], 3);
        EXPECT_EQ(s.PrintedSignUnion[2], 7);
        const TDoublesTriples dt = CountDoublesAndTriples();
        EXPECT_EQ(dt.Doubles, 1);
        EXPECT_EQ(dt.Triples, 1);
    }
    {
        // boxes 1, 15, 16, 30, 31, 32, 5, 7
        TOpenPrint print(TGame::Totogol, ColumnFileBytes({{0x4051, 0x4001, 0x0003}}, 15), 5);
        ReadSlipColumns();
        const TSlipPrintState& s = SlipPrint();
        const std::vector<int> boxes(s.SlipColumnBuffer.begin(), s.SlipColumnBuffer.begin() + 9);
        EXPECT_EQ(boxes, (std::vector<int>{1, 5, 7, 15, 16, 30, 31, 32, 0}));
        EXPECT_EQ(s.PrintedBoxUnion[30], 1);
        EXPECT_EQ(s.PrintedBoxUnion[1], 0);
    }
    {
        // numbers 1, 15, 16 and 90
        TOpenPrint print(TGame::Lotto, ColumnFileBytes({{0x4001, 0x0001, 0, 0, 0, 0x4000}}, 0x0001), 1);
        ReadSlipColumns();
        const TSlipPrintState& s = SlipPrint();
        EXPECT_EQ(std::vector<int>(s.SlipColumnBuffer.begin(), s.SlipColumnBuffer.begin() + 5),
                  (std::vector<int>{1, 15, 16, 90, 0}));
        EXPECT_EQ(s.PrintedNumberUnion, (NumberSetWords{0x4001, 0x0001, 0, 0, 0, 0x4000}));
    }
    {
        // a Tris ticket as the file holds it
        const std::vector<uint16_t> ticket = {0x0001, 0, 0x0002, 0, 0x0004, 0, 7, 3};
        TOpenPrint print(TGame::Tris, ColumnFileBytes({ticket}, 3), 2);
        ReadSlipColumns();
        std::vector<uint8_t> expected;
        for (uint16_t w : ticket) PutWordLE(expected, w);
        EXPECT_EQ(std::vector<uint8_t>(SlipPrint().TrisSlipColumnBuffer.begin(), SlipPrint().TrisSlipColumnBuffer.begin() + 16),
                  expected);
    }
}

TEST(SlipReading, ScrambledSignFilesAreUnscrambledAndNumberFilesTakenAsRead)
{
    const auto columns = SignColumns(7);
    TOpenPrint plain(TGame::Totocalcio, ColumnFileBytes(columns, 13), 3);
    std::vector<std::vector<uint8_t>> slips;
    for (int i = 0; i < 3; ++i) {
        ReadSlipColumns();
        slips.emplace_back(SlipPrint().SlipColumnBuffer.begin(), SlipPrint().SlipColumnBuffer.begin() + 39);
    }
    TOpenPrint scrambled(TGame::Totocalcio, ColumnFileBytes(columns, 13, 0x0A), 3);
    for (int i = 0; i < 3; ++i) {
        ReadSlipColumns();
        EXPECT_EQ(std::vector<uint8_t>(SlipPrint().SlipColumnBuffer.begin(), SlipPrint().SlipColumnBuffer.begin() + 39),
                  slips[size_t(i)]);
    }
}

TEST(SlipReading, TheLastEnalottoSlipOfOneColumnIsCompletedOnYes)
{
    TSlipCosts costs;
    TScriptedPrint print(7);
    // three six-number columns, one a slip: only the last slip is offered (with more a slip, the
    // balancing never leaves the last slip a single column)
    {
        TOpenPrint open(TGame::Enalotto, ColumnFileBytes(NumberColumns(3, 6), 6), 1);
        print.Answer({cmYes});
        ReadSlipColumns();
        ReadSlipColumns();
        EXPECT_TRUE(print.boxes.empty());
        ReadSlipColumns();
        ASSERT_EQ(print.Texts(), std::vector<std::string>{"Completo automaticamente l'ultima schedina ?"});
        EXPECT_EQ(print.boxes[0].Options, mfWarning | mfYesButton | mfNoButton);
        const TSlipPrintState& s = SlipPrint();
        EXPECT_EQ(s.SlipColumnCount, 2);
        std::set<int> drawn;
        for (int k = 1; k <= 6; ++k) {
            EXPECT_GE(s.Cell(2, k), 1);
            EXPECT_LE(s.Cell(2, k), 90);
            drawn.insert(s.Cell(2, k));
        }
        EXPECT_EQ(drawn.size(), 6u);
        EXPECT_EQ(s.Cell(2, 7), 0);
        // the added column is not the file's: the union holds the file's numbers only
        EXPECT_EQ(s.PrintedNumberUnion, (NumberSetWords{0x001F, 0, 0, 0, 0, 0x0007}));
        AddSlipCost(0);
        EXPECT_EQ(s.SlipCost, 2 * 300);
    }
    // No keeps the slip of one column
    {
        TOpenPrint open(TGame::Enalotto, ColumnFileBytes(NumberColumns(1, 6), 6), 5);
        print.Answer({cmNo});
        ReadSlipColumns();
        EXPECT_EQ(SlipPrint().SlipColumnCount, 1);
        EXPECT_EQ(print.boxes.size(), 2u);
    }
    // a last column of seven numbers, or a balanced last slip, is not offered
    for (auto [columns, numbers, perSlip] : {std::tuple{1, 7, 5}, std::tuple{11, 6, 5}}) {
        TOpenPrint open(TGame::Enalotto, ColumnFileBytes(NumberColumns(columns, numbers), 6), perSlip);
        for (int n = 0; n < SlipPrint().SlipCount; ++n) ReadSlipColumns();
    }
    EXPECT_EQ(print.boxes.size(), 2u);
    EXPECT_EQ(print.unexpected, 0);
}

// A file whose bytes cannot be read past a point, as a damaged disk.
class TFailingSource : public TByteSource {
public:
    TFailingSource(std::vector<uint8_t> bytes, uint64_t readable) : bytes_(std::move(bytes)), readable_(readable) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t pos, uint8_t* data, size_t count) override
    {
        // the trailer stays readable, as the check of the file found it
        if (pos + count > readable_ && pos < bytes_.size() - 6) return false;
        std::copy_n(bytes_.begin() + std::ptrdiff_t(pos), count, data);
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
    uint64_t readable_;
};

TEST(SlipReading, AReadErrorIsSaidAndStopsThePrint)
{
    TScriptedPrint print;
    print.Answer({cmOK});
    TColumnFileReader reader(TGame::Totocalcio);
    reader.Open(std::make_unique<TFailingSource>(ColumnFileBytes(SignColumns(10), 13), 6 * 7));
    ASSERT_FALSE(reader.CheckColumnFileTrailer());
    SlipPrint() = TSlipPrintState();
    BeginSlipPrint(TGame::Totocalcio, reader, "ROTTO", 5);
    ReadSlipColumns();
    EXPECT_EQ(SlipPrint().PrintStopState, psPrinting);
    ReadSlipColumns();
    EXPECT_EQ(SlipPrint().PrintStopState, psColumnReadFailed);
    // a slip that cannot be read whole holds nothing
    EXPECT_EQ(SlipPrint().SlipColumnCount, 0);
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Errore leggendo le colonne."});
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
    SlipPrint() = TSlipPrintState();
}

TEST(SlipCosts, CostOfASlipInEachGame)
{
    TSlipCosts costs;
    // Totocalcio: a plain column, and one with two doubles and a triple (x 12), at 100 lire
    {
        TOpenPrint print(TGame::Totocalcio, ColumnFileBytes({{0x1FFF, 0, 0}, {0x1FFF, 0x0007, 0x0004}}, 13), 5);
        EXPECT_EQ(SlipPrint().ReceiptCost, 200);
        ReadSlipColumns();
        AddSlipCost(0);
        EXPECT_EQ(SlipPrint().SlipCost, 100 + 12 * 100);
        EXPECT_EQ(SlipPrint().PrintTotalCost, 1300);
        EXPECT_EQ(SlipPrint().ReceiptCost, 1300);
    }
    // Totip by the Corsa+ races played: 2 -> x1, 3 -> x3, 1 and 8 -> nothing
    for (auto [races, factor] : {std::pair{2, 1}, {3, 3}, {4, 6}, {7, 21}, {1, 0}, {8, 0}}) {
        SignForecastTables().PlusRaceCount = uint16_t(races);
        TOpenPrint print(TGame::Totip, ColumnFileBytes({{0x0FFF, 0x0001, 0}}, 12), 8);
        ReadSlipColumns();
        AddSlipCost(0);
        EXPECT_EQ(SlipPrint().SlipCost, 2 * 200 * factor) << races;
    }
    // Tris: the ticket's multiplier
    {
        TOpenPrint print(TGame::Tris, ColumnFileBytes({{1, 0, 2, 0, 4, 0, 7, 3}, {1, 0, 2, 0, 4, 0, 7, 5}}, 3), 2);
        ReadSlipColumns();
        AddSlipCost(0);
        EXPECT_EQ(SlipPrint().SlipCost, 8 * 500);
    }
    // Enalotto: the six-number columns of each column; slip types 1..5 the two-group system
    {
        TOpenPrint print(TGame::Enalotto, ColumnFileBytes({{0x007F, 0, 0, 0, 0, 0}, {0x03FF, 0, 0, 0, 0, 0}}, 6), 5);
        ReadSlipColumns();
        AddSlipCost(0);
        EXPECT_EQ(SlipPrint().SlipCost, (7 + 210) * 300);
        AddSlipCost(2);
        // two of the 7 numbers of the first group, four of the 10 of the second: C(7,2) x C(10,4)
        EXPECT_EQ(SlipPrint().SlipCost, 21 * 210 * 300);
        EXPECT_EQ(SlipPrint().PrintTotalCost, (7 + 210) * 300 + 21 * 210 * 300);
    }
    // Totogol and Lotto cost their slips themselves
    {
        TOpenPrint print(TGame::Lotto, ColumnFileBytes({{0x001F, 0, 0, 0, 0, 0}}, 1), 1);
        ReadSlipColumns();
        AddToPrintTotal(4500);
        EXPECT_EQ(SlipPrint().SlipCost, 4500);
        EXPECT_EQ(SlipPrint().ReceiptCost, 4500);
    }
}

TEST(SlipCosts, TablesOfTheSlipFactors)
{
    const int races[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int factors[] = {0, 0, 1, 3, 6, 10, 15, 21, 0};
    for (size_t i = 0; i < std::size(races); ++i) EXPECT_EQ(PlusRaceMultiplier(races[i]), factors[i]);
    EXPECT_EQ(EnalottoCombinationCounts, (std::array<int32_t, 5>{1, 7, 28, 84, 210}));
    EXPECT_EQ(SlipCountOf(11, 5), 3);
    EXPECT_EQ(SlipCountOf(11, 0), 11);
    EXPECT_EQ(SlipCountOf(0, 5), 0);
}

}  // namespace
