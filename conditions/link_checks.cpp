// The recount of the Links and recovery levels in use, the checks that compile the user's ranges for
// the expansion, and the check of a condition row's Link field.
#include "conditions/link_checks.h"

#include <algorithm>
#include <string>

#include "conditions/compiled_links.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_counts.h"
#include "core/char_values.h"
#include "core/run_records.h"
#include "tv/codepage.h"
#include "tv/filter_validator.h"
#include "ui/field_input_lines.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

// Turns the ranges and lists typed by the user into the numeric tables the expansion reads,
// telling each fault through a replaceable message sink. CountLinks comes first: it recounts how
// often the active conditions use each Link and recovery level, and the Prepare functions check
// the typed numbers against those counts. Their results go to the shared compiled tables, and the
// single-point limits to the run records. An empty range is filled with a default in the user's
// own table. A Prepare function returns false after a fault, and the compiled data may then be
// partly new.
const char* const CrossLinksTooManyMessage = "Si possono inserire al massimo 100 Link Incrociati !";

namespace {

void DefaultSink(std::string_view message, uint16_t options)
{
    AppMessageBox(message, options);
}

void ReportError(const std::string& message)
{
    ShowConditionMessage(message, mfError | mfOKButton);
}

// "12 x" gives "12", and a text that begins with a blank gives an empty one.
std::string CutAtBlank(std::string_view text)
{
    const size_t blank = text.find(' ');
    return std::string(blank == std::string_view::npos ? text : text.substr(0, blank));
}

// A range read against its limits; the parts that are valid are given, the faults are reported by
// the caller with the part's text.
struct TRangeCheck {
    bool MinValid = false;
    bool MaxValid = false;
    // -1 stands for a text that is no number, so Min and Max may be stored only when their valid
    // flag is set.
    long Min = 0;
    long Max = 0;
    std::string MinText;
    std::string MaxText;
};

// The maximum may not lie below the minimum: the one typed when it is a number (the Links), or the one
// stored for the level (the recovery levels, whose faulty minimum keeps the old limit).
enum class TBelow { TypedMinimum, StoredMinimum };

// The two halves are judged apart, so that a caller can store the valid one and report the other.
// The stored minimum must be passed as it was before this check changes it.
TRangeCheck CheckRange(std::string_view text, long minLimit, long maxLimit, long storedMin,
                       TBelow below = TBelow::TypedMinimum)
{
    TRangeCheck c;
    const TRangeParts parts = SplitRangeText(text);
    c.MinText = parts.MinText;
    c.MaxText = parts.MaxText;
    c.Min = ReadRangeNumber(parts.MinText);
    c.MinValid = c.Min >= 0 && c.Min <= minLimit;
    // Take "7..4" with a limit of 5 and a stored minimum of 2. Against the typed minimum the
    // maximum 4 fails too, as it is below 7; against the stored one it passes, as it is not below
    // 2, and only the minimum is at fault. A minimum that is no number falls back on the stored
    // one in both modes.
    const long lowest = c.MinValid || (below == TBelow::TypedMinimum && c.Min >= 0) ? c.Min : storedMin;
    // A single number such as "3" is no range: without a dot the maximum is -1 and invalid.
    c.Max = parts.HasDot ? ReadRangeNumber(parts.MaxText) : -1;
    c.MaxValid = c.Max >= 0 && c.Max <= maxLimit && c.Max >= lowest;
    return c;
}

// The default is written into the user's field, not just returned, so the next check finds it
// there as if it had been typed.
template <size_t N>
std::string DefaultRange(TShortString<N>& field, long min, long max)
{
    if (field.Empty()) field.Set(std::to_string(min) + ".." + std::to_string(max));
    return field.Get();
}

}  // namespace

// The reference lets a caller put another sink in place of the message box; the messages of this
// code then go there.
TConditionMessageSink& ConditionMessageSink()
{
    static TConditionMessageSink sink = DefaultSink;
    return sink;
}

void ShowConditionMessage(std::string_view message, uint16_t options)
{
    ConditionMessageSink()(message, options);
}

