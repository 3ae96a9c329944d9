// The draws of the shop systems, game by game.
#include "reduce/shop_system_draws.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "core/column_file.h"
#include "core/combinations.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/totogol_boxes.h"
#include "core/tris_tickets.h"

namespace {

// The uint32_t start value makes accumulate add in 32 bits; three weights of 100 give 300, which a
// byte could not hold.
uint32_t Total(std::span<const uint8_t> weights)
{
    return std::accumulate(weights.begin(), weights.end(), uint32_t(0));
}

// The items the weighted draw can reach that allowed accepts.
int Reachable(std::span<const uint8_t> weights, const std::function<bool(int)>& allowed)
{
    int n = 0;
    // Item numbers start at 1 while the weights are indexed from 0. A weight of 0 never lifts the
    // running sum of WeightedDraw, so such an item does not count even when allowed accepts it.
    for (size_t i = 0; i < weights.size(); ++i) n += weights[i] > 0 && allowed(int(i) + 1);
    return n;
}

// The sign a row's draw gives for x (1..100), 0 for none: the percentages of 1 and 2 split the range.
uint8_t RowSignFor(int x, uint8_t rowSet, const std::array<uint8_t, 3>& percent)
{
    // With percentages 50, 30, 20 and all three signs in rowSet, x 1..49 gives 1, 50..79 gives X
    // and 80..100 gives 2. A sign missing from rowSet passes its share on to the next test, so
    // without the 1 an x of 10 gives X. Without the 2, an x of 80 or more gives 0 and the caller
    // draws again.
    if (x < percent[0] && (rowSet & 1)) return 1;
    if (x < 100 - percent[2] && (rowSet & 2)) return 2;
    if (rowSet & 4) return 4;
    return 0;
}

// Tries the hundred values of x through RowSignFor itself, so the answer agrees with what a draw
// can give. A rowSet of 1 alone with percent[0] at 1 fails, because no x is below 1, and
// DrawBankSystem1X2 would then redraw the row without end.
bool RowDrawable(uint8_t rowSet, const std::array<uint8_t, 3>& percent)
{
    for (int x = 1; x <= 100; ++x)
        if (RowSignFor(x, rowSet, percent)) return true;
    return false;
}

// The span views the caller's array without copying it, so the array must outlive the span.
template <size_t N>
std::span<const uint8_t> Weights(const std::array<uint8_t, N>& a)
{
    return std::span<const uint8_t>(a.data(), N);
}

// Draws count distinct items that allowed accepts, in the order drawn.
std::vector<int> DrawDistinct(TRandom& random, std::span<const uint8_t> weights, int count,
                              const std::function<bool(int)>& allowed)
{
    std::vector<int> drawn;
    const uint32_t total = Total(weights);
    // Ends only if at least count allowed items have a positive weight, which is what Reachable
    // counts for BankGroupDrawable. Items already drawn keep their share of total; a draw that
    // lands on one is refused and repeated, so the weights need no adjusting.
    while (int(drawn.size()) < count)
        drawn.push_back(WeightedDraw(random, weights, total, [&](int item) {
            return allowed(item) && std::find(drawn.begin(), drawn.end(), item) == drawn.end();
        }));
    return drawn;
}

void ListItems(TDrawnBankSystem& system, const std::vector<int>& items)
{
    // Entries past the last item stay 0, which cannot be mistaken for an item since items start at
    // 1.
    for (size_t i = 0; i < items.size() && i < system.List.size(); ++i) system.List[i] = uint8_t(items[i]);
}

// The record holds a set, so the order of the draw is lost here and survives only in the system's
// List.
std::vector<uint8_t> NumberRecord(const std::vector<int>& numbers)
{
    NumberSetWords words{};
    for (int n : numbers) AddNumberToSet(words, n);
    std::vector<uint8_t> record(NumberSetRecordSize);
    WriteNumberSetRecord(words, std::span<uint8_t, NumberSetRecordSize>(record.data(), NumberSetRecordSize));
    return record;
}

}  // namespace

int WeightedDraw(TRandom& random, std::span<const uint8_t> weights, uint32_t total,
                 const std::function<bool(int item)>& allowed)
{
    std::vector<int> order(weights.size());
    std::iota(order.begin(), order.end(), 1);
    // The sort must be stable: order starts ascending, so equal weights keep the lower item first
    // and the same r leads to the same item.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weights[size_t(a - 1)] > weights[size_t(b - 1)]; });
    for (;;) {
        // With weights 20, 50, 30 the walk goes 2, 3, 1; an r of 60 passes the sum 50 at item 2
        // and stops at item 3, where the sum is 80.
        const uint32_t r = random.Below(total) + 1;
        uint32_t sum = 0;
        // Stands when the sum never reaches r, which happens if total is larger than the sum of
        // the weights. The weights must not be empty, as back() needs an element.
        int item = order.back();
        for (int i : order) {
            sum += weights[size_t(i - 1)];
            if (sum >= r) {
                item = i;
                break;
            }
        }
        // A refused item costs a whole new r, so the allowed items keep their chances relative to
        // one another.
        if (allowed(item)) return item;
    }
}

