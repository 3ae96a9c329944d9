// The condition kinds of the sign games that the pair loop runs in their lean form, and the step of a
// test known only by its function.
#include "expand/sign_games_steps.h"

#include "expand/method_band_steps.h"
#include "expand/method_band_tests.h"
#include "expand/presence_tests_1x2.h"
#include "expand/row_tests_1x2.h"
#include "expand/sign_games_row_steps.h"

namespace {

// A variable template, so each table entry below is a plain pointer to one instantiation of
// MakeKindStep1X2. Source is bound as a function and called in SignRowsKind1X2::Take, so the
// compiled rows are copied when a step is made, not when the table is built; a change to the rows
// afterwards does not reach a step already made.
template <class Compiled, Compiled& (*Source)(), class Values>
constexpr ColumnStepMaker1X2 RowStep = MakeKindStep1X2<SignRowsKind1X2<Compiled, Source, Values>>;

// The fallback for a test with no per-part values: it ignores both part entries and leaves every
// decision to Exact. NeedsExact keeps its default of true, which this step depends on, because its
// Screen settles nothing.
class FunctionStep final : public ColumnStep1X2 {
public:
    explicit FunctionStep(ColumnTest1X2 test) : test_(test) { Screens = false; }

    // Copies forward one index at a time, so out may be the same array as in. Here in must not be
    // null; the null form belongs to ScreenColumns, whose inherited version hands this method one
    // entry at a time and so keeps each column too.
    size_t Screen(uint32_t, const uint32_t* in, size_t count, uint32_t* out) const override
    {
        for (size_t k = 0; k < count; ++k)
            out[k] = in[k];
        return count;
    }
    // The entry numbers go unused: the test reads the column from ctx.TestColumn, which the caller
    // must have filled for this very pair.
    bool Exact(uint32_t, uint32_t, ColumnTestContext& ctx) const override { return test_(ctx); }

private:
    ColumnTest1X2 test_;
};

}  // namespace

// The Test of an entry is what a condition's slot is compared with, so it must be the very
// function the slot normally holds; with another one there the lean form is not taken. The table
// is static, so the span stays valid after the return.
std::span<const ColumnStepKind1X2> ColumnStepKinds1X2()
{
    // One entry per kind, in any order: the loop keeps the order of the conditions' numbers.
    static const ColumnStepKind1X2 kinds[] = {
        {ConditionPresences1X2, TestPresences1X2, MakePresencesStep1X2},
        {ConditionCPDFormula1X2, TestCPDFormula1X2, MakeCPDFormulaStep1X2},
        {ConditionFuturoGroups, TestFuturoGroups, MakeFuturoStep1X2},
        {ConditionSectionGroups, TestSectionGroups, MakeSectionStep1X2},
        {ConditionMatchPairsTotip, TestMatchPairsTotip, MakeMatchPairsStep1X2},
        {ConditionConsecutiveness1X2, TestConsecutiveness1X2,
         RowStep<TCompiledConsecutiveness1X2, CompiledConsecutiveness1X2, RowValues1X2::Consecutiveness>},
        {ConditionInterruptions1X2, TestInterruptions1X2,
         RowStep<TCompiledInterruptions1X2, CompiledInterruptions1X2, RowValues1X2::Interruptions>},
        {ConditionSymmetries1X2, TestSymmetries1X2,
         RowStep<TCompiledSymmetries1X2, CompiledSymmetries1X2, RowValues1X2::Symmetries>},
        {ConditionParallels1X2, TestParallels1X2,
         RowStep<TCompiledParallels1X2, CompiledParallels1X2, RowValues1X2::Parallels>},
        {ConditionSymmetriesPlusParallels1X2, TestSymmetriesPlusParallels1X2,
         RowStep<TCompiledSymmetriesPlusParallels1X2, CompiledSymmetriesPlusParallels1X2,
                 RowValues1X2::SymmetriesPlusParallels>},
        {ConditionCircularConvergence1X2, TestCircularConvergence1X2,
         RowStep<TCompiledCircularConvergence1X2, CompiledCircularConvergence1X2, RowValues1X2::CircularConvergence>},
        {ConditionRepetitions1X2, TestRepetitions1X2,
         RowStep<TCompiledRepetitions1X2, CompiledRepetitions1X2, RowValues1X2::Repetitions>},
        {ConditionMonoSequenceCount1X2, TestMonoSequenceCount1X2,
         RowStep<TCompiledMonoSequenceCount1X2, CompiledMonoSequenceCount1X2, RowValues1X2::MonoSequenceCount>},
        {ConditionMonoSequenceLength1X2, TestMonoSequenceLength1X2,
         RowStep<TCompiledMonoSequenceLength1X2, CompiledMonoSequenceLength1X2, RowValues1X2::MonoSequenceLength>},
        {ConditionPairSequences1X2, TestPairSequences1X2,
         RowStep<TCompiledPairSequences1X2, CompiledPairSequences1X2, RowValues1X2::PairSequences>},
        {ConditionTripleSequences1X2, TestTripleSequences1X2,
         RowStep<TCompiledTripleSequences1X2, CompiledTripleSequences1X2, RowValues1X2::TripleSequences>},
        {ConditionQuadSequences1X2, TestQuadSequences1X2,
         RowStep<TCompiledQuadSequences1X2, CompiledQuadSequences1X2, RowValues1X2::QuadSequences>},
    };
    return kinds;
}

// The caller owns the step. The test itself is first called from Exact, not here.
std::unique_ptr<ColumnStep1X2> MakeFunctionStep1X2(ColumnTest1X2 test)
{
    return std::make_unique<FunctionStep>(test);
}
