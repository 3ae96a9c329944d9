// The sign games' driver, pre-filter, pair loop and single-column test.
#include "expand/sign_games_expansion.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "expand/ordered_chunks.h"
#include "expand/sign_games_steps.h"

namespace {

// The tests one column goes through, worked out once per run from the condition table, the
// working states and the remaining-condition flags: the loop stops before the first condition
// that no active condition follows, and skips the Link checks when that is the very first one.
struct TestPlan {
    std::vector<ColumnTest1X2> Tests;
    std::vector<int> Numbers;  // the condition of each test
    bool LinkChecks = true;
};

TestPlan MakeTestPlan(const SignConditionSetup& setup)
{
    TestPlan plan;
    for (const ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (setup.RemainingConditionFlags1X2[size_t(slot.Number - 1)] == 1) {
            if (slot.Number == ConditionTestTable1X2().front().Number)
                plan.LinkChecks = false;
            break;
        }
        if (setup.Tested(slot.Number, slot.OnlyGame) && setup.Tests[size_t(slot.Number)]) {
            plan.Tests.push_back(setup.Tests[size_t(slot.Number)]);
            plan.Numbers.push_back(slot.Number);
        }
    }
    return plan;
}

ColumnTestContext MakeContext(const SignConditionSetup& setup)
{
    ColumnTestContext ctx;
    ctx.CurrentGame = setup.Game;
    ctx.PositionCount = setup.PositionCount;
    ctx.Links.Copies = setup.Links;
    return ctx;
}

// The pair loop as a run sets it up: the steps of the tests in play, which of them screen a whole
// first-part entry at once and which still decide column by column (those that count on Links or
// recovery levels, and tests known only by their function), and the record bytes of each part.
struct LoopPlan {
    TestPlan Plan;
    std::vector<std::unique_ptr<ColumnStep1X2>> Steps;
    std::vector<const ColumnStep1X2*> Screens;
    std::vector<const ColumnStep1X2*> Exacts;
    // Column by column after the screens: some step needs it, or the Links and levels are checked.
    bool ExactPass = false;
    // 0, 1, ... second-part count - 1: the entries of a first-part entry before any screen.
    std::vector<uint32_t> AllSecond;
    // A part entry's bytes at their places in the 6-byte record (little-endian words: the first
    // part's byte low, the second part's high), so that a record is one OR and one store.
    std::vector<uint64_t> FirstRecordBits;
    std::vector<uint64_t> SecondRecordBits;
    // Where the consumer polls: every ProgressStep columns counted from the poll counter at the
    // start; none without the progress display.
    bool Polls = false;
    uint32_t Step = 1;
    uint32_t FirstPoll = 0;  // the loop's column index after which the first poll comes
    // The consumer hands accepted columns on one by one and needs each one's place.
    bool Positions = false;
};

uint64_t RecordBits(const PartColumnEntry& e, int shift)
{
    return (uint64_t(e.Masks[0]) << shift) | (uint64_t(e.Masks[1]) << (16 + shift)) |
           (uint64_t(e.Masks[2]) << (32 + shift));
}

// The whole plan of a run whose tests read nothing of a column but its counts of 1s, Xs and 2s: the
// verdict of every count triple, worked out once with the tests' own counting and the Link and level
// checks, so that a column is one addition and one lookup and no column is left to the exact pass.
class CountTableStep final : public ColumnStep1X2 {
public:
    CountTableStep(const std::vector<std::unique_ptr<ColumnStep1X2>>& steps, const TestPlan& plan,
                   ColumnTestContext ctx, std::span<const PartColumnEntry> first,
                   std::span<const PartColumnEntry> second)
    {
        NeedsExact = false;
        for (unsigned t = 0; t < SignCountTriples; ++t) {
            ctx.Links.ResetColumnCounters();
            bool pass = true;
            for (const auto& step : steps)
                if (!step->ExactOfCounts(t, ctx)) {
                    pass = false;
                    break;
                }
            verdict_[t] = pass && (!plan.LinkChecks || ctx.Links.ColumnChecksHold());
        }
        for (const PartColumnEntry& e : first)
            first_.push_back(SignCountsOf(e, false));
        for (const PartColumnEntry& e : second)
            second_.push_back(SignCountsOf(e, true));
    }

    size_t Screen(uint32_t first, const uint32_t* in, size_t count, uint32_t* out) const override
    {
        const SignCountsPartial a = first_[first];
        const SignCountsPartial* b = second_.data();
        size_t kept = 0;
        for (size_t k = 0; k < count; ++k) {
            const uint32_t j = in[k];
            out[kept] = j;
            kept += verdict_[a + b[j]];
        }
        return kept;
    }
    size_t ScreenColumns(const uint32_t* firsts, const uint32_t* seconds, const uint32_t* in, size_t count,
                         uint32_t* out) const override
    {
        const SignCountsPartial* a = first_.data();
        const SignCountsPartial* b = second_.data();
        size_t kept = 0;
        if (!in) {
            for (size_t k = 0; k < count; ++k) {
                out[kept] = uint32_t(k);
                kept += verdict_[a[firsts[k]] + b[seconds[k]]];
            }
            return kept;
        }
        for (size_t n = 0; n < count; ++n) {
            const uint32_t k = in[n];
            out[kept] = k;
            kept += verdict_[a[firsts[k]] + b[seconds[k]]];
        }
        return kept;
    }
    bool Exact(uint32_t, uint32_t, ColumnTestContext&) const override { return true; }

