// The studies of the Lotto and Enalotto draw archives: one characteristic of every counted wheel or
// draw (even numbers, sums, distances, positions, ...) tallied value by value over the study period,
// with its frequency, delays and streaks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"

// The counters of one study: per value 0..525 how often it occurred, the events since it last did,
// its longest absence, its current and its longest streak.
struct TDrawStudyTally {
    static constexpr int Values = 526;
    uint32_t EventCount = 0;
    std::array<uint32_t, Values> Frequency{};
    std::array<uint32_t, Values> Delay{};
    std::array<uint32_t, Values> MaxDelay{};
    std::array<uint32_t, Values> Run{};
    std::array<uint32_t, Values> MaxRun{};
    int Low = 0;
    int High = 0;
    // The events a mean gap is measured over, when not EventCount (the Tris study: every record of
    // the archive).
    uint32_t GapEvents = 0;

    // The range of the values shown, then cleared.
    void Start(int low, int high);
    // One event of value x; a value outside 0..525 is counted as an event only.
    void Tally(int x) { Tally(&x, 1); }
    // One event in which every one of the values occurred.
    void Tally(const int* x, int count);
    // After the pass: no streak for an absent value, the current absence and streak as the longest
    // when they are.
    void Close();
    // The current absence measured in mean gaps.
    double CycleRatio(int u) const;
};

// What a kind (1..25) studies: its window title (in the screen code page), the values shown for each game, and the help context
// of its list (0 for the list box's own).
struct TDrawStudyKind {
    const char* Title;
    int LowLotto, HighLotto, LowEnalotto, HighEnalotto;
    uint16_t HelpCtx;
    // The routine that gives the value of an event x[0..k-1] (numbers in stored order).
    int (*Value)(int kind, const uint8_t* x, int k);
};
const TDrawStudyKind& DrawStudyKind(int kind);

// The value of one event for the kind; Enalotto events have six numbers, Lotto wheels five.
int DrawStudyValue(int kind, const uint8_t* x, int k);

// The study of the kind over the archive's draws in the period: Lotto one event per chosen wheel
// with a draw, Enalotto one per draw (without the jolly).
TDrawStudyTally StudyDrawArchive(const TArchive& archive, const TDrawPeriodBounds& period, int kind);

// One line per value of the range that occurred, in value order: ">>" when the value has been absent
// longer than its mean gap, the value, frequency, delay, the delay in gaps, the longest delay, the
// current and the longest streak.
std::vector<std::string> DrawStudyLines(const TDrawStudyTally& tally);

// The study window of the dialog key: its title, the lines in a list under the heading (texts in the
// screen code page).
void RunDrawStudyWindow(std::string_view key, std::string_view title, const std::vector<std::string>& lines,
                        std::string_view heading, uint16_t helpCtx);

// Command 6502..6543: the study of the kind for the current game, shown in its window.
void StudyArchiveLottoEnalotto(uint8_t kind);

// The Tris study of a kind (1..14): its title, the values shown, the heading of its list and the help
// context of the list.
struct TTrisStudyKind {
    const char* Title;
    int Low, High;
    const char* Heading;
    uint16_t HelpCtx;
};
const TTrisStudyKind& TrisStudyKind(int kind);
// The values of one contest for the kind (three for kind 4, the horses placed; one otherwise).
std::vector<int> TrisStudyValues(int kind, int h1, int h2, int h3);
// The contests first..last of the race types (bit t for type t), from the first numbered first or
// later; the mean gaps over every record of the archive.
TDrawStudyTally StudyTrisArchive(const TArchive& archive, int first, int last, uint8_t raceTypes, int kind);
std::vector<std::string> TrisStudyLines(const TDrawStudyTally& tally, int kind);
// Command 6401..6414: the study of the kind shown in its window.
void StudyArchiveTris(uint8_t kind);

// What kind 25 says for Lotto.
std::string SixthPositionLottoMessage();
