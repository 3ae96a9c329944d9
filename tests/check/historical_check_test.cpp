// The historical check: its counts against a count of its own over every column of the forecast, the
// report line by line, the same report on any number of threads, a stop that keeps the records done,
// and the range of the check.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "check/historical_check.h"
#include "check/historical_check_report.h"
#include "core/formatting.h"
#include "expand/sign_games_expansion.h"
#include "tests/archives/archive_fixture.h"

namespace {

THistoricalCheckBounds Seasons(int first, int last)
{
    THistoricalCheckBounds b;
    b.Seasons = {first, last};
    return b;
}

THistoricalCheckBounds WholePeriod()
{
    THistoricalCheckBounds b;
    b.Period = CheckDrawPeriod({"31/12/2047", "1/1/1948", "999", "1", 0x0FFF, 0}).Bounds;
    return b;
}

THistoricalWalk Walk(const THistoricalTester& t, const TArchive& a, const THistoricalCheckBounds& b, int threads = 1)
{
    std::atomic<bool> stop{false};
    return WalkHistoricalCheck(t, a, b, threads, stop);
}

// A condition of the sign games of the test's own: at most three signs 2.
bool AtMostThreeTwos(ColumnTestContext& ctx)
{
    return __builtin_popcount(ctx.TestColumn[SignTwo] & ((1u << ctx.PositionCount) - 1)) <= 3;
}

// The slot of a condition that any sign game tests, its test replaced by the test's own.
SignConditionSetup SetupWithTwosLimit(TGame game)
{
    SignConditionSetup setup;
    setup.Game = game;
    setup.PositionCount = game == TGame::Totip ? 12 : 13;
    for (const ConditionTestSlot1X2& slot : ConditionTestTable1X2())
        if (slot.OnlyGame == TGame::None && slot.Number > 1) {
            setup.WorkingStates[size_t(slot.Number)] = 1;
            setup.Tests[size_t(slot.Number)] = AtMostThreeTwos;
            break;
        }
    return setup;
}

TEST(HistoricalCheck, SignGamesCountWhatAColumnByColumnCountFinds)
{
    for (TGame game : {TGame::Totocalcio, TGame::Totip}) {
        SCOPED_TRACE(game);
        const int n = game == TGame::Totip ? 12 : 13;
        // doubles on the first four positions, triples on the next two, fixed signs after
        std::array<uint8_t, 13> rows{};
        for (int p = 0; p < n; ++p) rows[size_t(p)] = p < 4 ? 0b011 : p < 6 ? 0b111 : 0b001;
        const auto tester = MakeSignGamesTester(game, SetupWithTwosLimit(game), rows);
        // results: the fixed signs all 1, the others various
        TArchive a(game);
        const std::array<std::array<int, 6>, 4> heads = {{{0, 1, 2, 2, 0, 1}, {1, 1, 0, 0, 2, 2}, {0, 0, 0, 0, 0, 0}, {2, 2, 2, 0, 1, 1}}};
        for (size_t c = 0; c < heads.size(); ++c) {
            std::array<uint16_t, 3> w{};
            for (int p = 0; p < n; ++p) w[size_t(p < 6 ? heads[c][size_t(p)] : 0)] |= uint16_t(1u << p);
            a.PutSeason(a.Count(), Season(1999 + int(c), 1, w));
        }
        a.PutSeason(a.Count(), Season(2003, 1, {0x0001, 0, 0}));  // incomplete: not tested
        const THistoricalWalk walk = Walk(*tester, a, Seasons(1948, 2047));
        for (size_t c = 0; c < heads.size(); ++c) {
            SCOPED_TRACE(c);
            std::array<int, 13> win{};
            for (int p = 0; p < 6; ++p) win[size_t(p)] = heads[c][size_t(p)];
            // every column of the forecast (each position one of its row's signs), by its distance from
            // the result
            std::array<uint32_t, 3> expected{};
            std::array<int, 13> col{};
            std::function<void(int)> each = [&](int p) {
                if (p == n) {
                    int twos = 0, distance = 0;
                    for (int q = 0; q < n; ++q) {
                        twos += col[size_t(q)] == 2;
                        distance += col[size_t(q)] != win[size_t(q)];
                    }
                    if (twos <= 3 && distance <= 2) ++expected[size_t(distance)];
                    return;
                }
                for (int sign = 0; sign < 3; ++sign)
                    if (rows[size_t(p)] & (1u << sign)) {
                        col[size_t(p)] = sign;
                        each(p + 1);
                    }
            };
            each(0);
            if (game == TGame::Totocalcio) expected[2] = 0;  // two categories only
            const THistoricalRecordOutcome& o = walk.Outcomes[c];
            EXPECT_TRUE(o.Tested);
            EXPECT_EQ(o.Wins[0], expected[0]);
            EXPECT_EQ(o.Wins[1], expected[1]);
            EXPECT_EQ(o.Wins[2], expected[2]);
            EXPECT_EQ(o.Analysed, 1u);
        }
        EXPECT_FALSE(walk.Outcomes[4].Tested);
        // the range leaves out the seasons before 2000
        EXPECT_FALSE(Walk(*tester, a, Seasons(2000, 2047)).Outcomes[0].Tested);
        EXPECT_TRUE(Walk(*tester, a, Seasons(2000, 2047)).Outcomes[1].Tested);
    }
}

// Enalotto with a sum of the six numbers from 100 to 180 and three even numbers at most.
NumberConditionSetup EnalottoConditions()
{
    NumberConditionSetup s;
    s.Game = TGame::Enalotto;
    s.ColumnSize = 6;
    s.WorkingStates[ConditionAllowedSumsLE] = 1;
    s.Tables.AllowedSums.Count = 1;
    s.Tables.AllowedSums.Lo[0] = 100;
    s.Tables.AllowedSums.Hi[0] = 180;
    s.WorkingStates[ConditionEvenOddLE] = 1;
    s.Tables.EvenOdd[0].InUse = 1;
    for (int e = 0; e <= 3; ++e) s.Tables.EvenOdd[0].Allow[size_t(e)] = 1;
    return s;
}

bool PlainEnalottoKeeps(const std::array<int, 6>& x)
{
    int sum = 0, even = 0;
    for (int v : x) {
        sum += v;
        even += v % 2 == 0;
    }
    return sum >= 100 && sum <= 180 && even <= 3;
}

TEST(HistoricalCheck, EnalottoCountsWhatEveryCombinationOfTheForecastFinds)
{
    const std::vector<uint8_t> forecast = {3, 8, 14, 21, 22, 27, 30, 33, 41, 45, 52, 58, 60, 66};
    const auto tester = MakeNumberGamesTester(EnalottoConditions(), forecast, 0, true);
    const auto noThrees = MakeNumberGamesTester(EnalottoConditions(), forecast, 0, false);
    // draws with 6, 5 (and the jolly in play), 4, 3 and 2 numbers of the forecast
    const TArchive a = DrawArchive(TGame::Enalotto, {Draw(3, 1, 1998, 1, 1, {3, 8, 14, 21, 22, 27, 30}),
                                                     Draw(6, 1, 1998, 2, 2, {3, 8, 14, 21, 90, 27, 33}),
                                                     Draw(9, 1, 1998, 3, 3, {41, 45, 52, 58, 1, 2, 60}),
                                                     Draw(12, 1, 1998, 4, 4, {60, 66, 33, 5, 7, 9, 11}),
                                                     Draw(5, 1, 2026, 5, 1, {3, 8, 70, 71, 72, 73, 74})});
    const THistoricalWalk walk = Walk(*tester, a, WholePeriod());
    const THistoricalWalk without = Walk(*noThrees, a, WholePeriod());
    for (size_t d = 0; d < a.Count(); ++d) {
        SCOPED_TRACE(d);
        const TDrawArchiveRecord draw = a.Draw(d);
        std::array<uint32_t, 5> expected{};  // "6", "5+1", "5", "4", "3"
        const size_t n = forecast.size();
        std::array<int, 6> x{};
        std::array<size_t, 6> i{};
        for (i[0] = 0; i[0] < n; ++i[0])
            for (i[1] = i[0] + 1; i[1] < n; ++i[1])
                for (i[2] = i[1] + 1; i[2] < n; ++i[2])
                    for (i[3] = i[2] + 1; i[3] < n; ++i[3])
                        for (i[4] = i[3] + 1; i[4] < n; ++i[4])
                            for (i[5] = i[4] + 1; i[5] < n; ++i[5]) {
                                int matches = 0;
                                bool jolly = false;
                                for (size_t j = 0; j < 6; ++j) {
                                    x[j] = forecast[i[j]];
                                    for (size_t m = 0; m < 6; ++m) matches += draw.Numbers[m] == x[j];
                                    jolly = jolly || draw.Numbers[6] == x[j];
                                }
                                if (!PlainEnalottoKeeps(x)) continue;
                                if (matches == 6) ++expected[0];
                                else if (matches == 5 && jolly) ++expected[1];
                                else if (matches == 5) ++expected[2];
                                else if (matches == 4) ++expected[3];
                                else if (matches == 3) ++expected[4];
                            }
        EXPECT_EQ(walk.Outcomes[d].Wins, expected);
        expected[4] = 0;  // without the "3" analysis no "3" is ever counted
        EXPECT_EQ(without.Outcomes[d].Wins, expected);
        EXPECT_EQ(walk.Outcomes[d].Analysed, 1u);  // the drawn six only
    }
}

TEST(HistoricalCheck, TotogolAndLottoCountEveryColumnOfTheirKind)
{
    // Totogol: the boxes in play 1..11; results with 8, 7, 6 and 5 of them
    std::vector<uint8_t> boxes;
    for (uint8_t b = 1; b <= 11; ++b) boxes.push_back(b);
    const auto totogol = MakeTotogolTester(TotogolConditionSetup{}, boxes);
    auto words = [](std::initializer_list<uint8_t> b) { return TotogolBoxWords(std::vector<uint8_t>(b)); };
    const TArchive t = SeasonArchive(TGame::Totogol, {Season(1999, 1, words({1, 2, 3, 4, 5, 6, 7, 8})),
                                                      Season(1999, 2, words({1, 2, 3, 4, 5, 6, 7, 20})),
                                                      Season(1999, 3, words({1, 2, 3, 4, 5, 6, 20, 21})),
                                                      Season(1999, 4, words({1, 2, 3, 4, 5, 20, 21, 22})),
                                                      Season(1999, 5, words({1, 2, 3}))});
    const THistoricalWalk tw = Walk(*totogol, t, Seasons(1948, 2047));
    // with k = 3 boxes outside the result: 8 x 3 "7" and 28 x 3 "6"; 7 hits and k = 4: 4, 7 x 6
    EXPECT_EQ(tw.Outcomes[0].Wins, (std::array<uint32_t, 5>{1, 24, 84, 0, 0}));
    EXPECT_EQ(tw.Outcomes[1].Wins, (std::array<uint32_t, 5>{0, 4, 42, 0, 0}));
    EXPECT_EQ(tw.Outcomes[2].Wins, (std::array<uint32_t, 5>{0, 0, 10, 0, 0}));
    EXPECT_EQ(tw.Outcomes[3].Wins, (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(tw.Outcomes[4].Tested);  // not eight boxes

    // Lotto in terni on Bari and Napoli: the drawn numbers of the forecast, three at a time
    NumberConditionSetup lotto;
    lotto.Game = TGame::Lotto;
    lotto.ColumnSize = 3;
    const auto tester = MakeNumberGamesTester(lotto, {1, 2, 3, 4, 10, 20, 30, 40}, 0b100001, false);
    TDrawArchiveRecord d = Draw(2, 1, 1999, 1, 1);
    const std::array<uint8_t, 5> bari = {4, 1, 90, 2, 3}, napoli = {10, 20, 30, 40, 50}, roma = {1, 2, 3, 4, 10};
    std::copy(bari.begin(), bari.end(), d.Numbers.begin());
    std::copy(napoli.begin(), napoli.end(), d.Numbers.begin() + 25);
    std::copy(roma.begin(), roma.end(), d.Numbers.begin() + 35);  // not in play
    const THistoricalWalk lw = Walk(*tester, DrawArchive(TGame::Lotto, {d}), WholePeriod());
    // C(4, 3) on each of the two wheels; every tested combination analysed (10 a wheel)
    EXPECT_EQ(lw.Outcomes[0].Wins[0], 8u);
    EXPECT_EQ(lw.Outcomes[0].Analysed, 20u);
}

// The report of a Totocalcio check on three contests across the century.
TEST(HistoricalCheck, TheReportLineByLine)
{
    std::array<uint8_t, 13> rows{};
    rows.fill(0b001);
    rows[0] = rows[1] = rows[2] = 0b111;  // 27 columns: 1 1 1 ... with any signs in the first three
    const auto tester = MakeSignGamesTester(TGame::Totocalcio, SetupWithTwosLimit(TGame::Totocalcio), rows);
    const TArchive a = SeasonArchive(TGame::Totocalcio, {Season(1999, 1, {0x1FFF, 0, 0}),   // all 1
                                                         Season(2000, 2, {0x1FFE, 0x0001, 0}),
                                                         Season(2000, 3, {0x0FFF, 0, 0x1000})});  // 13th a 2
    const std::vector<std::string> lines = HistoricalCheckReport(*tester, a, Walk(*tester, a, Seasons(1948, 2047)));
    const std::string rule = [] {
        std::string r;
        for (int i = 0; i < 22; ++i) r += "\xC4\xC4 ";
        return r;
    }();
    const std::vector<std::string> expected = {
        PadRight("RIEPILOGO :", 45),
        std::string(45, '-'),
        PadRight(" Vincite 1a Cat.: 2 conc. su 3 ( 66.7% )", 45),
        " ( Num. Tot. Vincite 1a Cat.: 2 )",
        PadRight(" Vincite 2a Cat.: 3 conc. su 3 ( 100.0% )", 45),
        " ( Num. Tot. Vincite 2a Cat.: 13 )",
        PadRight(" Vincite 1a o 2a: 3 conc. su 3 ( 100.0% )", 45),
        rule + " ",
        "ANALISI STORICA CONDIZIONI" + std::string(41, ' '),
        std::string(46, ' ') + "Colonne Scartate     ",
        std::string(41, ' ') + "Con le altre       Da sola",
        rule + " ",
    };
    ASSERT_GT(lines.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
    // one line for the one condition in force, which discarded nothing
    EXPECT_EQ(lines[12].substr(40), "      0(  0%)       0(  0%)     ");
    const std::vector<std::string> detail(lines.begin() + 13, lines.end());
    const std::vector<std::string> blocks = {
        std::string(45, '-'), PadRight("RISULTATI DETTAGLIATI:", 45), std::string(45, '-'),
        PadRight(" Conc. n.  1 - 99/00 : 1 \"13\" E 6 \"12\" ", 45), "\x01 Nessun Errore !", rule,
        PadRight(" Conc. n.  2 - 00/01 : 1 \"13\" E 6 \"12\" ", 45), "\x01 Nessun Errore !", rule,
        PadRight(" Conc. n.  3 - 00/01 : 1 \"12\" ", 45), lines[23], rule,
        std::string(45, '-'), "        Analisi per \"Autoconfronto\"          ", std::string(45, '-')};
    ASSERT_GE(detail.size(), blocks.size() + 27);
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(detail[i], blocks[i]) << i;
    EXPECT_EQ(lines[23], PadRight("\x02 ERRORE Pronostico", 45));  // the 13th is not in the forecast
    EXPECT_EQ(detail[blocks.size() + 3], PadRight(" 1 \"13\" e  3 \"12\" : 0 concorsi (  0.0% )", 45));
    EXPECT_EQ(detail[blocks.size() + 6], PadRight(" 1 \"13\" e  6 \"12\" : 2 concorsi ( 100.0% )", 45));
    EXPECT_EQ(detail.size(), blocks.size() + 27);
}

TEST(HistoricalCheck, AnEmptyRangeGivesTheHeadingsAndTheConditionsInForce)
{
    for (TGame game : {TGame::Totogol, TGame::Enalotto}) {
        SCOPED_TRACE(game);
        std::unique_ptr<THistoricalTester> t;
        if (game == TGame::Totogol) {
            TotogolConditionSetup s;
            s.WorkingStates[5] = 1;
            t = MakeTotogolTester(s, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        } else {
            t = MakeNumberGamesTester(EnalottoConditions(), {1, 2, 3, 4, 5, 6, 7}, 0, false);
        }
        const std::vector<std::string> lines = HistoricalCheckReport(*t, TArchive(game), Walk(*t, TArchive(game), WholePeriod()));
        EXPECT_EQ(lines[2], PadRight(" Non realizza mai alcuna vincita ! ", 45));
        // the conditions in force are listed though no column was analysed, with counts of 0
        const size_t listed = lines.size() - 3 - 5 - 3;
        EXPECT_EQ(listed, game == TGame::Totogol ? 1u : 2u);
        EXPECT_EQ(lines[8].substr(40), "      0(0%)       0(0%)     ");
        EXPECT_EQ(lines.back(), std::string(45, '-'));
    }
}

TEST(HistoricalCheck, TheReportIsTheSameOnAnyNumberOfThreadsAndAStopKeepsTheRecordsDone)
{
    const std::vector<uint8_t> forecast = {3, 8, 14, 21, 22, 27, 30, 33, 41, 45, 52, 58, 60, 66, 70, 75, 80};
    const auto tester = MakeNumberGamesTester(EnalottoConditions(), forecast, 0, true);
    TArchive a(TGame::Enalotto);
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 134775813u + 1u;
        return int((uint64_t(seed) * uint64_t(n)) >> 32);
    };
    for (int i = 0; i < 300; ++i) {
        TDrawArchiveRecord d = Draw(1 + i % 28, 1 + i / 28 % 12, 1998 + i / 336, i + 1, i % 156 + 1);
        for (size_t k = 0; k < 7;) {
            const uint8_t v = uint8_t(1 + next(90));
            if (std::find(d.Numbers.begin(), d.Numbers.begin() + long(k), v) == d.Numbers.begin() + long(k)) d.Numbers[k++] = v;
        }
        a.PutDraw(a.Count(), d);
    }
    const THistoricalWalk one = Walk(*tester, a, WholePeriod(), 1);
    const THistoricalWalk many = Walk(*tester, a, WholePeriod(), 8);
    EXPECT_EQ(one.Done, a.Count());
    EXPECT_FALSE(one.Stopped);
    EXPECT_EQ(HistoricalCheckReport(*tester, a, one), HistoricalCheckReport(*tester, a, many));

    // stopped before it starts: nothing done, and the report says so
    std::atomic<bool> stop{true};
    const THistoricalWalk stopped = WalkHistoricalCheck(*tester, a, WholePeriod(), 4, stop);
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.Done, 0u);
    EXPECT_EQ(HistoricalCheckReport(*tester, a, stopped)[0].substr(0, 30), " Controllo interrotto con Esc ");

    // stopped half way: the records done are the first ones, whole, as a run of them alone gives
    stop = false;
    std::atomic<size_t> progress{0};
    std::thread stopper([&] {
        while (progress.load() < 40) std::this_thread::yield();
        stop = true;
    });
    const THistoricalWalk half = WalkHistoricalCheck(*tester, a, WholePeriod(), 4, stop, &progress);
    stopper.join();
    ASSERT_LT(half.Done, a.Count());
    for (size_t i = 0; i < half.Done; ++i) EXPECT_EQ(half.Outcomes[i].Wins, one.Outcomes[i].Wins) << i;
}

}  // namespace
