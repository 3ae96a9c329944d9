// The column tests of the sign games' filter lists: filter columns, points columns and weight
// columns walk their compiled records and count each on its Link with the record's weight; the
// part tests that the pre-filter of the two-part expansion runs for the filter and points columns.
//
// In the pair loop, where a column that fails is simply dropped, the filter and points columns
// first ask an index worked out once per first part: the second parts that some record rejects
// outright (a miss that its Link cannot absorb), so that such columns are refused without walking
// the records. A column the index does not refuse gets the whole walk.
#pragma once

#include <cstdint>

#include "expand/filter_list_records_1x2.h"
#include "expand/sign_conditions.h"

// The values the records measure on a column (three sign masks).
uint16_t FilterColumnValue1X2(const FilterColumnRecord1X2& r, const SignMasks& column, int n);
// The run measure of a filter column for its value (quantity, interruptions, symmetries,
// parallels; the consecutiveness has none).
uint8_t FilterColumnRun1X2(const FilterColumnRecord1X2& r, const SignMasks& column, int n);
uint16_t PointsColumnValue1X2(const PointsColumnRecord1X2& r, const SignMasks& column);
uint16_t WeightColumnValue1X2(const WeightColumnRecord1X2& r, const SignMasks& column, int n);

// The common end of a record: its points to the Link's point sum (unless skipped), its weight to
// the held or missed count, a held filter column or sequence also to the single-point counter.
// False when the Link refuses the count.
bool CountFilterRecord1X2(ColumnLinkBookkeeping& links, uint8_t link, uint8_t weight, uint16_t points,
                          bool addPoints, bool held, bool singlePoint);
// The verdict of a value: 0 misses, 1 holds, else one miss of its level, which holds while the
// level allows it.
bool VerdictHolds1X2(ColumnLinkBookkeeping& links, uint8_t verdict);

bool TestFilterColumns1X2(ColumnTestContext& ctx);
bool TestPointsColumns1X2(ColumnTestContext& ctx);
bool TestWeightColumns1X2(ColumnTestContext& ctx);

// The part tests: the quantity filter columns and the points columns whose count on the part
// already lies past their highest value or below the part's minimum miss for every column made
// with the part; their weights counted as misses reject the part when the Link cannot take them.
bool TestFilterColumnsPart1X2(PartTestContext& part);
bool TestPointsColumnsPart1X2(PartTestContext& part);

// Puts the filter, points, weight and sequence tests and the two part tests into the tables.
void RegisterFilterListTests1X2();
