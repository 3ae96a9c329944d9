// What the archives keep for the whole run besides the records of the configuration file: the
// working bounds of the study interval and of the study period, set before each study from the
// stored texts and read by the scans.
#pragma once

#include <cstdint>

#include "archives/study_ranges.h"

struct TArchiveState {
    // The study interval of the current game as numbers (ParseStudyInterval): the first years of the
    // start and end seasons (Totocalcio, Totogol), the years (Totip), the contests (Tris). Compare
    // them with SeasonYear of a record, or with the Tris contest.
    uint16_t StudyFirstSeason = 0;
    uint16_t StudyLastSeason = 0;
    // The study period of Lotto or Enalotto as the last CheckStudyPeriod left it.
    TDrawPeriodBounds ActiveDrawPeriod;
};

TArchiveState& ArchiveState();
