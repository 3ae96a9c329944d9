// The whole program on the memory driver: a week's technical percentages, a forecast typed, the
// Futuro or Section bands marked and paged in their editor, the method's limits typed, or the
// Totip match pairs; then expanded into the column file, which is held against the forecast's
// columns filtered in the test by ranks it works out itself from the percentages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "conditions/condition_store.h"
#include "conditions/method_band_records.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "core/weekly_data_state.h"
#include "core/weekly_data_records.h"
#include "expand/method_ranking.h"
#include "systems/system_loading.h"
#include "systems/system_saving.h"
#include "tests/expand/program_run_fixture.h"

namespace {

// Match m (1..13): sign 1 25..59, X 15..34, the rest 2; every row sums to 100.
std::array<std::array<int, 3>, 13> WeekPercentages()
{
    std::array<std::array<int, 3>, 13> p{};
    for (int m = 1; m <= 13; ++m) {
        const int one = 25 + (m * 7) % 35;
        const int draw = 15 + (m * 5) % 20;
        p[size_t(m - 1)] = {one, draw, 100 - one - draw};
    }
    return p;
}

void TypeWeekIntoWeeklyData()
{
    const auto p = WeekPercentages();
    for (size_t m = 0; m < 13; ++m)
        for (size_t s = 0; s < 3; ++s)
            WeeklyData().Totocalcio.TechnicalPercent[m][s].Assign(std::to_string(p[m][s]));
}

// The rank (1-based) of the signs (0 "1", 1 "X", 2 "2") of the given matches among every
// combination of the group: by product of percentages, the larger first, equal products by
// combination number (the first match's sign the slowest).
int RankInGroup(const std::vector<int>& matches, const std::vector<int>& signs)
{
    const auto p = WeekPercentages();
    const int n = int(matches.size());
    int combos = 1;
    for (int i = 0; i < n; ++i) combos *= 3;
    auto product = [&](int number) {
        long long v = 1;
        for (int i = n - 1; i >= 0; --i, number /= 3) v *= p[size_t(matches[size_t(i)])][size_t(number % 3)];
        return v;
    };
    int own = 0;
    for (int i = 0; i < n; ++i) own = own * 3 + signs[size_t(i)];
    const long long mine = product(own);
    int rank = 1;
    for (int other = 0; other < combos; ++other) {
        const long long theirs = product(other);
        if (theirs > mine || (theirs == mine && other < own)) ++rank;
    }
    return rank;
}

// The column's signs (0, 1, 2) by match.
using Signs = std::array<int, 13>;

// The ranks of trio 1..3 and the quartet of a method whose position p holds match order[p].
std::array<int, 4> Ranks(const Signs& s, const std::array<int, 13>& order)
{
    std::array<int, 4> r{};
    for (int g = 0; g < 4; ++g) {
        std::vector<int> matches, signs;
        for (int k = 0; k < (g < 3 ? 3 : 4); ++k) {
            const int match = order[size_t(3 * g + k)];
            matches.push_back(match);
            signs.push_back(s[size_t(match)]);
        }
        r[size_t(g)] = RankInGroup(matches, signs);
    }
    return r;
}

const std::array<int, 13> naturalOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

bool InRanks(int rank, int lo, int hi)
{
    return rank >= lo && rank <= hi;
}

// Every column of the forecast (row 1 slowest, signs in the order 1, X, 2) that keep() keeps, as
// the column file holds them.
std::vector<uint8_t> FilteredColumns(const std::vector<std::string>& rows, const std::function<bool(const Signs&)>& keep,
                                     uint32_t& count)
{
    const int n = int(rows.size());
    std::vector<uint8_t> out;
    std::vector<size_t> at(size_t(n), 0);
    auto signOf = [](char c) { return c == '1' ? 0 : c == 'X' ? 1 : 2; };
    count = 0;
    for (;;) {
        Signs s{};
        SignMasks m{};
        for (int r = 0; r < n; ++r) {
            std::string row = rows[size_t(r)];
            std::sort(row.begin(), row.end(), [&](char a, char b) { return signOf(a) < signOf(b); });
            s[size_t(r)] = signOf(row[at[size_t(r)]]);
            m[size_t(s[size_t(r)])] |= uint16_t(1u << r);
        }
        if (keep(s)) {
            uint8_t record[6];
            EncodeColumn1X2(m, record);
            out.insert(out.end(), record, record + 6);
            ++count;
        }
        int r = n - 1;
        while (r >= 0 && ++at[size_t(r)] == rows[size_t(r)].size()) at[size_t(r--)] = 0;
        if (r < 0) break;
    }
    uint8_t trailer[6];
    EncodeTrailer({count, uint16_t(n)}, trailer);
    out.insert(out.end(), trailer, trailer + 6);
    return out;
}

class MethodBandsRunTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        TypeWeekIntoWeeklyData();
    }
    Step EnterForecast(const std::vector<std::string>& rows, uint16_t command)
    {
        return Then([this, rows, command] {
            Command(command);
            for (const std::string& r : rows) {
                Text(r);
                Keys({kbDown});
            }
            Keys({kbEnter});
        });
    }
    // Space marks the focused cell and moves down: the first n cells of the list.
    void MarkFirst(int n)
    {
        for (int i = 0; i < n; ++i) Keys({kbSpace});
    }
    // From one list to the next ("Right" moves as Tab does).
    void NextList() { Keys({kbRight}); }
    // The Futuro editor opened on the typed forecast, band 1 marked on ranks 1-3 of trio 1 and 1-5 of
    // trio 2 with presences "12", then the rest of the page.
    Step FuturoBandOne(std::function<void()> rest)
    {
        return When([this] { return ForecastStates().ForecastState[1] == 1 && !Shows("Filtri Futuro"); },
                    [this, rest] {
                        Command(123);
                        MarkFirst(3);
                        NextList();
                        MarkFirst(5);
                        Keys({kbAltG});
                        Text("12");
                        rest();
                    });
    }
    void ExpandAndCompare(TGame game, const std::vector<std::string>& rows, const std::function<bool(const Signs&)>& keep,
                          std::vector<Step> steps)
    {
        steps.push_back(Then([this] { Command(156); }));
        steps.push_back(When(RunFinished, [this] { Keys({kbAltK}); }));
        steps.push_back(When([] { return !ProgressWindow(); }, [] {}));
        Run(std::move(steps));
        uint32_t count = 0;
        const std::vector<uint8_t> expected = FilteredColumns(rows, keep, count);
        EXPECT_GT(count, 0u);
        size_t all = 1;
        for (const std::string& r : rows) all *= r.size();
        EXPECT_LT(count, all);
        const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(game));
        ASSERT_EQ(bytes.size(), expected.size()) << count << " columns expected";
        EXPECT_TRUE(bytes == expected);
    }
};

