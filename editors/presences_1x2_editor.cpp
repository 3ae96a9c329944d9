// The presences condition of the sign games: record, check and dialog.
#include "editors/presences_1x2_editor.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/forecast_1x2.h"
#include "core/forecast_state.h"
#include "core/game_tables.h"
#include "editors/condition_dialog_run.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

namespace {

// Turns the presences record into texts, compiles them into a table of allowed counts per sign
// plus a list of derived formulas, and hands the result to the column tests. The compile step
// works only on its own result and collects messages, so the usage counter can run it without
// showing boxes or touching the shared compiled form. The prepare step shows those messages and
// then replaces the shared form. The dialog uses that same step as its check, and registration
// connects editor, check and counter to the condition kind.
constexpr size_t RowBytes = 34;      // string[14], string[14], string[3]
// The formulas follow the three rows: 3 x 34 = 102.
constexpr size_t FormulasAt = 102;
constexpr size_t FormulaBytes = 8;   // string[3], string[3]

int PositionsOf(TGame game)
{
    return GameFacts(game).Positions;
}

// The presences ranges of the game's compiled forecast, while it is the game's and in force.
const FeasibleRange* FeasibleRangesOf(TGame game)
{
    // The game's bounds are tested first because the game then indexes the forecast states.
    if (game < TGame::Totocalcio || game > TGame::Totip || ForecastStates().ForecastState[size_t(game)] != 1)
        return nullptr;
    const ForecastTables1X2& forecast = SignForecastTables();
    // The tables are fetched without naming a game, so the position count must match before their
    // ranges are used.
    if (forecast.PositionCount != PositionsOf(game))
        return nullptr;
    return &forecast.FeasibleRanges1X2.Presences;
}

const char* const SignNames[3] = {" Segni 1", " Segni X", " Segni 2"};

void CountPresencesUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const int n = PositionsOf(game);
    // Compiled without feasible ranges, and messages and acceptance are ignored: a refused
    // condition still has its Links and levels counted.
    const PresencesPrepareResult r = CompilePresences1X2(PresencesFromRecord(slot.Data->Record()), n, nullptr);
    for (int p = 0; p < 3; ++p)
        usage.Row(std::span<const uint8_t>(r.Compiled.PresenceAllowed[size_t(p)].data(), size_t(n + 1)),
                  r.Compiled.PresenceLink[size_t(p)]);
    for (int f = 0; f < r.Compiled.PresenceFormulaCount; ++f)
        usage.OnceLevel(r.Compiled.PresenceFormulas[size_t(f)].Level);
}

}  // namespace

TPresences1X2Condition PresencesFromRecord(std::span<const uint8_t> record)
{
    TPresences1X2Condition c;
    for (size_t p = 0; p < 3; ++p) {
        c.Rows[p].Allowed = ShortTextAt(record, p * RowBytes, 14);
        // A string[14] takes 15 bytes with its length byte, hence the Levels at 15 and the Link at
        // 30.
        c.Rows[p].Levels = ShortTextAt(record, p * RowBytes + 15, 14);
        c.Rows[p].Link = ShortTextAt(record, p * RowBytes + 30, 3);
    }
    for (size_t f = 0; f < PresenceFormulasMax; ++f) {
        c.Formulas[f].Text = ShortTextAt(record, FormulasAt + f * FormulaBytes, 3);
        c.Formulas[f].Level = ShortTextAt(record, FormulasAt + f * FormulaBytes + 4, 3);
    }
    return c;
}

void PresencesToRecord(const TPresences1X2Condition& c, std::span<uint8_t> record)
{
    for (size_t p = 0; p < 3; ++p) {
        SetShortTextAt(record, p * RowBytes, 14, c.Rows[p].Allowed);
        SetShortTextAt(record, p * RowBytes + 15, 14, c.Rows[p].Levels);
        SetShortTextAt(record, p * RowBytes + 30, 3, c.Rows[p].Link);
    }
    for (size_t f = 0; f < PresenceFormulasMax; ++f) {
        SetShortTextAt(record, FormulasAt + f * FormulaBytes, 3, c.Formulas[f].Text);
        SetShortTextAt(record, FormulasAt + f * FormulaBytes + 4, 3, c.Formulas[f].Level);
    }
}

