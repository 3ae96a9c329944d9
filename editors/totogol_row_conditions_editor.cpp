// The row conditions of Totogol: records, check, tables and menu entries.
#include "editors/totogol_row_conditions_editor.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"

namespace {

using K = TConditionKind;
using E = TotogolEmptyRow;

// What each row counts, in the message that refuses a value no column of eight boxes reaches: eight
// boxes make at most seven gaps, runs of eight numbers, four symmetric or parallel pairs, a centre
// on the eighth box and seven arms.
constexpr const char* evenOddInterruptionNames[] = {" Interruzioni Pari e Dispari non ammesse !",
                                                    " Interruzioni Pari e Dispari Consecutive non ammesse !"};
// The row index picks the name, so row 0 speaks of even numbers and row 1 of odd ones. The leading
// space separates the name from the number put before it: "Condizioni sbagliate, 9 Numeri Pari
// Consecutivi non ammessi !".
constexpr const char* consecutiveEvenOddNames[] = {" Numeri Pari Consecutivi non ammessi !",
                                                   " Numeri Dispari Consecutivi non ammessi !"};
// Row r speaks of distance r + 1, the same shift StoreTotogolRows applies when it files the row.
constexpr const char* exactDistanceNames[] = {
    " Distanze di 1 non ammesse !", " Distanze di 2 non ammesse !", " Distanze di 3 non ammesse !",
    " Distanze di 4 non ammesse !", " Distanze di 5 non ammesse !", " Distanze di 6 non ammesse !",
    " Distanze di 7 non ammesse !", " Distanze di 8 non ammesse !"};
constexpr const char* consecutiveNumberNames[] = {" Numeri Consecutivi non ammessi !"};
constexpr const char* exactConsecutiveNames[] = {
    " Serie di 1 Consecutivi non ammesse !", " Serie di 2 Consecutivi non ammesse !",
    " Serie di 3 Consecutivi non ammesse !", " Serie di 4 Consecutivi non ammesse !",
    " Serie di 5 Consecutivi non ammesse !", " Serie di 6 Consecutivi non ammesse !",
    " Serie di 7 Consecutivi non ammesse !", " Serie di 8 Consecutivi non ammesse !"};
constexpr const char* symmetryNames[] = {" Simmetrie non ammesse !", " Simmetrie Consecutive non ammesse !"};
constexpr const char* parallelNames[] = {" Paralleli non ammessi !", " Paralleli Consecutivi non ammessi !"};
constexpr const char* symmetryParallelNames[] = {" Simmetrie + Paralleli non ammessi !"};
constexpr const char* interruptionNames[] = {" Interruzioni non ammesse !", " Interruzioni Consecutive non ammesse !"};
constexpr const char* circularConvergenceNames[] = {
    " come Centro della Convergenza Diretta non ammesso !", " come Centro della Convergenza Inversa non ammesso !",
    " Bracci della Convergenza Diretta non ammessi !", " Bracci della Convergenza Inversa non ammessi !"};

// In each entry Marks stays below Entries, and Entries never passes the 11 places of
// TotogolCompiledRow::Verdicts. CompileRow and CompileTotogolRows index that array without further
// checks, so a new kind must keep both limits.
constexpr TotogolRowKind rowKinds[] = {
    {K::EvenOddInterruptionsTotogol, 2, 8, 10, 7, E::NotInUse, true, false, true, evenOddInterruptionNames},
    {K::ConsecutiveEvenOddTotogol, 2, 9, 11, 8, E::NotInUse, true, false, true, consecutiveEvenOddNames},
    {K::ExactDistancesTotogol, 8, 8, 8, 7, E::NotInUse, true, true, false, exactDistanceNames},
    {K::ConsecutiveNumbersTotogol, 1, 9, 11, 8, E::ConditionOff, true, true, false, consecutiveNumberNames},
    {K::ExactConsecutiveNumbersTotogol, 8, 9, 9, 8, E::NotInUse, true, true, false, exactConsecutiveNames},
    {K::SymmetriesTotogol, 2, 5, 6, 4, E::AllAllowed, true, true, false, symmetryNames},
    {K::ParallelsTotogol, 2, 5, 6, 4, E::AllAllowed, true, true, false, parallelNames},
    {K::SymmetriesPlusParallelsTotogol, 1, 9, 9, 8, E::ConditionOff, true, true, false, symmetryParallelNames},
    {K::InterruptionsTotogol, 2, 8, 10, 7, E::AllAllowed, true, true, false, interruptionNames},
    {K::CircularConvergenceTotogol, 4, 7, 9, 8, E::NotInUse, false, false, true, circularConvergenceNames},
};

// A row is two texts with a length byte each, then a Link of 3 characters and its length byte.
// With Length 8 that makes 2 * 9 + 4 = 22 bytes, so row 1 starts at byte 22.
size_t RowBytes(const TotogolRowKind& kind)
{
    return size_t(2 * (kind.Length + 1) + 4);
}

// One row into its verdicts: 1 for a value, its level + 1 with a letter; a Link marks every value
// of the Link's range, so that the others count as missed on it. Values that no column reaches (above
// the Link's range, in the table or past it) are refused, each once, where the kind names them, and
// left out of the table otherwise.
TotogolCompiledRow CompileRow(const TotogolRowKind& kind, size_t r, const TotogolConditionRow& row,
                              TotogolCheck& check)
{
    TotogolCompiledRow out;
    // The index is a byte, so 256 bits hold whatever DigitCharValue returns. A bad value typed
    // twice sets the same bit and gives one message.
    std::bitset<256> unreachable;
    // Letters pair with values by position in the text, not by the value itself: with Values "025"
    // and Letters " B", 0 and 5 are plain and 2 takes the letter. A value typed twice keeps the
    // verdict of its last place.
    for (size_t i = 0; i < row.Values.size(); ++i) {
        const uint8_t v = DigitCharValue(row.Values[i]);
        if (kind.UnreachableNames && v > kind.Marks) {
            unreachable.set(v);
            continue;
        }
        // Where the kind has names, values above Marks have already been turned away, so this
        // bound matters for a kind without them; it keeps the index inside the compiled entries.
        if (v >= kind.Entries)
            continue;
        if (i < row.Letters.size() && row.Letters[i] != ' ') {
            // Adding 1 keeps 0 for a value not listed and 1 for one allowed without a letter, so
            // level 2 is stored as 3.
            out.Verdicts[v] = uint8_t(LinkCharValue(row.Letters[i]) + 1);
            check.HasRecovery = true;
        } else {
            out.Verdicts[v] = 1;
        }
    }
    if (!row.Link.empty()) {
        uint8_t link = 0;
        // An unreadable Link leaves the number at 0 and raises a fault, yet the marking below
        // still runs.
        if (ReadConditionLink(row.Link, link))
            out.Link = link;
        else
            check.Fault(ConditionLinkMessage(row.Link), MessageInformationOk);
        // The high bit is added to the verdict already there: a listed plain value becomes 0x81,
        // an unlisted one 0x80.
        for (int v = 0; v <= kind.Marks; ++v)
            out.Verdicts[size_t(v)] |= 0x80;
        check.HasRecovery = true;
    }
    // The Link's marks count here too, so a row with a Link and no values is in use.
    out.InUse = std::any_of(out.Verdicts.begin(), out.Verdicts.begin() + kind.Entries, [](uint8_t e) { return e != 0; })
                    ? 1
                    : 0;
    // The messages follow the order of the values, not of the typing, and come after the one about
    // the Link.
    for (size_t v = 0; v < unreachable.size(); ++v)
        if (unreachable.test(v))
            check.Fault("Condizioni sbagliate, " + std::to_string(v) + kind.UnreachableNames[r], MessageInformationOk);
    return out;
}

// N is the size of the target table. It must not exceed the 11 verdicts of a compiled row, since
// that many are read from it.
template <size_t N>
void Put(const TotogolCompiledRow& row, std::array<uint8_t, N>& verdicts)
{
    std::copy_n(row.Verdicts.begin(), N, verdicts.begin());
}

// Counts from the record compiled afresh, so the shared tables stay as they are and the messages
// of the check are dropped. The shortcut on the recovery flag relies on PrepareTotogolRowKind
// having written it; CircularConvergenceTotogol never gets the flag written and therefore has to
// be counted always.
void CountRowsOf(const TotogolRowKind& kind, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const std::span<const uint8_t> record = slot.Data->Record();
    if (!kind.CountedAlways && !RecordHasRecovery(record))
        return;
    const TotogolRowsCheck check = CompileTotogolRows(kind, record);
    for (const TotogolCompiledRow& row : check.Rows)
        usage.Row(std::span<const uint8_t>(row.Verdicts.data(), size_t(kind.Entries)), row.Link);
}

// The CountUsage hook is not told the kind, so the index into rowKinds is built into the function,
// one instance for each kind.
template <size_t I>
void CountRowKind(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    CountRowsOf(rowKinds[I], slot, usage);
}

// Expands to CountRowKind<0>, CountRowKind<1> and so on, so that counter i belongs to rowKinds[i].
template <size_t... I>
constexpr std::array<TLinkUsageCounter, sizeof...(I)> MakeCounters(std::index_sequence<I...>)
{
    return {CountRowKind<I>...};
}

constexpr auto rowCounters = MakeCounters(std::make_index_sequence<std::size(rowKinds)>());

}  // namespace

