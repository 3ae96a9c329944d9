// The sign games' expansion: the column file against columns enumerated here, the threaded loop
// against the single one, stops, the accept path, the pre-filter and the single-column test.
#include "expand/sign_games_expansion.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <type_traits>

#include "expand/column_filter_1x2.h"
#include "expand/expansion_runner.h"
#include "core/game_tables.h"
#include "core/sign_tables.h"
#include "expand/presence_tests_1x2.h"
#include "expand/row_tests_1x2.h"
#include "tests/expand/recording_analysis_parts.h"
#include "tests/expand/two_links_three_levels.h"

namespace {

// Row sets as text, one character per row: '1', 'X', '2' fixed, 'a' 1X, 'b' 12, 'c' X2, 'T' all.
std::vector<uint8_t> Sets(std::string_view rows)
{
    std::vector<uint8_t> sets;
    for (char c : rows)
        sets.push_back(c == '1' ? 1 : c == 'X' ? 2 : c == '2' ? 4 : c == 'a' ? 3 : c == 'b' ? 5 : c == 'c' ? 6 : 7);
    return sets;
}

// Every combination of the rows from..to-1 (0-based), the first row slowest, signs 1, X, 2.
std::vector<PartColumnEntry> Parts(const std::vector<uint8_t>& sets, size_t from, size_t to)
{
    std::vector<PartColumnEntry> parts{PartColumnEntry{{0, 0, 0}}};
    for (size_t r = from; r < to; ++r) {
        std::vector<PartColumnEntry> next;
        for (const PartColumnEntry& p : parts)
            for (int s = 0; s < 3; ++s)
                if (sets[r] & (1 << s)) {
                    PartColumnEntry e = p;
                    e.Masks[s] |= uint8_t(1u << (r - from));
                    next.push_back(e);
                }
        parts = std::move(next);
    }
    return parts;
}

// The records of every column of the forecast, counted as a number in base 3 over the rows'
// signs with row 1 most significant: no part lists involved.
std::vector<uint8_t> ExpectedRecords(const std::vector<uint8_t>& sets, const std::function<bool(const SignMasks&)>& keep = {})
{
    std::vector<uint8_t> bytes;
    std::vector<int> digit(sets.size(), 0);
    std::vector<std::vector<int>> signs(sets.size());
    for (size_t r = 0; r < sets.size(); ++r)
        for (int s = 0; s < 3; ++s)
            if (sets[r] & (1 << s))
                signs[r].push_back(s);
    for (;;) {
        SignMasks m{};
        for (size_t r = 0; r < sets.size(); ++r)
            m[size_t(signs[r][size_t(digit[r])])] |= uint16_t(1u << r);
        if (!keep || keep(m)) {
            uint8_t rec[6];
            EncodeColumn1X2(m, rec);
            bytes.insert(bytes.end(), rec, rec + 6);
        }
        int r = int(sets.size()) - 1;
        while (r >= 0 && ++digit[size_t(r)] == int(signs[size_t(r)].size()))
            digit[size_t(r--)] = 0;
        if (r < 0)
            break;
    }
    return bytes;
}

std::array<uint16_t, ConditionNumberLimit1X2> NoStates()
{
    return {};
}

SignGamesExpansionJob Job(std::string_view rows, TGame game, uint16_t options = OptionWriteColumnFile,
                          std::array<uint16_t, ConditionNumberLimit1X2> states = NoStates())
{
    const std::vector<uint8_t> sets = Sets(rows);
    SignGamesExpansionJob job;
    job.Conditions = MakeSignConditionSetup(game, states, options);
    // Only the tests a case gives: none of the kinds registered by whatever ran before.
    job.Conditions.Tests.fill(nullptr);
    job.Conditions.FirstPartTests.fill(nullptr);
    job.Conditions.SecondPartTests.fill(nullptr);
    job.FirstPartColumns = Parts(sets, 0, 8);
    job.SecondPartColumns = Parts(sets, 8, sets.size());
    job.ForecastColumnCount = int32_t(job.FirstPartColumns.size() * job.SecondPartColumns.size());
    job.CostPerColumn = 800;
    return job;
}

struct RunResult {
    std::vector<uint8_t> Bytes;
    ExpansionCounters Counters;
    std::vector<EngineMessage> Messages;
};

// One run writing a memory column file (into sink when one is given), as the run of a sign game does.
RunResult Expand(SignGamesExpansionJob job, bool progress = false,
              std::function<void(ExpansionRunState&)> poll = {}, ColumnBuffers* buffers = nullptr,
              AcceptedColumnHooks1X2* hooks = nullptr, std::unique_ptr<TMemorySink> sink = nullptr)
{
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.WriteEachAcceptedColumn = true;
    state.Switches.ProgressDisplayOn = progress;
    state.Switches.ColumnBufferingOn = buffers != nullptr;
    state.Switches.AnalysisAllColumns = hooks != nullptr;
    state.Switches.ColumnViewOn = hooks != nullptr;
    state.PollHook = std::move(poll);
    if (!sink)
        sink = std::make_unique<TMemorySink>();
    TMemorySink* memory = sink.get();
    ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state), 4096);
    ExpandSignGames(job, state, SignGamesOutputs{&writer, buffers, hooks});
    const uint16_t flags = ColumnFileFlags(job.Conditions.Game, OptionWriteColumnFile, 0);
    if (state.StopRequested())
        writer.CloseStoppedColumnFile(flags);
    else
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, flags);
    return {memory->Bytes(), state.Counters, state.TakeMessages()};
}

uint32_t TrailerCount(const std::vector<uint8_t>& bytes)
{
    return DecodeTrailer(std::span<const uint8_t, 6>(bytes.data() + bytes.size() - 6, 6)).ColumnCount;
}

std::vector<uint8_t> Records(const std::vector<uint8_t>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end() - 6);
}

TEST(SignGamesExpansion, ColumnFileHoldsEveryColumnInOrder)
{
    struct Case {
        std::string_view rows;
        TGame game;
    };
    const Case cases[] = {
        {"1111111111111", TGame::Totocalcio},
        {"T111111111111", TGame::Totocalcio},
        {"111111111111T", TGame::Totocalcio},
        {"aXbc2T1T2a1Tb", TGame::Totocalcio},
        {"TTTTTTTT11111", TGame::Totocalcio},
        {"11111111TTTTT", TGame::Totocalcio},
        {"TaTbTcTaTbTc", TGame::Totip},
        {"cccccccccccc", TGame::Totip},
    };
    for (const Case& c : cases) {
        const SignGamesExpansionJob job = Job(c.rows, c.game);
        const RunResult r = Expand(job);
        const std::vector<uint8_t> expected = ExpectedRecords(Sets(c.rows));
        ASSERT_EQ(Records(r.Bytes), expected) << c.rows;
        const uint32_t columns = uint32_t(expected.size() / 6);
        EXPECT_EQ(TrailerCount(r.Bytes), columns);
        EXPECT_EQ(r.Bytes[r.Bytes.size() - 2], c.game == TGame::Totocalcio ? 13 : 12);
        EXPECT_EQ(r.Counters.AcceptedColumnCount, columns);
        EXPECT_EQ(r.Counters.AcceptedColumnsCost, columns * 800);
        EXPECT_EQ(r.Counters.ColumnsTried, columns);
        EXPECT_TRUE(r.Messages.empty());
    }
}

// A stand-in for a condition: refuses the columns with an odd number of 1s. It reads only the
// context, as every condition test does, so the workers may share it.
bool EvenOnes(ColumnTestContext& ctx)
{
    return std::popcount(unsigned(ctx.TestColumn[0])) % 2 == 0;
}