PresencesPrepareResult CompilePresences1X2(const TPresences1X2Condition& condition, int n, const FeasibleRange* feasible)
{
    PresencesPrepareResult r;
    TCompiledPresences1X2& out = r.Compiled;
    int faults = 0;
    // Only faults counted here or at a bad Link refuse the condition; a message pushed directly,
    // as for an unreachable count, leaves it accepted.
    auto error = [&](std::string text) {
        r.Messages.push_back({MessageErrorOk, std::move(text)});
        ++faults;
    };
    for (int p = 0; p < 3; ++p) {
        const TPresences1X2Condition::Row& row = condition.Rows[size_t(p)];
        std::array<uint8_t, 14>& allowed = out.PresenceAllowed[size_t(p)];
        // Entry by count: 0 not allowed, 1 allowed without level, 1 + level with one; bit 0x80 is
        // added when the row has a Link.
        allowed.fill(0);
        for (size_t k = 0; k < row.Allowed.size(); ++k) {
            // The value indexes the 14 entries, so the test against n also keeps the write in
            // bounds. Skipping still advances k, which keeps the Levels paired by position.
            const uint8_t v = DigitCharValue(row.Allowed[k]);
            // no column holds more signs than matches: such a count is never met
            if (v > n)
                continue;
            const bool level = k < row.Levels.size() && row.Levels[k] != ' ';
            allowed[v] = uint8_t(level ? 1 + LinkCharValue(row.Levels[k]) : 1);
        }
        if (!row.Link.empty()) {
            uint8_t link = 0;
            if (ReadConditionLink(row.Link, link)) {
                out.PresenceLink[size_t(p)] = link;
            } else {
                r.Messages.push_back({MessageInformationOk, ConditionLinkMessage(row.Link)});
                ++faults;
            }
            // Every count gets the bit, so an unlisted one becomes 0x80 instead of 0. A row with a
            // Link thus has lowest 0 and highest n, and both its part minimums are 0.
            for (int v = 0; v <= n; ++v)
                allowed[size_t(v)] |= 0x80;
        } else {
            out.PresenceLink[size_t(p)] = 0;
        }
        // A row with an allowed count or a Link takes part, whatever its entries add up to.
        const bool inUse = std::any_of(allowed.begin(), allowed.begin() + n + 1, [](uint8_t e) { return e != 0; });
        out.PresenceInUse[size_t(p)] = inUse ? 1 : 0;
        if (!inUse)
            continue;
        int lowest = -1;
        for (int v = 0; v <= n; ++v)
            if (allowed[size_t(v)] != 0) {
                if (lowest < 0)
                    lowest = v;
                out.PresenceHighest[size_t(p)] = uint8_t(v);
            }
        // Held at 0 because a negative difference would wrap in the unsigned byte: lowest 10 gives
        // 5 here and 2 below, lowest 7 gives 2 and 0.
        out.PresenceFirstPartMinimum[size_t(p)] = uint8_t(lowest > 5 ? lowest - 5 : 0);
        out.PresenceSecondPartMinimum[size_t(p)] = uint8_t(lowest > 8 ? lowest - 8 : 0);
        if (feasible)
            for (int v = 0; v <= n; ++v) {
                // Values 1 to 37 are allowed counts without the Link bit, so rows with a Link are
                // not reported. With a forecast range of 2..9, an allowed 1 gives a message.
                const uint8_t e = allowed[size_t(v)];
                if (e >= 1 && e <= 37 && (v < feasible->MinOf(p + 1) || v > feasible->MaxOf(p + 1)))
                    r.Messages.push_back({MessageInformationOk, "Condizioni sui segni sbagliate, " + std::to_string(v) +
                                                                    SignNames[p] + " non ammessi !"});
            }
    }
    // Every match carries one of the three signs, so the highest counts must reach n together: 3,
    // 4 and 5 make 12, too few for 13. A row not in use sets no limit, so all three must be in
    // use.
    if (out.PresenceInUse[0] && out.PresenceInUse[1] && out.PresenceInUse[2] &&
        out.PresenceHighest[0] + out.PresenceHighest[1] + out.PresenceHighest[2] < n)
        error("Condizioni sulle presenze impossibili, globalmente troppo basse !");

    out.PresenceFormulaCount = 0;
    for (const TPresences1X2Condition::Formula& formula : condition.Formulas) {
        const std::string& text = formula.Text;
        if (text.empty())
            continue;
        const std::string quoted = "\"" + text + "\"";
        if (text.size() < 3) {
            error("La Formula Derivata " + quoted + " non è completa !"_cp);
            continue;
        }
        // The slot is taken before the sum is tested, so an impossible formula still stays in the
        // compiled list, with level 0.
        TPresenceFormula1X2& f = out.PresenceFormulas[out.PresenceFormulaCount++];
        f.N1 = DigitCharValue(text[0]);
        f.NX = DigitCharValue(text[1]);
        f.N2 = DigitCharValue(text[2]);
        f.Level = 0;
        // The three counts must cover all matches: "553" fits 13, "543" fits 12.
        if (f.N1 + f.NX + f.N2 != n)
            error("La Formula Derivata " + quoted + " è impossibile !"_cp);
        else if (!formula.Level.empty())
            f.Level = LinkCharValue(formula.Level[0]);
    }

    // Faults are looked at first, so a condition whose only entry is faulty becomes suspended and
    // not merely unset.
    if (faults != 0) {
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (out.PresenceFormulaCount == 0 && !out.PresenceInUse[0] && !out.PresenceInUse[1] &&
               !out.PresenceInUse[2]) {
        r.State = ConditionNotSet;
    }
    return r;
}

bool PreparePresences1X2(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const PresencesPrepareResult r =
        CompilePresences1X2(PresencesFromRecord(data.Record()), PositionsOf(game), FeasibleRangesOf(game));
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    CompiledPresences1X2() = r.Compiled;
    state = r.State;
    return r.Accepted;
}

std::string PresencesRangeLabel(int min, int max)
{
    // From 10 up the bound becomes a letter: 55 + 10 is 'A', 55 + 13 is 'D'. One character per
    // bound keeps the label at six columns, the width of its rectangle.
    auto digit = [](int v) { return char(v <= 9 ? '0' + v : 55 + v); };
    return std::string("(") + digit(min) + ".." + digit(max) + ")";
}

void InsertPresencesRanges1X2(TGroup& dialog)
{
    const TGame game = Shell().CurrentGame;
    const FeasibleRange* feasible = FeasibleRangesOf(game);
    for (int i = 1; i <= 3; ++i) {
        // Without a forecast in force the label shows the full span, 0 to the number of matches.
        const int min = feasible ? feasible->MinOf(i) : 0;
        const int max = feasible ? feasible->MaxOf(i) : PositionsOf(game);
        dialog.Insert(new TStaticText(TRect(44, 2 * i, 50, 2 * i + 1), PresencesRangeLabel(min, max)));
    }
}

void ExecPresences1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // The check writes through the caller's state, so the state reflects the last check run.
    RunConditionDialog(game, kind, data, [](TDialog& d) { InsertPresencesRanges1X2(d); },
                       [&] { return PreparePresences1X2(game, kind, data, state); });
}

void RegisterPresences1X2Editor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::Presences1X2);
    hooks.Editor = ExecPresences1X2Dialog;
    hooks.Prepare = PreparePresences1X2;
    hooks.CountUsage = CountPresencesUsage;
    RegisterPresenceTests1X2();
}
