// How much the analysis costs an expansion: the engine with every measure chosen, its accepted
// columns handed to the analysis as an analysed run hands them, against a plain loop of this file's
// own (which shares no code with the program) that goes through the same columns and counts the same
// distributions; beside them the engine without the analysis, its own share of the time. Three
// runs: the full 3^13 Totocalcio forecast, the 32 Totogol boxes (C(32, 8) = 10,518,300 columns) and
// the 90 Enalotto numbers (C(90, 6) = 622,614,630 combinations, about 4 % of them kept by three
// conditions), each on one thread and on every core. Every run compares its counters (the engine
// alone its count of columns) with the plain loop's and fails on a difference; at the end the
// ratios of the run are printed. "--smoke" runs each once on 3^9 columns, 16 boxes and the numbers 1..30.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/fastest_iterations.h"
#include "archives/previous_contest.h"
#include "check/analysis_records.h"
#include "check/analysis_run.h"
#include "core/forecast_1x2.h"
#include "core/game_tables.h"
#include "core/percentage_tables.h"
#include "core/run_records.h"
#include "core/sign_tables.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "expand/expansion_workers.h"
#include "expand/number_games_expansion.h"
#include "expand/sign_games_expansion.h"
#include "expand/totogol_expansion.h"
#include "tests/support/sign_measures_in_words.h"

