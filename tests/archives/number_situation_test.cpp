// The situation scans of the draw archives against a walk of their own, the lines they are shown
// in, and the sorts of the situation windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "archive_fixture.h"
#include "archives/number_situation.h"
#include "archives/number_situation_windows.h"

namespace {

TDrawPeriodBounds WholePeriod(TDrawDate start, TDrawDate end)
{
    TDrawPeriodBounds p;
    p.Start = start;
    p.End = end;
    p.StartWeek = 1;
    p.EndWeek = 200;
    p.MonthIncluded.fill(true);
    p.WheelIncluded.fill(true);
    return p;
}

// The walk as the rules tell it: every delay counted up by each considered draw, the items of the draw
// then put back to zero. Items are named by their numbers.
using TItem = std::vector<int>;
std::map<TItem, TSituationCounters> ReferenceWalk(const TArchive& a, const TDrawPeriodBounds& p, int size,
                                                  const std::vector<TItem>& all, uint16_t& draws)
{
    std::map<TItem, TSituationCounters> c;
    for (const TItem& it : all) c[it] = {};
    draws = 0;
    for (size_t r = 0; r < a.Count(); ++r) {
        const TDrawArchiveRecord d = a.Draw(r);
        const TDrawDate date = DateOfDraw(d);
        if (DateBefore(date, p.Start)) continue;
        const bool considered = p.MonthIncluded[d.Month - 1] && d.DrawOfYear >= p.StartWeek && d.DrawOfYear <= p.EndWeek;
        if (considered) {
            ++draws;
            for (auto& [k, v] : c) ++v.CurrentDelay;
            std::vector<std::vector<int>> lists;
            if (a.Game() == TGame::Lotto) {
                for (int w = 0; w < 10; ++w)
                    if (p.WheelIncluded[size_t(w)] && d.Numbers[size_t(w * 5)] != 0)
                        lists.push_back({d.Numbers.begin() + w * 5, d.Numbers.begin() + w * 5 + 5});
            } else if (size == 1) {
                lists.push_back({d.Numbers.begin(), d.Numbers.begin() + 6});
                if (p.WheelIncluded[1]) lists.back().push_back(d.Numbers[6]);
            } else if (d.Numbers[0] != 0) {
                lists.push_back({d.Numbers.begin(), d.Numbers.begin() + 6});
            }
            for (std::vector<int> l : lists) {
                std::sort(l.begin(), l.end());
                std::vector<TItem> hits;
                const int n = int(l.size());
                for (int x = 0; x < n; ++x) {
                    if (size == 1) hits.push_back({l[size_t(x)]});
                    for (int y = x + 1; y < n && size > 1; ++y) {
                        if (size == 2) hits.push_back({l[size_t(x)], l[size_t(y)]});
                        for (int z = y + 1; z < n && size == 3; ++z) hits.push_back({l[size_t(x)], l[size_t(y)], l[size_t(z)]});
                    }
                }
                for (const TItem& h : hits) {
                    auto f = c.find(h);
                    if (f == c.end()) continue;
                    TSituationCounters& v = f->second;
                    ++v.Frequency;
                    v.LastDate = date;
                    if (v.CurrentDelay > v.MaxDelay) {
                        v.MaxDelay = v.CurrentDelay;
                        v.MaxDelayEndDate = date;
                    }
                    v.CurrentDelay = 0;
                }
            }
        }
        if (!DateBefore(date, p.End)) break;
    }
    for (auto& [k, v] : c) {
        v.MeanDelay = v.Frequency ? uint16_t(draws / v.Frequency) : 0;
        if (v.CurrentDelay > v.MaxDelay) {
            v.MaxDelay = v.CurrentDelay;
            v.MaxDelayEndDate = {};
        }
        if (v.Frequency == 0) v.LastDate = {};
    }
    return c;
}

// A generated archive: draws every few days over three years, numbers from a small range so that
// items repeat and delays vary; some Lotto wheels without a draw.
TArchive GeneratedArchive(TGame game, unsigned seed, int count)
{
    std::mt19937 rng(seed);
    TArchive a(game);
    int day = 1, month = 1, year = 2001, ofYear = 0;
    for (int i = 0; i < count; ++i) {
        day += 3 + int(rng() % 2);
        if (day > 28) {
            day -= 28;
            if (++month > 12) {
                month = 1;
                ++year;
                ofYear = 0;
            }
        }
        TDrawArchiveRecord d = Draw(day, month, year, i + 1, ++ofYear);
        auto fill = [&](size_t at, int n) {
            std::set<int> used;
            for (int k = 0; k < n; ++k) {
                int v;
                do v = 1 + int(rng() % 20);
                while (used.contains(v));
                used.insert(v);
                d.Numbers[at + size_t(k)] = uint8_t(v);
            }
        };
        if (game == TGame::Lotto) {
            for (size_t w = 0; w < 10; ++w)
                if (rng() % 8) fill(w * 5, 5);
        } else {
            fill(0, 7);
        }
        a.PutDraw(a.Count(), d);
    }
    return a;
}

std::vector<TItem> AllItems(int size, int top)
{
    std::vector<TItem> all;
    for (int i = 1; i <= top; ++i) {
        if (size == 1) all.push_back({i});
        for (int j = i + 1; j <= top && size > 1; ++j) {
            if (size == 2) all.push_back({i, j});
            for (int k = j + 1; k <= top && size == 3; ++k) all.push_back({i, j, k});
        }
    }
    return all;
}

const TSituationCounters& CellOf(const TSituationTables& t, const TItem& it)
{
    if (it.size() == 1) return t.Number(it[0]);
    if (it.size() == 2) return t.Pair(it[0], it[1]);
    return t.Triple(it[0], it[1], it[2]);
}

TEST(NumberSituation, EveryScanAgreesWithTheDrawByDrawWalk)
{
    struct TCase {
        TGame game;
        TSituationItems items;
        int size;
        bool jolly;
        bool someWheels;
    };
    const TCase cases[] = {
        {TGame::Lotto, TSituationItems::Numbers, 1, false, false},
        {TGame::Lotto, TSituationItems::Numbers, 1, false, true},
        {TGame::Lotto, TSituationItems::Pairs, 2, false, true},
        {TGame::Lotto, TSituationItems::Triples, 3, false, false},
        {TGame::Enalotto, TSituationItems::Numbers, 1, false, false},
        {TGame::Enalotto, TSituationItems::Numbers, 1, true, false},
        {TGame::Enalotto, TSituationItems::Pairs, 2, true, false},
        {TGame::Enalotto, TSituationItems::Triples, 3, true, false},
    };
    for (const TCase& k : cases) {
        const TArchive a = GeneratedArchive(k.game, 7 + unsigned(k.size), 300);
        // from a date between two draws to one between two draws, some months and weeks left out
        TDrawPeriodBounds p = WholePeriod({2, 3, 2001}, {15, 6, 2003});
        p.MonthIncluded[7] = false;
        p.StartWeek = 2;
        p.EndWeek = 90;
        p.WheelIncluded[1] = k.jolly;
        if (k.someWheels) p.WheelIncluded[3] = p.WheelIncluded[7] = false;
        uint16_t draws = 0;
        const std::vector<TItem> all = AllItems(k.size, 20);
        const auto expected = ReferenceWalk(a, p, k.size, all, draws);
        const TSituationTables got = ScanSituation(a, p, k.items);
        EXPECT_EQ(got.DrawCount, draws);
        EXPECT_GT(draws, 100);
        for (const TItem& it : all) {
            TSituationCounters c = CellOf(got, it);
            if (c.Frequency == 0) c.LastDate = {};
            ASSERT_EQ(c, expected.at(it)) << int(k.game) << " items " << k.size << " item " << it[0];
        }
    }
}

TEST(NumberSituation, TheDrawsOfEachGameGiveTheirItems)
{
    // Enalotto out of order: the pair and the triple are named ascending, and the sixth number counts
    const TArchive e = DrawArchive(TGame::Enalotto, {Draw(3, 1, 2002, 1, 1, {45, 3, 77, 12, 60, 8, 20})});
    const TDrawPeriodBounds p = WholePeriod({1, 1, 2002}, {3, 1, 2002});
    EXPECT_EQ(ScanSituation(e, p, TSituationItems::Pairs).Pair(3, 8).Frequency, 1);
    EXPECT_EQ(ScanSituation(e, p, TSituationItems::Pairs).Pair(60, 77).Frequency, 1);
    EXPECT_EQ(ScanSituation(e, p, TSituationItems::Triples).Triple(3, 8, 12).Frequency, 1);
    EXPECT_EQ(ScanSituation(e, p, TSituationItems::Triples).Triple(45, 60, 77).Frequency, 1);
    // the jolly joins the number search only when asked, never the pairs
    TDrawPeriodBounds noJolly = p;
    noJolly.WheelIncluded[1] = false;
    EXPECT_EQ(ScanSituation(e, p, TSituationItems::Numbers).Number(20).Frequency, 1);
    EXPECT_EQ(ScanSituation(e, noJolly, TSituationItems::Numbers).Number(20).Frequency, 0);
    EXPECT_EQ(ScanSituation(e, p, TSituationItems::Pairs).Pair(8, 20).Frequency, 0);

    // Lotto: 5 on Bari and Roma in one draw counts twice and ends one delay; the next draw has no
    // Bari draw and still counts as a draw
    TDrawArchiveRecord d1 = Draw(5, 1, 2002, 1, 1, {5, 6, 7, 8, 9});
    for (int k = 0; k < 5; ++k) d1.Numbers[size_t(35 + k)] = uint8_t(5 + k * 10);
    TDrawArchiveRecord d2 = Draw(8, 1, 2002, 2, 2);
    d2.Numbers[5] = 1;
    d2.Numbers[6] = 2;
    d2.Numbers[7] = 3;
    d2.Numbers[8] = 4;
    d2.Numbers[9] = 90;
    const TArchive l = DrawArchive(TGame::Lotto, {Draw(2, 1, 2002, 0, 0, {1, 2, 3, 4, 90}), d1, d2});
    const TSituationTables n = ScanSituation(l, WholePeriod({5, 1, 2002}, {31, 12, 2002}), TSituationItems::Numbers);
    EXPECT_EQ(n.DrawCount, 2);
    EXPECT_EQ(n.Number(5).Frequency, 2);
    EXPECT_EQ(n.Number(5).CurrentDelay, 1);
    EXPECT_EQ(n.Number(5).MaxDelay, 1);
    EXPECT_EQ(n.Number(5).MaxDelayEndDate, (TDrawDate{5, 1, 2002}));
    EXPECT_EQ(n.Number(90).CurrentDelay, 0);
    EXPECT_EQ(n.Number(90).MaxDelay, 2);
}

TEST(NumberSituation, APeriodWithoutDrawsAndAnEndBetweenDraws)
{
    const TArchive a = GeneratedArchive(TGame::Enalotto, 3, 40);
    // no draw considered: all zero
    TDrawPeriodBounds none = WholePeriod({1, 1, 2001}, {31, 12, 2009});
    none.MonthIncluded.fill(false);
    const TSituationTables t = ScanSituation(a, none, TSituationItems::Numbers);
    EXPECT_EQ(t.DrawCount, 0);
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(t.Number(n), TSituationCounters{});
    // the first draw after the end date is still read, and the scan ends with it
    const TDrawDate third = DateOfDraw(a.Draw(2));
    const TDrawDate fourth = DateOfDraw(a.Draw(3));
    TDrawDate between = third;
    ++between.Day;
    ASSERT_TRUE(DateBefore(between, fourth));
    EXPECT_EQ(ScanSituation(a, WholePeriod({1, 1, 2001}, between), TSituationItems::Numbers).DrawCount, 4);
    // Esc after the second record: the counters of the two draws read
    int reads = 0;
    const TSituationTables stopped = ScanSituation(a, WholePeriod({1, 1, 2001}, {31, 12, 2009}),
                                                   TSituationItems::Pairs, [&](int) { return ++reads == 2; });
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.DrawCount, 2);
}

