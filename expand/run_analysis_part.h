// A chunk's share of an analysed run, counted on the testing thread that accepted its columns: the
// part of the run's collector and what the family's report of lost signs or boxes carries.
#pragma once

#include <memory>

#include "expand/accepted_column_collector.h"

template <class CarriedKind>
class TRunAnalysisPart : public TAcceptedColumnCollector {
public:
    // A part for one testing thread; null when the run's collector does not count in parts.
    template <class Part>
    static std::unique_ptr<TAcceptedColumnCollector> Make(const TAcceptedColumnCollector* collector)
    {
        auto part = std::make_unique<Part>();
        if (collector && !(part->Analysis = collector->NewPart()))
            return nullptr;
        return part;
    }

    void ClearPart() override
    {
        if (Analysis)
            Analysis->ClearPart();
        Carried = {};
    }

    // The analysis of the part's columns into the run's collector.
    void AddAnalysisTo(TAcceptedColumnCollector* collector) const
    {
        if (collector && Analysis)
            collector->AddPart(*Analysis);
    }

    std::unique_ptr<TAcceptedColumnCollector> Analysis;
    CarriedKind Carried{};
};
