// The remainders and the excluded combinations of the number games: records, checks and dialogs.
#include "editors/remainders_exclusions_lotto_enalotto_editor.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/number_text.h"

namespace {

using K = TConditionKind;

// Reads the dialog records of the allowed remainders and of the excluded combinations into
// LottoEnalottoCompiledConditions and reports the entries that cannot be used. The two public
// compile functions do the reading. The small wrappers give them the signature the shared
// number-condition helpers take, so the check, the dialog and the count of recovery letters of a
// kind all rest on the same compile. Each compile also writes a recovery flag back into the
// record, which is why its span is writable. The registration at the end ties editor, check and
// counter to the two kinds.
constexpr size_t LettersAt = 6;  // after the three masks
constexpr size_t ExcludedLevelsAt = 180;

// Entry k becomes 0 for a remainder that is not allowed, 1 for an allowed one without a letter,
// and 1 plus the letter's value for one with a letter. Mask 5 for the division by 3 gives 1, 0, 1:
// remainders 0 and 2 are allowed. A letter on a remainder that is not allowed is an error and
// leaves the entry at 0.
template <size_t N>
void CompileGroup(uint16_t mask, std::span<const uint8_t> record, size_t lettersAt, std::array<uint8_t, N>& allow,
                  const char* divisor, NumberCheck& check)
{
    for (size_t k = 0; k < N; ++k) {
        allow[k] = (mask >> k) & 1;
        // A letter field takes 4 bytes, the length and up to 3 characters, hence the step; only
        // its first character is used.
        const std::string letter = ShortTextAt(record, lettersAt + 4 * k, 3);
        if (letter.empty())
            continue;
        if (allow[k])
            allow[k] = uint8_t(LinkCharValue(letter[0]) + 1);
        else
            check.Error(std::string("Hai inserito un Link in un valore di Resto a ") + divisor + " non in gioco !");
    }
}

// The feasible ranges are ignored, as this check does not depend on the forecast.
NumberKindResult Remainders(std::span<uint8_t> r, LottoEnalottoCompiledConditions& t,
                            const FeasibleRangesLottoEnalottoRecord*)
{
    return CompileRemaindersLottoEnalotto(r, t);
}

NumberKindResult Excluded(std::span<uint8_t> r, LottoEnalottoCompiledConditions& t, const FeasibleRangesLottoEnalottoRecord*)
{
    return CompileExcludedCombinationsLottoEnalotto(r, t);
}

bool PrepareRemainders(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    return PrepareNumberKind(game, data, state, Remainders);
}

bool PrepareExcluded(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    return PrepareNumberKind(game, data, state, Excluded);
}

void CountRemainders(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    // The counter compiles the record again instead of reading what the last check left. The 0
    // stands where the row conditions pass a row's Link, which these groups do not have.
    const auto t = CompiledCopy(*slot.Data, Remainders);
    usage.Row(t->RemainderAllowance3, 0);
    usage.Row(t->RemainderAllowance4, 0);
    usage.Row(t->RemainderAllowance10, 0);
}

void CountExcluded(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const auto t = CompiledCopy(*slot.Data, Excluded);
    // Only the first ExcludedCombinationCount levels are passed, because a compile does not clear
    // those behind them. A level here is the plain letter value, 0 for none, without the 1 added
    // for remainders.
    usage.RowLevels(std::span<const uint8_t>(t->ExcludedCombinationLevels.data(), t->ExcludedCombinationCount), 0);
}

void ExecRemainders(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // The check captures data and state by reference, so it judges what the record holds at the
    // moment it is called.
    RunNumberConditionDialog(game, kind, data, state, true, true, {},
                             [&] { return PrepareRemainders(game, kind, data, state); });
}

void ExecExcluded(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    RunNumberConditionDialog(game, kind, data, state, true, true, {},
                             [&] { return PrepareExcluded(game, kind, data, state); });
}

}  // namespace

std::string ExcludedNumberMessage(int row, const std::string& text)
{
    return "Combinazione Esclusa N. " + std::to_string(row) + " , numero non valido : " + text;
}

