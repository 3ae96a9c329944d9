// The pattern conditions of Tris.
#include "editors/tris_pattern_editors.h"

#include <algorithm>
#include <string>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "editors/tris_dialog_run.h"
#include "expand/tris_conditions.h"
#include "tv/codepage.h"

namespace {

// The formulas of a check-box word with one recovery field each (at 2 + 4 x formula), into their
// table entries; the flag word follows the fields.
TrisCheckResult CheckFormulas(std::span<const uint8_t> record, std::span<const int> entries,
                              std::array<uint8_t, 8>& table, const char* unplayedMessage)
{
    TrisCheckResult r;
    r.State = ConditionNotSet;
    // Bit k of this word, levels[k] and entries[k] describe the same formula; the list of entries
    // decides how many bits are used.
    const uint16_t checked = RecordWord(record, 0);
    const int n = int(entries.size());
    std::vector<std::string> levels;
    for (int k = 0; k < n; ++k)
        levels.push_back(ShortTextAt(record, 2 + size_t(k) * 4, 3));
    // Eight formulas give the mask 255 and six give 63, so higher bits of the word play no part.
    // With every box checked and no level given nothing is restricted, so the condition counts as
    // not set and the table keeps its former contents.
    const bool all = (checked & ((1u << n) - 1)) == (1u << n) - 1;
    if (all && std::all_of(levels.begin(), levels.end(), [](const std::string& l) { return l.empty(); }))
        return r;
    // Must come before the boxes are applied: entries that no box maps to are never written
    // afterwards and have to be 0.
    table.fill(0);
    for (int k = 0; k < n; ++k)
        if (checked & (1u << k))
            table[size_t(entries[size_t(k)])] = 1;
    // Raises the plain 1 of a checked formula to its level plus one, so the code tells an allowed
    // formula from one with a level. A level beside an unchecked box is an error, reported once
    // for each such field.
    for (int k = 0; k < n; ++k) {
        if (levels[size_t(k)].empty())
            continue;
        if (checked & (1u << k))
            table[size_t(entries[size_t(k)])] = uint8_t(RecoveryFieldLevel(levels[size_t(k)]) + 1);
        else
            r.Error(Utf8ToCp437(unplayedMessage));
    }
    if (!r.Accepted)
        return r;
    // With no box checked and no level typed the table is all zero, which is an unset condition
    // and not one that refuses everything.
    r.State = std::any_of(table.begin(), table.end(), [](uint8_t e) { return e != 0; }) ? ConditionActive : ConditionNotSet;
    return r;
}

constexpr int evenOddEntries[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Six boxes fill a table of eight: the second box goes to entry 2 and the last to entry 7, while
// entries 1 and 6 stay 0.
constexpr int risingFallingEntries[] = {0, 2, 3, 4, 5, 7};

void CountEvenOddUsage(const CompiledConditionsTris& c, TLinkUsage& usage)
{
    usage.OnceFormulaCodes(c.EvenOddFormulas);
}

void CountRisingFallingUsage(const CompiledConditionsTris& c, TLinkUsage& usage)
{
    usage.OnceFormulaCodes(c.RisingFallingFormulas);
}

void CountRemaindersUsage(const CompiledConditionsTris& c, TLinkUsage& usage)
{
    usage.OnceFormulaCodes(c.RemaindersBy3);
    usage.OnceFormulaCodes(c.RemaindersBy4);
    usage.OnceFormulaCodes(c.RemaindersBy10);
}

}  // namespace

TrisCheckResult CheckEvenOddTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    return CheckFormulas(record, evenOddEntries, out.EvenOddFormulas,
                         "Hai inserito un Recupero in una formula Pari-Dispari non in gioco !");
}

TrisCheckResult CheckRisingFallingTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    // The array's length makes this a record of six fields, the last at 2 + 5 x 4 = 22.
    return CheckFormulas(record, risingFallingEntries, out.RisingFallingFormulas,
                         "Hai inserito un Recupero in una formula Cresc-Decresc non in gioco !");
}

