// The per-column resets of the Link and recovery counters, the counting of each row, the checks at
// the end of a column, and the working copies a run takes of the compiled limits.
#include "expand/link_bookkeeping.h"

#include <algorithm>

#include "conditions/condition_kinds.h"
#include "conditions/link_counts.h"
#include "core/run_records.h"

namespace {

const LinkLimitTables& NoLimits()
{
    // Built once on first use and then only read, so every bookkeeping object without limits of
    // its own can share it.
    static const LinkLimitTables none;
    return none;
}

// Both ends count as inside: with min 2 and max 4, the values 2, 3 and 4 pass. A min above max
// lets nothing pass.
bool Within(uint16_t v, uint16_t min, uint16_t max)
{
    return v >= min && v <= max;
}

}  // namespace

LinkWorkingCopies LinkWorkingCopiesOf(TGame game)
{
    LinkWorkingCopies copies;
    // An unknown game keeps every state at zero and no limits, so the per-column resets do nothing
    // and ColumnChecksHold accepts.
    if (!IsGame(game))
        return copies;
    const TLinkCounts& counts = LinkCounts();
    const TCompiledLinkTables& compiled = CompiledLinks();
    // Both bounds are capped at the array sizes, because the loops below and the per-column resets
    // use them to index fixed arrays.
    copies.HighestRecoveryLevel = uint8_t(std::min<int>(counts.HighestRecoveryLevel[size_t(game)], RecoveryLevelCount));
    copies.LinkUpperBound = std::min<uint16_t>(counts.LinkUpperBound[size_t(game)], LinkCount);
    copies.CrossedRecoveryLevelsOn = counts.CrossedRecoveryLevelState[size_t(game)] == ConditionActive;

    auto limits = std::make_shared<LinkLimitTables>();
    limits->LinkLimits = compiled.LinkLimits;
    if (RunRecordsBuilt()) {
        const auto& singles = RunRecords().LinkSinglePointLimits;
        for (int l = 0; l < LinkCount; ++l) {
            limits->SinglePointMin[size_t(l)] = singles[size_t(l)].Min;
            limits->SinglePointMax[size_t(l)] = singles[size_t(l)].Max;
        }
    } else {
        // Without run records the minimums stay 0 and only this common maximum applies to each
        // single-point counter.
        for (auto& max : limits->SinglePointMax)
            max.fill(SinglePointLimit);
    }
    // An upper bound of 256 starts at Link 255, which still fits the byte stored. Links without
    // members are left out, so CheckLinks never holds their limits against a column.
    for (int l = copies.LinkUpperBound - 1; l >= 0; --l)
        if (counts.LinkUseCounts[size_t(l)] != 0)
            limits->LinksInUse.push_back(uint8_t(l));
    // Leaving this off when no such limit exists spares each column the clearing and checking of
    // 14 counters per Link.
    copies.SinglePointLimitsOn = copies.LinksInUse() && compiled.AnySinglePointLimit;

    limits->RecoveryLevelLimits = compiled.RecoveryLevelLimits;
    for (int level = copies.HighestRecoveryLevel; level >= 1; --level)
        if (counts.RecoveryLevelUseCounts[size_t(level)] != 0)
            limits->LevelsInUse.push_back(uint8_t(level));
    if (copies.CrossedRecoveryLevelsOn) {
        const int groups = std::min<int>(compiled.CrossedRecoveryLevelGroupCount, CompiledCrossedGroupsMax);
        limits->CrossedGroups.assign(compiled.CrossedRecoveryLevelGroups.begin(),
                                     compiled.CrossedRecoveryLevelGroups.begin() + groups);
    }

    // A missing entry table gives 0 entries, which makes the copy below an empty range. The cap of
    // 100 matches the counter arrays and keeps entry numbers within a byte.
    const int entries = compiled.CrossLinkEntries
                            ? std::min<int>({counts.CrossLinkState[size_t(game)], compiled.CrossLinkEntryCount,
                                             CrossLinkEntriesMax})
                            : 0;
    copies.CrossLinkState = uint16_t(entries);
    limits->CrossLinkEntries.assign(compiled.CrossLinkEntries, compiled.CrossLinkEntries + entries);
    for (int e = 0; e < entries; ++e) {
        TCrossLinkEntry& entry = limits->CrossLinkEntries[size_t(e)];
        for (int l = 0; l < LinkCount; ++l) {
            // Only the lowest bit marks membership: a flag of 3 becomes 1, a flag of 2 becomes 0.
            entry.MemberFlags[size_t(l)] &= 1;
            if (entry.MemberFlags[size_t(l)])
                limits->CrossLinkEntriesOfLink[size_t(l)].push_back(uint8_t(e));
        }
    }
    // From here the tables are shared as const: copying the working copies copies the pointer, not
    // the limits.
    copies.Limits = std::move(limits);
    return copies;
}

