// The BVS conditions of the sign games: records, checks and dialogs.
#include "editors/bvs_conditions_1x2_editor.h"

#include <algorithm>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/weekly_data_state.h"
#include "editors/condition_dialog_run.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

using K = TConditionKind;
using Row = TPresences1X2Condition::Row;

const char* const TechnicalMissingMessage = "Le Percentuali Tecniche non sono disponibili !";

int PositionsOf(TGame game)
{
    return GameFacts(game).Positions;
}

// A row takes two strings of width characters and a string[3], each with its length byte: 2 x 15 +
// 4 = 34 bytes for width 14, so four rows fill 136 bytes; for width 13 it is 32 bytes, and five
// rows fill 160.
template <size_t N>
std::array<Row, N> RowsFromRecord(std::span<const uint8_t> record, size_t width)
{
    std::array<Row, N> rows;
    const size_t bytes = 2 * (width + 1) + 4;
    for (size_t r = 0; r < N; ++r) {
        rows[r].Allowed = ShortTextAt(record, r * bytes, width);
        rows[r].Levels = ShortTextAt(record, r * bytes + width + 1, width);
        rows[r].Link = ShortTextAt(record, r * bytes + 2 * (width + 1), 3);
    }
    return rows;
}

// Must keep the same offsets as RowsFromRecord, or a saved condition would be read back shifted.
template <size_t N>
void RowsToRecord(const std::array<Row, N>& rows, std::span<uint8_t> record, size_t width)
{
    const size_t bytes = 2 * (width + 1) + 4;
    for (size_t r = 0; r < N; ++r) {
        SetShortTextAt(record, r * bytes, width, rows[r].Allowed);
        SetShortTextAt(record, r * bytes + width + 1, width, rows[r].Levels);
        SetShortTextAt(record, r * bytes + 2 * (width + 1), 3, rows[r].Link);
    }
}

// One row of allowed values 0..last with their levels and its Link into the verdict bytes; false
// after a bad Link, which is reported.
template <size_t N>
bool CompileRow(const Row& row, int last, bool partMinima, TCompiledRows1X2<N>& out, size_t r,
                std::vector<EngineMessage>& messages)
{
    // An entry is 0 for a value not allowed, 1 for one allowed without a level and 1 plus the
    // level's value for one with a level; bit 0x80 is added when the row has a Link.
    std::array<uint8_t, 14>& allowed = out.Allowed[r];
    allowed.fill(0);
    for (size_t k = 0; k < row.Allowed.size(); ++k) {
        const uint8_t v = DigitCharValue(row.Allowed[k]);
        // a value past the row's last is never measured
        if (v > last)
            continue;
        // Levels go by position in the text, not by value: with Allowed "57" and Levels " A", 5
        // has no level and 7 has level A. Levels may be shorter than Allowed; the values beyond
        // its end have none.
        const bool level = k < row.Levels.size() && row.Levels[k] != ' ';
        allowed[v] = uint8_t(level ? 1 + LinkCharValue(row.Levels[k]) : 1);
    }
    bool good = true;
    out.Link[r] = 0;
    if (!row.Link.empty()) {
        uint8_t link = 0;
        if (ReadConditionLink(row.Link, link)) {
            out.Link[r] = link;
        } else {
            // The row is still compiled to its end, so the caller can go on and report the bad
            // Links of the other rows too.
            messages.push_back({MessageInformationOk, ConditionLinkMessage(row.Link)});
            good = false;
        }
        // The bit goes on the values not allowed as well, which then read 0x80 instead of 0, so no
        // entry of a linked row is zero.
        for (int v = 0; v <= last; ++v)
            allowed[size_t(v)] |= 0x80;
    }
    // A row with an allowed value or a Link takes part, whatever its entries add up to.
    const bool inUse = std::any_of(allowed.begin(), allowed.begin() + last + 1, [](uint8_t e) { return e != 0; });
    out.InUse[r] = inUse ? 1 : 0;
    out.Highest[r] = out.FirstPartMinimum[r] = out.SecondPartMinimum[r] = 0;
    if (!inUse)
        return good;
    // Lowest and highest are taken over the non-zero entries. A row with a Link therefore spans 0
    // to last and gets no part minimum.
    int lowest = -1;
    for (int v = 0; v <= last; ++v)
        if (allowed[size_t(v)] != 0) {
            if (lowest < 0)
                lowest = v;
            out.Highest[r] = uint8_t(v);
        }
    // The minima come from the lowest value and stop at 0: a lowest of 10 gives 5 and 2, a lowest
    // of 6 gives 1 and 0.
    if (partMinima) {
        out.FirstPartMinimum[r] = uint8_t(lowest > 5 ? lowest - 5 : 0);
        out.SecondPartMinimum[r] = uint8_t(lowest > 8 ? lowest - 8 : 0);
    }
    return good;
}

