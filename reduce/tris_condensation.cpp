// The Tris condensation into compound tickets.
#include "reduce/tris_condensation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>
#include <unordered_map>

#include "expand/tris_conditions.h"
#include "expand/tris_expansion.h"

namespace {

// A placing as a set of horses, horse h in bit h.
using HorseSet = uint32_t;

// Horses count from 1, so bit 0 stays unused.
constexpr HorseSet Bit(int h)
{
    return HorseSet(1) << h;
}

TTrisPlacing PlacingOf(HorseSet set)
{
    TTrisPlacing p;
    for (int h = 1; h <= TrisHorses; ++h)
        if (set & Bit(h))
            AddHorseToPlacing(p, h);
    return p;
}

// The inverse of PlacingOf; the merge compares and joins placings as these sets.
HorseSet SetOf(const TTrisPlacing& p)
{
    HorseSet s = 0;
    for (int h = 1; h <= TrisHorses; ++h)
        if (HorseInPlacing(p, h))
            s |= Bit(h);
    return s;
}

// Horses beyond the capacity of the list are dropped without notice.
THorseList ListOf(const std::vector<int>& horses)
{
    THorseList list;
    for (size_t i = 0; i < horses.size() && i < size_t(THorseList::HorseEntries); ++i)
        list.Entries[i] = uint8_t(horses[i]);
    return list;
}

// How a method looks for its tickets: the fixed horses it chooses, the members it combines and
// the checks and the taking of one ticket's tris.
enum class Method { N, P1, P2, A, V };

// Turns counts of tris still to be covered into tickets, greedily from the largest size down. Two
// tables hold what is left: cover_ by ordered tris, and triple_ by sets of three horses whose six
// orders are all wanted. A unit is in one table or the other, never both, and Take or the Emit
// methods remove what a ticket covers. N, P1 and P2 draw on triple_, A and V on cover_, so the
// order of the steps in Run matters.
class Condenser {
public:
    // cover_ is a view of the caller's counts, which the run uses up, and in_ is a reference, so
    // the input must outlive the object.
    explicit Condenser(const TrisCondensationInput& in) : in_(in), cover_(in.CoverCounts), triple_(27000, 0) {}

