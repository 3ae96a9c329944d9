// Checking and compiling the sign games' forecast.
#include "core/forecast_1x2.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <functional>

#include "core/column_metrics_1x2.h"

namespace {

// Signs 1, X, 2 have indices 0, 1, 2 and so bits 1, 2, 4. A row's set is the OR of its signs: 1X
// is 3.
constexpr uint8_t SignBit(int sign)
{
    return uint8_t(1u << sign);
}

bool IsSingleSign(uint8_t set)
{
    return std::popcount(unsigned(set)) == 1;
}

// The longest stretch of consecutive indices 0..count-1 for which the predicate holds.
int LongestRun(int count, const std::function<bool(int)>& holds)
{
    int best = 0, current = 0;
    for (int i = 0; i < count; ++i) {
        current = holds(i) ? current + 1 : 0;
        best = std::max(best, current);
    }
    return best;
}

int CountWhere(int count, const std::function<bool(int)>& holds)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += holds(i);
    return total;
}

// A pair family (symmetric or parallel): six pairs of rows, as indices 0-based.
struct RowPairs {
    std::array<int, 6> first{};
    std::array<int, 6> second{};
};

// Min counts what holds in every column of the forecast, Max what can hold in some column. A pair
// with sets 1 and 1X is not surely equal but may be, so it adds 0 to Min[0] and 1 to Max[0]. Entry
// 0 is the number of equal pairs, entry 1 the longest run of them in the order of k, and entries 2
// to 4 the equal pairs of 1, X and 2.
void FillPairFamily(FeasibleRange& range, std::span<const uint8_t> sets, const RowPairs& pairs)
{
    auto a = [&](int k) { return sets[size_t(pairs.first[size_t(k)])]; };
    auto b = [&](int k) { return sets[size_t(pairs.second[size_t(k)])]; };
    auto fixedSame = [&](int k) { return a(k) == b(k) && IsSingleSign(a(k)); };
    auto share = [&](int k) { return (a(k) & b(k)) != 0; };
    range.Min[0] = uint8_t(CountWhere(6, fixedSame));
    range.Max[0] = uint8_t(6 - CountWhere(6, [&](int k) { return !share(k); }));
    range.Min[1] = uint8_t(LongestRun(6, fixedSame));
    range.Max[1] = uint8_t(LongestRun(6, share));
    for (int s = 0; s < 3; ++s) {
        const uint8_t bit = SignBit(s);
        range.Min[size_t(2 + s)] = uint8_t(CountWhere(6, [&](int k) { return a(k) == bit && b(k) == bit; }));
        range.Max[size_t(2 + s)] = uint8_t(CountWhere(6, [&](int k) { return (a(k) & bit) && (b(k) & bit); }));
    }
}

// Row is 1-based here, while Min and Max are indexed from 0. Equal bounds mean the value is known
// exactly.
void SetSingleValue(FeasibleRange& range, int row, uint8_t value)
{
    range.Min[size_t(row - 1)] = value;
    range.Max[size_t(row - 1)] = value;
}

// The sign of the previous winning column on row r as a bit value (order 1, X, 2); 0 for none.
uint8_t PreviousSign(const SignMasks& previous, int row)
{
    for (int s = 0; s < 3; ++s)
        if ((previous[size_t(s)] >> row) & 1u)
            return SignBit(s);
    return 0;
}

}  // namespace

// The match is exact: blanks, lower case and repeated signs such as "11" all give 0, which
// PrepareForecast1X2 takes as a wrong row. The order of the signs does not matter.
uint8_t ForecastRowSignSet(std::string_view text)
{
    static constexpr struct {
        std::string_view text;
        uint8_t set;
    } valid[] = {
        {"1", 1},   {"X", 2},   {"2", 4},   {"1X", 3},  {"X1", 3},  {"12", 5},  {"21", 5},
        {"X2", 6},  {"2X", 6},  {"1X2", 7}, {"12X", 7}, {"X12", 7}, {"X21", 7}, {"2X1", 7},
        {"21X", 7},
    };
    for (const auto& v : valid)
        if (v.text == text)
            return v.set;
    return 0;
}