namespace {

// ---- The week the counts are taken against, the same on both sides. ----

// Totocalcio: the winning column and the previous contest's, as the signs of matches 1..13.
constexpr char WinningSigns[] = "1X21X2111X221";
// PlainLoop1X2 turns these signs into numbers for the plain side and PrepareTheWeek turns them
// into masks for the engine, so a change here reaches both sides at once.
constexpr char PreviousSigns[] = "2211XX1X21121";
// Totogol: the winning boxes; the technical and played percentage of box b.
constexpr uint32_t WinningBoxes = 0x8421'2481u;
// The result lies in 0..99, so eight boxes add up to at most 792, the last index of the Technical
// and Played counters. Box 3 gives 111 % 100 = 11.
int TechnicalPercentTotogol(int b) { return (b * 37) % 100; }
int PlayedPercentTotogol(int b) { return 99 - (b * 13) % 100; }
// Enalotto: the six numbers drawn; the technical percentage of number n.
constexpr int Drawn[6] = {3, 14, 29, 45, 61, 88};
// Six numbers at no more than 99 each stay far inside the 991 cells of the Percent counter. Number
// 90 gives 630 % 100 = 30.
int PercentEnalotto(int n) { return (n * 7) % 100; }

// Signs become 0, 1 and 2 for 1, X and 2. Whatever is neither '1' nor 'X' counts as a 2, so the
// strings must hold no other character.
int SignIndex(char c) { return c == '1' ? 0 : c == 'X' ? 1 : 2; }

// ---- The plain side: nothing of the program below, down to "The engine". ----

// Its counters in the shapes of the analysis's record, so that the two are compared word by word.
struct PlainCounts1X2 {
    // Rows are matches 1..13 and row 0 stays zero. The sign cells are 0 for 1, 1 for X and 3 for
    // 2; cell 2 is not counted into. Since the comparison goes over all bytes, such unused cells
    // must be zero on both sides.
    uint32_t SignCounts[14][4];
    uint32_t Points[14];
    uint32_t SignTotals[4][14];
    uint32_t LongestSignRun[4][14];
    // One cell for each split of 13 matches into 1s, Xs and 2s: 14 * 15 / 2 = 105 splits, numbered
    // from 1, so cell 0 stays zero.
    uint32_t Formula[106];
    uint32_t CPD[3][3][3];
    uint32_t LongestRunSum[14];
    uint32_t Changes[13];
    uint32_t LongestChangeRun[13];
    // A sign can have at most 7 runs in 13 matches (1X1X...1), and the last run of the column has
    // no end inside it, so the ends of one sign's runs reach 6 at most.
    uint32_t SignRunEnds[3][7];
    uint32_t Symmetric[7];
    uint32_t LongestSymmetricRun[7];
    uint32_t SignSymmetric[3][7];
    uint32_t Parallel[7];
    uint32_t LongestParallelRun[7];
    uint32_t SignParallel[3][7];
    uint32_t SymmetricParallel[13];
    uint32_t Triples[7];
    uint32_t CentreDirect[14], CentreInverse[14], ArmsDirect[14], ArmsInverse[14];
    uint32_t Repetitions[14];
    uint32_t LongestRepetitionRun[14];
    uint32_t RunLength[7][14];
    uint32_t EvenRuns[14];
    uint32_t OddRuns[14];
    uint32_t SignRuns[3][8];
    // Rows go in twos, aligned windows first and sliding ones second. Counted windows share no
    // match, so 13 matches hold at most 6 pairs, 4 trios or 3 quartets, which sets the last
    // dimension of these three tables.
    uint32_t Pairs[6][7];
    uint32_t Trios[8][5];
    uint32_t Quartets[8][4];
    uint32_t Columns;
};
// Equal size is all the compiler can check here. The order of the fields must follow the record by
// hand, because the two are compared byte by byte and the plain bytes are later read back as the
// record.
static_assert(sizeof(PlainCounts1X2) == sizeof(TAnalysis1X2Counts));

// Treats the struct as one flat row of 32-bit counters, so it needs types made of nothing but
// uint32_t. A member of another width would be added up wrongly.
template <class T>
void AddPlain(T& a, const T& b)
{
    uint32_t* x = reinterpret_cast<uint32_t*>(&a);
    const uint32_t* y = reinterpret_cast<const uint32_t*>(&b);
    for (size_t i = 0; i < sizeof(T) / 4; ++i)
        x[i] += y[i];
}

// work(counts) on each of the threads, each into counts of its own, added together at the end.
template <class Counts, class Work>
Counts OnThreads(std::vector<Counts>& parts, Work& work)
{
    // Each thread gets its own copy of work, but the closures passed in capture by reference, so
    // all copies draw from the same atomic counter and no block or pair is counted twice.
    std::vector<std::thread> pool;
    for (size_t t = 1; t < parts.size(); ++t)
        pool.emplace_back(work, std::ref(parts[t]));
    // The calling thread does a share too: with one part no thread is started at all, and parts
    // must never be empty.
    work(parts[0]);
    for (std::thread& t : pool)
        t.join();
    // The sum may start only after the joins, when no thread writes to its part any more. It
    // gathers in parts[0], so that part no longer holds one thread's own counts.
    for (size_t t = 1; t < parts.size(); ++t)
        AddPlain(parts[0], parts[t]);
    return parts[0];
}

// The most windows of g matches with one sign sequence, aligned or taken greedily without sharing a
// match.
int PlainMaxEqual(const int* s, int n, int g, bool sliding)
{
    // Thirteen starts are enough for a column of 13 matches. Aligned windows of 2 start at 0, 2,
    // ..., 10 and leave match 13 out; sliding ones start at 0..11.
    int starts[13], count = 0;
    for (int at = 0; at + g <= n; at += sliding ? 1 : g)
        starts[count++] = at;
    const auto same = [&](int a, int b) {
        for (int i = 0; i < g; ++i)
            if (s[a + i] != s[b + i])
                return false;
        return true;
    };
    int best = 0;
    // Each window in turn is taken as the last of its group, and the earlier ones equal to it are
    // collected backwards. With at least two windows the result is therefore never below 1, even
    // when no two are equal.
    for (int j = 1; j < count; ++j) {
        int found = 1, last = starts[j];
        // Only sliding windows can overlap, so only they need the distance test. In the signs 1111
        // with g = 2 the last window starts at 2: the one at 1 shares a match and is passed over,
        // the one at 0 is taken, and the count is 2.
        for (int i = j - 1; i >= 0; --i)
            if (same(starts[i], starts[j]) && (!sliding || last - starts[i] >= g)) {
                ++found;
                last = starts[i];
            }
        best = std::max(best, found);
    }
    return best;
}

// Counts the windows of g matches that hold exactly `kinds` different signs: kinds 1 means all
// equal, kinds 3 means all three signs present.
int PlainGroups(const int* s, int n, int g, int kinds, bool sliding)
{
    int count = 0;
    for (int at = 0; at + g <= n;) {
        bool held[3] = {false, false, false};
        for (int i = 0; i < g; ++i)
            held[s[at + i]] = true;
        const bool counts = held[0] + held[1] + held[2] == kinds;
        count += counts;
        // A sliding window that counts is jumped over whole, one that doesn't moves on by a single
        // match. For 111XX with g = 2 and kinds 1, sliding finds 11 at 0, fails at 2 and finds XX
        // at 3, so 2; aligned stops after 0 and 2 with 1.
        at += !sliding || counts ? g : 1;
    }
    return count;
}

// One Totocalcio column, its signs 0 (1), 1 (X), 2 (2) on matches 0..12.
void PlainCount1X2(PlainCounts1X2& c, const int* s, const int* win, const int* prev, const uint8_t (*formula)[14])
{
    const int n = 13;
    ++c.Columns;
    int count[3] = {0, 0, 0}, points = 0, repeated = 0, repeatRun = 0, longestRepeat = 0;
    for (int i = 0; i < n; ++i) {
        // Sign 2 goes to cell 3, as in SignTotals and LongestSignRun below; the tables by sign
        // with three rows use 0, 1 and 2 directly.
        ++c.SignCounts[i + 1][s[i] == 2 ? 3 : s[i]];
        ++count[s[i]];
        points += s[i] == win[i];
        if (s[i] == prev[i]) {
            ++repeated;
            longestRepeat = std::max(longestRepeat, ++repeatRun);
        } else {
            repeatRun = 0;
        }
    }
    ++c.Points[points];
    for (int k = 0; k < 3; ++k)
        ++c.SignTotals[k == 2 ? 3 : k][count[k]];
    // The number of 1s and of Xs is enough to name the split, since the 2s are what is left of 13.
    ++c.Formula[formula[count[0]][count[1]]];
    // Gives 0 for less, 1 for equal and 2 for greater. A column with five 1s, four Xs and four 2s
    // compares as 5 > 4, 5 > 4 and 4 = 4, and so lands in CPD[2][2][1].
    const auto cmp = [](int a, int b) { return a < b ? 0 : a == b ? 1 : 2; };
    ++c.CPD[cmp(count[0], count[1])][cmp(count[0], count[2])][cmp(count[1], count[2])];
    // The runs of the column.
    int runSign[13], runLength[13], runs = 0;
    for (int i = 0; i < n; ++i) {
        // The test i > 0 comes first so that the first match always opens a run and s[-1] is never
        // read. From then on runs is at least 1, which the index runs - 1 relies on.
        if (i > 0 && s[i] == s[i - 1]) {
            ++runLength[runs - 1];
        } else {
            runSign[runs] = s[i];
            runLength[runs++] = 1;
        }
    }
    int longest[3] = {0, 0, 0}, ends[3] = {0, 0, 0}, ofSign[3] = {0, 0, 0}, byLength[14] = {}, even = 0, odd = 0;
    for (int r = 0; r < runs; ++r) {
        longest[runSign[r]] = std::max(longest[runSign[r]], runLength[r]);
        // A run ends where another sign follows, so the last run is left out. For 11X1 the sign 1
        // has two runs but one end.
        if (r + 1 < runs)
            ++ends[runSign[r]];
        ++ofSign[runSign[r]];
        ++byLength[runLength[r]];
        (runLength[r] % 2 ? odd : even) += 1;
    }
    for (int k = 0; k < 3; ++k) {
        ++c.LongestSignRun[k == 2 ? 3 : k][longest[k]];
        ++c.SignRunEnds[k][ends[k]];
        ++c.SignRuns[k][ofSign[k]];
    }
    ++c.LongestRunSum[longest[0] + longest[1] + longest[2]];
    // Between two neighbouring runs lies one change of sign, so the changes are one fewer than the
    // runs, 0..12.
    ++c.Changes[runs - 1];
    int changeRun = 0, longestChange = 0;
    // The assignment inside the call restarts the run at 0 where two neighbours are equal. 1X211
    // has changes at the second and third match and then one more, so its longest run of changes
    // is 3.
    for (int i = 1; i < n; ++i)
        longestChange = std::max(longestChange, changeRun = s[i] != s[i - 1] ? changeRun + 1 : 0);
    ++c.LongestChangeRun[longestChange];
    // Only the lengths 1..7 have a row of their own; a longer run still counts in the even or odd
    // runs and in its sign's longest run. A length with no run is counted too, in cell 0.
    for (int L = 1; L <= 7; ++L)
        ++c.RunLength[L - 1][byLength[L]];
    ++c.EvenRuns[even];
    ++c.OddRuns[odd];
    int sym = 0, par = 0, triples = 0, symOf[3] = {0, 0, 0}, parOf[3] = {0, 0, 0};
    int symRun = 0, longestSym = 0, parRun = 0, longestPar = 0;
    // Match 7 is its own mirror and has no parallel partner, so there are six pairs of each kind:
    // for j = 0 matches 1 and 13 are the symmetric pair, 1 and 8 the parallel one.
    for (int j = 0; j < 6; ++j) {
        const bool a = s[j] == s[n - 1 - j], b = s[j] == s[j + 7];
        sym += a;
        par += b;
        symOf[s[j]] += a;
        parOf[s[j]] += b;
        // When both pairs of the same j hold, three different matches carry one sign, as 1, 8 and
        // 13 do for j = 0.
        triples += a && b;
        longestSym = std::max(longestSym, symRun = a ? symRun + 1 : 0);
        longestPar = std::max(longestPar, parRun = b ? parRun + 1 : 0);
    }
    ++c.Symmetric[sym];
    ++c.LongestSymmetricRun[longestSym];
    ++c.Parallel[par];
    ++c.LongestParallelRun[longestPar];
    for (int k = 0; k < 3; ++k) {
        ++c.SignSymmetric[k][symOf[k]];
        ++c.SignParallel[k][parOf[k]];
    }
    ++c.SymmetricParallel[sym + par];
    ++c.Triples[triples];
    // The walk takes the column as one bit mask for each sign, bit i standing for match i + 1. A
    // match sets its bit in exactly one of the masks.
    SignMasks masks{};
    for (int i = 0; i < n; ++i)
        masks[size_t(s[i])] |= uint16_t(1u << i);
    const ConvergenceWalk direct = words::Walk(masks, n, true), inverse = words::Walk(masks, n, false);
    ++c.CentreDirect[direct.Centre];
    ++c.CentreInverse[inverse.Centre];
    ++c.ArmsDirect[direct.Arms];
    ++c.ArmsInverse[inverse.Arms];
    ++c.Repetitions[repeated];
    ++c.LongestRepetitionRun[longestRepeat];
    // The flag doubles as the row offset: row 2 * (kinds - 1) + sliding puts the aligned trios of
    // two signs in row 2 and the sliding ones in row 3. The last two rows take the most equal
    // windows.
    for (int sliding = 0; sliding < 2; ++sliding) {
        ++c.Pairs[0 + sliding][PlainGroups(s, n, 2, 1, sliding)];
        ++c.Pairs[2 + sliding][PlainGroups(s, n, 2, 2, sliding)];
        ++c.Pairs[4 + sliding][PlainMaxEqual(s, n, 2, sliding)];
        for (int kinds = 1; kinds <= 3; ++kinds) {
            ++c.Trios[2 * (kinds - 1) + sliding][PlainGroups(s, n, 3, kinds, sliding)];
            ++c.Quartets[2 * (kinds - 1) + sliding][PlainGroups(s, n, 4, kinds, sliding)];
        }
        ++c.Trios[6 + sliding][PlainMaxEqual(s, n, 3, sliding)];
        ++c.Quartets[6 + sliding][PlainMaxEqual(s, n, 4, sliding)];
    }
}

int VaryingMatches() { return SmokeRun() ? 9 : 13; }

// The result must fit 32 bits, which holds up to n = 20; the runs ask for 3^9 = 19,683 and 3^13 =
// 1,594,323.
uint32_t Power3(int n)
{
    uint32_t p = 1;
    while (n-- > 0)
        p *= 3;
    return p;
}

// The columns of the forecast in base 3, match 1 slowest, split over the threads by blocks.
PlainCounts1X2 PlainLoop1X2(int threads)
{
    int win[13], prev[13];
    for (int i = 0; i < 13; ++i) {
        win[i] = SignIndex(WinningSigns[i]);
        prev[i] = SignIndex(PreviousSigns[i]);
    }
    uint8_t formula[14][14] = {};
    // Numbers the splits from the most 1s down, and within them from the most Xs down: 13 ones get
    // 1, 12 ones and an X get 2, 12 ones and a 2 get 3, and thirteen 2s get 105. The engine's
    // Formula counter must use the same order for the bytes to agree.
    for (int a = 13, k = 0; a >= 0; --a)
        for (int b = 13 - a; b >= 0; --b)
            formula[a][b] = uint8_t(++k);
    const int varying = VaryingMatches();
    const uint32_t total = Power3(varying);
    std::vector<PlainCounts1X2> parts(size_t(threads), PlainCounts1X2{});
    std::atomic<uint32_t> next{0};
    const uint32_t block = 4096;
    auto work = [&](PlainCounts1X2& c) {
        // Each fetch hands out the next 4096 columns, and the loop ends once a block would start
        // past the total. The full run takes 390 blocks; the last starts at 1,593,344 and the min
        // below cuts it to 979 columns.
        for (uint32_t from; (from = next.fetch_add(block)) < total;) {
            for (uint32_t v = from; v < std::min(total, from + block); ++v) {
                // Zero is the sign 1, so the matches beyond the varying ones hold a fixed 1, just
                // as Job1X2 gives them the row "1".
                int s[13] = {};
                uint32_t rest = v;
                for (int m = varying - 1; m >= 0; --m, rest /= 3)
                    s[m] = int(rest % 3);
                PlainCount1X2(c, s, win, prev, formula);
            }
        }
    };
    return OnThreads(parts, work);
}

// The sizes follow from eight boxes in 1..32: the largest sum is 25 + ... + 32 = 228, the widest
// gap is 25 (1..7 and 32), and the smallest of seven gaps can't pass 4, since together they make
// at most 31.
struct PlainCountsTotogol {
    uint32_t Box[33], Points[9], Even[9], EvenAt[9], OddAt[9], ParityChanges[8], ParityChangeRun[8], Sum[229];
    uint32_t Rem3[3], Rem4[4], Rem9[9], SmallestGap[5], LargestGap[26], Global[33], ExactGaps[9][8];
    uint32_t LongestRun[9], ExactRuns[9][9], Sym[5], SymRun[5], Par[5], ParRun[5], SymPar[9];
    uint32_t Positions[9][33], Gaps[9], GapRun[9], Technical[793], Played[793];
    uint32_t Columns;
};
static_assert(sizeof(PlainCountsTotogol) == sizeof(TAnalysisTotogolCounts));

// Takes eight different boxes in ascending order. The gaps, the runs and the counts by position
// all rest on that order.
void PlainCountTotogol(PlainCountsTotogol& c, const int* x)
{
    ++c.Columns;
    bool held[34] = {};
    int sum = 0, points = 0, even = 0, technical = 0, played = 0;
    for (int k = 0; k < 8; ++k) {
        held[x[k]] = true;
        ++c.Box[x[k]];
        ++c.Positions[k + 1][x[k]];
        sum += x[k];
        points += (WinningBoxes >> (x[k] - 1)) & 1;
        even += x[k] % 2 == 0;
        // Picks the table by the parity of the box and the cell by its place in the column, 1..8,
        // not by the box itself.
        ++(x[k] % 2 == 0 ? c.EvenAt : c.OddAt)[k + 1];
        technical += TechnicalPercentTotogol(x[k]);
        played += PlayedPercentTotogol(x[k]);
    }
    ++c.Points[points];
    ++c.Even[even];
    ++c.Sum[sum];
    ++c.Rem3[sum % 3];
    ++c.Rem4[sum % 4];
    ++c.Rem9[sum % 9];
    ++c.Technical[technical];
    ++c.Played[played];
    int changes = 0, changeRun = 0, longestChange = 0, gaps = 0, gapRun = 0, longestGapRun = 0;
    // The 99 lies above any real gap, so the first one replaces it. A run of consecutive boxes
    // starts at length 1, since a lone box counts as a run.
    int smallest = 99, largest = 0, exact[9] = {}, run = 1, longestRun = 1, runs[9] = {};
    for (int k = 0; k < 7; ++k) {
        const int g = x[k + 1] - x[k];
        // The sum of two boxes is odd exactly when one is even and the other odd.
        if ((x[k] + x[k + 1]) % 2) {
            ++changes;
            longestChange = std::max(longestChange, ++changeRun);
        } else {
            changeRun = 0;
        }
        // A gap above 1 closes the current run and files it by length. For 3 4 5 9 11 12 20 30 the
        // loop files runs of 3, 1, 2 and 1, with four gaps and at most two of them in a row.
        if (g > 1) {
            ++gaps;
            longestGapRun = std::max(longestGapRun, ++gapRun);
            ++runs[run];
            run = 1;
        } else {
            gapRun = 0;
            longestRun = std::max(longestRun, ++run);
        }
        smallest = std::min(smallest, g);
        largest = std::max(largest, g);
        // Distances above 8 have no cell in exact and show up only in the largest gap.
        if (g <= 8)
            ++exact[g];
    }
    // The loop files a run only when a gap follows it, so the last one is still open here. Without
    // this line the run lengths wouldn't add up to 8.
    ++runs[run];
    ++c.ParityChanges[changes];
    ++c.ParityChangeRun[longestChange];
    ++c.Gaps[gaps];
    ++c.GapRun[longestGapRun];
    ++c.SmallestGap[smallest];
    ++c.LargestGap[largest];
    ++c.Global[x[7] - x[0]];
    for (int d = 1; d <= 8; ++d)
        ++c.ExactGaps[d][exact[d]];
    ++c.LongestRun[longestRun];
    for (int L = 1; L <= 8; ++L)
        ++c.ExactRuns[L][runs[L]];
    int sym = 0, par = 0, symRun = 0, longestSym = 0, parRun = 0, longestPar = 0;
    // Symmetric boxes add up to 33 and parallel ones lie 16 apart; b goes over the lower box of
    // each pair, so no pair is met twice. The runs follow neighbouring values of b, so an empty
    // box breaks them. Eight boxes form at most four pairs of a kind.
    for (int b = 1; b <= 16; ++b) {
        const bool a = held[b] && held[33 - b], p = held[b] && held[b + 16];
        sym += a;
        par += p;
        longestSym = std::max(longestSym, symRun = a ? symRun + 1 : 0);
        longestPar = std::max(longestPar, parRun = p ? parRun + 1 : 0);
    }
    ++c.Sym[sym];
    ++c.SymRun[longestSym];
    ++c.Par[par];
    ++c.ParRun[longestPar];
    ++c.SymPar[sym + par];
}

const std::vector<int>& Boxes()
{
    // The short run keeps the boxes that leave 1 or 2 when divided by 4: 1, 2, 5, 6, ..., 29, 30,
    // sixteen in all. They must stay ascending, because the nested loops pass them on in this
    // order.
    static const std::vector<int> boxes = [] {
        std::vector<int> b;
        for (int n = 1; n <= 32; ++n)
            if (!SmokeRun() || n % 4 == 1 || n % 4 == 2)
                b.push_back(n);
        return b;
    }();
    return boxes;
}

// Eight nested boxes, the first two on the threads by pairs.
PlainCountsTotogol PlainLoopTotogol(int threads)
{
    const std::vector<int>& boxes = Boxes();
    const int n = int(boxes.size());
    // The bounds leave room for the six boxes still to come. With 32 boxes there are 25 + 24 + ...
    // + 1 = 325 pairs, handed out one at a time because an early pair has far more columns below
    // it than a late one.
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < n - 7; ++a)
        for (int b = a + 1; b < n - 6; ++b)
            pairs.emplace_back(a, b);
    std::vector<PlainCountsTotogol> parts(size_t(threads), PlainCountsTotogol{});
    std::atomic<size_t> next{0};
    auto work = [&](PlainCountsTotogol& c) {
        for (size_t p; (p = next.fetch_add(1)) < pairs.size();) {
            int i[8] = {pairs[p].first, pairs[p].second};
            for (i[2] = i[1] + 1; i[2] < n - 5; ++i[2])
                for (i[3] = i[2] + 1; i[3] < n - 4; ++i[3])
                    for (i[4] = i[3] + 1; i[4] < n - 3; ++i[4])
                        for (i[5] = i[4] + 1; i[5] < n - 2; ++i[5])
                            for (i[6] = i[5] + 1; i[6] < n - 1; ++i[6])
                                for (i[7] = i[6] + 1; i[7] < n; ++i[7]) {
                                    int x[8];
                                    // The loops run over places in the list; only here do they
                                    // become box numbers, which differ from the places by more
                                    // than one in the short run.
                                    for (int k = 0; k < 8; ++k)
                                        x[k] = boxes[size_t(i[k])];
                                    PlainCountTotogol(c, x);
                                }
        }
    };
    return OnThreads(parts, work);
}