    TrisCondensationResult Run()
    {
        const ForecastTablesTris& forecast = *in_.Forecast;
        const int m = forecast.LargestPlacing();
        const int repeats = std::max(1, in_.Repeats);
        const bool n = in_.TicketTypes & TicketTypeN, p1 = in_.TicketTypes & TicketTypeP1,
                   p2 = in_.TicketTypes & TicketTypeP2, a = in_.TicketTypes & TicketTypeA,
                   v = in_.TicketTypes & TicketTypeV;
        // Moves the full triples out of cover_ first, because N, P1 and P2 cover all six orders of
        // each triple they use.
        CollectFullTriples();
        if (Stopped())
            return Finish();
        for (int size = m; size >= 2; --size) {
            // The totals are taken once per size. The tests on Lists below are quick filters: if
            // too few horses reach the threshold, no ticket of that size can exist and the search
            // is skipped.
            CountTripleTotals();
            // In an N of 5 horses each horse is in 6 triples, and each triple puts it twice in
            // each place, hence the threshold 4 * 3 = 12.
            if (size >= 3 && size <= 24 && Count(Lists(size_t((size - 2) * (size - 1)))[1]) >= size && n)
                for (int r = 0; r < repeats; ++r)
                    if (Build(Method::N, size))
                        return Finish();
            // For P1 with 4 members, the fixed horse is in 6 triples and needs 12 in each place,
            // while a member is in 3 triples and needs 6.
            if (size >= 3 && size <= 29 && Count(Lists(uint32_t(size * (size - 1)))[0]) >= 1 &&
                Count(Lists(uint32_t(2 * (size - 1)))[1]) >= size && p1)
                for (int r = 0; r < repeats; ++r)
                    if (Build(Method::P1, size))
                        return Finish();
        }
        // P2 goes down to a single member, where the fixed pair and one other horse cover one full
        // triple.
        for (int size = m; size >= 1; --size) {
            CountTripleTotals();
            if (size <= 28 && Count(Lists(uint32_t(2 * size))[0]) >= 2 && Count(Lists(2)[1]) >= size && p2)
                for (int r = 0; r < repeats; ++r)
                    if (Build(Method::P2, size))
                        return Finish();
        }
        // A and V look at ordered tris in cover_, so the units left in triple_ must go back first
        // or they would not be seen.
        ReturnTriples();
        for (int size = m; size >= 1; --size) {
            CountCoverTotals();
            // The fixed pair needs n tris in first and in second place, one for each member. The
            // member test asks for just one tris in third place, and Extends then checks both
            // orders of the pair.
            if (size <= 28 && Count(Lists(uint32_t(size))[2]) >= 2 && Count(Lists(1)[3]) >= size && a)
                for (int r = 0; r < repeats; ++r)
                    if (Build(Method::A, size))
                        return Finish();
            // For V with 4 members, the fixed horse must be first in 12 tris, and each member
            // second in 3 and third in 3.
            if (size >= 2 && size <= 29 && Count(Lists(uint32_t(size - 1))[5]) >= size &&
                Count(Lists(uint32_t(size * (size - 1)))[4]) >= 1 && v)
                for (int r = 0; r < repeats; ++r)
                    if (Build(Method::V, size))
                        return Finish();
        }
        // What A and V left may still hold full triples. They are collected again and each unit
        // becomes a ticket of three horses, before the remaining tris go out one by one.
        if (n)
            for (int r = 0; r < repeats; ++r) {
                CollectFullTriples();
                EmitThreeHorseTickets();
                if (Stopped())
                    return Finish();
            }
        for (int r = 0; r < repeats; ++r) {
            EmitSingleTickets();
            if (Stopped())
                return Finish();
        }
        MergeSingleTickets();
        return Finish();
    }

private:
    // Once set, the stop stays in the result, even if a later call of the callback returns false.
    bool Stopped()
    {
        if (in_.Stopped && in_.Stopped())
            result_.Stopped = true;
        return result_.Stopped;
    }
    bool Done() { return Stopped() || result_.Covered == in_.AcceptedCount; }
    // Moves the result out, so this has to be the last step of a run.
    TrisCondensationResult Finish() { return std::move(result_); }
    void Poll()
    {
        if (in_.Progress)
            in_.Progress(result_.Covered, result_.Merged);
    }

    uint8_t& Cover(int f, int s, int t) { return cover_[TrisCell(f, s, t)]; }
    uint8_t Triple(int a, int b, int c) const { return triple_[TrisCell(a, b, c)]; }
    // Changes all six orders alike, so Triple gives the same count whatever the order of its
    // horses. Callers must not take more units than there are, since the count is a byte and would
    // wrap.
    void AddTriple(int a, int b, int c, int delta)
    {
        for (const auto& [x, y, z] : Orders(a, b, c))
            triple_[TrisCell(x, y, z)] = uint8_t(triple_[TrisCell(x, y, z)] + delta);
    }
    static std::array<std::array<int, 3>, 6> Orders(int a, int b, int c)
    {
        return {{{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}}};
    }