// Works row by row from what each set forces and what it allows, without listing columns. The sets
// need at least six rows, because the pair families below index row n - 6, and each set must hold
// at least one sign for the bounds to mean anything.
FeasibleRanges1X2Record ComputeFeasibleRanges1X2(std::span<const uint8_t> sets, const SignMasks& previous,
                                                 const SignPatternTables& tables)
{
    FeasibleRanges1X2Record f;
    const int n = int(sets.size());
    auto fixedTo = [&](int r, int s) { return sets[size_t(r)] == SignBit(s); };
    auto holds = [&](int r, int s) { return (sets[size_t(r)] & SignBit(s)) != 0; };

    for (int s = 0; s < 3; ++s) {
        f.Presences.Min[size_t(s)] = uint8_t(CountWhere(n, [&](int r) { return fixedTo(r, s); }));
        f.Presences.Max[size_t(s)] = uint8_t(CountWhere(n, [&](int r) { return holds(r, s); }));
        f.Consecutiveness.Min[size_t(s)] = uint8_t(LongestRun(n, [&](int r) { return fixedTo(r, s); }));
        f.Consecutiveness.Max[size_t(s)] = uint8_t(LongestRun(n, [&](int r) { return holds(r, s); }));
    }
    // The fixed runs of different signs lie on different rows, so their sum cannot pass n. The
    // possible runs may share rows, since a 1X2 row counts for all three signs, so the maximum has
    // to be cut to n.
    f.Consecutiveness.Min[3] = uint8_t(f.Consecutiveness.Min[0] + f.Consecutiveness.Min[1] + f.Consecutiveness.Min[2]);
    f.Consecutiveness.Max[3] = uint8_t(
        std::min(n, f.Consecutiveness.Max[0] + f.Consecutiveness.Max[1] + f.Consecutiveness.Max[2]));

    // Adjacent pairs (r, r+1), r = 0..n-2. A column has n-1 of them, so at most n-1 changes.
    const int pairs = n - 1;
    auto adjFixedSame = [&](int r) { return sets[size_t(r)] == sets[size_t(r + 1)] && IsSingleSign(sets[size_t(r)]); };
    auto adjDisjoint = [&](int r) { return (sets[size_t(r)] & sets[size_t(r + 1)]) == 0; };
    auto adjFixedDifferent = [&](int r) {
        return IsSingleSign(sets[size_t(r)]) && IsSingleSign(sets[size_t(r + 1)]) && sets[size_t(r)] != sets[size_t(r + 1)];
    };
    // Two rows without a common sign, such as 1 and X2, must differ in every column, so they count
    // as a sure change even though one of them is open.
    f.Interruptions.Min[0] = uint8_t(CountWhere(pairs, adjDisjoint));
    // Only two equal single signs rule out a change. This is an upper bound that no column may
    // reach: in rows 1, 1X, X each pair can change, but the columns 11X and 1XX have one change
    // each, not two.
    f.Interruptions.Max[0] = uint8_t(pairs - CountWhere(pairs, adjFixedSame));
    f.Interruptions.Min[1] = uint8_t(LongestRun(pairs, adjFixedDifferent));
    f.Interruptions.Max[1] = uint8_t(LongestRun(pairs, [&](int r) { return !adjFixedSame(r); }));
    // These entries count changes by the sign that is left: row r has sign s and row r + 1 has
    // another. The minimum needs s certain above and impossible below, the maximum s possible
    // above and not certain below.
    for (int s = 0; s < 3; ++s) {
        f.Interruptions.Min[size_t(2 + s)] =
            uint8_t(CountWhere(pairs, [&](int r) { return fixedTo(r, s) && !holds(r + 1, s); }));
        f.Interruptions.Max[size_t(2 + s)] =
            uint8_t(CountWhere(pairs, [&](int r) { return holds(r, s) && !fixedTo(r + 1, s); }));
    }

    RowPairs symmetric, parallel;
    // With n = 13 and 0-based rows, k = 0 pairs row 0 with row 12 in the symmetric family and with
    // row 7 in the parallel one. Row 6 belongs to no pair.
    for (int k = 0; k < 6; ++k) {
        symmetric.first[size_t(k)] = k;
        symmetric.second[size_t(k)] = n - 1 - k;
        parallel.first[size_t(k)] = k;
        parallel.second[size_t(k)] = k + n - 6;
    }
    FillPairFamily(f.Symmetries, sets, symmetric);
    FillPairFamily(f.Parallels, sets, parallel);

    f.SymmetriesPlusParallels.Min[0] = uint8_t(f.Symmetries.Min[0] + f.Parallels.Min[0]);
    // The two families use the same rows, so their maxima need not be reached by one column; the
    // sum is still an upper bound.
    f.SymmetriesPlusParallels.Max[0] = uint8_t(f.Symmetries.Max[0] + f.Parallels.Max[0]);
    // The three rows that belong to one k: row k, its symmetric partner and its parallel partner.
    // Entry 1 counts the k where all three agree, which makes both pairs equal at once.
    auto trio = [&](int k, int i) { return sets[size_t(i == 0 ? k : i == 1 ? n - 1 - k : k + n - 6)]; };
    f.SymmetriesPlusParallels.Min[1] = uint8_t(CountWhere(6, [&](int k) {
        return IsSingleSign(trio(k, 0)) && trio(k, 0) == trio(k, 1) && trio(k, 0) == trio(k, 2);
    }));
    f.SymmetriesPlusParallels.Max[1] =
        uint8_t(CountWhere(6, [&](int k) { return (trio(k, 0) & trio(k, 1) & trio(k, 2)) != 0; }));

    // The walks end strictly inside the column: centres 2..n-1, arms 1..n-1.
    for (int row : {1, 2}) {
        f.CircularConvergence.Min[size_t(row - 1)] = 2;
        f.CircularConvergence.Max[size_t(row - 1)] = uint8_t(n - 1);
    }
    for (int row : {3, 4}) {
        f.CircularConvergence.Min[size_t(row - 1)] = 1;
        f.CircularConvergence.Max[size_t(row - 1)] = uint8_t(n - 1);
    }

    // A row without a previous sign never counts as a repetition, so an empty previous column
    // gives 0 in all four entries.
    auto previousFixed = [&](int r) {
        const uint8_t p = PreviousSign(previous, r);
        return p != 0 && sets[size_t(r)] == p;
    };
    auto previousHeld = [&](int r) { return (sets[size_t(r)] & PreviousSign(previous, r)) != 0; };
    f.Repetitions.Min[0] = uint8_t(CountWhere(n, previousFixed));
    f.Repetitions.Max[0] = uint8_t(CountWhere(n, previousHeld));
    f.Repetitions.Min[1] = uint8_t(LongestRun(n, previousFixed));
    f.Repetitions.Max[1] = uint8_t(LongestRun(n, previousHeld));

    // These ceilings use at most n and not the sets, so they stay wide for any forecast with more
    // than one column. The block below replaces them when the forecast is a single column.
    f.MonoSequenceCount.Max = {6, uint8_t(n), 7, 7, 7, 0, 0, 0};
    f.MonoSequenceLength.Max = {uint8_t(n), 6, 4, 3, 2, 2, 1, 0};
    f.PairSequences.Max = {6, 6, 6, 6, 6, 6, 0, 0};
    f.TripleSequences.Max = {4, 4, 4, 4, 4, 4, 4, 4};
    f.QuadSequences.Max = {3, 3, 3, 3, 3, 3, 3, 3};

    // A forecast of one column: these families take that column's own values.
    if (std::all_of(sets.begin(), sets.end(), IsSingleSign)) {
        // Turns the sets into one mask per sign, with bit r for row r, the form that the metrics
        // functions and the run tables take.
        SignMasks column{};
        for (int r = 0; r < n; ++r)
            for (int s = 0; s < 3; ++s)
                if (fixedTo(r, s))
                    column[size_t(s)] |= uint16_t(1u << r);
        const ConvergenceWalk direct = ConvergenceDirect1X2(column, n);
        const ConvergenceWalk inverse = ConvergenceInverse1X2(column, n);
        SetSingleValue(f.CircularConvergence, 1, direct.Centre);
        SetSingleValue(f.CircularConvergence, 2, inverse.Centre);
        SetSingleValue(f.CircularConvergence, 3, direct.Arms);
        SetSingleValue(f.CircularConvergence, 4, inverse.Arms);

        int even = 0, odd = 0;
        for (int s = 0; s < 3; ++s) {
            // The mask itself is the index into the run tables, so they must already be built for
            // this number of positions. The three signs are summed for rows 1 and 2, and each sign
            // keeps its own row from 3 to 5.
            const uint16_t m = column[size_t(s)];
            even += tables.EvenLengthRunsTable[m];
            odd += tables.OddLengthRunsTable[m];
            SetSingleValue(f.MonoSequenceCount, 3 + s,
                           uint8_t(tables.EvenLengthRunsTable[m] + tables.OddLengthRunsTable[m]));
        }
        SetSingleValue(f.MonoSequenceCount, 1, uint8_t(even));
        SetSingleValue(f.MonoSequenceCount, 2, uint8_t(odd));
        for (int k = 1; k <= 7; ++k) {
            int runs = 0;
            for (int s = 0; s < 3; ++s)
                runs += tables.RunsOfLengthTable(k)[column[size_t(s)]];
            SetSingleValue(f.MonoSequenceLength, k, uint8_t(runs));
        }

        // The order of this list is the row order of PairSequences, and the triple and quad lists
        // below work the same way. Moving an entry would give a row another measure's value.
        const uint8_t pairValues[6] = {
            CountUniformPairsAligned(column, n), CountUniformPairsSliding(column, n),
            CountTwoSignPairsAligned(column, n), CountTwoSignPairsSliding(column, n),
            MaxEqualPairsAligned(column, n),     MaxEqualPairsSliding(column, n)};
        for (int row = 1; row <= 6; ++row)
            SetSingleValue(f.PairSequences, row, pairValues[row - 1]);
        const uint8_t tripleValues[8] = {
            CountUniformTriplesAligned(column, n),   CountUniformTriplesSliding(column, n),
            CountTwoSignTriplesAligned(column, n),   CountTwoSignTriplesSliding(column, n),
            CountThreeSignTriplesAligned(column, n), CountThreeSignTriplesSliding(column, n),
            MaxEqualTriplesAligned(column, n),       MaxEqualTriplesSliding(column, n)};
        for (int row = 1; row <= 8; ++row)
            SetSingleValue(f.TripleSequences, row, tripleValues[row - 1]);
        const uint8_t quadValues[8] = {
            CountUniformQuadsAligned(column, n),   CountUniformQuadsSliding(column, n),
            CountTwoSignQuadsAligned(column, n),   CountTwoSignQuadsSliding(column, n),
            CountThreeSignQuadsAligned(column, n), CountThreeSignQuadsSliding(column, n),
            MaxEqualQuadsAligned(column, n),       MaxEqualQuadsSliding(column, n)};
        for (int row = 1; row <= 8; ++row)
            SetSingleValue(f.QuadSequences, row, quadValues[row - 1]);
    }
    return f;
}

