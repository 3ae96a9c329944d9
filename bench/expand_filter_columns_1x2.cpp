// How fast the sign games' expansion runs the full 3^13 Totocalcio forecast (1,594,323 columns)
// through a list of 2,000 filter columns - each forbids one pattern of five signs (at most four of
// its five signs may come out), 1,900 of them without a Link (all must hold) and 100 on Link 1,
// of which at most three may miss - against a plain loop of its own that walks the records for
// every column. Both hash the 6-byte records they keep and the trailer; every run of the engine
// checks its hash and count against the loop's and fails on a difference. The engine on one thread
// and on every core; "--smoke" runs each once on a list of 400 patterns of three signs.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "conditions/filter_node_list.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "bench/record_hash.h"
#include "core/column_file.h"
#include "core/game_tables.h"
#include "core/table_memory.h"
#include "editors/filter_lists_1x2_prepare.h"
#include "expand/expansion_runner.h"
#include "expand/filter_list_records_1x2.h"
#include "expand/sign_games_expansion.h"
#include "tests/support/part_columns.h"

namespace {

constexpr int32_t AllColumns = 1594323;
// The smoke run of the suite takes 400 patterns of three signs, which reject a column sooner.
int ListSize()
{
    return SmokeRun() ? 400 : 2000;
}
int PatternCells()
{
    return SmokeRun() ? 3 : 5;
}
constexpr int LinkedShare = 20;  // one record in 20 on Link 1
constexpr int LinkedMisses = 3;

// ---- The list, drawn once: five distinct matches, a sign on each.

struct Pattern {
    int Match[5];
    int Sign[5];
    int Cells;
    bool Linked;
};

const std::vector<Pattern>& Patterns()
{
    static const std::vector<Pattern> patterns = [] {
        std::mt19937 draw(13);
        std::vector<Pattern> out;
        for (int e = 0; e < ListSize(); ++e) {
            Pattern p{};
            bool used[13] = {};
            p.Cells = PatternCells();
            for (int k = 0; k < p.Cells; ++k) {
                int m;
                do
                    m = int(draw() % 13);
                while (used[m]);
                used[m] = true;
                p.Match[k] = m;
                p.Sign[k] = int(draw() % 3);
            }
            p.Linked = e % LinkedShare == 7;
            out.push_back(p);
        }
        return out;
    }();
    return patterns;
}

// ---- The plain loop: a column as 13 signs 0, 1, 2 (1, X, 2), each record's hits counted.

bool PlainKeeps(const int* s)
{
    int linkedMisses = 0;
    for (const Pattern& p : Patterns()) {
        int hits = 0;
        for (int k = 0; k < p.Cells; ++k)
            hits += s[p.Match[k]] == p.Sign[k];
        if (hits == p.Cells) {
            if (!p.Linked || ++linkedMisses > LinkedMisses)
                return false;
        }
    }
    return true;
}

// Row 1 slowest, signs 1, X, 2: the order of the engine's part lists.
PlainResult PlainLoop()
{
    PlainResult r;
    int at[13] = {};
    for (;;) {
        if (PlainKeeps(at)) {
            KeepPlainColumn(r, at);
        }
        int i = 12;
        while (i >= 0 && ++at[i] == 3)
            at[i--] = 0;
        if (i < 0)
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

// ---- The engine: the list typed as its nodes and compiled by its prepare routine.

struct EngineSetup {
    std::array<uint16_t, ConditionNumberLimit1X2> States{};
    LinkWorkingCopies Links;
};

const EngineSetup& CompileBenchList()
{
    static const EngineSetup setup = [] {
        EngineSetup s;
        BuildGameTables();
        EnsurePatternTables(13);
        RegisterFilterLists1X2Prepare();
        using namespace FilterColumnNode1X2;
        TFilterNodeList list(TConditionKind::FilterColumns1X2);
        int linked = 0;
        for (size_t e = 0; e < Patterns().size(); ++e) {
            if (e > 0)
                list.Append(DefaultTableMemory());
            std::span<uint8_t> node = list.Node(int(e) + 1);
            SetNewNodeDefaults1X2(TConditionKind::FilterColumns1X2, TGame::Totocalcio, node);
            const Pattern& p = Patterns()[e];
            for (int k = 0; k < p.Cells; ++k)
                SetShortTextAt(node, CellsAt + size_t(p.Match[k]) * CellBytes, CellLength, std::string(1, "1X2"[p.Sign[k]]));
            SetShortTextAt(node, PresencesAt, 14, std::string("01234").substr(0, size_t(p.Cells)));
            SetShortTextAt(node, LinkAt, 3, p.Linked ? "1" : "0");
            linked += p.Linked;
        }
        const FilterListCheck1X2 r = CompileFilterList1X2(TConditionKind::FilterColumns1X2, TGame::Totocalcio, list,
                                                          CompiledFilterLists1X2(), DefaultTableMemory());
        s.States[ConditionFilterColumns1X2] = r.State;
        // The limits the Link check compiles: Link 0 all its members, Link 1 all but three.
        auto limits = std::make_shared<LinkLimitTables>();
        const uint16_t unlinked = uint16_t(Patterns().size() - size_t(linked));
        limits->LinkLimits[0] = {unlinked, unlinked, 0, 0, PointSumLimit};
        limits->LinkLimits[1] = {uint16_t(linked - LinkedMisses), uint16_t(linked), LinkedMisses, 0, PointSumLimit};
        limits->LinksInUse = {1, 0};
        s.Links.LinkUpperBound = 2;
        s.Links.Limits = limits;
        return s;
    }();
    return setup;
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
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

// Arg: the threads (0 every core).
void BM_Engine(benchmark::State& st)
{
    const EngineSetup& setup = CompileBenchList();
    static const std::vector<PartColumnEntry> first = AllPartColumns(8), second = AllPartColumns(5);
    const PlainResult& plain = PlainAnswer();
    for (auto _ : st) {
        st.PauseTiming();
        SignGamesExpansionJob job;
        job.Conditions = MakeSignConditionSetup(TGame::Totocalcio, setup.States, OptionWriteColumnFile, setup.Links);
        job.FirstPartColumns = first;
        job.SecondPartColumns = second;
        job.ForecastColumnCount = AllColumns;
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
    st.counters["columns/s"] = benchmark::Counter(double(AllColumns), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Engine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