// The pointer leads into the static table: it stays valid for the whole run and is not the
// caller's to free.
const TotogolRowKind* TotogolRowKindOf(TConditionKind kind)
{
    for (const TotogolRowKind& k : rowKinds)
        if (k.Kind == kind)
            return &k;
    return nullptr;
}

std::span<const TotogolRowKind> TotogolRowKinds()
{
    return rowKinds;
}

// Returns exactly kind.Rows rows, with empty texts where nothing was typed, which lets
// CompileTotogolRows read rows[0] unasked. With Length 8, row 1 has its values at byte 22, its
// letters at 31 and its Link at 40.
std::vector<TotogolConditionRow> TotogolRowsFromRecord(const TotogolRowKind& kind, std::span<const uint8_t> record)
{
    std::vector<TotogolConditionRow> rows(size_t(kind.Rows));
    const size_t n = size_t(kind.Length);
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t at = r * RowBytes(kind);
        rows[r].Values = ShortTextAt(record, at, n);
        rows[r].Letters = ShortTextAt(record, at + n + 1, n);
        rows[r].Link = ShortTextAt(record, at + 2 * (n + 1), 3);
    }
    return rows;
}

// The inverse of TotogolRowsFromRecord, with the same offsets; the two must change together. Rows
// beyond kind.Rows are ignored, and rows missing from the vector leave their bytes in the record
// unchanged.
void TotogolRowsToRecord(const TotogolRowKind& kind, const std::vector<TotogolConditionRow>& rows,
                         std::span<uint8_t> record)
{
    const size_t n = size_t(kind.Length);
    for (size_t r = 0; r < rows.size() && r < size_t(kind.Rows); ++r) {
        const size_t at = r * RowBytes(kind);
        SetShortTextAt(record, at, n, rows[r].Values);
        SetShortTextAt(record, at + n + 1, n, rows[r].Letters);
        SetShortTextAt(record, at + 2 * (n + 1), 3, rows[r].Link);
    }
}

