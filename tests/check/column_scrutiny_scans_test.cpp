// The scans of a saved column file: worked examples of each game, and every scan against a count of
// its own that lists the single columns of generated files one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "check/column_scrutiny_scans.h"
#include "core/number_sets.h"
#include "tests/check/scrutiny_test_support.h"
#include "tests/systems/systems_test_support.h"

namespace {

// Five columns a slip, as the print settings hold by default; no balancing.
TSlipPlaces Five()
{
    return TSlipPlaces{5, 1000, false};
}

// A place is a pair of slip and column on the slip, both counted from 1.
TEST(SlipPlaces, AsTheSlipsArePrinted)
{
    // four a slip: the fifth record is the first column of slip 2
    EXPECT_EQ((TSlipPlaces{4, 20, true}.Of(5)), (std::pair<uint32_t, uint32_t>{2, 1}));
    // 11 columns five a slip: slips of 5, 4 and 2 where the printing balances them, else 5, 5 and 1
    const TSlipPlaces balanced{5, 11, true}, plain{5, 11, false};
    // All eleven places are compared, because balancing moves a column from the second slip to the
    // third and so shifts every record from the tenth on.
    std::vector<std::pair<uint32_t, uint32_t>> got, expected;
    for (uint32_t r = 1; r <= 11; ++r)
        got.push_back(balanced.Of(r));
    for (uint32_t c = 1; c <= 5; ++c)
        expected.push_back({1, c});
    for (uint32_t c = 1; c <= 4; ++c)
        expected.push_back({2, c});
    expected.push_back({3, 1});
    expected.push_back({3, 2});
    EXPECT_EQ(got, expected);
    // Without balancing, record 10 fills the second slip and record 11 stands alone on the third.
    EXPECT_EQ(plain.Of(10), (std::pair<uint32_t, uint32_t>{2, 5}));
    EXPECT_EQ(plain.Of(11), (std::pair<uint32_t, uint32_t>{3, 1}));
    // With a single column there is nothing to move, and with one column a slip each record simply
    // has its own slip.
    EXPECT_EQ((TSlipPlaces{5, 1, true}.Of(1)), (std::pair<uint32_t, uint32_t>{1, 1}));
    EXPECT_EQ((TSlipPlaces{1, 3, true}.Of(3)), (std::pair<uint32_t, uint32_t>{3, 1}));
}

// Writes a result as one text a position, a dot giving the empty text of a position without a
// result. Other characters pass unchanged, so a test can also hand over an invalid sign.
std::vector<std::string> Texts(const char* signs)
{
    std::vector<std::string> t;
    for (const char* c = signs; *c; ++c)
        t.push_back(*c == '.' ? std::string() : std::string(1, *c));
    return t;
}

// The masks of a column written as its signs ("1X2..." one a position; "A" 1X, "B" 12, "C" X2,
// "T" 1X2).
std::vector<uint16_t> Column(const char* signs)
{
    // One mask each for 1, X and 2, with bit p for position p + 1. "1X" gives 1 in the first mask
    // and 2 in the second.
    std::vector<uint16_t> m(3, 0);
    for (int p = 0; signs[p]; ++p) {
        const char c = signs[p];
        // Adds 1, 2 and 4 for the signs 1, X and 2, so A is 1 + 2 = 3. Any other character counts
        // as a triple.
        const int bits = c == '1' ? 1 : c == 'X' ? 2 : c == '2' ? 4 : c == 'A' ? 3 : c == 'B' ? 5 : c == 'C' ? 6 : 7;
        for (int s = 0; s < 3; ++s)
            if (bits & (1 << s))
                m[size_t(s)] |= uint16_t(1u << p);
    }
    return m;
}

TEST(ScanColumnFile1X2, OnePlainWinningColumn)
{
    TCheckScratch dir;
    // The last argument gives the number of positions; files whose records hold doubles or triples
    // add 0x10 to it.
    TOpenScrutiny open(TGame::Totocalcio, dir / "A.SCH", ColumnFileBytes({{Column("1X21X21X21X21")}}, 13));
    const TScrutinyOutcome out = ScanColumnFile1X2(open.reader, TGame::Totocalcio, Texts("1X21X21X21X21"), Five());
    EXPECT_EQ(out.PointCounts[13], 1u);
    EXPECT_EQ(out.Lines, std::vector<std::string>{" 1a     1  1  "});
    EXPECT_EQ(out.BestScore, 13);
    ASSERT_EQ(out.BestColumnCount, 1);
    for (int p = 0; p < 13; ++p)
        EXPECT_LT(out.BestColumns[0][size_t(p)], 128) << p;
}

TEST(ScanColumnFile1X2, EmptyPositionsLowerTheCategories)
{
    TCheckScratch dir;
    // the winning column, one sign off, two signs off
    TOpenScrutiny open(TGame::Totocalcio, dir / "A.SCH",
                       ColumnFileBytes({Column("1111111111111"), Column("X111111111111"), Column("XX11111111111")}, 13));
    // With one position empty 12 points are the most possible and count as first, 11 as second.
    // The third record reaches 10 and gets no line.
    const TScrutinyOutcome one = ScanColumnFile1X2(open.reader, TGame::Totocalcio, Texts("111111111111."), Five());
    EXPECT_EQ(one.Lines, (std::vector<std::string>{" 1a     1  1  ", " 2a     1  2  "}));
    const TScrutinyOutcome two = ScanColumnFile1X2(open.reader, TGame::Totocalcio, Texts("11111111111.."), Five());
    EXPECT_EQ(two.Lines, (std::vector<std::string>{" 1a     1  1  "}));  // 11 points: first only
    EXPECT_EQ(two.PointCounts[10], 1u);
    EXPECT_EQ(two.PointCounts[9], 1u);
    // every best column is marked at the empty positions
    EXPECT_EQ(two.BestColumnCount, 1);
    EXPECT_GE(two.BestColumns[0][12], 128);
    // Eight empty positions are refused outright, and no line is written.
    const TScrutinyOutcome eight = ScanColumnFile1X2(open.reader, TGame::Totocalcio, Texts("11111........"), Five());
    EXPECT_TRUE(eight.Refused);
    EXPECT_TRUE(eight.Lines.empty());
    // a text that is neither a sign nor empty scores nothing but lowers nothing
    const TScrutinyOutcome dash = ScanColumnFile1X2(open.reader, TGame::Totocalcio, Texts("-111111111111"), Five());
    // With no position empty, first still asks for 13 points. The first two records score 12 and
    // are second; the last has 11, for which this game has no category.
    EXPECT_EQ(dash.Lines, (std::vector<std::string>{" 2a     1  1  ", " 2a     1  2  "}));
}

// Totip: the first record is read as the first slip's column in the old numbering; the lines name
// records. A condensed record gives each category once, with its count.
TEST(ScanColumnFile1X2, TotipCondensedRecordCountsItsColumns)
{
    TCheckScratch dir;
    TOpenScrutiny open(TGame::Totip, dir / "P.SCH", ColumnFileBytes({Column("TTTTTTTTTTTT")}, 12 | 0x10));
    ASSERT_FALSE(open.misfit);
    const TScrutinyOutcome out = ScanColumnFile1X2(open.reader, TGame::Totip, Texts("111111111111"), Five());
    // The record stands for 3^12 columns. One is right everywhere, 12 x 2 = 24 miss one position,
    // 66 x 4 = 264 miss two and 2^12 = 4096 miss all.
    EXPECT_EQ(out.PointCounts[12], 1u);
    EXPECT_EQ(out.PointCounts[11], 24u);
    EXPECT_EQ(out.PointCounts[10], 264u);
    EXPECT_EQ(out.PointCounts[0], 4096u);
    EXPECT_EQ(out.Lines, (std::vector<std::string>{" 1a     1  1  ", " 2a     1  1 x24", " 3a     1  1 x264"}));
    EXPECT_EQ(out.BestColumnCount, 1);
}

// The brute force: every single column of every record, in the order of the program's listing.
struct TBrute1X2 {
    // Indexed by the score, from 0 to 13.
    std::array<uint64_t, 14> counts{};
    std::vector<std::string> lines;
    int bestScore = 0;
    std::vector<TBestColumn> best;
};

// Lists each record's single columns and scores them one at a time, giving what the scan must
// give: the counts by score, the lines and the best columns. Each position of a record must hold
// at least one sign.
TBrute1X2 Brute1X2(const std::vector<std::vector<uint16_t>>& records, const std::vector<std::string>& result, int n,
                   const TSlipPlaces& places)
{
    TBrute1X2 b;
    // An empty or unknown text leaves 0, which equals none of the sign values 1, 2 and 4 and so
    // never scores. Only empty texts count as voids and lower the categories.
    std::array<uint8_t, 13> r{};
    int voids = 0;
    for (int p = 0; p < n; ++p) {
        const std::string& t = result[size_t(p)];
        r[size_t(p)] = t == "1" ? 1 : t == "X" ? 2 : t == "2" ? 4 : 0;
        voids += t.empty();
    }
    // 99 is a score no column reaches and switches a category off. With 13 positions and one void,
    // first is 12 and second 11; with two voids only first is left. A third category exists for 12
    // positions only.
    const int first = n - voids, second = voids >= 2 ? 99 : n - 1 - voids,
              third = (voids >= 2 || n == 13) ? 99 : n - 2 - voids;
    for (size_t i = 0; i < records.size(); ++i) {
        std::vector<std::vector<uint8_t>> signs(static_cast<size_t>(n));
        // The signs of a position are listed in the order 1, X, 2, which settles the order of the
        // columns and thus which of them are kept as best.
        for (int p = 0; p < n; ++p)
            for (int s = 0; s < 3; ++s)
                if ((records[i][size_t(s)] >> p) & 1)
                    signs[size_t(p)].push_back(uint8_t(1 << s));
        std::map<std::string, uint64_t> times;
        std::vector<std::string> order;
        std::vector<size_t> at(size_t(n), 0);
        for (bool more = true; more;) {
            int score = 0;
            TBestColumn c{};
            for (int p = 0; p < n; ++p) {
                const uint8_t v = signs[size_t(p)][at[size_t(p)]];
                score += v == r[size_t(p)];
                // The value keeps the sign in its low bits and gains 128 where it misses.
                c[size_t(p)] = uint8_t(v | (v != r[size_t(p)] ? 128 : 0));
            }
            ++b.counts[size_t(score)];
            const char* cat = score == first ? " 1a " : score == second ? " 2a " : score == third ? " 3a " : nullptr;
            if (cat) {
                // A category enters the list when first met; later columns only raise its count,
                // so a record gets one line for each category.
                if (!times[cat]++)
                    order.push_back(cat);
            }
            // A better score discards the columns kept so far. The best score carries over from
            // record to record, so the list covers the whole file.
            if (score > b.bestScore) {
                b.bestScore = score;
                b.best.clear();
            }
            // No more than 20 are kept, the first ones met.
            if (score == b.bestScore && b.best.size() < 20)
                b.best.push_back(c);
            // Steps to the next column like a counter, the last position moving fastest. A
            // position that has run through its signs returns to the first and carries to its
            // left; a carry past position 1 ends the record.
            int p = n - 1;
            while (p >= 0 && ++at[size_t(p)] == signs[size_t(p)].size())
                at[size_t(p--)] = 0;
            more = p >= 0;
        }
        // The category texts sort as 1a, 2a, 3a, so the best comes first whatever order the
        // columns met them in.
        std::sort(order.begin(), order.end());
        for (const std::string& cat : order)
            b.lines.push_back(ScrutinyLine(cat.c_str(), places.Of(uint32_t(i + 1)), times[cat]));
    }
    return b;
}

TEST(ScanColumnFile1X2, AgreesWithEveryColumnListed)
{
    TCheckScratch dir;
    // A fixed seed gives the same records each time.
    std::mt19937 random(4321);
    for (TGame game : {TGame::Totocalcio, TGame::Totip}) {
        const int n = game == TGame::Totip ? 12 : 13;
        std::vector<std::vector<uint16_t>> records;
        for (int i = 0; i < 300; ++i) {
            std::vector<uint16_t> m(3, 0);
            for (int p = 0; p < n; ++p) {
                // mostly one sign, now and then a double or a triple
                const unsigned pick = random() % 20;
                // Of 20 draws 17 give a single sign, two a double and one a triple. The double is
                // 3 or 6, that is 1X or X2.
                const int bits = pick < 17 ? 1 << (random() % 3) : pick < 19 ? 3 + int(random() % 2) * 3 : 7;
                for (int s = 0; s < 3; ++s)
                    if (bits & (1 << s))
                        m[size_t(s)] |= uint16_t(1u << p);
            }
            records.push_back(m);
        }
        // Resizing cuts the 13-sign texts to 12 for Totip and adds an empty position to the
        // 12-sign one for Totocalcio. The second result therefore has two empties in one game and
        // one in the other.
        for (const char* result : {"1X21X21X21X21", "1X2.1X21X21X", "11..22XX..121", "........12X1X"}) {
            std::vector<std::string> texts = Texts(result);
            texts.resize(size_t(n));
            TOpenScrutiny open(game, dir / "R.SCH", ColumnFileBytes(records, uint16_t(n | 0x10)));
            // Four columns a slip, balanced for Totocalcio only, so both ways of placing are
            // compared.
            TSlipPlaces places{4, int32_t(records.size()), game == TGame::Totocalcio};
            const TScrutinyOutcome out = ScanColumnFile1X2(open.reader, game, texts, places);
            const TBrute1X2 b = Brute1X2(records, texts, n, places);
            // The last result has eight empty positions and must be refused; there is then nothing
            // more to compare.
            if (std::count(texts.begin(), texts.end(), "") > 7) {
                EXPECT_TRUE(out.Refused);
                continue;
            }
            EXPECT_EQ(out.PointCounts, b.counts) << result;
            EXPECT_EQ(out.Lines, b.lines) << result;
            EXPECT_EQ(out.BestScore, b.bestScore) << result;
            // The sizes must agree before the columns are compared one by one.
            ASSERT_EQ(out.BestColumnCount, b.best.size()) << result;
            for (size_t c = 0; c < b.best.size(); ++c)
                EXPECT_EQ(out.BestColumns[c], b.best[c]) << result << " " << c;
        }
    }
}

TEST(ScanColumnFileTotogol, CombinationsOfEachRecordAgainstTheirCount)
{
    TCheckScratch dir;
    std::mt19937 random(77);
    std::vector<std::vector<uint16_t>> records;
    std::vector<std::vector<int>> boxes;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> all(32);
        for (int b = 0; b < 32; ++b)
            all[size_t(b)] = b + 1;
        std::shuffle(all.begin(), all.end(), random);
        all.resize(size_t(6 + random() % 9));  // 6..14 boxes: fewer than 8 give nothing, more than 13 keep 13
        std::sort(all.begin(), all.end());
        std::vector<uint16_t> m(3, 0);
        // The words hold boxes 1 to 15, 16 to 30 and 31 to 32. Box 20 is bit 4 of the second.
        for (int b : all)
            m[size_t(b <= 15 ? 0 : b <= 30 ? 1 : 2)] |= uint16_t(1u << (b <= 15 ? b - 1 : b <= 30 ? b - 16 : b - 31));
        records.push_back(m);
        // The record already holds all 14 boxes; only the expected list is cut, to the 13 lowest.
        if (all.size() > 13)
            all.resize(13);
        boxes.push_back(all);
    }
    // winning: 1, 4, 9, 12, 17, 20, 25, 32
    const uint16_t low = 0x0909, high = 0x8109;
    TOpenScrutiny open(TGame::Totogol, dir / "G.SCH", ColumnFileBytes(records, 15));
    ASSERT_FALSE(open.misfit);
    const TScrutinyOutcome out = ScanColumnFileTotogol(open.reader, low, high, Five());
    std::array<uint64_t, 14> counts{};
    std::vector<std::string> lines;
    // Joined into one word, so box b is bit b - 1 over the full range.
    const uint32_t winning = low | (uint32_t(high) << 16);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<int>& b = boxes[i];
        if (b.size() < 8)
            continue;
        std::array<uint64_t, 9> got{};
        std::vector<bool> pick(b.size(), false);
        // Eight true entries at the front form the last permutation in order, so stepping
        // backwards visits each choice of eight once: 1287 choices for 13 boxes.
        std::fill(pick.begin(), pick.begin() + 8, true);
        do {
            int s = 0;
            for (size_t k = 0; k < b.size(); ++k)
                s += pick[k] && ((winning >> (b[k] - 1)) & 1);
            ++got[size_t(s)];
        } while (std::prev_permutation(pick.begin(), pick.end()));
        for (int s = 0; s <= 8; ++s)
            counts[size_t(s)] += got[size_t(s)];
        const char* cats[3] = {" 3a ", " 2a ", " 1a "};
        // Written from 8 points down to 6, so a record's lines begin with first. The index s - 6
        // runs from 2 to 0, which is why the texts stand in reverse.
        for (int s = 8; s >= 6; --s)
            if (got[size_t(s)])
                lines.push_back(ScrutinyLine(cats[s - 6], Five().Of(uint32_t(i + 1)), got[size_t(s)]));
    }
    EXPECT_EQ(out.PointCounts, counts);
    EXPECT_EQ(out.Lines, lines);
    EXPECT_TRUE(ScanColumnFileTotogol(open.reader, 0x0909, 0x0109, Five()).Refused);  // seven boxes
}