// The order of the cases matters: a fault refuses the condition even if nothing is in use, an
// empty condition is accepted as not set with or without the percentages, and their absence is
// reported only for a condition that is in use and has no fault. Otherwise the state stays active.
template <class C>
void Finish(BVSPrepareResult<C>& r, bool fault, bool inUse, bool technicalPresent)
{
    if (fault) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (!inUse) {
        r.State = ConditionNotSet;
    } else if (!technicalPresent) {
        // Without the percentages no match has a rank: every column would be judged on nothing.
        r.Messages.push_back({MessageErrorOk, TechnicalMissingMessage});
        r.State = ConditionSuspended;
        r.Accepted = false;
    }
}

// Shared by the conditions made only of rows. last is the highest value a row can measure, and
// partMinima tells whether the rows get their part minima.
template <size_t N, class C>
BVSPrepareResult<C> CompileRowCondition(const std::array<Row, N>& rows, int last, bool partMinima,
                                        const TBVSRankRows& ranks, bool technicalPresent)
{
    BVSPrepareResult<C> r;
    r.Compiled.Ranks = ranks;
    bool fault = false;
    // CompileRow stands before "|| fault" so that it runs for each row; the other way round, the
    // first bad Link would leave the rows after it uncompiled and unreported.
    for (size_t i = 0; i < N; ++i)
        fault = !CompileRow(rows[i], last, partMinima, r.Compiled.Rows, i, r.Messages) || fault;
    Finish(r, fault, r.Compiled.Rows.AnyInUse(), technicalPresent);
    return r;
}

// Shows the messages, then stores the compiled condition and its state even when it is refused, so
// callers must go by the state or the result and not by the compiled data alone.
template <class C>
bool Apply(const BVSPrepareResult<C>& r, C& compiled, uint16_t& state)
{
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    compiled = r.Compiled;
    state = r.State;
    return r.Accepted;
}

bool TechnicalPresent(TGame game)
{
    return WeeklyDataState().TechnicalPercentagesPresent[size_t(game)];
}

// Only entries 0 to last are handed over, as the arrays have 14 places whatever the game and the
// condition.
template <size_t N>
void CountRows(const TCompiledRows1X2<N>& rows, int last, TLinkUsage& usage)
{
    for (size_t r = 0; r < N; ++r)
        usage.Row(std::span<const uint8_t>(rows.Allowed[r].data(), size_t(last + 1)), rows.Link[r]);
}

void CountBVSPresencesUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const int n = PositionsOf(game);
    // Compiled only to count. The ranks are left empty because Links and levels don't depend on
    // them, the percentages are passed as present so that their absence adds no message, and the
    // messages of the result are not shown.
    const auto r = CompileBVSPresences1X2(PresencesFromRecord(slot.Data->Record()), n, {}, true);
    CountRows(r.Compiled.Rows, n, usage);
    // The derived formulas carry levels of their own, outside the rows, so they are counted apart.
    for (int f = 0; f < r.Compiled.FormulaCount; ++f)
        usage.OnceLevel(r.Compiled.Formulas[size_t(f)].Level);
}

void CountBVSCPDUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    // This condition has no rows: its codes are counted from the order table.
    const auto r = CompileBVSCPDFormula1X2(CPDFormulaFromRecord(slot.Data->Record()), PositionsOf(game), {}, true);
    usage.OnceFormulaCodes(r.Compiled.OrderTable);
}

void CountBVSConsecutivenessUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const int n = PositionsOf(game);
    const auto r = CompileBVSConsecutiveness1X2(BVSConsecutivenessFromRecord(slot.Data->Record()), n, {}, true);
    CountRows(r.Compiled.Rows, n, usage);
}

void CountBVSInterruptionsUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const int n = PositionsOf(game);
    const auto r = CompileBVSInterruptions1X2(BVSInterruptionsFromRecord(slot.Data->Record()), n, {}, true);
    // Between n matches there are at most n - 1 interruptions, so the values end one earlier than
    // in the other row conditions. It must agree with the last value CompileBVSInterruptions1X2
    // uses.
    CountRows(r.Compiled.Rows, n - 1, usage);
}

// In the order of the sign index of the rank masks.
constexpr char SignLetters[3] = {'1', 'X', '2'};

}  // namespace

TBVSConsecutiveness1X2Condition BVSConsecutivenessFromRecord(std::span<const uint8_t> record)
{
    // 14 characters have room for each value from 0 to 13.
    return {RowsFromRecord<4>(record, 14)};
}

void BVSConsecutivenessToRecord(const TBVSConsecutiveness1X2Condition& c, std::span<uint8_t> record)
{
    RowsToRecord(c.Rows, record, 14);
}

TBVSInterruptions1X2Condition BVSInterruptionsFromRecord(std::span<const uint8_t> record)
{
    // 13 characters are enough here, for the values 0 to 12.
    return {RowsFromRecord<5>(record, 13)};
}

