// The counters of a study of the Totocalcio and Totip archives: for every column and value, how often
// the value came out over the studied contests, how often in the archive's last season, when it came
// out last and its longest absence; and the 23-character cell that shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TStudyTallyEntry {
    uint32_t Frequency = 0;
    uint32_t SeasonFrequency = 0;  // over the contests of the archive's last season
    size_t LastIndex = 0;          // the index of the latest outing; 0 before any
    size_t MaxGap = 0;
};

// The records are counted by their index among the tallied ones, from 0; positions and counts are
// as wide as the archive.
class TStudyTally {
public:
    TStudyTally(int columns, int values);

    int Columns() const { return columns_; }
    int Values() const { return values_; }

    // One outing of value in column for the record being tallied. A value outside 0..Values()-1 is
    // counted nowhere.
    void Count(int column, int value, bool lastSeason);
    // After every column of the record.
    void Advance() { ++records_; }
    // After the pass: every absence up to the last tallied record closes its gap.
    void Close();

    size_t Tallied() const { return records_; }
    // The index of the last tallied record (T); 0 when none was.
    size_t Last() const { return records_ ? records_ - 1 : 0; }

    const TStudyTallyEntry& Entry(int column, int value) const;
    size_t Delay(int column, int value) const;
    // Delay / (tallied records / Frequency): above 1.0 the value has been missing for longer than its
    // mean gap. 0 when the value never came out.
    double CycleRatio(int column, int value) const;
    bool Overdue(int column, int value) const;

    // Frequency in 3, " (", season frequency in 3, ")", delay in 4, " ", longest gap in 4, " ", the
    // cycle ratio with one decimal in 4 (" 0.0" for a value never out); wider numbers are not cut.
    std::string CellText(int column, int value) const;

private:
    int columns_, values_;
    size_t records_ = 0;
    std::vector<TStudyTallyEntry> entries_;
};

// numerator / denominator with one decimal, halves upwards, right-aligned in width ("0.6", " 0.0");
// a zero denominator gives 0.0.
std::string TenthsText(uint64_t numerator, uint64_t denominator, size_t width);
// Whether numerator / denominator is above 1.
inline bool RatioAboveOne(uint64_t numerator, uint64_t denominator)
{
    return denominator != 0 && numerator > denominator;
}

// A value of a one-character cell: its digit, and from 10 on a letter (10 "A", 11 "B", ...).
char StudyValueChar(int value);