TEST(NumberSituation, TheBoardCountsEveryWheelInOnePass)
{
    const TArchive a = GeneratedArchive(TGame::Lotto, 11, 200);
    TDrawPeriodBounds p = WholePeriod({1, 1, 2001}, {31, 12, 2009});
    p.WheelIncluded.fill(false);  // the board covers all ten wheels whatever the period says
    const TNumbersBoard board = ScanNumbersBoard(a, p);
    EXPECT_EQ(board.DrawCount, 200);
    for (int w = 1; w <= 10; ++w) {
        TDrawPeriodBounds one = WholePeriod(p.Start, p.End);
        one.WheelIncluded.fill(false);
        one.WheelIncluded[size_t(w - 1)] = true;
        const TSituationTables t = ScanSituation(a, one, TSituationItems::Numbers);
        for (int n = 1; n <= 90; ++n) {
            ASSERT_EQ(board.Frequency[size_t(n)][size_t(w)], t.Number(n).Frequency) << n << " " << w;
            ASSERT_EQ(board.CurrentDelay[size_t(n)][size_t(w)], t.Number(n).CurrentDelay) << n << " " << w;
        }
    }
    EXPECT_EQ(board.Frequency[90][1], 0);
    EXPECT_EQ(board.CurrentDelay[90][1], 200);
}