// The tables have room for more than this run uses: with six numbers the cells above 6 in the
// arrays of 11 stay zero, and they must be zero in the engine's record too.
struct PlainCountsNumbers {
    uint32_t Number[91], Even[11], Odd[11], EvenRun[11], OddRun[11], ParityChanges[11], ParityChangeRun[11];
    uint32_t White[11], Black[11], Sum[991], Rem3[3], Rem4[4], Rem10[10], SmallestGap[90], LargestGap[90];
    uint32_t Global[90], ConsecutiveRun[11], Gaps[11], GapRun[11], Sym[11], SymRun[11], Par[11], ParRun[11];
    uint32_t Percent[991], Positions[7][91], Points[11];
    uint32_t Columns;
};
static_assert(sizeof(PlainCountsNumbers) == sizeof(TAnalysisLottoEnalottoCounts));

// Both sides take their conditions from these constants and the limits below, so the plain loop
// and JobNumbers always filter by the same values.
constexpr int EvenAllowed = 3, MinDistanceLow = 3;
int Highest() { return SmokeRun() ? 30 : 90; }
int SumLow() { return SmokeRun() ? 80 : 250; }
int SumHigh() { return SmokeRun() ? 100 : 290; }

// Expects six different numbers in ascending order that have already passed the conditions; it
// tests none of them itself.
void PlainCountNumbers(PlainCountsNumbers& c, const int* x)
{
    const int k = 6;
    ++c.Columns;
    int sum = 0, even = 0, white = 0, points = 0, percent = 0;
    for (int i = 0; i < k; ++i) {
        ++c.Number[x[i]];
        ++c.Positions[i + 1][x[i]];
        sum += x[i];
        even += x[i] % 2 == 0;
        // Numbers 1..45 count as white and 46..90 as black.
        white += x[i] <= 45;
        percent += PercentEnalotto(x[i]);
        for (int d : Drawn)
            points += d == x[i];
    }
    ++c.Points[points];
    ++c.Even[even];
    ++c.Odd[k - even];
    ++c.White[white];
    ++c.Black[k - white];
    ++c.Sum[sum];
    ++c.Rem3[sum % 3];
    ++c.Rem4[sum % 4];
    ++c.Rem10[sum % 10];
    ++c.Percent[percent];
    int evenRun = 0, oddRun = 0, longestEven = 0, longestOdd = 0;
    for (int i = 0; i < k; ++i) {
        evenRun = x[i] % 2 == 0 ? evenRun + 1 : 0;
        oddRun = x[i] % 2 ? oddRun + 1 : 0;
        longestEven = std::max(longestEven, evenRun);
        longestOdd = std::max(longestOdd, oddRun);
    }
    ++c.EvenRun[longestEven];
    ++c.OddRun[longestOdd];
    int changes = 0, changeRun = 0, longestChange = 0, smallest = 99, largest = 0, run = 1, longestRun = 1;
    int gaps = 0, gapRun = 0, longestGapRun = 0;
    for (int i = 1; i < k; ++i) {
        const int d = x[i] - x[i - 1];
        if (d % 2) {
            ++changes;
            longestChange = std::max(longestChange, ++changeRun);
        } else {
            changeRun = 0;
        }
        smallest = std::min(smallest, d);
        largest = std::max(largest, d);
        // The plain loop lets through only columns with distances of 3 or more, so here every
        // distance is a gap: the longest consecutive run stays 1 and the gaps are 5.
        if (d == 1) {
            longestRun = std::max(longestRun, ++run);
            gapRun = 0;
        } else {
            run = 1;
            ++gaps;
            longestGapRun = std::max(longestGapRun, ++gapRun);
        }
    }
    ++c.ParityChanges[changes];
    ++c.ParityChangeRun[longestChange];
    ++c.SmallestGap[smallest];
    ++c.LargestGap[largest];
    ++c.Global[x[k - 1] - x[0]];
    ++c.ConsecutiveRun[longestRun];
    ++c.Gaps[gaps];
    ++c.GapRun[longestGapRun];
    int sym = 0, par = 0, symRun = 0, longestSym = 0, parRun = 0, longestPar = 0;
    // Each number looks for a partner among the later ones, so a pair is counted once, at its
    // lower number: 1 and 90 add up to 91, 10 and 55 lie 45 apart. Unlike in Totogol, the runs go
    // over places in the column, not over neighbouring numbers.
    for (int i = 0; i + 1 < k; ++i) {
        bool a = false, p = false;
        for (int j = i + 1; j < k; ++j) {
            a = a || x[i] + x[j] == 91;
            p = p || x[j] - x[i] == 45;
        }
        sym += a;
        par += p;
        longestSym = std::max(longestSym, symRun = a ? symRun + 1 : 0);
        longestPar = std::max(longestPar, parRun = p ? parRun + 1 : 0);
    }
    ++c.Sym[sym];
    ++c.SymRun[longestSym];
    ++c.Par[par];
    ++c.ParRun[longestPar];
}