bool EvenOnesColumn(const SignMasks& m)
{
    return std::popcount(unsigned(m[0])) % 2 == 0;
}

SignGamesExpansionJob JobWithEvenOnes(std::string_view rows, int k = 7)
{
    auto states = NoStates();
    states[size_t(k)] = 1;
    SignGamesExpansionJob job = Job(rows, TGame::Totocalcio, OptionWriteColumnFile, states);
    job.Conditions.Tests[size_t(k)] = EvenOnes;
    return job;
}

TEST(SignGamesExpansion, ThreadsGiveTheBytesAndCountersOfOneLoop)
{
    for (bool withCondition : {false, true}) {
        for (bool progress : {false, true}) {
            SignGamesExpansionJob job = withCondition ? JobWithEvenOnes("TTTTTTTTTTT11") : Job("TTTTTTTTTTT11",
                TGame::Totocalcio);
            job.Threads = 1;
            const RunResult single = Expand(job, progress);
            for (int threads : {2, 5, 16}) {
                for (int chunk : {0, 1, 7}) {
                    job.Threads = threads;
                    job.ChunkEntries = chunk;
                    const RunResult multi = Expand(job, progress);
                    ASSERT_EQ(multi.Bytes, single.Bytes) << threads << " threads, chunk " << chunk;
                    ASSERT_EQ(multi.Counters, single.Counters);
                }
            }
            if (withCondition) {
                EXPECT_EQ(Records(single.Bytes), ExpectedRecords(Sets("TTTTTTTTTTT11"), EvenOnesColumn));
            } else {
                EXPECT_EQ(single.Counters.AcceptedColumnCount, 177147u);
            }
            EXPECT_EQ(single.Counters.ColumnsTried, 177147u);
            if (progress) {
                EXPECT_EQ(single.Counters.ProgressCells, 25);
            }
        }
    }
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// On disk too: the threads write their chunks where they belong, and the file that replaces an
// older one is the single loop's, byte for byte.
TEST(SignGamesExpansion, ThreadsOnTheFullThirteenTriples)
{
    SignGamesExpansionJob job = JobWithEvenOnes("TTTTTTTTTTTTT");
    job.Threads = 1;
    const RunResult single = Expand(job, true);
    EXPECT_EQ(Records(single.Bytes), ExpectedRecords(Sets("TTTTTTTTTTTTT"), EvenOnesColumn));
    job.Threads = 8;
    const RunResult multi = Expand(job, true);
    EXPECT_EQ(multi.Bytes, single.Bytes);
    EXPECT_EQ(multi.Counters, single.Counters);
    EXPECT_EQ(single.Counters.ColumnsTried, 1594323u);

    const std::string path = testing::TempDir() + "/threads-" + std::to_string(::getpid()) + ".SCH";
    std::ofstream(path, std::ios::binary) << "older";
    SignGamesExpansionJob onDisk = job;
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.WriteEachAcceptedColumn = true;
    state.Switches.ProgressDisplayOn = true;
    ColumnFileWriter writer(TFileSink::Create(path, false), 6, StopRunOnWriteFailure(state));
    ExpandSignGames(onDisk, state, SignGamesOutputs{&writer, nullptr, nullptr});
    EXPECT_TRUE(writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13));
    EXPECT_EQ(ReadFile(path), single.Bytes);
    std::remove(path.c_str());
}

// A disk that fails one write, wherever it falls, and then has room again (for the trailer): the
// message comes once, the run stops, and the file holds whole records of the single loop in order,
// as many as the trailer and the accepted count say, however many chunks the threads had written
// beyond. When the file would replace an older one, no file is kept.
class FailOnceAtSink : public TMemorySink {
public:
    FailOnceAtSink(uint64_t at, bool replaces, size_t alignment = 0)
        : TMemorySink(UINT64_MAX, alignment), at_(at), replaces_(replaces)
    {
    }
    bool Write(const uint8_t* data, size_t count) override
    {
        return Fails(BytesWritten(), count) ? TMemorySink::Write(data, size_t(at_ - BytesWritten())) && false
                                            : TMemorySink::Write(data, count);
    }
    bool WriteAt(uint64_t offset, const uint8_t* data, size_t count) override
    {
        return !Fails(offset, count) && TMemorySink::WriteAt(offset, data, count);
    }
    // Nothing of a failed write of several pieces arrives, not even the pieces before the failing
    // byte.
    bool WritePiecesAt(uint64_t offset, std::span<const std::span<const uint8_t>> pieces) override
    {
        uint64_t count = 0;
        for (std::span<const uint8_t> piece : pieces)
            count += piece.size();
        return !Fails(offset, size_t(count)) && TMemorySink::WritePiecesAt(offset, pieces);
    }
    bool ReplacesExisting() const override { return replaces_; }

private:
    bool Fails(uint64_t offset, size_t count)
    {
        std::lock_guard lock(mutex_);
        const bool fails = !failed_ && offset <= at_ && at_ < offset + count;
        failed_ = failed_ || fails;
        return fails;
    }
    std::mutex mutex_;
    uint64_t at_;
    bool replaces_;
    bool failed_ = false;
};

TEST(SignGamesExpansion, AWriteThatFailsLeavesWholeRecordsInOrder)
{
    const std::vector<uint8_t> all = ExpectedRecords(Sets("TTTTTTTTTTTTT"), EvenOnesColumn);
    for (int threads : {1, 8}) {
        for (uint64_t at : {uint64_t(0), uint64_t(6 * 40000 + 3), uint64_t(all.size() / 2), uint64_t(all.size() - 1)}) {
            for (auto [replaces, alignment] : {std::pair{false, size_t(0)}, std::pair{true, size_t(0)},
                                               std::pair{false, size_t(4096)}, std::pair{true, size_t(4096)}}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, failing at " << at << (replaces ? ", replacing" : "")
                                                << ", blocks of " << alignment);
                SignGamesExpansionJob job = JobWithEvenOnes("TTTTTTTTTTTTT");
                job.Threads = threads;
                ExpansionRunState state;
                state.ResetExpansionState();
                state.Switches.WriteEachAcceptedColumn = true;
                state.Switches.ProgressDisplayOn = true;
                auto sink = std::make_unique<FailOnceAtSink>(at, replaces, alignment);
                FailOnceAtSink* memory = sink.get();
                ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state));
                ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
                EXPECT_TRUE(state.StopRequested());
                EXPECT_FALSE(writer.CloseStoppedColumnFile(13));
                EXPECT_EQ(state.TakeMessages(), (std::vector<EngineMessage>{{MessageErrorOk, "Errore registrando le colonne."}}));
                ASSERT_TRUE(memory->Finished());
                if (replaces) {
                    EXPECT_FALSE(memory->Kept());
                    continue;
                }
                ASSERT_TRUE(memory->Kept());
                const std::vector<uint8_t> records = Records(memory->Bytes());
                EXPECT_LE(records.size(), at);
                EXPECT_EQ(records.size() % 6, 0u);
                EXPECT_TRUE(std::equal(records.begin(), records.end(), all.begin()));
                EXPECT_EQ(TrailerCount(memory->Bytes()), records.size() / 6);
                EXPECT_EQ(state.Counters.AcceptedColumnCount, records.size() / 6);
            }
        }
    }
}

