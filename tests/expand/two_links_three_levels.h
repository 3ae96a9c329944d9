// The working copies of two Links and three recovery levels, for the tests and the benchmark of the
// sign games: Link 1 must have exactly one row held; Link 2 at most one held, one miss allowed, 2..6
// points; levels 1..3 at most one miss each, and the given number of misses in all.
#pragma once

#include <memory>

#include "expand/link_bookkeeping.h"

inline LinkWorkingCopies TwoLinksThreeLevels(uint16_t missesInAll)
{
    auto limits = std::make_shared<LinkLimitTables>();
    limits->LinkLimits[1] = {1, 1, 0, 0, PointSumLimit};
    limits->LinkLimits[2] = {0, 1, 1, 2, 6};
    limits->LinksInUse = {2, 1};
    for (int level = 1; level <= 3; ++level)
        limits->RecoveryLevelLimits[size_t(level)] = {0, 1};
    limits->RecoveryLevelLimits[RecoveryLevelCount + 1] = {0, missesInAll};
    limits->LevelsInUse = {3, 2, 1};
    LinkWorkingCopies copies;
    copies.LinkUpperBound = 3;
    copies.HighestRecoveryLevel = 3;
    copies.Limits = limits;
    return copies;
}
