// The interval conditions of Totogol: records, checks and their messages, tables and menu entries.
#include "editors/totogol_interval_conditions_editor.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// The rows of a range list: range text width, letter width, bytes per row.
struct ListLayout {
    int Rows;
    size_t RangeWidth;
    size_t LetterWidth;
    // Each text takes one byte more than its width: a sums row is 8 + 1 + 3 + 1 = 13 bytes, a
    // distance row 11. The offsets in CompileList rest on this.
    size_t RowBytes() const { return RangeWidth + 1 + LetterWidth + 1; }
};

constexpr ListLayout sumsLayout{5, 8, 3};
constexpr ListLayout distanceLayout{5, 6, 3};
// One record carries both percentage lists, rows 1 to 5 and then 6 to 10.
constexpr ListLayout percentageLayout{10, 8, 3};

const char* QuantityOf(K kind)
{
    switch (kind) {
    case K::AllowedSumsTotogol: return "la somma delle partite";
    case K::MinDistanceTotogol: return "la distanza minima delle partite";
    case K::MaxDistanceTotogol: return "la distanza Massima delle partite";
    case K::GlobalDistanceTotogol: return "la distanza Globale delle partite";
    case K::PercentageSumTotogol: return "la somma delle % Tecniche";
    default: return "le partite";
    }
}

// Rows first..first+count-1 of a list into its ranges; k in the messages counts from 1 in the list.
template <class T>
void CompileList(std::span<const uint8_t> record, const ListLayout& layout, int first, int count, K kind,
                 TotogolRangeList<T>& list, TotogolCheck& check)
{
    const TotogolRangeLimits limits = TotogolIntervalLimits(kind);
    // Cleared first, so that levels and bounds of an earlier check do not linger in rows now
    // blank.
    list = TotogolRangeList<T>{};
    for (int k = 1; k <= count; ++k) {
        // Both first and k count from 1, hence the 2: first 6 and k 1 give row offset 5, which is
        // byte 65 at 13 bytes a row.
        const size_t at = size_t(first + k - 2) * layout.RowBytes();
        const std::string range = ShortTextAt(record, at, layout.RangeWidth);
        if (range.empty())
            continue;
        const std::string letter = ShortTextAt(record, at + layout.RangeWidth + 1, layout.LetterWidth);
        const TotogolRange r = ReadTotogolRange(range, limits.Low, limits.High);
        // Blank rows take no entry, so entries are packed and i may be less than k - 1. A faulty
        // row does take one, with its bounds left at their defaults.
        const size_t i = list.Count++;
        if (!r.MinValid())
            check.Fault(IntervalMinMessage(k, QuantityOf(kind), r.MinText));
        if (!r.MaxValid())
            check.Fault(IntervalMaxMessage(k, QuantityOf(kind), r.MaxText));
        if (r.MinValid() && r.MaxValid()) {
            // T must be wide enough for the kind's upper limit; percentage sums go up to 792,
            // which does not fit in a byte.
            list.Min[i] = T(r.Min);
            list.Max[i] = T(r.Max);
        }
        if (!letter.empty()) {
            list.Levels[i] = LetterLevel(letter);
            // Any letter text sets the flag, whatever level it yields.
            check.HasRecovery = true;
        }
    }
}

