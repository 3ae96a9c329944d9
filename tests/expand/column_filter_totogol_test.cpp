// The filter of a Totogol column file, a block of records at a time: for every kind of condition it
// keeps, in file order and whatever that order, exactly the columns the expansion of the same boxes
// accepts; polls, stops and a failed write leave the file whole up to where the run ended.
#include "expand/column_filter_totogol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "core/byte_sink.h"
#include "tests/expand/fail_once_sink.h"
#include "tests/expand/recording_analysis_parts.h"
#include "tests/expand/totogol_columns.h"

namespace {

// Boxes in play spread over the record's three words.
const std::vector<uint8_t> InPlay = {1, 2, 5, 7, 10, 14, 15, 16, 17, 21, 28, 30, 31, 32};

TotogolExpansionJob Job(TotogolConditionSetup setup, bool cuts = true)
{
    TotogolExpansionJob job;
    job.Conditions = std::move(setup);
    job.Matches = InPlay;
    job.ForecastColumnCount = 3003;
    job.CostPerColumn = 800;
    job.Cuts = cuts;
    job.Threads = 1;
    return job;
}

using Record = std::array<uint8_t, 6>;

Record RecordOf(const Numbers& n)
{
    std::vector<uint8_t> bytes;
    AppendRecord(bytes, n);
    Record r{};
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

// The records the expansion of the job's boxes accepts.
std::set<Record> ExpansionAccepts(const TotogolExpansionJob& job)
{
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches.WriteEachAcceptedColumn = true;
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), 6);
    ExpandTotogol(job, state, TotogolOutputs{&writer, nullptr, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 15);
    std::set<Record> accepted;
    for (size_t at = 0; at + 12 <= bytes->Bytes().size(); at += 6) {
        Record r{};
        std::copy_n(bytes->Bytes().begin() + ptrdiff_t(at), 6, r.begin());
        accepted.insert(r);
    }
    return accepted;
}

// Every column of the boxes in play, and among them records that are none: a box out of play in
// place of the lowest, nine boxes, seven, a bit past box 15 or past box 32; in the expansion's order
// or shuffled.
std::vector<Record> FileRecords(bool shuffled)
{
    std::vector<Record> file;
    int k = 0;
    ForEachColumn(InPlay, [&](const Numbers& n) {
        file.push_back(RecordOf(n));
        if (++k % 7 == 0) {
            Numbers out = n;
            out[0] = 3;
            std::sort(out.begin(), out.end());
            file.push_back(RecordOf(out));
        }
        if (k % 11 == 0) {
            // with a ninth box, out of play or in play
            Record nine = RecordOf(n);
            nine[0] |= 1u << 2;  // box 3
            file.push_back(nine);
            const uint8_t ninth = *std::find_if(InPlay.begin(), InPlay.end(), [&](uint8_t b) {
                return std::find(n.begin(), n.end(), b) == n.end();
            });
            Numbers eight = n;
            eight[0] = ninth;
            Record more = RecordOf(n);
            const Record other = RecordOf(eight);
            for (size_t i = 0; i < 6; ++i)
                more[i] = uint8_t(more[i] | other[i]);
            file.push_back(more);
            // without its highest box
            Record seven = RecordOf(n);
            const int b = n[7], word = b <= 15 ? 0 : b <= 30 ? 1 : 2, bit = b - (word == 0 ? 1 : word == 1 ? 16 : 31);
            seven[size_t(2 * word + bit / 8)] = uint8_t(seven[size_t(2 * word + bit / 8)] & ~(1u << (bit % 8)));
            file.push_back(seven);
            Record past = RecordOf(n);
            past[1] |= 0x80;
            file.push_back(past);
            past = RecordOf(n);
            past[4] |= 0x04;
            file.push_back(past);
        }
    });
    if (shuffled)
        std::shuffle(file.begin(), file.end(), std::mt19937(37));
    return file;
}

// Hooks that record the analysis and the view, counted in parts or one by one.
class Hooks : public RecordingPartsHooks<AcceptedColumnHooksTotogol> {
public:
    bool parts = false;
    std::vector<RecordedColumn> Viewed;
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() override
    {
        return parts ? RecordingPartsHooks::NewAnalysisPart() : nullptr;
    }
    void CollectAnalysisTotogol(const TotogolColumn& c) override { Record({c.Numbers.begin(), c.Numbers.end()}); }
    void AddColumnToView(const TotogolColumn& c) override { Viewed.emplace_back(c.Numbers.begin(), c.Numbers.end()); }
};

struct Filtered {
    std::vector<uint8_t> Bytes;  // with the trailer
    ExpansionCounters Counters;
    uint32_t Polls = 0;
    bool Stopped = false;
    bool Kept = false;
    std::vector<EngineMessage> Messages;
};

struct FilterRun {
    uint16_t Options = OptionWriteColumnFile | OptionProgress;
    uint32_t Step = 77;
    size_t Block = 1000;
    uint32_t StopAtPoll = 0;  // 0: never
    std::function<std::unique_ptr<TMemorySink>()> Sink = [] { return std::make_unique<TMemorySink>(); };
    Hooks* WithHooks = nullptr;
};

// The file through the filter in blocks, as the run reads it.
Filtered Filter(const TotogolExpansionJob& job, const std::vector<Record>& file, const FilterRun& how)
{
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Totogol, how.Options, 0, false);
    state.ProgressStep = how.Step;
    Filtered f;
    state.PollHook = [&](ExpansionRunState& s) {
        if (++f.Polls == how.StopAtPoll)
            s.RequestStop(StopRun);
    };
    std::unique_ptr<TMemorySink> sink = how.Sink();
    TMemorySink* memory = sink.get();
    // a small buffer, so that the writes fall all along the file
    ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state), 1024);
    ColumnFilterTotogol filter(job);
    const TotogolOutputs outputs{&writer, nullptr, how.WithHooks};
    for (size_t at = 0; at < file.size(); at += how.Block) {
        const size_t count = std::min(how.Block, file.size() - at);
        if (!filter.FilterRecords(file[at].data(), count, state, outputs) || state.StopRequested())
            break;
    }
    f.Stopped = state.StopRequested();
    if (f.Stopped)
        writer.CloseStoppedColumnFile(15);
    else
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 15);
    f.Bytes = memory->Bytes();
    f.Kept = memory->Kept();
    f.Counters = state.Counters;
    f.Messages = state.TakeMessages();
    return f;
}