// "3..8" has its first dot at index 1, so the minimum is "3" and the maximum starts at index 3
// with "8". "5" leaves HasDot false, and "5.." sets it with an empty maximum.
TRangeParts SplitRangeText(std::string_view text)
{
    TRangeParts parts;
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        parts.MinText = std::string(text);
        return parts;
    }
    parts.HasDot = true;
    parts.MinText = std::string(text.substr(0, dot));
    // The length is tested first, so a dot at the very end does not lead to a read past the text.
    if (dot + 1 >= text.size() || text[dot + 1] != '.') {
        // one dot is no range ("1.16" is not 1..16 nor 1..6): the maximum is what follows the
        // minimum, which reads as no number and is told with the dot
        parts.MaxText = std::string(text.substr(dot));
        return parts;
    }
    if (dot + 2 < text.size()) parts.MaxText = std::string(text.substr(dot + 2));
    return parts;
}

// A negative number and a text that is no number both give -1, so one test for >= 0 covers the
// two.
long ReadRangeNumber(std::string_view text)
{
    int32_t value = 0;
    if (!ParseInt32(text, value) || value < 0) return -1;
    return value;
}

// Accepts 1 to LinkNumberMax and leaves link untouched on failure. A sign is refused even when the
// value is in range, so "+5" fails; 0 fails as well, since it stands for no Link.
bool ReadConditionLink(std::string_view text, uint8_t& link)
{
    int32_t value = 0;
    if (!ParseInt32(text, value) || value < 1 || value > LinkNumberMax || text.find_first_of("+-") != text.npos)
        return false;
    link = uint8_t(value);
    return true;
}

std::string ConditionLinkMessage(std::string_view text)
{
    return ConditionLinkFieldMessage(text);
}

bool CheckConditionLink(std::string_view text)
{
    uint8_t link = 0;
    if (ReadConditionLink(text, link))
        return true;
    ShowConditionMessage(ConditionLinkMessage(text), mfInformation | mfOKButton);
    return false;
}

// ------------------------------------------------------------------ the recount

void CountLinks()
{
    CountLinks(Shell().CurrentGame);
}

// The usage is gathered in a local object and replaces the old counts in one step, so nothing from
// an earlier count remains. For a value that is no game no kind is counted, and the per-game
// bounds are not written.
void CountLinks(TGame game)
{
    TLinkCounts& counts = LinkCounts();
    TLinkUsage usage;
    if (IsGame(game)) {
        for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
            // Only active kinds count. A suspended one adds nothing, so a Link used there alone is
            // treated as not in play.
            if (!GameHasKind(game, info.Kind) || KindState(game, info.Kind) != ConditionActive) continue;
            TLinkUsageCounter counter = ConditionKindHooks(info.Kind).CountUsage;
            if (!counter) continue;
            counter(game, KindSlot(game, info.Kind), usage);
            usage.EndOnce();
        }
    }
    counts.LinkUseCounts = usage.Links();
    counts.RecoveryLevelUseCounts = usage.Levels();
    counts.LinksInUse = 0;
    uint16_t upper = 0;
    for (int link = 0; link <= LinkNumberMax; ++link) {
        if (counts.LinkUseCounts[size_t(link)] == 0) continue;
        ++counts.LinksInUse;
        // The bound is one past the highest Link in use: with Links 0 and 3 in use, LinksInUse is
        // 2 and the bound 4. With none it stays 0.
        upper = uint16_t(link + 1);
    }
    uint16_t highest = 0;
    uint32_t total = 0;
    for (int level = 1; level <= RecoveryLevelMax; ++level) {
        if (counts.RecoveryLevelUseCounts[size_t(level)] != 0) highest = uint16_t(level);
        total += counts.RecoveryLevelUseCounts[size_t(level)];
    }
    // Slot 37 holds the sum of the levels. It is written after the assignment above, which
    // replaces the whole array and would wipe it.
    counts.RecoveryLevelUseCounts[37] = uint16_t(total);
    if (IsGame(game)) {
        counts.LinkUpperBound[size_t(game)] = upper;
        counts.HighestRecoveryLevel[size_t(game)] = highest;
    }
    // The marks come last, when the counts and bounds are final.
    ConditionMarks().MarkRecoveryLevelsItem();
    ConditionMarks().MarkLinksItem();
}

