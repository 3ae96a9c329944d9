// The compiled records of the sign games' filter lists as the column tests read them (filter
// columns, filter sequences, points columns, weight columns), each with its fixed byte form in the
// blocks of 500 records that the prepare routines fill (55, 58, 39 and 46 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Verdict bytes: 0 the value is not allowed, 1 allowed, 2..37 allowed under recovery level 1..36.

enum FilterColumnControl1X2 : uint8_t {
    ControlQuantity = 1,
    ControlConsecutiveness = 2,
    ControlInterruptions = 3,
    ControlSymmetries = 4,
    ControlParallels = 5,  // and anything above
};

struct FilterColumnRecord1X2 {
    static constexpr size_t Size = 55;
    std::array<uint16_t, 3> Mask{};  // signs 1, X, 2; bit i-1 = match i
    std::array<uint8_t, 14> PresenceVerdicts{};
    // The part pre-filter's bounds (quantity only).
    uint8_t Highest = 0;
    uint8_t FirstPartMinimum = 0;
    uint8_t SecondPartMinimum = 0;
    uint8_t RunInUse = 0;
    std::array<uint8_t, 14> RunMin{};
    std::array<uint8_t, 14> RunMax{};
    uint8_t Kind = ControlQuantity;
    uint8_t Weight = 1;  // what the record adds to its Link's held or missed count
    uint8_t Link = 0;

    void Write(std::span<uint8_t, Size> out) const;
    static FilterColumnRecord1X2 Read(std::span<const uint8_t, Size> in);
    friend bool operator==(const FilterColumnRecord1X2&, const FilterColumnRecord1X2&) = default;
};

enum SequenceKind1X2 : uint8_t {
    SequenceSigns = 0,
    SequenceOneSign = 1,    // "M"
    SequenceTwoSigns = 2,   // "B"
    SequenceThreeSigns = 3, // "T"
    SequenceEqual = 4,      // "J"
    SequenceGroups = 5,     // "C", "D", "E"
    SequenceSymmetric = 6,  // "S"
};

struct SequenceFilterRecord1X2 {
    static constexpr size_t Size = 58;
    std::array<uint16_t, 3> Mask{};  // the pattern's cells moved to Start
    uint8_t Kind = SequenceSigns;
    uint8_t Start = 1;
    uint8_t End = 13;
    uint8_t Step = 1;  // 0 sliding
    uint8_t Length = 13;
    uint8_t Size_ = 0;  // the cells written
    std::array<uint8_t, 14> CountVerdicts{};
    uint8_t Highest = 0;
    uint8_t RunInUse = 0;
    std::array<uint8_t, 14> RunMin{};
    std::array<uint8_t, 14> RunMax{};
    uint8_t Weight = 1;
    uint8_t Link = 0;

    void Write(std::span<uint8_t, Size> out) const;
    static SequenceFilterRecord1X2 Read(std::span<const uint8_t, Size> in);
    friend bool operator==(const SequenceFilterRecord1X2&, const SequenceFilterRecord1X2&) = default;
};

struct PointsColumnRecord1X2 {
    static constexpr size_t Size = 39;
    std::array<uint16_t, 3> Mask{};
    std::array<uint8_t, 27> PointVerdicts{};
    uint8_t Highest = 0;
    uint8_t FirstPartMinimum = 0;   // lowest allowed - 10
    uint8_t SecondPartMinimum = 0;  // lowest allowed - 16
    uint8_t AdjustFlag = 0;         // some cell is "X": 2 points for an X there, 1 for a 1 or a 2
    uint8_t Weight = 1;
    uint8_t Link = 0;

    void Write(std::span<uint8_t, Size> out) const;
    static PointsColumnRecord1X2 Read(std::span<const uint8_t, Size> in);
    friend bool operator==(const PointsColumnRecord1X2&, const PointsColumnRecord1X2&) = default;
};

struct WeightColumnRecord1X2 {
    static constexpr size_t Size = 46;
    // Per match 1..13 (at 0..12) the weights of the signs 1, X, 2.
    std::array<std::array<uint8_t, 3>, 13> Weights{};
    uint16_t Min = 0;
    uint16_t Max = 0;
    uint8_t Level = 0;  // 0 none, 1..36
    uint8_t Weight = 1;
    uint8_t Link = 0;

    void Write(std::span<uint8_t, Size> out) const;
    static WeightColumnRecord1X2 Read(std::span<const uint8_t, Size> in);
    friend bool operator==(const WeightColumnRecord1X2&, const WeightColumnRecord1X2&) = default;
};

// What the prepare routines leave for the run: the records of each list in list order. Generation
// changes with every compile, so that what a run worked out from the records is not taken for the
// records of another compile.
struct TCompiledFilterLists1X2 {
    std::vector<FilterColumnRecord1X2> FilterColumns;
    std::vector<SequenceFilterRecord1X2> SequenceFilters;
    std::vector<PointsColumnRecord1X2> PointsColumns;
    std::vector<WeightColumnRecord1X2> WeightColumns;
    uint32_t Generation = 0;
};

TCompiledFilterLists1X2& CompiledFilterLists1X2();
