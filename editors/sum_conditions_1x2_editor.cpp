// The percentage-sum and logarithm-sum conditions of the sign games: records, check and dialogs.
#include "editors/sum_conditions_1x2_editor.h"

#include <algorithm>
#include <optional>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/formatting.h"
#include "core/number_text.h"
#include "core/weekly_data_state.h"
#include "editors/condition_dialog_run.h"
#include "systems/weekly_data_commands.h"
#include "tv/dialog.h"
#include "tv/group.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

const char* const TechnicalMissingMessage = "Le Percentuali Tecniche non sono disponibili !";

// The capacity of the range text, without the extra byte of its short string. The record layout
// and both conversion functions depend on it.
size_t RangeBytes(TSumKind1X2 kind)
{
    return kind == TSumKind1X2::Percentages ? 12 : 14;
}

// Any kind other than LogarithmSum1X2 counts as percentages, so only the two sum kinds should come
// here.
TSumKind1X2 SumKindOf(TConditionKind kind)
{
    return kind == TConditionKind::LogarithmSum1X2 ? TSumKind1X2::Logarithms : TSumKind1X2::Percentages;
}

int PositionsOf(TGame game)
{
    return GameFacts(game).Positions;
}

// The value of sign s (0, 1, 2) on row r (0-based).
int RowValue(TSumKind1X2 kind, const TPercentageTable1X2& t, size_t r, size_t s)
{
    return kind == TSumKind1X2::Percentages ? int(t.TechnicalValue[r][s]) : int(t.TechnicalLog[r][s]);
}

// Adds up, for each sign, every subset of the first eight matches and of the remaining ones. A
// column's sum then needs two lookups per sign instead of a walk over the matches. Mask 5 (bits 0
// and 2) in Low[1] holds the values of sign X on the first and third match.
void FillLookups(TSumKind1X2 kind, const TPercentageTable1X2& t, int n, TSumConditionTable& table)
{
    for (size_t s = 0; s < 3; ++s) {
        for (unsigned mask = 0; mask < 256; ++mask) {
            int sum = 0;
            // The first eight rows are read whatever n is, so n has to be at least 8.
            for (size_t r = 0; r < 8; ++r)
                if (mask & (1u << r))
                    sum += RowValue(kind, t, r, s);
            table.Low[s][mask] = uint16_t(sum);
        }
        for (unsigned mask = 0; mask < 32; ++mask) {
            int sum = 0;
            // With 12 matches j stops after 3, bit 4 adds nothing, and masks 16..31 repeat the
            // sums of 0..15. With 13 all five bits count.
            for (size_t j = 0; j < 5 && 8 + int(j) < n; ++j)
                if (mask & (1u << j))
                    sum += RowValue(kind, t, 8 + j, s);
            table.High[s][mask] = uint16_t(sum);
        }
    }
}

// Compiles the record into a local result, so counting leaves the condition in force untouched and
// shows no messages.
void CountSumUsage(TGame game, TSumKind1X2 kind, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    const SumPrepareResult r =
        CompileSumCondition1X2(kind, SumConditionFromRecord(kind, slot.Data->Record()), PositionsOf(game),
                               PercentageTable1X2(), WeeklyDataState().TechnicalPercentagesPresent[size_t(game)]);
    // Intervals with refused limits are counted too, since the compile fills in their level and
    // includes them in IntervalCount.
    for (size_t i = 0; i < r.Compiled.IntervalCount; ++i)
        usage.OnceLevel(r.Compiled.Table.Level[i]);
}

// This wrapper and the next supply the kind, which the counter hook does not pass.
void CountPercentageSumUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    CountSumUsage(game, TSumKind1X2::Percentages, slot, usage);
}

void CountLogarithmSumUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    CountSumUsage(game, TSumKind1X2::Logarithms, slot, usage);
}

// Without technical percentages blanks of the same width are inserted, so the grid keeps its
// shape.
void InsertValueTable(TGroup& dialog, TSumKind1X2 kind)
{
    const TGame game = Shell().CurrentGame;
    const TPercentageTable1X2& t = PercentageTable1X2();
    const bool present = WeeklyDataState().TechnicalPercentagesPresent[size_t(game)];
    const bool logs = kind == TSumKind1X2::Logarithms;
    if (logs)
        dialog.Insert(new TStaticText(TRect(35, 1, 48, 2), " 1%   X%   2%"));
    else
        dialog.Insert(new TStaticText(TRect(34, 1, 45, 2), " 1%  X%  2%"));
    for (int r = 1; r <= PositionsOf(game); ++r) {
        for (size_t s = 0; s < 3; ++s) {
            const int left = logs ? 35 + 5 * int(s) : 35 + 4 * int(s);
            const TRect box(left, r + 1, left + (logs ? 5 : 4), r + 2);
            const std::string text =
                present ? RightAligned(RowValue(kind, t, size_t(r - 1), s), logs ? 4 : 2) : std::string(logs ? 4 : 2, ' ');
            if (ContestRowBanded(game, r))
                dialog.Insert(new TFrameColorText(box, text));
            else
                dialog.Insert(new TStaticText(box, text));
        }
    }
}

