// What one run hands every accepted column to besides its file, its buffers and its view: the
// collector the run's start made (the analysis of the columns), fed in the loop's order on the
// engine's thread, each family through the method of its own column form.
//
// A collector whose counting is a sum may also count in parts: a loop that tests its chunks on
// worker threads asks it for a part for each worker, hands the part the columns a chunk accepts
// there, and adds the part on the engine's thread, in the loop's order, once the chunk's columns
// are all accepted (else the chunk's accepted columns go one by one, as without parts).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/number_sets.h"
#include "core/sign_columns.h"

class TAcceptedColumnCollector {
public:
    virtual ~TAcceptedColumnCollector() = default;

    // Totocalcio and Totip: the column's sign masks (bit r-1 of mask s: sign s on row r).
    virtual void Collect1X2(const SignMasks& /*column*/) {}
    // Totogol: the eight boxes, ascending.
    virtual void CollectTotogol(const std::array<uint8_t, 8>& /*boxes*/) {}
    // Tris: the horses of the three placings.
    virtual void CollectTris(int /*first*/, int /*second*/, int /*third*/) {}
    // Enalotto and Lotto: the k numbers of the combination, ascending.
    virtual void CollectLottoEnalotto(const NumberListBytes& /*numbers*/, int /*k*/) {}

    // After the loop and the passes after it, however the run ended: every column handed on so far
    // is counted once this returns.
    virtual void Finish() {}

    // Counting in parts: null when the collector does not count so. A part is handed columns through
    // the methods above on any one thread at a time and only read by AddPart.
    virtual std::unique_ptr<TAcceptedColumnCollector> NewPart() const { return nullptr; }
    // A part emptied for its next chunk.
    virtual void ClearPart() {}
    // A part made by NewPart counted as if its columns had been handed on one by one.
    virtual void AddPart(const TAcceptedColumnCollector& /*part*/) {}
};