    CountTableVerdicts Tables() const { return {verdict_, first_, second_}; }

private:
    std::array<uint8_t, SignCountTriples> verdict_{};
    std::vector<SignCountsPartial> first_;
    std::vector<SignCountsPartial> second_;
};

// The step of each test in the plan: the kind's lean form when the slot still holds the kind's own
// test, else the test's function.
std::unique_ptr<ColumnStep1X2> StepFor(const SignConditionSetup& setup, int number, ColumnTest1X2 test,
                                       std::span<const PartColumnEntry> first, std::span<const PartColumnEntry> second)
{
    for (const ColumnStepKind1X2& kind : ColumnStepKinds1X2())
        if (kind.Number == number && kind.Test == test)
            return kind.Make(setup, first, second);
    return MakeFunctionStep1X2(test);
}

LoopPlan MakeLoopPlan(const SignGamesExpansionJob& job, const ExpansionRunState& state, bool positions)
{
    LoopPlan loop;
    const SignConditionSetup& setup = job.Conditions;
    loop.Plan = MakeTestPlan(setup);
    bool countsOnly = !loop.Plan.Tests.empty();
    for (size_t t = 0; t < loop.Plan.Tests.size(); ++t) {
        loop.Steps.push_back(StepFor(setup, loop.Plan.Numbers[t], loop.Plan.Tests[t], job.FirstPartColumns,
                                     job.SecondPartColumns));
        countsOnly = countsOnly && loop.Steps.back()->CountsOnly;
    }
    if (countsOnly) {
        loop.Steps.push_back(std::make_unique<CountTableStep>(loop.Steps, loop.Plan, MakeContext(setup),
                                                              job.FirstPartColumns, job.SecondPartColumns));
        loop.Screens.push_back(loop.Steps.back().get());
    } else {
        for (const auto& step : loop.Steps) {
            if (step->Screens)
                loop.Screens.push_back(step.get());
            if (step->NeedsExact)
                loop.Exacts.push_back(step.get());
        }
    }
    std::stable_sort(loop.Screens.begin(), loop.Screens.end(),
                     [](const ColumnStep1X2* a, const ColumnStep1X2* b) { return a->Cost < b->Cost; });
    const LinkWorkingCopies& links = setup.Links;
    loop.ExactPass = !countsOnly && (!loop.Exacts.empty() ||
                                     (loop.Plan.LinkChecks && (links.LinksInUse() || links.RecoveryLevelsInUse())));
    loop.AllSecond.resize(job.SecondPartColumns.size());
    for (size_t j = 0; j < loop.AllSecond.size(); ++j)
        loop.AllSecond[j] = uint32_t(j);
    for (const PartColumnEntry& e : job.FirstPartColumns)
        loop.FirstRecordBits.push_back(RecordBits(e, 0));
    for (const PartColumnEntry& e : job.SecondPartColumns)
        loop.SecondRecordBits.push_back(RecordBits(e, 8));
    loop.Polls = state.Switches.ProgressDisplayOn;
    loop.Step = std::max<uint32_t>(state.ProgressStep, 1);
    loop.FirstPoll = loop.Step - 1 - std::min(state.PollCounter, loop.Step - 1);
    loop.Positions = positions;
    return loop;
}

// A poll point inside a chunk: the chunk's column after which it comes, and the records accepted up
// to that column.
struct PollMark {
    uint32_t Column;
    uint32_t Records;
};

// The accepted columns of first-part entries Begin..End-1, as column-file records, in order.
// Each on cache lines of its own: the workers update neighbouring slots of the ring at once.
struct alignas(64) Chunk {
    uint32_t Begin = 0;
    uint32_t End = 0;
    // The columns the chunk stands for, tested or not: what the consumer counts as tried.
    uint32_t Columns = 0;
    // Room for every pair of the chunk and a word more, kept from chunk to chunk; RecordCount
    // records are valid.
    std::unique_ptr<uint8_t[]> Records;
    size_t Capacity = 0;
    size_t RecordCount = 0;
    std::vector<PollMark> Marks;
    // With LoopPlan::Positions, where each accepted column stands among the chunk's pairs.
    std::unique_ptr<uint32_t[]> Positions;
    size_t PositionCapacity = 0;
    // The second-part entries still in the running for the first-part entry under test.
    std::vector<uint32_t> Kept;
    bool Complete = false;
    bool OutOfMemory = false;
    // The records are in the column file already (ChunkPlacement), WriteFailed when that write
    // failed: the consumer's to set.
    bool InFile = false;
    bool WriteFailed = false;
};

// Where the chunks' records go in the column file: a chunk's place is known once every chunk before
// it is tested. The consumer, which takes the chunks in order, writes each chunk it reaches at its
// place, together with every later chunk already placed, in one write, while the testing threads go
// on testing: they never wait for the disk, and the consumer, which has nothing else to do while the
// file is the slower side, never waits for a thread that writes.
//
// A file takes writes that begin and end on its blocks (WriteAlignment) in big pages of the cache,
// and writes cut anywhere in small ones, which costs the disk's side half as much again. So each
// write ends on a block, and what is left of the last one is copied aside and goes out at the front
// of the next write: a chunk whose bytes are written or copied aside counts as written, and its slot
// can be filled again at once. The last chunk's write takes everything; Finish writes what a stopped
// run left aside.
class ChunkPlacement {
public:
    ChunkPlacement(ColumnFileWriter& file, uint64_t chunkCount)
        : file_(file), alignment_(file.WriteAlignment()), chunks_(chunkCount, nullptr), written_(chunkCount, NotWritten)
    {
        // Nothing is allocated while the chunks are tested.
        pending_.reserve(chunkCount);
        batch_.reserve(chunkCount);
        pieces_.reserve(chunkCount + 1);
        if (alignment_ > 0)
            held_.reset(new uint8_t[alignment_]);
    }

