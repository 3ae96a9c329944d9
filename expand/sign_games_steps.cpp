// The condition kinds of the sign games that the pair loop runs in their lean form, and the step of a
// test known only by its function.
#include "expand/sign_games_steps.h"

#include "expand/method_band_steps.h"
#include "expand/method_band_tests.h"
#include "expand/presence_tests_1x2.h"

namespace {

class FunctionStep final : public ColumnStep1X2 {
public:
    explicit FunctionStep(ColumnTest1X2 test) : test_(test) { Screens = false; }

    size_t Screen(uint32_t, const uint32_t* in, size_t count, uint32_t* out) const override
    {
        for (size_t k = 0; k < count; ++k)
            out[k] = in[k];
        return count;
    }
    bool Exact(uint32_t, uint32_t, ColumnTestContext& ctx) const override { return test_(ctx); }

private:
    ColumnTest1X2 test_;
};

}  // namespace

std::span<const ColumnStepKind1X2> ColumnStepKinds1X2()
{
    // One entry per kind, in any order: the loop keeps the order of the conditions' numbers.
    static const ColumnStepKind1X2 kinds[] = {
        {ConditionPresences1X2, TestPresences1X2, MakePresencesStep1X2},
        {ConditionCPDFormula1X2, TestCPDFormula1X2, MakeCPDFormulaStep1X2},
        {ConditionFuturoGroups, TestFuturoGroups, MakeFuturoStep1X2},
        {ConditionSectionGroups, TestSectionGroups, MakeSectionStep1X2},
        {ConditionMatchPairsTotip, TestMatchPairsTotip, MakeMatchPairsStep1X2},
    };
    return kinds;
}

std::unique_ptr<ColumnStep1X2> MakeFunctionStep1X2(ColumnTest1X2 test)
{
    return std::make_unique<FunctionStep>(test);
}
