// The ranking tables of the Futuro and Section methods.
#include "expand/method_ranking.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/method_band_records.h"
#include "conditions/short_string.h"
#include "core/percentage_table_1x2.h"
#include "core/weekly_data_state.h"
#include "tv/message_box.h"

namespace {

// One bit per sign, in the order 1, X, 2. MethodCellText and CombinationMasks test for 1 and 2 and
// take anything else as sign 2.
constexpr uint8_t signCodes[3] = {1, 2, 4};

int32_t ScaledLog(int64_t sum)
{
    // The logarithm of zero is minus infinity and cannot be rounded to an integer, so a zero sum
    // gets a fixed value instead. A sum of 1000000 gives 138155106.
    return sum > 0 ? int32_t(std::llround(std::log(double(sum)) * 10000000.0)) : ZeroProbabilityLog;
}

// Ranks by product from the largest; equal products by combination number from the smallest.
template <size_t N>
void RankGroup(const std::array<int32_t, N>& products, std::array<uint8_t, N>& order, std::array<int32_t, N>& ranked)
{
    std::array<uint8_t, N> n{};
    std::iota(n.begin(), n.end(), uint8_t(1));
    // The numbers start in ascending order and the sort is stable, which is what settles ties.
    // Products 100, 300, 300 give the order 2, 3, 1. Numbers count from 1, hence the a - 1 and b -
    // 1.
    std::stable_sort(n.begin(), n.end(), [&](uint8_t a, uint8_t b) { return products[a - 1] > products[b - 1]; });
    order = n;
    for (size_t k = 0; k < N; ++k)
        ranked[k] = products[size_t(n[k] - 1)];
}

template <size_t N>
void CumulativeLogs(const std::array<int32_t, N>& ranked, int32_t* out)
{
    // Each rank gets the logarithm of its own product plus those of all better ranks: 300, 300,
    // 100 accumulate to 300, 600, 700. Since the largest comes first, a sum stays zero only while
    // every product is zero.
    int64_t sum = 0;
    for (size_t k = 0; k < N; ++k) {
        sum += ranked[k];
        out[k] = ScaledLog(sum);
    }
}

// The Totocalcio technical percentages, signs 1, X, 2, while they are valid.
bool TechnicalPercentages(TMatchPercentages& out)
{
    // On false the output is left as it was, and both callers then stop, so the earlier rankings
    // and masks stay in place.
    if (!WeeklyDataState().TechnicalPercentagesPresent[size_t(TGame::Totocalcio)])
        return false;
    out = PercentageTable1X2().TechnicalValue;
    return true;
}

void RewriteCells(TConditionKind kind, const TMethodRanking& ranking)
{
    TConditionData* data = KindData(TGame::Totocalcio, kind);
    if (!data)
        return;
    TMethodBandsRecord bands(data->Record());
    for (int b = 1; b <= MethodBandsMax; ++b) {
        for (int r = 0; r < 3; ++r)
            for (int k = 1; k <= TrioRanks; ++k) {
                // The cell at position k gets the combination now ranked k, but its mark is read
                // by position. A choice therefore stays with the rank when new percentages move
                // another combination there.
                const uint8_t n = ranking.TrioOrder[size_t(r)][size_t(k - 1)];
                bands.SetCell(b, r, k,
                              MethodCellText(k, ranking.TrioSigns[size_t(r)][size_t(n - 1)].data(), 3,
                                             bands.Chosen(b, r, k) != 0));
            }
        for (int k = 1; k <= QuartetRanks; ++k) {
            const uint8_t n = ranking.QuartetOrder[size_t(k - 1)];
            bands.SetCell(b, 3, k,
                          MethodCellText(k, ranking.QuartetSigns[size_t(n - 1)].data(), 4, bands.Chosen(b, 3, k) != 0));
        }
    }
}

void ComputeProducts(bool section, const TMatchPercentages& natural)
{
    TMatchPercentages percentages = natural;
    const std::array<uint8_t, 13> matches = MethodMatches(section);
    // The rows are put in group order, so RankMethodGroups can treat positions 1 to 13 alike for
    // both methods. If matches[0] is 7, row 0 holds the percentages of match 7.
    for (size_t i = 0; i < 13; ++i)
        percentages[i] = natural[size_t(matches[i] - 1)];
    TMethodRanking& ranking = section ? SectionRanking() : FuturoRanking();
    TCompiledMethod& method = section ? CompiledSection() : CompiledFuturo();
    std::array<int32_t, 162> logs{};
    // The ranking must be complete before the next steps: FillRankMasks and RewriteCells both read
    // its order and signs. The masks also need the real match numbers, as the ranking knows just
    // positions.
    RankMethodGroups(percentages, ranking, logs);
    std::copy(logs.begin(), logs.end(), method.CumulativeLogs.begin());
    FillRankMasks(ranking, matches, method);
    RewriteCells(section ? TConditionKind::SectionGroups : TConditionKind::FuturoGroups, ranking);
}

}  // namespace