const LinkLimitTables& ColumnLinkBookkeeping::NoLinkLimits()
{
    return NoLimits();
}

void ColumnLinkBookkeeping::ResetCrossLinkCounters()
{
    const size_t entries = std::min<size_t>(Copies.CrossLinkState, Limits().CrossLinkEntries.size());
    std::fill_n(Counters.CrossLinkOverflow.begin(), entries, 0);
    for (size_t e = 0; e < entries; ++e)
        Counters.CrossLinkCounted[e].fill(0);
}

bool ColumnLinkBookkeeping::PassToCrossLinks(uint8_t link)
{
    const LinkLimitTables& limits = Limits();
    const std::vector<uint8_t>& entries = limits.CrossLinkEntriesOfLink[link];
    if (entries.empty())
        return false;
    // The 256 Links are spread over four 64-bit words: Link 200 is bit 8 of word 3.
    const uint64_t bit = uint64_t(1) << (link & 63);
    for (uint8_t e : entries) {
        if (e >= Copies.CrossLinkState)
            continue;
        // The same Link can arrive here several times for one column, from each row past its limit
        // and again from CheckLinks, so a marked Link is passed over.
        uint64_t& counted = Counters.CrossLinkCounted[e][link >> 6];
        if (counted & bit)
            continue;
        counted |= bit;
        // With one allowed failure, the first failed member brings the count to 1 and passes, the
        // second brings it to 2 and rejects.
        if (++Counters.CrossLinkOverflow[e] > limits.CrossLinkEntries[e].AllowedFailures)
            return false;
    }
    return true;
}

bool ColumnLinkBookkeeping::CheckLinks()
{
    const LinkLimitTables& limits = Limits();
    // Minimums can only be judged here, once all rows are counted. Misses are not looked at again,
    // since the counting calls compare them with AllowedMisses as they come.
    for (uint8_t link : limits.LinksInUse) {
        const TLinkLimitRecord& l = limits.LinkLimits[link];
        bool held = Within(Counters.HeldCount[link], l.MinFilters, l.MaxFilters) &&
                    Within(Counters.PointSum[link], l.MinPointSum, l.MaxPointSum);
        if (held && Copies.SinglePointLimitsOn) {
            const auto& counts = Counters.SinglePointCounts[link];
            for (int v = SinglePointValues - 1; v >= 0 && held; --v)
                held = Within(counts[size_t(v)], limits.SinglePointMin[link][size_t(v)],
                              limits.SinglePointMax[link][size_t(v)]);
        }
        // This may add to the failure counts that CheckCrossLinks reads, so CheckLinks has to run
        // first.
        if (!held && (!Copies.CrossLinksInUse() || !PassToCrossLinks(link)))
            return false;
    }
    return true;
}

bool ColumnLinkBookkeeping::CheckCrossLinks()
{
    const LinkLimitTables& limits = Limits();
    const size_t entries = std::min<size_t>(Copies.CrossLinkState, limits.CrossLinkEntries.size());
    for (size_t e = 0; e < entries; ++e) {
        const TCrossLinkEntry& entry = limits.CrossLinkEntries[e];
        // With 5 members and 2 failures, 3 hold, and AllowedPresences[3] must be non-zero. The
        // subtraction is done in int so that more failures than members shows as negative and
        // rejects.
        const int holding = int(entry.MemberCount) - int(Counters.CrossLinkOverflow[e]);
        if (holding < 0 || holding >= int(entry.AllowedPresences.size()) || entry.AllowedPresences[size_t(holding)] == 0)
            return false;
    }
    return true;
}

bool ColumnLinkBookkeeping::CheckRecoveryLevels()
{
    const LinkLimitTables& limits = Limits();
    for (uint8_t level : limits.LevelsInUse) {
        const TRecoveryLevelLimitRecord& l = limits.RecoveryLevelLimits[level];
        if (!Within(Counters.LevelMisses[level], l.Min, l.Max))
            return false;
    }
    // The slot after the last level, 37, limits the misses of all levels together.
    const TRecoveryLevelLimitRecord& total = limits.RecoveryLevelLimits[RecoveryLevelCount + 1];
    if (!Within(Counters.TotalMisses, total.Min, total.Max))
        return false;
    if (Copies.CrossedRecoveryLevelsOn)
        for (const TCrossedRecoveryLevelGroup& group : limits.CrossedGroups) {
            // Wider than the 16-bit counters, so that adding several levels cannot wrap. A level
            // listed twice in a group counts twice, and numbers outside 1..36 add nothing.
            uint32_t sum = 0;
            for (int i = 0; i < group.LevelCount && i < int(group.Levels.size()); ++i)
                if (group.Levels[size_t(i)] >= 1 && group.Levels[size_t(i)] <= RecoveryLevelCount)
                    sum += Counters.LevelMisses[group.Levels[size_t(i)]];
            if (sum < group.Min || sum > group.Max)
                return false;
        }
    return true;
}