// A sink that takes writes best in blocks, as a file does, and keeps in ends where each placed
// write ended.
class BlockSink : public TMemorySink {
public:
    BlockSink(size_t alignment, std::vector<uint64_t>& ends) : TMemorySink(UINT64_MAX, alignment), ends_(ends) {}
    bool WritePiecesAt(uint64_t offset, std::span<const std::span<const uint8_t>> pieces) override
    {
        uint64_t end = offset;
        for (std::span<const uint8_t> piece : pieces)
            end += piece.size();
        {
            std::lock_guard lock(mutex_);
            ends_.push_back(end);
        }
        return TMemorySink::WritePiecesAt(offset, pieces);
    }

private:
    std::mutex mutex_;
    std::vector<uint64_t>& ends_;
};

struct BlockRun {
    RunResult Run;
    std::vector<uint64_t> Ends;
};

BlockRun ExpandInBlocks(const SignGamesExpansionJob& job, size_t alignment, int stopAtPoll = 0)
{
    BlockRun r;
    int polls = 0;
    std::function<void(ExpansionRunState&)> poll;
    if (stopAtPoll > 0)
        poll = [&polls, stopAtPoll](ExpansionRunState& s) {
            if (++polls == stopAtPoll)
                s.RequestStop();
        };
    r.Run = Expand(job, true, poll, nullptr, nullptr, std::make_unique<BlockSink>(alignment, r.Ends));
    return r;
}

// Writes that end on the sink's blocks, what does not fill a block held back for the next write:
// the file is the single loop's on any number of threads, with any size of chunk, with blocks that
// are not a multiple of a record or bigger than the whole file; every write but the last ends on a
// block; and a stop still ends the run with the file whole up to where it stopped.
TEST(SignGamesExpansion, WritesEndingOnBlocksGiveTheFileOfOneLoop)
{
    SignGamesExpansionJob job = JobWithEvenOnes("TTTTTTTTTTT11");
    job.Threads = 1;
    const RunResult single = Expand(job, true);
    ASSERT_EQ(Records(single.Bytes), ExpectedRecords(Sets("TTTTTTTTTTT11"), EvenOnesColumn));
    for (size_t alignment : {size_t(4096), size_t(1009), size_t(1) << 22}) {
        for (int threads : {1, 3, 8}) {
            for (int chunk : {0, 1}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, chunk " << chunk << ", blocks of " << alignment);
                job.Threads = threads;
                job.ChunkEntries = chunk;
                const BlockRun r = ExpandInBlocks(job, alignment);
                EXPECT_EQ(r.Run.Bytes, single.Bytes);
                EXPECT_EQ(r.Run.Counters, single.Counters);
                ASSERT_FALSE(r.Ends.empty());
                for (size_t w = 0; w + 1 < r.Ends.size(); ++w)
                    EXPECT_EQ(r.Ends[w] % alignment, 0u) << "write " << w;
                EXPECT_EQ(r.Ends.back(), single.Bytes.size() - 6);
            }
        }
    }
    const std::vector<uint8_t> all = ExpectedRecords(Sets("TTTTTTTTTTTTT"), EvenOnesColumn);
    for (int threads : {1, 8}) {
        SCOPED_TRACE(testing::Message() << "stopped, " << threads << " threads");
        SignGamesExpansionJob big = JobWithEvenOnes("TTTTTTTTTTTTT");
        big.Threads = threads;
        const BlockRun r = ExpandInBlocks(big, 4096, 10);
        const std::vector<uint8_t> records = Records(r.Run.Bytes);
        ASSERT_GT(records.size(), 0u);
        ASSERT_LT(records.size(), all.size());
        EXPECT_TRUE(std::equal(records.begin(), records.end(), all.begin()));
        EXPECT_EQ(TrailerCount(r.Run.Bytes), records.size() / 6);
        EXPECT_EQ(r.Run.Counters.AcceptedColumnCount, records.size() / 6);
    }
}

// A stop at a poll point: the run ends there, and the file holds a prefix of the full result with a
// trailer that counts it.
TEST(SignGamesExpansion, StopInTheMiddleLeavesAConsistentFile)
{
    const std::vector<uint8_t> all = ExpectedRecords(Sets("TTTTTTTTTTTTT"), EvenOnesColumn);
    for (int threads : {1, 8}) {
        SignGamesExpansionJob job = JobWithEvenOnes("TTTTTTTTTTTTT");
        job.Threads = threads;
        int polls = 0;
        const RunResult r = Expand(job, true, [&polls](ExpansionRunState& s) {
            if (++polls == 10)
                s.RequestStop();
        });
        EXPECT_EQ(polls, 10);
        const std::vector<uint8_t> records = Records(r.Bytes);
        ASSERT_GT(records.size(), 0u);
        ASSERT_LT(records.size(), all.size());
        EXPECT_TRUE(std::equal(records.begin(), records.end(), all.begin()));
        EXPECT_EQ(TrailerCount(r.Bytes), records.size() / 6);
        EXPECT_EQ(r.Counters.AcceptedColumnCount, records.size() / 6);
        EXPECT_EQ(r.Counters.ProgressCells, 10);
    }
}

// The run on its own thread, stopped from this one while it runs: it answers quickly, the file is
// consistent and ExpansionRunning is cleared.
TEST(SignGamesExpansion, StopFromTheWindowThread)
{
    ExpansionRunState state;
    std::vector<uint8_t> bytes;
    std::atomic<bool> started{false};
    {
        ExpansionRunner runner(state);
        auto run = [&bytes, &started](ExpansionRunState& s) {
            s.ResetExpansionState();
            s.Switches.WriteEachAcceptedColumn = true;
            s.Switches.ProgressDisplayOn = true;
            // Slows every column a little so that the stop arrives in the middle.
            SignGamesExpansionJob job = Job("TTTTTTTTTTTTT", TGame::Totocalcio);
            job.Conditions.WorkingStates[30] = 1;
            job.Conditions.Tests[30] = [](ColumnTestContext& ctx) {
                unsigned x = ctx.TestColumn[0];
                for (int i = 0; i < 200; ++i)
                    x = x * 31 + 7;
                return x != 1u || ctx.TestColumn[0] != 0xFFFF;  // always true: masks have 13 bits
            };
            BuildRemainingConditionFlags1X2(job.Conditions, OptionWriteColumnFile);
            job.Threads = 4;
            auto sink = std::make_unique<TMemorySink>();
            TMemorySink* memory = sink.get();
            ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(s));
            started = true;
            ExpandSignGames(job, s, SignGamesOutputs{&writer, nullptr, nullptr});
            if (s.StopRequested())
                writer.CloseStoppedColumnFile(13);
            else
                writer.WriteColumnFileTrailer(s.Counters.AcceptedColumnCount, 13);
            bytes = memory->Bytes();
        };
        ASSERT_TRUE(runner.Start(run));
        EXPECT_TRUE(state.ExpansionRunning);
        EXPECT_FALSE(runner.Start(run));
        while (runner.Snapshot().AcceptedColumnCount < 1000 && state.ExpansionRunning)
            std::this_thread::yield();
        EXPECT_TRUE(started);
        const auto asked = std::chrono::steady_clock::now();
        runner.RequestStop();
        EXPECT_TRUE(runner.WaitFor(std::chrono::seconds(20)));
        const auto answered = std::chrono::steady_clock::now() - asked;
        EXPECT_LT(answered, std::chrono::seconds(2));  // far less without the sanitizers
    }
    EXPECT_FALSE(state.ExpansionRunning);
    ASSERT_GE(bytes.size(), 6u);
    const std::vector<uint8_t> records = Records(bytes);
    EXPECT_EQ(TrailerCount(bytes), records.size() / 6);
    EXPECT_EQ(state.Snapshot().AcceptedColumnCount, records.size() / 6);
    const std::vector<uint8_t> all = ExpectedRecords(Sets("TTTTTTTTTTTTT"));
    ASSERT_LE(records.size(), all.size());
    EXPECT_TRUE(std::equal(records.begin(), records.end(), all.begin()));
}

