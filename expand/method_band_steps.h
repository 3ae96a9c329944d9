// The lean form of the Futuro, Section and Totip match-pair tests for the pair loop: each part entry
// gives every group of matches its share of the group's combination code, the two shares of a column
// add up to its codes, and the bands are judged all at once as bits, the limits from the ranks of the
// codes.
#pragma once

#include <memory>
#include <span>

#include "core/run_records.h"
#include "expand/sign_conditions.h"

class ColumnStep1X2;

std::unique_ptr<ColumnStep1X2> MakeFuturoStep1X2(const SignConditionSetup& setup,
                                                 std::span<const PartColumnEntry> first,
                                                 std::span<const PartColumnEntry> second);
std::unique_ptr<ColumnStep1X2> MakeSectionStep1X2(const SignConditionSetup& setup,
                                                  std::span<const PartColumnEntry> first,
                                                  std::span<const PartColumnEntry> second);
std::unique_ptr<ColumnStep1X2> MakeMatchPairsStep1X2(const SignConditionSetup& setup,
                                                     std::span<const PartColumnEntry> first,
                                                     std::span<const PartColumnEntry> second);
