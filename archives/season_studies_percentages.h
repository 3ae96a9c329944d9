// The archive sign percentages of Totocalcio and Totip (command 6037, and the automatic forecast's
// statistics mode): for every match, a share of each sign that weighs how often it came out there
// over the whole archive against how long it has been missing lately.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "archives/archive_file.h"
#include "archives/statistic_percentages.h"

// The weight of a gap of n contests: 100 x (1 - (2/3)^n), the chance in per cent that a sign of
// probability one third comes out within n contests.
double GapWeight(int n);

// The percentages of an archive of the game, from its complete results only (a result with a match
// without sign is not a contest to count); nothing when it has none. A sign that never came out at
// a match weighs nothing there; a match where no sign weighs anything gets 33, 33 and 34.
std::optional<TStatisticPercentages1X2> ArchiveSignPercentages(const TArchive& archive, int positions);

// StatisticPercentages() of the current game from its archive; the archive is read again only when
// its file has changed. With show, the percentages are shown, and an archive that cannot be read or
// holds no complete result is told; without, nothing is shown (Computed stays false then).
void ComputeStatisticPercentages1X2(bool show);