TEST(SignGamesExpansion, RunnerClearsTheFlagWhenARunRunsOutOfMemory)
{
    ExpansionRunState state;
    ExpansionRunner runner(state);
    ASSERT_TRUE(runner.Start([](ExpansionRunState&) { throw std::bad_alloc(); }));
    runner.Wait();
    EXPECT_FALSE(state.ExpansionRunning);
    EXPECT_TRUE(state.StopRequested());
    EXPECT_EQ(state.TakeMessages().at(0).Text, "Memoria insufficiente: sistema troppo grande.");
}

TEST(SignGamesExpansion, CostThatOverflowsIsMarked)
{
    SignGamesExpansionJob job = Job("TTTTTTTTTTTTT", TGame::Totocalcio, 0);
    job.CostPerColumn = 65535;  // 1,594,323 x 65,535 lire does not fit
    const RunResult r = Expand(job);
    EXPECT_EQ(r.Counters.AcceptedColumnsCost, CostOverflowMark);
    EXPECT_EQ(AddCost(CostOverflowMark, 0), CostOverflowMark);
    EXPECT_EQ(AddCost(CostOverflowMark - 1, 1), CostOverflowMark);
    EXPECT_EQ(AddCost(100, 23), 123u);
}

TEST(SignGamesExpansion, NothingLeftToUseTheColumnForCountsOnly)
{
    // No option bit that uses the accepted column: entry 31 is 1 and nothing is written.
    const RunResult r = Expand(Job("TT11111111111", TGame::Totocalcio, OptionProgress));
    EXPECT_EQ(r.Counters.AcceptedColumnCount, 9u);
    EXPECT_EQ(r.Bytes.size(), 6u);
}

// Buffering with a limit of one block and no pass to empty it: the 3001st column stops the run
// before it is written, and the file counts the 3000 that were.
TEST(SignGamesExpansion, BufferLimitStopsTheRunWithAConsistentFile)
{
    SignGamesExpansionJob job = Job("TTTTTTTTT1111", TGame::Totocalcio, OptionWriteColumnFile | OptionReduce);
    job.Threads = 3;
    RunResult result;
    {
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ColumnBufferingOn = true;
        ColumnBuffers buffers(state);
        buffers.SetLimits({1, 42000, 1ull << 40});
        buffers.InitColumnBuffers(TGame::Totocalcio);
        auto sink = std::make_unique<TMemorySink>();
        TMemorySink* memory = sink.get();
        ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state));
        ExpandSignGames(job, state, SignGamesOutputs{&writer, &buffers, nullptr});
        ASSERT_TRUE(state.StopRequested());
        writer.CloseStoppedColumnFile(13 | 0x20);
        EXPECT_EQ(buffers.StoredColumnCount, 3000u);
        EXPECT_EQ(state.Counters.AcceptedColumnCount, 3000u);
        result.Bytes = memory->Bytes();
        result.Messages = state.TakeMessages();
    }
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_EQ(result.Messages[0].Text, "Memoria insufficiente: sistema troppo grande.");
    EXPECT_EQ(TrailerCount(result.Bytes), 3000u);
    EXPECT_EQ(result.Bytes.size(), 3000u * 6 + 6);
}

// The analysis and the view see every accepted column in order; a stop while a page is shown ends
// the run with the column just shown not counted.
class RecordingHooks : public AcceptedColumnHooks1X2 {
public:
    std::vector<SignMasks> analysed, viewed;
    int pages = 0;
    int stopAtPage = 0;
    void CollectAnalysis1X2(const SignMasks& m) override { analysed.push_back(m); }
    void AddColumnToView(const SignMasks& m) override { viewed.push_back(m); }
    void ShowViewPage(ExpansionRunState& s) override
    {
        if (++pages == stopAtPage)
            s.RequestStop();
    }
};

TEST(SignGamesExpansion, AnalysisAndViewSeeTheColumnsInOrder)
{
    const std::vector<uint8_t> expected = ExpectedRecords(Sets("aaaaaaaaaa111"));
    RecordingHooks hooks;
    SignGamesExpansionJob job = Job("aaaaaaaaaa111", TGame::Totocalcio,
                                    OptionWriteColumnFile | OptionAnalysis | OptionView);
    job.Threads = 4;
    job.ChunkEntries = 3;
    const RunResult r = Expand(job, true, {}, nullptr, &hooks);
    ASSERT_EQ(hooks.analysed.size(), 1024u);
    EXPECT_EQ(hooks.viewed, hooks.analysed);
    EXPECT_EQ(hooks.pages, 256);
    for (size_t i = 0; i < hooks.analysed.size(); ++i) {
        uint8_t rec[6];
        EncodeColumn1X2(hooks.analysed[i], rec);
        ASSERT_TRUE(std::equal(rec, rec + 6, expected.begin() + ptrdiff_t(i * 6)));
    }

    RecordingHooks stopping;
    stopping.stopAtPage = 3;
    const RunResult s = Expand(job, true, {}, nullptr, &stopping);
    EXPECT_EQ(stopping.viewed.size(), 12u);
    EXPECT_EQ(s.Counters.AcceptedColumnCount, 11u);
    EXPECT_EQ(TrailerCount(s.Bytes), 12u);  // the file says what it holds: the shown column was written
}

// Counted in parts on the testing threads, the analysis still gets every accepted column once, in
// the file's order: the chunks accepted whole as their parts, and when the view stops the run, the
// columns of that chunk counted before the stop one by one.
class PartsHooks1X2 : public RecordingPartsHooks<AcceptedColumnHooks1X2> {
public:
    int pages = 0;
    int stopAtPage = 0;
    void CollectAnalysis1X2(const SignMasks& m) override { Record(RecordedSigns(m)); }
    void ShowViewPage(ExpansionRunState& s) override
    {
        if (++pages == stopAtPage)
            s.RequestStop();
    }
};

TEST(SignGamesExpansion, AnalysisInPartsCountsEachAcceptedColumnOnce)
{
    const std::vector<uint8_t> records = ExpectedRecords(Sets("aaaaaaaaaa111"));
    std::vector<RecordedColumn> expected;
    for (size_t at = 0; at < records.size(); at += 6)
        expected.emplace_back(records.begin() + ptrdiff_t(at), records.begin() + ptrdiff_t(at + 6));
    SignGamesExpansionJob job = Job("aaaaaaaaaa111", TGame::Totocalcio,
                                    OptionWriteColumnFile | OptionAnalysis | OptionView);
    job.Threads = 4;
    job.ChunkEntries = 3;
    PartsHooks1X2 hooks;
    Expand(job, true, {}, nullptr, &hooks);
    EXPECT_EQ(hooks.Analysed, expected);
    EXPECT_GT(hooks.PartsAdded, 1);

    // Chunks of 12 columns: the third page, which shows the last column of the first chunk, ends the
    // run there.
    PartsHooks1X2 stopping;
    stopping.stopAtPage = 3;
    const RunResult s = Expand(job, true, {}, nullptr, &stopping);
    ASSERT_EQ(s.Counters.AcceptedColumnCount, 11u);
    EXPECT_EQ(stopping.PartsAdded, 0);
    EXPECT_EQ(stopping.Analysed, std::vector<RecordedColumn>(expected.begin(), expected.begin() + 11));
}