const std::vector<std::string> totocalcioRows = {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                                 "1X2", "1",   "12",  "2",   "2",   "12"};

TEST_F(MethodBandsRunTest, FuturoBandsOnTwoPagesAndAllowedSums)
{
    Options(TGame::Totocalcio, OptionProgress);
    ExpandAndCompare(
        TGame::Totocalcio, totocalcioRows,
        [](const Signs& s) {
            const std::array<int, 4> r = Ranks(s, naturalOrder);
            // band 1: trio 1 ranks 1-3, trio 2 ranks 1-5, one or two present
            const int present1 = InRanks(r[0], 1, 3) + InRanks(r[1], 1, 5);
            // band 2: trio 3 ranks 1-8, the quartet ranks 1-6, both present
            const int present2 = InRanks(r[2], 1, 8) + InRanks(r[3], 1, 6);
            const int trios = r[0] + r[1] + r[2];
            return present1 >= 1 && present2 == 2 && trios >= 6 && trios <= 30 && trios + r[3] >= 8 &&
                   trios + r[3] <= 40;
        },
        {
            EnterForecast(totocalcioRows, 3205),
            FuturoBandOne([this] { Text("+"); }),
            When([this] { return Shows("2/2"); },
                 [this] {
                     NextList();
                     NextList();
                     MarkFirst(8);
                     NextList();
                     MarkFirst(6);
                     Keys({kbAltG});
                     Text("2");
                     Keys({kbGrayMinus});
                 }),
            // back on band 1, whose marks and presences the paging kept
            When([this] { return Shows("1/2"); },
                 [this] {
                     const TMethodBandsRecord bands(KindData(TGame::Totocalcio, TConditionKind::FuturoGroups)->Record());
                     EXPECT_EQ(bands.BandCount(), 2);
                     EXPECT_EQ(bands.Presences(1), "12");
                     EXPECT_EQ(bands.Presences(2), "2");
                     EXPECT_TRUE(bands.CellMarked(2, 3, 6));
                     EXPECT_FALSE(bands.CellMarked(2, 3, 7));
                     Keys({kbAltK});
                 }),
            Then([this] {
                EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::FuturoGroups), ConditionActive)
                    << driver->Text();
                Command(124);
            }),
            When([this] { return Shows("Somme Ammesse dei Ranghi"); },
                 [this] {
                     Text("6..30");
                     Keys({kbTab});
                     Text("8..40");
                     Keys({kbAltK});
                 }),
            Then([this] {
                EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::FuturoAllowedSums), ConditionActive)
                    << driver->Text();
                EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
            }),
        });
}

