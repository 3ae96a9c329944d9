// The values of the rows of the row conditions and sign sequences for one column, shared by the
// column tests and the pair loop's lean steps so that both judge a column by the same numbers.
//
// Each kind's values type is made from the sign tables, the compiled rows (some measures are worked
// out only when a row of them takes part), the column and its number of matches; value(r) is the
// value of row r (0-based), and its Cost says what working out the values costs a column (1 a few
// lookups, more for the walks and the group measures). TestRows is the column test of any of them with its Link and recovery
// counting.
#pragma once

#include <iterator>

#include "core/column_metrics_1x2.h"
#include "core/sign_tables.h"
#include "expand/row_tests_1x2.h"

namespace RowValues1X2 {

inline unsigned Mask(const SignMasks& c, int s)
{
    return c[size_t(s)] & 0x1FFFu;
}

// Each row in use in its order: its value, then the row check of the verdict; the first failing row
// ends the test, so a later row is neither counted on its Link nor as a recovery miss.
template <class Form, class Values>
[[gnu::always_inline]] inline bool TestRows(ColumnTestContext& ctx, const Form& form, const Values& value)
{
    for (int r = 0; r < Form::Rows; ++r) {
        if (form.InUse[size_t(r)] == 0)
            continue;
        const int v = value(r);
        if (!ctx.Links.CountVerdict(form.Verdict(r, v), form.Link[size_t(r)], uint16_t(v)))
            return false;
    }
    return true;
}

template <class Table>
int SumOver(const Table& table, const SignMasks& c)
{
    return table[Mask(c, 0)] + table[Mask(c, 1)] + table[Mask(c, 2)];
}

// The rows "in general", "consecutive" and one per sign of the interruptions, the symmetries and the
// parallels: a pattern table of each sign's mask, summed or alone, and a run measure.
template <const SignMaskTable SignPatternTables::*Pattern, uint8_t (*Run)(const SignMasks&, int)>
struct GeneralConsecutiveSigns {
    static constexpr int Cost = 2;
    const SignMaskTable& pattern;
    const SignMasks& c;
    int n;

    template <class Form>
    GeneralConsecutiveSigns(const SignPatternTables& t, const Form&, const SignMasks& column, int matches)
        : pattern(t.*Pattern), c(column), n(matches)
    {
    }
    int operator()(int r) const
    {
        switch (r) {
        case 0:
            return SumOver(pattern, c);
        case 1:
            return int(Run(c, n));
        default:
            return int(pattern[Mask(c, r - 2)]);
        }
    }
};

using Interruptions = GeneralConsecutiveSigns<&SignPatternTables::PatternRunEnds, LongestChangeRun1X2>;
using Symmetries = GeneralConsecutiveSigns<&SignPatternTables::PatternSymmetricPairs, LongestSymmetryRun1X2>;
using Parallels = GeneralConsecutiveSigns<&SignPatternTables::PatternParallelPairs, LongestParallelRun1X2>;

// Rows 1..3 the longest run of each sign, 4 their sum.
struct Consecutiveness {
    static constexpr int Cost = 1;
    const SignMaskTable& runs;
    const SignMasks& c;

    Consecutiveness(const SignPatternTables& t, const TCompiledConsecutiveness1X2&, const SignMasks& column, int)
        : runs(t.LongestRunTable), c(column)
    {
    }
    int operator()(int r) const { return r < 3 ? int(runs[Mask(c, r)]) : SumOver(runs, c); }
};

struct SymmetriesPlusParallels {
    static constexpr int Cost = 1;
    const SignPatternTables& t;
    const SignMasks& c;

    SymmetriesPlusParallels(const SignPatternTables& tables, const TCompiledSymmetriesPlusParallels1X2&,
                            const SignMasks& column, int)
        : t(tables), c(column)
    {
    }
    int operator()(int r) const
    {
        return r == 0 ? SumOver(t.PatternSymmetricPairs, c) + SumOver(t.PatternParallelPairs, c)
                      : SumOver(t.PatternTriples, c);
    }
};

// Each walk at most once, and only when a row of it takes part.
struct CircularConvergence {
    static constexpr int Cost = 8;
    ConvergenceWalk direct, inverse;