// Shows the same two sums that CompileSumCondition1X2 compares the limits with, so what the user
// reads here is what the check accepts.
void InsertLimits(TGroup& dialog, TSumKind1X2 kind)
{
    const TPercentageTable1X2& t = PercentageTable1X2();
    dialog.Insert(new TStaticText(TRect(35, 16, 47, 17), "Min.: " + std::to_string(SmallestSum1X2(kind, t))));
    dialog.Insert(new TStaticText(TRect(35, 17, 47, 18), "Max.: " + std::to_string(LargestSum1X2(kind, t))));
}

}  // namespace

TSumCondition1X2 SumConditionFromRecord(TSumKind1X2 kind, std::span<const uint8_t> record)
{
    TSumCondition1X2 c;
    const size_t range = RangeBytes(kind);
    for (size_t i = 0; i < SumIntervalsMax; ++i) {
        // Each interval takes range + 1 bytes for the limits and 2 for the level. For percentages
        // that is 15, so the third interval starts at 30 and its level at 43; five intervals fill
        // the 75 bytes of the record.
        const size_t at = i * (range + 3);
        c.Intervals[i].Range = ShortTextAt(record, at, range);
        c.Intervals[i].Level = ShortTextAt(record, at + range + 1, 1);
    }
    return c;
}

// Mirrors SumConditionFromRecord; the offsets in both must change together or stored conditions
// would be read wrongly.
void SumConditionToRecord(TSumKind1X2 kind, const TSumCondition1X2& c, std::span<uint8_t> record)
{
    const size_t range = RangeBytes(kind);
    for (size_t i = 0; i < SumIntervalsMax; ++i) {
        const size_t at = i * (range + 3);
        SetShortTextAt(record, at, range, c.Intervals[i].Range);
        SetShortTextAt(record, at + range + 1, 1, c.Intervals[i].Level);
    }
}

// Read from the table, not added up here, so the result is only as current as the table's own
// sums.
int SmallestSum1X2(TSumKind1X2 kind, const TPercentageTable1X2& t)
{
    return kind == TSumKind1X2::Percentages ? t.MinTechnicalSum : t.MinLogSum;
}

int LargestSum1X2(TSumKind1X2 kind, const TPercentageTable1X2& t)
{
    return kind == TSumKind1X2::Percentages ? t.MaxTechnicalSum : t.MaxLogSum;
}

