// How fast the sign games' expansion runs the full 3^13 Totocalcio forecast (1,594,323 columns)
// through a mix of the row and sign-sequence conditions - consecutiveness, interruptions,
// symmetries, circular convergence, the number of one-sign sequences, pairs and quadruples -
// against a plain loop of its own that works every measure out match by match. Both hash the
// 6-byte records they keep and the trailer; every run of the engine checks its hash and count against the loop's
// and fails on a difference. The engine on one thread and on every core; "--smoke" runs each once,
// on the columns with matches 1..3 all 1.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench/bench_main.h"
#include "bench/record_hash.h"
#include "core/column_file.h"
#include "core/game_tables.h"
#include "editors/row_conditions_1x2_editor.h"
#include "editors/sequence_conditions_1x2_editor.h"
#include "expand/expansion_runner.h"
#include "expand/row_tests_1x2.h"
#include "expand/sign_games_expansion.h"
#include "tests/support/part_columns.h"

namespace {

// The whole forecast, or for the smoke run its columns with matches 1..3 all 1 (59,049): the first
// 243 entries of the first part's list, the plain loop's first 59,049 columns.
int FixedRows()
{
    return SmokeRun() ? 3 : 0;
}

int32_t ColumnCount()
{
    return SmokeRun() ? 59049 : 1594323;
}

// ---- The plain loop: a column as 13 signs 0, 1, 2 (1, X, 2), each measure a loop over them.

struct Plain {
    int s[13];

    int LongestRun(int sign) const
    {
        int best = 0, run = 0;
        for (int i = 0; i < 13; ++i) {
            run = s[i] == sign ? run + 1 : 0;
            best = run > best ? run : best;
        }
        return best;
    }
    int Changes() const
    {
        int count = 0;
        for (int i = 1; i < 13; ++i)
            count += s[i] != s[i - 1];
        return count;
    }
    int LongestChangeRun() const
    {
        int best = 0, run = 0;
        for (int i = 1; i < 13; ++i) {
            run = s[i] != s[i - 1] ? run + 1 : 0;
            best = run > best ? run : best;
        }
        return best;
    }
    int SymmetricPairs() const
    {
        int count = 0;
        for (int k = 0; k < 6; ++k)
            count += s[k] == s[12 - k];
        return count;
    }
    // The convergence walk from both ends; direct starts with match 1's sign searching from the
    // right. Returns the centre (direct) or the stops (inverse).
    int Walk(bool direct, bool centre) const
    {
        int L = 1, R = 13, SL = 1, SR = 13, S = s[direct ? 0 : 12], stops = 0, last = 0;
        bool right = direct;
        for (;;) {
            if (right) {
                while (s[R - 1] != S)
                    --R;
                if (R == L) {
                    R = SR;
                    if (++L == R)
                        break;
                    SL = L;
                    ++stops;
                    last = L;
                    S = s[L - 1];
                } else {
                    SR = R;
                    ++stops;
                    last = R;
                    if (++L == R)
                        break;
                    right = false;
                }
            } else {
                while (s[L - 1] != S)
                    ++L;
                if (L == R) {
                    L = SL;
                    if (--R == L)
                        break;
                    SR = R;
                    ++stops;
                    last = R;
                    S = s[R - 1];
                } else {
                    SL = L;
                    ++stops;
                    last = L;
                    if (L == --R)
                        break;
                    right = true;
                }
            }
        }
        return centre ? last : stops;
    }
    int OddRuns() const
    {
        int count = 0, run = 1;
        for (int i = 1; i <= 13; ++i) {
            if (i < 13 && s[i] == s[i - 1]) {
                ++run;
            } else {
                count += run % 2;
                run = 1;
            }
        }
        return count;
    }
    int RunsOf(int sign) const
    {
        int count = 0;
        for (int i = 0; i < 13; ++i)
            count += s[i] == sign && (i == 0 || s[i - 1] != sign);
        return count;
    }
    // One-sign pairs taken greedily, never a match twice.
    int UniformPairsSliding() const
    {
        int count = 0;
        for (int i = 0; i + 1 < 13;) {
            if (s[i] == s[i + 1]) {
                ++count;
                i += 2;
            } else {
                ++i;
            }
        }
        return count;
    }
    // The most pairs with one same sign sequence that share no match.
    int MaxEqualPairsSliding() const
    {
        int best = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                int count = 0;
                for (int i = 0; i + 1 < 13;) {
                    if (s[i] == a && s[i + 1] == b) {
                        ++count;
                        i += 2;
                    } else {
                        ++i;
                    }
                }
                best = count > best ? count : best;
            }
        return best;
    }
    int ThreeSignQuadsAligned() const
    {
        int count = 0;
        for (int w = 0; w < 12; w += 4) {
            bool held[3] = {false, false, false};
            for (int i = w; i < w + 4; ++i)
                held[s[i]] = true;
            count += held[0] && held[1] && held[2];
        }
        return count;
    }
};

bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// The conditions of the benchmark in words (the rows typed below).
bool PlainKeeps(const Plain& c)
{
    const int r1 = c.LongestRun(0), rX = c.LongestRun(1), r2 = c.LongestRun(2);
    if (!In(r1, 1, 4) || !In(rX, 0, 4) || !In(r2, 0, 4) || !In(r1 + rX + r2, 5, 8))
        return false;
    if (!In(c.Changes(), 6, 11) || !In(c.LongestChangeRun(), 1, 6))
        return false;
    if (!In(c.SymmetricPairs(), 0, 3))
        return false;
    if (!In(c.Walk(true, true), 4, 9) || !In(c.Walk(false, false), 3, 11))
        return false;
    const int odd = c.OddRuns();
    if (!(odd % 2 == 1 && In(odd, 3, 11)) || !In(c.RunsOf(0), 1, 5))
        return false;
    if (!In(c.UniformPairsSliding(), 0, 3) || !In(c.MaxEqualPairsSliding(), 1, 5))
        return false;
    return In(c.ThreeSignQuadsAligned(), 1, 3);
}

