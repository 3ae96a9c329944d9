// The Totogol condensation into 9- and 10-box columns.
#include "reduce/totogol_condensation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

#include "expand/expansion_state.h"
#include "reduce/totogol_columns.h"

namespace {

// The ascending order of sets of the same size: their boxes packed from the lowest, five bits each.
uint64_t AscendingKey(uint32_t set)
{
    uint64_t key = 0;
    for (uint32_t rest = set; rest != 0; rest &= rest - 1)
        key = (key << 5) | uint64_t(std::countr_zero(rest));
    return key;
}

// One size of merging: every set of `size` boxes whose columns of 8 are all in play.
uint32_t MergeSets(std::vector<SignRecord>& records, int size, int least, const std::function<bool()>& stop,
                   bool& stopped)
{
    // The records in play by their column: the first of a column, and after it the others that hold
    // it (a filtered file may hold a column twice), so that a column merged away may still be found.
    constexpr uint32_t None = UINT32_MAX;
    std::unordered_map<uint32_t, uint32_t> firstOf;
    firstOf.reserve(records.size() * 2);
    std::vector<uint32_t> nextOf(records.size(), None);
    std::vector<uint32_t> lastOf(records.size(), None);
    std::array<uint32_t, 32> counts{};
    for (uint32_t i = 0; i < records.size(); ++i) {
        const SignRecord& r = records[i];
        const uint32_t set = TotogolSetOf(r.Masks);
        if (r.Status != RecordInPlay || std::popcount(set) != 8)
            continue;
        auto [it, first] = firstOf.emplace(set, i);
        if (first) {
            lastOf[i] = i;
            for (uint32_t rest = set; rest != 0; rest &= rest - 1)
                ++counts[size_t(std::countr_zero(rest))];
        } else {
            nextOf[lastOf[it->second]] = i;
            lastOf[it->second] = i;
        }
    }
    const auto inPlay = [&](uint32_t column) {
        auto it = firstOf.find(column);
        uint32_t i = it == firstOf.end() ? None : it->second;
        while (i != None && records[i].Status != RecordInPlay)
            i = nextOf[i];
        return i;
    };
    // A box of a merged set lies in all but one of its columns of 8 (all but 9 of 45).
    uint32_t list = 0;
    for (int b = 0; b < 32; ++b)
        if (counts[size_t(b)] >= uint32_t(least))
            list |= uint32_t(1) << b;
    if (std::popcount(list) < size)
        return 0;
    // Whether every column of 8 of the set is in play: one box taken out of 9, two out of 10.
    const auto allInPlay = [&](uint32_t set) {
        if (size == 9) {
            for (uint32_t rest = set; rest != 0; rest &= rest - 1)
                if (inPlay(set & ~(rest & (~rest + 1))) == None)
                    return false;
            return true;
        }
        for (uint32_t a = set; a != 0; a &= a - 1)
            for (uint32_t b = a & (a - 1); b != 0; b &= b - 1) {
                if (inPlay(set & ~((a & (~a + 1)) | (b & (~b + 1)))) == None)
                    return false;
            }
        return true;
    };
    // A set whose columns are all in play holds, as its first column, the one of its 8 lowest boxes:
    // the sets tried are the columns in play with boxes of the list above their highest.
    std::vector<std::pair<uint64_t, uint32_t>> candidates;
    for (const auto& entry : firstOf) {
        const uint32_t set = entry.first;
        if ((set & ~list) != 0)
            continue;
        const uint32_t above = list & ~((uint32_t(2) << (31 - std::countl_zero(set))) - 1);
        for (uint32_t x = above; x != 0; x &= x - 1) {
            const uint32_t bx = x & (~x + 1);
            if (size == 9) {
                if (allInPlay(set | bx))
                    candidates.emplace_back(AscendingKey(set | bx), set | bx);
                continue;
            }
            for (uint32_t y = x & (x - 1); y != 0; y &= y - 1) {
                const uint32_t s = set | bx | (y & (~y + 1));
                if (allInPlay(s))
                    candidates.emplace_back(AscendingKey(s), s);
            }
        }
        if (stop && stop()) {
            stopped = true;
            return 0;
        }
    }
    std::sort(candidates.begin(), candidates.end());
    uint32_t merges = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
        const uint32_t set = candidates[c].second;
        // An earlier set may have taken some of its columns since.
        if (!allInPlay(set))
            continue;
        std::vector<uint32_t> members;
        for (uint32_t a = set; a != 0; a &= a - 1) {
            if (size == 9) {
                members.push_back(inPlay(set & ~(a & (~a + 1))));
                continue;
            }
            for (uint32_t b = a & (a - 1); b != 0; b &= b - 1)
                members.push_back(inPlay(set & ~((a & (~a + 1)) | (b & (~b + 1)))));
        }
        std::sort(members.begin(), members.end());
        SignRecord& first = records[members.front()];
        first.Masks = TotogolMasksOf(set);
        first.Status = RecordCompound;
        for (size_t m = 1; m < members.size(); ++m)
            records[members[m]].Status = RecordMergedTotogol;
        merges += uint32_t(members.size() - 1);
        if ((c & 0xFF) == 0 && stop && stop()) {
            stopped = true;
            return merges;
        }
    }
    return merges;
}

}  // namespace

CondensationResult CondenseTotogolRecords(std::vector<SignRecord>& records, const TotogolCondensationChoice& choice,
                                          const std::function<bool()>& stopRequested)
{
    CondensationResult result;
    if (choice.TenBoxes)
        result.Merges += MergeSets(records, 10, 36, stopRequested, result.Stopped);
    if (!result.Stopped && choice.NineBoxes)
        result.Merges += MergeSets(records, 9, 8, stopRequested, result.Stopped);
    return result;
}

uint32_t CostOfRecordsTotogol(const std::vector<SignRecord>& records, uint16_t costPerColumn)
{
    uint32_t cost = 0;
    for (const SignRecord& r : records)
        if (r.Status == RecordInPlay || r.Status == RecordCompound)
            cost = AddCost(cost, RecordCostTotogol(r.Masks[0], r.Masks[1], costPerColumn));
    return cost;
}

bool IsMultipleColumnTotogol(const SignMasks& masks)
{
    return std::popcount(TotogolSetOf(masks)) >= 9;
}