void BVSInterruptionsToRecord(const TBVSInterruptions1X2Condition& c, std::span<uint8_t> record)
{
    RowsToRecord(c.Rows, record, 13);
}

// Compiles the three rows and then the derived formulas, gathering the messages of all of them
// before the verdict, so one check reports each fault it finds. The caller's compiled data is not
// touched.
BVSPrepareResult<TCompiledBVSPresences1X2> CompileBVSPresences1X2(const TBVSPresences1X2Condition& c, int n,
                                                                 const TBVSRankRows& ranks, bool technicalPresent)
{
    BVSPrepareResult<TCompiledBVSPresences1X2> r;
    TCompiledBVSPresences1X2& out = r.Compiled;
    out.Ranks = ranks;
    bool fault = false;
    for (size_t i = 0; i < 3; ++i)
        fault = !CompileRow(c.Rows[i], n, true, out.Rows, i, r.Messages) || fault;
    out.FormulaCount = 0;
    for (const TPresences1X2Condition::Formula& formula : c.Formulas) {
        const std::string& text = formula.Text;
        if (text.empty())
            continue;
        const std::string quoted = "\"" + text + "\"";
        // A formula needs its three counts, B, V and S; an incomplete one is reported and takes no
        // place among the compiled formulas.
        if (text.size() < 3) {
            r.Messages.push_back({MessageErrorOk, "La Formula Derivata " + quoted + " non è completa !"_cp});
            fault = true;
            continue;
        }
        TBVSFormula1X2& f = out.Formulas[out.FormulaCount++];
        f = {DigitCharValue(text[0]), DigitCharValue(text[1]), DigitCharValue(text[2]), 0};
        // The three counts must share out all the matches: for n = 13, 5 + 4 + 4 is accepted,
        // while 5 + 4 + 3 = 12 is impossible. The formula already has its place by then, but the
        // fault refuses the whole condition.
        if (f.B + f.V + f.S != n) {
            r.Messages.push_back({MessageErrorOk, "La Formula Derivata " + quoted + " è impossibile !"_cp});
            fault = true;
        } else if (!formula.Level.empty()) {
            // Only the first character of the level counts; without one the level stays 0.
            f.Level = LinkCharValue(formula.Level[0]);
        }
    }
    // Formulas alone are enough to put the condition in use, even with the three rows empty.
    Finish(r, fault, out.Rows.AnyInUse() || out.FormulaCount > 0, technicalPresent);
    return r;
}

BVSPrepareResult<TCompiledBVSCPDFormula1X2> CompileBVSCPDFormula1X2(const TBVSCPDFormula1X2Condition& c, int n,
                                                                   const TBVSRankRows& ranks, bool technicalPresent)
{
    BVSPrepareResult<TCompiledBVSCPDFormula1X2> r;
    r.Compiled.Ranks = ranks;
    // The items and their cells are those of the 1, X, 2 formulas, with B, V, S for 1, X, 2.
    uint16_t state = ConditionActive;
    // The state tells whether there is anything to test: if it does not come back as active,
    // Finish marks the condition as not set. No fault is raised on this path, so it can be refused
    // only for want of the percentages.
    r.Compiled.OrderTable = CompileCPDFormula1X2(c, n, state).OrderTable1X2;
    Finish(r, false, state == ConditionActive, technicalPresent);
    return r;
}

BVSPrepareResult<TCompiledBVSConsecutiveness1X2> CompileBVSConsecutiveness1X2(const TBVSConsecutiveness1X2Condition& c,
                                                                             int n, const TBVSRankRows& ranks,
                                                                             bool technicalPresent)
{
    // A run can be as long as all the matches, so the last value is n. The part minima are not
    // asked for and stay 0.
    return CompileRowCondition<4, TCompiledBVSConsecutiveness1X2>(c.Rows, n, false, ranks, technicalPresent);
}

BVSPrepareResult<TCompiledBVSInterruptions1X2> CompileBVSInterruptions1X2(const TBVSInterruptions1X2Condition& c,
                                                                         int n, const TBVSRankRows& ranks,
                                                                         bool technicalPresent)
{
    // Thirteen matches have twelve gaps between them, so the last value is n - 1: 12 for
    // Totocalcio, 11 for Totip.
    return CompileRowCondition<5, TCompiledBVSInterruptions1X2>(c.Rows, n - 1, true, ranks, technicalPresent);
}

// Reads the dialog's record, compiles it against the ranks of the week and puts the result where
// CompiledBVSPresences1X2 gives access to it. The ranks are taken at this moment, so a change of
// the percentages needs a new call. The three functions below work the same way.
bool PrepareBVSPresences1X2(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    return Apply(CompileBVSPresences1X2(PresencesFromRecord(data.Record()), PositionsOf(game), BVSRankRows(),
                                        TechnicalPresent(game)),
                 CompiledBVSPresences1X2(), state);
}

