// The Totogol conditions of check boxes: records, checks, tables and menu entries.
#include "editors/totogol_choice_conditions_editor.h"

#include <algorithm>
#include <optional>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/number_text.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// Turns check-box records into verdict tables for the filters and hooks five Totogol kinds into
// the condition framework. The dialog calls the prepare step, which compiles the record into the
// shared tables, shows the messages, stores the recovery flag and hands back the state. The Link
// recount compiles a copy of the record into a table of its own, leaving the shared one alone. In
// the verdicts 0 is refused, 1 is allowed, and a letter of level n gives n + 1.
uint16_t WordAt(std::span<const uint8_t> r, size_t at)
{
    return uint16_t(r[at] | (r[at + 1] << 8));
}

void PutWordAt(std::span<uint8_t> r, size_t at, uint16_t v)
{
    r[at] = uint8_t(v & 0xFF);
    r[at + 1] = uint8_t(v >> 8);
}

std::string LetterAt(std::span<const uint8_t> r, size_t at)
{
    return ShortTextAt(r, at, 3);
}

// The record holds a word of nine ticks, then nine letters four bytes apart. A letter raises the
// verdict of a ticked formula; on an unticked one it is a fault that suspends the condition.
void CompileEvenOdd(std::span<const uint8_t> r, TotogolCompiledConditions& c, TotogolCheck& check)
{
    check.State = ConditionNotSet;
    const uint16_t formulas = WordAt(r, 0);
    bool letters = false;
    for (size_t j = 0; j < 9; ++j)
        letters = letters || !LetterAt(r, 2 + 4 * j).empty();
    // All nine formulas ticked and no letter excludes nothing, so the condition counts as not set
    // and the verdicts are not written.
    if ((formulas & 0x1FF) == 0x1FF && !letters)
        return;
    // The boxes run opposite to the table: bit j goes to index 8 - j. A word of 3 (bits 0 and 1)
    // allows indexes 8 and 7.
    for (int j = 0; j <= 8; ++j)
        c.EvenCountVerdicts[size_t(8 - j)] = (formulas >> j) & 1 ? 1 : 0;
    for (int j = 0; j <= 8; ++j) {
        const std::string letter = LetterAt(r, 2 + 4 * size_t(j));
        if (letter.empty())
            continue;
        if ((formulas >> j) & 1)
            c.EvenCountVerdicts[size_t(8 - j)] = uint8_t(LetterLevel(letter) + 1);
        else
            check.Fault("Hai inserito un Recupero in una formula Pari-Dispari non in gioco !");
    }
    // Fault has already set ConditionSuspended; going on would replace it with active or not set.
    if (check.Faulty())
        return;
    const auto& v = c.EvenCountVerdicts;
    check.State = std::any_of(v.begin(), v.end(), [](uint8_t e) { return e != 0; }) ? ConditionActive : ConditionNotSet;
    check.HasRecovery = std::any_of(v.begin(), v.end(), [](uint8_t e) { return e > 1; });
}