// Neither shows messages nor writes the shared tables, so the prepare routine and the Link recount
// can both use it. The result has kind.Rows rows, and those not compiled stay all zero.
TotogolRowsCheck CompileTotogolRows(const TotogolRowKind& kind, std::span<const uint8_t> record)
{
    TotogolRowsCheck check;
    const std::vector<TotogolConditionRow> rows = TotogolRowsFromRecord(kind, record);
    check.Rows.resize(rows.size());
    switch (kind.EmptyRow) {
    case E::NotInUse: {
        bool any = false;
        for (size_t r = 0; r < rows.size(); ++r) {
            // Compiled even without values, because a Link alone puts the row in use.
            check.Rows[r] = CompileRow(kind, r, rows[r], check);
            any = any || check.Rows[r].InUse;
        }
        // After a fault the state is left as the fault set it; only a clean pass decides between
        // active and not set.
        if (!check.Faulty())
            check.State = any ? ConditionActive : ConditionNotSet;
        break;
    }
    case E::ConditionOff:
        // The values alone decide: a Link typed without values does not switch the condition on.
        if (rows[0].Values.empty()) {
            check.State = ConditionNotSet;
            break;
        }
        check.Rows[0] = CompileRow(kind, 0, rows[0], check);
        // Replaces what CompileRow noted, judging by the verdicts: a letter of level 0 compiles to
        // 1 and does not count, while a higher level or the Link's bit does.
        check.HasRecovery = std::any_of(check.Rows[0].Verdicts.begin(), check.Rows[0].Verdicts.end(),
                                        [](uint8_t e) { return e > 1; });
        break;
    case E::AllAllowed: {
        bool any = false;
        for (size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].Values.empty()) {
                // Only rows with values get here, so a Link on an empty row is not read, unlike in
                // the NotInUse kinds.
                check.Rows[r] = CompileRow(kind, r, rows[r], check);
                any = true;
            }
        // Leaves before the fill, so a refused condition keeps its empty rows at zero.
        if (check.Faulty())
            break;
        check.State = any ? ConditionActive : ConditionNotSet;
        if (any)
            for (TotogolCompiledRow& row : check.Rows)
                if (std::all_of(row.Verdicts.begin(), row.Verdicts.begin() + kind.Marks + 1,
                                [](uint8_t e) { return e == 0; })) {
                    // With "2" in the first row of SymmetriesTotogol and nothing in the second,
                    // the second gets 1 for the values 0..4 and so excludes no column. A row with
                    // a Link is never filled, as its marks already make these entries non-zero.
                    std::fill(row.Verdicts.begin(), row.Verdicts.begin() + kind.Marks + 1, uint8_t(1));
                    row.InUse = 1;
                }
        break;
    }
    }
    return check;
}

