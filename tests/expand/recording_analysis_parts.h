// An analysis that counts in parts, for the loops' tests: each part keeps the columns handed to it
// on its testing thread, and Analysed gets the columns in the order they are counted (a part's all
// at once when the loop adds it, a column handed on alone when it comes).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "expand/accepted_column_collector.h"

using RecordedColumn = std::vector<uint8_t>;

inline RecordedColumn RecordedSigns(const SignMasks& m)
{
    return {uint8_t(m[0]), uint8_t(m[0] >> 8), uint8_t(m[1]), uint8_t(m[1] >> 8), uint8_t(m[2]), uint8_t(m[2] >> 8)};
}

class RecordingAnalysisPart : public TAcceptedColumnCollector {
public:
    void Collect1X2(const SignMasks& m) override { Columns.push_back(RecordedSigns(m)); }
    void CollectTotogol(const std::array<uint8_t, 8>& boxes) override { Columns.emplace_back(boxes.begin(), boxes.end()); }
    void CollectLottoEnalotto(const NumberListBytes& numbers, int k) override
    {
        Columns.emplace_back(numbers.begin(), numbers.begin() + k);
    }
    void ClearPart() override { Columns.clear(); }

    std::vector<RecordedColumn> Columns;
};

// Hooks is the loop's hooks class; the column handed on alone goes through Record.
template <class Hooks>
class RecordingPartsHooks : public Hooks {
public:
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() override
    {
        return std::make_unique<RecordingAnalysisPart>();
    }
    void AddAnalysisPart(const TAcceptedColumnCollector& part) override
    {
        const auto& columns = static_cast<const RecordingAnalysisPart&>(part).Columns;
        Analysed.insert(Analysed.end(), columns.begin(), columns.end());
        ++PartsAdded;
    }
    void Record(RecordedColumn column) { Analysed.push_back(std::move(column)); }

    std::vector<RecordedColumn> Analysed;
    int PartsAdded = 0;
};