namespace {

// The number a Corsa+ count text stands for; nullopt when it is not a number.
std::optional<int> ParseCount(std::string_view text)
{
    // Blanks are dropped at both ends only; a blank between digits makes the text invalid, and so
    // does a text of blanks alone.
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    if (b == e)
        return std::nullopt;
    int value = 0;
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Every combination of the rows' signs, row `from` outermost, signs in the order 1, X, 2.
size_t EnumerateParts(const ForecastTables1X2& t, int from, int to, std::span<PartColumnEntry> out)
{
    size_t count = 0;
    PartColumnEntry current{{0, 0, 0}};
    std::function<void(int)> rows = [&](int r) {
        if (r > to) {
            out[count++] = current;
            return;
        }
        const uint8_t bit = uint8_t(1u << (r - from));
        for (int i = 0; i < t.ForecastRowSignCounts[size_t(r - 1)]; ++i) {
            // The stored sign is a bit value, so the count of trailing zeros turns 1, 2, 4 back
            // into mask index 0, 1, 2.
            const int sign = std::countr_zero(unsigned(t.ForecastRowSigns[size_t(r - 1)][size_t(i)]));
            current.Masks[sign] |= bit;
            rows(r + 1);
            // The bit is taken back before the next sign, otherwise the row would carry two signs
            // in the following entries.
            current.Masks[sign] &= uint8_t(~bit);
        }
    };
    rows(from);
    return count;
}

}  // namespace

// Tables are complete only when the call succeeds. A refusal returns early, and by then some row
// sets or the plus race count may already be overwritten while the counts and part columns still
// belong to an earlier forecast.
ForecastPrepareResult PrepareForecast1X2(const TForecast1X2Condition& forecast, TGame game,
                                         const TPlusRaceSelection& plusRace, const SignMasks& previous,
                                         ForecastTargets1X2 targets)
{
    // EnumerateParts writes without checking the span's size, so the caller must supply room for
    // the largest part: eight triples make 3^8 = 6561 entries.
    assert(targets.FirstPartColumns.size() >= FirstPartColumnsMax);
    assert(targets.SecondPartColumns.size() >= SecondPartColumnsMax);
    ForecastTables1X2& t = targets.Tables;
    const int n = GameFacts(game).Positions;
    ForecastPrepareResult result{true, 1, std::nullopt};

    // All rows are checked before giving up, so one message names every wrong row, for example "3
    // 7 ".
    std::string wrongRows;
    for (int r = 1; r <= n; ++r) {
        const uint8_t set = ForecastRowSignSet(forecast.Rows[size_t(r - 1)]);
        if (set == 0)
            wrongRows += std::to_string(r) + " ";
        else
            t.ForecastRowSets[size_t(r - 1)] = set;
    }
    if (!wrongRows.empty())
        return {false, 0, EngineMessage{MessageErrorOk, "Pronostico sbagliato, partita :" + wrongRows}};

    if (game == TGame::Totip) {
        const int races = std::popcount(unsigned(plusRace.RaceMask));
        const std::optional<int> count = ParseCount(plusRace.CountText);
        t.PlusRaceCount = uint16_t(count.value_or(0));
        // The count must be a number from 2 to the number of races marked in the mask: with three
        // races marked, 2 and 3 pass.
        if (races < 2 || !count || *count < 2 || *count > races)
            return {false, 0, EngineMessage{MessageErrorOk, "Pronostico Corsa+ non corretto o completo"}};
    }

    t.PositionCount = n;
    // In a game of 12 positions the loop below does not reach this entry, and 1 keeps it neutral
    // as a factor instead of leaving the count of an earlier forecast. With 13 positions the loop
    // overwrites it.
    t.ForecastRowSignCounts[12] = 1;
    for (int r = 1; r <= n; ++r) {
        const uint8_t set = t.ForecastRowSets[size_t(r - 1)];
        int count = 0;
        // Signs are packed to the front: set 5 gives signs 1 and 4 and count 2. Entries past the
        // count keep old values, so readers must stop at the count.
        for (int s = 0; s < 3; ++s)
            if (set & SignBit(s))
                t.ForecastRowSigns[size_t(r - 1)][size_t(count++)] = SignBit(s);
        t.ForecastRowSignCounts[size_t(r - 1)] = uint8_t(count);
    }

    // Needs the sign lists and counts filled just above. Each entry has three one-byte masks,
    // hence the factor 3 in the sizes; 6561 entries make 19683, within 16 bits.
    t.FirstPartColumnCount = uint16_t(EnumerateParts(t, 1, 8, targets.FirstPartColumns));
    t.FirstPartColumnsEnd = uint16_t(3 * t.FirstPartColumnCount);
    t.SecondPartColumnCount = uint16_t(EnumerateParts(t, 9, n, targets.SecondPartColumns));
    t.SecondPartColumnsSize = uint16_t(3 * t.SecondPartColumnCount);

    // The product equals the first part count times the second part count, since each column joins
    // one entry of each. Thirteen triples give 1594323, which fits.
    int32_t columns = 1;
    for (int r = 1; r <= n; ++r)
        columns *= t.ForecastRowSignCounts[size_t(r - 1)];
    t.ForecastColumnCount = columns;

    // The span covers only the n rows of this game, so sets left in later rows by another game
    // stay out of the ranges.
    t.FeasibleRanges1X2 =
        ComputeFeasibleRanges1X2(std::span<const uint8_t>(t.ForecastRowSets.data(), size_t(n)), previous, targets.SignTables);
    return result;
}

// One instance serves the whole program, so each forecast prepared through the short overload
// overwrites the one before.
ForecastTables1X2& SignForecastTables()
{
    static ForecastTables1X2 tables;
    return tables;
}

ForecastPrepareResult PrepareForecast1X2(const TForecast1X2Condition& forecast, TGame game,
                                         const TPlusRaceSelection& plusRace, const SignMasks& previous)
{
    RunRecordSet& records = RunRecords();
    // Must come before the call below, because a single-column forecast reads the pattern tables
    // while its ranges are computed.
    EnsurePatternTables(GameFacts(game).Positions);
    return PrepareForecast1X2(forecast, game, plusRace, previous,
                              ForecastTargets1X2{SignForecastTables(), records.FirstPartColumns,
                                                 records.SecondPartColumns, SignTables()});
}