    // The consumer's, for chunk c, tested whole: writes it if no earlier write took it; then the
    // chunk says how that went.
    void Write(uint64_t c, Chunk& chunk)
    {
        while (written_[c] == NotWritten) {
            bool last = false;
            {
                std::lock_guard lock(mutex_);
                batch_.swap(pending_);
                last = frontier_ == chunks_.size();
            }
            if (batch_.empty())
                break;  // not placed: only a chunk tested whole and all before it are
            WriteBatch(last);
            batch_.clear();
        }
        chunk.InFile = true;
        chunk.WriteFailed = written_[c] != Written;
    }

    // Chunk c was tested whole, on any thread; it stays as it is until the consumer has taken it.
    void Tested(uint64_t c, Chunk& chunk)
    {
        std::lock_guard lock(mutex_);
        chunks_[c] = &chunk;
        while (frontier_ < chunks_.size() && chunks_[frontier_])
            pending_.push_back(frontier_++);
    }

    // Once no thread tests any more: writes what was copied aside. False when that or an earlier
    // write failed; RecordsInFile then tells how many placed records surely reached the file.
    bool Finish()
    {
        if (!failed_ && heldBytes_ > 0) {
            const std::span<const uint8_t> held(held_.get(), heldBytes_);
            if (file_.PlaceBytes(writtenBytes_, std::span(&held, 1)))
                writtenBytes_ += heldBytes_;
            else
                failed_ = true;
            heldBytes_ = 0;
        }
        return !failed_;
    }

    uint64_t RecordsInFile() const { return writtenBytes_ / ColumnRecordSize1X2; }

private:
    enum : uint8_t { NotWritten, Written, WriteFailed };

    std::span<const uint8_t> Bytes(uint64_t c) const
    {
        return {chunks_[c]->Records.get(), chunks_[c]->RecordCount * ColumnRecordSize1X2};
    }

    // The bytes copied aside and the batch's chunks, from writtenBytes_ on: written up to the last
    // block they reach (all of them for the last chunk, or where any write is as good), the rest
    // copied aside. Only the consumer is here.
    void WriteBatch(bool last)
    {
        const uint64_t start = writtenBytes_ + heldBytes_;  // where the batch's first chunk goes
        uint64_t end = start;
        for (uint64_t c : batch_)
            end += Bytes(c).size();
        uint64_t upTo = end;
        if (!last && alignment_ > 0) {
            const uint64_t base = file_.PlacedBase();
            const uint64_t boundary = (base + end) / alignment_ * alignment_;  // in the file
            upTo = boundary > base + writtenBytes_ ? boundary - base : writtenBytes_;
        }
        bool ok = !failed_;
        if (ok && upTo > writtenBytes_) {
            // What was aside always lies below the block boundary reached, so it goes out whole.
            pieces_.clear();
            if (heldBytes_ > 0)
                pieces_.emplace_back(held_.get(), heldBytes_);
            uint64_t at = start;
            for (uint64_t c : batch_) {
                const std::span<const uint8_t> bytes = Bytes(c);
                if (at < upTo && !bytes.empty())
                    pieces_.push_back(bytes.first(size_t(std::min<uint64_t>(bytes.size(), upTo - at))));
                at += bytes.size();
            }
            ok = file_.PlaceBytes(writtenBytes_, pieces_);
            if (ok) {
                writtenBytes_ = upTo;
                heldBytes_ = 0;
            }
        }
        if (ok) {
            // What the write did not reach goes aside for the next one.
            uint64_t at = start;
            for (uint64_t c : batch_) {
                const std::span<const uint8_t> bytes = Bytes(c);
                Hold(bytes.subspan(size_t(std::min<uint64_t>(bytes.size(), std::max(upTo, at) - at))));
                at += bytes.size();
            }
        } else {
            failed_ = true;
        }
        for (uint64_t c : batch_)
            written_[c] = ok ? Written : WriteFailed;
    }

    void Hold(std::span<const uint8_t> bytes)
    {
        if (bytes.empty())
            return;
        std::memcpy(held_.get() + heldBytes_, bytes.data(), bytes.size());
        heldBytes_ += bytes.size();
    }

