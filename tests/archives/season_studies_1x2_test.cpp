// The studies of the Totocalcio and Totip archives over a small archive of three seasons, the last of
// them 2000/01 (season byte 0): every table-driven study against a count the test makes itself from
// the results as written, sign by sign; and the studies with their own layout (sign boxes, formulas,
// C-P-D formulas, group lengths) against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "archives/season_studies_1x2.h"
#include "core/column_metrics_1x2.h"
#include "tests/archives/season_studies_fixture.h"

namespace {

// signs holds thirteen characters, the first match first: '1', 'X', '2', or '-' for a match
// without sign. year is the one the season starts in, so 1998 stands for 98/99.
struct Result {
    int year, contest;
    const char* signs;
};

// Three seasons, the last one after the century: a complete column, one without any sign, one with
// a match without sign.
const std::vector<Result> Results = {
    {1998, 1, "1111111111111"}, {1998, 2, "1X21X21X21X21"}, {1999, 1, "1111XXXX22221"},
    {1999, 2, "-------------"}, {1999, 3, "X1X1X1X1X1X1X"}, {2000, 1, "1X2222XX11X2-"},
    {2000, 2, "22X1X12XX1122"}, {2000, 3, "1X21X21X21X21"},
};

// Each result is put at position Count(), that is at the end, so a record's index in the archive
// equals its index in Results. The tally below relies on this when it takes Results[i - 1] as the
// contest before.
TArchive TotocalcioArchive()
{
    TArchive a(TGame::Totocalcio);
    for (const Result& r : Results) a.PutSeason(a.Count(), SignResult(r.year, r.contest, r.signs));
    return a;
}

class SignStudiesTest : public testing::Test {
protected:
    // The default interval covers all three seasons. The input gets a bare pointer to the tables,
    // which the fixture keeps for as long as the test runs.
    TStudyResult Study(uint16_t command, int first = 1998, int last = 2000) const
    {
        return SignStudyResult(command, {archive, TGame::Totocalcio, {first, last}, tables.get()});
    }
    TArchive archive = TotocalcioArchive();
    // Made for thirteen matches; the Totip tests need tables for twelve and make their own.
    std::unique_ptr<SignPatternTables> tables = TablesFor(13);
};

// --- the test's own count, from the signs as written

constexpr char Signs[] = {'1', 'X', '2'};

int Count(const std::string& s, char c)
{
    return int(std::count(s.begin(), s.end(), c));
}

// The lengths of the maximal runs of c.
std::vector<int> Runs(const std::string& s, char c)
{
    // "1111XXXX22221" gives {4, 1} for '1', {4} for 'X' and {4} for '2'. A '-' breaks a run like
    // any other character.
    std::vector<int> runs;
    int run = 0;
    // The loop goes one step past the last character, where the test on j fails, so that a run
    // reaching the end of the column is stored too. Without that step thirteen 1s would give no
    // run at all.
    for (size_t j = 0; j <= s.size(); ++j) {
        if (j < s.size() && s[j] == c) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

int Longest(const std::string& s, char c)
{
    const std::vector<int> r = Runs(s, c);
    // A sign that is absent has no runs, and max_element would then return end(), which must not
    // be dereferenced; its longest run is 0.
    return r.empty() ? 0 : *std::max_element(r.begin(), r.end());
}

// Runs of c that end before the last position.
int RunEnds(const std::string& s, char c)
{
    int ends = 0;
    // Writing j + 1 < size() rather than j < size() - 1 keeps an empty string from wrapping the
    // unsigned size. In "1X21X21X21X21" all twelve neighbours differ, four ends for each sign, so
    // the sum over the signs is 12, the last row of study 6010. A sign followed by '-' counts as
    // an end, a '-' followed by a sign does not.
    for (size_t j = 0; j + 1 < s.size(); ++j)
        if (s[j] == c && s[j + 1] != c) ++ends;
    return ends;
}

int Pairs(const std::string& s, char c, bool parallel)
{
    // With thirteen matches the parallel partner of j is j + 7 and the symmetric one is 12 - j;
    // the middle match, index 6, belongs to no pair. With twelve the offset is 6 and no match is
    // left over. In "1111XXXX22221" the symmetric pairs are 0 with 12 for '1' and 5 with 7 for
    // 'X', and there is no parallel pair.
    const int n = int(s.size()), off = n == 13 ? 7 : 6;
    int pairs = 0;
    for (int j = 0; j < 6; ++j)
        if (s[size_t(j)] == c && s[size_t(parallel ? j + off : n - 1 - j)] == c) ++pairs;
    return pairs;
}

int Triples(const std::string& s, char c)
{
    const int n = int(s.size()), off = n == 13 ? 7 : 6;
    int t = 0;
    // Match j must agree with both its symmetric and its parallel partner. The two partners are
    // different matches for every j, since 12 - j = j + 7 (or 11 - j = j + 6 with twelve) has no
    // whole solution.
    for (int j = 0; j < 6; ++j)
        if (s[size_t(j)] == c && s[size_t(n - 1 - j)] == c && s[size_t(j + off)] == c) ++t;
    return t;
}

int SumOver(const std::string& s, const std::function<int(const std::string&, char)>& f)
{
    // Matches without sign add nothing, because f is never asked about '-'.
    return f(s, '1') + f(s, 'X') + f(s, '2');
}

std::array<int, 3> PerSign(const std::string& s, const std::function<int(const std::string&, char)>& f)
{
    // The order 1, X, 2 is the order of the table's columns from left to right.
    return {f(s, '1'), f(s, 'X'), f(s, '2')};
}

int EvenRuns(const std::string& s, char c)
{
    const std::vector<int> r = Runs(s, c);
    // Even and odd runs together make up all the runs of a sign: "1111XXXX22221" has runs of 4, 4,
    // 4 and 1, hence three even and one odd.
    return int(std::count_if(r.begin(), r.end(), [](int l) { return l % 2 == 0; }));
}

int OddRuns(const std::string& s, char c)
{
    const std::vector<int> r = Runs(s, c);
    return int(std::count_if(r.begin(), r.end(), [](int l) { return l % 2 == 1; }));
}

SignMasks MasksOf(const std::string& s)
{
    // Season and contest number are fillers here, as the masks of the signs are all that is taken
    // from the record.
    return SignResult(2000, 1, s).Words;
}

// Which contests enter the tally. Season keeps them all, even one without any sign; NonEmpty drops
// that one; Complete asks for a sign at every match; FirstNotZero drops a contest whose first
// value is 0; AfterFirst drops the archive's first contest, which has none before it. The choice
// changes delays and gaps as well as frequencies, since both are measured in tallied contests.
enum class Filter { Season, NonEmpty, Complete, FirstNotZero, AfterFirst };
// Where a row is drawn. Left has its label at x 2 and its cells at 5, 29 and 53; Indented has them
// at 4, then 7 and 31; Single has a label at 4 and one cell at 7 without a bar after it.
enum class Layout { Left, Indented, Single };

// One table-driven study: how to get a contest's values, which contests to tally, and where the
// rows lie. values returns three numbers whatever the study, and those past columns are padding
// that is never compared. before is null for the archive's first contest.
struct Expected {
    uint16_t command;
    int columns;
    std::function<std::array<int, 3>(const std::string& s, const std::string* before)> values;
    Filter filter;
    Layout layout;
    bool colonSpace;
    // Rows run from firstRow to lastRow, both included, and value v is drawn at y = v + rowOffset.
    // Study 6009 shows 2 to 13 with offset 1, so y goes from 3 to 14.
    int firstRow, lastRow, rowOffset;
};

std::vector<Expected> ExpectedStudies()
{
    using S = const std::string&;
    using B = const std::string*;
    // Wraps two functions on the sign masks into the two columns of a study. The values of these
    // studies come from those functions, so the comparison is about the tally and the layout. The
    // pointers are captured by copy because the returned lambda outlives this call.
    auto engine = [](uint8_t (*a)(const SignMasks&, int), uint8_t (*b)(const SignMasks&, int)) {
        return [a, b](S s, B) { return std::array<int, 3>{a(MasksOf(s), 13), b(MasksOf(s), 13), 0}; };
    };
    return {
        {6004, 3, [](S s, B) { return std::array<int, 3>{Count(s, '1'), Count(s, 'X'), Count(s, '2')}; },
         Filter::NonEmpty, Layout::Left, false, 0, 13, 3},
        {6008, 3, [](S s, B) { return PerSign(s, Longest); }, Filter::NonEmpty, Layout::Left, false, 0, 13, 3},
        {6009, 1, [](S s, B) { return std::array<int, 3>{SumOver(s, Longest), 0, 0}; }, Filter::FirstNotZero,
         Layout::Single, true, 2, 13, 1},
        {6010, 2,
         [](S s, B) { return std::array<int, 3>{SumOver(s, RunEnds), LongestChangeRun1X2(MasksOf(s), 13), 0}; },
         Filter::FirstNotZero, Layout::Indented, false, 0, 12, 3},
        {6011, 3, [](S s, B) { return PerSign(s, RunEnds); }, Filter::NonEmpty, Layout::Left, false, 0, 6, 3},
        {6013, 2,
         [](S s, B) {
             return std::array<int, 3>{SumOver(s, [](S t, char c) { return Pairs(t, c, false); }),
                                       LongestSymmetryRun1X2(MasksOf(s), 13), 0};
         },
         Filter::Season, Layout::Indented, false, 0, 6, 3},
        {6014, 3, [](S s, B) { return PerSign(s, [](S t, char c) { return Pairs(t, c, false); }); },
         Filter::NonEmpty, Layout::Left, true, 0, 6, 3},
        {6015, 2,
         [](S s, B) {
             return std::array<int, 3>{SumOver(s, [](S t, char c) { return Pairs(t, c, true); }),
                                       LongestParallelRun1X2(MasksOf(s), 13), 0};
         },
         Filter::Season, Layout::Indented, false, 0, 6, 3},
        {6016, 3, [](S s, B) { return PerSign(s, [](S t, char c) { return Pairs(t, c, true); }); },
         Filter::NonEmpty, Layout::Left, false, 0, 6, 3},
        {6017, 2,
         [](S s, B) {
             // The first column adds the symmetric and the parallel pairs, so a match that agrees
             // with both partners counts twice there; the second column counts just those double
             // agreements.
             return std::array<int, 3>{SumOver(s, [](S t, char c) { return Pairs(t, c, false) + Pairs(t, c, true); }),
                                       SumOver(s, Triples), 0};
         },
         Filter::Season, Layout::Indented, false, 0, 12, 3},
        {6018, 2, engine(ConvergenceCentreDirect1X2, ConvergenceCentreInverse1X2), Filter::Complete, Layout::Left,
         false, 2, 12, 1},
        {6019, 2, engine(ConvergenceArmsDirect1X2, ConvergenceArmsInverse1X2), Filter::Complete, Layout::Left, false,
         1, 12, 2},
        {6020, 2,
         [](S s, B before) {
             int same = 0, run = 0, longest = 0;
             for (size_t j = 0; j < s.size(); ++j) {
                 // before is dereferenced without a test, which the AfterFirst filter makes
                 // possible by skipping index 0. Two matches without sign are not a repetition:
                 // the empty contest of 99/00 scores 0, and so does the contest after it.
                 const bool repeated = s[j] != '-' && s[j] == (*before)[j];
                 same += repeated;
                 run = repeated ? run + 1 : 0;
                 longest = std::max(longest, run);
             }
             return std::array<int, 3>{same, longest, 0};
         },
         Filter::AfterFirst, Layout::Left, false, 0, 13, 3},
        {6021, 2, [](S s, B) { return std::array<int, 3>{SumOver(s, EvenRuns), SumOver(s, OddRuns), 0}; },
         Filter::NonEmpty, Layout::Left, false, 0, 13, 3},
        {6022, 3, [](S s, B) { return PerSign(s, [](S t, char c) { return int(Runs(t, c).size()); }); },
         Filter::NonEmpty, Layout::Left, false, 0, 7, 3},
        {6025, 2, engine(CountUniformPairsAligned, CountUniformPairsSliding), Filter::NonEmpty, Layout::Left, false, 0, 6, 3},
        {6026, 2, engine(CountTwoSignPairsAligned, CountTwoSignPairsSliding), Filter::NonEmpty, Layout::Left, false, 0, 6, 3},
        {6027, 2, engine(MaxEqualPairsAligned, MaxEqualPairsSliding), Filter::NonEmpty, Layout::Left, false, 0, 6, 3},
        {6028, 2, engine(CountUniformTriplesAligned, CountUniformTriplesSliding), Filter::NonEmpty, Layout::Left, false, 0, 4, 3},
        {6029, 2, engine(CountTwoSignTriplesAligned, CountTwoSignTriplesSliding), Filter::NonEmpty, Layout::Left, false, 0, 4, 3},
        {6030, 2, engine(CountThreeSignTriplesAligned, CountThreeSignTriplesSliding), Filter::NonEmpty, Layout::Left, false, 0, 4, 3},
        {6031, 2, engine(MaxEqualTriplesAligned, MaxEqualTriplesSliding), Filter::NonEmpty, Layout::Left, false, 0, 4, 3},
        {6032, 2, engine(CountUniformQuadsAligned, CountUniformQuadsSliding), Filter::NonEmpty, Layout::Left, false, 0, 3, 3},
        {6033, 2, engine(CountTwoSignQuadsAligned, CountTwoSignQuadsSliding), Filter::NonEmpty, Layout::Left, false, 0, 3, 3},
        {6034, 2, engine(CountThreeSignQuadsAligned, CountThreeSignQuadsSliding), Filter::NonEmpty, Layout::Left, false, 0, 3, 3},
        {6035, 2, engine(MaxEqualQuadsAligned, MaxEqualQuadsSliding), Filter::NonEmpty, Layout::Left, false, 0, 3, 3},
    };
}

// The cell of a value the test tallied itself: its outings (indices among the tallied records) and
// which of them fell in the archive's last season.
std::string ExpectedCell(const std::vector<size_t>& outings, size_t lastSeasonOutings, size_t tallied, bool& overdue)
{
    // tallied must be at least 1, or this subtraction wraps; the caller asserts it beforehand.
    const size_t t = tallied - 1;
    size_t previous = 0, maxGap = 0;
    for (size_t o : outings) {
        // The outings must come in rising order for this unsigned difference to hold. previous
        // starts at 0, so the wait before the first outing is measured from the first tallied
        // contest. A value never out gets t both as delay and as longest gap.
        maxGap = std::max(maxGap, o - previous);
        previous = o;
    }
    maxGap = std::max(maxGap, t - previous);
    const size_t delay = t - previous;
    const size_t f = outings.size();
    // one decimal of delay / (tallied / outings), halves upwards
    const size_t tenths = f ? (20 * delay * f + tallied) / (2 * tallied) : 0;
    // Compared on whole numbers, not on the rounded tenths, and strictly: a delay equal to the
    // mean gap is not overdue. For a value out once, six contests ago among seven, 6 is not above
    // 7, and the tenths are (120 + 7) / 14 = 9, printed as 0.9.
    overdue = f && delay * f > tallied;
    char cell[64];
    // The text is 23 characters wide as long as the numbers fit their fields. The bar is therefore
    // expected at x + 23, and the next cell starts 24 further on.
    std::snprintf(cell, sizeof cell, "%3zu (%3zu)%4zu %4zu %2zu.%zu", f, lastSeasonOutings, delay, maxGap, tenths / 10,
                  tenths % 10);
    return cell;
}

TEST_F(SignStudiesTest, EveryTableOfOneRowAValueMatchesTheCountMadeSignBySign)
{
    for (const Expected& e : ExpectedStudies()) {
        SCOPED_TRACE("study " + std::to_string(e.command));
        // the test's own tally over the whole archive (every season is in the interval)
        std::vector<std::array<int, 3>> tallied;
        // Runs parallel to tallied, one entry for each contest kept, so both must be filled in the
        // same pass.
        std::vector<bool> lastSeason;
        for (size_t i = 0; i < Results.size(); ++i) {
            const std::string s = Results[i].signs;
            const bool empty = Count(s, '-') == 13, complete = Count(s, '-') == 0;
            if (e.filter == Filter::NonEmpty && empty) continue;
            if (e.filter == Filter::Complete && !complete) continue;
            if (e.filter == Filter::AfterFirst && i == 0) continue;
            // The contest before is the one in the archive, even when it has no sign or belongs to
            // another season; the filters do not apply to it.
            const std::string before = i > 0 ? Results[i - 1].signs : "";
            const std::array<int, 3> v = e.values(s, i > 0 ? &before : nullptr);
            // This filter has to wait for the values, unlike the three above, which look at the
            // signs or the index. It drops the column of thirteen 1s from study 6010, as that one
            // has no change.
            if (e.filter == Filter::FirstNotZero && v[0] == 0) continue;
            tallied.push_back(v);
            lastSeason.push_back(Results[i].year == 2000);
        }
        // Stops the test here, since ExpectedCell cannot work with an empty tally.
        ASSERT_FALSE(tallied.empty());
        const TStudyResult r = Study(e.command);
        ASSERT_FALSE(r.NothingStudied);
        size_t expectedPieces = 0;
        for (int v = e.firstRow; v <= e.lastRow; ++v) {
            const int y = v + e.rowOffset;
            const int labelX = e.layout == Layout::Left ? 2 : 4;
            // Values from 10 on are written as letters to keep the label one character wide: 10 is
            // A and 13 is D.
            const std::string label = std::string(1, v < 10 ? char('0' + v) : char('A' + v - 10)) +
                                      (e.colonSpace ? ": " : ":\xB3");
            EXPECT_EQ(PieceAt(r, labelX, y), label) << "row " << v;
            ++expectedPieces;
            for (int k = 0; k < e.columns; ++k) {
                std::vector<size_t> outings;
                size_t inLast = 0;
                for (size_t t = 0; t < tallied.size(); ++t)
                    if (tallied[t][size_t(k)] == v) {
                        // t rises, so the outings are stored in the order ExpectedCell needs. A
                        // value outside the rows gets no cell, but its contest still counts in
                        // tallied.size().
                        outings.push_back(t);
                        inLast += lastSeason[t];
                    }
                bool overdue = false;
                const std::string cell = ExpectedCell(outings, inLast, tallied.size(), overdue);
                const int x = e.layout == Layout::Single ? 7 : 24 * k + (e.layout == Layout::Left ? 5 : 7);
                EXPECT_EQ(PieceAt(r, x, y), cell) << "row " << v << " column " << k + 1;
                EXPECT_EQ(HighlightedAt(r, x, y), overdue) << "row " << v << " column " << k + 1;
                ++expectedPieces;
                if (e.layout != Layout::Single) {
                    EXPECT_EQ(PieceAt(r, x + 23, y), "\xB3");
                    ++expectedPieces;
                }
            }
        }
        // A row of three Left columns has seven pieces: the label, three cells and three bars. An
        // extra row or piece, which the lookups by position would miss, shows up in this total.
        EXPECT_EQ(r.Pieces.size(), expectedPieces) << "nothing past the rows of the study";
    }
}

TEST_F(SignStudiesTest, CellsWorkedOutByHand)
{
    // the sign counts: the only column of thirteen 1s came first of the seven with signs; four Xs in
    // five columns, the last three of them in 2000/01, the longest gap two contests
    const TStudyResult counts = Study(6004);
    EXPECT_EQ(PieceAt(counts, 5, 16), "  1 (  0)   6    6  0.9");
    // Among the seven columns with signs, four Xs came at indices 1, 2, 4, 5 and 6. The last one
    // is the newest, so the delay is 0, and the longest gap is from 2 to 4.
    EXPECT_EQ(PieceAt(counts, 29, 7), "  5 (  3)   0    2  0.0");
    // the repetitions: 98/99's second column repeats the five 1s of the first, none in a row
    const TStudyResult repeated = Study(6020, 1998, 1998);
    // One comparison is tallied, as the archive's first contest has nothing before it. With a
    // single record, delay and gap can be nothing but 0.
    EXPECT_EQ(PieceAt(repeated, 5, 8), "  1 (  0)   0    0  0.0");
    EXPECT_EQ(PieceAt(repeated, 29, 4), "  1 (  0)   0    0  0.0");
}

TEST_F(SignStudiesTest, TheIntervalChoosesTheContestsAndTheLastSeasonStaysTheArchivesOwn)
{
    // 1999/2000 alone: three contests, the empty one left out of the sign counts; none of 2000/01
    const TStudyResult counts = Study(6004, 1999, 1999);
    ASSERT_FALSE(counts.NothingStudied);
    for (const TStudyPiece& p : counts.Pieces) {
        // Cells are told from labels and bars by their 23 characters; the bracket with the outings
        // of the last season starts at index 4.
        if (p.Text.size() == 23) {
            EXPECT_EQ(p.Text.substr(4, 5), "(  0)") << p.Text;
        }
    }
    // the X count of 99/00: 4 then 7
    EXPECT_EQ(PieceAt(counts, 29, 7), "  1 (  0)   1    1  0.5");
    // Two contests are tallied here. The seven Xs came in the second, after a wait of one, and the
    // four in the first, so that one's delay is 1 and its ratio 1 / (2 / 1) = 0.5.
    EXPECT_EQ(PieceAt(counts, 29, 10), "  1 (  0)   0    1  0.0");
    // the repetitions from the first contest of 99/00 on compare it with the last one of 98/99
    // (seven signs repeated: the only seven of the table)
    EXPECT_EQ(PieceAt(Study(6020, 1999, 2000), 5, 10), "  1 (  0)   5    5  0.8");
    // an interval before the archive, or after it, has nothing to study
    EXPECT_TRUE(Study(6004, 2001, 2010).NothingStudied);
    // a first season the archive does not hold: the study starts at the next one it holds
    EXPECT_EQ(PieceAt(Study(6004, 1995, 1998), 5, 16), "  1 (  0)   1    1  0.5");
}

TEST_F(SignStudiesTest, TheSignBoxesCountBackFromTheIntervalsEndAndShowASignNotMetAsDashes)
{
    const TStudyResult all = Study(6003);
    // Match 1 came out 1, 1, 1, none, X, 1, 2, 1. That is five, one and one, or 71, 14 and 14 per
    // cent of seven signs; then 2, 0 and 1 in 2000/01; then the delays 0, 3 and 1 from the last
    // contest.
    EXPECT_EQ(PieceAt(all, 2, 4), " 1)    5    1    1  71 14 14   2  0  1   0  3  1 ");
    EXPECT_TRUE(HighlightedAt(all, 2, 4));
    // The X of match 13 was last out in 99/00's third contest, three back. The first contest of
    // 2000/01, without a sign at this match, is counted in that delay, though not in the
    // percentages, which are out of six.
    EXPECT_EQ(PieceAt(all, 2, 16), "13)    4    1    1  67 17 17   1  0  1   0  3  1 ");
    EXPECT_FALSE(HighlightedAt(all, 2, 7)) << "match 4 is not in the blocks 1-3 and 7-9";
    // 98/99 alone: no contest of the last season, the delays counted from its last contest
    const TStudyResult first = Study(6003, 1998, 1998);
    EXPECT_EQ(PieceAt(first, 2, 4), " 1)    2    0    0  100  0  0   0  0  0   0 -- -- ");
    EXPECT_EQ(PieceAt(first, 2, 5), " 2)    1    1    0  50 50  0   0  0  0   1  0 -- ");
    // a sign last out more than 100 contests back is not met either
    TArchive longer(TGame::Totocalcio);
    longer.PutSeason(0, SignResult(1998, 1, "X111111111111"));
    // Puts a hundred contests after the one X. The contest numbers stay within 1 to 40 and so
    // repeat, while the position given by Count() keeps the records in order. The X keeps its
    // count and its 1 per cent in the line expected, and just its delay turns to dashes.
    for (int c = 0; c < 100; ++c) longer.PutSeason(longer.Count(), SignResult(1999, 1 + c % 40, "1111111111111"));
    const TStudyResult scan = SignStudyResult(6003, {longer, TGame::Totocalcio, {1998, 1999}, tables.get()});
    EXPECT_EQ(PieceAt(scan, 2, 4), " 1)  100    1    0  99  1  0  100  0  0   0 -- -- ");
}

TEST_F(SignStudiesTest, TheFormulasAreListedInOrderAndOnlyWithEveryMatchSigned)
{
    const TStudyResult r = Study(6005);
    ASSERT_TRUE(r.List);
    // The column of 2000/01 with a match unsigned is not listed, yet it counts in the delays:
    // D-0-0 is 6 back among seven contests, not 5 among six. The column without any sign does not
    // count at all.
    EXPECT_EQ(r.List->Lines, (std::vector<std::string>{
                                 "4-4-5 :   1 (  1)    1    5  0.1      ",
                                 "5-4-4 :   3 (  1)    0    4  0.0      ",
                                 "6-7-0 :   1 (  0)    3    3  0.4      ",
                                 "D-0-0 :   1 (  0)    6    6  0.9      ",
                             }));
    EXPECT_EQ(r.List->HelpCtx, 3010);
    EXPECT_EQ(r.List->Heading, " Formula  Fre (Att)  Rit  Max NCic");
    // a formula missing for longer than its mean gap fills its line with "<"
    const TArchive late = ArchiveOf(TGame::Totocalcio, {SignResult(1998, 1, "1111111111111"),
                                                         SignResult(1998, 2, "1111111111111"),
                                                         SignResult(1998, 3, "XXXXXXXXXXXXX"),
                                                         SignResult(1998, 4, "XXXXXXXXXXXXX"),
                                                         SignResult(1998, 5, "XXXXXXXXXXXXX")});
    const TStudyResult lateFormulas = SignStudyResult(6005, {late, TGame::Totocalcio, {1998, 1998}, tables.get()});
    ASSERT_TRUE(lateFormulas.List);
    // Two outings in five contests give a mean gap of 2.5; a delay of 3 exceeds it, and 3 / 2.5 is
    // the 1.2 shown. The order goes by formula, so D-0-0 comes last although it was out first.
    EXPECT_EQ(lateFormulas.List->Lines.back(), "D-0-0 :   2 (  2)    3    3  1.2<<<<<<");
}

TEST_F(SignStudiesTest, TheCPDFormulasShowOneRowEachFormulaMetButPPPForTotocalcio)
{
    const TStudyResult r = Study(6007);
    EXPECT_EQ(PieceAt(r, 10, 4), "C-C-C:   1 (  1)   2    4  0.3 ");
    EXPECT_EQ(PieceAt(r, 10, 5), "C-D-D:   1 (  0)   3    3  0.4 ");
    EXPECT_EQ(PieceAt(r, 10, 6), "P-C-C:   1 (  1)   1    5  0.1 ");
    EXPECT_EQ(PieceAt(r, 10, 7), "D-D-P:   4 (  1)   0    4  0.0 ");
    // The frequencies add up to seven, the columns with signs, so the one with a match unsigned
    // has its row here, unlike in the list of study 6005.
    EXPECT_EQ(r.Pieces.size(), 4u);
    // four of each sign: P-P-P, tallied but shown only for Totip
    const TArchive even = ArchiveOf(TGame::Totocalcio, {SignResult(1998, 1, "1111XXXX2222-")});
    EXPECT_TRUE(SignStudyResult(6007, {even, TGame::Totocalcio, {1998, 1998}, tables.get()}).Pieces.empty());
    const TArchive totip = ArchiveOf(TGame::Totip, {SignResult(1998, 1, "1111XXXX2222")});
    const auto tables12 = TablesFor(12);
    EXPECT_EQ(PieceAt(SignStudyResult(6007, {totip, TGame::Totip, {1998, 1998}, tables12.get()}), 10, 4),
              "P-P-P:   1 (  1)   0    0  0.0 ");
}

TEST_F(SignStudiesTest, TheGroupLengthsGridLeavesBlankTheCountsALengthCannotHave)
{
    const TStudyResult r = Study(6023);
    const std::string cell0 = "   0    6\xB3";
    // A row stands for a number of groups and its seven cells for the lengths 1 to 7, with
    // frequency and delay. Exactly one group of length 1 occurs in "1111XXXX22221", four columns
    // before the last, hence 1 and 4. A count never met has the delay 6, seven columns less one.
    EXPECT_EQ(PieceAt(r, 2, 4), "1:\xB3   1    4\xB3" + cell0 + cell0 + "   1    2\xB3" + cell0 + cell0 + cell0);
    // past four groups of three signs no length but 1 and 2 has a count to show
    const std::string blank = std::string(9, ' ') + "\xB3";
    // Five groups of length 2 take ten matches and fit, so that cell shows zero outings; five of
    // length 3 would take fifteen and cannot, so that cell is blank.
    EXPECT_EQ(PieceAt(r, 2, 8), "5:\xB3   1    1\xB3" + cell0 + blank + blank + blank + blank + blank);
    EXPECT_EQ(PieceAt(r, 2, 16).substr(0, 13), "D:\xB3   3    0\xB3");
    EXPECT_EQ(r.Pieces.size(), 14u) << "rows 0 to 13";
}

TEST_F(SignStudiesTest, TotipStudiesTwelveBoxes)
{
    const TArchive totip = ArchiveOf(TGame::Totip, {SignResult(1999, 1, "1X1X1X1X1X1X"), SignResult(2000, 1, "111111111111")});
    // Held in a variable because the input below takes the bare pointer; a temporary would be gone
    // before the studies run.
    const auto tables12 = TablesFor(12);
    const TSeasonStudyInput in{totip, TGame::Totip, {1999, 2000}, tables12.get()};
    EXPECT_EQ(PieceAt(SignStudyResult(6003, in), 2, 15), "12)    1    1    0  50 50  0   1  0  0   0  1 -- ");
    // Box n is drawn at y = n + 3, so y 16 would be a thirteenth box, which Totip does not have.
    EXPECT_EQ(PieceAt(SignStudyResult(6003, in), 2, 16), "");
    EXPECT_TRUE(HighlightedAt(SignStudyResult(6003, in), 2, 13)) << "box 10: the fifth race";
    // the groups per sign show rows 0..6, the interruptions 0..11
    EXPECT_EQ(SignStudyResult(6022, in).Pieces.back().Bounds.a.y, 9);
    const TStudyResult changes = SignStudyResult(6010, in);
    EXPECT_EQ(PieceAt(changes, 4, 14), "B:\xB3");
    EXPECT_EQ(PieceAt(changes, 7, 14), "  1 (  0)   0    0  0.0") << "eleven changes, the column of one sign left out";
}

}  // namespace