TMethodRanking& FuturoRanking()
{
    static TMethodRanking ranking;
    return ranking;
}

TMethodRanking& SectionRanking()
{
    static TMethodRanking ranking;
    return ranking;
}

std::array<uint8_t, 13>& SectionMatchOrder()
{
    // Starts as the natural order 1 to 13 and keeps the last order assigned, manual or automatic,
    // until ComputeSectionProducts or CheckSectionManualOrder replaces it.
    static std::array<uint8_t, 13> order = [] {
        std::array<uint8_t, 13> o{};
        std::iota(o.begin(), o.end(), uint8_t(1));
        return o;
    }();
    return order;
}

void RankMethodGroups(const TMatchPercentages& pct, TMethodRanking& ranking, std::array<int32_t, 162>& logs)
{
    for (int r = 0; r < 3; ++r) {
        std::array<int32_t, TrioRanks> products{};
        for (int s1 = 0; s1 < 3; ++s1)
            for (int s2 = 0; s2 < 3; ++s2)
                for (int s3 = 0; s3 < 3; ++s3) {
                    // The signs are read as base 3 digits, giving 0 to 26; the combination number
                    // is one more. X, 2, 1 gives 9 + 6 + 0 = 15, so number 16. TrioSigns is
                    // indexed by this number, not by rank.
                    const size_t n = size_t(9 * s1 + 3 * s2 + s3);
                    ranking.TrioSigns[size_t(r)][n] = {signCodes[s1], signCodes[s2], signCodes[s3]};
                    products[n] = int32_t(pct[size_t(3 * r)][size_t(s1)]) * pct[size_t(3 * r + 1)][size_t(s2)] *
                                  pct[size_t(3 * r + 2)][size_t(s3)];
                }
        RankGroup(products, ranking.TrioOrder[size_t(r)], ranking.TrioProducts[size_t(r)]);
        CumulativeLogs(ranking.TrioProducts[size_t(r)], logs.data() + r * TrioRanks);
    }
    std::array<int32_t, QuartetRanks> products{};
    for (int s1 = 0; s1 < 3; ++s1)
        for (int s2 = 0; s2 < 3; ++s2)
            for (int s3 = 0; s3 < 3; ++s3)
                for (int s4 = 0; s4 < 3; ++s4) {
                    const size_t n = size_t(27 * s1 + 9 * s2 + 3 * s3 + s4);
                    ranking.QuartetSigns[n] = {signCodes[s1], signCodes[s2], signCodes[s3], signCodes[s4]};
                    // The quartet uses rows 9 to 12, after the nine rows of the trios. With
                    // percentages up to 100 a product reaches at most 100000000, which fits 32
                    // bits.
                    products[n] = int32_t(pct[9][size_t(s1)]) * pct[10][size_t(s2)] * pct[11][size_t(s3)] *
                                  pct[12][size_t(s4)];
                }
    RankGroup(products, ranking.QuartetOrder, ranking.QuartetProducts);
    CumulativeLogs(ranking.QuartetProducts, logs.data() + 3 * TrioRanks);
}

std::array<uint8_t, 13> OrderMatchesBySpread(const TMatchPercentages& pct)
{
    std::array<double, 13> spread{};
    std::array<uint8_t, 13> order{};
    for (size_t i = 0; i < 13; ++i) {
        order[i] = uint8_t(i + 1);
        const int p1 = pct[i][0], pX = pct[i][1], p2 = pct[i][2];
        // The spread is the root of the squared differences between the three percentages, divided
        // by 3. 50, 30, 20 gives 400 + 900 + 100 = 1400 and about 21.6, while 34, 33, 33 gives
        // about 0.8. Sorting upwards puts the most even matches in the first trio and the most
        // uneven in the quartet.
        spread[i] = std::sqrt(double((p1 - pX) * (p1 - pX) + (p1 - p2) * (p1 - p2) + (pX - p2) * (pX - p2)) / 3.0);
    }
    // a stable sort keeps the lower match first among equal spreads, as the passes of exchanges do
    std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return spread[a - 1] < spread[b - 1]; });
    return order;
}

std::array<std::string, 13> ManualOrderTexts(std::span<const uint8_t> record)
{
    std::array<std::string, 13> texts;
    for (size_t i = 0; i < 13; ++i)
        texts[i] = ShortTextAt(record, i * 3, 2);
    return texts;
}

