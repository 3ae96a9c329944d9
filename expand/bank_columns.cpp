// The test of the shop systems' multiple columns.
#include "expand/bank_columns.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "expand/expansion_family.h"
#include "expand/sign_games_expansion.h"

// Decides whether a multiple column stays within a given number of failed conditions. The sign and
// Totogol tests walk through the single columns of the record and stop at the first that fails too
// many, while the number and Tris tests judge the record as one column. Each test fills the
// results with 2 beforehand, so FailedConditions counts just the entries set to 0 for that column.
// TBankColumnTest prepares the game and makes its job once, then hands each record to that job.
void SortBytes(uint8_t* buffer, size_t count)
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (size_t i = 1; i < count; ++i)
            if (buffer[i - 1] > buffer[i]) {
                std::swap(buffer[i - 1], buffer[i]);
                exchanged = true;
            }
    }
}

bool BankColumnWithin1X2(const SignConditionSetup& setup, std::span<const uint8_t, 32> column, int maxErrors)
{
    const int matches = std::min(setup.PositionCount, 16);
    // each match's single signs, in the order 1, X, 2
    std::vector<std::vector<int>> signs(static_cast<size_t>(matches));
    for (int k = 0; k < matches; ++k) {
        for (int s = 0; s < 3; ++s)
            if (column[size_t(k)] & (1u << s))
                signs[size_t(k)].push_back(s);
        if (signs[size_t(k)].empty())
            return true;  // a match without a sign holds no single column
    }
    if (matches == 0)
        return true;
    // One index per match into its list of signs, counted up like the digits of an odometer. Sign
    // sets 1X, 2 and 1X2 give 2 * 1 * 3 = 6 single columns, beginning 1-2-1, 1-2-X, 1-2-2, X-2-1.
    std::vector<size_t> at(static_cast<size_t>(matches), 0);
    ConditionResults1X2 results;
    for (;;) {
        SignMasks masks{};
        for (int k = 0; k < matches; ++k)
            masks[size_t(signs[size_t(k)][at[size_t(k)]])] |= uint16_t(1u << k);
        // The single-column test takes the masks in two halves: matches 1..8 from the low bytes,
        // the later ones from the high bytes.
        const PartColumnEntry first{{uint8_t(masks[0]), uint8_t(masks[1]), uint8_t(masks[2])}};
        const PartColumnEntry second{{uint8_t(masks[0] >> 8), uint8_t(masks[1] >> 8), uint8_t(masks[2] >> 8)}};
        results.fill(2);
        TestColumn1X2(setup, first, second, results);
        if (FailedConditions(results) > maxErrors)
            return false;
        // the next combination, the last match the fastest
        int k = matches - 1;
        // A match past its last sign returns to its first and carries to the match before it. A
        // carry out of match 1 leaves k at -1, which means that every combination has been tested.
        while (k >= 0 && ++at[size_t(k)] == signs[size_t(k)].size())
            at[size_t(k--)] = 0;
        if (k < 0)
            return true;
    }
}

bool BankColumnWithinTotogol(const TotogolConditionSetup& setup, std::span<const uint8_t, 32> column, int maxErrors)
{
    std::array<uint8_t, 32> boxes{};
    size_t n = 0;
    while (n < column.size() && column[n] != 0) {
        if (column[n] > 32)
            return false;
        boxes[n] = column[n];
        ++n;
    }
    // The positions below are ascending, so sorted boxes make each group of eight ascending too.
    SortBytes(boxes.data(), n);
    if (n < 8)
        return true;
    // the eight positions of the combination, nested ascending
    std::array<size_t, 8> at{};
    for (size_t i = 0; i < 8; ++i)
        at[i] = i;
    ConditionResultsTotogol results;
    for (;;) {
        std::array<uint8_t, 8> numbers{};
        for (size_t i = 0; i < 8; ++i)
            numbers[i] = boxes[at[i]];
        results.fill(2);
        TestColumnTotogol(setup, MakeTotogolColumn(numbers), results);
        if (FailedConditions(results) > maxErrors)
            return false;
        // Looks from the right for a position still below its highest index, n - 8 plus the
        // position. With n = 9 and indices 0..6, 8, the last one is at its limit, so the 6 becomes
        // 7 and the last is reset to 8. No such position means that the last combination is done.
        size_t i = 8;
        while (i > 0 && at[i - 1] == n - 8 + (i - 1))
            --i;
        if (i == 0)
            return true;
        ++at[i - 1];
        for (size_t j = i; j < 8; ++j)
            at[j] = at[j - 1] + 1;
    }
}

bool BankColumnWithinNumbers(const NumberConditionSetup& setup, std::span<const uint8_t, 32> column, int maxErrors)
{
    std::array<uint8_t, 30> numbers{};
    size_t n = 0;
    while (n < numbers.size() && column[n] != 0) {
        if (column[n] > HighestNumber)
            return false;
        numbers[n] = column[n];
        ++n;
    }
    if (n == 0)
        return true;
    // the numbers, whatever their count, are the column
    SortBytes(numbers.data(), n);
    ConditionResultsLottoEnalotto results;
    results.fill(2);
    TestColumnLottoEnalotto(setup, std::span<const uint8_t>(numbers.data(), n), results);
    return FailedConditions(results) <= maxErrors;
}

bool BankColumnWithinTris(const TrisExpansionJob& job, std::span<const uint8_t, 32> column, int maxErrors)
{
    const int first = column[0], second = column[1], third = column[2];
    for (int h : {first, second, third})
        if (h < 1 || h > TrisHorses)
            return false;
    ConditionResultsTris results;
    results.fill(2);
    TestColumnTris(job, first, second, third, results);
    return FailedConditions(results) <= maxErrors;
}

TBankColumnTest::TBankColumnTest(TGame game)
{
    // The job is made only after Prepare has succeeded. Each early return leaves job_ null, which
    // Ready and Test take as not ready.
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (!family || !family->TestsBankColumns || !family->Prepare(game))
        return;
    job_ = family->MakeJob(game, 0);
}

// Defined here because the header only forward-declares TExpansionJob, and unique_ptr needs the
// complete type to delete it.
TBankColumnTest::~TBankColumnTest() = default;

bool TBankColumnTest::Test(std::span<const uint8_t, 32> column, int maxErrors) const
{
    return job_ && job_->BankColumnWithin(column, maxErrors);
}

bool TestBankColumn(TGame game, std::span<const uint8_t, 32> column, int maxErrors)
{
    return TBankColumnTest(game).Test(column, maxErrors);
}