// Row 1 slowest, signs 1, X, 2: the order of the engine's part lists.
PlainResult PlainLoop()
{
    PlainResult r;
    Plain c{};
    int at[13] = {};
    for (;;) {
        for (int i = 0; i < 13; ++i)
            c.s[i] = at[i];
        if (PlainKeeps(c)) {
            KeepPlainColumn(r, c.s);
        }
        int i = 12;
        while (i >= FixedRows() && ++at[i] == 3)
            at[i--] = 0;
        if (i < FixedRows())
            break;
    }
    HashPlainTrailer(r, 13);
    return r;
}

const PlainResult& PlainAnswer()
{
    static const PlainResult answer = PlainLoop();
    return answer;
}

// ---- The engine: the conditions typed as their dialogs' rows, compiled by their checks.

std::array<uint16_t, ConditionNumberLimit1X2> CompileBenchConditions()
{
    static const bool built = BuildGameTables();
    (void)built;
    EnsurePatternTables(13);
    RegisterRowConditions1X2Editors();
    RegisterSequenceConditions1X2Editors();
    std::array<uint16_t, ConditionNumberLimit1X2> states{};
    auto compile = [&](const TRowConditionInfo1X2& info, int number, std::vector<TConditionRow1X2> rows) {
        rows.resize(size_t(info.RowCount));
        const RowConditionPrepareResult r = CompileRowCondition1X2(info, rows, 13, nullptr);
        info.Store(r.Compiled);
        states[size_t(number)] = r.State;
    };
    using K = TConditionKind;
    compile(RowConditionInfo1X2(K::Consecutiveness1X2), 4, {{"1234", "", ""}, {"01234", "", ""}, {"01234", "", ""},
                                                           {"5678", "", ""}});
    compile(RowConditionInfo1X2(K::Interruptions1X2), 5, {{"6789AB", "", ""}, {"123456", "", ""}});
    compile(RowConditionInfo1X2(K::Symmetries1X2), 6, {{"0123", "", ""}});
    compile(RowConditionInfo1X2(K::CircularConvergence1X2), 9,
            {{"456789", "", ""}, {"", "", ""}, {"", "", ""}, {"3456789AB", "", ""}});
    compile(SequenceConditionInfo1X2(K::MonoSequenceCount1X2), 11, {{"", "", ""}, {"3579B", "", ""}, {"12345", "", ""}});
    compile(SequenceConditionInfo1X2(K::PairSequences1X2), 13,
            {{"", "", ""}, {"0123", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"12345", "", ""}});
    compile(SequenceConditionInfo1X2(K::QuadSequences1X2), 15,
            {{"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"123", "", ""}});
    return states;
}

void BM_PlainLoop(benchmark::State& st)
{
    for (auto _ : st) {
        const PlainResult r = PlainLoop();
        benchmark::DoNotOptimize(r.Hash);
        if (r.Hash != PlainAnswer().Hash)
            st.SkipWithError("the plain loop is not deterministic");
    }
    st.counters["accepted"] = double(PlainAnswer().Count);
    st.counters["columns/s"] = benchmark::Counter(double(ColumnCount()), benchmark::Counter::kIsIterationInvariantRate);
}

// Arg: the threads (0 every core).
void BM_Engine(benchmark::State& st)
{
    static const std::array<uint16_t, ConditionNumberLimit1X2> states = CompileBenchConditions();
    static const std::vector<PartColumnEntry> second = AllPartColumns(5);
    static const std::vector<PartColumnEntry> first = [] {
        std::vector<PartColumnEntry> all = AllPartColumns(8);
        all.resize(size_t(ColumnCount()) / second.size());
        return all;
    }();
    const PlainResult& plain = PlainAnswer();
    for (auto _ : st) {
        st.PauseTiming();
        SignGamesExpansionJob job;
        job.Conditions = MakeSignConditionSetup(TGame::Totocalcio, states, OptionWriteColumnFile);
        job.FirstPartColumns = first;
        job.SecondPartColumns = second;
        job.ForecastColumnCount = ColumnCount();
        job.CostPerColumn = 1000;
        job.Threads = int(st.range(0));
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches.WriteEachAcceptedColumn = true;
        state.Switches.ProgressDisplayOn = true;
        auto sink = std::make_unique<HashSink>();
        HashSink* hash = sink.get();
        st.ResumeTiming();
        ColumnFileWriter writer(std::move(sink), 6, StopRunOnWriteFailure(state));
        ExpandSignGames(job, state, SignGamesOutputs{&writer, nullptr, nullptr});
        writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 13);
        if (hash->Value() != plain.Hash || state.Counters.AcceptedColumnCount != plain.Count) {
            st.SkipWithError("the engine's records differ from the plain loop's");
            break;
        }
    }
    st.counters["threads"] = double(ExpansionThreadCount(int(st.range(0))));
    st.counters["accepted"] = double(plain.Count);
    st.counters["columns/s"] = benchmark::Counter(double(ColumnCount()), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Engine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
