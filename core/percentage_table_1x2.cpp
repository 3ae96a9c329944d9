// The tables of the current sign game's percentages, kept with the data every floor reads.
#include "core/percentage_table_1x2.h"

TPercentageTable1X2& PercentageTable1X2()
{
    static TPercentageTable1X2 table;
    return table;
}

TBVSRankRows& BVSRankRows()
{
    static TBVSRankRows rows{};
    return rows;
}