// Part tests: a first-part test that refuses the parts whose match 1 is "2" removes them from
// the list in order; the combinations they made count as tried at once.
bool FirstMatchNotTwo(PartTestContext& part)
{
    return part.SecondPart || (part.Column.TestColumn[2] & 1) == 0;
}
bool LastMatchNotX(PartTestContext& part)
{
    return !part.SecondPart || (part.Column.TestColumn[1] & 0x1000) == 0;
}

TEST(SignGamesExpansion, PrefilterRemovesPartsAndKeepsTheOrder)
{
    auto states = NoStates();
    states[ConditionPresences1X2] = 1;
    states[ConditionInterruptions1X2] = 1;
    SignGamesExpansionJob job = Job("TTTTTTTT1111T", TGame::Totocalcio, OptionWriteColumnFile, states);
    job.Conditions.FirstPartTests[ConditionPresences1X2] = FirstMatchNotTwo;
    job.Conditions.SecondPartTests[ConditionInterruptions1X2] = LastMatchNotX;
    ExpansionRunState state;
    job.ForecastColumnCount = 6561 * 3;
    state.ProgressStep = 6561 * 3 / 25;
    SignGamesExpansionJob filtered = job;
    PrefilterPartColumns1X2(filtered, state);
    EXPECT_EQ(filtered.FirstPartColumns.size(), 4374u);
    EXPECT_EQ(filtered.SecondPartColumns.size(), 2u);
    EXPECT_EQ(state.Counters.ColumnsTried, 6561u * 3 - 4374u * 2);
    EXPECT_EQ(state.Counters.ProgressCells, 13);  // 10935 removed, 787 columns a cell
    std::vector<PartColumnEntry> kept = Parts(Sets("TTTTTTTT1111T"), 0, 8);
    std::erase_if(kept, [](const PartColumnEntry& e) { return (e.Masks[2] & 1) != 0; });
    ASSERT_EQ(filtered.FirstPartColumns.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_TRUE(std::equal(kept[i].Masks, kept[i].Masks + 3, filtered.FirstPartColumns[i].Masks)) << i;

    const RunResult r = Expand(job);
    EXPECT_EQ(Records(r.Bytes), ExpectedRecords(Sets("TTTTTTTT1111T"), [](const SignMasks& m) {
                  return (m[2] & 1) == 0 && (m[1] & 0x1000) == 0;
              }));
    EXPECT_EQ(r.Counters.ColumnsTried, 6561u * 3);
}

TEST(SignGamesExpansion, PrefilterThatEmptiesAListTestsNothing)
{
    auto states = NoStates();
    states[ConditionConsecutiveness1X2] = 1;
    SignGamesExpansionJob job = Job("2TTTTTTT11111", TGame::Totocalcio, OptionWriteColumnFile, states);
    job.Conditions.FirstPartTests[ConditionConsecutiveness1X2] = FirstMatchNotTwo;
    const RunResult r = Expand(job);
    EXPECT_EQ(r.Counters.AcceptedColumnCount, 0u);
    EXPECT_EQ(r.Counters.ColumnsTried, 2187u);
    EXPECT_EQ(r.Bytes.size(), 6u);
}

// The order of the tests and where testing stops.
std::vector<int>& Calls()
{
    static std::vector<int> calls;
    return calls;
}
template <int K, bool Pass>
bool Recording(ColumnTestContext&)
{
    Calls().push_back(K);
    return Pass;
}

TEST(SignGamesExpansion, RemainingConditionFlags)
{
    auto states = NoStates();
    states[4] = 1;
    SignConditionSetup setup = MakeSignConditionSetup(TGame::Totocalcio, states, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(setup.RemainingConditionFlags1X2[size_t(i)], 0) << i;
    for (int i = 4; i <= 31; ++i)
        EXPECT_EQ(setup.RemainingConditionFlags1X2[size_t(i)], 1) << i;
    for (uint16_t bit : {OptionWriteColumnFile, OptionCondense, OptionAnalysis, OptionView, OptionReduce})
        EXPECT_EQ(MakeSignConditionSetup(TGame::Totocalcio, states, bit).RemainingConditionFlags1X2[31], 0) << bit;
    for (uint16_t bit : {OptionProgress, OptionReport, OptionSound, OptionAutoFast})
        EXPECT_EQ(MakeSignConditionSetup(TGame::Totocalcio, states, bit).RemainingConditionFlags1X2[31], 1) << bit;
    states[31] = 1;
    setup = MakeSignConditionSetup(TGame::Totip, states, 0);
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(setup.RemainingConditionFlags1X2[size_t(i)], 0) << i;
}

TEST(SignGamesExpansion, TestsRunInTheirOrderAndOnlyForTheirGame)
{
    for (TGame game : {TGame::Totocalcio, TGame::Totip}) {
        auto states = NoStates();
        for (int k : {3, 9, 26, 27, 28, 30})
            states[size_t(k)] = 1;
        SignGamesExpansionJob job = Job(game == TGame::Totocalcio ? "1111111111111" : "111111111111", game,
                                        OptionWriteColumnFile, states);
        job.Conditions.Tests[3] = Recording<3, true>;
        job.Conditions.Tests[9] = Recording<9, true>;
        job.Conditions.Tests[26] = Recording<26, true>;
        job.Conditions.Tests[27] = Recording<27, true>;
        job.Conditions.Tests[28] = Recording<28, true>;
        job.Conditions.Tests[30] = Recording<30, false>;
        job.Threads = 1;
        Calls().clear();
        const RunResult r = Expand(job);
        EXPECT_EQ(Calls(), game == TGame::Totocalcio ? (std::vector<int>{3, 9, 26, 27, 30}) : (std::vector<int>{3, 9,
            28, 30}));
        EXPECT_EQ(r.Counters.AcceptedColumnCount, 0u);

        // A failing test stops the column: nothing after it runs.
        job.Conditions.Tests[9] = Recording<9, false>;
        Calls().clear();
        Expand(job);
        EXPECT_EQ(Calls(), (std::vector<int>{3, 9}));
    }
}

TEST(SignGamesExpansion, SingleColumnTestRecordsEveryVerdict)
{
    auto states = NoStates();
    for (int k : {2, 4, 5, 26, 28})
        states[size_t(k)] = 1;
    SignConditionSetup setup = MakeSignConditionSetup(TGame::Totocalcio, states, 0);
    setup.Tests[2] = Recording<2, false>;
    setup.Tests[4] = Recording<4, true>;
    setup.Tests[5] = Recording<5, false>;
    setup.Tests[26] = Recording<26, true>;
    setup.Tests[28] = Recording<28, false>;
    ConditionResults1X2 results;
    results.fill(2);
    Calls().clear();
    TestColumn1X2(setup, PartColumnEntry{{0xFF, 0, 0}}, PartColumnEntry{{0x1F, 0, 0}}, results);
    EXPECT_EQ(Calls(), (std::vector<int>{2, 4, 5, 26}));
    EXPECT_EQ(results[2], 0);
    EXPECT_EQ(results[4], 1);
    EXPECT_EQ(results[5], 0);
    EXPECT_EQ(results[26], 1);
    EXPECT_EQ(results[28], 2);  // Totip's test in a Totocalcio run keeps what it held
    EXPECT_EQ(results[3], 2);
    EXPECT_EQ(results[32], 2);  // no Link numbered 1 or more
}

// The thread count follows the CPUs the thread may run on, unless a job or VELMAR_THREADS says.
TEST(SignGamesExpansion, ThreadCountFollowsTheAllowedCpus)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed))
            cpus.push_back(c);
    const char* before = std::getenv("VELMAR_THREADS");
    const std::string kept = before ? before : "";
    unsetenv("VELMAR_THREADS");
    EXPECT_EQ(ExpansionThreadCount(0), int(cpus.size()));
    for (size_t n : {size_t(1), size_t(2)}) {
        if (n > cpus.size())
            continue;
        cpu_set_t fewer;
        CPU_ZERO(&fewer);
        for (size_t i = 0; i < n; ++i)
            CPU_SET(cpus[i], &fewer);
        ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
        EXPECT_EQ(AllowedCpuCount(), int(n));
        EXPECT_EQ(ExpansionThreadCount(0), int(n));
        // the threads the engine starts inherit the mask
        int seen = 0;
        std::thread([&seen] { seen = AllowedCpuCount(); }).join();
        EXPECT_EQ(seen, int(n));
        setenv("VELMAR_THREADS", "3", 1);
        EXPECT_EQ(ExpansionThreadCount(0), 3);
        unsetenv("VELMAR_THREADS");
        EXPECT_EQ(ExpansionThreadCount(5), 5);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    if (before)
        setenv("VELMAR_THREADS", kept.c_str(), 1);

    const std::pair<const char*, std::optional<int>> settings[] = {
        {"1", 1}, {"12", 12}, {"256", 256}, {nullptr, std::nullopt}, {"", std::nullopt}, {"0", std::nullopt},
        {"257", std::nullopt}, {"-2", std::nullopt}, {" 4", std::nullopt}, {"4x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, value] : settings)
        EXPECT_EQ(ThreadCountSetting(text), value) << (text ? text : "(unset)");
}

// The lean steps of the presences and CPD formulas against the same tests called for every column
// (through functions of their own, which the loop knows only as functions): the same bytes and
// counters whatever the compiled forms hold, on one thread and several, one by one or in blocks.
bool PresencesByFunction(ColumnTestContext& ctx)
{
    return TestPresences1X2(ctx);
}
bool CPDByFunction(ColumnTestContext& ctx)
{
    return TestCPDFormula1X2(ctx);
}

struct CompiledCase {
    const char* name;
    std::function<void(TCompiledPresences1X2&, TCompiledCPDFormula1X2&)> fill;
    bool links = false;
};

void Rows(TCompiledPresences1X2& p, int sign, std::initializer_list<int> counts, uint8_t verdict = 1)
{
    for (int c : counts)
        p.PresenceAllowed[size_t(sign)][size_t(c)] = verdict;
    p.PresenceInUse[size_t(sign)] = 1;
}

// Every column of the forecast shuffled, with records that are no column of it among them (two signs
// on a match, a sign beyond the game's matches, a sign outside the match's forecast), filtered by the
// job's tests in blocks of 1000 records; and what that filter must write: the records of the file that
// the expansion accepted, in the file's order.
struct ShuffledFilter {
    std::vector<uint8_t> Written;
    std::vector<uint8_t> Expected;
    ExpansionCounters Counters;
    uint32_t Records = 0;
    std::vector<SignMasks> Analysed;
};

ShuffledFilter FilterShuffled(const SignGamesExpansionJob& job, std::string_view rows,
                              const std::vector<uint8_t>& accepted, bool oneByOne)
{
    const std::vector<uint8_t> sets = Sets(rows);
    std::vector<std::array<uint8_t, 6>> file;
    const std::vector<uint8_t> all = ExpectedRecords(sets);
    for (size_t at = 0; at < all.size(); at += 6)
        file.push_back({all[at], all[at + 1], all[at + 2], all[at + 3], all[at + 4], all[at + 5]});
    uint32_t seed = 12345;
    for (size_t i = file.size(); i > 1; --i) {
        seed = seed * 134775813u + 1;
        std::swap(file[i - 1], file[(seed >> 8) % i]);
    }
    const uint16_t inGame = uint16_t((1u << rows.size()) - 1);
    for (size_t at : {size_t(3), file.size() / 2, file.size() - 1}) {
        std::array<uint8_t, 6> odd = file[at];
        odd[0] |= 1;  // 1 and X on the first match
        odd[2] |= 1;
        file.insert(file.begin() + ptrdiff_t(at), odd);
        std::array<uint8_t, 6> beyond = file[at + 1];
        beyond[1] |= uint8_t((inGame + 1) >> 8);  // 1 on the match after the last
        file.insert(file.begin() + ptrdiff_t(at), beyond);
    }
    // columns of the game with a sign their forecast does not give: an accepted column with that sign
    // swapped onto a match that lacks it, its counts of 1s, Xs and 2s as they were
    auto signOf = [](const std::array<uint8_t, 6>& r, size_t m) {
        for (int sign = 0; sign < 3; ++sign)
            if (r[size_t(2 * sign) + (m >= 8)] & (1u << (m % 8)))
                return sign;
        return -1;
    };
    auto put = [](std::array<uint8_t, 6>& r, size_t m, int sign) {
        for (int w = 0; w < 3; ++w)
            r[size_t(2 * w) + (m >= 8)] &= uint8_t(~(1u << (m % 8)));
        r[size_t(2 * sign) + (m >= 8)] |= uint8_t(1u << (m % 8));
    };
    for (size_t a = 0; a + 6 <= accepted.size() && a < 60; a += 6)
        for (size_t m = 0; m < rows.size(); ++m)
            for (int sign = 0; sign < 3; ++sign) {
                std::array<uint8_t, 6> outside{};
                std::copy(accepted.begin() + ptrdiff_t(a), accepted.begin() + ptrdiff_t(a + 6), outside.begin());
                if (sets[m] & (1u << sign))
                    continue;
                for (size_t other = 0; other < rows.size(); ++other)
                    if (other != m && signOf(outside, other) == sign) {
                        put(outside, other, signOf(outside, m));
                        put(outside, m, sign);
                        file.insert(file.begin() + ptrdiff_t((a * 7 + m * 31) % file.size()), outside);
                        break;
                    }
            }
    std::set<std::array<uint8_t, 6>> kept;
    for (size_t at = 0; at < accepted.size(); at += 6)
        kept.insert({accepted[at], accepted[at + 1], accepted[at + 2], accepted[at + 3], accepted[at + 4],
                     accepted[at + 5]});
    ShuffledFilter result;
    result.Records = uint32_t(file.size());
    for (const auto& r : file)
        if (kept.count(r))
            result.Expected.insert(result.Expected.end(), r.begin(), r.end());

    std::array<uint8_t, ForecastRowsMax> rowSets{};
    std::copy(sets.begin(), sets.end(), rowSets.begin());
    ColumnFilter1X2 filter(job, rowSets);
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.WriteEachAcceptedColumn = true;
    state.Switches.ProgressDisplayOn = true;
    state.Switches.AnalysisAllColumns = oneByOne;
    state.ProgressStep = 77;
    RecordingHooks hooks;
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* memory = sink.get();
    ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state), 4096);
    std::vector<uint8_t> bytes;
    for (const auto& r : file)
        bytes.insert(bytes.end(), r.begin(), r.end());
    for (size_t at = 0; at < file.size(); at += 1000) {
        const size_t count = std::min<size_t>(1000, file.size() - at);
        if (!filter.FilterRecords(bytes.data() + at * 6, count, state,
                                  SignGamesOutputs{&writer, nullptr, oneByOne ? &hooks : nullptr}))
            break;
    }
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
    result.Written = Records(memory->Bytes());
    result.Counters = state.Counters;
    result.Analysed = hooks.analysed;
    return result;
}

