// The row conditions of the number games: records, checks and dialogs.
#include "editors/row_conditions_lotto_enalotto_editor.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

namespace {

using K = TConditionKind;

// What a row left without values means.
enum class EmptyRow : uint8_t { NotInUse, ConditionOff, AllowsAll };
// Which feasible ranges the allowed counts are compared with.
enum class Feasibility : uint8_t { None, EvenOdd, WhiteBlack };

// One table row holds all that differs between the kinds, so the compile, count and dialog code
// below stays common to them. Entries is a count while LinkMarks is a last index: with 11 values
// the entries run 0..10 and LinkMarks is 10.
struct RowKind {
    K Kind;
    int Rows;
    int ValuesLength;
    int Entries;    // entries 0..Entries-1 compiled
    int LinkMarks;  // entries 0..LinkMarks take the Link's bit
    EmptyRow Empty;
    Feasibility Feasible;
};

// The order has no meaning, as lookups go by Kind. Feasible is set just where a row counts even,
// odd, white or black numbers; the run and interruption kinds have no range to compare with.
constexpr RowKind rowKinds[] = {
    {K::EvenOddLottoEnalotto, 2, 11, 11, 10, EmptyRow::NotInUse, Feasibility::EvenOdd},
    {K::ConsecutiveEvenOddLottoEnalotto, 2, 11, 11, 10, EmptyRow::NotInUse, Feasibility::None},
    {K::EvenOddInterruptionsLottoEnalotto, 2, 10, 10, 9, EmptyRow::NotInUse, Feasibility::None},
    {K::WhiteBlackLottoEnalotto, 2, 11, 11, 10, EmptyRow::NotInUse, Feasibility::WhiteBlack},
    {K::ConsecutiveNumbersLottoEnalotto, 1, 11, 11, 10, EmptyRow::ConditionOff, Feasibility::None},
    {K::InterruptionsLottoEnalotto, 2, 10, 10, 9, EmptyRow::AllowsAll, Feasibility::None},
    {K::SymmetriesLottoEnalotto, 2, 6, 6, 5, EmptyRow::AllowsAll, Feasibility::None},
    {K::ParallelsLottoEnalotto, 2, 6, 6, 5, EmptyRow::AllowsAll, Feasibility::None},
};

// Null tells that the kind has no row here. The template functions below dereference the result
// unchecked, so they may be instantiated only for kinds listed in rowKinds.
const RowKind* RowKindOf(K kind)
{
    for (const RowKind& r : rowKinds)
        if (r.Kind == kind)
            return &r;
    return nullptr;
}

// The compiled row r of the kind: its allowance entries, Link and in-use byte.
struct RowTarget {
    // A view into the caller's tables, not a copy: writing through it changes the compiled
    // condition itself.
    std::span<uint8_t> Allow;
    uint8_t* Link;
    uint8_t* InUse;  // null where the tests read every row
};

// N is deduced from the row, so rows of different lengths end up as the same RowTarget. Passing
// false for inUse gives the null InUse that the callers test before reading or writing it.
template <size_t N>
RowTarget Target(AllowanceRow<N>& row, bool inUse = true)
{
    return {std::span<uint8_t>(row.Allow), &row.Link, inUse ? &row.InUse : nullptr};
}

// The default branch serves the parallels and would also take a kind outside the table, so callers
// look the kind up with RowKindOf first. Consecutive numbers have a single row and ignore the row
// argument.
RowTarget TargetOf(K kind, int row, LottoEnalottoCompiledConditions& t)
{
    const size_t r = size_t(row);
    switch (kind) {
    case K::EvenOddLottoEnalotto: return Target(t.EvenOdd[r]);
    case K::ConsecutiveEvenOddLottoEnalotto: return Target(t.SameParityRun[r]);
    case K::EvenOddInterruptionsLottoEnalotto: return Target(t.ParityChange[r]);
    case K::WhiteBlackLottoEnalotto: return Target(t.WhiteBlack[r]);
    case K::ConsecutiveNumbersLottoEnalotto: return Target(t.ConsecutiveRun, false);
    case K::InterruptionsLottoEnalotto: return Target(row == 0 ? t.GapCount : t.GapRun, false);
    case K::SymmetriesLottoEnalotto: return Target(row == 0 ? t.SymmetricPair : t.SymmetricRun, false);
    default: return Target(row == 0 ? t.ParallelPair : t.ParallelRun, false);
    }
}

// Values and letters each take ValuesLength characters plus one byte, and the Link takes 3 plus
// one. For ValuesLength 11 that is 12 * 2 + 4 = 28 bytes, for 6 it is 7 * 2 + 4 = 18.
size_t RowBytes(const RowKind& k)
{
    return size_t(k.ValuesLength + 1) * 2 + 4;
}

// Indexed by row, so the order must match FeasibleOf: even before odd, white before black. The
// leading space separates the text from the number put in front of it.
const char* const evenOddNames[2] = {" Numeri Pari non ammessi !", " Numeri Dispari non ammessi !"};
const char* const whiteBlackNames[2] = {" Numeri Bianchi (1..45) non ammessi !", " Numeri Neri (46..90) non ammessi !"};

// The feasible range of row 0 or 1 of the even/odd or white/black counts.
std::pair<int, int> FeasibleOf(Feasibility f, int row, const FeasibleRangesLottoEnalottoRecord& r)
{
    // Both bounds are inclusive, and the upper one is the count of such numbers in play. A value
    // other than EvenOdd is taken as white/black, so None must be ruled out by the caller.
    if (f == Feasibility::EvenOdd)
        return row == 0 ? std::pair<int, int>{r.MinEven, r.EvenInPlay} : std::pair<int, int>{r.MinOdd, r.OddInPlay};
    return row == 0 ? std::pair<int, int>{r.MinWhite, r.WhiteInPlay} : std::pair<int, int>{r.MinBlack, r.BlackInPlay};
}

// The kind is captured by value because the callback's signature has no place for it; the same
// compile function then serves all eight kinds.
bool PrepareRowKind(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    return PrepareNumberKind(game, data, state, [kind](std::span<uint8_t> r, LottoEnalottoCompiledConditions& t,
                                                      const FeasibleRangesLottoEnalottoRecord* f) {
        return CompileRowConditionLottoEnalotto(kind, r, t, f);
    });
}

// The usage hook is called without a kind, so the kind is fixed as a template argument. The record
// is compiled again into separate tables, and the Links and levels are counted from those instead
// of from the row texts.
template <K kind>
void CountUsageOf(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const auto tables = CompiledCopy(*slot.Data, [](std::span<uint8_t> r, LottoEnalottoCompiledConditions& t,
                                                      const FeasibleRangesLottoEnalottoRecord* f) {
        return CompileRowConditionLottoEnalotto(kind, r, t, f);
    });
    const RowKind& k = *RowKindOf(kind);
    for (int row = 0; row < k.Rows; ++row) {
        const RowTarget t = TargetOf(kind, row, *tables);
        // A row without an in-use byte is counted even when it was left blank, because the tests
        // read it too.
        if (t.InUse && *t.InUse == 0)
            continue;
        usage.Row(t.Allow, *t.Link);
    }
}

template <K kind>
void ExecOf(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    const RowKind& k = *RowKindOf(kind);
    // The even/odd kinds and white/black show the ranges of the forecast checked last, and check it
    // only where their ranges are not shown.
    const bool ranges = k.Feasible != Feasibility::None;
    // The two flags passed on come out as false, false for even/odd and white/black; false, true
    // for the two other even/odd kinds; and true, true for the remaining four.
    const bool skipsForecast = kind == K::EvenOddLottoEnalotto || kind == K::ConsecutiveEvenOddLottoEnalotto ||
                               kind == K::EvenOddInterruptionsLottoEnalotto || kind == K::WhiteBlackLottoEnalotto;
    // The check callback refers to the same data and state that this function was given, so a new
    // check sees the edited record. The captures by reference hold only while this call runs.
    RunNumberConditionDialog(
        game, kind, data, state, !skipsForecast, !ranges,
        [&](TDialog& d) {
            if (kind == K::EvenOddLottoEnalotto)
                InsertEvenOddRangesLottoEnalotto(d);
            else if (kind == K::WhiteBlackLottoEnalotto)
                InsertWhiteBlackRangesLottoEnalotto(d);
        },
        [&] { return PrepareRowKind(game, kind, data, state); });
}

// One character per bound keeps the label at six columns, as in "(2..A)", which fills the box from
// 44 to 50. Expects v of 0 or more.
std::string RangeBound(int v)
{
    return v <= 9 ? std::string(1, char('0' + v)) : std::string("A");
}

// Without a checked forecast the full span 0 to 10 is shown, as "(0..A)". The game comes from the
// shell because the insert functions receive just the dialog.
void InsertRanges(TDialog& dialog, Feasibility f)
{
    const FeasibleRangesLottoEnalottoRecord* feasible = FeasibleRangesOfGame(Shell().CurrentGame);
    for (int row = 0; row < 2; ++row) {
        const auto [lo, hi] = feasible ? FeasibleOf(f, row, *feasible) : std::pair<int, int>{0, 10};
        dialog.Insert(new TStaticText(TRect(44, 2 * (row + 1), 50, 2 * (row + 1) + 1),
                                      "(" + RangeBound(lo) + ".." + RangeBound(hi) + ")"));
    }
}

// Prepare is shared since it gets the kind at run time; the editor and the counter are
// instantiated for each kind.
template <K kind>
void Register()
{
    TConditionKindHooks& hooks = ConditionKindHooks(kind);
    hooks.Editor = ExecOf<kind>;
    hooks.Prepare = PrepareRowKind;
    hooks.CountUsage = CountUsageOf<kind>;
}

}  // namespace

