// The filter of a Tris ticket file, a block of tickets at a time through the lean steps, against the
// same file filtered a ticket at a time through the tests' own functions: random systems of every
// condition kind, the file in its order and shuffled, with tickets that are no tris of the forecast;
// every output the loop feeds, the polls, a stop and a failed write.
#include "expand/column_filter_tris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/column_file.h"
#include "expand/column_file_filter.h"
#include "tests/expand/fail_once_sink.h"
#include "tests/expand/random_tris_systems.h"

namespace {

using Ticket = std::array<uint8_t, 16>;

void PutHorse(Ticket& t, int placing, int horse)
{
    const unsigned bit = 1u << (horse <= 15 ? horse - 1 : horse - 16);
    const size_t at = size_t(placing * 4 + (horse <= 15 ? 0 : 2));
    t[at] = uint8_t(t[at] | (bit & 0xFF));
    t[at + 1] = uint8_t(t[at + 1] | (bit >> 8));
}

// Every ordered tris of the 30 horses as a single ticket, and among them tickets that are none or
// that hold more than the tris: a second horse in a placing, a horse twice, a spare bit past the
// fifteen horses of a word, another bet type and multiplier.
std::vector<Ticket> FileTickets(bool shuffled)
{
    std::vector<Ticket> file;
    int k = 0;
    for (int f = 1; f <= 30; ++f)
        for (int s = 1; s <= 30; ++s)
            for (int t = 1; t <= 30; ++t) {
                if (f == s || f == t || s == t)
                    continue;
                Ticket ticket{};
                PutHorse(ticket, 0, f);
                PutHorse(ticket, 1, s);
                PutHorse(ticket, 2, t);
                ticket[12] = 1;
                ticket[14] = 1;
                file.push_back(ticket);
                if (++k % 9 == 0) {
                    Ticket two = ticket;
                    PutHorse(two, 2, f);
                    file.push_back(two);
                    Ticket twice{};
                    PutHorse(twice, 0, s);
                    PutHorse(twice, 1, s);
                    PutHorse(twice, 2, t);
                    file.push_back(twice);
                    Ticket spare = ticket;
                    spare[5] |= 0x80;
                    spare[12] = 40;
                    spare[14] = 7;
                    file.push_back(spare);
                }
            }
    if (shuffled)
        std::shuffle(file.begin(), file.end(), std::mt19937(91));
    return file;
}

// The tris of a ticket, read here horse by horse: one horse of the forecast's in each placing.
bool TrisOf(const TrisExpansionJob& job, const Ticket& ticket, std::array<uint8_t, 3>& tris)
{
    for (int p = 0; p < 3; ++p) {
        int horses = 0;
        for (int h = 1; h <= 30; ++h) {
            const size_t at = size_t(p * 4 + (h <= 15 ? 0 : 2));
            const unsigned word = ticket[at] | ticket[at + 1] << 8;
            if ((word >> (h <= 15 ? h - 1 : h - 16)) & 1) {
                tris[size_t(p)] = uint8_t(h);
                ++horses;
            }
        }
        if (horses != 1 || !job.Forecast.PlacingFlags[size_t(p)][size_t(tris[size_t(p)] - 1)])
            return false;
    }
    return tris[0] != tris[1] && tris[0] != tris[2] && tris[1] != tris[2];
}

struct RunResult {
    std::vector<uint8_t> File;
    std::vector<uint8_t> Cells;
    std::vector<size_t> Seen;
    std::vector<std::array<uint32_t, 3>> Polls;
    std::array<uint64_t, 3> Counters{};
    std::vector<EngineMessage> Messages;
    bool Kept = false;
};

enum class Outputs { FileAndCells, Hooks };

struct How {
    Outputs Feeds = Outputs::FileAndCells;
    bool Blocks = true;  // the filter, else a ticket at a time through the tests' functions
    bool Shuffled = false;
    uint32_t StopAtPoll = 0;
    uint64_t FailAt = UINT64_MAX;
    bool Replaces = false;
};

RunResult Filter(const TrisExpansionJob& job, const How& how)
{
    const std::vector<Ticket> file = FileTickets(how.Shuffled);
    RunResult result;
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.ProgressDisplayOn = true;
    state.Switches.WriteEachAcceptedColumn = how.Feeds == Outputs::FileAndCells;
    state.Switches.ColumnBufferingOn = how.Feeds == Outputs::FileAndCells;
    state.Switches.AnalysisAllColumns = how.Feeds == Outputs::Hooks;
    state.Switches.ColumnViewOn = how.Feeds == Outputs::Hooks;
    state.ProgressStep = 77;
    state.PollHook = [&](ExpansionRunState& s) {
        result.Polls.push_back({s.Counters.ColumnsTried, s.Counters.AcceptedColumnCount, s.Counters.ProgressCells});
        if (result.Polls.size() == how.StopAtPoll)
            s.RequestStop(StopRun);
    };
    auto sink = std::make_unique<FailOnceAt>(how.FailAt, how.Replaces);
    FailOnceAt* bytes = sink.get();
    // a small buffer, so that the writes fall all along the file
    ColumnFileWriter writer(std::move(sink), TrisTicketRecordSize, StopRunOnWriteFailure(state), 1024);
    result.Cells.assign(27000, 0);
    RecordingHooks hooks;
    const TrisOutputs out{&writer, result.Cells, &hooks};
    if (how.Blocks) {
        ColumnFilterTris filter(job);
        for (size_t at = 0; at < file.size(); at += 1000)
            if (!filter.FilterRecords(file[at].data(), std::min<size_t>(1000, file.size() - at), state, out) ||
                state.StopRequested())
                break;
    } else {
        TrisLoop loop(job, state, out);
        for (const Ticket& ticket : file) {
            std::array<uint8_t, 3> t{};
            if (!(TrisOf(job, ticket, t) ? loop.Try(t[0], t[1], t[2]) : CountFilteredRecord(state)))
                break;
        }
    }
    if (state.StopRequested())
        writer.CloseStoppedColumnFile(3);
    else
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 3);
    result.File = bytes->Bytes();
    result.Kept = bytes->Kept();
    result.Seen = hooks.Seen;
    result.Counters = {state.Counters.ColumnsTried, state.Counters.AcceptedColumnCount,
                       state.Counters.AcceptedColumnsCost};
    result.Messages = state.TakeMessages();
    return result;
}