TEST(NumberSituation, TheLinesKeepTheirColumns)
{
    TSituationCounters c{12, 3, 45, 7, {3, 1, 2002}, {24, 11, 1999}};
    EXPECT_EQ(NumberSituationLine(5, c), "       5    12    3  3/ 1/2002   45 24/11/1999    7");
    EXPECT_EQ(NumberSituationLine(90, {}), "      90     0    0  0/ 0/   0    0  0/ 0/   0    0");
    EXPECT_EQ(PairSituationLine(1, 90, c), "    1-90    12    3  3/ 1/2002   45 24/11/1999    7");
    EXPECT_EQ(PairSituationLine(1, 2, {0, 30, 30, 0, {}, {}}), "    1- 2     0   30 00/00/0000   30 00/00/0000 0000");
    EXPECT_EQ(TripleSituationLine(88, 89, 90, c), "88-89-90    12    3  3/ 1/2002   45 24/11/1999    7");
    TNumbersBoard b;
    b.Frequency[7][1] = 12;
    b.CurrentDelay[7][1] = 3;
    b.Frequency[7][10] = 100;
    b.CurrentDelay[7][10] = 250;
    const auto lines = NumbersBoardLines(b, 7);
    EXPECT_EQ(lines[0], " 7= Ba: 12-  3 Ca:  0-  0 Fi:  0-  0 Ge:  0-  0 Mi:  0-  0            ");
    EXPECT_EQ(lines[1], "    Na:  0-  0 Pa:  0-  0 Ro:  0-  0 To:  0-  0 Ve:100-250            ");
}

