// The analysis of an expansion: the counter records of the four game families, the measures each
// game's selection word turns on, and the reset before an analysed run. The records keep the counts
// of the last analysed run of their games, with the number of columns counted, until the next one.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/sign_columns.h"

// ---- The selection bits of AnalysisSelection, per family. ----

// Totocalcio and Totip; the signs per position are always counted.
enum : uint16_t {
    AnalysisPoints1X2 = 1u << 0,
    AnalysisSignTotals1X2 = 1u << 1,
    AnalysisFormula1X2 = 1u << 2,
    AnalysisCPDFormula1X2 = 1u << 3,
    AnalysisLongestRuns1X2 = 1u << 4,
    AnalysisInterruptions1X2 = 1u << 5,
    AnalysisSymmetries1X2 = 1u << 6,
    AnalysisParallels1X2 = 1u << 7,
    AnalysisSymmetriesPlusParallels1X2 = 1u << 8,
    AnalysisConvergence1X2 = 1u << 9,
    AnalysisRepetitions1X2 = 1u << 10,
    AnalysisSequences1X2 = 1u << 11,
    AnalysisGroups1X2 = 1u << 12,
};

// Totogol; boxes, positions and interruptions are always counted.
enum : uint16_t {
    AnalysisPointsTotogol = 1u << 0,
    AnalysisEvenOddTotogol = 1u << 1,
    AnalysisSumTotogol = 1u << 2,
    AnalysisRemaindersTotogol = 1u << 3,
    AnalysisDistancesTotogol = 1u << 4,
    AnalysisConsecutivesTotogol = 1u << 5,
    AnalysisSymmetriesParallelsTotogol = 1u << 6,
    AnalysisPercentageSumsTotogol = 1u << 7,
};

// Tris; the horses by placing are always counted.
enum : uint16_t {
    AnalysisPointsTris = 1u << 0,
    AnalysisEvenOddTris = 1u << 1,
    AnalysisRisingFallingTris = 1u << 2,
    AnalysisSumTris = 1u << 3,
    AnalysisProductTris = 1u << 4,
    AnalysisRemaindersTris = 1u << 5,
    AnalysisDistancesTris = 1u << 6,
    AnalysisPercentageSumTris = 1u << 7,
};

// Lotto and Enalotto; the numbers and the numbers per position are always counted.
enum : uint16_t {
    AnalysisEvenOddNumbers = 1u << 0,
    AnalysisWhiteBlackNumbers = 1u << 1,
    AnalysisSumNumbers = 1u << 2,
    AnalysisRemaindersNumbers = 1u << 3,
    AnalysisDistancesNumbers = 1u << 4,
    AnalysisConsecutivesNumbers = 1u << 5,
    AnalysisInterruptionsNumbers = 1u << 6,
    AnalysisSymmetriesNumbers = 1u << 7,
    AnalysisParallelsNumbers = 1u << 8,
    AnalysisPercentageSumNumbers = 1u << 9,
};

// ---- The records. ----
// Every table is indexed by the value it counts (an index range a..b of a measure is an array of
// b + 1 entries, those below a never counted). The counters of a record are in its Counts, all
// unsigned 32-bit except those of Tris, so that the counts of two runs' parts can be added.

// The sign codes of the per-sign tables of Totocalcio and Totip: 1 for sign 1, 2 for X, 4 for 2, at
// index code - 1 (index 2, code 3, is never counted).
constexpr int SignCodeIndex(int sign)
{
    return sign == SignOne ? 0 : sign == SignX ? 1 : 3;
}

// One formula: the count of signs 1, X and 2.
struct TFormula1X2 {
    uint8_t Ones = 0, Xs = 0, Twos = 0;
};