// The vector must hold all the rows of the kind, as CompileTotogolRows returns them; the indexes
// are not checked. InUse is copied only for the kinds whose empty rows are left out.
void StoreTotogolRows(const TotogolRowKind& kind, const std::vector<TotogolCompiledRow>& rows,
                      TotogolCompiledConditions& c)
{
    auto row = [&](size_t r) -> const TotogolCompiledRow& { return rows[r]; };
    switch (kind.Kind) {
    case K::EvenOddInterruptionsTotogol:
        for (size_t r = 0; r < 2; ++r) {
            Put(row(r), c.ParityChangeVerdicts[r]);
            c.ParityChangeLink[r] = row(r).Link;
            c.ParityChangeRowInUse[r] = row(r).InUse;
        }
        break;
    case K::ConsecutiveEvenOddTotogol:
        for (size_t r = 0; r < 2; ++r) {
            Put(row(r), c.SameParityRunVerdicts[r]);
            c.SameParityRunLink[r] = row(r).Link;
            c.SameParityRunRowInUse[r] = row(r).InUse;
        }
        break;
    case K::ExactDistancesTotogol:
        for (size_t r = 0; r < 8; ++r) {
            // These tables are indexed by the distance itself, 1..8, so row 0 goes to entry 1 and
            // entry 0 is not written.
            Put(row(r), c.ExactDistanceVerdicts[r + 1]);
            c.ExactDistanceLink[r + 1] = row(r).Link;
            c.ExactDistanceRowInUse[r + 1] = row(r).InUse;
        }
        break;
    case K::ConsecutiveNumbersTotogol:
        Put(row(0), c.ConsecutiveRunVerdicts);
        c.ConsecutiveRunLink = row(0).Link;
        break;
    case K::ExactConsecutiveNumbersTotogol:
        for (size_t r = 0; r < 8; ++r) {
            // Indexed by the length of the run, 1..8, with the same shift as the distances.
            Put(row(r), c.ExactRunVerdicts[r + 1]);
            c.ExactRunLink[r + 1] = row(r).Link;
            c.ExactRunRowInUse[r + 1] = row(r).InUse;
        }
        break;
    case K::SymmetriesTotogol:
        Put(row(0), c.SymmetricPairVerdicts);
        c.SymmetricPairLink = row(0).Link;
        Put(row(1), c.SymmetricRunVerdicts);
        c.SymmetricRunLink = row(1).Link;
        break;
    case K::ParallelsTotogol:
        Put(row(0), c.ParallelPairVerdicts);
        c.ParallelPairLink = row(0).Link;
        Put(row(1), c.ParallelRunVerdicts);
        c.ParallelRunLink = row(1).Link;
        break;
    case K::SymmetriesPlusParallelsTotogol:
        Put(row(0), c.SymParVerdicts);
        c.SymParLink = row(0).Link;
        break;
    case K::InterruptionsTotogol:
        Put(row(0), c.GapCountVerdicts);
        c.GapCountLink = row(0).Link;
        Put(row(1), c.GapRunVerdicts);
        c.GapRunLink = row(1).Link;
        break;
    case K::CircularConvergenceTotogol:
        for (size_t r = 0; r < 4; ++r) {
            Put(row(r), c.CircularConvergenceVerdicts[r]);
            c.CircularConvergenceLink[r] = row(r).Link;
            c.CircularConvergenceRowInUse[r] = row(r).InUse;
        }
        break;
    default: break;
    }
}