std::vector<std::string> Sorted(const std::vector<std::string>& lines, uint16_t mode)
{
    TSituationLines c(10, 1);
    c.SetSortMode(mode);
    for (const std::string& l : lines) c.InsertStr(l);
    std::vector<std::string> out;
    for (int i = 0; i < c.Count(); ++i) out.push_back(*static_cast<std::string*>(c.At(i)));
    return out;
}

TEST(NumberSituation, TheSortsOrderByTheirCounterThenByWhatFollows)
{
    const std::string a = NumberSituationLine(1, {1200, 2, 9, 0, {1, 2, 2003}, {}});
    const std::string b = NumberSituationLine(2, {999, 5, 30, 0, {1, 2, 2003}, {}});
    const std::string c = NumberSituationLine(3, {999, 5, 30, 0, {1, 2, 2003}, {}});
    const std::string d = NumberSituationLine(4, {999, 7, 12, 0, {9, 1, 2003}, {}});
    // a four-digit frequency comes before three digits; equal frequencies by the delay, then the number
    EXPECT_EQ(Sorted({a, b, c, d}, 2), (std::vector<std::string>{a, d, c, b}));
    EXPECT_EQ(Sorted({a, b, c, d}, 3), (std::vector<std::string>{d, c, b, a}));
    EXPECT_EQ(Sorted({a, b, c, d}, 4), (std::vector<std::string>{c, b, d, a}));
    EXPECT_EQ(Sorted({d, c, b, a}, 1), (std::vector<std::string>{a, b, c, d}));
    EXPECT_EQ(Sorted({d, c, b, a}, 0), (std::vector<std::string>{a, b, c, d}));
}

}  // namespace