// Neither shows messages nor stores anything: all goes into the result, which lets PrepareSum1X2
// and the usage count share it.
SumPrepareResult CompileSumCondition1X2(TSumKind1X2 kind, const TSumCondition1X2& condition, int n,
                                        const TPercentageTable1X2& t, bool technicalPresent)
{
    SumPrepareResult r;
    // Comes before the intervals are looked at, so even a condition without intervals is refused
    // and suspended while the percentages are missing.
    if (!technicalPresent) {
        r.Messages.push_back({MessageErrorOk, TechnicalMissingMessage});
        r.Accepted = false;
        r.State = ConditionSuspended;
        return r;
    }
    const int smallest = SmallestSum1X2(kind, t);
    const int largest = LargestSum1X2(kind, t);
    TSumConditionTable& table = r.Compiled.Table;
    int count = 0;
    bool fault = false;
    for (size_t i = 0; i < SumIntervalsMax; ++i) {
        const TSumCondition1X2::Interval& interval = condition.Intervals[i];
        if (interval.Range.empty())
            continue;
        // Filled intervals are packed together: if the first and third are filled they become
        // entries 0 and 1. The messages still use the position on screen, so the third remains
        // "Intervallo 3".
        const size_t at = size_t(count++);
        const std::string line = "Intervallo " + std::to_string(i + 1);
        // In "120..180" the dot is found at 3: the minimum is the text before it, the maximum
        // starts at 3 + 2 = 5.
        const size_t dot = interval.Range.find('.');
        std::optional<int32_t> min, max;
        // A range without its dots gives neither limit.
        if (dot != std::string::npos) {
            min = NumberTextValue(std::string_view(interval.Range).substr(0, dot));
            // Keeps substr within the text: "120." has 4 characters, so position 5 would throw.
            // The maximum then stays without a value and is refused below.
            if (dot + 2 <= interval.Range.size())
                max = NumberTextValue(std::string_view(interval.Range).substr(dot + 2));
        }
        // A minimum equal to the smallest reachable sum is accepted. A refused limit is not
        // stored, and the loop goes on, so the user gets the messages for all intervals at once.
        if (!min || *min < smallest) {
            r.Messages.push_back({MessageErrorOk, line + " : Limite Minimo non valido o minore di quello possibile (" +
                                                      std::to_string(smallest) + ") !"});
            fault = true;
        } else {
            table.Min[at] = uint16_t(*min);
        }
        // The order of the limits is compared only if a minimum was read. For "120..100" the
        // minimum may pass and the maximum is the one refused; an unreadable range brings both
        // messages.
        if (!max || *max > largest || (min && *max < *min)) {
            r.Messages.push_back({MessageErrorOk, line + " : Limite Massimo non valido o maggiore di quello possibile (" +
                                                      std::to_string(largest) + ") !"});
            fault = true;
        } else {
            table.Max[at] = uint16_t(*max);
        }
        // 0 stands for an interval without a recovery level.
        table.Level[at] = interval.Level.empty() ? 0 : LinkCharValue(interval.Level[0]);
    }
    r.Compiled.IntervalCount = uint16_t(count);
    // The lookups do not depend on the intervals, so they are built once, and not at all when no
    // interval is filled.
    if (count > 0)
        FillLookups(kind, t, n, table);
    // Tested before the faults: without intervals the condition is simply not set, and the result
    // stays accepted.
    if (count == 0) {
        r.State = ConditionNotSet;
    } else if (fault) {
        // Refused limits are not compiled: the condition waits, suspended, until they are right.
        r.State = ConditionSuspended;
        r.Accepted = false;
    }
    return r;
}

// Compiles, shows the messages, then replaces the kind's global compiled condition. The
// replacement also happens after a refusal, so state has to be consulted to know whether the
// tables count.
bool PrepareSum1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const TSumKind1X2 sumKind = SumKindOf(kind);
    const SumPrepareResult r =
        CompileSumCondition1X2(sumKind, SumConditionFromRecord(sumKind, data.Record()), PositionsOf(game),
                               PercentageTable1X2(), WeeklyDataState().TechnicalPercentagesPresent[size_t(game)]);
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    (sumKind == TSumKind1X2::Percentages ? CompiledPercentageSum1X2() : CompiledLogarithmSum1X2()) = r.Compiled;
    state = r.State;
    return r.Accepted;
}

// The four insert functions fix the kind and take just the group, leaving the shell's current game
// to decide the matches shown.
void InsertPercentageTable1X2(TGroup& dialog)
{
    InsertValueTable(dialog, TSumKind1X2::Percentages);
}

void InsertLogarithmTable1X2(TGroup& dialog)
{
    InsertValueTable(dialog, TSumKind1X2::Logarithms);
}

void InsertPercentageSumLimits1X2(TGroup& dialog)
{
    InsertLimits(dialog, TSumKind1X2::Percentages);
}

void InsertLogarithmSumLimits1X2(TGroup& dialog)
{
    InsertLimits(dialog, TSumKind1X2::Logarithms);
}

void ExecSum1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // Has to come before the dialog is built, because the value table, the limits and the check
    // all work on this week's percentages.
    ConvertWeeklyPercentages(game);
    const bool logs = SumKindOf(kind) == TSumKind1X2::Logarithms;
    // The check runs on the caller's data and state through references, so the caller finds the
    // outcome there afterwards.
    RunConditionDialog(
        game, kind, data,
        [logs](TDialog& d) {
            if (logs) {
                InsertLogarithmTable1X2(d);
                InsertLogarithmSumLimits1X2(d);
            } else {
                InsertPercentageTable1X2(d);
                InsertPercentageSumLimits1X2(d);
            }
        },
        [&] { return PrepareSum1X2(game, kind, data, state); });
}

void RegisterSumConditions1X2Editors()
{
    // Editor and check receive the kind when called and are shared; only the counter has to be
    // chosen here.
    for (const TConditionKind kind : {TConditionKind::PercentageSum1X2, TConditionKind::LogarithmSum1X2}) {
        TConditionKindHooks& hooks = ConditionKindHooks(kind);
        hooks.Editor = ExecSum1X2Dialog;
        hooks.Prepare = PrepareSum1X2;
        hooks.CountUsage = kind == TConditionKind::PercentageSum1X2 ? CountPercentageSumUsage : CountLogarithmSumUsage;
    }
    // Once for both kinds, hence outside the loop.
    RegisterSumTests1X2();
}