TEST(SignGamesExpansion, LeanStepsGiveWhatTheTestsGiveColumnByColumn)
{
    const CompiledCase cases[] = {
        {"rows only", [](auto& p, auto&) { Rows(p, 0, {4, 5, 6, 7}); Rows(p, 1, {2, 3, 4, 5}); }},
        {"formulas before the rows",
         [](auto& p, auto& cpd) {
             Rows(p, 2, {1, 2, 3});
             p.PresenceFormulaCount = 2;
             p.PresenceFormulas[0] = {9, 3, 1, 0};
             p.PresenceFormulas[1] = {10, 2, 1, 0};
             cpd.OrderTable1X2.fill(0);
             for (int e : {8, 17, 18, 24, 25, 26})
                 cpd.OrderTable1X2[size_t(e)] = 1;
         }},
        {"formulas alone", [](auto& p, auto&) {
             p.PresenceFormulaCount = 2;
             p.PresenceFormulas[0] = {5, 4, 4, 0};  // Totocalcio
             p.PresenceFormulas[1] = {4, 4, 4, 0};  // Totip
         }},
        {"Links and levels",
         [](auto& p, auto& cpd) {
             for (int c = 0; c <= 13; ++c)
                 p.PresenceAllowed[0][size_t(c)] = p.PresenceAllowed[1][size_t(c)] = 0x80;
             Rows(p, 0, {4, 5, 6, 7, 8, 9}, 0x81);
             Rows(p, 0, {3}, 0x82);
             p.PresenceLink[0] = 1;
             Rows(p, 1, {2, 3, 4, 5, 6, 7}, 0x81);
             p.PresenceLink[1] = 2;
             Rows(p, 2, {1, 2, 3, 4, 6});
             Rows(p, 2, {5}, 3);
             p.PresenceFormulaCount = 2;
             p.PresenceFormulas[0] = {9, 3, 1, 0};
             p.PresenceFormulas[1] = {10, 2, 1, 3};
             cpd.OrderTable1X2.fill(0);
             for (int e : {8, 17, 24, 25, 26})
                 cpd.OrderTable1X2[size_t(e)] = 1;
             cpd.OrderTable1X2[18] = 4;
         },
         true},
        {"a level past 36 and a linked order", [](auto& p, auto& cpd) {
             Rows(p, 1, {3, 4, 5});
             Rows(p, 1, {6}, 40);
             for (int e = 0; e < 27; ++e)
                 cpd.OrderTable1X2[size_t(e)] = uint8_t(e % 3 == 0 ? 0x81 : e % 3 == 1 ? 2 : 1);
         }},
    };
    const std::string_view forecasts[] = {"TTTTTTTTaTT1T", "TTaTbTcTTT1T"};
    for (const CompiledCase& c : cases) {
        for (std::string_view rows : forecasts) {
            const TGame game = rows.size() == 13 ? TGame::Totocalcio : TGame::Totip;
            CompiledPresences1X2() = TCompiledPresences1X2{};
            CompiledCPDFormula1X2().OrderTable1X2.fill(1);  // every order, unless the case says
            c.fill(CompiledPresences1X2(), CompiledCPDFormula1X2());
            auto states = NoStates();
            states[ConditionPresences1X2] = 1;
            states[ConditionCPDFormula1X2] = 1;
            SignGamesExpansionJob lean = Job(rows, game, OptionWriteColumnFile, states);
            if (c.links)
                lean.Conditions.Links = TwoLinksThreeLevels(2);
            SignGamesExpansionJob byFunction = lean;
            lean.Conditions.Tests[ConditionPresences1X2] = TestPresences1X2;
            lean.Conditions.Tests[ConditionCPDFormula1X2] = TestCPDFormula1X2;
            byFunction.Conditions.Tests[ConditionPresences1X2] = PresencesByFunction;
            byFunction.Conditions.Tests[ConditionCPDFormula1X2] = CPDByFunction;
            byFunction.Threads = 1;
            const RunResult expected = Expand(byFunction, true);
            ASSERT_GT(expected.Counters.AcceptedColumnCount, 0u) << c.name;
            ASSERT_LT(expected.Counters.AcceptedColumnCount, byFunction.FirstPartColumns.size() *
                                                                 byFunction.SecondPartColumns.size())
                << c.name;
            for (int threads : {1, 3}) {
                lean.Threads = threads;
                const RunResult r = Expand(lean, true);
                ASSERT_EQ(r.Bytes, expected.Bytes) << c.name << ", " << rows << ", " << threads << " threads";
                EXPECT_EQ(r.Counters, expected.Counters) << c.name;
                RecordingHooks hooks;
                const RunResult oneByOne = Expand(lean, true, {}, nullptr, &hooks);
                EXPECT_EQ(oneByOne.Bytes, expected.Bytes) << c.name;
                EXPECT_EQ(hooks.analysed.size(), expected.Counters.AcceptedColumnCount) << c.name;
            }
            // a file of the same columns in any order: each column alone, the same verdicts
            for (bool oneByOne : {false, true}) {
                const ShuffledFilter f = FilterShuffled(lean, rows, Records(expected.Bytes), oneByOne);
                ASSERT_EQ(f.Written, f.Expected) << c.name << ", " << rows;
                EXPECT_EQ(f.Counters.AcceptedColumnCount, expected.Counters.AcceptedColumnCount) << c.name;
                EXPECT_EQ(f.Written.size(), size_t(expected.Counters.AcceptedColumnCount) * 6) << c.name;
                EXPECT_EQ(f.Counters.ColumnsTried, f.Records) << c.name;
                if (oneByOne) {
                    ASSERT_EQ(f.Analysed.size(), f.Written.size() / 6) << c.name;
                    for (size_t a = 0; a < f.Analysed.size(); ++a)
                        ASSERT_EQ(f.Analysed[a], ColumnBuffers::RecordMasks(f.Written.data() + 6 * a)) << c.name;
                }
            }
        }
    }
    CompiledPresences1X2() = TCompiledPresences1X2{};
    CompiledCPDFormula1X2() = TCompiledCPDFormula1X2{};
}