    ColumnFileWriter& file_;
    const size_t alignment_;
    std::mutex mutex_;  // the testing threads' Tested beside the consumer
    std::vector<Chunk*> chunks_;     // the chunks tested, by number
    uint64_t frontier_ = 0;          // every chunk before it has its place
    std::vector<uint64_t> pending_;  // placed, not yet written
    // The consumer's: the chunks written or not, the batch being written, the placed bytes in the
    // file, those copied aside after them (less than a block), and whether a write failed.
    std::vector<uint8_t> written_;
    std::vector<uint64_t> batch_;
    std::vector<std::span<const uint8_t>> pieces_;
    std::unique_ptr<uint8_t[]> held_;
    uint64_t writtenBytes_ = 0;
    size_t heldBytes_ = 0;
    bool failed_ = false;
};

// The columns that the screens kept, decided one by one in the loop's order with the Link and
// recovery counting; the accepted stay in kept[], in order.
size_t ExactPass(const SignGamesExpansionJob& job, const LoopPlan& loop, ColumnTestContext& ctx, uint32_t i,
                 const uint32_t* in, size_t count, uint32_t* kept)
{
    const TestPlan& plan = loop.Plan;
    const PartColumnEntry f = job.FirstPartColumns[i];
    const PartColumnEntry* second = job.SecondPartColumns.data();
    size_t accepted = 0;
    for (size_t k = 0; k < count; ++k) {
        const uint32_t j = in[k];
        ctx.TestColumn = CombineParts(f, second[j]);
        ctx.Links.ResetColumnCounters();
        bool pass = true;
        for (const ColumnStep1X2* step : loop.Exacts)
            if (!step->Exact(i, j, ctx)) {
                pass = false;
                break;
            }
        kept[accepted] = j;
        accepted += pass && (!plan.LinkChecks || ctx.Links.ColumnChecksHold());
    }
    return accepted;
}

inline void PutRecord(uint8_t* out, uint64_t bits)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &bits, sizeof bits);  // the two bytes past the record are the next one's
    } else {
        for (int b = 0; b < 6; ++b)
            out[b] = uint8_t(bits >> (8 * b));
    }
}

template <class StopSeen>
void TestChunk(const SignGamesExpansionJob& job, const LoopPlan& loop, ColumnTestContext& ctx, Chunk& chunk,
               StopSeen stopSeen)
{
    const size_t secondCount = job.SecondPartColumns.size();
    chunk.RecordCount = 0;
    chunk.Marks.clear();
    chunk.Complete = false;
    chunk.OutOfMemory = false;
    chunk.InFile = false;
    chunk.Columns = (chunk.End - chunk.Begin) * uint32_t(secondCount);
    try {
        const size_t pairs = size_t(chunk.End - chunk.Begin) * secondCount;
        const size_t room = pairs * ColumnRecordSize1X2 + sizeof(uint64_t);
        if (chunk.Capacity < room) {
            chunk.Records.reset(new uint8_t[room]);
            chunk.Capacity = room;
        }
        if (loop.Positions && chunk.PositionCapacity < pairs) {
            chunk.Positions.reset(new uint32_t[pairs]);
            chunk.PositionCapacity = pairs;
        }
        chunk.Kept.resize(secondCount);
    } catch (const std::bad_alloc&) {
        chunk.OutOfMemory = true;
        return;
    }
    uint8_t* const records = chunk.Records.get();
    uint8_t* out = records;
    uint32_t* positions = chunk.Positions.get();
    uint32_t* const kept = chunk.Kept.data();
    const uint64_t* secondBits = loop.SecondRecordBits.data();
    // The next poll, as a column of this chunk.
    const uint64_t chunkStart = uint64_t(chunk.Begin) * secondCount;
    uint64_t nextPoll = UINT64_MAX;
    if (loop.Polls) {
        nextPoll = loop.FirstPoll;
        if (nextPoll < chunkStart)
            nextPoll += (chunkStart - nextPoll + loop.Step - 1) / loop.Step * loop.Step;
        nextPoll -= chunkStart;
    }
    uint32_t base = 0;
    for (uint32_t i = chunk.Begin; i < chunk.End; ++i, base += uint32_t(secondCount)) {
        if (stopSeen())
            return;
        const uint32_t* in = loop.AllSecond.data();
        size_t count = secondCount;
        for (const ColumnStep1X2* step : loop.Screens) {
            count = step->Screen(i, in, count, kept);
            in = kept;
        }
        if (loop.ExactPass) {
            count = ExactPass(job, loop, ctx, i, in, count, kept);
            in = kept;
        }
        const uint64_t firstBits = loop.FirstRecordBits[i];
        const uint32_t before = uint32_t((out - records) / ColumnRecordSize1X2);
        for (size_t k = 0; k < count; ++k, out += ColumnRecordSize1X2)
            PutRecord(out, firstBits | secondBits[in[k]]);
        if (positions) {
            for (size_t k = 0; k < count; ++k)
                *positions++ = base + in[k];
        }
        while (nextPoll < uint64_t(base) + secondCount) {
            const uint32_t at = uint32_t(nextPoll - base);
            uint32_t upTo = 0;
            while (upTo < count && in[upTo] <= at)
                ++upTo;
            chunk.Marks.push_back({uint32_t(nextPoll), before + upTo});
            nextPoll += loop.Step;
        }
    }
    chunk.RecordCount = size_t(out - records) / ColumnRecordSize1X2;
    chunk.Complete = true;
}