TManualOrderCheck CheckManualOrderTexts(const std::array<std::string, 13>& texts)
{
    TManualOrderCheck check;
    std::array<uint8_t, 13> order{};
    std::array<bool, 14> seen{};
    std::string wrong;
    int wrongCount = 0;
    for (size_t i = 0; i < 13; ++i) {
        const std::string& t = texts[i];
        // Stays -1 for an empty text or one with a character other than a digit, so such a text
        // fails the range test below and std::stoi never sees it.
        int n = -1;
        if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            n = std::stoi(t);
        // The range is tested before seen is indexed, which keeps n inside the array. For a
        // repeated number the first position stands and the later one is reported: 5 in positions
        // 1 and 2 marks position 2.
        if (n < 1 || n > 13 || seen[size_t(n)]) {
            wrong += std::to_string(i + 1) + " ";
            ++wrongCount;
            continue;
        }
        seen[size_t(n)] = true;
        order[i] = uint8_t(n);
    }
    // Thirteen unusable texts, as when all are blank, count as no order given and bring no
    // message. This must come before the next test, which would otherwise reject them.
    if (wrongCount == 13)
        return check;
    if (wrongCount > 0) {
        check.Accepted = false;
        check.Message = "Ordine partite sbagliato, posizione :" + wrong;
        return check;
    }
    check.Order = order;
    return check;
}

bool CheckSectionManualOrder(std::span<const uint8_t> record, uint16_t& state)
{
    state = ConditionActive;
    const TManualOrderCheck check = CheckManualOrderTexts(ManualOrderTexts(record));
    if (!check.Accepted)
        ShowConditionMessage(check.Message, mfError | mfOKButton);
    // A rejected order and an empty one both leave SectionMatchOrder untouched and set the state
    // to not set. ComputeSectionProducts relies on that state to fall back.
    if (check.Order)
        SectionMatchOrder() = *check.Order;
    else
        state = ConditionNotSet;
    return check.Accepted;
}

std::string MethodCellText(int rank, const uint8_t* signs, int signCount, bool chosen)
{
    // Fixed layout of 11 characters: rank at 1 and 2 with a leading zero, signs from 4, mark at 9.
    // A quartet fills 4 to 7, so signs and mark never overlap.
    std::string text(11, ' ');
    text[1] = char('0' + rank / 10);
    text[2] = char('0' + rank % 10);
    for (int i = 0; i < signCount; ++i)
        text[size_t(4 + i)] = signs[i] == 1 ? '1' : signs[i] == 2 ? 'X' : '2';
    if (chosen)
        text[9] = char(CheckMarkChar);
    return text;
}

SignMasks CombinationMasks(const uint8_t* signs, const uint8_t* matches, int count)
{
    SignMasks m{};
    for (int i = 0; i < count; ++i) {
        const int s = signs[i] == 1 ? 0 : signs[i] == 2 ? 1 : 2;
        // Match m takes bit m - 1 in the mask of its sign. Signs 1, X, 2 on matches 7, 3, 12 give
        // 0x40, 0x04 and 0x800.
        m[size_t(s)] = uint16_t(m[size_t(s)] | (1u << (matches[i] - 1)));
    }
    return m;
}

std::array<uint8_t, 13> MethodMatches(bool section)
{
    if (section)
        return SectionMatchOrder();
    std::array<uint8_t, 13> natural{};
    std::iota(natural.begin(), natural.end(), uint8_t(1));
    return natural;
}

void FillRankMasks(const TMethodRanking& ranking, const std::array<uint8_t, 13>& matches, TCompiledMethod& method)
{
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < TrioRanks; ++k) {
            // The order holds numbers from 1, so n - 1 finds the signs. Trio r takes the three
            // matches from position 3 x r and the quartet those from 9.
            const uint8_t n = ranking.TrioOrder[size_t(r)][size_t(k)];
            method.TrioRankMasks[size_t(r)][size_t(k)] =
                CombinationMasks(ranking.TrioSigns[size_t(r)][size_t(n - 1)].data(), matches.data() + 3 * r, 3);
        }
    for (int k = 0; k < QuartetRanks; ++k) {
        const uint8_t n = ranking.QuartetOrder[size_t(k)];
        method.QuartetRankMasks[size_t(k)] =
            CombinationMasks(ranking.QuartetSigns[size_t(n - 1)].data(), matches.data() + 9, 4);
    }
}

void ComputeFuturoProducts()
{
    TMatchPercentages percentages{};
    if (TechnicalPercentages(percentages))
        ComputeProducts(false, percentages);
}

void ComputeSectionProducts()
{
    TMatchPercentages percentages{};
    if (!TechnicalPercentages(percentages))
        return;
    // Held by reference because CheckSectionManualOrder may change the state, and the test after
    // it must see the new value.
    uint16_t& manual = KindState(TGame::Totocalcio, TConditionKind::SectionManualOrder);
    TConditionData* order = KindData(TGame::Totocalcio, TConditionKind::SectionManualOrder);
    if (manual == ConditionActive && order)
        CheckSectionManualOrder(order->Record(), manual);
    // a wrong or empty manual order leaves the automatic one
    if (manual != ConditionActive || !order)
        SectionMatchOrder() = OrderMatchesBySpread(percentages);
    // The match order has to be settled by now, since MethodMatches reads it inside this call.
    ComputeProducts(true, percentages);
}