// Words 0 and 2 hold the even and odd ticks, bit p - 1 for position p. With even = 1 and odd = 0,
// position 1 allows only even, positions 2 to 8 have no tick and get both, and the words go back
// as 0xFF and 0xFE. The tables are indexed from 1.
void CompileEvenOddPositions(std::span<uint8_t> r, TotogolCompiledConditions& c, TotogolCheck& check)
{
    check.State = ConditionNotSet;
    uint16_t even = WordAt(r, 0);
    uint16_t odd = WordAt(r, 2);
    // Eight positions use only the low byte. No tick at all and every tick both mean no limit, so
    // the record stays as it is.
    if ((even == 0 && odd == 0) || ((even & 0xFF) == 0xFF && (odd & 0xFF) == 0xFF))
        return;
    for (int p = 1; p <= 8; ++p) {
        const uint16_t bit = uint16_t(1u << (p - 1));
        c.EvenPositionVerdicts[size_t(p)] = 0;
        c.OddPositionVerdicts[size_t(p)] = 0;
        if (!(even & bit) && !(odd & bit)) {
            even |= bit;
            odd |= bit;
        }
        const uint8_t level = LetterLevel(LetterAt(r, 4 + 4 * size_t(p - 1)));
        const bool letter = !LetterAt(r, 4 + 4 * size_t(p - 1)).empty();
        if (even & bit) {
            c.EvenPositionVerdicts[size_t(p)] = 1;
            // A letter gives the ticked parity level + 1 and opens the other one with 1: even
            // alone with level 2 gives even 3, odd 1. When both are ticked the odd block runs
            // last, so odd keeps the level.
            if (letter) {
                c.EvenPositionVerdicts[size_t(p)] = uint8_t(level + 1);
                c.OddPositionVerdicts[size_t(p)] = 1;
            }
        }
        if (odd & bit) {
            c.OddPositionVerdicts[size_t(p)] = 1;
            if (letter) {
                c.OddPositionVerdicts[size_t(p)] = uint8_t(level + 1);
                c.EvenPositionVerdicts[size_t(p)] = 1;
            }
        }
    }
    // Written back so that the ticks added for blank positions stand in the record as well as in
    // the tables.
    PutWordAt(r, 0, even);
    PutWordAt(r, 2, odd);
    check.State = ConditionActive;
    for (int p = 1; p <= 8; ++p)
        check.HasRecovery =
            check.HasRecovery || c.EvenPositionVerdicts[size_t(p)] > 1 || c.OddPositionVerdicts[size_t(p)] > 1;
}

// Here 1 means excluded, the reverse of the verdict tables. The table is indexed by the sum
// itself, and one ticked box is enough to make the condition active.
void CompileExcludedSums(std::span<const uint8_t> r, TotogolCompiledConditions& c, TotogolCheck& check)
{
    c.ExcludedSumTable.fill(0);
    bool any = false;
    for (int s = TotogolSumMin; s <= TotogolSumMax; ++s) {
        const TotogolSumBox box = ExcludedSumBox(s);
        const bool excluded = (WordAt(r, size_t(2 * box.Word)) >> box.Bit) & 1;
        c.ExcludedSumTable[size_t(s)] = excluded ? 1 : 0;
        any = any || excluded;
    }
    check.State = any ? ConditionActive : ConditionNotSet;
}

// Three tick words at bytes 0, 2 and 4 serve the divisors 3, 4 and 9, bit r standing for remainder
// r. Their letters start at 6, 18 and 34, four bytes each, so 6 + 3 * 4 = 18 and 18 + 4 * 4 = 34.
void CompileRemainders(std::span<const uint8_t> r, TotogolCompiledConditions& c, TotogolCheck& check)
{
    struct Divisor {
        int D;
        size_t WordAt;
        size_t LettersAt;
        uint8_t* Verdicts;
    };
    const Divisor divisors[] = {{3, 0, 6, c.RemainderVerdicts3.data()},
                                {4, 2, 18, c.RemainderVerdicts4.data()},
                                {9, 4, 34, c.RemainderVerdicts9.data()}};
    for (const Divisor& d : divisors) {
        const uint16_t allowed = WordAt(r, d.WordAt);
        for (int rem = 0; rem < d.D; ++rem) {
            d.Verdicts[rem] = (allowed >> rem) & 1 ? 1 : 0;
            const std::string letter = LetterAt(r, d.LettersAt + 4 * size_t(rem));
            if (letter.empty())
                continue;
            if ((allowed >> rem) & 1)
                d.Verdicts[rem] = uint8_t(LetterLevel(letter) + 1);
            else
                check.Fault("Hai inserito un Link in un valore di Resto a " + std::to_string(d.D) + " non in gioco !");
        }
    }
    if (check.Faulty())
        return;
    bool any = false;
    for (const Divisor& d : divisors)
        for (int rem = 0; rem < d.D; ++rem) {
            any = any || d.Verdicts[rem] != 0;
            check.HasRecovery = check.HasRecovery || d.Verdicts[rem] > 1;
        }
    check.State = any ? ConditionActive : ConditionNotSet;
    // A divisor without ticks sets no limit once another has some: only remainder 0 of 3 ticked
    // gives {1, 0, 0} and all ones for 4 and 9. This must follow the test for any, or a blank
    // record would look active.
    if (any)
        for (const Divisor& d : divisors)
            if (std::all_of(d.Verdicts, d.Verdicts + d.D, [](uint8_t e) { return e == 0; }))
                std::fill(d.Verdicts, d.Verdicts + d.D, uint8_t(1));
}

