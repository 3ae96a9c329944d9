// The crosswords: the request rows, the grid (no number twice in a grid line or column, the numbers in
// proportion to their percentages, the failures), the systems written with their columns, the listing.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <set>

#include "core/byte_sink.h"
#include "core/column_file.h"
#include "core/number_sets.h"
#include "reduce/crosswords.h"

namespace {

// Follows a crossword from its request to its output: text rows are checked into shapes, a seeded
// random generator and a forecast fill a grid, and the grid becomes column records or a printed
// listing. A grid of V by H has V vertical systems of H numbers and H horizontal systems of V
// numbers, both counted from 1. Seeds are fixed, so a failure repeats. Rows not given to the
// request helper stay zeroed and yield no shape.
TCrosswordRequestRecord Request(std::initializer_list<std::array<const char*, 3>> rows)
{
    TCrosswordRequestRecord r{};
    size_t i = 0;
    for (const auto& row : rows) {
        r[i].Count.Assign(row[0]);
        r[i].VerticalCount.Assign(row[1]);
        r[i].HorizontalCount.Assign(row[2]);
        ++i;
    }
    return r;
}

// Builds a forecast of the even numbers from 2 to twice the count, so an odd number in a grid is
// plainly a stray. Percent is indexed by number less one: the third number, 6, has its share at
// index 5. The count can go up to 45, which gives 90.
TCrosswordNumbers Numbers(int count, uint8_t percent = 10)
{
    TCrosswordNumbers n;
    for (int i = 1; i <= count; ++i) {
        n.Numbers.push_back(uint8_t(2 * i));
        n.Percent[size_t(2 * i - 1)] = percent;
    }
    return n;
}

// Each wrong row is sent after a good one, so a refusal shows that one bad row sinks the whole
// request. The wrong rows try a count of 0 or of letters, and sizes on both sides of the range: 5
// and 14 vertical, 3 and 28 horizontal.
TEST(CrosswordRequest, RowsAreReadWithTheirDefaultsAndAWrongRowRefusesAll)
{
    // The middle row's count starts with a space, so the row is skipped and its 99 is not refused.
    // The third keeps the letter C, which goes by the row's place and not by its place in the
    // result. Blank sizes become 7.
    const auto shapes = CheckCrosswordRequest(Request({{"2", "", ""}, {" 5", "99", ""}, {"1 x", "8", "20"}}));
    ASSERT_TRUE(shapes);
    ASSERT_EQ(shapes->size(), 2u);
    EXPECT_EQ((*shapes)[0].Count, 2u);
    EXPECT_EQ((*shapes)[0].V, 7);
    EXPECT_EQ((*shapes)[0].H, 7);
    EXPECT_EQ((*shapes)[1].Letter(), 'C');
    EXPECT_EQ((*shapes)[1].V, 8);
    EXPECT_EQ((*shapes)[1].H, 20);
    // a system of fewer than 6 numbers plays no Enalotto column
    for (std::array<const char*, 3> row :
         {std::array<const char*, 3>{"0", "", ""}, {"1", "14", ""}, {"1", "", "28"}, {"1", "5", ""}, {"1", "", "3"}, {"a", "", ""}})
        EXPECT_FALSE(CheckCrosswordRequest(Request({{"1", "", ""}, row}))) << row[0] << " " << row[1] << " " << row[2];
}

TEST(CrosswordGrid, AGridHasNoNumberTwiceInALineOrColumnAndFollowsThePercentages)
{
    TCrosswordNumbers numbers = Numbers(20);
    numbers.Percent[1] = 20;  // number 2 weighs twice the others
    const TCrosswordNumbers many = Numbers(45);
    for (auto [v, h, forecast] : {std::tuple<int, int, const TCrosswordNumbers*>{7, 7, &numbers}, {8, 10, &many}, {13, 6, &many}}) {
        // Seeded afresh for each shape, so no grid depends on those made before it.
        TRandom random(2026);
        TCrosswordGrid grid(v, h);
        // Either kind of valid result passes; the shares are checked number by number below.
        ASSERT_NE(GenerateCrosswordGrid(random, *forecast, grid), TCrosswordGridResult::Failed) << v << "x" << h;
        EXPECT_TRUE(grid.Valid());
        std::map<int, int> counts;
        for (int x = 1; x <= v; ++x) {
            std::set<uint8_t> seen;
            for (uint8_t n : grid.Vertical(x)) {
                EXPECT_TRUE(seen.insert(n).second);
                EXPECT_TRUE(n % 2 == 0 && n <= 2 * forecast->Numbers.size()) << int(n) << " is not a forecast number";
                ++counts[n];
            }
        }
        for (int y = 1; y <= h; ++y) {
            const std::vector<uint8_t> line = grid.Horizontal(y);
            // A set drops repeats, so V distinct values mean that none occurs twice.
            EXPECT_EQ(std::set<uint8_t>(line.begin(), line.end()).size(), size_t(v));
        }
        // every number fills at least its share of the cells
        uint32_t sum = 0;
        // For 7 by 7 the percentages sum to 19 * 10 + 20 = 210. Number 2 is due 49 * 20 / 210 =
        // 4.67, so at least 4 cells, and the others 2.33, so at least 2. That makes 42 of the 49
        // cells, and the rest may go to any number.
        for (uint8_t n : forecast->Numbers) sum += forecast->Percent[size_t(n - 1)];
        for (uint8_t n : forecast->Numbers)
            EXPECT_GE(counts[n], int(forecast->Percent[size_t(n - 1)] * double(v * h) / sum)) << int(n);
    }
    // the same seed, the same grid
    TRandom a(5), b(5);
    TCrosswordGrid ga(7, 7), gb(7, 7);
    GenerateCrosswordGrid(a, numbers, ga);
    GenerateCrosswordGrid(b, numbers, gb);
    for (int v = 1; v <= 7; ++v) EXPECT_EQ(ga.Vertical(v), gb.Vertical(v));
}

TEST(CrosswordGrid, ImpossibleGridsFailAndNumbersWithoutAPercentageStayOut)
{
    TRandom random(1);
    TCrosswordGrid grid(6, 6);
    // five numbers cannot fill a line of six different ones
    EXPECT_EQ(GenerateCrosswordGrid(random, Numbers(5), grid), TCrosswordGridResult::Failed);
    // percentages that sum to 0 share nothing
    EXPECT_EQ(GenerateCrosswordGrid(random, Numbers(12, 0), grid), TCrosswordGridResult::Failed);

    // Without number 30 there are still 14 numbers for lines of 7, so the grid can be filled, but
    // the result has to say that a number is missing.
    TCrosswordNumbers numbers = Numbers(15);
    numbers.Percent[size_t(30 - 1)] = 0;  // number 30
    TCrosswordGrid seven(7, 7);
    EXPECT_EQ(GenerateCrosswordGrid(random, numbers, seven), TCrosswordGridResult::ValidWithNumbersMissing);
    for (int v = 1; v <= 7; ++v)
        for (uint8_t n : seven.Vertical(v)) EXPECT_NE(n, 30);
}

TEST(CrosswordSystems, TwoSevenBySevenCrosswordsWriteFourteenSystemsEachOf196Columns)
{
    const TCrosswordNumbers numbers = Numbers(20);
    auto sink = std::make_unique<TMemorySink>();
    // The writer takes ownership of the sink; this pointer is good only while the writer lives.
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), ColumnRecordSizeLottoEnalotto);
    TRandom random(77);
    uint64_t columns = 0;
    std::vector<TCrosswordGrid> grids;
    for (int k = 0; k < 2; ++k) {
        grids.emplace_back(7, 7);
        ASSERT_EQ(GenerateCrosswordGrid(random, numbers, grids.back()), TCrosswordGridResult::Valid);
        // The column count adds up over both grids. A system of 7 numbers holds 7 columns of 6, so
        // 2 grids * 14 systems * 7 give 196. The empty callback means no stop is asked for.
        ASSERT_TRUE(WriteCrosswordSystems(grids.back(), writer, columns, {}));
    }
    ASSERT_TRUE(writer.WriteColumnFileTrailer(uint32_t(columns), 6 | ColumnFileCondensed));
    EXPECT_EQ(columns, 196u);
    const std::vector<uint8_t>& file = bytes->Bytes();
    // One condensed record of 12 bytes per system, not per column, then the trailer of 6.
    ASSERT_EQ(file.size(), 28 * 12 + 6u);
    for (size_t r = 0; r < 28; ++r) {
        const TCrosswordGrid& g = grids[r / 14];
        // Vertical systems come before horizontal ones: record 17 is grid 1, place 3, so its
        // fourth vertical; place 7 is the first horizontal.
        const size_t i = r % 14;
        const std::vector<uint8_t> system = i < 7 ? g.Vertical(int(i) + 1) : g.Horizontal(int(i) - 6);
        NumberSetWords expected{};
        for (uint8_t n : system) AddNumberToSet(expected, n);
        EXPECT_EQ(ReadNumberSetRecord(std::span<const uint8_t, 12>(file.data() + r * 12, 12)), expected) << r;
    }
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + 28 * 12, 6));
    EXPECT_EQ(trailer.ColumnCount, 196u);

    // a stop after the third system leaves three records
    auto sink2 = std::make_unique<TMemorySink>();
    TMemorySink* bytes2 = sink2.get();
    ColumnFileWriter stopped(std::move(sink2), ColumnRecordSizeLottoEnalotto);
    int asked = 0;
    uint64_t c2 = 0;
    // The question comes after each system is written, so a yes at the third leaves 3 records and
    // 3 * 7 = 21 columns. The trailer can still be written after the stop.
    EXPECT_FALSE(WriteCrosswordSystems(grids[0], stopped, c2, [&] { return ++asked == 3; }));
    EXPECT_TRUE(stopped.WriteColumnFileTrailer(uint32_t(c2), 6));
    EXPECT_EQ(bytes2->Bytes().size(), 3 * 12 + 6u);
    EXPECT_EQ(c2, 21u);
}