// ------------------------------------------------------------------ recovery levels

bool PrepareRecoveryLevels(TRecoveryLevelTable& table)
{
    return PrepareRecoveryLevels(Shell().CurrentGame, table);
}

// Goes on after a fault, so the user is told all of them in one pass. A half that fails keeps its
// earlier limit, and a level not in use keeps both its limits untouched.
bool PrepareRecoveryLevels(TGame game, TRecoveryLevelTable& table)
{
    TLinkCounts& counts = LinkCounts();
    TCompiledLinkTables& compiled = CompiledLinks();
    bool result = true;
    uint16_t highest = 0;
    const std::string minFault = " : Numero Minimo di Condizioni non valido o maggiore di quelle in gioco : ";
    const std::string maxFault = " : Numero Massimo di Condizioni non valido o maggiore di quelle in gioco : ";
    for (int level = 1; level <= RecoveryLevelMax; ++level) {
        const long n = counts.RecoveryLevelUseCounts[size_t(level)];
        if (n == 0) continue;
        highest = uint16_t(level);
        TRecoveryLevelLimitRecord& limits = compiled.RecoveryLevelLimits[size_t(level)];
        // A level used 5 times with an empty range gets "0..5", which excludes nothing.
        const std::string text = DefaultRange(table.Level(level).Range, 0, n);
        const TRangeCheck c = CheckRange(text, n, n, limits.Min, TBelow::StoredMinimum);
        if (c.MinValid) {
            limits.Min = uint16_t(c.Min);
        } else {
            ReportError("Link " + std::to_string(level) + minFault + c.MinText + " !");
            result = false;
        }
        if (c.MaxValid) {
            limits.Max = uint16_t(c.Max);
        } else {
            ReportError("Link " + std::to_string(level) + maxFault + c.MaxText + " !");
            result = false;
        }
    }
    if (IsGame(game)) counts.HighestRecoveryLevel[size_t(game)] = highest;

    const long t = counts.RecoveryLevelTotal();
    TRecoveryLevelLimitRecord& total = compiled.RecoveryLevelLimits[37];
    TShortString<10>& totalRange = table.Total().Range;
    // With no level in play and nothing typed, the total is cleared and the field stays blank. A
    // range typed all the same is checked against 0, so "0..3" is reported for its maximum.
    if (t == 0 && totalRange.Empty()) {
        total = TRecoveryLevelLimitRecord{};
        return result;
    }
    const std::string text = DefaultRange(totalRange, 0, t);
    const TRangeCheck c = CheckRange(text, t, t, total.Min, TBelow::StoredMinimum);
    if (c.MinValid) {
        total.Min = uint16_t(c.Min);
    } else {
        ReportError("Totale" + minFault + c.MinText + " !");
        result = false;
    }
    if (c.MaxValid) {
        total.Max = uint16_t(c.Max);
    } else {
        ReportError("Totale" + maxFault + c.MaxText + " !");
        result = false;
    }
    return result;
}

bool PrepareCrossedRecoveryLevels(TCrossedRecoveryLevelTable& table)
{
    return PrepareCrossedRecoveryLevels(Shell().CurrentGame, table);
}

