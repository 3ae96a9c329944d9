// The archive statistics of the sign games' signs.
#include "archives/statistic_percentages.h"

TStatisticPercentages1X2& StatisticPercentages()
{
    static TStatisticPercentages1X2 percentages;
    return percentages;
}