// The records of the file[0..end) that the expansion accepts, in file order, with the trailer.
std::vector<uint8_t> Expected(const std::vector<Record>& file, const std::set<Record>& accepted, size_t end)
{
    std::vector<uint8_t> bytes;
    uint32_t kept = 0;
    for (size_t r = 0; r < end; ++r)
        if (accepted.count(file[r])) {
            bytes.insert(bytes.end(), file[r].begin(), file[r].end());
            ++kept;
        }
    uint8_t trailer[6];
    EncodeTrailer({kept, 15}, trailer);
    bytes.insert(bytes.end(), trailer, trailer + 6);
    return bytes;
}

struct Case {
    const char* Name;
    std::function<void(TotogolConditionSetup&)> Set;
    bool Cuts = true;
};

void Allow(auto& verdicts, std::initializer_list<int> allowed)
{
    std::fill(verdicts.begin(), verdicts.end(), uint8_t(0));
    for (int v : allowed)
        verdicts[size_t(v)] = 1;
}

void Positions(TotogolConditionSetup& s)
{
    s.WorkingStates[ConditionPositionsTotogol] = 1;
    for (int p = 1; p <= 8; ++p) {
        s.Compiled.PositionMin[size_t(p)] = 1;
        s.Compiled.PositionMax[size_t(p)] = 32;
    }
    s.Compiled.PositionMax[1] = 5;
    s.Compiled.PositionMin[8] = 28;
    s.WorkingStates[ConditionEvenOddPositionsTotogol] = 1;
    s.Compiled.EvenPositionVerdicts.fill(1);
    s.Compiled.OddPositionVerdicts.fill(1);
    s.Compiled.EvenPositionVerdicts[3] = 0;
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"no condition", [](TotogolConditionSetup&) {}},
        {"positions and their parities", Positions},
        {"positions and their parities, no cuts", Positions, false},
        {"sums and the presences in two intervals",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionAllowedSumsTotogol] = 1;
             s.Compiled.AllowedSums.Count = 2;
             s.Compiled.AllowedSums.Min = {100, 150};
             s.Compiled.AllowedSums.Max = {130, 170};
             s.WorkingStates[ConditionIntervalsTotogol] = 1;
             s.Compiled.IntervalCount = 2;
             s.Compiled.IntervalMin = {1, 16};
             s.Compiled.IntervalMax = {15, 32};
             s.Compiled.IntervalMaskLow = {0x7FFF, 0x8000};
             s.Compiled.IntervalMaskHigh = {0, 0xFFFF};
             Allow(s.Compiled.IntervalPresenceVerdicts[0], {3, 4, 5});
             Allow(s.Compiled.IntervalPresenceVerdicts[1], {3, 4, 5});
         }},
        {"even boxes, excluded sums and combinations, the gaps",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionEvenOddTotogol] = 1;
             Allow(s.Compiled.EvenCountVerdicts, {2, 3, 4});
             s.WorkingStates[ConditionExcludedSumsTotogol] = 1;
             s.Compiled.ExcludedSumTable[120] = s.Compiled.ExcludedSumTable[121] = 1;
             s.WorkingStates[ConditionExcludedCombinationsTotogol] = 1;
             s.Compiled.ExcludedCombinationCount = 1;
             s.Compiled.ExcludedCombinationLow[0] = 0x0003;  // 1 and 2
             s.WorkingStates[ConditionMinDistanceTotogol] = 1;
             s.Compiled.MinDistance.Count = 1;
             s.Compiled.MinDistance.Min[0] = 1;
             s.Compiled.MinDistance.Max[0] = 2;
             s.WorkingStates[ConditionMaxDistanceTotogol] = 1;
             s.Compiled.MaxDistance.Count = 1;
             s.Compiled.MaxDistance.Min[0] = 4;
             s.Compiled.MaxDistance.Max[0] = 9;
             s.WorkingStates[ConditionGlobalDistanceTotogol] = 1;
             s.Compiled.GlobalDistance.Count = 1;
             s.Compiled.GlobalDistance.Min[0] = 20;
             s.Compiled.GlobalDistance.Max[0] = 30;
         }},
        {"a sum range and an even count that cost level 1, at most once",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionAllowedSumsTotogol] = 1;
             s.Compiled.AllowedSums.Count = 2;
             s.Compiled.AllowedSums.Min = {90, 131};
             s.Compiled.AllowedSums.Max = {130, 150};
             s.Compiled.AllowedSums.Levels = {0, 1};
             s.WorkingStates[ConditionEvenOddTotogol] = 1;
             s.Compiled.EvenCountVerdicts = {0, 1, 1, 1, 2, 1, 1, 0, 0};
             s.Links = Levels({{1, 1}});
         }},
        {"runs of consecutive numbers and interruptions",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionConsecutiveNumbersTotogol] = 1;
             Allow(s.Compiled.ConsecutiveRunVerdicts, {1, 2});
             s.WorkingStates[ConditionInterruptionsTotogol] = 1;
             Allow(s.Compiled.GapCountVerdicts, {3, 4, 5, 6});
             s.Compiled.GapRunVerdicts.fill(1);
         }},
        {"symmetric pairs",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionSymmetriesTotogol] = 1;
             Allow(s.Compiled.SymmetricPairVerdicts, {1, 2});
             s.Compiled.SymmetricRunVerdicts.fill(1);
         }},
    };
    return cases;
}