// Seven numbers make seven combinations of six. The first record holds the six and the jolly 90:
// one combination is first and six hold five numbers with the jolly. The second has 77 for 90, so
// those six are plain second. Five numbers make no combination.
TEST(ScanColumnFileEnalotto, SevenNumbersHoldingTheSix)
{
    TCheckScratch dir;
    auto record = [](std::initializer_list<int> numbers) {
        NumberSetWords w{};
        for (int n : numbers)
            AddNumberToSet(w, n);
        return std::vector<uint16_t>(w.begin(), w.end());
    };
    TOpenScrutiny open(TGame::Enalotto, dir / "E.SCH",
                       ColumnFileBytes({record({3, 14, 25, 36, 47, 58, 90}), record({3, 14, 25, 36, 47, 58, 77}),
                                        record({1, 2, 3, 4, 5})},
                                       0));
    // The six stand out of order on purpose of the example; the seventh text is the jolly.
    const std::array<std::string, 7> drawn{"58", "3", "14", "25", "36", "47", "90"};
    const TScrutinyOutcome out = ScanColumnFileEnalotto(open.reader, drawn, Five());
    EXPECT_EQ(out.Lines, (std::vector<std::string>{" 1a     1  1  ", " 5+     1  1 x6", " 1a     1  2  ", " 2a     1  2 x6"}));
    // Slot 7 is for all six numbers and slot 6 for five with the jolly; slot 5 is five without it.
    EXPECT_EQ(out.PointCounts[7], 2u);
    EXPECT_EQ(out.PointCounts[6], 6u);
    EXPECT_EQ(out.PointCounts[5], 6u);
}