    // A unit is one count from each of the six orders. A triple comes up once for each order the
    // forecast's placings allow, up to six times, and each visit moves one more unit while all six
    // counts are above zero.
    void CollectFullTriples()
    {
        std::fill(triple_.begin(), triple_.end(), uint8_t(0));
        const ForecastTablesTris& f = *in_.Forecast;
        for (int i = 0; i < f.PlacingCounts[0]; ++i)
            for (int j = 0; j < f.PlacingCounts[1]; ++j)
                for (int k = 0; k < f.PlacingCounts[2]; ++k) {
                    const int a = f.PlacingHorses[0][size_t(i)], b = f.PlacingHorses[1][size_t(j)],
                              c = f.PlacingHorses[2][size_t(k)];
                    // A tris needs three different horses, though a horse may stand in more than
                    // one placing of the forecast.
                    if (a == b || a == c || b == c)
                        continue;
                    const auto orders = Orders(a, b, c);
                    if (!std::all_of(orders.begin(), orders.end(),
                                     [&](const std::array<int, 3>& o) { return Cover(o[0], o[1], o[2]) > 0; }))
                        continue;
                    for (const auto& o : orders)
                        --Cover(o[0], o[1], o[2]);
                    AddTriple(a, b, c, 1);
                }
    }

    void ReturnTriples()
    {
        // Walking a < b < c reads each triple once; its six cells hold the same units, and
        // returning them per cell would count them six times.
        for (int a = 1; a <= TrisHorses; ++a)
            for (int b = a + 1; b <= TrisHorses; ++b)
                for (int c = b + 1; c <= TrisHorses; ++c)
                    if (const int units = Triple(a, b, c)) {
                        for (const auto& o : Orders(a, b, c))
                            Cover(o[0], o[1], o[2]) = uint8_t(Cover(o[0], o[1], o[2]) + units);
                        AddTriple(a, b, c, -units);
                    }
    }

    void CountCoverTotals()
    {
        totals_ = {};
        for (int f = 1; f <= TrisHorses; ++f)
            for (int s = 1; s <= TrisHorses; ++s)
                for (int t = 1; t <= TrisHorses; ++t)
                    if (const uint32_t c = Cover(f, s, t)) {
                        totals_[size_t(f)][0] += c;
                        totals_[size_t(s)][1] += c;
                        totals_[size_t(t)][2] += c;
                    }
    }

    // Each unit stands for six tris, in which a horse comes first twice, second twice and third
    // twice. This gives totals on the same scale as CountCoverTotals, so Lists serves both.
    void CountTripleTotals()
    {
        totals_ = {};
        for (int a = 1; a <= TrisHorses; ++a)
            for (int b = a + 1; b <= TrisHorses; ++b)
                for (int c = b + 1; c <= TrisHorses; ++c)
                    if (const uint32_t units = Triple(a, b, c))
                        for (int h : {a, b, c})
                            for (int p = 0; p < 3; ++p)
                                totals_[size_t(h)][size_t(p)] += 2 * units;
    }

    // The six candidate lists for a threshold: all three places (twice), first and second, third,
    // first, second and third.
    std::array<std::vector<int>, 6> Lists(uint32_t t) const
    {
        // Reads the totals of the last count, which Take does not lower. A list may therefore hold
        // horses whose tris are already used; it only narrows the search, and Extends decides on
        // the current counts.
        std::array<std::vector<int>, 6> l;
        for (int h = 1; h <= TrisHorses; ++h) {
            const auto& x = totals_[size_t(h)];
            if (x[0] >= t && x[1] >= t && x[2] >= t) {
                l[0].push_back(h);
                l[1].push_back(h);
            }
            if (x[0] >= t && x[1] >= t)
                l[2].push_back(h);
            if (x[2] >= t)
                l[3].push_back(h);
            if (x[0] >= t)
                l[4].push_back(h);
            if (x[1] >= t && x[2] >= t)
                l[5].push_back(h);
        }
        return l;
    }
    static int Count(const std::vector<int>& list) { return int(list.size()); }