// Six nested numbers, the conditions written out, the first two on the threads by pairs.
PlainCountsNumbers PlainLoopNumbers(int threads)
{
    const int n = Highest(), low = SumLow(), high = SumHigh();
    std::vector<std::pair<int, int>> pairs;
    for (int a = 1; a <= n - 5; ++a)
        for (int b = a + 1; b <= n - 4; ++b)
            pairs.emplace_back(a, b);
    std::vector<PlainCountsNumbers> parts(size_t(threads), PlainCountsNumbers{});
    std::atomic<size_t> next{0};
    auto work = [&](PlainCountsNumbers& c) {
        for (size_t p; (p = next.fetch_add(1)) < pairs.size();) {
            int x[6] = {pairs[p].first, pairs[p].second};
            for (x[2] = x[1] + 1; x[2] <= n - 3; ++x[2])
                for (x[3] = x[2] + 1; x[3] <= n - 2; ++x[3])
                    for (x[4] = x[3] + 1; x[4] <= n - 1; ++x[4])
                        for (x[5] = x[4] + 1; x[5] <= n; ++x[5]) {
                            // Starting the smallest distance at 90 is enough, as two numbers in
                            // 1..90 are at most 89 apart. The conditions are tested on the
                            // finished column with no early cut, which keeps this side simple to
                            // check by reading.
                            int even = 0, sum = 0, gap = 90;
                            for (int i = 0; i < 6; ++i) {
                                even += (x[i] & 1) == 0;
                                sum += x[i];
                                if (i > 0)
                                    gap = std::min(gap, x[i] - x[i - 1]);
                            }
                            if (even == EvenAllowed && sum >= low && sum <= high && gap >= MinDistanceLow)
                                PlainCountNumbers(c, x);
                        }
        }
    };
    return OnThreads(parts, work);
}

