// The merging passes of the sign games and the record costs.
#include "reduce/sign_condensation.h"

#include <bit>

#include "expand/expansion_state.h"

namespace {

// The sign sets of a record, three bits a match (1, X, 2), match 1 lowest: 0 when a match has no
// sign or a sign lies past the last match (no such record comes from a run).
uint64_t SetsOf(const SignMasks& m, int matches)
{
    // The union must equal the full mask exactly, 8191 for 13 matches, so a missing sign and a
    // stray higher bit both fail. A valid result is therefore nonzero, which lets 0 mark an empty
    // slot in RecordsBySets.
    if ((m[0] | m[1] | m[2]) != uint16_t((1u << matches) - 1))
        return 0;
    uint64_t sets = 0;
    // With signs 1 and 2 on match 1 (5) and X on match 2 (2, shifted by 3 to 16), the two give 21.
    // Thirteen matches fill 39 bits.
    for (int j = 0; j < matches; ++j)
        sets |= uint64_t(((m[0] >> j) & 1) | (((m[1] >> j) & 1) << 1) | (((m[2] >> j) & 1) << 2)) << (3 * j);
    return sets;
}

// The records in play by their sign sets: open addressing on the sets, each entry the head of a
// chain of the records with those sets (several only when a column was buffered twice).
class RecordsBySets {
public:
    explicit RecordsBySets(size_t records) : next_(records, -1)
    {
        size_t capacity = 16;
        shift_ = 60;
        // Capacity stays a power of two and shift_ stays 64 minus its logarithm: 100 records need
        // 216, giving 256 slots and a shift of 56. At least half the slots stay empty, so the
        // probing in Find ends.
        while (capacity < records * 2 + 16) {
            capacity <<= 1;
            --shift_;
        }
        keys_.assign(capacity, 0);
        heads_.assign(capacity, -1);
        mask_ = capacity - 1;
    }

    void Insert(uint64_t sets, uint32_t id)
    {
        size_t slot = Find(sets);
        if (keys_[slot] == 0) {
            keys_[slot] = sets;
            heads_[slot] = -1;
        }
        next_[id] = heads_[slot];
        heads_[slot] = int32_t(id);
    }

    void Remove(uint64_t sets, uint32_t id)
    {
        const size_t slot = Find(sets);
        if (keys_[slot] == 0)
            return;
        int32_t* link = &heads_[slot];
        // Walking the links themselves, not the ids, lets the head and a later record be unhooked
        // by the same assignment.
        while (*link >= 0 && *link != int32_t(id))
            link = &next_[size_t(*link)];
        if (*link >= 0)
            *link = next_[id];
        // A key stays only while it has records; emptying its slot must go through Erase, or
        // searches for entries further along would stop at the gap.
        if (heads_[slot] < 0)
            Erase(slot);
    }

    // The first record holding the sets, -1 none.
    int64_t First(uint64_t sets) const
    {
        const size_t slot = Find(sets);
        if (keys_[slot] == 0)
            return -1;
        int64_t first = -1;
        // The whole chain is scanned because Insert puts new ids at the head, so the chain is not
        // in ascending order.
        for (int32_t id = heads_[slot]; id >= 0; id = next_[size_t(id)])
            if (first < 0 || id < first)
                first = id;
        return first;
    }

private:
    size_t Home(uint64_t sets) const { return size_t((sets * 0x9E3779B97F4A7C15ull) >> shift_); }

    // Returns the slot holding the sets or, failing that, the empty slot where they belong;
    // callers tell the two apart by testing the key for 0.
    size_t Find(uint64_t sets) const
    {
        size_t slot = Home(sets);
        while (keys_[slot] != 0 && keys_[slot] != sets)
            slot = (slot + 1) & mask_;
        return slot;
    }

    // Linear probing without tombstones: the entries after the hole move back where their search
    // would pass it.
    void Erase(size_t hole)
    {
        size_t j = hole;
        for (;;) {
            j = (j + 1) & mask_;
            if (keys_[j] == 0)
                break;
            const size_t home = Home(keys_[j]);
            // True when the entry's home lies after the hole and up to j, going round the end, so
            // it may stay. With the hole at 3 and j at 5, home 4 stays but home 3 moves. Chains
            // survive a move because next_ is indexed by record.
            const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (!between) {
                keys_[hole] = keys_[j];
                heads_[hole] = heads_[j];
                hole = j;
            }
        }
        keys_[hole] = 0;
        heads_[hole] = -1;
    }

    std::vector<uint64_t> keys_;
    std::vector<int32_t> heads_;
    std::vector<int32_t> next_;
    size_t mask_ = 0;
    int shift_ = 60;
};

}  // namespace