// The columns of a block of records: candidate k (of count) is first-part entry firsts[k] with
// second-part entry seconds[k], record places[k] of the block (ascending); the block's other records
// are no column of the forecast and are only counted. Each column is tested alone, in the block's
// order, into one chunk. pollCounter is the run's, at the block's first record.
void TestColumnList(const SignGamesExpansionJob& job, const LoopPlan& loop, ColumnTestContext& ctx,
                    const uint32_t* firsts, const uint32_t* seconds, const uint32_t* places, size_t count,
                    size_t blockRecords, uint32_t pollCounter, Chunk& chunk)
{
    chunk.RecordCount = 0;
    chunk.Marks.clear();
    chunk.Complete = false;
    chunk.OutOfMemory = false;
    chunk.Columns = uint32_t(blockRecords);
    try {
        const size_t room = count * ColumnRecordSize1X2 + sizeof(uint64_t);
        if (chunk.Capacity < room) {
            chunk.Records.reset(new uint8_t[room]);
            chunk.Capacity = room;
        }
        if (loop.Positions && chunk.PositionCapacity < count) {
            chunk.Positions.reset(new uint32_t[count]);
            chunk.PositionCapacity = count;
        }
        chunk.Kept.resize(count);
    } catch (const std::bad_alloc&) {
        chunk.OutOfMemory = true;
        return;
    }
    // screened together, then decided one by one where a step must
    uint32_t* const kept = chunk.Kept.data();
    size_t left = count;
    const uint32_t* in = nullptr;
    for (const ColumnStep1X2* step : loop.Screens) {
        left = step->ScreenColumns(firsts, seconds, in, left, kept);
        in = kept;
    }
    if (!in) {
        for (size_t k = 0; k < count; ++k)
            kept[k] = uint32_t(k);
    }
    if (loop.ExactPass) {
        size_t accepted = 0;
        for (size_t n = 0; n < left; ++n) {
            const uint32_t k = kept[n];
            uint32_t j = seconds[k];
            kept[accepted] = k;
            accepted += ExactPass(job, loop, ctx, firsts[k], &j, 1, &j);
        }
        left = accepted;
    }
    uint8_t* const records = chunk.Records.get();
    const uint64_t* firstBits = loop.FirstRecordBits.data();
    const uint64_t* secondBits = loop.SecondRecordBits.data();
    for (size_t n = 0; n < left; ++n)
        PutRecord(records + n * ColumnRecordSize1X2, firstBits[firsts[kept[n]]] | secondBits[seconds[kept[n]]]);
    if (loop.Positions) {
        uint32_t* positions = chunk.Positions.get();
        for (size_t n = 0; n < left; ++n)
            positions[n] = places[kept[n]];
    }
    if (loop.Polls) {
        size_t upTo = 0;
        for (uint64_t at = loop.Step - 1 - std::min(pollCounter, loop.Step - 1); at < blockRecords; at += loop.Step) {
            while (upTo < left && places[kept[upTo]] <= at)
                ++upTo;
            chunk.Marks.push_back({uint32_t(at), uint32_t(upTo)});
        }
    }
    chunk.RecordCount = left;
    chunk.Complete = true;
}

// The accept path and the counting of tried columns, on the engine thread, in column order.
class Consumer {
public:
    Consumer(const SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs)
        : job_(job), state_(state), out_(outputs), sw_(state.Switches)
    {
        countsOnly_ = job.Conditions.RemainingConditionFlags1X2[31] == 1;
        store_ = !countsOnly_ && sw_.ColumnBufferingOn && out_.Buffers;
        write_ = !countsOnly_ && sw_.WriteEachAcceptedColumn && out_.File;
        analyse_ = !countsOnly_ && sw_.AnalysisAllColumns && out_.Hooks;
        view_ = !countsOnly_ && sw_.ColumnViewOn && out_.Hooks;
        if (analyse_) {
            parts_ = out_.Hooks->NewAnalysisPart() != nullptr;
            analyse_ = !parts_;
        }
    }

    // Whether the chunks must say where each accepted column stands: it is handed on alone.
    bool OneByOne() const { return store_ || analyse_ || view_; }
    bool Writes() const { return write_; }
    // Whether the analysis counts each chunk's columns where it was tested, into a part of its own.
    bool AnalysisInParts() const { return parts_; }
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() const { return out_.Hooks->NewAnalysisPart(); }

    // The chunk's columns handed on; with the analysis in parts, its part is added when they were all
    // accepted, else those accepted go to the analysis one by one.
    bool Replay(const Chunk& chunk, const TAcceptedColumnCollector* part)
    {
        accepted_ = 0;
        inFile_ = chunk.InFile;
        writeFailed_ = chunk.WriteFailed;
        const bool goOn = ReplayChunk(chunk);
        if (parts_) {
            if (part && accepted_ == chunk.RecordCount)
                out_.Hooks->AddAnalysisPart(*part);
            else
                for (size_t a = 0; a < accepted_; ++a)
                    out_.Hooks->CollectAnalysis1X2(
                        ColumnBuffers::RecordMasks(chunk.Records.get() + a * ColumnRecordSize1X2));
        }
        return goOn;
    }

private:
    bool ReplayChunk(const Chunk& chunk)
    {
        const uint32_t total = chunk.Columns;
        if (!OneByOne())
            return ReplayWritten(chunk, total);
        const uint8_t* records = chunk.Records.get();
        const uint32_t* positions = chunk.Positions.get();
        uint32_t position = 0;
        for (size_t a = 0; a < chunk.RecordCount; ++a) {
            const uint32_t at = positions[a];
            if (!state_.CountColumnsTried(at - position))
                return false;
            if (!Accept(records + a * ColumnRecordSize1X2, 1))
                return false;
            if (!state_.CountColumnsTried(1))
                return false;
            position = at + 1;
        }
        return state_.CountColumnsTried(total - position);
    }

    // Only written and counted: the accepted columns up to a poll point go on at once, then the
    // columns tried up to it are counted, which polls.
    bool ReplayWritten(const Chunk& chunk, uint32_t total)
    {
        const uint8_t* records = chunk.Records.get();
        uint32_t position = 0;
        size_t a = 0;
        for (const PollMark& mark : chunk.Marks) {
            if (mark.Records > a && !Accept(records + a * ColumnRecordSize1X2, uint32_t(mark.Records - a)))
                return false;
            a = mark.Records;
            if (!state_.CountColumnsTried(mark.Column + 1 - position))
                return false;
            position = mark.Column + 1;
        }
        if (chunk.RecordCount > a && !Accept(records + a * ColumnRecordSize1X2, uint32_t(chunk.RecordCount - a)))
            return false;
        return state_.CountColumnsTried(total - position);
    }