// Four rows of 27 bytes: a range at 0, the admitted presences at 7 and their letters at 17. Each
// filled row gives bounds, a pair of bit masks and nine verdicts, indexed by the number of
// presences from 0 to 8.
void CompileIntervals(std::span<const uint8_t> record, TotogolCompiledConditions& c, TotogolCheck& check)
{
    constexpr size_t rowBytes = 27;
    c.IntervalCount = 0;
    for (int k = 1; k <= 4; ++k) {
        const size_t at = size_t(k - 1) * rowBytes;
        const std::string range = ShortTextAt(record, at, 6);
        if (range.empty())
            continue;
        const size_t i = c.IntervalCount++;
        const TotogolRange r = ReadTotogolRange(range, 1, 32);
        if (!r.MinValid())
            check.Fault(IntervalMinMessage(k, "le partite", r.MinText));
        if (!r.MaxValid())
            check.Fault(IntervalMaxMessage(k, "le partite", r.MaxText));
        // Tests for a fault in any row so far, not just this one: after the first, no more bounds
        // or masks are written, though later rows are still checked for their messages.
        if (!check.Faulty()) {
            c.IntervalMin[i] = uint16_t(r.Min);
            c.IntervalMax[i] = uint16_t(r.Max);
            c.IntervalMaskLow[i] = 0;
            c.IntervalMaskHigh[i] = 0;
            // Numbers 1..16 go in the low mask and 17..32 in the high one: the range 15 to 18
            // gives low 0xC000 and high 0x0003.
            for (long b = r.Min; b <= r.Max; ++b)
                (b <= 16 ? c.IntervalMaskLow[i] : c.IntervalMaskHigh[i]) |= uint16_t(1u << ((b - 1) % 16));
        }
        const std::string presences = ShortTextAt(record, at + 7, 9);
        const std::string letters = ShortTextAt(record, at + 17, 9);
        if (presences.empty()) {
            check.Fault("Intervallo " + std::to_string(k) + " : non hai indicato alcuna presenza ammessa !");
            continue;
        }
        std::array<uint8_t, 9>& verdicts = c.IntervalPresenceVerdicts[i];
        // Presences that are not listed stay 0, refused.
        verdicts.fill(0);
        for (size_t j = 0; j < presences.size(); ++j) {
            const uint8_t v = DigitCharValue(presences[j]);
            // Keeps the index inside the nine verdicts; a character with a value above 8 is passed
            // over.
            if (v > 8)
                continue;
            // Letters pair with presences by place, a blank meaning none. With presences 235 and a
            // letter only in the second place, verdicts 2 and 5 are 1 and verdict 3 is the
            // letter's value + 1. If a digit is repeated, the last one wins.
            const bool level = j < letters.size() && letters[j] != ' ';
            verdicts[v] = uint8_t(level ? LinkCharValue(letters[j]) + 1 : 1);
        }
    }
    if (check.Faulty())
        return;
    check.State = c.IntervalCount == 0 ? ConditionNotSet : ConditionActive;
    for (int i = 0; i < c.IntervalCount; ++i)
        for (uint8_t v : c.IntervalPresenceVerdicts[size_t(i)])
            check.HasRecovery = check.HasRecovery || v > 1;
}

// Eight rows of 16 bytes: the allowed range at 0, the recovery range at 7 and its letter at 14.
// The tables are indexed by position from 1. Rows without any range put no limit, and if all are
// so the condition is not set.
void CompilePositions(std::span<const uint8_t> record, TotogolCompiledConditions& c, TotogolCheck& check)
{
    constexpr size_t rowBytes = 16;
    check.State = ConditionNotSet;
    bool faults = false;
    // Does not use check.Fault, because a later filled row sets State to active again and would
    // undo the suspension. The faults are gathered here and settled after the loop.
    auto fault = [&](std::string text) {
        check.Messages.push_back({MessageErrorOk, std::move(text)});
        faults = true;
    };
    for (int k = 1; k <= 8; ++k) {
        const size_t at = size_t(k - 1) * rowBytes;
        const std::string range = ShortTextAt(record, at, 6);
        const std::string recovery = ShortTextAt(record, at + 7, 6);
        const std::string letter = ShortTextAt(record, at + 14, 1);
        const size_t p = size_t(k);
        if (!range.empty()) {
            check.State = ConditionActive;
            const TotogolRange r = ReadTotogolRange(range, 1, 32);
            if (!r.MinValid())
                fault(PositionMinMessage(k, "le partite", r.MinText));
            if (!r.MaxValid())
                fault(PositionMaxMessage(k, "le partite", r.MaxText));
            if (!faults) {
                c.PositionMin[p] = uint8_t(r.Min);
                c.PositionMax[p] = uint8_t(r.Max);
            }
        } else {
            // No range means every number passes; the recovery branch below may still replace
            // this.
            c.PositionMin[p] = 1;
            c.PositionMax[p] = 32;
        }
        c.PositionRecoveryMin[p] = 0;
        c.PositionRecoveryMax[p] = 0;
        c.PositionLevels[p] = 0;
        // Without a recovery range the letter is not looked at and the position keeps level 0.
        if (recovery.empty())
            continue;
        check.State = ConditionActive;
        const TotogolRange r = ReadTotogolRange(recovery, 1, 32);
        if (!r.MinValid())
            fault(PositionMinMessage(k, "i recuperi", r.MinText));
        if (!r.MaxValid())
            fault(PositionMaxMessage(k, "i recuperi", r.MaxText));
        // A fault in any earlier row also stops the writing here, as nothing of a refused record
        // is to be used.
        if (faults)
            continue;
        c.PositionRecoveryMin[p] = uint8_t(r.Min);
        c.PositionRecoveryMax[p] = uint8_t(r.Max);
        check.HasRecovery = true;
        // Only the recovery range given: every number of the position goes through it.
        if (range.empty()) {
            // From 32 down to 0 no number fits, so the normal range never matches. It has to come
            // after the 1..32 set above for a blank range.
            c.PositionMin[p] = 32;
            c.PositionMax[p] = 0;
        }
        if (letter.empty())
            fault(std::to_string(k) + "a Posizione : con i Recuperi devi inserire anche un Link corrispondente !");
        else
            c.PositionLevels[p] = LetterLevel(letter);
    }
    // Done last, so the refusal overrides any active state set in the loop.
    if (faults) {
        check.Accepted = false;
        check.State = ConditionSuspended;
    }
}