    // Whether member m may join the fixed horses and the members chosen so far.
    bool Extends(Method method, const std::vector<int>& fixed, const std::vector<int>& prefix, int m)
    {
        // Tests only what m adds, since the earlier members were tested when they joined. For N
        // with 1, 2, 3 chosen and m = 4, the triples 1-2-4, 1-3-4 and 2-3-4 are looked up. The
        // first two members of an N pass without a lookup.
        switch (method) {
        case Method::N:
            for (size_t i = 0; i < prefix.size(); ++i)
                for (size_t j = i + 1; j < prefix.size(); ++j)
                    if (Triple(prefix[i], prefix[j], m) == 0)
                        return false;
            return true;
        case Method::P1:
            return std::all_of(prefix.begin(), prefix.end(), [&](int a) { return Triple(fixed[0], a, m) > 0; });
        // P2 and A never combine two members in one tris, so the members chosen before don't
        // matter.
        case Method::P2: return Triple(fixed[0], fixed[1], m) > 0;
        case Method::A: return Cover(fixed[0], fixed[1], m) > 0 && Cover(fixed[1], fixed[0], m) > 0;
        case Method::V:
            return std::all_of(prefix.begin(), prefix.end(),
                               [&](int a) { return Cover(fixed[0], a, m) > 0 && Cover(fixed[0], m, a) > 0; });
        }
        return false;
    }

    // Rebuilds the prefix member by member, so each one is tested against just those before it, as
    // when it was first chosen.
    bool PrefixHolds(Method method, const std::vector<int>& fixed, const std::vector<int>& prefix)
    {
        std::vector<int> part;
        for (int m : prefix) {
            if (!Extends(method, fixed, part, m))
                return false;
            part.push_back(m);
        }
        return true;
    }