namespace {

std::string LineAt(TSituationWindow& w, int i) { return *static_cast<std::string*>(w.Lines().At(i)); }

void Command(TSituationWindow& w, uint16_t command)
{
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    w.HandleEvent(e);
}

using NumberSituationWindows = ArchiveTest;

TEST_F(NumberSituationWindows, TheTriplesWindowChangesBaseAndListsAcrossBases)
{
    // 1-2-3 drawn three times, 1-2-4 once
    const TArchive a = DrawArchive(TGame::Enalotto, {Draw(3, 1, 2002, 1, 1, {1, 2, 3, 4, 60, 70}),
                                                     Draw(6, 1, 2002, 2, 2, {1, 2, 3, 5, 6, 7}),
                                                     Draw(9, 1, 2002, 3, 3, {3, 2, 1, 80, 85, 88})});
    const TSituationTables t = ScanSituation(a, WholePeriod({1, 1, 2002}, {9, 1, 2002}), TSituationItems::Triples);
    TNumberTriplesSituationWindow w(t);
    EXPECT_EQ(w.Lines().Count(), 3916);
    EXPECT_EQ(w.TripleMaxFrequency, 3);
    const struct {
        const char* typed;
        int base;
        int lines;
    } bases[] = {{"88", 88, 1}, {"", 88, 1}, {"89", 89, 0}, {"9x", 1, 3916}, {"91", 1, 3916}, {"0", 1, 3916}};
    for (const auto& b : bases) {
        w.ChangeBase(b.typed);
        EXPECT_EQ(w.Base, b.base) << b.typed;
        EXPECT_EQ(w.Lines().Count(), b.lines) << b.typed;
    }
    w.ChangeBase("88");
    EXPECT_EQ(LineAt(w, 0), "88-89-90     0    3 00/00/0000    3 00/00/0000 0000");
    // most drawn after base 88 (never drawn: the bound wraps round and becomes 2), over every base
    Command(w, cmMostDrawnTriples);
    ASSERT_EQ(w.Lines().Count(), 1);
    EXPECT_EQ(LineAt(w, 0).substr(0, 14), " 1- 2- 3     3");
    // never drawn: more than a list holds, the first 16,380 kept and the user told
    Command(w, cmNeverDrawnTriples);
    EXPECT_EQ(w.Lines().Count(), 16380);
    EXPECT_EQ(LineAt(w, 0).substr(0, 8), " 1- 2- 8");
    EXPECT_EQ(errors, (std::vector<std::string>{"Troppi terni da visualizzare."}));
    // a sort lists the current base again
    Command(w, cmSortByFrequency);
    EXPECT_EQ(w.Lines().Count(), 1);
    EXPECT_EQ(w.Base, 88);
}

TEST(NumberSituation, TheGroupSearchScoresAWheelWhenEnoughOfTheGroupComeOut)
{
    // Bari: 1 2 in the first draw, 1 alone in the second, nothing of the group in the third;
    // Roma has no draw in the second
    TDrawArchiveRecord d1 = Draw(3, 1, 2002, 1, 1, {1, 2, 30, 40, 50});
    TDrawArchiveRecord d2 = Draw(6, 1, 2002, 2, 2, {1, 20, 30, 40, 50});
    TDrawArchiveRecord d3 = Draw(9, 1, 2002, 3, 3, {11, 12, 13, 14, 15});
    for (TDrawArchiveRecord* d : {&d1, &d3})
        for (int k = 0; k < 5; ++k) d->Numbers[size_t(35 + k)] = uint8_t(2 + k);
    const TArchive a = DrawArchive(TGame::Lotto, {d1, d2, d3});
    const TDrawPeriodBounds p = WholePeriod({1, 1, 2002}, {9, 1, 2002});
    TGroupSearch s;
    s.Group[1] = s.Group[2] = true;
    struct TCase {
        int minimum, required;
        uint16_t bariFrequency, bariDelay, romaFrequency;
    };
    const TCase cases[] = {{1, 0, 2, 1, 2}, {2, 0, 1, 2, 0}, {1, 2, 1, 2, 2}, {6, 0, 0, 3, 0}};
    for (const TCase& k : cases) {
        s.Minimum = k.minimum;
        s.Required = k.required;
        const TGroupSearchResult r = SearchNumberGroup(a, p, s);
        EXPECT_EQ(r.DrawCount, 3);
        EXPECT_EQ(r.Wheels[1].Frequency, k.bariFrequency) << k.minimum << " " << k.required;
        EXPECT_EQ(r.Wheels[1].CurrentDelay, k.bariDelay) << k.minimum << " " << k.required;
        EXPECT_EQ(r.Wheels[8].Frequency, k.romaFrequency) << k.minimum << " " << k.required;
    }
    s.Minimum = 6;
    const TGroupSearchResult never = SearchNumberGroup(a, p, s);
    EXPECT_EQ(GroupSearchLine(10, never.Wheels[10]),
              "Venezia :      0    3  0/ 0/   0    3  0/ 0/   0    0   ");
}

TEST(NumberSituation, TheGroupRecordIsReadOrRefusedWithItsReason)
{
    auto record = [](std::initializer_list<int> numbers, int minimumIndex, std::string required) {
        std::vector<uint8_t> r(GroupSearchRecordSize);
        for (int n : numbers) {
            const int j = (n - 1) / 15, k = (n - 1) % 15;
            r[size_t(2 * j)] |= uint8_t(1u << k);
            r[size_t(2 * j + 1)] |= uint8_t((1u << k) >> 8);
        }
        r[12] = uint8_t(minimumIndex);
        r[14] = uint8_t(required.size());
        for (size_t i = 0; i < required.size(); ++i) r[15 + i] = uint8_t(required[i]);
        return r;
    };
    std::string fault;
    const auto ok = GroupSearchOfRecord(record({1, 15, 16, 90}, 1, "45"), fault);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Minimum, 2);
    EXPECT_EQ(ok->Required, 45);
    for (int n : {1, 15, 16, 90, 45}) EXPECT_TRUE(ok->Group[size_t(n)]) << n;
    EXPECT_EQ(std::count(ok->Group.begin(), ok->Group.end(), true), 5);
    const struct {
        std::vector<uint8_t> r;
        const char* fault;
    } refused[] = {
        {record({7}, 0, "8"), "Segnare almeno due numeri del gruppo."},
        {record({7, 8}, 0, "91"), "Il numero che deve uscire va da 1 a 90."},
        {record({7, 8}, 0, "0"), "Il numero che deve uscire va da 1 a 90."},
        {record({7, 8}, 0, "x1"), "Il numero che deve uscire va da 1 a 90."},
    };
    for (const auto& k : refused) {
        fault.clear();
        EXPECT_FALSE(GroupSearchOfRecord(k.r, fault));
        EXPECT_EQ(fault, k.fault);
    }
}

}  // namespace