struct TAnalysis1X2Counts {
    std::array<std::array<uint32_t, 4>, 14> SignCounts{};  // [position 1..13][sign code - 1]
    std::array<uint32_t, 14> PointsCounts{};
    std::array<std::array<uint32_t, 14>, 4> SignTotalCounts{};     // [sign code - 1][0..13]
    std::array<std::array<uint32_t, 14>, 4> LongestSignRunCounts{};
    std::array<uint32_t, 106> FormulaCounts{};  // [1..105], the entry of FormulaTable
    std::array<std::array<std::array<uint32_t, 3>, 3>, 3> CPDFormulaCounts{};
    std::array<uint32_t, 14> LongestRunSumCounts{};
    std::array<uint32_t, 13> ChangeCounts{};
    std::array<uint32_t, 13> LongestChangeRunCounts{};
    std::array<std::array<uint32_t, 7>, 3> SignRunEndCounts{};  // [sign 1, X, 2][0..6]
    std::array<uint32_t, 7> SymmetricPairCounts{};
    std::array<uint32_t, 7> LongestSymmetricRunCounts{};
    std::array<std::array<uint32_t, 7>, 3> SignSymmetricPairCounts{};
    std::array<uint32_t, 7> ParallelPairCounts{};
    std::array<uint32_t, 7> LongestParallelRunCounts{};
    std::array<std::array<uint32_t, 7>, 3> SignParallelPairCounts{};
    std::array<uint32_t, 13> SymmetricParallelCounts{};
    std::array<uint32_t, 7> SymmetricParallelTripleCounts{};
    std::array<uint32_t, 14> CentreDirectCounts{};
    std::array<uint32_t, 14> CentreInverseCounts{};
    std::array<uint32_t, 14> ArmsDirectCounts{};
    std::array<uint32_t, 14> ArmsInverseCounts{};
    std::array<uint32_t, 14> RepetitionCounts{};
    std::array<uint32_t, 14> LongestRepetitionRunCounts{};
    std::array<std::array<uint32_t, 14>, 7> RunLengthCounts{};  // [length 1..7 - 1][0..13]
    std::array<uint32_t, 14> EvenLengthRunCounts{};
    std::array<uint32_t, 14> OddLengthRunCounts{};
    std::array<std::array<uint32_t, 8>, 3> SignRunCounts{};  // [sign 1, X, 2][0..7]
    // One-sign aligned, one-sign sliding, two-sign aligned, two-sign sliding, equal aligned, equal sliding.
    std::array<std::array<uint32_t, 7>, 6> PairCounts{};
    // The same with three-sign groups before the equal ones.
    std::array<std::array<uint32_t, 5>, 8> TrioCounts{};
    std::array<std::array<uint32_t, 4>, 8> QuartetCounts{};
    // The columns counted: the base of the windows' percentages.
    uint32_t ColumnCount = 0;
};

struct TAnalysis1X2Record {
    TAnalysis1X2Counts Counts;
    // The weekly result the points are counted against (a row with no valid sign holds none).
    SignMasks WinningColumn{};
    // Entries 1..105 (Totocalcio) or 1..91 (Totip); the others stay zero.
    std::array<TFormula1X2, 106> FormulaTable{};
    int FormulaCount = 0;
};

struct TAnalysisTotogolCounts {
    std::array<uint32_t, 33> BoxCounts{};
    std::array<uint32_t, 9> PointsCounts{};
    std::array<uint32_t, 9> EvenCounts{};
    std::array<uint32_t, 9> EvenAtPositionCounts{};  // [position 1..8]
    std::array<uint32_t, 9> OddAtPositionCounts{};
    std::array<uint32_t, 8> ParityChangeCounts{};
    std::array<uint32_t, 8> LongestParityChangeRunCounts{};
    std::array<uint32_t, 229> SumCounts{};
    std::array<uint32_t, 3> RemainderBy3Counts{};
    std::array<uint32_t, 4> RemainderBy4Counts{};
    std::array<uint32_t, 9> RemainderBy9Counts{};
    std::array<uint32_t, 5> SmallestGapCounts{};     // [1..4]
    std::array<uint32_t, 26> LargestGapCounts{};     // [1..25]
    std::array<uint32_t, 33> GlobalDistanceCounts{}; // [1..32]
    std::array<std::array<uint32_t, 8>, 9> ExactGapCounts{};  // [gap 1..8][0..7]
    std::array<uint32_t, 9> LongestConsecutiveRunCounts{};    // [1..8]
    std::array<std::array<uint32_t, 9>, 9> ExactRunCounts{};  // [length 1..8][0..8]
    std::array<uint32_t, 5> SymmetricPairCounts{};
    std::array<uint32_t, 5> LongestSymmetricRunCounts{};
    std::array<uint32_t, 5> ParallelPairCounts{};
    std::array<uint32_t, 5> LongestParallelRunCounts{};
    std::array<uint32_t, 9> SymmetricParallelCounts{};
    std::array<std::array<uint32_t, 33>, 9> PositionCounts{};  // [position 1..8][box 1..32]
    std::array<uint32_t, 9> GapCounts{};
    std::array<uint32_t, 9> LongestGapRunCounts{};
    std::array<uint32_t, 793> PercentageSumCounts{};
    std::array<uint32_t, 793> PlayedPercentageSumCounts{};
    uint32_t ColumnCount = 0;
};

struct TAnalysisTotogolRecord {
    TAnalysisTotogolCounts Counts;
    // The weekly winning column: bit i of Low is box i+1, of High box i+17.
    uint16_t WinningLow = 0, WinningHigh = 0;
};