// Reports a stored condition's recovery levels by compiling it into a local table, so the shared
// tables are not disturbed. Apart from intervals and allowed sums, a kind is skipped unless its
// record's flag is set, so the flag must be written by PrepareTotogolIntervalKind after each
// change. Messages from the check are not shown here.
void Count(K kind, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const std::span<const uint8_t> record = slot.Data->Record();
    const bool gated = kind != K::IntervalsTotogol && kind != K::AllowedSumsTotogol;
    if (gated && !RecordHasRecovery(record))
        return;
    TotogolCompiledConditions c;
    CompileTotogolIntervalKind(kind, record, c);
    auto once = [&](const auto& list) {
        // CompileList is given five rows per list, so the cap of 5 loses no entry.
        for (int i = 0; i < std::min<int>(list.Count, 5); ++i)
            usage.OnceLevel(list.Levels[size_t(i)]);
    };
    switch (kind) {
    case K::IntervalsTotogol:
        for (int i = 0; i < c.IntervalCount; ++i)
            usage.Row(c.IntervalPresenceVerdicts[size_t(i)], 0);
        break;
    case K::AllowedSumsTotogol: once(c.AllowedSums); break;
    case K::MinDistanceTotogol: once(c.MinDistance); break;
    case K::MaxDistanceTotogol: once(c.MaxDistance); break;
    case K::GlobalDistanceTotogol: once(c.GlobalDistance); break;
    case K::PercentageSumTotogol:
        once(c.PercentageSum1);
        // Closes the first percentage list before the second starts, since the two are separate
        // lists with their own levels.
        usage.EndOnce();
        once(c.PercentageSum2);
        break;
    case K::PositionsTotogol:
        // Each position is handed over as a row of its own, a span of one level.
        for (int p = 1; p <= 8; ++p)
            usage.RowLevels(std::span<const uint8_t>(&c.PositionLevels[size_t(p)], 1), 0);
        break;
    default: break;
    }
}

template <K kind>
void CountKind(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    Count(kind, slot, usage);
}

}  // namespace

bool IsTotogolIntervalKind(TConditionKind kind)
{
    switch (kind) {
    case K::IntervalsTotogol:
    case K::AllowedSumsTotogol:
    case K::MinDistanceTotogol:
    case K::MaxDistanceTotogol:
    case K::GlobalDistanceTotogol:
    case K::PercentageSumTotogol:
    case K::PositionsTotogol: return true;
    default: return false;
    }
}

TotogolRangeLimits TotogolIntervalLimits(TConditionKind kind)
{
    switch (kind) {
    case K::AllowedSumsTotogol: return {TotogolSumMin, TotogolSumMax};
    case K::MinDistanceTotogol: return {1, 4};
    case K::MaxDistanceTotogol: return {1, 25};
    case K::GlobalDistanceTotogol: return {7, 31};
    case K::PercentageSumTotogol: return {0, 792};
    default: return {1, 32};
    }
}