    // False when handing a column on failed (the buffers or the file stopped the run) or the view
    // asked for a stop; that column is not counted. A stop asked from outside is seen at the next
    // poll point or chunk, so what was handed on is always counted with it.
    bool Accept(const uint8_t* records, uint32_t count)
    {
        if (store_ || analyse_ || view_) {
            for (uint32_t c = 0; c < count; ++c) {
                const uint8_t* r = records + size_t(c) * ColumnRecordSize1X2;
                const SignMasks column = ColumnBuffers::RecordMasks(r);
                if (store_ && !out_.Buffers->StoreColumn1X2(column))
                    return false;
                if (write_ && !Write(r, 1))
                    return false;
                if (analyse_)
                    out_.Hooks->CollectAnalysis1X2(column);
                if (view_ && !state_.ViewPageStep(
                                 job_.ViewPageSize, [&] { out_.Hooks->AddColumnToView(column); },
                                 [&] { out_.Hooks->ShowViewPage(state_); }))
                    return false;
                Count(1);
            }
            return true;
        }
        if (write_ && !Write(records, count))
            return false;
        Count(count);
        return true;
    }

    // To the file, or taken where they were placed already.
    bool Write(const uint8_t* records, uint32_t count)
    {
        if (!inFile_)
            return out_.File->WriteRecords(records, count);
        if (writeFailed_) {
            out_.File->FailPlacedRecords();
            return false;
        }
        return out_.File->TakePlacedRecords(count);
    }

    void Count(uint32_t count)
    {
        accepted_ += count;
        state_.Counters.AcceptedColumnCount += count;
        state_.Counters.AcceptedColumnsCost =
            AddCost(state_.Counters.AcceptedColumnsCost, uint64_t(count) * job_.CostPerColumn);
    }

    const SignGamesExpansionJob& job_;
    ExpansionRunState& state_;
    const SignGamesOutputs& out_;
    const ExpansionSwitches& sw_;
    bool countsOnly_ = false;
    bool store_ = false;
    bool write_ = false;
    bool analyse_ = false;
    bool view_ = false;
    bool parts_ = false;
    bool inFile_ = false;       // the chunk being replayed was placed in the file
    bool writeFailed_ = false;  // and that failed
    size_t accepted_ = 0;       // of the chunk being replayed
};

void ReportOutOfMemory(ExpansionRunState& state)
{
    state.Report(MessageErrorOk, BufferMemoryMessage());
    state.RequestStop(StopRun);
}

uint32_t ChunkEntries(const SignGamesExpansionJob& job)
{
    if (job.ChunkEntries > 0)
        return uint32_t(job.ChunkEntries);
    constexpr size_t columnsPerChunk = 32768;
    return uint32_t(std::max<size_t>(1, columnsPerChunk / std::max<size_t>(1, job.SecondPartColumns.size())));
}

// A slot of the chunks' ring: the chunk, and the test context and analysis part of whichever thread
// fills it, made on first use.
struct ChunkSlot {
    Chunk Result;
    std::unique_ptr<ColumnTestContext> Context;
    std::unique_ptr<TAcceptedColumnCollector> Part;
};

// The chunks tested on the workers (or on this thread), handed to the consumer in their order.
void RunChunks(const SignGamesExpansionJob& job, const LoopPlan& loop, ExpansionRunState& state, Consumer& consumer,
               uint32_t chunkEntries, int workers, ChunkPlacement* placement)
{
    const uint32_t firstCount = uint32_t(job.FirstPartColumns.size());
    const uint64_t chunkCount = (firstCount + chunkEntries - 1) / chunkEntries;
    RunOrderedChunks<ChunkSlot>(
        chunkCount, workers,
        [&](uint64_t c, ChunkSlot& slot, auto stopSeen) {
            Chunk& chunk = slot.Result;
            chunk.Begin = uint32_t(c) * chunkEntries;
            chunk.End = std::min(firstCount, chunk.Begin + chunkEntries);
            try {
                if (!slot.Context)
                    slot.Context = std::make_unique<ColumnTestContext>(MakeContext(job.Conditions));
                if (consumer.AnalysisInParts() && !slot.Part)
                    slot.Part = consumer.NewAnalysisPart();
            } catch (const std::bad_alloc&) {
                chunk.Complete = false;
                chunk.OutOfMemory = true;
                return;
            }
            TestChunk(job, loop, *slot.Context, chunk, stopSeen);
            if (slot.Part && chunk.Complete) {
                slot.Part->ClearPart();
                for (size_t a = 0; a < chunk.RecordCount; ++a)
                    slot.Part->Collect1X2(ColumnBuffers::RecordMasks(chunk.Records.get() + a * ColumnRecordSize1X2));
            }
            if (placement && chunk.Complete)
                placement->Tested(c, chunk);
        },
        [&](uint64_t c, ChunkSlot& slot) {
            const Chunk& chunk = slot.Result;
            if (chunk.OutOfMemory) {
                ReportOutOfMemory(state);
                return false;
            }
            if (!chunk.Complete)
                return false;
            if (placement)
                placement->Write(c, slot.Result);
            const bool goOn = consumer.Replay(chunk, slot.Part.get());
            state.Publish();
            return goOn;
        },
        // With the file written beside the tests the disk sets the pace: the testing threads may run
        // further ahead, so that the chunks waiting for it go out in bigger writes.
        [&] { return state.StopRequested(); }, placement ? OrderedChunkRoom{8} : OrderedChunkRoom{});
}