// Each kind of condition, on the file in both orders, in blocks across the polls: the file holds the
// expansion's columns in file order, every record is tried once, and the analysis and the view (one
// by one or in parts) get the same columns in the same order.
TEST(ColumnFilterTotogol, KeepsWhatTheExpansionAcceptsInFileOrder)
{
    for (const Case& c : Cases()) {
        TotogolConditionSetup setup;
        c.Set(setup);
        const TotogolExpansionJob job = Job(setup, c.Cuts);
        const std::set<Record> accepted = ExpansionAccepts(job);
        ASSERT_GT(accepted.size(), 0u) << c.Name;
        if (std::string(c.Name) != "no condition") {
            ASSERT_LT(accepted.size(), 3003u) << c.Name;
        }
        for (bool shuffled : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (shuffled ? ", shuffled" : ", in order"));
            const std::vector<Record> file = FileRecords(shuffled);
            const std::vector<uint8_t> expected = Expected(file, accepted, file.size());
            const uint32_t kept = uint32_t(expected.size() / 6 - 1);
            for (uint16_t progress : {uint16_t(OptionProgress), uint16_t(0)}) {
                FilterRun how;
                how.Options = OptionWriteColumnFile | progress;
                const Filtered f = Filter(job, file, how);
                EXPECT_EQ(f.Bytes, expected) << progress;
                EXPECT_EQ(f.Counters.AcceptedColumnCount, kept);
                EXPECT_EQ(f.Counters.AcceptedColumnsCost, uint64_t(kept) * 800);
                EXPECT_EQ(f.Counters.ColumnsTried, file.size());
                EXPECT_EQ(f.Polls, progress ? uint32_t(file.size() / 77) : 0u);
            }
            std::vector<RecordedColumn> columns;
            for (size_t at = 0; at + 6 < expected.size(); at += 6) {
                const uint32_t w0 = expected[at] | expected[at + 1] << 8, w1 = expected[at + 2] | expected[at + 3] << 8,
                               w2 = expected[at + 4] | expected[at + 5] << 8;
                const uint32_t boxes = w0 | w1 << 15 | w2 << 30;
                RecordedColumn n;
                for (int b = 1; b <= 32; ++b)
                    if (boxes & (1u << (b - 1)))
                        n.push_back(uint8_t(b));
                columns.push_back(n);
            }
            for (bool parts : {false, true}) {
                Hooks hooks;
                hooks.parts = parts;
                FilterRun how;
                how.Options = OptionWriteColumnFile | OptionProgress | OptionAnalysis | OptionView;
                how.WithHooks = &hooks;
                const Filtered f = Filter(job, file, how);
                EXPECT_EQ(f.Bytes, expected) << parts;
                EXPECT_EQ(hooks.Analysed, columns) << parts;
                EXPECT_EQ(hooks.Viewed, columns) << parts;
                EXPECT_EQ(f.Counters.ColumnsTried, file.size());
            }
        }
    }
}