bool BankGroupDrawable(const TBankForecast& f, const TBankGroup& g)
{
    switch (f.Game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        for (int r = 0; r < f.Rows; ++r)
            if (!RowDrawable(f.RowSets[size_t(r)], f.RowPercent[size_t(r)])) return false;
        return true;
    case TGame::Totogol:
        return Reachable(Weights(f.BoxPercent), [&](int b) { return (f.Boxes >> (b - 1)) & 1; }) >= g.Boxes;
    case TGame::Tris: {
        const auto in = [&](int p, int h) { return f.Placings[size_t(p)][size_t(h - 1)] && f.HorsePercent[size_t(p)][size_t(h - 1)] > 0; };
        if (g.TrisKind != 'T') {
            // An "N" ticket draws g.Horses horses; the other kind draws one more, the horse that
            // stands alone in the first placing. Both draw from the first placing's forecast and
            // percentages, so only those are counted.
            const int need = g.TrisKind == 'N' ? g.Horses : g.Horses + 1;
            return Reachable(Weights(f.HorsePercent[0]), [&](int h) { return f.Placings[0][size_t(h - 1)]; }) >= need;
        }
        for (int a = 1; a <= 30; ++a)
            for (int b = 1; b <= 30; ++b)
                for (int c = 1; c <= 30; ++c)
                    if (a != b && a != c && b != c && in(0, a) && in(1, b) && in(2, c)) return true;
        return false;
    }
    case TGame::Lotto:
    case TGame::Enalotto: {
        // the reduced systems of Enalotto draw a plain set of numbers, as Lotto does
        const int need = f.Game == TGame::Lotto || g.Numbers > 0 ? g.Numbers : g.First + g.Second;
        return Reachable(Weights(f.NumberPercent), [&](int n) { return f.Numbers[size_t(n - 1)]; }) >= need;
    }
    default: return false;
    }
}

TDrawnBankSystem DrawBankSystem1X2(TRandom& random, const TBankForecast& f, const TBankGroup& g)
{
    const int rows = f.Rows;
    std::array<uint8_t, 13> sets{};
    std::array<std::string, 13> texts;
    const auto signText = [](uint8_t sign) { return std::string(1, sign == 1 ? '1' : sign == 2 ? 'X' : '2'); };
    for (;;) {
        for (int r = 0; r < rows; ++r) {
            // RowSignFor gives 0 when x falls in a share the forecast leaves out, so the row is
            // redrawn until it has exactly one sign.
            uint8_t sign = 0;
            while (!sign) sign = RowSignFor(int(random.Below(100)) + 1, f.RowSets[size_t(r)], f.RowPercent[size_t(r)]);
            sets[size_t(r)] = sign;
            texts[size_t(r)] = signText(sign);
        }
        for (int d = 0; d < g.Doubles; ++d) {
            for (bool placed = false; !placed;) {
                const int r = int(random.Below(uint32_t(rows)));
                // Only a row still holding one sign can become a double, so no row is doubled
                // twice.
                if (std::popcount(unsigned(sets[size_t(r)])) != 1) continue;
                for (;;) {
                    const uint8_t sign = uint8_t(1u << random.Below(3));
                    // Leaves the row and picks another instead of trying a new sign: a row whose
                    // forecast has a single sign would otherwise hold this inner loop forever.
                    if (!(f.RowSets[size_t(r)] & sign)) break;
                    if (sign == sets[size_t(r)]) continue;
                    sets[size_t(r)] |= sign;
                    texts[size_t(r)] += signText(sign);
                    placed = true;
                    break;
                }
            }
        }
        int picks = 0, triples = 0;
        // The doubles may have taken rows that the triples need, so the picks are capped at 100.
        // When they run out, the outer loop draws the whole system again, and the new first signs
        // overwrite sets and texts.
        while (triples < g.Triples && picks < 100) {
            ++picks;
            const int r = int(random.Below(uint32_t(rows)));
            if (std::popcount(unsigned(sets[size_t(r)])) == 1 && f.RowSets[size_t(r)] == 7) {
                // the drawn sign first, then the other two in the slip's order
                texts[size_t(r)] = sets[size_t(r)] == 1 ? "1X2" : sets[size_t(r)] == 2 ? "X12" : "2X1";
                sets[size_t(r)] = 7;
                ++triples;
            }
        }
        if (triples == g.Triples) break;
    }
    TDrawnBankSystem system;
    system.SignTexts = texts;
    SignMasks masks{};
    for (int r = 0; r < rows; ++r) {
        system.List[size_t(r)] = sets[size_t(r)];
        // Turns the sets per row into one mask per sign: a set of 5 in row 0 puts bit 0 into
        // masks[0] and masks[2].
        for (int s = 0; s < 3; ++s)
            if (sets[size_t(r)] & (1u << s)) masks[size_t(s)] |= uint16_t(1u << r);
    }
    system.Record.resize(ColumnRecordSize1X2);
    EncodeColumn1X2(masks, system.Record.data());
    // The system is a single record but plays 2 columns per double and 3 per triple, multiplied: 3
    // doubles and 2 triples make 8 * 9 = 72.
    system.Columns = 1;
    for (int d = 0; d < g.Doubles; ++d) system.Columns *= 2;
    for (int t = 0; t < g.Triples; ++t) system.Columns *= 3;
    return system;
}