    CircularConvergence(const SignPatternTables&, const TCompiledCircularConvergence1X2& form, const SignMasks& c,
                        int n)
    {
        if (form.InUse[0] != 0 || form.InUse[2] != 0)
            direct = ConvergenceDirect1X2(c, n);
        if (form.InUse[1] != 0 || form.InUse[3] != 0)
            inverse = ConvergenceInverse1X2(c, n);
    }
    int operator()(int r) const
    {
        switch (r) {
        case 0:
            return int(direct.Centre);
        case 1:
            return int(inverse.Centre);
        case 2:
            return int(direct.Arms);
        default:
            return int(inverse.Arms);
        }
    }
};

// Row 1 the matches that repeat the previous winning column's sign, row 2 their longest run.
struct Repetitions {
    static constexpr int Cost = 1;
    const SignPatternTables& t;
    SignMasks repeated;

    Repetitions(const SignPatternTables& tables, const TCompiledRepetitions1X2& form, const SignMasks& c, int)
        : t(tables)
    {
        const SignMasks previous = form.Previous ? *form.Previous : SignMasks{};
        repeated = {uint16_t(c[0] & previous[0]), uint16_t(c[1] & previous[1]), uint16_t(c[2] & previous[2])};
    }
    int operator()(int r) const
    {
        return r == 0 ? SumOver(t.BitCountTable(), repeated)
                      : int(t.LongestRunTable[Mask(repeated, 0) | Mask(repeated, 1) | Mask(repeated, 2)]);
    }
};

struct MonoSequenceCount {
    static constexpr int Cost = 1;
    const SignPatternTables& t;
    const SignMasks& c;

    MonoSequenceCount(const SignPatternTables& tables, const TCompiledMonoSequenceCount1X2&, const SignMasks& column,
                      int)
        : t(tables), c(column)
    {
    }
    int operator()(int r) const
    {
        switch (r) {
        case 0:
            return SumOver(t.EvenLengthRunsTable, c);
        case 1:
            return SumOver(t.OddLengthRunsTable, c);
        default:
            return t.EvenLengthRunsTable[Mask(c, r - 2)] + t.OddLengthRunsTable[Mask(c, r - 2)];
        }
    }
};

struct MonoSequenceLength {
    static constexpr int Cost = 1;
    const SignPatternTables& t;
    const SignMasks& c;

    MonoSequenceLength(const SignPatternTables& tables, const TCompiledMonoSequenceLength1X2&, const SignMasks& column,
                       int)
        : t(tables), c(column)
    {
    }
    int operator()(int r) const { return SumOver(t.RunsOfLengthTable(r + 1), c); }
};

// The group measures of the rows of pairs, triples and quadruples, in row order.
using GroupMeasure = uint8_t (*)(const SignMasks&, int);
inline constexpr GroupMeasure PairMeasures[6] = {CountUniformPairsAligned, CountUniformPairsSliding,
                                                 CountTwoSignPairsAligned, CountTwoSignPairsSliding,
                                                 MaxEqualPairsAligned,     MaxEqualPairsSliding};
inline constexpr GroupMeasure TripleMeasures[8] = {CountUniformTriplesAligned,   CountUniformTriplesSliding,
                                                   CountTwoSignTriplesAligned,   CountTwoSignTriplesSliding,
                                                   CountThreeSignTriplesAligned, CountThreeSignTriplesSliding,
                                                   MaxEqualTriplesAligned,       MaxEqualTriplesSliding};
inline constexpr GroupMeasure QuadMeasures[8] = {CountUniformQuadsAligned,   CountUniformQuadsSliding,
                                                 CountTwoSignQuadsAligned,   CountTwoSignQuadsSliding,
                                                 CountThreeSignQuadsAligned, CountThreeSignQuadsSliding,
                                                 MaxEqualQuadsAligned,       MaxEqualQuadsSliding};

template <const auto& Measures>
struct Groups {
    static constexpr int Cost = 4;
    const SignMasks& c;
    int n;

    template <class Form>
    Groups(const SignPatternTables&, const Form&, const SignMasks& column, int matches) : c(column), n(matches)
    {
        static_assert(std::size(Measures) == size_t(Form::Rows));
    }
    int operator()(int r) const { return int(Measures[r](c, n)); }
};

using PairSequences = Groups<PairMeasures>;
using TripleSequences = Groups<TripleMeasures>;
using QuadSequences = Groups<QuadMeasures>;

}  // namespace RowValues1X2