bool IsRowConditionLottoEnalotto(TConditionKind kind)
{
    return RowKindOf(kind) != nullptr;
}

// Each row is cleared and compiled first, then the state is derived from all rows together, and
// faults are applied last so that they override it. The record is changed as well: its closing
// word receives the recovery flag.
NumberKindResult CompileRowConditionLottoEnalotto(TConditionKind kind, std::span<uint8_t> record,
                                                     LottoEnalottoCompiledConditions& tables,
                                                     const FeasibleRangesLottoEnalottoRecord* feasible)
{
    NumberKindResult r;
    const RowKind* k = RowKindOf(kind);
    // For a kind outside the table the default result goes back with tables and record untouched.
    if (!k)
        return r;
    const size_t rowBytes = RowBytes(*k);
    const size_t n = size_t(k->ValuesLength);
    bool anyInUse = false, anyValues = false;
    for (int row = 0; row < k->Rows; ++row) {
        // With ValuesLength 11, row 1 starts at byte 28: values at 28, letters at 40, Link at 52.
        const size_t at = size_t(row) * rowBytes;
        const std::string values = ShortTextAt(record, at, n);
        const std::string letters = ShortTextAt(record, at + n + 1, n);
        const std::string link = ShortTextAt(record, at + 2 * (n + 1), 3);
        const RowTarget t = TargetOf(kind, row, tables);
        // Clearing comes before the skip below; otherwise a row that has since been emptied would
        // keep the entries of an earlier compile.
        std::fill(t.Allow.begin(), t.Allow.end(), uint8_t(0));
        *t.Link = 0;
        if (t.InUse)
            *t.InUse = 0;
        // For these kinds a row without values is skipped whole, so letters or a Link standing
        // alone in it are not checked.
        if (k->Empty != EmptyRow::NotInUse && values.empty())
            continue;
        anyValues = anyValues || !values.empty();
        // The same r.Check is handed over for each row, so it gathers the faults of the whole
        // condition.
        const bool inUse = CompileAllowanceRow(values, letters, link, t.Allow.first(size_t(k->Entries)), k->LinkMarks,
                                               *t.Link, r.Check);
        if (t.InUse)
            *t.InUse = inUse ? 1 : 0;
        anyInUse = anyInUse || inUse;
        if (inUse && k->Feasible != Feasibility::None && feasible) {
            const auto [lo, hi] = FeasibleOf(k->Feasible, row, *feasible);
            const char* const* names = k->Feasible == Feasibility::EvenOdd ? evenOddNames : whiteBlackNames;
            for (int v = 0; v < k->Entries; ++v) {
                const uint8_t e = t.Allow[size_t(v)];
                // Each allowed value outside the range gets its own message. With 2..6 even
                // numbers feasible, an allowed 7 in row 0 gives "Condizioni sbagliate, 7 Numeri
                // Pari non ammessi !". This refuses the condition but, unlike a fault, does not
                // suspend it.
                if (e >= 1 && e <= 37 && (v < lo || v > hi)) {
                    r.Check.Messages.push_back(
                        {MessageInformationOk, "Condizioni sbagliate, " + std::to_string(v) + names[row]});
                    r.Accepted = false;
                }
            }
        }
    }
    switch (k->Empty) {
    case EmptyRow::NotInUse: r.State = anyInUse ? ConditionActive : ConditionNotSet; break;
    case EmptyRow::ConditionOff: r.State = anyValues ? ConditionActive : ConditionNotSet; break;
    case EmptyRow::AllowsAll:
        r.State = anyValues ? ConditionActive : ConditionNotSet;
        // The tests read both rows, and a row of zeros would allow nothing. If just the first
        // interruptions row is filled, entries 0..9 of the second all become 1. With both rows
        // blank the condition is not set and the zeros stay.
        if (r.State == ConditionActive)
            for (int row = 0; row < k->Rows; ++row) {
                const RowTarget t = TargetOf(kind, row, tables);
                const auto used = t.Allow.first(size_t(k->Entries));
                if (std::all_of(used.begin(), used.end(), [](uint8_t e) { return e == 0; }))
                    std::fill(used.begin(), used.end(), uint8_t(1));
            }
        break;
    }
    // For this kind the flag is worked out anew from the entries: 1 is plainly allowed, anything
    // above 1 carries a recovery.
    if (kind == K::ConsecutiveNumbersLottoEnalotto) {
        const RowTarget t = TargetOf(kind, 0, tables);
        r.Check.HasRecovery = std::any_of(t.Allow.begin(), t.Allow.end(), [](uint8_t e) { return e > 1; });
    }
    // Must follow the switch, since a faulty condition is suspended whatever its rows gave.
    if (r.Check.Faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    }
    // The word lies right behind the last row: at byte 56 for two rows of 28, at 36 for two rows
    // of 18. The record must be long enough to hold it.
    SetRecordWord(record, rowBytes * size_t(k->Rows), r.Check.HasRecovery ? 1 : 0);
    return r;
}

void InsertEvenOddRangesLottoEnalotto(TDialog& dialog)
{
    InsertRanges(dialog, Feasibility::EvenOdd);
}

void InsertWhiteBlackRangesLottoEnalotto(TDialog& dialog)
{
    InsertRanges(dialog, Feasibility::WhiteBlack);
}

// A further kind needs a line here, an entry in rowKinds and a case in TargetOf; without the last
// it would write into the tables of the parallels.
void RegisterRowConditionsLottoEnalottoEditors()
{
    Register<K::EvenOddLottoEnalotto>();
    Register<K::ConsecutiveEvenOddLottoEnalotto>();
    Register<K::EvenOddInterruptionsLottoEnalotto>();
    Register<K::WhiteBlackLottoEnalotto>();
    Register<K::ConsecutiveNumbersLottoEnalotto>();
    Register<K::InterruptionsLottoEnalotto>();
    Register<K::SymmetriesLottoEnalotto>();
    Register<K::ParallelsLottoEnalotto>();
}