TEST(ScanColumnFileEnalotto, AgreesWithEveryCombinationListed)
{
    TCheckScratch dir;
    std::mt19937 random(9);
    const std::array<int, 6> six{5, 17, 29, 41, 66, 88};
    const int jolly = 12;
    std::vector<std::vector<uint16_t>> records;
    std::vector<std::vector<int>> numbers;
    for (int i = 0; i < 150; ++i) {
        // The six, the jolly and seven other numbers, shuffled before the cut so that records hold
        // varying shares of each.
        std::vector<int> pool{5, 17, 29, 41, 66, 88, 12, 1, 2, 3, 50, 60, 70, 80};
        std::shuffle(pool.begin(), pool.end(), random);
        pool.resize(size_t(5 + random() % 9));  // 5..13 numbers
        std::sort(pool.begin(), pool.end());
        NumberSetWords w{};
        for (int n : pool)
            AddNumberToSet(w, n);
        records.emplace_back(w.begin(), w.end());
        numbers.push_back(pool);
    }
    TOpenScrutiny open(TGame::Enalotto, dir / "E.SCH", ColumnFileBytes(records, 0));
    std::array<std::string, 7> drawn;
    for (int i = 0; i < 6; ++i)
        drawn[size_t(i)] = std::to_string(six[size_t(i)]);
    drawn[6] = std::to_string(jolly);
    const TScrutinyOutcome out = ScanColumnFileEnalotto(open.reader, drawn, Five());
    std::array<uint64_t, 14> counts{};
    std::vector<std::string> lines;
    for (size_t r = 0; r < numbers.size(); ++r) {
        const std::vector<int>& x = numbers[r];
        if (x.size() < 6)
            continue;
        std::map<int, uint64_t> byLine;  // 0 " 1a " .. 4 " 4a "
        // As for Totogol, six true entries at the front and backward steps visit each choice of
        // six once.
        std::vector<bool> pick(x.size(), false);
        std::fill(pick.begin(), pick.begin() + 6, true);
        do {
            int i = 0, j = 0;
            for (size_t k = 0; k < x.size(); ++k)
                if (pick[k]) {
                    i += std::count(six.begin(), six.end(), x[k]) > 0;
                    j += x[k] == jolly;
                }
            // A full six moves to slot 7, leaving slot 6 to five with the jolly. Four with the
            // jolly stays in slot 4.
            ++counts[size_t(i == 6 ? 7 : (i == 5 && j == 1) ? 6 : i)];
            // Once a full six is ruled out, i + j = 6 can only be five with the jolly. The last
            // branch maps 5, 4 and 3 numbers to keys 2, 3 and 4, where the jolly no longer
            // matters.
            if (i == 6)
                ++byLine[0];
            else if (i + j == 6)
                ++byLine[1];
            else if (i >= 3)
                ++byLine[2 + 5 - i];
        } while (std::prev_permutation(pick.begin(), pick.end()));
        const char* cats[5] = {" 1a ", " 5+ ", " 2a ", " 3a ", " 4a "};
        // The map runs through its keys in ascending order, which is the order of the lines within
        // a record.
        for (auto [c, t] : byLine)
            lines.push_back(ScrutinyLine(cats[c], Five().Of(uint32_t(r + 1)), t));
    }
    EXPECT_EQ(out.PointCounts, counts);
    EXPECT_EQ(out.Lines, lines);
}