// The lean steps of the row conditions and sign sequences against the same tests called for every
// column: each kind alone and all twelve at once (their Link and recovery counting in the loop's
// order), with plain verdicts and with linked rows and levels, rows drawn at random.
template <ColumnTest1X2 Test>
bool ByFunction(ColumnTestContext& ctx)
{
    return Test(ctx);
}

struct Draw {
    uint32_t seed;
    int linkedRows = 0;  // of the case so far
    unsigned operator()(unsigned below)
    {
        seed = seed * 134775813u + 1;
        return (seed >> 16) % below;
    }
};

// Rows in use at random. Plain: each value allowed or not. With Links: the case's first row in use
// on Link 1 (OneLinkThreeLevels), its values held or not (some also with a level); another row's
// values allowed, refused or allowed with a level.
template <class Form>
void DrawRows(Form& form, Draw& draw, unsigned refusedPercent, bool links)
{
    form = Form{};
    for (int r = 0; r < Form::Rows; ++r) {
        if (draw(100) >= 60)
            continue;
        form.InUse[size_t(r)] = 1;
        const bool linked = links && draw.linkedRows++ == 0;
        form.Link[size_t(r)] = linked ? 1 : 0;
        for (int v = 0; v < Form::Values; ++v) {
            const unsigned d = draw(100);
            uint8_t verdict = d < refusedPercent ? 0 : 1;
            if (linked)
                verdict = d < refusedPercent ? 0x80 : d < 90 ? 0x81 : uint8_t(0x82 + draw(2));
            else if (links && d >= 90)
                verdict = uint8_t(2 + draw(3));
            form.Allowed[size_t(r)][size_t(v)] = verdict;
        }
    }
}