// The game must be a real one, as it indexes the state table without a test. The state starts as
// active and is lowered at the end, to suspended after a fault or to not set when no row is
// filled.
bool PrepareCrossedRecoveryLevels(TGame game, TCrossedRecoveryLevelTable& table)
{
    TLinkCounts& counts = LinkCounts();
    TCompiledLinkTables& compiled = CompiledLinks();
    uint16_t& state = counts.CrossedRecoveryLevelState[size_t(game)];
    state = ConditionActive;
    int faults = 0;
    uint16_t groups = 0;
    for (int j = 1; j <= CrossedRecoveryLevelRows; ++j) {
        TCrossedRecoveryLevelRow& row = table.Rows[size_t(j - 1)];
        if (row.Levels.Empty()) continue;
        // Groups are packed without gaps: if only rows 2 and 5 are filled, they become groups 0
        // and 1.
        TCrossedRecoveryLevelGroup& group = compiled.CrossedRecoveryLevelGroups[groups];
        group = TCrossedRecoveryLevelGroup{};
        ++groups;
        row.Levels.Set(CutAtBlank(row.Levels.Get()));
        for (char c : row.Levels.Get()) {
            const uint8_t level = RecoveryLevelCharValue(c);
            // Value 0 marks a character that names no level. A real level must also be used by
            // some active condition.
            if (level == 0 || counts.RecoveryLevelUseCounts[level] == 0) {
                ReportError("Il Livello " + std::string(1, c) + " da incrociare in " + std::to_string(j) +
                            ") non è in gioco !"_cp);
                ++faults;
                continue;
            }
            group.Levels[group.LevelCount++] = level;
        }
        // After a fault in this or an earlier row the range is left alone, while the levels of
        // later rows are still checked. With "ABC" and C not in play, the count would be 2 and a
        // blank range would be filled with "0..2".
        if (faults != 0) continue;
        // an empty range allows any number of the group's levels
        const std::string text = DefaultRange(row.Range, 0, group.LevelCount);
        const TRangeParts parts = SplitRangeText(text);
        // A missing minimum counts as 0 here, so "..3" reads as 0 to 3; the maximum has to be
        // given.
        const long min = std::max(0L, ReadRangeNumber(parts.MinText));
        const long max = parts.HasDot ? ReadRangeNumber(parts.MaxText) : -1;
        // No separate test of the minimum is needed: the maximum may not exceed the level count
        // nor lie below the minimum, so "4..3" in a group of 3 fails here.
        if (max < 0 || max > group.LevelCount || max < min) {
            ReportError("Numero massimo dei Livelli incrociati ammessi non valido o maggiore di quelli in gioco : " +
                        parts.MaxText + " !");
            ++faults;
            continue;
        }
        group.Min = uint16_t(min);
        group.Max = uint16_t(max);
    }
    compiled.CrossedRecoveryLevelGroupCount = groups;
    if (faults != 0) {
        state = ConditionSuspended;
        return false;
    }
    // No filled row is no fault, so the result is still true.
    if (groups == 0) state = ConditionNotSet;
    return true;
}

// ------------------------------------------------------------------ Links

bool PrepareLinks(TLinkTable& table)
{
    return PrepareLinks(Shell().CurrentGame, table);
}