// A stop at a poll, the records written only or handed on one by one: the file holds what was
// accepted up to the record of that poll, and the counts say as much. The polls chosen fall between
// two accepted records.
TEST(ColumnFilterTotogol, AStopAtAPollKeepsTheRecordsUpToIt)
{
    TotogolConditionSetup setup;
    Cases()[3].Set(setup);
    const TotogolExpansionJob job = Job(setup);
    const std::set<Record> accepted = ExpansionAccepts(job);
    for (bool shuffled : {false, true}) {
        const std::vector<Record> file = FileRecords(shuffled);
        std::vector<uint32_t> stops;
        for (uint32_t poll = 1; poll * 77 < file.size() && stops.size() < 3; ++poll)
            if (accepted.count(file[poll * 77 - 1]) && accepted.count(file[poll * 77]))
                stops.push_back(poll);
        ASSERT_EQ(stops.size(), 3u);
        for (uint16_t view : {uint16_t(0), uint16_t(OptionView)})
            for (uint32_t stopAt : stops) {
                SCOPED_TRACE(testing::Message() << shuffled << " " << view << " " << stopAt);
                Hooks hooks;
                FilterRun how;
                how.Options = OptionWriteColumnFile | OptionProgress | view;
                how.StopAtPoll = stopAt;
                how.WithHooks = &hooks;
                const Filtered f = Filter(job, file, how);
                EXPECT_TRUE(f.Stopped);
                EXPECT_EQ(f.Counters.ColumnsTried, stopAt * 77);
                const std::vector<uint8_t> expected = Expected(file, accepted, stopAt * 77);
                EXPECT_EQ(f.Bytes, expected);
                EXPECT_EQ(f.Counters.AcceptedColumnCount, expected.size() / 6 - 1);
            }
    }
}

// A disk that fails one write: one message, the run stops, the file keeps whole records of the
// result in order and a trailer that counts them; a file that would replace an older one is not
// kept, so the older one stays.
TEST(ColumnFilterTotogol, AFailedWriteKeepsWholeRecordsAndNeverAReplacedFile)
{
    const TotogolExpansionJob job = Job({});
    const std::vector<Record> file = FileRecords(true);
    const std::vector<uint8_t> all = Expected(file, ExpansionAccepts(job), file.size());
    for (uint64_t room : {uint64_t(0), uint64_t(6 * 500 + 4), uint64_t(all.size() / 2 + 1)})
        for (bool replaces : {false, true}) {
            SCOPED_TRACE(testing::Message() << room << (replaces ? " replacing" : ""));
            FilterRun how;
            how.Sink = [&] { return std::make_unique<FailOnceAt>(room, replaces); };
            const Filtered f = Filter(job, file, how);
            EXPECT_TRUE(f.Stopped);
            EXPECT_EQ(f.Messages, (std::vector<EngineMessage>{{MessageErrorOk, "Errore registrando le colonne."}}));
            if (replaces) {
                EXPECT_FALSE(f.Kept);
                continue;
            }
            ASSERT_TRUE(f.Kept);
            ASSERT_GE(f.Bytes.size(), 6u);
            const size_t records = f.Bytes.size() - 6;
            EXPECT_EQ(records % 6, 0u);
            EXPECT_LE(records, room);
            EXPECT_TRUE(std::equal(f.Bytes.begin(), f.Bytes.begin() + ptrdiff_t(records), all.begin()));
            const TColumnFileTrailerRecord trailer =
                DecodeTrailer(std::span<const uint8_t, 6>(f.Bytes.data() + records, 6));
            EXPECT_EQ(trailer.ColumnCount, records / 6);
        }
}

}  // namespace