    // Removes the tris of the ticket from the table its method draws on, then records the ticket.
    // The members must have passed Extends one after another with no other ticket taken since, or
    // a count would drop below zero and wrap.
    void Take(Method method, const std::vector<int>& fixed, const std::vector<int>& members)
    {
        const int n = int(members.size());
        TTrisTicketRecord ticket;
        uint32_t size = 0;
        switch (method) {
        case Method::N:
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j)
                    for (int k = j + 1; k < n; ++k)
                        AddTriple(members[size_t(i)], members[size_t(j)], members[size_t(k)], -1);
            ticket = HorseListToFirstBits(ListOf(members));
            // The code falls as the ticket grows: 3 horses give 79 and 24 give 58. The size limits
            // in Run keep each method within its own range of codes, by which TrisTicketCells
            // tells the methods apart.
            ticket.BetType = uint8_t(82 - n);
            size = uint32_t(n * (n - 1) * (n - 2));
            break;
        case Method::P1:
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j)
                    AddTriple(fixed[0], members[size_t(i)], members[size_t(j)], -1);
            ticket = FixedFirstToHorseBits({uint8_t(fixed[0]), 0}, ListOf(members));
            ticket.BetType = uint8_t(31 - n);
            // With 4 members there are 6 pairs, each making a triple with the fixed horse, so 6 *
            // 6 = 36 tris = 3 * 4 * 3.
            size = uint32_t(3 * n * (n - 1));
            break;
        case Method::P2:
            for (int z : members)
                AddTriple(fixed[0], fixed[1], z, -1);
            ticket = FixedPairToHorseBits({uint8_t(fixed[0]), uint8_t(fixed[1])}, ListOf(members));
            ticket.BetType = uint8_t(58 - n);
            // Each member makes one triple with the fixed pair, covered in all six orders: 3
            // members give 18 tris.
            size = uint32_t(6 * n);
            break;
        case Method::A:
            for (int z : members) {
                --Cover(fixed[0], fixed[1], z);
                --Cover(fixed[1], fixed[0], z);
            }
            ticket = FixedPairToHorseBits({uint8_t(fixed[0]), uint8_t(fixed[1])}, ListOf(members));
            ticket.BetType = uint8_t(108 - n);
            // Just the two orders of the fixed pair count, with the member third: 3 members give 6
            // tris.
            size = uint32_t(2 * n);
            break;
        case Method::V:
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j) {
                    --Cover(fixed[0], members[size_t(i)], members[size_t(j)]);
                    --Cover(fixed[0], members[size_t(j)], members[size_t(i)]);
                }
            ticket = FixedFirstToHorseBits({uint8_t(fixed[0]), 0}, ListOf(members));
            ticket.BetType = uint8_t(137 - n);
            // The fixed horse stays first and the members fill the other two places in both
            // orders: 4 members give 12 tris.
            size = uint32_t(n * (n - 1));
            break;
        }
        // The largest size the limits in Run allow is an N of 24 horses, 24 * 23 * 22 = 12144,
        // which fits 16 bits.
        ticket.Multiplier = uint16_t(size);
        result_.Tickets.push_back(ticket);
        result_.Covered += size;
        // Counts the tickets saved against one ticket for each tris.
        result_.Merged += size - 1;
        // Tells the Combine calls still open that the counts have changed.
        ++generation_;
        Poll();
    }

    // Every combination of n members in the lexicographic order of their list positions; a
    // combination whose first members already fail is never completed, and after a ticket is taken
    // the members chosen so far are checked again, since the tris they need may be gone.
    void Combine(Method method, const std::vector<int>& fixed, const std::vector<int>& members, int n,
                 size_t start, std::vector<int>& prefix)
    {
        uint64_t validated = generation_;
        // Stops when too few members are left to reach n: with 6 members, n = 4 and an empty
        // prefix, the last start is position 2.
        for (size_t i = start; i + size_t(n - int(prefix.size())) <= members.size(); ++i) {
            if (generation_ != validated) {
                // Deeper calls pop what they push, so the prefix here is the one this call began
                // with. If it no longer holds, no later member can complete it, and the caller
                // removes its own last member.
                if (!PrefixHolds(method, fixed, prefix))
                    return;
                validated = generation_;
            }
            if (Stopped())
                return;
            const int m = members[i];
            if (!Extends(method, fixed, prefix, m))
                continue;
            prefix.push_back(m);
            if (int(prefix.size()) == n)
                Take(method, fixed, prefix);
            else
                Combine(method, fixed, members, n, i + 1, prefix);
            prefix.pop_back();
        }
    }

    // One method at size n; true when the condensation is over.
    bool Build(Method method, int n)
    {
        // The fixed horses and members are drawn from lists with the same thresholds that Run
        // tests for the method.
        std::vector<int> fixedFrom, members;
        int fixedCount = 1;
        switch (method) {
        case Method::N:
            members = Lists(uint32_t((n - 1) * (n - 2)))[1];
            fixedCount = 0;
            break;
        case Method::P1:
            fixedFrom = Lists(uint32_t(n * (n - 1)))[0];
            members = Lists(uint32_t(2 * (n - 1)))[1];
            break;
        case Method::P2:
            fixedFrom = Lists(uint32_t(2 * n))[0];
            members = Lists(2)[1];
            fixedCount = 2;
            break;
        case Method::A:
            fixedFrom = Lists(uint32_t(n))[2];
            members = Lists(1)[3];
            fixedCount = 2;
            break;
        case Method::V:
            fixedFrom = Lists(uint32_t(n * (n - 1)))[4];
            members = Lists(uint32_t(n - 1))[5];
            break;
        }
        std::vector<std::vector<int>> choices;
        // N has no fixed horse, and one empty choice lets the loop below run once for it.
        if (fixedCount == 0)
            choices.push_back({});
        for (size_t i = 0; fixedCount >= 1 && i < fixedFrom.size(); ++i) {
            if (fixedCount == 1)
                choices.push_back({fixedFrom[i]});
            else
                for (size_t j = i + 1; j < fixedFrom.size(); ++j)
                    choices.push_back({fixedFrom[i], fixedFrom[j]});
        }
        for (const std::vector<int>& fixed : choices) {
            std::vector<int> own;
            // A fixed horse can't also be a member, as its tris would name the same horse twice.
            for (int m : members)
                if (std::find(fixed.begin(), fixed.end(), m) == fixed.end())
                    own.push_back(m);
            if (int(own.size()) < n)
                continue;
            std::vector<int> prefix;
            Combine(method, fixed, own, n, 0, prefix);
            if (Stopped())
                break;
        }
        return Done();
    }

    // The smallest N: 82 - 3 gives code 79, with six tris and five tickets saved. It runs after
    // the searches of Combine are over, so generation_ need not change.
    void EmitThreeHorseTickets()
    {
        for (int a = 1; a <= TrisHorses; ++a)
            for (int b = a + 1; b <= TrisHorses; ++b)
                for (int c = b + 1; c <= TrisHorses; ++c)
                    while (Triple(a, b, c) > 0) {
                        AddTriple(a, b, c, -1);
                        TTrisTicketRecord t = HorseListToFirstBits(ListOf({a, b, c}));
                        t.BetType = 79;
                        t.Multiplier = 6;
                        result_.Tickets.push_back(t);
                        result_.Covered += 6;
                        result_.Merged += 5;
                        Poll();
                    }
    }

    // Writes one ticket for each count left, so a tris still wanted twice gives two equal tickets.
    // Unless it was stopped before, cover_ is all zero afterwards.
    void EmitSingleTickets()
    {
        for (int f = 1; f <= TrisHorses; ++f)
            for (int s = 1; s <= TrisHorses; ++s)
                for (int t = 1; t <= TrisHorses; ++t)
                    while (Cover(f, s, t) > 0) {
                        --Cover(f, s, t);
                        result_.Tickets.push_back(SingleTrisTicket(f, s, t));
                        result_.Covered += 1;
                        Poll();
                    }
    }

    // The callback receives the running number of merges, and it is added to Merged just for the
    // display; the total goes into the result once the merge returns.
    void MergeSingleTickets()
    {
        result_.Merged += MergeSingleTicketsTris(result_.Tickets, in_.Stopped, [this](uint32_t merges) {
            if (in_.Progress)
                in_.Progress(result_.Covered, result_.Merged + merges);
        });
        // Asks once more, so that a stop which cut the merge short also shows in the result.
        Stopped();
    }

    const TrisCondensationInput& in_;
    std::span<uint8_t> cover_;
    // Units by triple, written to all six orders of the horses.
    std::vector<uint8_t> triple_;
    // By horse and place (0 first, 1 second, 2 third), filled either from cover_ or from triple_,
    // whichever was counted last.
    std::array<std::array<uint32_t, 3>, TrisHorses + 1> totals_{};
    TrisCondensationResult result_;
    uint64_t generation_ = 0;
};

}  // namespace