TEST(CrosswordListing, TheGridIsPrintedLineByLineWithItsDescriptionAndCost)
{
    TCrosswordGrid grid(6, 6);
    for (int v = 1; v <= 6; ++v)
        for (int h = 1; h <= 6; ++h) grid.At(v, h) = uint8_t((v + h) % 6 * 10 + v);
    // The units digit is v and the tens change with h, so lines and columns hold no repeats. Line
    // h = 1 reads 21, 32, 43, 54, 5, 16, and its single digit tests the padding.
    const std::string listing = CrosswordListing(grid, true, "HEAD\n", "12/05/1999", "", "", "12.000");
    // Searching backwards from position 0 can match only at the start, so this checks the opening
    // of the listing.
    EXPECT_EQ(listing.rfind("HEAD\n" + std::string(78, '-') + "\n\x0E        Concorso del 12/05/1999\x12\n", 0), 0u);
    // horizontal system 1 on the first printed line of numbers: cells (1..6, 1)
    std::string first = " ";
    for (int v = 1; v <= 6; ++v) {
        const int n = grid.At(v, 1);
        first += (n < 10 ? "  " : " ") + std::to_string(n);
    }
    EXPECT_NE(listing.find("\n \n" + first + "\x12\n \n"), std::string::npos);
    EXPECT_NE(listing.find("  6 SISTEMI VERTICALI INTEGRALI DI 6 NUMERI\n  6 SISTEMI ORIZZONTALI INTEGRALI DI 6 NUMERI\n"),
              std::string::npos);
    // The literal is split after \x0E because the C of COSTO is a hex digit and would be read as
    // part of the escape.
    EXPECT_NE(listing.find("\x0E" "COSTO TOTALE: Lit. 12.000\x12\n\x0E===================\x12\n\f"), std::string::npos);
    EXPECT_EQ(listing.back(), '\f');
    // With false, the two guarantee texts take the place of the count of numbers in the
    // description.
    const std::string reduced = CrosswordListing(grid, false, "", "", "Garanzia di 5", "Garanzia di 4", "1");
    EXPECT_NE(reduced.find("  6 SISTEMI VERTICALI RIDOTTI: Garanzia di 5\n  6 SISTEMI ORIZZONTALI RIDOTTI: Garanzia di 4\n"),
              std::string::npos);
}

}  // namespace