// ---- The engine. ----

int AllThreads()
{
    return ExpansionThreadCount(0);
}

// The program's tables and the week of both sides, every measure chosen.
void PrepareTheWeek()
{
    // Both engine benchmarks call this before every run; the first call does the work and the
    // later ones return at once.
    static std::once_flag once;
    std::call_once(once, [] {
        BuildGameTables();
        RunRecords().AnalysisSelection[size_t(TGame::Totocalcio)] = 0x1FFF;
        RunRecords().AnalysisSelection[size_t(TGame::Totogol)] = 0xFF;
        RunRecords().AnalysisSelection[size_t(TGame::Enalotto)] = 0x3FF;
        TWeeklyData& week = WeeklyData();
        SignMasks previous{};
        for (size_t i = 0; i < 13; ++i) {
            week.Totocalcio.Result[i].Assign(std::string(1, WinningSigns[i]));
            previous[size_t(SignIndex(PreviousSigns[i]))] |= uint16_t(1u << i);
        }
        PreviousWinningColumn() = previous;
        // Bit b - 1 of WinningBoxes stands for box b, so the low half holds boxes 1..16 and the
        // high half 17..32.
        week.Totogol.WinningLow = uint16_t(WinningBoxes & 0xFFFF);
        week.Totogol.WinningHigh = uint16_t(WinningBoxes >> 16);
        for (size_t i = 0; i < 6; ++i)
            week.Enalotto.Drawn[i].Assign(std::to_string(Drawn[i]));
        TWeeklyDataState& present = WeeklyDataState();
        present.TechnicalPercentagesPresent[size_t(TGame::Totogol)] = true;
        present.PlayedPercentagesPresent[size_t(TGame::Totogol)] = true;
        present.TechnicalPercentagesPresent[size_t(TGame::Enalotto)] = true;
        for (int b = 1; b <= 32; ++b) {
            // The tables start at 0 for box or number 1, hence the step down by one.
            PercentageTableTotogol().TechnicalPercent[size_t(b - 1)] = uint8_t(TechnicalPercentTotogol(b));
            PercentageTableTotogol().PlayedPercent[size_t(b - 1)] = uint8_t(PlayedPercentTotogol(b));
        }
        for (int n = 1; n <= 90; ++n)
            PercentageTableLottoEnalotto().Percent[size_t(n - 1)] = uint8_t(PercentEnalotto(n));
    });
}