// Returns an empty result without a forecast or with fewer counts than the cells the condenser
// uses. The caller's counts are consumed, so a second call on the same input needs them filled
// again.
TrisCondensationResult CondenseTicketsTris(const TrisCondensationInput& input)
{
    if (!input.Forecast || input.CoverCounts.size() < 27000)
        return {};
    return Condenser(input).Run();
}

// The merge of the single tickets, as a scan from the first ticket that merges into each ticket
// every later one equal on two placings and disjoint on the third, and starts again from the first
// after a ticket that merged. A ticket once scanned without a partner can only find one in a
// ticket that grew after it: so the scan goes only to the tickets that may have a partner, in
// their order, and finds each partner through a table of the tickets by two of their placings.
uint32_t MergeSingleTicketsTris(std::vector<TTrisTicketRecord>& tickets, const std::function<bool()>& stopped,
                                const std::function<void(uint32_t merges)>& progress)
{
    uint32_t total = 0;
    struct Single {
        std::array<HorseSet, 3> Sets;
    };
    // Keyed by position in the vector, which stays valid because absorbed tickets are marked and
    // not removed.
    std::map<int, Single> live;  // the tickets of code 1 by their place in the table
    for (int i = 0; i < int(tickets.size()); ++i)
        if (tickets[size_t(i)].BetType == 1)
            live[i] = {{SetOf(tickets[size_t(i)].Placings[0]), SetOf(tickets[size_t(i)].Placings[1]),
                        SetOf(tickets[size_t(i)].Placings[2])}};
    if (live.size() < 2)
        return 0;
    // Two tickets have the same key for placing p exactly when their other two placings are equal,
    // so a bucket holds the possible partners on p.
    auto key = [](const Single& t, int p) {
        const HorseSet a = t.Sets[size_t((p + 1) % 3)], b = t.Sets[size_t((p + 2) % 3)];
        return (uint64_t(a) << 32) | b;
    };
    std::array<std::unordered_map<uint64_t, std::set<int>>, 3> byOthers;
    auto insert = [&](int id, const Single& t) {
        for (int p = 0; p < 3; ++p)
            byOthers[size_t(p)][key(t, p)].insert(id);
    };
    // Finds the buckets through the ticket's sets, so it must be called with the sets it was
    // inserted under, before they change. The lookup is not checked.
    auto erase = [&](int id, const Single& t) {
        for (int p = 0; p < 3; ++p) {
            auto it = byOthers[size_t(p)].find(key(t, p));
            it->second.erase(id);
            if (it->second.empty())
                byOthers[size_t(p)].erase(it);
        }
    };
    for (const auto& [id, t] : live)
        insert(id, t);
    // The first live ticket from `from` on that merges with t, and on which placing.
    auto firstPartner = [&](const Single& t, int from, int self, int& placing) {
        int best = -1;
        for (int p = 0; p < 3; ++p) {
            auto it = byOthers[size_t(p)].find(key(t, p));
            if (it == byOthers[size_t(p)].end())
                continue;
            for (auto j = it->second.lower_bound(from); j != it->second.end(); ++j) {
                // The ids ascend, so nothing further in this bucket can beat the partner already
                // found. On a tie the lower placing is kept.
                if (best >= 0 && *j >= best)
                    break;
                // Overlapping sets are refused because the shared tris would be counted twice.
                // Equal tickets overlap on all placings and so are never merged with each other.
                if (*j != self && (live[*j].Sets[size_t(p)] & t.Sets[size_t(p)]) == 0) {
                    best = *j;
                    placing = p;
                    break;
                }
            }
        }
        return best;
    };
    std::set<int> toScan;
    for (const auto& [id, t] : live)
        toScan.insert(id);
    while (!toScan.empty()) {
        // Each grown ticket is written back before the next round, so a stop here leaves the
        // vector consistent, just less condensed.
        if (stopped && stopped())
            return total;
        const int i = *toScan.begin();
        toScan.erase(toScan.begin());
        int merges = 0;
        int from = i + 1;
        for (;;) {
            int p = 0;
            const int j = firstPartner(live[i], from, i, p);
            if (j < 0)
                break;
            // Grown on a copy, as the old sets are still needed to take ticket i out of its
            // buckets.
            Single grown = live[i];
            grown.Sets[size_t(p)] |= live[j].Sets[size_t(p)];
            erase(j, live[j]);
            live.erase(j);
            toScan.erase(j);
            // Code 0 marks a ticket as absorbed; TrisTicketCells gives no cells for it.
            tickets[size_t(j)].BetType = 0;
            erase(i, live[i]);
            live[i] = grown;
            insert(i, grown);
            ++merges;
            ++total;
            if (progress)
                progress(total);
            // The scan only moves forward, with the grown sets. Tickets between i and j that fit
            // only now are found when i is scanned again.
            from = j + 1;
        }
        if (merges == 0)
            continue;
        TTrisTicketRecord& t = tickets[size_t(i)];
        const Single& s = live[i];
        for (int p = 0; p < 3; ++p)
            t.Placings[size_t(p)] = PlacingOf(s.Sets[size_t(p)]);
        // First {1, 2}, second {3, 4} and third {5} give 2 * 2 * 1 = 4 tris. The product is exact
        // when the tickets began as single tris of three different horses, since joining equal or
        // disjoint sets never puts a horse in two placings.
        t.Multiplier = uint16_t(std::popcount(s.Sets[0]) * std::popcount(s.Sets[1]) * std::popcount(s.Sets[2]));
        // The scan starts again from the first ticket: the grown ticket is scanned again, and of the
        // tickets before it those that now merge with it.
        toScan.insert(i);
        for (int p = 0; p < 3; ++p) {
            auto it = byOthers[size_t(p)].find(key(s, p));
            if (it == byOthers[size_t(p)].end())
                continue;
            // Only tickets before i are put back, since a ticket looks for partners after itself
            // and i looks at the later ones in its own scan.
            for (int j : it->second) {
                if (j >= i)
                    break;
                if ((live[j].Sets[size_t(p)] & s.Sets[size_t(p)]) == 0)
                    toScan.insert(j);
            }
        }
    }
    return total;
}

