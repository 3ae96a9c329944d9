// The situation of the numbers, pairs and triples of the Lotto and Enalotto draws over the study
// period (frequency, delays, last and longest absence), the board of the 90 numbers on the ten wheels,
// and the lines the windows show them in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archives/archive_file.h"
#include "archives/study_ranges.h"

// The counters of one item. CurrentDelay counts the draws considered after its last appearance (all
// of them when it never came out); MaxDelay is the longest delay an appearance ended, or the current
// one when that is longer (then MaxDelayEndDate is zero); MeanDelay the draws over the frequency.
struct TSituationCounters {
    uint16_t Frequency = 0;
    uint16_t CurrentDelay = 0;
    uint16_t MaxDelay = 0;
    uint16_t MeanDelay = 0;
    TDrawDate LastDate;
    TDrawDate MaxDelayEndDate;
    friend bool operator==(const TSituationCounters&, const TSituationCounters&) = default;
};

// What a situation search counts in a draw.
enum class TSituationItems { Numbers, Pairs, Triples };

// The cell of an item: a number n at n; a pair i < j at (i-1)*90 + (j-1); a triple b < j < k at
// (b-1)*8100 + (j-1)*90 + (k-1).
constexpr size_t PairCell(int i, int j) { return size_t(i - 1) * 90 + size_t(j - 1); }
constexpr size_t TripleCell(int b, int j, int k) { return size_t(b - 1) * 8100 + PairCell(j, k); }
constexpr size_t SituationCells(TSituationItems items)
{
    return items == TSituationItems::Numbers ? 91 : items == TSituationItems::Pairs ? 8100 : 88 * 8100;
}

// The result of a scan: the counters of every cell, finished, and the draws considered.
struct TSituationTables {
    TSituationItems Items = TSituationItems::Numbers;
    std::vector<TSituationCounters> Cells;
    uint16_t DrawCount = 0;
    // Esc ended the scan: the counters are those of the draws read until then.
    bool Stopped = false;
    const TSituationCounters& Number(int n) const { return Cells[size_t(n)]; }
    const TSituationCounters& Pair(int i, int j) const { return Cells[PairCell(i, j)]; }
    const TSituationCounters& Triple(int b, int j, int k) const { return Cells[TripleCell(b, j, k)]; }
};

// Asked after every record read; true stops the scan. The year is the record's.
using TSituationProgress = std::function<bool(int year)>;

// A draw takes part when its month is chosen and its number within the year lies in the weeks.
bool DrawConsidered(const TDrawPeriodBounds& period, const TDrawArchiveRecord& draw);

// Scans the game's archive (Lotto or Enalotto) from the first draw on or after the period's start
// through the first dated on or after its end (or the archive's end). Lotto counts the chosen wheels,
// a number or a pair that came out on two wheels twice; Enalotto its six numbers, and in the number
// search the jolly too when the period asks it. Pairs and triples are made of each draw's numbers in
// ascending order. Throws std::bad_alloc when the tables cannot be had.
TSituationTables ScanSituation(const TArchive& archive, const TDrawPeriodBounds& period, TSituationItems items,
                               const TSituationProgress& progress = {});

// The board: for every number 1..90 and wheel 1..10, the frequency and the current delay, over every
// wheel whatever the period's wheels.
struct TNumbersBoard {
    std::array<std::array<uint16_t, 11>, 91> Frequency{};
    std::array<std::array<uint16_t, 11>, 91> CurrentDelay{};
    uint16_t DrawCount = 0;
    bool Stopped = false;
};
TNumbersBoard ScanNumbersBoard(const TArchive& archive, const TDrawPeriodBounds& period,
                               const TSituationProgress& progress = {});

// The free search on a group of numbers: a wheel scores in a draw when at least Minimum numbers of
// the group come out on it, the required number (when not 0) among them. Every wheel is searched.
struct TGroupSearch {
    std::array<bool, 91> Group{};
    int Minimum = 1;
    int Required = 0;
};
struct TGroupSearchResult {
    std::array<TSituationCounters, 11> Wheels{};  // wheel w at w
    uint16_t DrawCount = 0;
};
TGroupSearchResult SearchNumberGroup(const TArchive& archive, const TDrawPeriodBounds& period,
                                     const TGroupSearch& search);

// The 17-byte record of the group search dialog: six words of 15 numbers (bit k of word j the number
// 15*j + k + 1), the minimum's radio button, the required number as string[2].
constexpr size_t GroupSearchRecordSize = 17;
// The search the record asks; nothing with the reason in fault when it cannot be made: fewer than
// two numbers marked, or a required number that is not 1..90 (it joins the group when not marked).
std::optional<TGroupSearch> GroupSearchOfRecord(std::span<const uint8_t> record, std::string& fault);

std::string GroupSearchLine(int wheel, const TSituationCounters& c);

// The names of the ten wheels, "Bari" .. "Venezia".
extern const std::array<const char*, 10> WheelNames;

// "dd/mm/yyyy" right-aligned in blanks, ten characters; a zero date is " 0/ 0/   0".
std::string SituationDateText(const TDrawDate& d);
// The window lines: number, pair, triple (its counters finished), the board's two lines of a number.
std::string NumberSituationLine(int n, const TSituationCounters& c);
std::string PairSituationLine(int i, int j, const TSituationCounters& c);
std::string TripleSituationLine(int b, int j, int k, const TSituationCounters& c);
std::array<std::string, 2> NumbersBoardLines(const TNumbersBoard& board, int n);