void ExpectSame(const RunResult& blocks, const RunResult& alone, const std::string& described)
{
    EXPECT_EQ(blocks.Counters, alone.Counters) << described;
    EXPECT_TRUE(blocks.File == alone.File) << described << ": the ticket files differ";
    EXPECT_TRUE(blocks.Cells == alone.Cells) << described << ": the condensation's cells differ";
    EXPECT_EQ(blocks.Seen, alone.Seen) << described;
    EXPECT_EQ(blocks.Polls, alone.Polls) << described;
    EXPECT_EQ(blocks.Messages, alone.Messages) << described;
    EXPECT_EQ(blocks.Kept, alone.Kept) << described;
}

// Random systems of every condition kind and Link shape, the file in its order and shuffled: the
// same file, cells, hooks, polls and counters as a ticket at a time.
TEST(ColumnFilterTris, BlocksJudgeAsTheTestsJudgeEachTicket)
{
    uint64_t accepted = 0;
    for (int shape = 0; shape <= 3; ++shape)
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const System s = MakeSystem(seed * 104729 + uint32_t(shape), shape);
            for (bool shuffled : {false, true}) {
                How how;
                how.Shuffled = shuffled;
                how.Blocks = false;
                const RunResult alone = Filter(s.Job, how);
                how.Blocks = true;
                ExpectSame(Filter(s.Job, how), alone, s.Described + (shuffled ? " shuffled" : ""));
                accepted += alone.Counters[1];
                if (seed % 2 == 0) {
                    how.Feeds = Outputs::Hooks;
                    const RunResult hooks = Filter(s.Job, how);
                    how.Blocks = false;
                    ExpectSame(hooks, Filter(s.Job, how), s.Described + " hooks");
                }
            }
        }
    EXPECT_GT(accepted, 1000u);
}

// A stop at a poll: the filter ends where the ticket at a time ends, with the same file and counts.
// A write that fails: one message, whole records of the result up to there with a trailer that
// counts them, and no file kept where it would replace an older one.
TEST(ColumnFilterTris, AStopOrAFailedWriteEndsTheFileWhereATicketAtATimeDoes)
{
    System s = MakeSystem(17, 0);
    s.Job.WorkingStates[ConditionMultipleWinsTris] = ConditionActive;
    for (Outputs feeds : {Outputs::FileAndCells, Outputs::Hooks})
        for (uint32_t poll : {1u, 13u, 200u}) {
            How how;
            how.Feeds = feeds;
            how.Shuffled = poll == 13;
            how.StopAtPoll = poll;
            const RunResult blocks = Filter(s.Job, how);
            EXPECT_EQ(blocks.Polls.size(), poll);
            how.Blocks = false;
            ExpectSame(blocks, Filter(s.Job, how), "stop at poll " + std::to_string(poll));
        }
    How plain;
    plain.Blocks = false;
    const RunResult whole = Filter(s.Job, plain);
    for (uint64_t at : {uint64_t(0), uint64_t(16 * 300 + 5), uint64_t(16 * 2000)})
        for (bool replaces : {false, true}) {
            How how;
            how.FailAt = at;
            how.Replaces = replaces;
            const RunResult blocks = Filter(s.Job, how);
            EXPECT_EQ(blocks.Messages, (std::vector<EngineMessage>{{MessageErrorOk, "Errore registrando le colonne."}}));
            EXPECT_EQ(blocks.Kept, !replaces);
            if (replaces)
                continue;
            const size_t records = blocks.File.size() - 6;
            EXPECT_EQ(records % 16, 0u);
            EXPECT_LE(records, at);
            EXPECT_EQ(DecodeTrailer(std::span<const uint8_t, 6>(blocks.File.data() + records, 6)).ColumnCount,
                      records / 16);
            EXPECT_TRUE(std::equal(blocks.File.begin(), blocks.File.begin() + ptrdiff_t(records), whole.File.begin())) << at;
        }
}

}  // namespace