// The cumulative probability in percent of the ranks: per group the share of its combinations at
// ranks 1..rank, multiplied.
double CumulativePercent(const std::array<int, 4>& ranks, const std::array<int, 13>& order)
{
    const auto p = WeekPercentages();
    double probability = 1;
    for (int g = 0; g < 4; ++g) {
        const int n = g < 3 ? 3 : 4;
        std::vector<int> matches;
        for (int k = 0; k < n; ++k) matches.push_back(order[size_t(3 * g + k)]);
        std::vector<double> products;
        int combos = 1;
        for (int i = 0; i < n; ++i) combos *= 3;
        for (int c = 0; c < combos; ++c) {
            double v = 1;
            for (int i = n - 1, rest = c; i >= 0; --i, rest /= 3) v *= p[size_t(matches[size_t(i)])][size_t(rest % 3)] / 100.0;
            products.push_back(v);
        }
        std::sort(products.rbegin(), products.rend());
        double share = 0;
        for (int k = 0; k < ranks[size_t(g)]; ++k) share += products[size_t(k)];
        probability *= share;
    }
    return probability * 100;
}

// Section positions 1..13: trio 1 matches 4-6, trio 2 matches 1-3, trio 3 matches 10-12, the
// quartet 13, 7, 8, 9.
const char* const manualOrder[13] = {"4", "5", "6", "1", "2", "3", "10", "11", "12", "13", "7", "8", "9"};

TEST_F(MethodBandsRunTest, SectionInTheManualOrderWithProductsProbabilityAndAdvancedLimits)
{
    Options(TGame::Totocalcio, OptionProgress);
    std::array<int, 13> order{};
    for (size_t i = 0; i < 13; ++i) order[i] = std::stoi(manualOrder[i]) - 1;
    ExpandAndCompare(
        TGame::Totocalcio, totocalcioRows,
        [order](const Signs& s) {
            const std::array<int, 4> r = Ranks(s, order);
            const int present = InRanks(r[0], 1, 4) + InRanks(r[2], 1, 3) + InRanks(r[3], 1, 10);
            const int trioProduct = r[0] * r[1] * r[2];
            const bool products = trioProduct >= 1 && trioProduct <= 500 && trioProduct * r[3] <= 20000;
            const bool probability = CumulativePercent(r, order) <= 30.0;
            const bool advanced = r[0] % 2 == 0 && std::abs(r[0] - r[1]) <= 15 && std::abs(r[1] - r[2]) <= 15 &&
                                  std::abs(r[2] - r[3]) <= 15;
            return (present == 2 || present == 3) && products && probability && advanced;
        },
        {
            EnterForecast(totocalcioRows, 3205),
            When([this] { return ForecastStates().ForecastState[1] == 1; }, [this] { Command(128); }),
            When([this] { return Shows("Ordine Manuale Section"); },
                 [this] {
                     // a full field passes the cursor on by itself
                     for (const char* position : manualOrder) {
                         Text(position);
                         if (position[1] == 0) Keys({kbTab});
                     }
                     Keys({kbAltK});
                 }),
            Then([this] {
                EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::SectionManualOrder), ConditionActive)
                    << driver->Text();
                Command(129);
            }),
            When([this] { return Shows("Filtri Section") && Shows("1/1"); },
                 [this] {
                     MarkFirst(4);
                     NextList();
                     NextList();
                     MarkFirst(3);
                     NextList();
                     MarkFirst(10);
                     Keys({kbAltG});
                     Text("23");
                     Keys({kbAltK});
                 }),
            Then([this] {
                EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::SectionGroups), ConditionActive)
                    << driver->Text();
                Command(131);
            }),
            When([this] { return Shows("Prodotti Ammessi dei Ranghi"); },
                 [this] {
                     for (const char* field : {"1", "500", "1", "20000"}) {
                         Text(field);
                         Keys({kbTab});
                     }
                     Keys({kbAltK});
                 }),
            Then([this] { Command(132); }),
            When([this] { return Shows("Probabilità Totale") && !Shows("Prodotti Ammessi"); },
                 [this] {
                     Keys({kbTab});
                     Text("30");
                     Keys({kbAltK});
                 }),
            Then([this] { Command(133); }),
            When([this] { return Shows("Limiti Evoluti dei Ranghi"); },
                 [this] {
                     Keys({kbTab});
                     Text("15");
                     // the patterns with an even first rank: boxes 1..8
                     for (int i = 0; i < 8; ++i) Keys({kbSpace, kbDown});
                     Keys({kbAltK});
                 }),
            Then([this] {
                for (TConditionKind kind : {TConditionKind::SectionAllowedProducts, TConditionKind::SectionTotalProbability,
                                            TConditionKind::SectionAdvancedLimits})
                    EXPECT_EQ(KindState(TGame::Totocalcio, kind), ConditionActive) << driver->Text();
            }),
        });
}

