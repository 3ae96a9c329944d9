// The range conditions and the positions of the number games: records, checks and dialogs.
#include "editors/interval_conditions_lotto_enalotto_editor.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// Compiles the typed ranges of the number games into the tables of their tests.
// CompileRangeConditionLottoEnalotto picks the compiler by kind: one for intervals, one for
// positions, and a shared one driven by a RangeKind for the kinds that differ only in text length,
// wording and limits. Each compiler collects its errors in the result's Check, turns any fault
// into a suspended, refused result and stores a recovery flag in the word after its rows. The
// dialog's check and the usage count both go through this compile.
struct RangeKind {
    K Kind;
    size_t RangeLength;  // string[n] of the range
    const char* What;    // what the limit is of, in the messages
    int Lo, Hi;          // limits of both bounds (the sums take the forecast's)
};

constexpr RangeKind rangeKinds[] = {
    {K::AllowedSumsLottoEnalotto, 10, "la somma dei numeri", 0, 900},
    {K::MinDistanceLottoEnalotto, 6, "la distanza minima dei numeri", 1, 89},
    {K::MaxDistanceLottoEnalotto, 6, "la distanza Massima dei numeri", 1, 89},
    {K::GlobalDistanceLottoEnalotto, 6, "la distanza Globale dei numeri", 1, 89},
    {K::PercentageSumLottoEnalotto, 8, "la somma delle % Tecniche", 0, 990},
};

// Null for the intervals and positions, which have compilers of their own and no entry in
// rangeKinds.
const RangeKind* RangeKindOf(K kind)
{
    for (const RangeKind& r : rangeKinds)
        if (r.Kind == kind)
            return &r;
    return nullptr;
}

// The default branch answers for the percentage sums; callers pass only kinds listed in
// rangeKinds, so no other kind reaches it.
RangeTable& TableOf(K kind, LottoEnalottoCompiledConditions& t)
{
    switch (kind) {
    case K::AllowedSumsLottoEnalotto: return t.AllowedSums;
    case K::MinDistanceLottoEnalotto: return t.MinDistance;
    case K::MaxDistanceLottoEnalotto: return t.MaxDistance;
    case K::GlobalDistanceLottoEnalotto: return t.GlobalDistance;
    default: return t.PercentageSum;
    }
}

std::string LimitMessage(const std::string& head, int row, const std::string& tail, bool low, const std::string& what,
                         const std::string& typed)
{
    // Only the piece with the accented letter goes through the code page conversion; the other
    // fixed pieces are plain ASCII.
    return head + std::to_string(row) + tail + (low ? "il limite minimo" : "il limite massimo") + " inserito per " +
           what + Utf8ToCp437(" non è valido o completo : ") + typed + " !";
}

// Reads both limits of a range against lo..hi (the high one also not below the low one); each bad
// limit is reported. False when either was bad.
bool CheckLimits(const TypedRange& r, int lo, int hi, const std::string& head, int row, const std::string& tail,
                 const std::string& what, NumberCheck& check)
{
    bool ok = true;
    if (!r.Lo || *r.Lo < lo || *r.Lo > hi) {
        check.Error(LimitMessage(head, row, tail, true, what, r.LoText));
        ok = false;
    }
    // The order of the limits is tested only if the low one could be read. With 1..90 allowed,
    // limits 50 and 40 fault only the high one, while 0 and 95 fault both.
    if (!r.Hi || *r.Hi > hi || (r.Lo && *r.Hi < *r.Lo) || *r.Hi < lo) {
        check.Error(LimitMessage(head, row, tail, false, what, r.HiText));
        ok = false;
    }
    return ok;
}