// Needs the counts of the last CountLinks, and does not use the game passed in. Each Link in use
// has its filter count, its point sum and its single points checked in turn, and each valid half
// is stored at once.
bool PrepareLinks(TGame, TLinkTable& table)
{
    TLinkCounts& counts = LinkCounts();
    TCompiledLinkTables& compiled = CompiledLinks();
    // Null until the run records are built. The single-point ranges are then still checked and
    // reported, but not stored.
    LinkSinglePointRecord* singles = RunRecordsBuilt() ? RunRecords().LinkSinglePointLimits.data() : nullptr;
    const uint16_t unlinked = counts.LinkUseCounts[0];
    // Slot 0 is for the conditions without a Link. It has no range of the user's: the filter count
    // is fixed at the number in play and the point sum is left at its full span.
    compiled.LinkLimits[0] = TLinkLimitRecord{unlinked, unlinked, 0, 0, PointSumLimit};
    if (singles) {
        singles[0].Min.fill(0);
        singles[0].Max.fill(SinglePointLimit);
    }
    // Cleared before the loop, since a single narrowed range of any Link raises it and nothing in
    // the loop lowers it.
    compiled.AnySinglePointLimit = false;
    bool result = true;
    for (int j = 1; j <= LinkNumberMax; ++j) {
        const long n = counts.LinkUseCounts[size_t(j)];
        if (n == 0) continue;
        TLinkRecord& record = table.Link(j);
        TLinkLimitRecord& limits = compiled.LinkLimits[size_t(j)];
        const std::string link = "Link " + std::to_string(j);
        auto fault = [&](const char* what, const std::string& part) {
            ReportError(link + what + part + " !");
            result = false;
        };

        // The default asks for all filters of the Link: 7 in play give "7..7".
        TRangeCheck c = CheckRange(DefaultRange(record.FiltersRange, n, n), n, n, limits.MinFilters);
        if (c.MinValid) {
            limits.MinFilters = uint16_t(c.Min);
            // With 7 filters and "5..7", 7 - 5 = 2 of them may fail.
            limits.AllowedMisses = uint16_t(n - c.Min);
        } else {
            fault(" : Numero Minimo di Filtri non valido o maggiore di quelli in gioco : ", c.MinText);
        }
        if (c.MaxValid)
            limits.MaxFilters = uint16_t(c.Max);
        else
            fault(" : Numero Massimo di Filtri non valido o maggiore di quelli in gioco : ", c.MaxText);

        c = CheckRange(DefaultRange(record.PointSumRange, 0, PointSumLimit), PointSumLimit, PointSumLimit,
                       limits.MinPointSum);
        if (c.MinValid)
            limits.MinPointSum = uint16_t(c.Min);
        else
            fault(" : Somma Minima Punti non valida o maggiore di quella possibile : ", c.MinText);
        if (c.MaxValid)
            limits.MaxPointSum = uint16_t(c.Max);
        else
            fault(" : Somma Massima Punti non valida o maggiore di quella possibile : ", c.MaxText);

        for (int score = 0; score < SinglePointScores; ++score) {
            uint16_t* min = singles ? &singles[j].Min[size_t(score)] : nullptr;
            uint16_t* max = singles ? &singles[j].Max[size_t(score)] : nullptr;
            c = CheckRange(DefaultRange(record.SinglePointRange[size_t(score)], 0, SinglePointLimit),
                           SinglePointLimit, SinglePointLimit, min ? *min : 0);
            if (c.MinValid) {
                if (min) *min = uint16_t(c.Min);
            } else {
                fault(" : Minimo Punti Singoli non valido o maggiore di quella possibile : ", c.MinText);
            }
            if (c.MaxValid) {
                if (max) *max = uint16_t(c.Max);
            } else {
                fault(" : Massimo Punti Singoli non valido o maggiore di quella possibile : ", c.MaxText);
            }
            // Only a valid range narrower than the full one counts as a limit, so the defaults
            // written above do not raise the flag.
            if (c.MinValid && c.MaxValid && (c.Min != 0 || c.Max != SinglePointLimit))
                compiled.AnySinglePointLimit = true;
        }
    }
    return result;
}

// ------------------------------------------------------------------ crossed Links

bool IsCrossLinkNodeUsed(const TCrossLinkNode& node)
{
    // A node with Links but no presences, or the reverse, is neither used nor empty: it is not
    // compiled, yet it stays in the list.
    return !node.Presences.Empty() && CrossLinkNodeHasLink(node);
}

bool IsCrossLinkNodeEmpty(const TCrossLinkNode& node)
{
    return node.Presences.Empty() && !CrossLinkNodeHasLink(node);
}

bool CrossLinkNodeHasLink(const TCrossLinkNode& node)
{
    return std::any_of(node.Links.begin(), node.Links.end(), [](const TShortString<3>& s) { return !s.Empty(); });
}

// The last node is never removed. Taking out the first copies the second over it and erases the
// second, so A, B, C becomes B, C.
void TCrossLinkList::Remove(int position)
{
    if (position < 1 || position > Count()) return;
    if (position == 1) {
        if (Count() == 1) return;
        nodes_[0] = nodes_[1];
        nodes_.erase(nodes_.begin() + 1);
        return;
    }
    nodes_.erase(nodes_.begin() + (position - 1));
}

bool PrepareCrossLinks(TCrossLinkList& list)
{
    return PrepareCrossLinks(Shell().CurrentGame, list);
}

