// The week of technical percentages that the method tests work out by hand: every match 50/30/20
// but trio 1, whose matches are 60/30/10, 40/40/20 and 70/20/10.
#pragma once

#include "expand/method_ranking.h"

inline TMatchPercentages HandWeek()
{
    TMatchPercentages p{};
    for (auto& m : p)
        m = {50, 30, 20};
    p[0] = {60, 30, 10};
    p[1] = {40, 40, 20};
    p[2] = {70, 20, 10};
    return p;
}
