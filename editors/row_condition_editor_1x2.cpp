// The shared record, check, range labels, dialog and Link count of the sign games' row conditions.
#include "editors/row_condition_editor_1x2.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/forecast_state.h"
#include "editors/condition_dialog_run.h"
#include "editors/presences_1x2_editor.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

// Takes a row condition of the sign games from its dialog record to the compiled rows that the
// column tests use. The record is split into rows of texts, CompileRowCondition1X2 turns these
// into one entry per value and collects messages, and the prepare step shows the messages, stores
// the rows and sets the state. What differs between kinds comes from TRowConditionInfo1X2, so no
// function here names a kind. The usage count runs the same compile but neither shows nor stores
// its result, and the dialog uses the prepare step as its check.
int PositionsOf1X2(TGame game)
{
    return GameFacts(game).Positions;
}

// A row is two texts of FieldSize characters and a Link of 3, each with a length byte in front.
// With FieldSize 14 a row takes 34 bytes, so the second row starts at 34, its levels at 49 and its
// Link at 64.
std::vector<TConditionRow1X2> RowsFromRecord(const TRowConditionInfo1X2& info, std::span<const uint8_t> record)
{
    std::vector<TConditionRow1X2> rows(size_t(info.RowCount));
    const size_t a = size_t(info.FieldSize);
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t at = r * info.RowBytes();
        rows[r].Allowed = ShortTextAt(record, at, a);
        rows[r].Levels = ShortTextAt(record, at + a + 1, a);
        rows[r].Link = ShortTextAt(record, at + 2 * (a + 1), 3);
    }
    return rows;
}

void RowsToRecord(const TRowConditionInfo1X2& info, const std::vector<TConditionRow1X2>& rows,
                  std::span<uint8_t> record)
{
    const size_t a = size_t(info.FieldSize);
    // Surplus rows are dropped, and with fewer rows than RowCount the rest of the record keeps its
    // old bytes.
    for (size_t r = 0; r < rows.size() && r < size_t(info.RowCount); ++r) {
        const size_t at = r * info.RowBytes();
        SetShortTextAt(record, at, a, rows[r].Allowed);
        SetShortTextAt(record, at + a + 1, a, rows[r].Levels);
        SetShortTextAt(record, at + 2 * (a + 1), 3, rows[r].Link);
    }
}

// An entry is 0 for a value that is not allowed, 1 for an allowed one, 1 plus the level with
// recovery, and has bit 0x80 set throughout a linked row. Only an unreadable Link refuses the
// condition; range and parity messages are warnings and leave it accepted.
RowConditionPrepareResult CompileRowCondition1X2(const TRowConditionInfo1X2& info,
                                                 const std::vector<TConditionRow1X2>& rows, int n,
                                                 const FeasibleRanges1X2Record* feasible)
{
    RowConditionPrepareResult result;
    TCompiledRowsAny1X2& out = result.Compiled;
    // The cap keeps every index within the 14 entries of a compiled row.
    const int last = std::min(info.LastValue(n), RowConditionValuesMax - 1);
    const FeasibleRange* range = feasible ? &(feasible->*info.Ranges) : nullptr;
    int faults = 0;
    bool anyInUse = false;
    for (int p = 0; p < info.RowCount && p < int(rows.size()); ++p) {
        const TConditionRow1X2& row = rows[size_t(p)];
        std::array<uint8_t, RowConditionValuesMax>& allowed = out.Allowed[size_t(p)];
        allowed.fill(0);
        // Values past the row's last one: no column has them, so they are told and left out.
        std::vector<int> unreachable;
        for (size_t k = 0; k < row.Allowed.size(); ++k) {
            const int v = DigitCharValue(row.Allowed[k]);
            if (v > last) {
                // A value typed twice is noted once, so it gives one warning.
                if (std::find(unreachable.begin(), unreachable.end(), v) == unreachable.end())
                    unreachable.push_back(v);
                continue;
            }
            // Levels runs parallel to Allowed by position, not by value: in Allowed "02A" the
            // second level character belongs to value 2. A Levels text that is shorter counts as
            // blank from its end on.
            const bool level = k < row.Levels.size() && row.Levels[k] != ' ';
            allowed[size_t(v)] = uint8_t(level ? 1 + LinkCharValue(row.Levels[k]) : 1);
        }
        const bool linked = !row.Link.empty();
        if (linked) {
            uint8_t link = 0;
            if (ReadConditionLink(row.Link, link)) {
                out.Link[size_t(p)] = link;
            } else {
                result.Messages.push_back({MessageInformationOk, ConditionLinkMessage(row.Link)});
                ++faults;
            }
            // The bit goes on values that are not allowed as well, so 0 becomes 0x80 and 1 becomes
            // 0x81. A linked row is therefore in use even with no allowed value, and its entries
            // can still be told apart.
            for (int v = 0; v <= last; ++v)
                allowed[size_t(v)] |= 0x80;
        }
        // A row with an allowed value or a Link takes part, whatever its entries add up to.
        const bool inUse = std::any_of(allowed.begin(), allowed.begin() + last + 1, [](uint8_t e) { return e != 0; });
        out.InUse[size_t(p)] = inUse ? 1 : 0;
        anyInUse = anyInUse || inUse;
        const std::string rowText = info.RowTexts[size_t(p)];
        auto warn = [&](int v) {
            result.Messages.push_back(
                {MessageInformationOk, "Condizioni sui segni sbagliate, " + std::to_string(v) + rowText});
        };
        if (inUse) {
            int lowest = -1;
            for (int v = 0; v <= last; ++v)
                if (allowed[size_t(v)] != 0) {
                    if (lowest < 0)
                        lowest = v;
                    // The loop runs upwards, so the last write leaves the highest value in use.
                    out.Highest[size_t(p)] = uint8_t(v);
                }
            // The minima are the lowest value in use less 5 and less 8, never below 0: a lowest
            // value of 10 gives 5 and 2, one of 7 gives 2 and 0. A linked row has 0 as its lowest
            // value, so both minima are 0.
            if (info.PartMinimaRows & (1u << p)) {
                out.FirstPartMinimum[size_t(p)] = uint8_t(lowest > 5 ? lowest - 5 : 0);
                out.SecondPartMinimum[size_t(p)] = uint8_t(lowest > 8 ? lowest - 8 : 0);
            }
            for (int v = 0; v <= last; ++v) {
                const uint8_t e = allowed[size_t(v)];
                // Entries of a linked row are at least 0x80 and fall out here, so such a row gets
                // no range or parity warning.
                if (e < 1 || e > 37)
                    continue;
                const bool outOfRange = range && (v < range->MinOf(p + 1) || v > range->MaxOf(p + 1));
                // With n = 13 an even value such as 4 is warned of in the parity row. Failing both
                // tests still gives one warning.
                const bool wrongParity = info.ParityRow == p + 1 && (v % 2) != (n % 2);
                if (outOfRange || wrongParity)
                    warn(v);
            }
        }
        if (!linked)
            for (int v : unreachable)
                warn(v);
    }
    // Faults are tested first, so an unreadable Link suspends the condition even though its row
    // counts as in use.
    if (faults != 0) {
        result.Accepted = false;
        result.State = ConditionSuspended;
    } else if (!anyInUse) {
        result.State = ConditionNotSet;
    }
    return result;
}

