// The weekly data's state.
#include "core/weekly_data_state.h"

TWeeklyDataState& WeeklyDataState()
{
    static TWeeklyDataState state;
    return state;
}