// The accept paths' hooks that hand each column, or each part counted on a testing thread, on to
// the run's collector, as the program's run does.
template <class Base>
struct HooksWithParts : Base {
    // Not owned: EngineRun holds the collector and must set this before the expansion starts,
    // since every hook goes through it without a test for null.
    TAcceptedColumnCollector* Collector = nullptr;
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() override { return Collector->NewPart(); }
    void AddAnalysisPart(const TAcceptedColumnCollector& part) override { Collector->AddPart(part); }
};
struct Hooks1X2 : HooksWithParts<AcceptedColumnHooks1X2> {
    void CollectAnalysis1X2(const SignMasks& column) override { Collector->Collect1X2(column); }
};
struct HooksTotogol : HooksWithParts<AcceptedColumnHooksTotogol> {
    void CollectAnalysisTotogol(const TotogolColumn& column) override { Collector->CollectTotogol(column.Numbers); }
};
struct HooksNumbers : HooksWithParts<AcceptedCombinationHooks> {
    void CollectAnalysisLottoEnalotto(const NumberListBytes& numbers, int k) override
    {
        Collector->CollectLottoEnalotto(numbers, k);
    }
};

const SignPatternTables& PatternTables()
{
    static SignPatternTables tables;
    // Guards the filling of the static tables, so that a second caller finds them complete instead
    // of filling them again.
    static std::once_flag once;
    std::call_once(once, [] {
        FillFixedSignTables(tables);
        FillPatternTables13(tables);
    });
    return tables;
}

SignGamesExpansionJob Job1X2(int threads)
{
    static ForecastTables1X2 compiled;
    // The compiled forecast and its part columns are static, so they outlive each job made from
    // them, and preparing them is paid for once rather than in each timed run.
    static std::vector<PartColumnEntry> first(FirstPartColumnsMax), second(SecondPartColumnsMax);
    static std::once_flag once;
    std::call_once(once, [] {
        TForecast1X2Condition forecast;
        for (int m = 0; m < 13; ++m)
            forecast.Rows[size_t(m)] = m < VaryingMatches() ? "1X2" : "1";
        PrepareForecast1X2(forecast, TGame::Totocalcio, {}, SignMasks{},
                           ForecastTargets1X2{compiled, first, second, PatternTables()});
    });
    SignGamesExpansionJob job =
        SignGamesJobFromForecast(compiled, first, second, MakeSignConditionSetup(TGame::Totocalcio, {}, OptionAnalysis), 1000);
    job.Threads = threads;
    return job;
}

TotogolExpansionJob JobTotogol(int threads)
{
    TotogolExpansionJob job;
    for (int b : Boxes())
        job.Matches.push_back(uint8_t(b));
    // Works out C(m, 8) step by step; after step k the value is C(m - 8 + k, k), so each division
    // is exact. For 32 boxes it goes 25, 325, ... up to 10,518,300; for 16 it ends at 12,870.
    uint64_t columns = 1;
    for (uint64_t k = 1; k <= 8; ++k)
        columns = columns * (Boxes().size() - 8 + k) / k;
    job.ForecastColumnCount = int32_t(columns);
    job.CostPerColumn = 800;
    job.Threads = threads;
    return job;
}

