// The percentage-sum and logarithm-sum tests of the sign games.
#include "expand/sum_tests_1x2.h"

// One instance for the whole program, handed out by reference. Until it is filled its
// IntervalCount is 0, and TestSum1X2 then rejects every column.
TCompiledSumCondition1X2& CompiledPercentageSum1X2()
{
    static TCompiledSumCondition1X2 compiled;
    return compiled;
}

TCompiledSumCondition1X2& CompiledLogarithmSum1X2()
{
    static TCompiledSumCondition1X2 compiled;
    return compiled;
}

// Where intervals overlap, the order decides: with 200..260 at level 3 before 240..300 at level 0,
// a sum of 250 counts a miss of level 3 and the second interval is not looked at.
bool TestSum1X2(const TCompiledSumCondition1X2& compiled, ColumnTestContext& ctx)
{
    const TSumConditionTable& t = compiled.Table;
    const uint16_t sum = t.SumOf(ctx.TestColumn);
    // The second bound keeps i inside the five-entry arrays whatever the count says.
    for (size_t i = 0; i < compiled.IntervalCount && i < SumIntervalsMax; ++i)
        if (t.Min[i] <= sum && sum <= t.Max[i])
            return t.Level[i] == 0 || ctx.Links.CountRecoveryLevelMiss(t.Level[i]);
    return false;
}

bool TestPercentageSum1X2(ColumnTestContext& ctx)
{
    return TestSum1X2(CompiledPercentageSum1X2(), ctx);
}

bool TestLogarithmSum1X2(ColumnTestContext& ctx)
{
    return TestSum1X2(CompiledLogarithmSum1X2(), ctx);
}

// Slots with other numbers stay as they are, and a repeated call changes nothing.
void RegisterSumTests1X2()
{
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (slot.Number == ConditionPercentageSum1X2)
            slot.Test = TestPercentageSum1X2;
        if (slot.Number == ConditionLogarithmSum1X2)
            slot.Test = TestLogarithmSum1X2;
    }
}