// The game indexes the state table and must be a real one. Used nodes are compiled in list order
// into the entries owned by the condition store, and runs of empty nodes are dropped from the
// user's list on the way.
bool PrepareCrossLinks(TGame game, TCrossLinkList& list)
{
    TLinkCounts& counts = LinkCounts();
    TCompiledLinkTables& compiled = CompiledLinks();
    TConditionStore& store = ConditionStore();
    int faults = 0;
    uint16_t entries = 0;
    bool tooManyReported = false;
    compiled.CrossLinkEntries = store.CrossLinkEntries ? store.CrossLinkEntries->data() : nullptr;
    // The empty nodes after the current one are removed before the loop moves on, so the number in
    // a message is the place in the shortened list. The first node stays even when it is empty.
    for (int position = 1; position <= list.Count(); ++position) {
        TCrossLinkNode& node = list.Node(position);
        if (IsCrossLinkNodeUsed(node)) {
            // Without an entry table in the store, a used node ends here too. The message is shown
            // once, though each node left out counts as a fault.
            if (entries >= CrossLinksMax || !compiled.CrossLinkEntries) {
                if (!tooManyReported) ReportError(CrossLinksTooManyMessage);
                tooManyReported = true;
                ++faults;
            } else {
                TCrossLinkEntry& entry = compiled.CrossLinkEntries[entries++];
                entry = TCrossLinkEntry{};
                for (TShortString<3>& text : node.Links) {
                    if (text.Empty()) continue;
                    text.Set(CutAtBlank(text.Get()));
                    const long link = ReadRangeNumber(text.Get());
                    // The bounds are tested before the count is indexed. Unlike in a condition's
                    // own Link field, 0 is accepted here, provided that some condition without a
                    // Link is counted.
                    if (link < 0 || link > LinkNumberMax || counts.LinkUseCounts[size_t(link)] == 0) {
                        ReportError("Link Incrociato N. " + std::to_string(position) + " : Link " + text.Get() +
                                    " non valido !");
                        ++faults;
                        continue;
                    }
                    // a Link named twice is one member
                    if (entry.MemberFlags[size_t(link)] & 1) continue;
                    entry.MemberFlags[size_t(link)] |= 1;
                    entry.HighestMember = std::max(entry.HighestMember, uint8_t(link));
                    ++entry.MemberCount;
                }
                int lowest = -1;
                // Each character is one allowed number of presences, with A for 10, and other
                // characters are skipped: "02A" allows 0, 2 and 10. This has to follow the Links
                // loop, as each number is compared with the final member count.
                for (char c : node.Presences.Get()) {
                    int d = -1;
                    if (c >= '0' && c <= '9') d = c - '0';
                    if (c == 'A') d = 10;
                    if (d < 0) continue;
                    entry.AllowedPresences[size_t(d)] = 1;
                    if (d > entry.MemberCount) {
                        ReportError("Condizioni sbagliate, Link Incrociato N. " + std::to_string(position) + ", " +
                                    std::to_string(d) + " Presenze non ammesse !");
                        ++faults;
                    }
                    if (lowest < 0 || d < lowest) lowest = d;
                }
                // With 4 members and presences "24" the lowest is 2, so 4 - 2 = 2 members may
                // fail. If no number was read or the lowest exceeds the members, it is 0, which
                // also keeps the subtraction from going negative.
                entry.AllowedFailures = lowest < 0 || lowest > entry.MemberCount ? 0
                                                                                 : uint8_t(entry.MemberCount - lowest);
                entry.FailedMembers = 0;
            }
        }
        // an empty node after this one goes
        while (position < list.Count() && IsCrossLinkNodeEmpty(list.Node(position + 1))) list.Remove(position + 1);
    }
    uint16_t& state = counts.CrossLinkState[size_t(game)];
    // One fault drops the whole list from the expansion, including the entries already filled in.
    compiled.CrossLinkEntryCount = faults != 0 ? 0 : entries;
    if (faults != 0) {
        state = 0;
        return false;
    }
    // The state holds the number of entries, so a list with no used node gives 0 and still
    // succeeds.
    state = entries;
    return true;
}

// One set of tables serves the whole program. Each Prepare function writes only its own part, so
// the others' results survive its call.
TCompiledLinkTables& CompiledLinks()
{
    static TCompiledLinkTables tables;
    return tables;
}