bool PrepareBVSCPDFormula1X2(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    return Apply(CompileBVSCPDFormula1X2(CPDFormulaFromRecord(data.Record()), PositionsOf(game), BVSRankRows(),
                                         TechnicalPresent(game)),
                 CompiledBVSCPDFormula1X2(), state);
}

bool PrepareBVSConsecutiveness1X2(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    return Apply(CompileBVSConsecutiveness1X2(BVSConsecutivenessFromRecord(data.Record()), PositionsOf(game),
                                              BVSRankRows(), TechnicalPresent(game)),
                 CompiledBVSConsecutiveness1X2(), state);
}

bool PrepareBVSInterruptions1X2(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    return Apply(CompileBVSInterruptions1X2(BVSInterruptionsFromRecord(data.Record()), PositionsOf(game),
                                            BVSRankRows(), TechnicalPresent(game)),
                 CompiledBVSInterruptions1X2(), state);
}

std::string BVSColumnText(const TBVSRankRows& ranks, int row, std::string_view forecastRow)
{
    std::string text;
    // Each mask holds one bit per match, from bit 0 for match 1, so row must start from 1: match 5
    // has bit 16.
    const uint16_t bit = uint16_t(1u << (row - 1));
    for (const int rank : {RankB, RankV, RankS}) {
        char c = ' ';
        // A sign is shown only when it has this rank in the match and the forecast holds it. The
        // blank kept for a missing one leaves B, V and S in their own columns.
        for (size_t s = 0; s < 3; ++s)
            if ((ranks[size_t(rank)][s] & bit) && forecastRow.find(SignLetters[s]) != std::string_view::npos)
                c = SignLetters[s];
        text += c;
    }
    return text;
}

void InsertBVSColumn1X2(TGroup& dialog)
{
    const TGame game = Shell().CurrentGame;
    dialog.Insert(new TFrameColorText(TRect(35, 1, 38, 2), "BVS"));
    TConditionData* forecast = KindData(game, K::Forecast1X2);
    // Without a forecast the span is empty, and the column is still inserted with a text for each
    // match.
    const std::span<const uint8_t> rows = forecast ? forecast->Record() : std::span<uint8_t>{};
    for (int r = 1; r <= PositionsOf(game); ++r) {
        // The rows are string[3], four bytes apart with the length byte: match 3 starts at byte 8.
        const std::string text = BVSColumnText(BVSRankRows(), r, ShortTextAt(rows, size_t(r - 1) * 4, 3));
        const TRect box(35, r + 1, 38, r + 2);
        if (ContestRowBanded(game, r))
            dialog.Insert(new TFrameColorText(box, text));
        else
            dialog.Insert(new TStaticText(box, text));
    }
}

// The first function given to the run adds the BVS column to the dialog, the second is the check
// of its kind. The check holds state by reference, so its verdict reaches the caller directly. Any
// kind but the first three is taken as the interruptions.
void ExecBVSCondition1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    RunConditionDialog(game, kind, data, [](TDialog& d) { InsertBVSColumn1X2(d); },
                       [&]() -> bool {
                           switch (kind) {
                           case K::BVSPresences1X2: return PrepareBVSPresences1X2(game, kind, data, state);
                           case K::BVSCPDFormula1X2: return PrepareBVSCPDFormula1X2(game, kind, data, state);
                           case K::BVSConsecutiveness1X2: return PrepareBVSConsecutiveness1X2(game, kind, data, state);
                           default: return PrepareBVSInterruptions1X2(game, kind, data, state);
                           }
                       });
}

void RegisterBVSConditions1X2Editors()
{
    // One line per kind keeps its check and its counter together; the editor is common to all
    // four.
    const struct {
        K Kind;
        TConditionPrepare Prepare;
        TLinkUsageCounter Count;
    } kinds[] = {
        {K::BVSPresences1X2, PrepareBVSPresences1X2, CountBVSPresencesUsage},
        {K::BVSCPDFormula1X2, PrepareBVSCPDFormula1X2, CountBVSCPDUsage},
        {K::BVSConsecutiveness1X2, PrepareBVSConsecutiveness1X2, CountBVSConsecutivenessUsage},
        {K::BVSInterruptions1X2, PrepareBVSInterruptions1X2, CountBVSInterruptionsUsage},
    };
    for (const auto& k : kinds) {
        // Held by reference, so that the assignments reach the hooks themselves and not a copy.
        TConditionKindHooks& hooks = ConditionKindHooks(k.Kind);
        hooks.Editor = ExecBVSCondition1X2Dialog;
        hooks.Prepare = k.Prepare;
        hooks.CountUsage = k.Count;
    }
    RegisterBVSTests1X2();
}