// Compiles up to five rows into a table reset first. Empty rows are skipped and the others packed,
// so a table index can differ from the row number, which the messages take from j.
NumberKindResult CompileRanges(const RangeKind& k, std::span<uint8_t> record, RangeTable& table,
                                    const FeasibleRangesLottoEnalottoRecord* feasible)
{
    NumberKindResult r;
    r.State = ConditionNotSet;
    table = RangeTable{};
    // The range string takes a length byte plus RangeLength characters, and the letter's string[3]
    // takes 4 bytes. For the sums that is 11 + 4 = 15 bytes a row, which puts the recovery word at
    // byte 75.
    const size_t rowBytes = k.RangeLength + 1 + 4;
    int lo = k.Lo, hi = k.Hi;
    // With a checked forecast, a sum limit that its columns cannot reach is a fault: if they reach
    // 21..300, a low limit of 10 is refused.
    if (k.Kind == K::AllowedSumsLottoEnalotto && feasible) {
        lo = feasible->SumLow;
        hi = feasible->SumHigh;
    }
    for (int j = 0; j < 5; ++j) {
        const std::string text = ShortTextAt(record, size_t(j) * rowBytes, k.RangeLength);
        const std::string letter = ShortTextAt(record, size_t(j) * rowBytes + k.RangeLength + 1, 3);
        if (text.empty())
            continue;
        // The entry is counted before its limits are checked. A bad row therefore keeps the reset
        // limits, and its fault suspends the whole condition.
        const size_t at = table.Count++;
        const TypedRange range = ReadTypedRange(text);
        if (CheckLimits(range, lo, hi, "Intervallo ", j + 1, " : ", k.What, r.Check)) {
            table.Lo[at] = uint16_t(*range.Lo);
            table.Hi[at] = uint16_t(*range.Hi);
        }
        // Only the first character of the letter text counts; level 0 stands for no recovery.
        table.Level[at] = letter.empty() ? 0 : LinkCharValue(letter[0]);
        if (table.Level[at] != 0)
            r.Check.HasRecovery = true;
    }
    if (r.Check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (table.Count > 0) {
        r.State = ConditionActive;
    }
    SetRecordWord(record, rowBytes * 5, r.Check.HasRecovery ? 1 : 0);
    return r;
}

NumberKindResult CompileIntervals(std::span<uint8_t> record, LottoEnalottoCompiledConditions& t)
{
    NumberKindResult r;
    // A row holds the range string[6] at byte 0, the presence values string[11] at 7 and their
    // letters string[11] at 19: 31 bytes, with the recovery word at byte 124 after four rows.
    constexpr size_t rowBytes = 7 + 12 + 12;
    t.IntervalCount = 0;
    const std::string what = "i numeri";
    for (int j = 0; j < 4; ++j) {
        const std::string text = ShortTextAt(record, size_t(j) * rowBytes, 6);
        const std::string values = ShortTextAt(record, size_t(j) * rowBytes + 7, 11);
        const std::string letters = ShortTextAt(record, size_t(j) * rowBytes + 19, 11);
        if (text.empty())
            continue;
        const size_t at = t.IntervalCount++;
        const TypedRange range = ReadTypedRange(text);
        const bool limitsOk = CheckLimits(range, 1, 90, "Intervallo ", j + 1, " : ", what, r.Check);
        // Faults counts the whole check, not this row: after a first fault the later rows still
        // have their limits checked but are no longer compiled.
        if (r.Check.Faults != 0 || !limitsOk)
            continue;
        t.IntervalLo[at] = uint16_t(*range.Lo);
        t.IntervalHi[at] = uint16_t(*range.Hi);
        if (values.empty()) {
            r.Check.Error("Intervallo " + std::to_string(j + 1) + " : non hai indicato alcuna presenza ammessa !");
            continue;
        }
        uint8_t noLink = 0;
        CompileAllowanceRow(values, letters, {}, t.IntervalPresenceAllowance[at], -1, noLink, r.Check);
    }
    // A flag raised while the rows were compiled is dropped and rebuilt below from the finished
    // allowances, where an entry above 1 means recovery. With faults it stays false.
    r.Check.HasRecovery = false;
    r.State = ConditionNotSet;
    if (r.Check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (t.IntervalCount > 0) {
        r.State = ConditionActive;
        for (int j = 0; j < t.IntervalCount; ++j)
            for (uint8_t e : t.IntervalPresenceAllowance[size_t(j)])
                r.Check.HasRecovery = r.Check.HasRecovery || e > 1;
    }
    SetRecordWord(record, rowBytes * 4, r.Check.HasRecovery ? 1 : 0);
    return r;
}

// Compiles the six positions. Unlike the packed range rows, each row fills the entry of its own
// position, so an empty row must be given limits too.
NumberKindResult CompilePositions(std::span<uint8_t> record, LottoEnalottoCompiledConditions& t)
{
    NumberKindResult r;
    r.State = ConditionNotSet;
    // A row holds the range string[6] at byte 0, the recovery range string[6] at 7 and the link
    // letter string[1] at 14: 16 bytes, with the recovery word at byte 96.
    constexpr size_t rowBytes = 7 + 7 + 2;
    bool recovery = false;
    for (int j = 0; j < 6; ++j) {
        const size_t p = size_t(j);
        const std::string text = ShortTextAt(record, p * rowBytes, 6);
        const std::string recoveryText = ShortTextAt(record, p * rowBytes + 7, 6);
        const std::string letter = ShortTextAt(record, p * rowBytes + 14, 1);
        const std::string position = std::to_string(j + 1);
        // Cleared on every check because the tables may still hold an earlier recovery range; 0..0
        // contains none of the numbers 1..90.
        t.PositionRecoveryLo[p] = t.PositionRecoveryHi[p] = 0;
        if (!text.empty()) {
            r.State = ConditionActive;
            const TypedRange range = ReadTypedRange(text);
            const bool ok = CheckLimits(range, 1, 90, "", j + 1, "a Posizione : ", "i numeri", r.Check);
            // Once any fault is counted, the entry keeps its previous limits; the result is
            // suspended in that case.
            if (ok && r.Check.Faults == 0) {
                t.PositionLo[p] = uint8_t(*range.Lo);
                t.PositionHi[p] = uint8_t(*range.Hi);
            }
        } else {
            // An empty range leaves the position open to every number.
            t.PositionLo[p] = 1;
            t.PositionHi[p] = 90;
        }
        if (!recoveryText.empty()) {
            r.State = ConditionActive;
            const TypedRange range = ReadTypedRange(recoveryText);
            const bool ok = CheckLimits(range, 1, 90, "", j + 1, "a Posizione : ", "i recuperi", r.Check);
            if (ok && r.Check.Faults == 0) {
                t.PositionRecoveryLo[p] = uint8_t(*range.Lo);
                t.PositionRecoveryHi[p] = uint8_t(*range.Hi);
                recovery = true;
                // Without a range of its own only the recovery range admits numbers.
                if (text.empty()) {
                    // The inverted pair 90..0 is a range no number can satisfy, which shuts the
                    // normal range and leaves the recovery range as the only way in.
                    t.PositionLo[p] = 90;
                    t.PositionHi[p] = 0;
                }
                if (!letter.empty())
                    t.PositionLevels[p] = LinkCharValue(letter[0]);
                else
                    r.Check.Error(position + "a Posizione : con i Recuperi devi inserire anche un Link corrispondente !");
            }
        } else {
            // A letter typed without a recovery range is ignored, and a level from an earlier
            // check is cleared.
            t.PositionLevels[p] = 0;
        }
    }
    r.Check.HasRecovery = recovery;
    if (r.Check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    }
    SetRecordWord(record, rowBytes * 6, recovery ? 1 : 0);
    return r;
}

// Adapts the compile to PrepareNumberKind, which supplies the record, the tables and the feasible
// sums; the lambda adds the kind.
bool PrepareRangeKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    return PrepareNumberKind(game, data, state, [kind](std::span<uint8_t> r, LottoEnalottoCompiledConditions& t,
                                                      const FeasibleRangesLottoEnalottoRecord* f) {
        return CompileRangeConditionLottoEnalotto(kind, r, t, f);
    });
}

// Compiles the slot's record again to learn which levels its rows use, then counts them in the
// shape its kind stores them. A slot without data counts nothing.
template <K kind>
void CountUsageOf(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const auto t = CompiledCopy(*slot.Data, [](std::span<uint8_t> r, LottoEnalottoCompiledConditions& tables,
                                                 const FeasibleRangesLottoEnalottoRecord* f) {
        return CompileRangeConditionLottoEnalotto(kind, r, tables, f);
    });
    if constexpr (kind == K::IntervalsLottoEnalotto) {
        for (int j = 0; j < t->IntervalCount; ++j)
            usage.Row(t->IntervalPresenceAllowance[size_t(j)], 0);
    } else if constexpr (kind == K::PositionsEnalotto) {
        usage.RowLevels(t->PositionLevels, 0);
    } else {
        const RangeTable& table = TableOf(kind, *t);
        // Rows are packed at the front of the table, so only the first Count levels belong to
        // typed rows.
        usage.RowLevels(std::span<const uint8_t>(table.Level.data(), table.Count), 0);
    }
}

template <K kind>
void ExecOf(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    RunNumberConditionDialog(game, kind, data, state, true, true, {},
                             [&] { return PrepareRangeKind(game, kind, data, state); });
}

// The editor and usage hooks carry the kind as a template argument, while PrepareRangeKind serves
// all these kinds because it uses the kind passed at run time.
template <K kind>
void Register()
{
    TConditionKindHooks& hooks = ConditionKindHooks(kind);
    hooks.Editor = ExecOf<kind>;
    hooks.Prepare = PrepareRangeKind;
    hooks.CountUsage = CountUsageOf<kind>;
}

}  // namespace