// At most 30 x 29 x 28 tris are ever counted, so 16 bits hold every count but the percentage sums.
struct TAnalysisTrisCounts {
    std::array<std::array<uint16_t, 31>, 5> HorsePlaceCounts{};  // [place 1..3, 4 any][horse 1..30]
    std::array<uint16_t, 4> PointsCounts{};
    std::array<uint16_t, 8> EvenOddFormulaCounts{};
    std::array<uint16_t, 8> RisingFallingFormulaCounts{};
    std::array<uint16_t, 88> SumCounts{};             // [1..87]
    std::array<uint16_t, 244> ProductClassCounts{};   // [0..243]
    std::array<uint16_t, 3> RemainderBy3Counts{};
    std::array<uint16_t, 4> RemainderBy4Counts{};
    std::array<uint16_t, 10> RemainderBy10Counts{};
    std::array<uint16_t, 15> SmallestDistanceCounts{};  // [1..14]
    std::array<uint16_t, 29> MiddleDistanceCounts{};    // [1..28]
    std::array<uint16_t, 30> LargestDistanceCounts{};   // [1..29]
    std::array<uint32_t, 298> PercentageSumCounts{};
    uint32_t ColumnCount = 0;
};

struct TAnalysisTrisRecord {
    TAnalysisTrisCounts Counts;
    // The horses placed 1st, 2nd and 3rd in the weekly result (0 when none was entered).
    std::array<uint8_t, 4> WinningTris{};  // [1..3]
};

struct TAnalysisLottoEnalottoCounts {
    std::array<uint32_t, 91> NumberCounts{};
    std::array<uint32_t, 11> EvenCounts{};
    std::array<uint32_t, 11> OddCounts{};
    std::array<uint32_t, 11> LongestEvenRunCounts{};
    std::array<uint32_t, 11> LongestOddRunCounts{};
    std::array<uint32_t, 11> ParityChangeCounts{};
    std::array<uint32_t, 11> LongestParityChangeRunCounts{};
    std::array<uint32_t, 11> WhiteCounts{};
    std::array<uint32_t, 11> BlackCounts{};
    std::array<uint32_t, 991> SumCounts{};
    std::array<uint32_t, 3> RemainderBy3Counts{};
    std::array<uint32_t, 4> RemainderBy4Counts{};
    std::array<uint32_t, 10> RemainderBy10Counts{};
    std::array<uint32_t, 90> SmallestGapCounts{};     // [1..89]
    std::array<uint32_t, 90> LargestGapCounts{};
    std::array<uint32_t, 90> GlobalDistanceCounts{};
    std::array<uint32_t, 11> LongestConsecutiveRunCounts{};
    std::array<uint32_t, 11> GapCounts{};
    std::array<uint32_t, 11> LongestGapRunCounts{};
    std::array<uint32_t, 11> SymmetricPairCounts{};
    std::array<uint32_t, 11> LongestSymmetricRunCounts{};
    std::array<uint32_t, 11> ParallelPairCounts{};
    std::array<uint32_t, 11> LongestParallelRunCounts{};
    std::array<uint32_t, 991> PercentageSumCounts{};
    std::array<std::array<uint32_t, 91>, 7> PositionCounts{};  // [position 1..6][number 1..90]
    // Enalotto only: the columns by how many of the six numbers drawn in the weekly data they hold,
    // for the points window that the Enalotto menu opens as the sign games' does.
    std::array<uint32_t, 11> PointsCounts{};
    uint32_t ColumnCount = 0;
};

struct TAnalysisLottoEnalottoRecord {
    TAnalysisLottoEnalottoCounts Counts;
    // Enalotto: the six numbers drawn in the weekly data (true at index n); none for Lotto.
    std::array<bool, 91> WinningNumbers{};
};

// The four records of the program, for the whole run.
struct TAnalysisRecords {
    TAnalysis1X2Record Analysis1X2;
    TAnalysisTotogolRecord AnalysisTotogol;
    TAnalysisTrisRecord AnalysisTris;
    TAnalysisLottoEnalottoRecord AnalysisLottoEnalotto;
};

TAnalysisRecords& AnalysisRecords();

// The formulas of n positions (13 or 12): every (a, b, c) with a + b + c = n from (n, 0, 0) down to
// (0, 0, n), in entries 1.. of the table; gives their count (105 or 91).
int BuildFormulaTable(int n, std::array<TFormula1X2, 106>& table);

// The game's record and guaranteed-win tables cleared for a new analysed run, with the weekly result
// the points are counted against.
void ResetAnalysisCounters(TGame game);

// The count of columns the game's record holds: the base of its percentages (0 for no game).
uint32_t AnalysedColumnCount(TGame game);