TrisCheckResult CheckExcludedSumsTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    TrisCheckResult r;
    r.State = ConditionNotSet;
    // The 82 sums are packed 16 to a word: sum 25 is bit 19, found in the word at byte 2 as its
    // bit 3.
    for (int sum = 6; sum <= 87; ++sum) {
        const int bit = sum - 6;
        const bool excluded = (RecordWord(record, size_t(bit / 16) * 2) >> (bit % 16)) & 1;
        // The table is indexed from sum 1, so sum 25 goes to entry 24. Sums not excluded are
        // written as well, which clears marks of an earlier check.
        out.ExcludedSums[size_t(sum - 1)] = excluded ? 1 : 0;
        if (excluded)
            r.State = ConditionActive;
    }
    return r;
}

TrisCheckResult CheckRemaindersTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    TrisCheckResult r;
    struct Divisor {
        // A view of a table in the output, so writing through it changes the output directly, even
        // though the divisors themselves are const.
        std::span<uint8_t> Table;
        size_t FieldsAt;
        const char* Message;
    };
    // Three check-box words take 6 bytes; then come 3, 4 and 10 level fields of 4 bytes, starting
    // at 6, 18 and 34.
    const Divisor divisors[3] = {
        {out.RemaindersBy3, 6, "Hai inserito un Link in un valore di Resto a 3 non in gioco !"},
        {out.RemaindersBy4, 6 + 3 * 4, "Hai inserito un Link in un valore di Resto a 4 non in gioco !"},
        {out.RemaindersBy10, 6 + 7 * 4, "Hai inserito un Link in un valore di Resto a 10 non in gioco !"},
    };
    for (size_t d = 0; d < 3; ++d) {
        const uint16_t checked = RecordWord(record, d * 2);
        const Divisor& div = divisors[d];
        // The boxes are spread into 0 and 1 first, because the level loop reads the same entries
        // to learn whether a remainder is in play.
        for (size_t v = 0; v < div.Table.size(); ++v)
            div.Table[v] = (checked >> v) & 1;
        for (size_t v = 0; v < div.Table.size(); ++v) {
            const std::string level = ShortTextAt(record, div.FieldsAt + v * 4, 3);
            if (level.empty())
                continue;
            if (div.Table[v])
                div.Table[v] = uint8_t(RecoveryFieldLevel(level) + 1);
            else
                r.Error(div.Message);
        }
    }
    // A refused record leaves here, before blank divisors are opened.
    if (!r.Accepted)
        return r;
    bool any = false;
    for (const Divisor& div : divisors)
        any = any || std::any_of(div.Table.begin(), div.Table.end(), [](uint8_t e) { return e != 0; });
    // Settled before blank divisors are filled, as filled ones would look chosen. If remainder 1
    // by 3 is the one box checked, the tables for 4 and 10 become all ones and the division by 3
    // alone decides.
    r.State = any ? ConditionActive : ConditionNotSet;
    // A divisor left blank lets every remainder of its own through.
    if (any)
        for (const Divisor& div : divisors)
            if (std::all_of(div.Table.begin(), div.Table.end(), [](uint8_t e) { return e == 0; }))
                std::fill(div.Table.begin(), div.Table.end(), uint8_t(1));
    return r;
}

void RegisterTrisPatternEditors()
{
    RegisterTrisKind<CheckEvenOddTris, CountEvenOddUsage>(TConditionKind::EvenOddTris);
    RegisterTrisKind<CheckRisingFallingTris, CountRisingFallingUsage>(TConditionKind::RisingFallingTris);
    // No usage counter is given: this record holds check-box bits and no level fields.
    RegisterTrisKind<CheckExcludedSumsTris>(TConditionKind::ExcludedSumsTris);
    RegisterTrisKind<CheckRemaindersTris, CountRemaindersUsage>(TConditionKind::RemaindersTris);
}