NumberGamesExpansionJob JobNumbers(int threads)
{
    NumberGamesExpansionJob job;
    job.Conditions.Game = TGame::Enalotto;
    job.Conditions.ColumnSize = 6;
    for (int v = 1; v <= Highest(); ++v)
        job.ForecastNumbers.push_back(uint8_t(v));
    job.ForecastAscending = true;
    // The number of combinations before any condition: C(30, 6) for the short run and C(90, 6) for
    // the full one. It must change together with Highest().
    job.FullColumnCount = SmokeRun() ? 593775u : 622614630u;
    job.CombinationCost = 1000;
    job.Threads = threads;
    LottoEnalottoCompiledConditions& t = job.Conditions.Tables;
    job.Conditions.WorkingStates[ConditionEvenOddLE] = 1;
    t.EvenOdd[0].InUse = 1;
    // Allows a column with exactly three even numbers, the same test as even == EvenAllowed in the
    // plain loop.
    t.EvenOdd[0].Allow[EvenAllowed] = 1;
    job.Conditions.WorkingStates[ConditionAllowedSumsLE] = 1;
    t.AllowedSums.Count = 1;
    t.AllowedSums.Lo[0] = uint16_t(SumLow());
    t.AllowedSums.Hi[0] = uint16_t(SumHigh());
    job.Conditions.WorkingStates[ConditionMinDistanceLE] = 1;
    t.MinDistance.Count = 1;
    t.MinDistance.Lo[0] = MinDistanceLow;
    // No two numbers in 1..90 are more than 89 apart, so the upper bound excludes nothing and the
    // condition comes down to the plain loop's lower limit.
    t.MinDistance.Hi[0] = 89;
    return job;
}

// The analysed run of each game: its counts once the collector has finished.
template <class Counts>
Counts EngineRun(TGame game, int threads)
{
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(game, OptionAnalysis | OptionProgress, 0, false);
    // The collector is started for the same number of threads that the expansion resolves, before
    // any hook can use it.
    std::unique_ptr<TAcceptedColumnCollector> collector = StartAnalysisRun(game, ExpansionThreadCount(threads));
    if (game == TGame::Totocalcio) {
        SignGamesExpansionJob job = Job1X2(threads);
        Hooks1X2 hooks;
        hooks.Collector = collector.get();
        ExpandSignGames(job, state, SignGamesOutputs{nullptr, nullptr, &hooks});
    } else if (game == TGame::Totogol) {
        const TotogolExpansionJob job = JobTotogol(threads);
        HooksTotogol hooks;
        hooks.Collector = collector.get();
        ExpandTotogol(job, state, TotogolOutputs{nullptr, nullptr, &hooks});
    } else {
        NumberGamesExpansionJob job = JobNumbers(threads);
        HooksNumbers hooks;
        hooks.Collector = collector.get();
        ExpandLottoEnalotto(job, state, NumberGamesOutputs{nullptr, nullptr, &hooks});
    }
    // The counts are read from AnalysisRecords() only after this call, and the hooks and the job
    // are gone by then; the collector itself lives to the end of the run.
    collector->Finish();
    const TAnalysisRecords& r = AnalysisRecords();
    // The type chooses which record is copied, while the game chooses which expansion runs.
    // Callers must pair them, as TAnalysisTotogolCounts with TGame::Totogol.
    Counts counts;
    if constexpr (std::is_same_v<Counts, TAnalysis1X2Counts>)
        counts = r.Analysis1X2.Counts;
    else if constexpr (std::is_same_v<Counts, TAnalysisTotogolCounts>)
        counts = r.AnalysisTotogol.Counts;
    else
        counts = r.AnalysisLottoEnalotto.Counts;
    return counts;
}

// The same run without the analysis, the share of the analysed run's time that is the engine's
// own: its count of accepted columns.
uint32_t EngineAloneRun(TGame game, int threads)
{
    ExpansionRunState state;
    state.ResetExpansionState();
    // Progress stays on as in the analysed run, so that the two times differ by the analysis and
    // not by the progress as well.
    state.Switches = RunSwitchesForOptions(game, OptionProgress, 0, false);
    if (game == TGame::Totocalcio) {
        SignGamesExpansionJob job = Job1X2(threads);
        ExpandSignGames(job, state, SignGamesOutputs{nullptr, nullptr, nullptr});
    } else if (game == TGame::Totogol) {
        const TotogolExpansionJob job = JobTotogol(threads);
        ExpandTotogol(job, state, TotogolOutputs{nullptr, nullptr, nullptr});
    } else {
        NumberGamesExpansionJob job = JobNumbers(threads);
        ExpandLottoEnalotto(job, state, NumberGamesOutputs{nullptr, nullptr, nullptr});
    }
    return state.Counters.AcceptedColumnCount;
}

// ---- The runs and their ratios. ----

const char* const GameNames[] = {"totocalcio", "totogol", "enalotto"};

std::string Name(const char* side, int game, int threads)
{
    // Builds keys such as "plain/totogol/all". Report puts the same keys together by hand to find
    // the times, so the two must change together.
    return std::string(side) + "/" + GameNames[game] + "/" + (threads == 0 ? "all" : std::to_string(threads));
}

// The plain loop's counts of a game, as bytes, worked out once.
const std::vector<uint8_t>& Reference(int game)
{
    // One flag for each game, so asking for one doesn't set off the long loops of the others.
    static std::once_flag once[3];
    static std::vector<uint8_t> bytes[3];
    std::call_once(once[game], [game] {
        // Copying the counters as raw bytes loses nothing, because the plain structs hold only
        // 32-bit counters and have no padding.
        const auto keep = [&](const auto& counts) {
            bytes[game].resize(sizeof counts);
            std::memcpy(bytes[game].data(), &counts, sizeof counts);
        };
        if (game == 0)
            keep(PlainLoop1X2(AllThreads()));
        else if (game == 1)
            keep(PlainLoopTotogol(AllThreads()));
        else
            keep(PlainLoopNumbers(AllThreads()));
    });
    return bytes[game];
}