TDrawnBankSystem DrawBankSystemTotogol(TRandom& random, const TBankForecast& f, const TBankGroup& g)
{
    const std::vector<int> boxes =
        DrawDistinct(random, Weights(f.BoxPercent), g.Boxes, [&](int b) { return (f.Boxes >> (b - 1)) & 1; });
    TDrawnBankSystem system;
    ListItems(system, boxes);
    TotogolBoxMask mask = 0;
    for (int b : boxes) mask |= TotogolBoxMask(1) << (b - 1);
    system.Record.resize(ThreeWordRecordSize);
    WriteThreeWordRecord(BoxMaskToColumnWords(mask), std::span<uint8_t, ThreeWordRecordSize>(system.Record.data(), ThreeWordRecordSize));
    // A column is any 8 of the drawn boxes, so 8 boxes play 1 column, 9 play 9 and 10 play 45.
    system.Columns = uint32_t(CountCombinations(g.Boxes, 8));
    return system;
}

TDrawnBankSystem DrawBankSystemTris(TRandom& random, const TBankForecast& f, const TBankGroup& g)
{
    TDrawnBankSystem system;
    TTrisTicketRecord ticket;
    if (g.TrisKind == 'T') {
        std::vector<int> horses;
        for (int p = 0; p < 3; ++p) {
            const std::span<const uint8_t> weights = Weights(f.HorsePercent[size_t(p)]);
            // Each placing is drawn with its own percentages, and the horses of the earlier
            // placings are refused so that the three differ.
            horses.push_back(WeightedDraw(random, weights, Total(weights), [&](int h) {
                return f.Placings[size_t(p)][size_t(h - 1)] && std::find(horses.begin(), horses.end(), h) == horses.end();
            }));
            AddHorseToPlacing(ticket.Placings[size_t(p)], horses.back());
        }
        ListItems(system, horses);
        ticket.BetType = 1;
        ticket.Multiplier = 1;
    } else {
        const int n = g.Horses;
        const int count = g.TrisKind == 'N' ? n : n + 1;
        const std::vector<int> horses =
            DrawDistinct(random, Weights(f.HorsePercent[0]), count, [&](int h) { return f.Placings[0][size_t(h - 1)]; });
        ListItems(system, horses);
        if (g.TrisKind == 'N') {
            for (int h : horses) AddHorseToPlacing(ticket.Placings[0], h);
            ticket.BetType = uint8_t(82 - n);
            // Counts the ordered triples of n horses: 5 horses give 5 * 4 * 3 = 60. Even 30 horses
            // give 24360, which fits the 16 bits.
            ticket.Multiplier = uint16_t(n * (n - 1) * (n - 2));
        } else {
            // The order of the draw matters here: the horse drawn first takes the first placing
            // alone and the rest go together into the second.
            AddHorseToPlacing(ticket.Placings[0], horses[0]);
            for (size_t i = 1; i < horses.size(); ++i) AddHorseToPlacing(ticket.Placings[1], horses[i]);
            ticket.BetType = uint8_t(137 - n);
            // With the first horse fixed, the other two places are ordered pairs of the n
            // remaining horses: 4 give 4 * 3 = 12.
            ticket.Multiplier = uint16_t(n * (n - 1));
        }
    }
    system.Record.resize(TrisTicketRecordSize);
    WriteTrisTicketRecord(ticket, std::span<uint8_t, TrisTicketRecordSize>(system.Record.data(), TrisTicketRecordSize));
    // each tris the ticket covers is a column of the file
    system.Columns = ticket.Multiplier;
    return system;
}

TDrawnBankSystem DrawBankSystemLotto(TRandom& random, const TBankForecast& f, const TBankGroup& g)
{
    const std::vector<int> numbers =
        DrawDistinct(random, Weights(f.NumberPercent), g.Numbers, [&](int n) { return f.Numbers[size_t(n - 1)]; });
    TDrawnBankSystem system;
    ListItems(system, numbers);
    system.Record = NumberRecord(numbers);
    system.Columns = 1;
    return system;
}

TDrawnBankSystem DrawBankSystemEnalotto(TRandom& random, const TBankForecast& f, const TBankGroup& g, bool second,
                                        const TDrawnBankSystem* first)
{
    // Searches the whole List, unused entries included; those are 0 and n starts at 1, so they
    // match nothing. A null first excludes no number.
    const auto inFirst = [&](int n) {
        return first && std::find(first->List.begin(), first->List.end(), uint8_t(n)) != first->List.end();
    };
    const std::vector<int> numbers =
        DrawDistinct(random, Weights(f.NumberPercent), second ? g.Second : g.First,
                     [&](int n) { return f.Numbers[size_t(n - 1)] && !(second && inFirst(n)); });
    TDrawnBankSystem system;
    ListItems(system, numbers);
    system.Record = NumberRecord(numbers);
    system.Columns = 1;
    return system;
}