const FeasibleRanges1X2Record* FeasibleRangesInForce1X2(TGame game)
{
    // The game is checked before it is used as an index into the forecast states.
    if (game < TGame::Totocalcio || game > TGame::Totip || ForecastStates().ForecastState[size_t(game)] != 1)
        return nullptr;
    const ForecastTables1X2& forecast = SignForecastTables();
    // The sign games share these tables, so the number of positions tells whether the forecast in
    // them fits this game.
    if (forecast.PositionCount != PositionsOf1X2(game))
        return nullptr;
    return &forecast.FeasibleRanges1X2;
}

// The ranges in force are looked up at each check, so a forecast compiled since the last one
// counts.
bool PrepareRowCondition1X2(const TRowConditionInfo1X2& info, TGame game, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const RowConditionPrepareResult r = CompileRowCondition1X2(info, RowsFromRecord(info, data.Record()),
                                                               PositionsOf1X2(game), FeasibleRangesInForce1X2(game));
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    info.Store(r.Compiled);
    state = r.State;
    return r.Accepted;
}

void InsertRowConditionRanges1X2(const TRowConditionInfo1X2& info, TGame game, TGroup& dialog)
{
    const FeasibleRanges1X2Record* feasible = FeasibleRangesInForce1X2(game);
    for (int i = 1; i <= info.RowCount; ++i) {
        const int min = feasible ? (feasible->*info.Ranges).MinOf(i) : 0;
        // Without a forecast in force the label shows all the row can hold, for example 0 to 12
        // for a kind with NLess 1 and 13 positions.
        const int max = feasible ? (feasible->*info.Ranges).MaxOf(i) : info.LastValue(PositionsOf1X2(game));
        const int x = info.LabelColumn;
        dialog.Insert(new TStaticText(TRect(x, 2 * i, x + 6, 2 * i + 1), PresencesRangeLabel(min, max)));
    }
}

void CountRowConditionUsage1X2(const TRowConditionInfo1X2& info, TGame game, const TConditionSlot& slot,
                               TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const int n = PositionsOf1X2(game);
    // No ranges are passed because they affect only the messages, which are dropped here.
    const RowConditionPrepareResult r = CompileRowCondition1X2(info, RowsFromRecord(info, slot.Data->Record()), n, nullptr);
    // The span ends at the row's last value, the same bound the compile uses, so unused entries
    // stay out of the count.
    const size_t values = size_t(std::min(info.LastValue(n), RowConditionValuesMax - 1) + 1);
    for (int p = 0; p < info.RowCount; ++p)
        usage.Row(std::span<const uint8_t>(r.Compiled.Allowed[size_t(p)].data(), values), r.Compiled.Link[size_t(p)]);
}

void ExecRowConditionDialog1X2(const TRowConditionInfo1X2& info, TGame game, TConditionData& data, uint16_t& state,
                               void (*extras)(TGame game, TDialog& dialog))
{
    RunConditionDialog(
        game, info.Kind, data,
        [&](TDialog& d) {
            // The labels go in before the kind's own extras.
            InsertRowConditionRanges1X2(info, game, d);
            if (extras)
                extras(game, d);
        },
        [&] { return PrepareRowCondition1X2(info, game, data, state); });
}