// Intervals and positions settle their own state and return at once. The single-list kinds leave
// the switch and share the state test below, which looks at how many rows were filled. The record
// is only read, so callers may pass the stored one without a copy.
TotogolCheck CompileTotogolIntervalKind(TConditionKind kind, std::span<const uint8_t> record,
                                        TotogolCompiledConditions& c)
{
    TotogolCheck check;
    switch (kind) {
    case K::IntervalsTotogol: CompileIntervals(record, c, check); return check;
    case K::PositionsTotogol: CompilePositions(record, c, check); return check;
    case K::AllowedSumsTotogol: CompileList(record, sumsLayout, 1, 5, kind, c.AllowedSums, check); break;
    case K::MinDistanceTotogol: CompileList(record, distanceLayout, 1, 5, kind, c.MinDistance, check); break;
    case K::MaxDistanceTotogol: CompileList(record, distanceLayout, 1, 5, kind, c.MaxDistance, check); break;
    case K::GlobalDistanceTotogol: CompileList(record, distanceLayout, 1, 5, kind, c.GlobalDistance, check); break;
    case K::PercentageSumTotogol:
        CompileList(record, percentageLayout, 1, 5, kind, c.PercentageSum1, check);
        CompileList(record, percentageLayout, 6, 5, kind, c.PercentageSum2, check);
        // A row in either list makes the condition active; a fault in either keeps it suspended.
        if (!check.Faulty())
            check.State = c.PercentageSum1.Count + c.PercentageSum2.Count > 0 ? ConditionActive : ConditionNotSet;
        return check;
    default: return check;
    }
    if (!check.Faulty()) {
        // The last branch takes whatever is left, so a new list kind that breaks out of the switch
        // needs its own branch here or it would be judged by the global distance.
        const uint16_t count = kind == K::AllowedSumsTotogol    ? c.AllowedSums.Count
                               : kind == K::MinDistanceTotogol  ? c.MinDistance.Count
                               : kind == K::MaxDistanceTotogol  ? c.MaxDistance.Count
                                                                : c.GlobalDistance.Count;
        check.State = count > 0 ? ConditionActive : ConditionNotSet;
    }
    return check;
}

// Same order as for the check-box kinds: shared tables, messages, flag, state. The flag is written
// for every kind here, so the last two bytes of each record must be set aside for it. A refused
// record returns false with a suspended state.
bool PrepareTotogolIntervalKind(TGame, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const TotogolCheck check = CompileTotogolIntervalKind(kind, data.Record(), CompiledConditionsTotogol());
    ShowCheckMessages(check);
    SetRecordHasRecovery(data.Record(), check.HasRecovery);
    state = check.State;
    return check.Accepted;
}

void ExecTotogolIntervalKindDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // Default options: the forecast is prepared first, and the labels and forecast column are
    // shown.
    RunTotogolConditionDialog(game, kind, data, state, {},
                              [&] { return PrepareTotogolIntervalKind(game, kind, data, state); });
}

void RegisterTotogolIntervalEditors()
{
    // All seven kinds can carry letters, so each has a counter. A kind added here must also be
    // handled in IsTotogolIntervalKind, CompileTotogolIntervalKind and Count.
    const std::pair<K, TLinkUsageCounter> kinds[] = {
        {K::IntervalsTotogol, CountKind<K::IntervalsTotogol>},
        {K::AllowedSumsTotogol, CountKind<K::AllowedSumsTotogol>},
        {K::MinDistanceTotogol, CountKind<K::MinDistanceTotogol>},
        {K::MaxDistanceTotogol, CountKind<K::MaxDistanceTotogol>},
        {K::GlobalDistanceTotogol, CountKind<K::GlobalDistanceTotogol>},
        {K::PercentageSumTotogol, CountKind<K::PercentageSumTotogol>},
        {K::PositionsTotogol, CountKind<K::PositionsTotogol>},
    };
    for (const auto& [kind, counter] : kinds) {
        TConditionKindHooks& hooks = ConditionKindHooks(kind);
        hooks.Editor = ExecTotogolIntervalKindDialog;
        hooks.Prepare = PrepareTotogolIntervalKind;
        hooks.CountUsage = counter;
    }
}