// Link 1 of TwoLinksThreeLevels alone: its one row held; the three levels.
LinkWorkingCopies OneLinkThreeLevels()
{
    LinkWorkingCopies copies = TwoLinksThreeLevels(2);
    auto limits = std::make_shared<LinkLimitTables>(*copies.Limits);
    limits->LinksInUse = {1};
    copies.Limits = limits;
    return copies;
}

struct RowKindCase {
    const char* name;
    int number;
    ColumnTest1X2 test;
    ColumnTest1X2 byFunction;
    void (*draw)(Draw&, unsigned, bool);
    void (*clear)();
};

const SignMasks previousWinningColumn{0x0123, 0x0C18, 0x12C4};

template <class Form, Form& (*Compiled)(), ColumnTest1X2 Test>
RowKindCase RowKind(const char* name, int number)
{
    return {name, number, Test, ByFunction<Test>,
            [](Draw& d, unsigned refused, bool links) {
                DrawRows(Compiled(), d, refused, links);
                if constexpr (std::is_same_v<Form, TCompiledRepetitions1X2>)
                    Compiled().Previous = &previousWinningColumn;
            },
            [] { Compiled() = Form{}; }};
}

std::vector<RowKindCase> RowKinds()
{
    return {
        RowKind<TCompiledConsecutiveness1X2, CompiledConsecutiveness1X2, TestConsecutiveness1X2>(
            "consecutiveness", ConditionConsecutiveness1X2),
        RowKind<TCompiledInterruptions1X2, CompiledInterruptions1X2, TestInterruptions1X2>(
            "interruptions", ConditionInterruptions1X2),
        RowKind<TCompiledSymmetries1X2, CompiledSymmetries1X2, TestSymmetries1X2>("symmetries",
                                                                                   ConditionSymmetries1X2),
        RowKind<TCompiledParallels1X2, CompiledParallels1X2, TestParallels1X2>("parallels", ConditionParallels1X2),
        RowKind<TCompiledSymmetriesPlusParallels1X2, CompiledSymmetriesPlusParallels1X2,
                TestSymmetriesPlusParallels1X2>("symmetries plus parallels", ConditionSymmetriesPlusParallels1X2),
        RowKind<TCompiledCircularConvergence1X2, CompiledCircularConvergence1X2, TestCircularConvergence1X2>(
            "circular convergence", ConditionCircularConvergence1X2),
        RowKind<TCompiledRepetitions1X2, CompiledRepetitions1X2, TestRepetitions1X2>("repetitions",
                                                                                     ConditionRepetitions1X2),
        RowKind<TCompiledMonoSequenceCount1X2, CompiledMonoSequenceCount1X2, TestMonoSequenceCount1X2>(
            "one-sign sequences", ConditionMonoSequenceCount1X2),
        RowKind<TCompiledMonoSequenceLength1X2, CompiledMonoSequenceLength1X2, TestMonoSequenceLength1X2>(
            "sequence lengths", ConditionMonoSequenceLength1X2),
        RowKind<TCompiledPairSequences1X2, CompiledPairSequences1X2, TestPairSequences1X2>("pairs",
                                                                                           ConditionPairSequences1X2),
        RowKind<TCompiledTripleSequences1X2, CompiledTripleSequences1X2, TestTripleSequences1X2>(
            "triples", ConditionTripleSequences1X2),
        RowKind<TCompiledQuadSequences1X2, CompiledQuadSequences1X2, TestQuadSequences1X2>(
            "quadruples", ConditionQuadSequences1X2),
    };
}

TEST(SignGamesExpansion, LeanRowStepsGiveWhatTheTestsGiveColumnByColumn)
{
    ASSERT_TRUE(BuildGameTables());
    const std::vector<RowKindCase> kinds = RowKinds();
    struct Case {
        std::string name;
        std::vector<const RowKindCase*> kinds;
        unsigned refusedPercent;
        bool links;
    };
    std::vector<Case> cases;
    for (const RowKindCase& k : kinds) {
        cases.push_back({k.name, {&k}, 25, false});
        cases.push_back({std::string(k.name) + " with Links and levels", {&k}, 15, true});
    }
    std::vector<const RowKindCase*> all;
    for (const RowKindCase& k : kinds)
        all.push_back(&k);
    cases.push_back({"all kinds", all, 2, false});
    cases.push_back({"all kinds with Links and levels", all, 2, true});

    const std::string_view forecasts[] = {"TTT1TaT1TTTT1", "TT1TaTT1TTTT"};
    Draw draw{4242};
    for (const Case& c : cases) {
        // The rows drawn must keep some columns and refuse others, on one game at least.
        int mixed = 0;
        for (std::string_view rows : forecasts) {
            const TGame game = rows.size() == 13 ? TGame::Totocalcio : TGame::Totip;
            EnsurePatternTables(int(rows.size()));
            auto states = NoStates();
            draw.linkedRows = 0;
            for (const RowKindCase* k : c.kinds) {
                k->draw(draw, c.refusedPercent, c.links);
                states[size_t(k->number)] = 1;
            }
            SignGamesExpansionJob lean = Job(rows, game, OptionWriteColumnFile, states);
            if (c.links)
                lean.Conditions.Links = OneLinkThreeLevels();
            SignGamesExpansionJob byFunction = lean;
            for (const RowKindCase* k : c.kinds) {
                lean.Conditions.Tests[size_t(k->number)] = k->test;
                byFunction.Conditions.Tests[size_t(k->number)] = k->byFunction;
            }
            byFunction.Threads = 1;
            const RunResult expected = Expand(byFunction, true);
            const size_t all = byFunction.FirstPartColumns.size() * byFunction.SecondPartColumns.size();
            mixed += expected.Counters.AcceptedColumnCount > 0 && expected.Counters.AcceptedColumnCount < all;
            for (int threads : {1, 3}) {
                lean.Threads = threads;
                const RunResult r = Expand(lean, true);
                ASSERT_EQ(r.Bytes, expected.Bytes) << c.name << ", " << rows << ", " << threads << " threads";
                EXPECT_EQ(r.Counters, expected.Counters) << c.name;
            }
        }
        EXPECT_GT(mixed, 0) << c.name;
        for (const RowKindCase* k : c.kinds)
            k->clear();
    }
}

// Columns read from a file come as one entry per part and may hold any bits: the lean steps see
// matches 1..13 only, as the tests do.
TEST(SignGamesExpansion, LeanStepsReadOnlyTheMatchesOfTheGame)
{
    CompiledPresences1X2() = TCompiledPresences1X2{};
    Rows(CompiledPresences1X2(), 0, {4, 5, 6});
    Rows(CompiledPresences1X2(), 1, {0, 1, 2, 3});
    auto states = NoStates();
    states[ConditionPresences1X2] = 1;
    uint32_t seed = 1717;
    auto draw = [&seed] {
        seed = seed * 134775813u + 1;
        return uint8_t(seed >> 24);
    };
    for (int column = 0; column < 300; ++column) {
        SignGamesExpansionJob lean = Job("1111111111111", TGame::Totocalcio, OptionWriteColumnFile, states);
        lean.FirstPartColumns = {PartColumnEntry{{draw(), draw(), draw()}}};
        lean.SecondPartColumns = {PartColumnEntry{{draw(), draw(), draw()}}};
        SignGamesExpansionJob byFunction = lean;
        lean.Conditions.Tests[ConditionPresences1X2] = TestPresences1X2;
        byFunction.Conditions.Tests[ConditionPresences1X2] = PresencesByFunction;
        ASSERT_EQ(Expand(lean).Bytes, Expand(byFunction).Bytes) << column;
    }
    CompiledPresences1X2() = TCompiledPresences1X2{};
}

}  // namespace