// Totip: rows 1-4 and 9-11 "1X2", 5-6 "1X", 7 "1", 8 "X", 12 "1"; race q is rows 2q-1 and 2q.
const std::vector<std::string> totipRows = {"1X2", "1X2", "1X2", "1X2", "1X", "1X",
                                            "1",   "X",   "1X2", "1X2", "1X2", "1"};

TEST_F(MethodBandsRunTest, TotipMatchPairsOnTwoPages)
{
    Shell().CurrentGame = TGame::Totip;
    SystemState().CostPerColumn[2] = 250;
    Options(TGame::Totip, OptionProgress);
    auto pair = [](const Signs& s, int race) { return 3 * s[size_t(2 * race - 2)] + s[size_t(2 * race - 1)] + 1; };
    ExpandAndCompare(
        TGame::Totip, totipRows,
        [&](const Signs& s) {
            // band 1: race 1 on 11 or 1X, race 2 on XX: exactly one
            const int present1 = (pair(s, 1) <= 2) + (pair(s, 2) == 5);
            // band 2: race 5 on 11, 1X, 12 or X1, race 6 on 21, 2X or 22: one or two
            const int present2 = (pair(s, 5) <= 4) + (pair(s, 6) >= 7);
            return present1 == 1 && present2 >= 1;
        },
        {
            Then([this] { Command(3213); }),
            When([this] { return Shows("Pronostico Totip"); },
                 [this] {
                     // the Corsa+ choice that a Totip forecast needs: three of races 1-4
                     ConditionStore().PlusRacesTotip.RaceMask = 0x000F;
                     ConditionStore().PlusRacesTotip.CountText = "3";
                     for (const std::string& r : totipRows) {
                         Text(r);
                         Keys({kbDown});
                     }
                     Keys({kbEnter});
                 }),
            When([this] { return ForecastStates().ForecastState[2] == 1; }, [this] { Command(150); }),
            When([this] { return Shows("Accoppiate Totip") && Shows("1/1"); },
                 [this] {
                     MarkFirst(2);
                     NextList();
                     Keys({kbDown, kbDown, kbDown, kbDown, kbSpace});
                     Keys({kbAltP});
                     Text("1");
                     Text("+");
                 }),
            When([this] { return Shows("2/2"); },
                 [this] {
                     for (int i = 0; i < 4; ++i) NextList();
                     MarkFirst(4);
                     NextList();
                     for (int i = 0; i < 6; ++i) Keys({kbDown});
                     MarkFirst(3);
                     Keys({kbAltP});
                     Text("12");
                     Keys({kbAltK});
                 }),
            Then([this] {
                EXPECT_EQ(KindState(TGame::Totip, TConditionKind::MatchPairsTotip), ConditionActive) << driver->Text();
                const TMatchPairBandsRecord bands(KindData(TGame::Totip, TConditionKind::MatchPairsTotip)->Record());
                EXPECT_EQ(bands.BandCount(), 2);
                EXPECT_TRUE(bands.CellMarked(2, 6, 9));
                EXPECT_FALSE(bands.CellMarked(2, 6, 6));
            }),
        });
}

