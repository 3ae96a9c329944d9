// The measures of a Totocalcio or Totip column's layout: runs of changes, equal symmetric and
// parallel pairs, the circular convergence walks, and the one-, two-, three-sign and equal groups
// of neighbouring matches. The studies, the analysis and the forecast check share them.
#pragma once

#include <cstdint>

#include "core/sign_columns.h"

// Every measure reads the column (three sign masks, bit i = match i+1) and the match count n
// (13 Totocalcio, 12 Totip); a match held by neither the 1 nor the X mask counts as sign 2.

uint8_t LongestChangeRun1X2(const SignMasks& column, int n);
uint8_t LongestSymmetryRun1X2(const SignMasks& column, int n);
uint8_t LongestParallelRun1X2(const SignMasks& column, int n);

// The circular convergence: where the walk ends ("Centro") and how many stops it made ("Bracci").
struct ConvergenceWalk {
    uint8_t Centre = 0;
    uint8_t Arms = 0;
};
ConvergenceWalk ConvergenceDirect1X2(const SignMasks& column, int n);
ConvergenceWalk ConvergenceInverse1X2(const SignMasks& column, int n);

inline uint8_t ConvergenceCentreDirect1X2(const SignMasks& c, int n) { return ConvergenceDirect1X2(c, n).Centre; }
inline uint8_t ConvergenceCentreInverse1X2(const SignMasks& c, int n) { return ConvergenceInverse1X2(c, n).Centre; }
inline uint8_t ConvergenceArmsDirect1X2(const SignMasks& c, int n) { return ConvergenceDirect1X2(c, n).Arms; }
inline uint8_t ConvergenceArmsInverse1X2(const SignMasks& c, int n) { return ConvergenceInverse1X2(c, n).Arms; }

// Windows of g neighbouring matches (2 pairs, 3 triples, 4 quadruples).
enum class GroupKind { OneSign, TwoSign, ThreeSign };
enum class GroupStep { Aligned, Sliding };

// Aligned windows start at 1, 1+g, 1+2g, ...; sliding ones are counted greedily, never using a
// match twice.
uint8_t CountGroups1X2(const SignMasks& column, int n, int g, GroupKind kind, GroupStep step);
// The largest number of windows with the same sign sequence (non-overlapping when sliding).
uint8_t MaxEqualGroups1X2(const SignMasks& column, int n, int g, GroupStep step);

inline uint8_t CountUniformPairsAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 2, GroupKind::OneSign, GroupStep::Aligned); }
inline uint8_t CountUniformPairsSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 2, GroupKind::OneSign, GroupStep::Sliding); }
inline uint8_t CountTwoSignPairsAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 2, GroupKind::TwoSign, GroupStep::Aligned); }
inline uint8_t CountTwoSignPairsSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 2, GroupKind::TwoSign, GroupStep::Sliding); }
inline uint8_t MaxEqualPairsAligned(const SignMasks& c, int n) { return MaxEqualGroups1X2(c, n, 2, GroupStep::Aligned); }
inline uint8_t MaxEqualPairsSliding(const SignMasks& c, int n) { return MaxEqualGroups1X2(c, n, 2, GroupStep::Sliding); }

inline uint8_t CountUniformTriplesAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 3, GroupKind::OneSign, GroupStep::Aligned); }
inline uint8_t CountUniformTriplesSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 3, GroupKind::OneSign, GroupStep::Sliding); }
inline uint8_t CountTwoSignTriplesAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 3, GroupKind::TwoSign, GroupStep::Aligned); }
inline uint8_t CountTwoSignTriplesSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 3, GroupKind::TwoSign, GroupStep::Sliding); }
inline uint8_t CountThreeSignTriplesAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 3, GroupKind::ThreeSign, GroupStep::Aligned); }
inline uint8_t CountThreeSignTriplesSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 3, GroupKind::ThreeSign, GroupStep::Sliding); }
inline uint8_t MaxEqualTriplesAligned(const SignMasks& c, int n) { return MaxEqualGroups1X2(c, n, 3, GroupStep::Aligned); }
inline uint8_t MaxEqualTriplesSliding(const SignMasks& c, int n) { return MaxEqualGroups1X2(c, n, 3, GroupStep::Sliding); }

inline uint8_t CountUniformQuadsAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 4, GroupKind::OneSign, GroupStep::Aligned); }
inline uint8_t CountUniformQuadsSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 4, GroupKind::OneSign, GroupStep::Sliding); }
inline uint8_t CountTwoSignQuadsAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 4, GroupKind::TwoSign, GroupStep::Aligned); }
inline uint8_t CountTwoSignQuadsSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 4, GroupKind::TwoSign, GroupStep::Sliding); }
inline uint8_t CountThreeSignQuadsAligned(const SignMasks& c, int n) { return CountGroups1X2(c, n, 4, GroupKind::ThreeSign, GroupStep::Aligned); }
inline uint8_t CountThreeSignQuadsSliding(const SignMasks& c, int n) { return CountGroups1X2(c, n, 4, GroupKind::ThreeSign, GroupStep::Sliding); }
inline uint8_t MaxEqualQuadsAligned(const SignMasks& c, int n) { return MaxEqualGroups1X2(c, n, 4, GroupStep::Aligned); }
inline uint8_t MaxEqualQuadsSliding(const SignMasks& c, int n) { return MaxEqualGroups1X2(c, n, 4, GroupStep::Sliding); }