// The first two tickets hold 7, 9 and 12, the second with a further horse, and both win although
// the result names them in another order. The third holds only the 9 and gives no line.
TEST(ScanColumnFileTris, TicketsHoldingTheWinningTris)
{
    TCheckScratch dir;
    auto ticket = [](uint8_t bet, std::initializer_list<int> first) {
        TTrisTicketRecord t;
        t.BetType = bet;
        t.Multiplier = 6;
        for (int h : first)
            AddHorseToPlacing(t.Placings[0], h);
        uint8_t bytes[16];
        WriteTrisTicketRecord(t, bytes);
        std::vector<uint16_t> words;
        // Packs the 16 bytes into eight words, low byte first.
        for (int i = 0; i < 16; i += 2)
            words.push_back(uint16_t(bytes[i] | (bytes[i + 1] << 8)));
        return words;
    };
    TOpenScrutiny open(TGame::Tris, dir / "T.SCH",
                       ColumnFileBytes({ticket(58, {7, 9, 12}), ticket(58, {2, 12, 9, 7}), ticket(1, {9})}, 0));
    const TScrutinyOutcome out = ScanColumnFileTris(open.reader, {"12", "7", "9"}, Five());
    EXPECT_EQ(out.Lines, (std::vector<std::string>{"Tris    1  1  ", "Tris    1  2  "}));
    // A placing without a horse makes the result incomplete, so the scan is refused.
    EXPECT_TRUE(ScanColumnFileTris(open.reader, {"12", "", "9"}, Five()).Refused);
}