void CompactPartList(std::vector<PartColumnEntry>& list)
{
    auto zero = [](const PartColumnEntry& e) { return e.Masks[0] == 0 && e.Masks[1] == 0 && e.Masks[2] == 0; };
    list.erase(std::remove_if(list.begin(), list.end(), zero), list.end());
}

void PrefilterList(const SignConditionSetup& setup, std::vector<PartColumnEntry>& list, bool secondPart)
{
    std::vector<PartTest1X2> tests;
    const auto& functions = secondPart ? setup.SecondPartTests : setup.FirstPartTests;
    for (const PartTestSlot1X2& slot : PartTestTable1X2())
        if (setup.Tested(slot.Number, slot.OnlyGame) && functions[size_t(slot.Number)])
            tests.push_back(functions[size_t(slot.Number)]);
    if (tests.empty())
        return;

    const TestPlan plan = MakeTestPlan(setup);
    ColumnTestContext ctx = MakeContext(setup);
    PartTestContext part{ctx};
    part.SecondPart = secondPart;
    const bool thirteen = setup.PositionCount == 13;
    part.Width = secondPart ? setup.PositionCount - 8 : 8;
    part.TopMatchBit = uint16_t(secondPart ? (thirteen ? 16 : 8) : 0x80);
    if (SignTablesBuilt()) {
        const SignPatternTables& t = SignTables();
        part.Interruptions = secondPart ? (thirteen ? &t.Transitions5Table : &t.Transitions4Table) : &t.Transitions8Table;
    }
    const int shift = secondPart ? 8 : 0;
    for (PartColumnEntry& e : list) {
        ctx.TestColumn = {uint16_t(e.Masks[0] << shift), uint16_t(e.Masks[1] << shift), uint16_t(e.Masks[2] << shift)};
        ctx.Links.ResetColumnCounters();
        for (PartTest1X2 test : tests)
            if (!test(part)) {
                e = PartColumnEntry{{0, 0, 0}};
                break;
            }
    }
    CompactPartList(list);
}

}  // namespace

void PrefilterPartColumns1X2(SignGamesExpansionJob& job, ExpansionRunState& state)
{
    const uint64_t product = uint64_t(job.FirstPartColumns.size()) * job.SecondPartColumns.size();
    PrefilterList(job.Conditions, job.FirstPartColumns, false);
    PrefilterList(job.Conditions, job.SecondPartColumns, true);
    const uint64_t removed = product - uint64_t(job.FirstPartColumns.size()) * job.SecondPartColumns.size();
    state.Counters.ColumnsTried = uint32_t(removed);
    state.Counters.ProgressCells =
        uint16_t(std::min<uint64_t>(ProgressBarCells, removed / std::max<uint32_t>(state.ProgressStep, 1)));
    state.Publish();
}

void TestForecastColumns1X2(const SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs)
{
    if (job.FirstPartColumns.empty() || job.SecondPartColumns.empty())
        return;
    Consumer consumer(job, state, outputs);
    const LoopPlan loop = MakeLoopPlan(job, state, consumer.OneByOne());
    const uint32_t chunkEntries = ChunkEntries(job);
    const size_t chunkCount = (job.FirstPartColumns.size() + chunkEntries - 1) / chunkEntries;
    const int workers = int(std::min<size_t>(size_t(ExpansionThreadCount(job.Threads)), chunkCount));
    // Each chunk goes to its place in the file as the consumer reaches it, while the others are tested.
    std::optional<ChunkPlacement> placement;
    if (consumer.Writes() && outputs.File->BeginPlacedRecords())
        placement.emplace(*outputs.File, chunkCount);
    RunChunks(job, loop, state, consumer, chunkEntries, workers, placement ? &*placement : nullptr);
    if (placement) {
        // The counters say what the file holds: records whose bytes were held back for a write that
        // then failed were counted, but never arrived.
        if (!placement->Finish()) {
            const uint64_t missing = outputs.File->FailPlacedRecords(placement->RecordsInFile());
            ExpansionCounters& counters = state.Counters;
            counters.AcceptedColumnCount -= uint32_t(missing);
            if (counters.AcceptedColumnsCost != CostOverflowMark)
                counters.AcceptedColumnsCost -=
                    uint32_t(std::min<uint64_t>(counters.AcceptedColumnsCost, missing * job.CostPerColumn));
        }
        outputs.File->EndPlacedRecords();
    }
    state.Publish();
}

void ExpandSignGames(SignGamesExpansionJob& job, ExpansionRunState& state, const SignGamesOutputs& outputs)
{
    state.ProgressStep = uint32_t(std::clamp<int32_t>(job.ForecastColumnCount / 25, 1, 0xFFFF));
    const uint64_t product = uint64_t(job.FirstPartColumns.size()) * job.SecondPartColumns.size();
    PrefilterPartColumns1X2(job, state);
    if (!job.FirstPartColumns.empty() && !job.SecondPartColumns.empty())
        TestForecastColumns1X2(job, state, outputs);
    state.Counters.ColumnsTried = uint32_t(product);
    state.Publish();
}

void TestColumn1X2(const SignConditionSetup& setup, const PartColumnEntry& first, const PartColumnEntry& second,
                   ConditionResults1X2& results)
{
    SignColumnTester(setup).Test(first, second, results);
}

