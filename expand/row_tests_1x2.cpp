// The row-condition and sign-sequence tests of the sign games: the value of each row is a few
// lookups of the column's sign masks (or one of the layout measures), judged by the row's verdict.
#include "expand/row_tests_1x2.h"

#include "core/column_metrics_1x2.h"
#include "core/sign_tables.h"
#include "expand/row_values_1x2.h"

namespace {

// The test of a kind from its values type.
template <class Values, class Form>
bool TestValues(ColumnTestContext& ctx, const Form& form)
{
    return RowValues1X2::TestRows(ctx, form, Values(SignTables(), form, ctx.TestColumn, ctx.PositionCount));
}

// The part of the column that a part test sees, moved down to bit 0.
SignMasks PartMasks(const PartTestContext& part)
{
    const int shift = part.SecondPart ? 8 : 0;
    const SignMasks& c = part.Column.TestColumn;
    return {uint16_t((c[0] >> shift) & 0xFF), uint16_t((c[1] >> shift) & 0xFF), uint16_t((c[2] >> shift) & 0xFF)};
}

// A row whose value no column with this part can bring back into its verdicts: above its
// Highest, or (with a minimum for the part) below it.
template <class Form>
bool PartOutOfReach(const Form& form, int r, int value, bool secondPart, bool withMinimum)
{
    if (form.InUse[size_t(r)] == 0)
        return false;
    if (value > form.Highest[size_t(r)])
        return true;
    if (!withMinimum)
        return false;
    const int minimum = secondPart ? form.SecondPartMinimum[size_t(r)] : form.FirstPartMinimum[size_t(r)];
    return value < minimum;
}

}  // namespace

TCompiledConsecutiveness1X2& CompiledConsecutiveness1X2()
{
    static TCompiledConsecutiveness1X2 compiled;
    return compiled;
}

TCompiledInterruptions1X2& CompiledInterruptions1X2()
{
    static TCompiledInterruptions1X2 compiled;
    return compiled;
}

TCompiledSymmetries1X2& CompiledSymmetries1X2()
{
    static TCompiledSymmetries1X2 compiled;
    return compiled;
}

TCompiledParallels1X2& CompiledParallels1X2()
{
    static TCompiledParallels1X2 compiled;
    return compiled;
}

TCompiledSymmetriesPlusParallels1X2& CompiledSymmetriesPlusParallels1X2()
{
    static TCompiledSymmetriesPlusParallels1X2 compiled;
    return compiled;
}

TCompiledCircularConvergence1X2& CompiledCircularConvergence1X2()
{
    static TCompiledCircularConvergence1X2 compiled;
    return compiled;
}

TCompiledRepetitions1X2& CompiledRepetitions1X2()
{
    static TCompiledRepetitions1X2 compiled;
    return compiled;
}

TCompiledMonoSequenceCount1X2& CompiledMonoSequenceCount1X2()
{
    static TCompiledMonoSequenceCount1X2 compiled;
    return compiled;
}

TCompiledMonoSequenceLength1X2& CompiledMonoSequenceLength1X2()
{
    static TCompiledMonoSequenceLength1X2 compiled;
    return compiled;
}

TCompiledPairSequences1X2& CompiledPairSequences1X2()
{
    static TCompiledPairSequences1X2 compiled;
    return compiled;
}

TCompiledTripleSequences1X2& CompiledTripleSequences1X2()
{
    static TCompiledTripleSequences1X2 compiled;
    return compiled;
}

TCompiledQuadSequences1X2& CompiledQuadSequences1X2()
{
    static TCompiledQuadSequences1X2 compiled;
    return compiled;
}

bool TestConsecutiveness1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::Consecutiveness>(ctx, CompiledConsecutiveness1X2());
}

bool TestInterruptions1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::Interruptions>(ctx, CompiledInterruptions1X2());
}

bool TestSymmetries1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::Symmetries>(ctx, CompiledSymmetries1X2());
}