// Presence 2 of band 1 and the narrow sums of row 2 each cost a recovery miss (levels A and B), of
// which a column may have one: the columns that need both are the ones left out.
TEST_F(MethodBandsRunTest, FuturoWithRecoveryLevelsOnABandAndOnTheSums)
{
    Options(TGame::Totocalcio, OptionProgress);
    ExpandAndCompare(
        TGame::Totocalcio, totocalcioRows,
        [](const Signs& s) {
            const std::array<int, 4> r = Ranks(s, naturalOrder);
            const int present = InRanks(r[0], 1, 3) + InRanks(r[1], 1, 5);
            const int trios = r[0] + r[1] + r[2];
            const bool narrow = trios >= 6 && trios <= 30 && trios + r[3] >= 8 && trios + r[3] <= 40;
            return present >= 1 && (present == 2) + narrow <= 1;
        },
        {
            EnterForecast(totocalcioRows, 3205),
            FuturoBandOne([this] {
                Keys({kbDown});  // the panel's next field
                Text(" A");
                Keys({kbAltK});
            }),
            Then([this] {
                const TMethodBandsRecord bands(KindData(TGame::Totocalcio, TConditionKind::FuturoGroups)->Record());
                EXPECT_EQ(bands.Levels(1), " A");
                Command(124);
            }),
            When([this] { return Shows("Somme Ammesse dei Ranghi"); },
                 [this] {
                     for (const char* field : {"3..81", "4..162", "", "6..30", "8..40", "B"}) {
                         Text(field);
                         Keys({kbTab});
                     }
                     Keys({kbAltK});
                 }),
            Then([this] {
                EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::FuturoAllowedSums), ConditionActive)
                    << driver->Text();
                TRecoveryLevelTable& levels = *GameConditions(TGame::Totocalcio).RecoveryLevels;
                levels.Level(1).Range.Set("0..1");
                levels.Level(2).Range.Set("0..1");
                levels.Total().Range.Set("0..1");
            }),
        });
}

// A system with Futuro bands saved and loaded back: the bands, their state and their marks come
// back, and the load ranks the week again so that the cell texts show the ranks' combinations.
TEST_F(MethodBandsRunTest, FuturoBandsKeptByTheSystemFile)
{
    Options(TGame::Totocalcio, OptionProgress);
    std::string saved;
    Run({
        EnterForecast(totocalcioRows, 3205),
        FuturoBandOne([this] { Keys({kbAltK}); }),
        Then([this, &saved] {
            ASSERT_EQ(KindState(TGame::Totocalcio, TConditionKind::FuturoGroups), ConditionActive) << driver->Text();
            const std::string dir = home + "/saved/";
            std::filesystem::create_directories(dir);
            ASSERT_TRUE(SaveBetSystemIn(TGame::Totocalcio, dir));
            for (const auto& entry : std::filesystem::directory_iterator(dir)) saved = entry.path().string();
            // the bands changed and the ranking spoilt after the save
            TMethodBandsRecord(KindData(TGame::Totocalcio, TConditionKind::FuturoGroups)->Record()).SetBandCount(7);
            FuturoRanking() = TMethodRanking{};
            ASSERT_TRUE(LoadBetSystemFile(TGame::Totocalcio, saved));
        }),
        // the load queues the forecast's editor
        When([this] { return Shows("Pronostico Totocalcio"); }, [this] { Keys({kbEsc}); }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::FuturoGroups), ConditionActive);
            const TMethodBandsRecord bands(KindData(TGame::Totocalcio, TConditionKind::FuturoGroups)->Record());
            EXPECT_EQ(bands.BandCount(), 1);
            EXPECT_EQ(bands.Presences(1), "12");
            for (int rank = 1; rank <= 27; ++rank) {
                EXPECT_EQ(bands.CellMarked(1, 0, rank), rank <= 3) << rank;
                EXPECT_EQ(bands.CellMarked(1, 1, rank), rank <= 5) << rank;
                EXPECT_FALSE(bands.CellMarked(1, 2, rank)) << rank;
            }
            // trio 1's first rank: the signs of the most likely combination of matches 1-3
            const auto p = WeekPercentages();
            std::string best;
            for (int m = 0; m < 3; ++m) {
                const auto& row = p[size_t(m)];
                const int s = int(std::max_element(row.begin(), row.end()) - row.begin());
                best += "1X2"[s];
            }
            EXPECT_EQ(bands.Cell(1, 0, 1), " 01 " + best + "  " + std::string(1, char(CheckMarkChar)) + " ");
            EXPECT_NE(FuturoRanking().TrioOrder[0][0], 0);
        }),
    });
    EXPECT_FALSE(saved.empty());
}

}  // namespace