// Five rows of six number boxes, three bytes a box, are followed by the row letters from byte 90.
// Each row becomes two 16-bit masks: 1..16 in the low one, 17..32 in the high one, so 20 sets bit
// 3 of the high mask. A number typed twice sets the same bit.
void CompileExcludedCombinations(std::span<const uint8_t> r, TotogolCompiledConditions& c, TotogolCheck& check)
{
    c.ExcludedCombinationCount = 0;
    for (int k = 1; k <= 5; ++k) {
        const size_t at = size_t(k - 1) * 18;
        const std::string letter = LetterAt(r, 90 + 4 * size_t(k - 1));
        bool any = false;
        uint16_t low = 0, high = 0;
        bool wrong = false;
        for (size_t j = 0; j < 6; ++j) {
            const std::string text = ShortTextAt(r, at + 3 * j, 2);
            if (text.empty())
                continue;
            // Set before the number is read, so a row holding only a wrong box gets the message
            // about its number and not the one about a Link without matches.
            any = true;
            const std::optional<int32_t> n = NumberTextValue(text);
            // A box that is no number 1..32 is said, not left out: the combination would hold less
            // than the user typed, and one holding nothing would refuse every column.
            if (!n || *n < 1 || *n > 32) {
                check.Fault("Combinazione " + std::to_string(k) + " : il numero di partita inserito non " +
                            Utf8ToCp437("è") + " valido : " + text + " !");
                wrong = true;
                continue;
            }
            (*n <= 16 ? low : high) |= uint16_t(1u << ((*n - 1) % 16));
        }
        if (!any) {
            if (!letter.empty())
                check.Fault("Hai inserito un Link in una combinazione senza partite in gioco !");
            continue;
        }
        if (wrong)
            continue;
        // Filled rows are packed: rows 2 and 4 alone become entries 0 and 1, so an index here is
        // not the row number used in the messages.
        const size_t i = c.ExcludedCombinationCount++;
        c.ExcludedCombinationLow[i] = low;
        c.ExcludedCombinationHigh[i] = high;
        c.ExcludedCombinationLevels[i] = LetterLevel(letter);
        check.HasRecovery = check.HasRecovery || c.ExcludedCombinationLevels[i] != 0;
    }
    // Good rows may have been stored beside a faulty one; the suspended state must still win.
    if (!check.Faulty())
        check.State = c.ExcludedCombinationCount > 0 ? ConditionActive : ConditionNotSet;
}

// Reports the recovery levels of one stored condition by compiling it again. The excluded
// combinations are skipped unless their record's flag is set, so that flag must be kept current by
// PrepareTotogolChoiceKind.
void Count(K kind, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    // A copy, because compiling the even and odd positions may add ticks to the record, and a
    // recount must not change the stored condition.
    std::vector<uint8_t> record(slot.Data->Record().begin(), slot.Data->Record().end());
    TotogolCompiledConditions c;
    if (kind == K::ExcludedCombinationsTotogol && !RecordHasRecovery(record))
        return;
    CompileTotogolChoiceKind(kind, record, c);
    switch (kind) {
    case K::EvenOddTotogol: usage.OnceFormulaCodes(c.EvenCountVerdicts); break;
    case K::EvenOddPositionsTotogol:
        for (int p = 1; p <= 8; ++p) {
            const uint8_t codes[2] = {c.EvenPositionVerdicts[size_t(p)], c.OddPositionVerdicts[size_t(p)]};
            usage.OnceFormulaCodes(codes);
            usage.EndOnce();
        }
        break;
    case K::RemaindersTotogol:
        usage.OnceFormulaCodes(c.RemainderVerdicts3);
        usage.EndOnce();
        usage.OnceFormulaCodes(c.RemainderVerdicts4);
        usage.EndOnce();
        usage.OnceFormulaCodes(c.RemainderVerdicts9);
        break;
    case K::ExcludedCombinationsTotogol:
        for (int i = 0; i < c.ExcludedCombinationCount; ++i)
            usage.OnceLevel(c.ExcludedCombinationLevels[size_t(i)]);
        break;
    default: break;
    }
}

