// VELMAR.SET, the weekly data of every game between runs: ten blocks and no header, 4,758 bytes,
// with the Totip record twice and the Totogol and Lindoret records both in their older and their
// full form, so that older readers find what they know where they look for it.
#pragma once

#include <cstdint>

#include "core/weekly_data_records.h"

constexpr int32_t WeeklyDataFileSize = 4758;

// Reads a whole file into data. Files of older layouts end at 2000, 2360, 2721, 2882, 3152 or 3454
// bytes; the records they lack come out empty, and the Totogol record is the first 864 bytes of the
// record as they stand, with matches 31 and 32 and the percentages emptied when the file goes on to
// the Tris record but lacks the whole Totogol record. Any other shortfall leaves the stream in error.
void ReadWeeklyDataFile(TStream& s, TWeeklyData& data);
void WriteWeeklyDataFile(TStream& s, const TWeeklyData& data);
