// The condition store of a test with a week of percentages (tests/support/percentage_week.h) set
// into the weekly data, and everything the week fills cleared after it.
#pragma once

#include "core/weekly_data_state.h"
#include "tests/conditions/condition_fixture.h"
#include "tests/support/percentage_week.h"

class PercentageWeekTest : public ConditionTest {
protected:
    void TearDown() override
    {
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
        PercentageTable1X2() = TPercentageTable1X2{};
        BVSRankRows() = TBVSRankRows{};
        ConditionTest::TearDown();
    }
};