bool TestParallels1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::Parallels>(ctx, CompiledParallels1X2());
}

bool TestSymmetriesPlusParallels1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::SymmetriesPlusParallels>(ctx, CompiledSymmetriesPlusParallels1X2());
}

bool TestCircularConvergence1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::CircularConvergence>(ctx, CompiledCircularConvergence1X2());
}

bool TestRepetitions1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::Repetitions>(ctx, CompiledRepetitions1X2());
}

bool TestMonoSequenceCount1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::MonoSequenceCount>(ctx, CompiledMonoSequenceCount1X2());
}

bool TestMonoSequenceLength1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::MonoSequenceLength>(ctx, CompiledMonoSequenceLength1X2());
}

bool TestPairSequences1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::PairSequences>(ctx, CompiledPairSequences1X2());
}

bool TestTripleSequences1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::TripleSequences>(ctx, CompiledTripleSequences1X2());
}

bool TestQuadSequences1X2(ColumnTestContext& ctx)
{
    return TestValues<RowValues1X2::QuadSequences>(ctx, CompiledQuadSequences1X2());
}

bool TestConsecutivenessPart1X2(PartTestContext& part)
{
    // A run within the part is no longer than the column's run that holds it.
    const TCompiledConsecutiveness1X2& form = CompiledConsecutiveness1X2();
    const SignMaskTable& runs = SignTables().LongestRunTable;
    const SignMasks p = PartMasks(part);
    int total = 0;
    for (int s = 0; s < 3; ++s) {
        const int run = runs[p[size_t(s)]];
        total += run;
        if (PartOutOfReach(form, s, run, part.SecondPart, false))
            return false;
    }
    return !PartOutOfReach(form, 3, total, part.SecondPart, false);
}

bool TestInterruptionsPart1X2(PartTestContext& part)
{
    // The column's changes are those within each part and at most one between them: the first
    // part's value is at most 5 short of the column's, the second's at most 8; the longest run of
    // changes along the part is at most the column's.
    const TCompiledInterruptions1X2& form = CompiledInterruptions1X2();
    const SignMasks p = PartMasks(part);
    if (!part.Interruptions)
        return true;
    const SmallMaskTable& changes = *part.Interruptions;
    const int perSign[3] = {changes[p[0]], changes[p[1]], changes[p[2]]};
    if (PartOutOfReach(form, 0, perSign[0] + perSign[1] + perSign[2], part.SecondPart, true))
        return false;
    if (PartOutOfReach(form, 1, LongestChangeRun1X2(p, part.Width), part.SecondPart, false))
        return false;
    for (int s = 0; s < 3; ++s)
        if (PartOutOfReach(form, 2 + s, perSign[s], part.SecondPart, true))
            return false;
    return true;
}

void RegisterRowTests1X2()
{
    struct Entry {
        int Number;
        ColumnTest1X2 Test;
    };
    static constexpr Entry tests[] = {
        {4, TestConsecutiveness1X2},   {5, TestInterruptions1X2},      {6, TestSymmetries1X2},
        {7, TestParallels1X2},         {8, TestSymmetriesPlusParallels1X2},
        {9, TestCircularConvergence1X2}, {10, TestRepetitions1X2},     {11, TestMonoSequenceCount1X2},
        {12, TestMonoSequenceLength1X2}, {13, TestPairSequences1X2},   {14, TestTripleSequences1X2},
        {15, TestQuadSequences1X2},
    };
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2())
        for (const Entry& e : tests)
            if (slot.Number == e.Number)
                slot.Test = e.Test;
    for (PartTestSlot1X2& slot : PartTestTable1X2()) {
        if (slot.Number == ConditionConsecutiveness1X2) {
            slot.First = TestConsecutivenessPart1X2;
            slot.Second = TestConsecutivenessPart1X2;
        }
        if (slot.Number == ConditionInterruptions1X2) {
            slot.First = TestInterruptionsPart1X2;
            slot.Second = TestInterruptionsPart1X2;
        }
    }
}