// Plays the same records on one wheel, on all wheels and on both together, then against a draw
// that holds none of their numbers.
TEST(ScanColumnFileLotto, SortiOnThePlayedWheelsAndOnAllWheels)
{
    TCheckScratch dir;
    auto record = [](std::initializer_list<int> numbers) {
        NumberSetWords w{};
        for (int n : numbers)
            AddNumberToSet(w, n);
        return std::vector<uint16_t>(w.begin(), w.end());
    };
    std::array<std::array<std::string, 5>, 10> drawn{};
    for (auto& wheel : drawn)
        wheel = {"1", "2", "3", "4", "5"};
    drawn[0] = {"10", "20", "30", "40", "50"};  // Bari
    // One stake for each sorte, from one number to five. Only two numbers are played for, so the
    // two single hits are counted but pay nothing.
    const std::array<double, 5> stakes{0, 1000, 0, 0, 0};
    const std::vector<uint8_t> bytes = ColumnFileBytes({record({10, 20}), record({60, 70})}, 0x0001);
    {
        TOpenScrutiny open(TGame::Lotto, dir / "L.SCH", bytes);
        const TScrutinyOutcome out = ScanColumnFileLotto(open.reader, 0x0001, drawn, stakes);
        // the ambo of 2 numbers: 250 x 1000 x 0.97 = 242500 lire
        EXPECT_EQ(out.Lines, (std::vector<std::string>{" 2  1  0  0  0   242500     1", " 2  1  0  0  0   242500 = TOT"}));
        // all wheels, and the numbers drawn on Bari only: the ambo paid at a tenth
        const TScrutinyOutcome all = ScanColumnFileLotto(open.reader, 0x0400, drawn, stakes);
        // 242500 / 10 = 24250, with the same hits counted.
        EXPECT_EQ(all.Lines.front(), " 2  1  0  0  0    24250     1");
        // Bari and all wheels: counted twice
        const TScrutinyOutcome both = ScanColumnFileLotto(open.reader, 0x0401, drawn, stakes);
        // The payouts add up, 242500 + 24250 = 266750, and the hits double to 4 and 2.
        EXPECT_EQ(both.Lines.front(), " 4  2  0  0  0   266750     1");
        EXPECT_EQ(both.SortTotals[1], 2u);
    }
    // No number of either record is drawn on the played wheel any more. The block above has ended,
    // so the earlier reader is gone before the same file is written again.
    drawn[0] = {"11", "21", "31", "41", "51"};
    TOpenScrutiny open(TGame::Lotto, dir / "L.SCH", bytes);
    const TScrutinyOutcome none = ScanColumnFileLotto(open.reader, 0x0001, drawn, stakes);
    // A record without a hit gets no line, but the total is written even at zero.
    EXPECT_EQ(none.Lines, std::vector<std::string>{" 0  0  0  0  0        0 = TOT"});
    // Five numbers out of five pay 1000000 times the stake, less three per cent: 1000 x 1000000 x
    // 0.97.
    EXPECT_EQ(LottoSortePayout(5, 5, 1000), 970000000);
}

}  // namespace