CondensationResult CondenseSignRecords(std::vector<SignRecord>& records, int matches,
                                       const std::function<bool()>& stopRequested,
                                       const std::function<void(uint32_t)>& afterPass)
{
    CondensationResult result;
    const size_t n = records.size();
    std::vector<uint64_t> sets(n, 0);
    RecordsBySets table(n);
    for (size_t i = 0; i < n; ++i) {
        if (records[i].Status != RecordInPlay)
            continue;
        sets[i] = SetsOf(records[i].Masks, matches);
        if (sets[i] != 0)
            table.Insert(sets[i], uint32_t(i));
    }
    uint32_t merged = 0;
    // A record grown by a merge may match one already passed, so passes repeat until one merges
    // nothing.
    do {
        merged = 0;
        for (size_t p = 0; p < n; ++p) {
            if (records[p].Status == RecordInPlay && sets[p] != 0) {
                // A partner carries p's sets on every match but one, and there a set of signs p lacks.
                int64_t first = -1;
                for (int i = 0; i < matches; ++i) {
                    const uint64_t own = (sets[p] >> (3 * i)) & 7;
                    const uint64_t rest = sets[p] & ~(uint64_t(7) << (3 * i));
                    const uint64_t lacking = 7 & ~own;
                    // Runs through the nonempty subsets of the lacking signs: for a match with
                    // only 1, lacking is 6 and s takes 6, 4, 2. Since s shares no sign with p,
                    // neither p itself nor a duplicate of it is found.
                    for (uint64_t s = lacking; s != 0; s = (s - 1) & lacking) {
                        const int64_t q = table.First(rest | (s << (3 * i)));
                        // The lowest index over all matches and subsets wins, so the choice of
                        // partner does not depend on the order of the search.
                        if (q >= 0 && (first < 0 || q < first))
                            first = q;
                    }
                }
                if (first >= 0) {
                    const size_t q = size_t(first);
                    // Both records must leave the table before sets[q] changes, because Remove
                    // finds them by their old sets.
                    table.Remove(sets[p], uint32_t(p));
                    table.Remove(sets[q], uint32_t(q));
                    for (size_t w = 0; w < 3; ++w)
                        records[q].Masks[w] = uint16_t(records[q].Masks[w] | records[p].Masks[w]);
                    // The two differ on one match only and share no sign there, so the union
                    // covers exactly the columns of both: 1 and X2 become 1X2, 1 + 2 = 3 signs.
                    sets[q] |= sets[p];
                    table.Insert(sets[q], uint32_t(q));
                    records[p].Status = RecordMerged;
                    ++merged;
                    ++result.Merges;
                }
            }
            // Asked after each record, between merges, so a stop leaves every merge complete;
            // afterPass is not called for the interrupted pass.
            if (stopRequested && stopRequested()) {
                result.Stopped = true;
                return result;
            }
        }
        if (merged > 0 && afterPass)
            afterPass(result.Merges);
    } while (merged > 0);
    return result;
}

bool IsMultipleColumn1X2(const SignMasks& m)
{
    // A sign bit present in two masks means that match has at least two signs.
    return ((m[0] & m[1]) | (m[0] & m[2]) | (m[1] & m[2])) != 0;
}

uint64_t RecordCost1X2(const SignMasks& m, int matches, uint16_t costPerColumn)
{
    // The product needs 64 bits: thirteen triples are 1594323 columns before the price is applied.
    // One triple and two doubles make 12 columns; a match without a sign makes the cost 0.
    uint64_t cost = costPerColumn;
    for (int j = 0; j < matches; ++j)
        cost *= uint64_t(((m[0] >> j) & 1) + ((m[1] >> j) & 1) + ((m[2] >> j) & 1));
    return cost;
}

uint64_t RecordCostTotogol(uint16_t low, uint16_t high, uint16_t costPerColumn)
{
    const int boxes = std::popcount(low) + std::popcount(high);
    if (boxes < 8)
        return 0;
    uint64_t columns = 1;
    // Computes the ways to choose 8 of the boxes. After step k the value is itself a binomial
    // coefficient, so each division is exact: 10 boxes give 3, 6, 10, 15, 21, 28, 36, 45.
    for (int k = 1; k <= 8; ++k)
        columns = columns * uint64_t(boxes - 8 + k) / uint64_t(k);
    return columns * costPerColumn;
}

uint32_t CostOfRecords1X2(const std::vector<SignRecord>& records, int matches, uint16_t costPerColumn)
{
    uint32_t cost = 0;
    for (const SignRecord& r : records)
        if (r.Status == RecordInPlay || r.Status == RecordCompound)
            cost = AddCost(cost, RecordCost1X2(r.Masks, matches, costPerColumn));
    return cost;
}

uint64_t ColumnsOfRecords1X2(const std::vector<SignRecord>& records, int matches)
{
    uint64_t columns = 0;
    for (const SignRecord& r : records)
        if (r.Status == RecordInPlay || r.Status == RecordCompound)
            columns += RecordCost1X2(r.Masks, matches, 1);
    return columns;
}
