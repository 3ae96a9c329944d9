// The row conditions of Totogol: each row lists the allowed values of one measure of the column as
// digits, with a recovery letter under each value and a Link for the row ("Interruzioni Pari e
// Dispari", "Consecutività Pari e Dispari", "Distanze Esatte", "Consecutivi", "Consec. Esatte",
// "Simmetrie", "Paralleli", "Simmetrie+Paralleli", "Interruzioni", "Convergenza Circolare Pari e
// Dispari"): their records, the check that compiles them into the tables of the column tests, and
// their menu entries.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "conditions/condition_kinds.h"
#include "editors/totogol_editor_parts.h"
#include "expand/totogol_conditions.h"

// What a row without values does: it is left out; the whole condition is off; or (once another row
// holds values) every value is allowed.
enum class TotogolEmptyRow : uint8_t { NotInUse, ConditionOff, AllAllowed };

struct TotogolRowKind {
    TConditionKind Kind;
    int Rows;
    int Length;   // the Values and Letters texts, string[Length]
    int Entries;  // verdicts compiled, values 0..Entries-1
    int Marks;    // a row's Link marks the values 0..Marks
    TotogolEmptyRow EmptyRow;
    bool HasRecoveryFlag;
    bool PrepareForecast;  // the menu entry checks the forecast first
    bool CountedAlways;    // the Link recount reads it without its has-recovery flag
    // Per row, what it counts in the message that refuses a value no column reaches (above Marks);
    // every kind of the program names them (null would leave such a value out without a word).
    const char* const* UnreachableNames = nullptr;
};

// The row kind's facts; null for the other kinds.
const TotogolRowKind* TotogolRowKindOf(TConditionKind kind);
std::span<const TotogolRowKind> TotogolRowKinds();

// A row of the record: values, letters and Link.
struct TotogolConditionRow {
    std::string Values;
    std::string Letters;
    std::string Link;
};
std::vector<TotogolConditionRow> TotogolRowsFromRecord(const TotogolRowKind& kind, std::span<const uint8_t> record);
void TotogolRowsToRecord(const TotogolRowKind& kind, const std::vector<TotogolConditionRow>& rows,
                         std::span<uint8_t> record);

struct TotogolCompiledRow {
    std::array<uint8_t, 11> Verdicts{};
    uint8_t Link = 0;
    uint8_t InUse = 0;
};

struct TotogolRowsCheck : TotogolCheck {
    std::vector<TotogolCompiledRow> Rows;
};
TotogolRowsCheck CompileTotogolRows(const TotogolRowKind& kind, std::span<const uint8_t> record);
// The compiled rows into their tables.
void StoreTotogolRows(const TotogolRowKind& kind, const std::vector<TotogolCompiledRow>& rows,
                      TotogolCompiledConditions& compiled);

// The kind's check: the messages shown, the tables and the record's has-recovery flag written.
bool PrepareTotogolRowKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
void ExecTotogolRowKindDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

void RegisterTotogolRowEditors();