uint32_t TrisTicketCoverCount(const TTrisTicketRecord& ticket)
{
    return uint32_t(TrisTicketCells(ticket).size());
}

// Expands a ticket into the cells it covers, by the code Take gave it. N keeps its horses in the
// first placing; P1 and V keep the fixed horse there and P2 and A the fixed pair, with the members
// in the second. A code outside the ranges gives an empty list.
std::vector<size_t> TrisTicketCells(const TTrisTicketRecord& ticket)
{
    std::vector<size_t> cells;
    const THorseList list = HorseBitsToList(ticket);
    std::vector<int> horses;
    for (int i = 0; i < THorseList::HorseEntries && list.Entries[size_t(i)] != 0; ++i)
        horses.push_back(list.Entries[size_t(i)]);
    const uint8_t code = ticket.BetType;
    const HorseSet first = SetOf(ticket.Placings[0]), second = SetOf(ticket.Placings[1]),
                   third = SetOf(ticket.Placings[2]);
    auto members = [](HorseSet s) {
        std::vector<int> m;
        for (int h = 1; h <= TrisHorses; ++h)
            if (s & Bit(h))
                m.push_back(h);
        return m;
    };
    const std::vector<int> f = members(first), s = members(second), t = members(third);
    // Drops combinations that name a horse twice, so the loops below can run over full squares and
    // cubes: an N of 3 horses tries 27 and keeps 6.
    auto add = [&](int a, int b, int c) {
        if (a != b && a != c && b != c)
            cells.push_back(TrisCell(a, b, c));
    };
    if (code == 1) {
        for (int a : f)
            for (int b : s)
                for (int c : t)
                    add(a, b, c);
    } else if (code >= 58 && code <= 79) {  // N: any three in any order
        for (int a : f)
            for (int b : f)
                for (int c : f)
                    add(a, b, c);
    } else if ((code >= 2 && code <= 29) || (code >= 108 && code <= 135)) {
        const int x = f.empty() ? 0 : f[0];
        // Both orders of each pair of members come up here, so 4 members give 12 pairs: 36 cells
        // for P1 and 12 for V, the sizes Take records.
        for (int a : s)
            for (int b : s) {
                if (code <= 29) {  // P1: X and two of the others, any order
                    add(x, a, b);
                    add(a, x, b);
                    add(a, b, x);
                } else {  // V: X first
                    add(x, a, b);
                }
            }
    } else if ((code >= 30 && code <= 57) || (code >= 80 && code <= 107)) {
        const int x = f.size() > 0 ? f[0] : 0, y = f.size() > 1 ? f[1] : 0;
        for (int z : s) {
            if (code <= 57) {  // P2: X, Y and one other, any order
                for (const auto& o : {std::array<int, 3>{x, y, z}, {x, z, y}, {y, x, z}, {y, z, x}, {z, x, y}, {z, y, x}})
                    add(o[0], o[1], o[2]);
            } else {  // A: X and Y first and second
                add(x, y, z);
                add(y, x, z);
            }
        }
    }
    return cells;
}