// An error refuses and suspends the condition. Otherwise one allowed remainder in any of the three
// groups makes it active, and three empty masks leave it not set.
NumberKindResult CompileRemaindersLottoEnalotto(std::span<uint8_t> record, LottoEnalottoCompiledConditions& t)
{
    NumberKindResult r;
    CompileGroup(RecordWord(record, 0), record, LettersAt, t.RemainderAllowance3, "3", r.Check);
    // The offsets follow from 4 bytes a letter: three remainders end at 6 + 12 = 18, four more at
    // 18 + 16 = 34, and the last ten at 34 + 40 = 74, where the recovery flag lies.
    CompileGroup(RecordWord(record, 2), record, LettersAt + 12, t.RemainderAllowance4, "4", r.Check);
    CompileGroup(RecordWord(record, 4), record, LettersAt + 28, t.RemainderAllowance10, "10", r.Check);
    r.State = ConditionNotSet;
    bool recovery = false;
    if (r.Check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else {
        auto scan = [&](std::span<uint8_t> allow) {
            for (uint8_t e : allow) {
                if (e != 0)
                    r.State = ConditionActive;
                recovery = recovery || e > 1;
            }
        };
        scan(t.RemainderAllowance3);
        scan(t.RemainderAllowance4);
        scan(t.RemainderAllowance10);
        // A division left without any allowed remainder excludes none.
        if (r.State == ConditionActive) {
            // This must follow the scan, or the filled entries would make an empty condition look
            // active. If only remainder 0 by 3 is allowed, the groups of 4 and 10 become all 1,
            // which adds no recovery.
            auto open = [](std::span<uint8_t> allow) {
                if (std::all_of(allow.begin(), allow.end(), [](uint8_t e) { return e == 0; }))
                    std::fill(allow.begin(), allow.end(), uint8_t(1));
            };
            open(t.RemainderAllowance3);
            open(t.RemainderAllowance4);
            open(t.RemainderAllowance10);
        }
    }
    r.Check.HasRecovery = recovery;
    // The flag is written on a refusal too, and is then 0.
    SetRecordWord(record, 74, recovery ? 1 : 0);
    return r;
}

// Rows in use are packed together: if only rows 1 and 3 hold numbers they land at indexes 0 and 1,
// while the messages keep the dialog's row number j + 1.
NumberKindResult CompileExcludedCombinationsLottoEnalotto(std::span<uint8_t> record,
                                                               LottoEnalottoCompiledConditions& t)
{
    NumberKindResult r;
    t.ExcludedCombinationCount = 0;
    for (int j = 0; j < 10; ++j) {
        std::array<std::string, 6> texts;
        bool any = false;
        for (size_t c = 0; c < 6; ++c) {
            // A number field takes 3 bytes, the length and 2 characters, so ten rows of six fill
            // 180 bytes and the levels start right after them.
            texts[c] = ShortTextAt(record, (size_t(j) * 6 + c) * 3, 2);
            any = any || !texts[c].empty();
        }
        const std::string level = ShortTextAt(record, ExcludedLevelsAt + size_t(j) * 4, 3);
        if (!any) {
            if (!level.empty())
                r.Check.Error("Hai inserito un Link in una combinazione senza numeri !");
            continue;
        }
        const size_t at = t.ExcludedCombinationCount++;
        std::array<uint8_t, 7>& combination = t.ExcludedCombinations[at];
        // Seven places for at most six numbers leave at least one 0 behind the last. Blank fields
        // are closed up: 5, blank, 12 gives 5, 12 and then zeros.
        combination.fill(0);
        size_t n = 0;
        // A text that is no number 1..90 is refused: skipped, it could leave a combination without
        // numbers, which every column holds.
        for (const std::string& text : texts) {
            if (text.empty())
                continue;
            const auto v = NumberTextValue(text);
            if (v && *v >= 1 && *v <= 90)
                combination[n++] = uint8_t(*v);
            else
                r.Check.Error(ExcludedNumberMessage(j + 1, text));
        }
        t.ExcludedCombinationLevels[at] = level.empty() ? 0 : LinkCharValue(level[0]);
    }
    r.State = ConditionNotSet;
    bool recovery = false;
    if (r.Check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (t.ExcludedCombinationCount > 0) {
        r.State = ConditionActive;
        for (int j = 0; j < t.ExcludedCombinationCount; ++j)
            recovery = recovery || t.ExcludedCombinationLevels[size_t(j)] != 0;
    }
    r.Check.HasRecovery = recovery;
    SetRecordWord(record, 220, recovery ? 1 : 0);
    return r;
}

void RegisterRemaindersExclusionsLottoEnalottoEditors()
{
    // The entry is bound by reference so that the assignments reach the table itself and not a
    // copy.
    TConditionKindHooks& remainders = ConditionKindHooks(K::RemaindersLottoEnalotto);
    remainders.Editor = ExecRemainders;
    remainders.Prepare = PrepareRemainders;
    remainders.CountUsage = CountRemainders;
    TConditionKindHooks& excluded = ConditionKindHooks(K::ExcludedCombinationsLottoEnalotto);
    excluded.Editor = ExecExcluded;
    excluded.Prepare = PrepareExcluded;
    excluded.CountUsage = CountExcluded;
}
