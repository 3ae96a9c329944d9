// The filter of a Lotto or Enalotto column file.
#include "expand/column_filter_numbers.h"

#include <bit>
#include <span>

#include "expand/column_file_filter.h"

// Judges number records one by one against the forecast and the conditions. The constructor turns
// the forecast's numbers into a lookup table, which ForecastColumnOf uses to reject a record or
// return its number list. FilterRecords tests each list and hands the verdict to the accept path.
// That path lives as long as the filter, so one object must serve every batch of a file, and the
// job, held by reference, must outlive it.
ColumnFilterNumbers::ColumnFilterNumbers(NumberGamesExpansionJob& job, ExpansionRunState& state,
                                         const NumberGamesOutputs& outputs)
    : job_(job), path_(job, state, outputs)
{
    for (uint8_t n : job.ForecastNumbers)
        if (n >= 1 && n <= HighestNumber)
            inForecast_[n] = true;
}

std::optional<NumberListBytes> ColumnFilterNumbers::ForecastColumnOf(const uint8_t* record) const
{
    const NumberSetWords words =
        ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, NumberSetRecordSize));
    int count = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        // bit 15 of each word holds no number
        if (words[w] & 0x8000)
            return std::nullopt;
        count += std::popcount(words[w]);
    }
    // a column of another size than the system's is none of its columns
    if (count != job_.Conditions.ColumnSize)
        return std::nullopt;
    // The count is already known to equal ColumnSize, so the loop below reads just the filled
    // entries of the list.
    const NumberListBytes list = BitWordsToNumbers(words);
    for (int i = 0; i < count; ++i)
        if (!inForecast_[list[size_t(i)]])
            return std::nullopt;
    return list;
}

bool ColumnFilterNumbers::FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state)
{
    const int k = job_.Conditions.ColumnSize;
    ConditionResultsLottoEnalotto results;
    for (size_t r = 0; r < count; ++r) {
        const std::optional<NumberListBytes> list = ForecastColumnOf(records + r * NumberSetRecordSize);
        if (!list) {
            // A record outside the forecast still counts as tried, and a stop is noticed here too.
            if (!CountFilteredRecord(state))
                return false;
            continue;
        }
        // Refilled for each record so that no result carries over from the one before. Only a 0
        // rejects: 2, 1, 2 is accepted and 2, 0, 2 is not.
        results.fill(2);
        TestColumnLottoEnalotto(job_.Conditions, *list, k, results);
        bool accepted = true;
        for (uint8_t v : results)
            accepted = accepted && v != 0;
        if (!path_.Take(*list, k, accepted))
            return false;
        CountTestedRecords(state, 1);
    }
    return !state.StopRequested();
}
