// The measures of a Totogol result (its winning boxes, normally eight of 32) that the season summary
// and the Totogol studies show: the sum, the distances between neighbouring winning boxes, the
// longest run of adjacent boxes, the symmetric and parallel pairs, the interruptions.
#pragma once

#include <cstdint>

#include "archives/archive_records.h"

// The slip of 32 boxes pairs box b with 33-b (symmetries) and with b+16 (parallels); the earlier
// slip of 30 boxes paired b with 31-b and with b+15. The symmetries follow the 32-box slip from
// contest 17 of season 1998/99, the parallels from contest 14 of it; both in every later season.
bool SymmetriesOnSlip32(const TSeasonArchiveRecord& r);
bool ParallelsOnSlip32(const TSeasonArchiveRecord& r);

// Each reads the record's winning boxes in ascending order.
uint8_t ResultSumTotogol(const TSeasonArchiveRecord& r);            // 0 without boxes
uint8_t ResultMinDistanceTotogol(const TSeasonArchiveRecord& r);    // 32 with fewer than two boxes
uint8_t ResultMaxDistanceTotogol(const TSeasonArchiveRecord& r);    // 0 with fewer than two boxes
// The last winning box less the first; with fewer than two boxes the first box's number less 1, 32
// without boxes.
uint8_t ResultGlobalDistanceTotogol(const TSeasonArchiveRecord& r);
uint8_t ResultLongestRunTotogol(const TSeasonArchiveRecord& r);     // at least 1
uint8_t ResultSymmetriesTotogol(const TSeasonArchiveRecord& r);
uint8_t ResultParallelsTotogol(const TSeasonArchiveRecord& r);
uint8_t ResultInterruptionsTotogol(const TSeasonArchiveRecord& r);  // neighbours more than one apart
