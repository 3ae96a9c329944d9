// What the sign games' editors of row conditions share (consecutiveness to repetitions, and the
// sign sequences): a condition of a few rows, each the allowed values of one measure of the column
// with a recovery level under each value and a Link for the row; its data record, its check that
// warns of values no column of the forecast reaches and compiles the verdicts for the column tests,
// the range labels beside its rows, the dialog loop and the count of its Links and levels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/forecast_1x2.h"
#include "core/game.h"

class TConditionData;
class TGroup;
class TDialog;
class TLinkUsage;
struct TConditionSlot;

constexpr int RowConditionRowsMax = 8;
constexpr int RowConditionValuesMax = 14;  // values 0..13

// What sets one kind of row condition apart.
struct TRowConditionInfo1X2 {
    TConditionKind Kind;
    int RowCount;
    int FieldSize;  // Allowed and Levels are string[FieldSize]
    // The values a row compiles: 0..LastValue, LastValue a fixed number or n less NLess.
    int FixedLastValue;  // -1: n - NLess
    int NLess;
    // The kind's rows in the forecast's feasible ranges.
    FeasibleRange FeasibleRanges1X2Record::* Ranges;
    // The end of the warning "Condizioni sui segni sbagliate, " + value + text, per row (code page 437).
    std::array<const char*, RowConditionRowsMax> RowTexts;
    // The first column of the range labels, on line 2i of row i.
    int LabelColumn;
    // The rows that get the part pre-filter's minima, bit r-1 for row r (the interruptions' rows but
    // the consecutive one).
    unsigned PartMinimaRows;
    // The odd-length row whose values must have the parity of n (the count of one-sign sequences).
    int ParityRow;  // 0 none, else the row 1..RowCount
    // Where a prepare leaves the compiled rows.
    void (*Store)(const struct TCompiledRowsAny1X2& compiled);

    int LastValue(int n) const { return FixedLastValue >= 0 ? FixedLastValue : n - NLess; }
    size_t RowBytes() const { return size_t(2 * (FieldSize + 1) + 4); }
    size_t RecordBytes() const { return RowBytes() * size_t(RowCount); }
};

// The compiled rows of any kind, at their widest; Store copies a kind's share into its own form.
struct TCompiledRowsAny1X2 {
    std::array<std::array<uint8_t, RowConditionValuesMax>, RowConditionRowsMax> Allowed{};
    std::array<uint8_t, RowConditionRowsMax> Link{};
    std::array<uint8_t, RowConditionRowsMax> InUse{};
    std::array<uint8_t, RowConditionRowsMax> Highest{};
    std::array<uint8_t, RowConditionRowsMax> FirstPartMinimum{};
    std::array<uint8_t, RowConditionRowsMax> SecondPartMinimum{};
};

template <class Form>
void StoreCompiledRows(const TCompiledRowsAny1X2& from, Form& to)
{
    for (size_t r = 0; r < size_t(Form::Rows); ++r) {
        for (size_t v = 0; v < size_t(Form::Values); ++v)
            to.Allowed[r][v] = from.Allowed[r][v];
        to.Link[r] = from.Link[r];
        to.InUse[r] = from.InUse[r];
        to.Highest[r] = from.Highest[r];
        to.FirstPartMinimum[r] = from.FirstPartMinimum[r];
        to.SecondPartMinimum[r] = from.SecondPartMinimum[r];
    }
}

// One row of the dialog's record.
struct TConditionRow1X2 {
    std::string Allowed;  // one character a value: "0".."9", then "A" for 10 ...
    std::string Levels;   // the recovery level of each allowed value, blank for none
    std::string Link;     // string[3]
};

std::vector<TConditionRow1X2> RowsFromRecord(const TRowConditionInfo1X2& info, std::span<const uint8_t> record);
void RowsToRecord(const TRowConditionInfo1X2& info, const std::vector<TConditionRow1X2>& rows,
                  std::span<uint8_t> record);

// What the check found: the compiled rows, the boxes to show in their order and the state the
// condition takes (active; not set with nothing to test; suspended when refused).
struct RowConditionPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    TCompiledRowsAny1X2 Compiled;
    std::vector<EngineMessage> Messages;
};

// n = 13 or 12; feasible: the forecast's ranges in force, or null (then only values past the rows'
// last value are reported).
RowConditionPrepareResult CompileRowCondition1X2(const TRowConditionInfo1X2& info,
                                                 const std::vector<TConditionRow1X2>& rows, int n,
                                                 const FeasibleRanges1X2Record* feasible);

// The compiled forecast's ranges while it is the game's and in force; null otherwise.
const FeasibleRanges1X2Record* FeasibleRangesInForce1X2(TGame game);

// The kind's check on its data object: the boxes shown, the compiled rows stored (also when it
// refuses), the state set.
bool PrepareRowCondition1X2(const TRowConditionInfo1X2& info, TGame game, TConditionData& data, uint16_t& state);
// The range labels "(min..max)" of the rows, at the kind's label column of lines 2, 4, ...
void InsertRowConditionRanges1X2(const TRowConditionInfo1X2& info, TGame game, TGroup& dialog);
// The count of the rows' Links and recovery levels (the compiled rows, no box shown).
void CountRowConditionUsage1X2(const TRowConditionInfo1X2& info, TGame game, const TConditionSlot& slot,
                               TLinkUsage& usage);
// The menu entry: the dialog with its ranges (and the kind's own extras) until the check accepts
// or the user cancels.
void ExecRowConditionDialog1X2(const TRowConditionInfo1X2& info, TGame game, TConditionData& data, uint16_t& state,
                               void (*extras)(TGame game, TDialog& dialog) = nullptr);

int PositionsOf1X2(TGame game);