// Works for the plain structs and for the analysis's records alike. The sizes are compared first,
// so memcmp never reads past the stored bytes.
template <class Counts>
bool SameAsReference(int game, const Counts& counts)
{
    const std::vector<uint8_t>& r = Reference(game);
    return r.size() == sizeof counts && std::memcmp(r.data(), &counts, sizeof counts) == 0;
}

// Arg 0: the game (0 Totocalcio, 1 Totogol, 2 Enalotto); arg 1: the threads (0 every core). The
// counts are compared after the clock has stopped.
void BM_PlainLoop(benchmark::State& st)
{
    const int game = int(st.range(0));
    const int threads = st.range(1) == 0 ? AllThreads() : int(st.range(1));
    // Worked out before the timed loop, or the first run of a game would carry a whole extra plain
    // loop in the benchmark's own time.
    Reference(game);
    bool same = true;
    for (auto _ : st) {
        const double start = Now();
        if (game == 0) {
            const PlainCounts1X2 c = PlainLoop1X2(threads);
            // The name takes the raw argument and not the resolved count, so that 0 is filed under
            // "all" on a machine with any number of cores.
            Keep(Name("plain", game, int(st.range(1))), Now() - start);
            same = SameAsReference(game, c);
        } else if (game == 1) {
            const PlainCountsTotogol c = PlainLoopTotogol(threads);
            Keep(Name("plain", game, int(st.range(1))), Now() - start);
            same = SameAsReference(game, c);
        } else {
            const PlainCountsNumbers c = PlainLoopNumbers(threads);
            Keep(Name("plain", game, int(st.range(1))), Now() - start);
            same = SameAsReference(game, c);
        }
    }
    if (!same)
        st.SkipWithError("the plain loop counted otherwise on another thread count");
    st.counters["threads"] = threads;
}

// The columns the plain loop counted.
template <class Counts>
uint32_t ReferenceColumns(int game)
{
    // Reads the plain bytes as the analysis's record, which works because both have the same size
    // and order of counters; the plain Columns then lies where ColumnCount is.
    Counts counts;
    std::memcpy(&counts, Reference(game).data(), sizeof counts);
    return counts.ColumnCount;
}

void BM_EngineAlone(benchmark::State& st)
{
    PrepareTheWeek();
    const int game = int(st.range(0));
    const int threads = int(st.range(1));
    const TGame games[] = {TGame::Totocalcio, TGame::Totogol, TGame::Enalotto};
    // Fetched before the clock starts, for the same reason as in BM_PlainLoop. Only the number of
    // columns can be compared here, as this run leaves no distributions.
    const uint32_t expected = game == 0   ? ReferenceColumns<TAnalysis1X2Counts>(0)
                              : game == 1 ? ReferenceColumns<TAnalysisTotogolCounts>(1)
                                          : ReferenceColumns<TAnalysisLottoEnalottoCounts>(2);
    bool same = true;
    for (auto _ : st) {
        const double start = Now();
        const uint32_t accepted = EngineAloneRun(games[game], threads);
        Keep(Name("alone", game, threads), Now() - start);
        same = accepted == expected;
    }
    if (!same)
        st.SkipWithError("the engine kept other columns than the plain loop counted");
    st.counters["threads"] = ExpansionThreadCount(threads);
}

// Each branch pairs the record type with its game and keeps the time before comparing, so the time
// kept covers the job's setup, the expansion and the collector's finish, but not the comparison.
void BM_AnalysedEngine(benchmark::State& st)
{
    PrepareTheWeek();
    const int game = int(st.range(0));
    const int threads = int(st.range(1));
    Reference(game);
    bool same = true;
    for (auto _ : st) {
        const double start = Now();
        if (game == 0) {
            const TAnalysis1X2Counts c = EngineRun<TAnalysis1X2Counts>(TGame::Totocalcio, threads);
            Keep(Name("engine", game, threads), Now() - start);
            same = SameAsReference(game, c);
        } else if (game == 1) {
            const TAnalysisTotogolCounts c = EngineRun<TAnalysisTotogolCounts>(TGame::Totogol, threads);
            Keep(Name("engine", game, threads), Now() - start);
            same = SameAsReference(game, c);
        } else {
            const TAnalysisLottoEnalottoCounts c = EngineRun<TAnalysisLottoEnalottoCounts>(TGame::Enalotto, threads);
            Keep(Name("engine", game, threads), Now() - start);
            same = SameAsReference(game, c);
        }
    }
    if (!same)
        st.SkipWithError("the analysis's counters differ from the plain loop's");
    st.counters["threads"] = ExpansionThreadCount(threads);
}

void Report()
{
    std::printf("\nThe analysed engine against the plain loop (the fastest run of each):\n");
    for (int game = 0; game < 3; ++game)
        for (const char* threads : {"1", "all"}) {
            const std::string plain = std::string("plain/") + GameNames[game] + "/" + threads;
            const std::string engine = std::string("engine/") + GameNames[game] + "/" + threads;
            const std::string alone = std::string("alone/") + GameNames[game] + "/" + threads;
            // A time can be missing when only some of the benchmarks were run. The line needs both
            // the plain and the analysed time; without the engine alone it is merely shorter.
            const auto p = Fastest().find(plain), e = Fastest().find(engine), a = Fastest().find(alone);
            // A ratio below 1 means the engine was faster: 0.5 s against 2.0 s of the plain loop
            // prints 0.25.
            if (p != Fastest().end() && e != Fastest().end())
                std::printf("  %-10s %-3s threads: plain %8.3f s, engine %8.3f s, ratio %.2f", GameNames[game],
                            threads, p->second, e->second, e->second / p->second);
            if (p != Fastest().end() && e != Fastest().end() && a != Fastest().end())
                std::printf("; without analysis %8.3f s, ratio %.2f", a->second, a->second / p->second);
            if (p != Fastest().end() && e != Fastest().end())
                std::printf("\n");
        }
}

}  // namespace

// Each game runs on one thread and then on every core. Real time is needed because the work is
// spread over other threads, whose processor time the main thread's clock doesn't show; one
// iteration is enough for loops this long.
BENCHMARK(BM_PlainLoop)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_AnalysedEngine)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EngineAlone)->ArgsProduct({{0, 1, 2}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    // Report reads the times the benchmarks have kept, so it is handed over to be called rather
    // than called here, where there are none yet.
    return RunBenchmarks(argc, argv, nullptr, Report);
}
