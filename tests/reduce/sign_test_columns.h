// Sign columns for the reduction and condensation tests and the benchmark: random accepted columns
// of a forecast, column buffers filled with them, the plain distance between two single columns,
// and the plain scans' reduction of them.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <vector>

#include "core/sign_columns.h"
#include "bench/literal_sign_reduction.h"
#include "expand/column_buffers.h"
#include "reduce/buffered_sign_records.h"
#include "reduce/reduction_parameters.h"

// A column from one sign index (0, 1, 2) per match.
inline SignMasks ColumnOf(const std::vector<int>& signs)
{
    SignMasks m{};
    for (size_t j = 0; j < signs.size(); ++j)
        m[size_t(signs[j])] |= uint16_t(1u << j);
    return m;
}

// The matches where two single columns differ.
inline int Differences(const SignMasks& a, const SignMasks& b, int matches)
{
    return matches - (std::popcount(unsigned(a[0] & b[0])) + std::popcount(unsigned(a[1] & b[1])) +
                      std::popcount(unsigned(a[2] & b[2])));
}

// count columns of a forecast whose first `open` matches are triples and the others fixed on 1, each
// kept with a chance of keepPercent; distinct, in enumeration order, unless duplicates are asked for.
inline std::vector<SignMasks> RandomAcceptedColumns(int matches, int open, uint32_t keepPercent, uint32_t seed,
                                                    bool withDuplicates = false)
{
    std::vector<SignMasks> out;
    uint32_t all = 1;
    for (int j = 0; j < open; ++j)
        all *= 3;
    for (uint32_t code = 0; code < all; ++code) {
        seed = seed * 134775813u + 1u;
        if ((uint64_t(seed) * 100 >> 32) >= keepPercent)
            continue;
        std::vector<int> signs(size_t(matches), 0);
        uint32_t c = code;
        for (int j = open - 1; j >= 0; --j, c /= 3)
            signs[size_t(j)] = int(c % 3);
        out.push_back(ColumnOf(signs));
        if (withDuplicates && (seed >> 28) == 0)
            out.push_back(out.back());
    }
    return out;
}

inline void FillBuffers(ColumnBuffers& buffers, const std::vector<SignMasks>& columns,
                        TGame game = TGame::Totocalcio)
{
    buffers.InitColumnBuffers(game);
    for (const SignMasks& c : columns)
        buffers.StoreColumn1X2(c);
}

inline std::vector<literal::Record> LiteralRecords(const std::vector<SignMasks>& columns)
{
    std::vector<literal::Record> records;
    for (const SignMasks& c : columns)
        records.push_back({{c[0], c[1], c[2]}, 0});
    return records;
}

inline std::vector<SignMasks> MasksOfRecords(const std::vector<SignRecord>& records)
{
    std::vector<SignMasks> out;
    for (const SignRecord& r : records)
        out.push_back(r.Masks);
    return out;
}

inline std::vector<SignMasks> LiteralMasks(const std::vector<literal::Column>& columns)
{
    std::vector<SignMasks> out;
    for (const literal::Column& c : columns)
        out.push_back({c[0], c[1], c[2]});
    return out;
}

// The single columns a multiple column holds.
inline std::vector<SignMasks> SingleColumnsOf(const SignMasks& multiple, int matches)
{
    std::vector<SignMasks> out{SignMasks{}};
    for (int j = 0; j < matches; ++j) {
        std::vector<SignMasks> next;
        for (const SignMasks& partial : out)
            for (size_t s = 0; s < 3; ++s)
                if (multiple[s] & (1u << j)) {
                    SignMasks m = partial;
                    m[s] |= uint16_t(1u << j);
                    next.push_back(m);
                }
        out = std::move(next);
    }
    return out;
}

// The plain scans' settings for the program's parameters.
inline literal::Settings LiteralSettingsOf(const TReductionParameters& p, uint16_t costPerColumn)
{
    literal::Settings s;
    s.Matches = p.Matches;
    s.Errors = p.AllowedErrors;
    s.Method = p.Method;
    s.StartNeed = p.StartNeed;
    s.Tries = p.Tries;
    s.CoveragePercent = p.CoveragePercent;
    s.SecondTolerance = p.Matches - p.Tolerance;
    s.Refine = p.RefineNeighbours;
    s.CostPerColumn = costPerColumn;
    return s;
}

// What the plain scans keep of the accepted columns, batch by batch as full buffers cut them, in
// the order a run writes them; count gets the reduced count.
inline std::vector<SignMasks> LiteralKeptInBatches(const literal::Settings& settings,
                                                   const std::vector<SignMasks>& accepted, size_t batch,
                                                   uint32_t* count = nullptr)
{
    literal::SignReduction reference(settings);
    std::vector<SignMasks> kept;
    for (size_t at = 0; at < accepted.size(); at += batch) {
        reference.Buffer = LiteralRecords(std::vector<SignMasks>(
            accepted.begin() + long(at), accepted.begin() + long(std::min(accepted.size(), at + batch))));
        if (at + batch < accepted.size())
            reference.IntermediatePass([&](const std::vector<literal::Column>& k) {
                for (const SignMasks& m : LiteralMasks(k))
                    kept.push_back(m);
            });
        else
            reference.Reduce();
    }
    for (const SignMasks& m : LiteralMasks(reference.WorkArea))
        kept.push_back(m);
    if (count)
        *count = reference.BestCount;
    return kept;
}