SignColumnTester::SignColumnTester(const SignConditionSetup& setup)
    : setup_(setup), ctx_(std::make_unique<ColumnTestContext>(MakeContext(setup)))
{
    ctx_->CountersReadAfterFailure = true;
}

SignColumnTester::~SignColumnTester() = default;

void SignColumnTester::Test(const PartColumnEntry& first, const PartColumnEntry& second, ConditionResults1X2& results)
{
    const SignConditionSetup& setup = setup_;
    ColumnTestContext* ctx = ctx_.get();
    ctx->TestColumn = CombineParts(first, second);
    ctx->Links.ResetColumnCounters();
    for (const ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        const ColumnTest1X2 test = setup.Tests[size_t(slot.Number)];
        if (setup.Tested(slot.Number, slot.OnlyGame) && test)
            results[size_t(slot.Number)] = test(*ctx) ? 1 : 0;
    }
    ctx->Links.RecordColumnChecks(results, ConditionLinks, ConditionCrossLinks, ConditionRecoveryLevels,
                                  setup.Links.LinkUpperBound >= 2);
}

struct SignColumnListLoop::Plan {
    LoopPlan Loop;
    ColumnTestContext Context;
    Chunk Result;
};

SignColumnListLoop::SignColumnListLoop(const SignGamesExpansionJob& job, ExpansionRunState& state,
                                       const SignGamesOutputs& outputs)
    : job_(job)
{
    const Consumer consumer(job, state, outputs);
    plan_ = std::make_unique<Plan>(Plan{MakeLoopPlan(job, state, consumer.OneByOne()), MakeContext(job.Conditions), {}});
}

SignColumnListLoop::~SignColumnListLoop() = default;

CountTableVerdicts SignColumnListLoop::Counts() const
{
    const LoopPlan& loop = plan_->Loop;
    if (loop.ExactPass || loop.Screens.size() != 1)
        return {};
    const auto* table = dynamic_cast<const CountTableStep*>(loop.Screens.front());
    return table ? table->Tables() : CountTableVerdicts{};
}

uint8_t* SignColumnListLoop::AcceptRoom(size_t count, ExpansionRunState& state)
{
    const LoopPlan& loop = plan_->Loop;
    Chunk& chunk = plan_->Result;
    try {
        if (chunk.Capacity < count * ColumnRecordSize1X2 + sizeof(uint64_t)) {
            chunk.Records.reset();
            chunk.Capacity = 0;
            chunk.Records.reset(new uint8_t[count * ColumnRecordSize1X2 + sizeof(uint64_t)]);
            chunk.Capacity = count * ColumnRecordSize1X2 + sizeof(uint64_t);
        }
        if (loop.Positions && chunk.PositionCapacity < count) {
            chunk.Positions.reset(new uint32_t[count]);
            chunk.PositionCapacity = count;
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(state);
        return nullptr;
    }
    return chunk.Records.get();
}

bool SignColumnListLoop::Accept(const uint32_t* places, size_t count, size_t blockRecords, ExpansionRunState& state,
                                const SignGamesOutputs& outputs)
{
    const LoopPlan& loop = plan_->Loop;
    Chunk& chunk = plan_->Result;
    chunk.RecordCount = 0;
    chunk.Marks.clear();
    chunk.Columns = uint32_t(blockRecords);
    if (loop.Positions)
        std::copy(places, places + count, chunk.Positions.get());
    if (loop.Polls) {
        size_t upTo = 0;
        for (uint64_t at = loop.Step - 1 - std::min(state.PollCounter, loop.Step - 1); at < blockRecords;
             at += loop.Step) {
            while (upTo < count && places[upTo] <= at)
                ++upTo;
            chunk.Marks.push_back({uint32_t(at), uint32_t(upTo)});
        }
    }
    chunk.RecordCount = count;
    chunk.Complete = true;
    Consumer consumer(job_, state, outputs);
    return consumer.Replay(chunk, nullptr) && !state.StopRequested();
}

bool SignColumnListLoop::Test(const uint32_t* firsts, const uint32_t* seconds, const uint32_t* places, size_t count,
                              size_t blockRecords, ExpansionRunState& state, const SignGamesOutputs& outputs)
{
    Chunk& chunk = plan_->Result;
    TestColumnList(job_, plan_->Loop, plan_->Context, firsts, seconds, places, count, blockRecords, state.PollCounter,
                   chunk);
    if (chunk.OutOfMemory) {
        ReportOutOfMemory(state);
        return false;
    }
    Consumer consumer(job_, state, outputs);
    return consumer.Replay(chunk, nullptr) && !state.StopRequested();
}

SignGamesExpansionJob SignGamesJobFromForecast(const ForecastTables1X2& tables,
                                               std::span<const PartColumnEntry> first,
                                               std::span<const PartColumnEntry> second,
                                               SignConditionSetup conditions, uint16_t costPerColumn)
{
    SignGamesExpansionJob job;
    job.Conditions = std::move(conditions);
    const auto firstEnd = first.begin() + std::min<ptrdiff_t>(tables.FirstPartColumnCount, ptrdiff_t(first.size()));
    const auto secondEnd = second.begin() + std::min<ptrdiff_t>(tables.SecondPartColumnCount, ptrdiff_t(second.size()));
    job.FirstPartColumns.assign(first.begin(), firstEnd);
    job.SecondPartColumns.assign(second.begin(), secondEnd);
    job.ForecastColumnCount = tables.ForecastColumnCount;
    job.CostPerColumn = costPerColumn;
    job.ViewPageSize = 4;
    return job;
}
