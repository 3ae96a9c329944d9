// The access rules every command shares on the draw archives of Lotto and Enalotto: the last draw's
// date, the first draw on or after a date, the proposed date and numbering of the next draw, and the
// draws as the viewers and the printouts write them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"

// The index of the first draw dated on or after the date; Count() when there is none.
size_t SeekArchiveToDate(const TArchive& archive, const TDrawDate& date);

// The last draw's date; nothing for an empty archive.
std::optional<TDrawDate> LastDrawDate(const TArchive& archive);

// The next draw after the last one: its number one more, its date three days on when that number is
// even and four when it is odd (the draws alternate the two gaps), the number within the year one
// more, or 1 in a new year. Nothing for an empty archive.
struct TProposedDraw {
    TDrawDate Date;
    uint16_t DrawNumber = 0;
    uint16_t DrawOfYear = 0;
};
std::optional<TProposedDraw> ProposeNextDraw(const TArchive& archive);

// The numbering of a new draw dated date, from the draws before it: the number after the last
// draw's, the number within the year after the last draw of the same year (1 for the first of its
// year). Counted from the date entered, not from the proposal.
TProposedDraw NumberingOfNewDraw(const TArchive& archive, const TDrawDate& date);

// The record of the stored draw dated date; nothing when no draw has that date.
std::optional<size_t> FindDrawByDate(const TArchive& archive, const TDrawDate& date);

// The 17-character labels of the ten wheels ("        BARI     "), in their order, and the names.
std::string WheelLabel(int wheel);  // 1..10
std::string WheelName(int wheel);   // "BARI", ...