// The counter hook is not passed a kind, so each kind gets its own instance with the kind fixed at
// compile time.
template <K kind>
void CountKind(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    Count(kind, slot, usage);
}

}  // namespace

// Keep this list in step with the switch in CompileTotogolChoiceKind and the table in
// RegisterTotogolChoiceEditors.
bool IsTotogolChoiceKind(TConditionKind kind)
{
    return kind == K::EvenOddTotogol || kind == K::EvenOddPositionsTotogol || kind == K::ExcludedSumsTotogol ||
           kind == K::RemaindersTotogol || kind == K::ExcludedCombinationsTotogol;
}

// Sums go in blocks of 18, split over a word of 16 bits and one of 2. Counting from 36: 52 gives
// word 1 bit 0, 54 word 2 bit 0, 213 word 18 bit 15. From 214 one word takes the rest, up to 228
// at bit 14. The sum must lie in 36..228; nothing here checks it.
TotogolSumBox ExcludedSumBox(int sum)
{
    if (sum > 213)
        return {19, sum - 214};
    const int i = sum - TotogolSumMin;
    const int block = i / 18, offset = i % 18;
    return offset < 16 ? TotogolSumBox{2 * block, offset} : TotogolSumBox{2 * block + 1, offset - 16};
}

TotogolCheck CompileTotogolChoiceKind(TConditionKind kind, std::span<uint8_t> record, TotogolCompiledConditions& c)
{
    TotogolCheck check;
    switch (kind) {
    case K::EvenOddTotogol: CompileEvenOdd(record, c, check); break;
    case K::EvenOddPositionsTotogol: CompileEvenOddPositions(record, c, check); break;
    case K::ExcludedSumsTotogol: CompileExcludedSums(record, c, check); break;
    case K::RemaindersTotogol: CompileRemainders(record, c, check); break;
    case K::ExcludedCombinationsTotogol: CompileExcludedCombinations(record, c, check); break;
    // A kind not handled here comes back accepted and active with no table written, so callers
    // must pass one of the five.
    default: break;
    }
    return check;
}

// Compiles into the shared tables, then shows the messages, then stores flag and state. The result
// tells the dialog whether the record was accepted.
bool PrepareTotogolChoiceKind(TGame, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const TotogolCheck check = CompileTotogolChoiceKind(kind, data.Record(), CompiledConditionsTotogol());
    ShowCheckMessages(check);
    // The flag overwrites the record's last two bytes whatever they hold. Excluded sums have no
    // letters to flag, so their record is left alone.
    if (kind != K::ExcludedSumsTotogol)
        SetRecordHasRecovery(data.Record(), check.HasRecovery);
    state = check.State;
    return check.Accepted;
}

void ExecTotogolChoiceKindDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    TotogolDialogOptions options;
    // Turning the labels off also drops the forecast column, as RunTotogolConditionDialog ties the
    // two together.
    options.RowLabels = kind != K::ExcludedSumsTotogol;
    RunTotogolConditionDialog(game, kind, data, state, options,
                              [&] { return PrepareTotogolChoiceKind(game, kind, data, state); });
}

void RegisterTotogolChoiceEditors()
{
    // Excluded sums carry no letters, hence no usage counter.
    const std::pair<K, TLinkUsageCounter> kinds[] = {
        {K::EvenOddTotogol, CountKind<K::EvenOddTotogol>},
        {K::EvenOddPositionsTotogol, CountKind<K::EvenOddPositionsTotogol>},
        {K::ExcludedSumsTotogol, nullptr},
        {K::RemaindersTotogol, CountKind<K::RemaindersTotogol>},
        {K::ExcludedCombinationsTotogol, CountKind<K::ExcludedCombinationsTotogol>},
    };
    for (const auto& [kind, counter] : kinds) {
        TConditionKindHooks& hooks = ConditionKindHooks(kind);
        hooks.Editor = ExecTotogolChoiceKindDialog;
        hooks.Prepare = PrepareTotogolChoiceKind;
        hooks.CountUsage = counter;
    }
}