bool PrepareTotogolRowKind(TGame, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // A kind that is not in the table is accepted with its state untouched.
    const TotogolRowKind* rowKind = TotogolRowKindOf(kind);
    if (!rowKind)
        return true;
    state = ConditionActive;
    const TotogolRowsCheck check = CompileTotogolRows(*rowKind, data.Record());
    ShowCheckMessages(check);
    // A condition that is not set leaves the tables alone, so they may still hold the rows of an
    // earlier check; the state has to be read before them.
    if (check.State != ConditionNotSet)
        StoreTotogolRows(*rowKind, check.Rows, CompiledConditionsTotogol());
    // CountRowsOf reads this flag later to skip records without recovery, so it is rewritten at
    // each check, also to clear it.
    if (rowKind->HasRecoveryFlag)
        SetRecordHasRecovery(data.Record(), check.HasRecovery);
    state = check.State;
    return check.Accepted;
}

void ExecTotogolRowKindDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    const TotogolRowKind* rowKind = TotogolRowKindOf(kind);
    if (!rowKind)
        return;
    TotogolDialogOptions options;
    options.PrepareForecast = rowKind->PrepareForecast;
    // The dialog gets the check as a callback on the same data and state, so what it accepts is
    // already compiled into the tables.
    RunTotogolConditionDialog(game, kind, data, state, options,
                              [&] { return PrepareTotogolRowKind(game, kind, data, state); });
}

void RegisterTotogolRowEditors()
{
    for (size_t i = 0; i < std::size(rowKinds); ++i) {
        TConditionKindHooks& hooks = ConditionKindHooks(rowKinds[i].Kind);
        hooks.Editor = ExecTotogolRowKindDialog;
        hooks.Prepare = PrepareTotogolRowKind;
        // Pairs by index with rowKinds, which is why rowCounters is built from the same table.
        hooks.CountUsage = rowCounters[i];
    }
}
