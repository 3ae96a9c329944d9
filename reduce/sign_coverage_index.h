// The buffered single columns of a sign-game reduction as its passes reach them: the number of each
// column, the stored order, the remaining need of each record, the records grouped by column (a bit
// for every column of the game says whether it is buffered, and the bits before it where its group
// lies), and for each column a bit whether some record of it still has a need and a byte how many
// (255: so many or more, counted again from its group). A
// candidate's neighbours are scored from the columns within two differences more than the errors
// of it, and its marking visits the columns within one more than the errors, instead of every
// buffered record; the records chosen and marked are those of a walk over all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/sign_columns.h"

struct CoveragePassOptions {
    uint8_t StartNeed = 1;
    uint32_t CoverageLimit = 0;
    // The switches of the try: on equal counts the last neighbour wins; the neighbours are taken from
    // the last match down to the first.
    bool TieTakesLast = false;
    bool MatchesFromLast = false;
};

enum class PassEnd { Complete, Stopped, TryEnded };

struct CoveragePassResult {
    PassEnd End = PassEnd::Complete;
    uint32_t Candidates = 0;
};

// Keep a candidate (its column number): false when it could not be kept, which stops the run.
using KeepCandidate = std::function<bool(uint32_t code)>;
// Asked after every candidate: the stop the run asks for now (0, 1 stop, 3 end this try).
using PollStop = std::function<uint16_t()>;

class SignCoverageIndex {
public:
    // The records in stored order, single columns of the matches. errors: a column covers the records
    // within that many differences and lowers the need of those one more difference away. False when
    // a record is no single column.
    bool Load(const std::vector<SignMasks>& records, int matches, int errors, bool refineNeighbours);

    size_t Size() const { return idAt_.size(); }
    uint32_t CodeAt(size_t position) const { return code_[idAt_[position]]; }
    // The record at a position, by its place in the records loaded.
    uint32_t RecordAt(size_t position) const { return idAt_[position]; }
    uint8_t NeedAt(size_t position) const { return need_[idAt_[position]]; }
    void SwapPositions(size_t a, size_t b) { std::swap(idAt_[a], idAt_[b]); }
    void ReverseOrder();

    // One method-1 pass: every need set to the starting need, then sweeps with need k from the
    // starting need down to 1 over the records in stored order; a record whose need is at least k
    // gives the candidate (itself, or its neighbour within one sign that reaches most records in
    // need), which covers the records within the errors and lowers the need of those one difference
    // further. The pass ends when the covered records reach the limit, or on a stop.
    CoveragePassResult RunPass(const CoveragePassOptions& options, const KeepCandidate& keep, const PollStop& poll);

private:
    struct NeighbourTally;
    uint32_t BestNeighbour(uint32_t code, const CoveragePassOptions& options) const;
    void Mark(uint32_t candidate, uint32_t& covered);
    bool InNeed(uint32_t code) const { return (inNeed_[code >> 6] >> (code & 63)) & 1; }
    uint32_t RecordsInNeed(uint32_t code) const;
    // The records holding a buffered column: [first, last) of byColumn_.
    std::pair<const uint32_t*, const uint32_t*> RecordsOf(uint32_t code) const;

    int matches_ = 13;
    int errors_ = 0;
    bool refine_ = false;
    std::vector<uint32_t> code_;   // by record, in the order loaded
    std::vector<uint32_t> idAt_;   // the stored order: record at each position
    std::vector<uint64_t> buffered_;     // by column number, one bit: some record holds it
    std::vector<uint32_t> groupsBefore_;  // by word of buffered_: the buffered columns before it
    std::vector<uint32_t> groupStart_;    // by buffered column, ascending: where its records begin
    std::vector<uint32_t> byColumn_;      // the records, grouped by column
    std::vector<uint8_t> need_;    // by record
    std::vector<uint64_t> inNeed_;  // by column number, one bit: a record of it has a need left
    std::vector<uint8_t> inNeedCount_;  // by column number: how many, 255 for 255 or more
};
