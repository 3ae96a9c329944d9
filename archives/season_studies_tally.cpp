// The tally of the sign games' studies.
#include "archives/season_studies_tally.h"

#include "core/formatting.h"

// Keeps frequencies and gaps for a grid of columns and values, stored row by row in one vector.
// For each record the caller counts its values and then calls Advance; after the last one it calls
// Close, which completes the longest gaps. Delays and ratios are derived on request from the last
// index and the number of records.
TStudyTally::TStudyTally(int columns, int values)
    : columns_(columns), values_(values), entries_(size_t(columns) * size_t(values))
{
}

void TStudyTally::Count(int column, int value, bool lastSeason)
{
    if (column < 0 || column >= columns_ || value < 0 || value >= values_) return;
    // With 10 values in a column, value 3 of column 2 is entry 23.
    TStudyTallyEntry& e = entries_[size_t(column) * size_t(values_) + size_t(value)];
    ++e.Frequency;
    if (lastSeason) ++e.SeasonFrequency;
    // the gap before the first outing is counted from index 0
    const size_t gap = records_ - e.LastIndex;
    if (gap > e.MaxGap) e.MaxGap = gap;
    e.LastIndex = records_;
}

// Count measures a gap only when the value returns, so the absence still open at the end is added
// here. A value never out has index 0 and gets the full T.
void TStudyTally::Close()
{
    const size_t t = Last();
    for (TStudyTallyEntry& e : entries_)
        if (t - e.LastIndex > e.MaxGap) e.MaxGap = t - e.LastIndex;
}

const TStudyTallyEntry& TStudyTally::Entry(int column, int value) const
{
    return entries_[size_t(column) * size_t(values_) + size_t(value)];
}

size_t TStudyTally::Delay(int column, int value) const
{
    return Last() - Entry(column, value).LastIndex;
}

double TStudyTally::CycleRatio(int column, int value) const
{
    const TStudyTallyEntry& e = Entry(column, value);
    if (e.Frequency == 0 || records_ == 0) return 0.0;
    return double(Delay(column, value)) * double(e.Frequency) / double(records_);
}

bool TStudyTally::Overdue(int column, int value) const
{
    const TStudyTallyEntry& e = Entry(column, value);
    // Compares whole numbers, without rounding: delay 12 and frequency 5 over 50 records give 60 >
    // 50.
    return e.Frequency != 0 && RatioAboveOne(uint64_t(Delay(column, value)) * e.Frequency, records_);
}

std::string TStudyTally::CellText(int column, int value) const
{
    const TStudyTallyEntry& e = Entry(column, value);
    const std::string ratio =
        e.Frequency == 0 ? " 0.0" : TenthsText(uint64_t(Delay(column, value)) * e.Frequency, records_, 4);
    return RightAligned(e.Frequency, 3) + " (" + RightAligned(e.SeasonFrequency, 3) + ")" +
           RightAligned(int64_t(Delay(column, value)), 4) + " " + RightAligned(int64_t(e.MaxGap), 4) + " " + ratio;
}

std::string TenthsText(uint64_t numerator, uint64_t denominator, size_t width)
{
    // worked out in whole numbers: no tenth is lost to the binary form of the quotient
    const uint64_t tenths = denominator == 0 ? 0 : (20 * numerator + denominator) / (2 * denominator);
    std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

char StudyValueChar(int value)
{
    if (value >= 0 && value <= 9) return char('0' + value);
    // 55 + 10 is the code of "A".
    return char(55 + value);
}
