// The 44 studies of the Totogol archive (commands 6301-6345 but 6337): for every value a measure of
// the winning boxes took over the study interval (or every box, or every position), how often it
// came out, how often in the archive's last season, how long it has been missing, its longest
// absence and its longest run of outings in a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "archives/season_studies_frame.h"

constexpr uint8_t TotogolStudyKinds = 44;

// The counters of one value.
struct TTotogolTallyEntry {
    uint32_t Frequency = 0;
    uint32_t SeasonFrequency = 0;  // over the contests of the archive's last season
    size_t Delay = 0;              // contests since its last outing, from the interval's start
    size_t MaxDelay = 0;
    size_t CurrentRun = 0;
    size_t MaxRun = 0;  // the longest run of outings in consecutive contests
};

// The values low..high of a kind. A record is studied when it names winning boxes: one whose result
// is not known yet is not a contest of the study.
class TTotogolStudyTally {
public:
    TTotogolStudyTally(int low, int high);
    // The value came out in the record (an outing outside low..high is counted nowhere), or did not.
    void Occur(int value, bool lastSeason);
    void Miss(int value);
    // One value of the record: it came out, every other one of the range did not.
    void Single(int value, bool lastSeason);
    void Advance() { ++records_; }
    // After the pass: the longest absences and runs closed.
    void Finish();

    int Low() const { return low_; }
    int High() const { return high_; }
    size_t Tallied() const { return records_; }
    const TTotogolTallyEntry& Entry(int value) const { return entries_[size_t(value - low_)]; }

private:
    int low_, high_;
    size_t records_ = 0;
    std::vector<TTotogolTallyEntry> entries_;
};

// The study of a kind (1..44) over the input; the list line of every value that came out.
TStudyResult TotogolStudyResult(uint8_t kind, const TSeasonStudyInput& in);
// The title of a kind's window, in code page 437 ("Consecutività Pari").
std::string TotogolStudyTitle(uint8_t kind);

// The study entry of the command table and of the studies panel.
void StudyArchiveTotogol(uint8_t kind);