bool IsRangeConditionLottoEnalotto(TConditionKind kind)
{
    return RangeKindOf(kind) || kind == K::IntervalsLottoEnalotto || kind == K::PositionsEnalotto;
}

// A kind outside this family returns a default result and leaves record and tables untouched.
NumberKindResult CompileRangeConditionLottoEnalotto(TConditionKind kind, std::span<uint8_t> record,
                                                         LottoEnalottoCompiledConditions& tables,
                                                         const FeasibleRangesLottoEnalottoRecord* feasible)
{
    if (kind == K::IntervalsLottoEnalotto)
        return CompileIntervals(record, tables);
    if (kind == K::PositionsEnalotto)
        return CompilePositions(record, tables);
    const RangeKind* k = RangeKindOf(kind);
    if (!k)
        return {};
    return CompileRanges(*k, record, TableOf(kind, tables), feasible);
}

// Registers the same kinds that IsRangeConditionLottoEnalotto accepts; a kind added to one must be
// added to the other.
void RegisterIntervalConditionsLottoEnalottoEditors()
{
    Register<K::IntervalsLottoEnalotto>();
    Register<K::AllowedSumsLottoEnalotto>();
    Register<K::MinDistanceLottoEnalotto>();
    Register<K::MaxDistanceLottoEnalotto>();
    Register<K::GlobalDistanceLottoEnalotto>();
    Register<K::PercentageSumLottoEnalotto>();
    Register<K::PositionsEnalotto>();
}
