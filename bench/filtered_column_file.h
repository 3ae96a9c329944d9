// What the benchmarks of the filter of a Totogol or Tris file share: the stored file (its records
// scrambled, with the trailer), a fixed shuffle of its records, the hash of the bytes, the filter
// run as the program runs it, from the column-file reader to the result file in memory, and the
// benchmarks themselves: the plain loop and the filter on the file in its own order and shuffled,
// each checked by the hash of the result file, and their ratios at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/fastest_iterations.h"

#include "bench/reused_memory_sink.h"
#include "core/byte_sink.h"
#include "core/byte_source.h"
#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/column_scrambling.h"
#include "expand/column_file_filter.h"
#include "expand/expansion_family.h"

inline uint64_t Fnv1a(const uint8_t* bytes, size_t n)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// The records of size bytes in a fixed shuffle.
inline void ShuffleRecords(std::vector<uint8_t>& records, size_t size)
{
    uint64_t seed = 88172645463325252ull;
    std::vector<uint8_t> held(size);
    for (size_t i = records.size() / size; i > 1; --i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const size_t j = size_t(seed % i);
        std::memcpy(held.data(), &records[(i - 1) * size], size);
        std::memcpy(&records[(i - 1) * size], &records[j * size], size);
        std::memcpy(&records[j * size], held.data(), size);
    }
}

// The records as a column file stores them: scrambled with key, and the trailer of their count with
// the rows and the key in its flags.
inline std::vector<uint8_t> StoredColumnFile(const std::vector<uint8_t>& records, size_t size, uint16_t rows,
                                             uint16_t key)
{
    std::vector<uint8_t> stored = records;
    TColumnScrambler scrambler(key);
    scrambler.Scramble(stored.data(), stored.size());
    const uint32_t count = uint32_t(records.size() / size);
    const uint16_t flags = WithColumnFileKey(rows, key);
    for (uint16_t w : {uint16_t(count & 0xFFFF), uint16_t(count >> 16), flags}) {
        stored.push_back(uint8_t(w & 0xFF));
        stored.push_back(uint8_t(w >> 8));
    }
    return stored;
}

// The plain filters' trailer after their n bytes of records of size bytes: the count of the records
// and the rows, unscrambled. Returns the bytes with it.
inline size_t PutPlainTrailer(uint8_t* out, size_t n, size_t size, uint16_t rows)
{
    const uint32_t kept = uint32_t(n / size);
    for (unsigned w : {kept & 0xFFFF, kept >> 16, unsigned(rows)}) {
        out[n++] = uint8_t(w & 0xFF);
        out[n++] = uint8_t(w >> 8);
    }
    return n;
}

// A filter run over a stored file: the reader opened on it, the run state of a filter with the
// progress display on, a writer into memory that the benchmark keeps from run to run (as the plain
// loop keeps its output), at least as big as the stored file.
class FilterRunOnFile {
public:
    FilterRunOnFile(TGame game, const std::vector<uint8_t>& stored, std::vector<uint8_t>& output)
        : reader_(game), output_(output)
    {
        reader_.Open(std::make_unique<TMemorySource>(stored));
        misfit_ = reader_.CheckColumnFileTrailer();
        state_.ResetExpansionState();
        state_.Switches.WriteEachAcceptedColumn = true;
        state_.Switches.ProgressDisplayOn = true;
        auto sink = std::make_unique<ReusedMemorySink>(output);
        memory_ = sink.get();
        writer_ = std::make_unique<ColumnFileWriter>(std::move(sink), reader_.RecordSize(),
                                                     StopRunOnWriteFailure(state_));
    }

    // The filter of every record through job, and the trailer with rows in its flags.
    void Run(TExpansionJob& job, uint16_t rows)
    {
        FilterColumnFile(reader_, job, state_, TExpansionOutputs{writer_.get(), nullptr, false});
        writer_->WriteColumnFileTrailer(state_.Counters.AcceptedColumnCount, rows);
    }

    bool Misfit() const { return misfit_; }
    // The bytes written, trailer included.
    std::span<const uint8_t> Output() const { return {output_.data(), size_t(memory_->BytesWritten())}; }
    const ExpansionRunState& State() const { return state_; }

private:
    TColumnFileReader reader_;
    bool misfit_ = false;
    ExpansionRunState state_;
    std::vector<uint8_t>& output_;
    ReusedMemorySink* memory_ = nullptr;
    std::unique_ptr<ColumnFileWriter> writer_;
};

// The game of a filter benchmark, as its file gives it: the records in either order as the file
// stores them before the scrambling, the plain loop (the kept records and the trailer into out,
// its size returned) and the family's job around the program's filter.
struct FilterBenchGame {
    TGame Game = TGame::Totogol;
    size_t RecordSize = 0;
    uint16_t Rows = 0;
    uint16_t Key = 0;
    std::vector<uint8_t> (*Records)(bool shuffled) = nullptr;
    size_t (*PlainFilter)(const std::vector<uint8_t>& records, std::vector<uint8_t>& out) = nullptr;
    std::unique_ptr<TExpansionJob> (*MakeJob)() = nullptr;
};

// Defined by the benchmark's file.
const FilterBenchGame& BenchGame();

struct FilterBenchFile {
    std::vector<uint8_t> Plain;
    std::vector<uint8_t> Stored;
    uint64_t Hash = 0;    // of the plain loop's result file
    size_t Bytes = 0;
};

inline const FilterBenchFile& BenchFile(bool shuffled)
{
    static std::map<bool, FilterBenchFile> files;
    auto it = files.find(shuffled);
    if (it == files.end()) {
        const FilterBenchGame& g = BenchGame();
        FilterBenchFile f;
        f.Plain = g.Records(shuffled);
        f.Stored = StoredColumnFile(f.Plain, g.RecordSize, g.Rows, g.Key);
        std::vector<uint8_t> out(f.Plain.size() + ColumnFileTrailerSize);
        f.Bytes = g.PlainFilter(f.Plain, out);
        f.Hash = Fnv1a(out.data(), f.Bytes);
        it = files.emplace(shuffled, std::move(f)).first;
    }
    return it->second;
}

inline const char* OrderName(bool shuffled)
{
    return shuffled ? "shuffled" : "expansion";
}

inline void KeptCounter(benchmark::State& st, const FilterBenchFile& file)
{
    st.counters["kept"] = double((file.Bytes - ColumnFileTrailerSize) / BenchGame().RecordSize);
}

inline void BM_PlainFilter(benchmark::State& st)
{
    const bool shuffled = st.range(0) != 0;
    const FilterBenchFile& file = BenchFile(shuffled);
    std::vector<uint8_t> out(file.Plain.size() + ColumnFileTrailerSize);
    for (auto _ : st) {
        const double start = Now();
        const size_t n = BenchGame().PlainFilter(file.Plain, out);
        benchmark::ClobberMemory();
        Keep(std::string("plain/") + OrderName(shuffled), Now() - start);
        if (n != file.Bytes || Fnv1a(out.data(), n) != file.Hash) {
            st.SkipWithError("the plain filter differs from itself");
            break;
        }
    }
    KeptCounter(st, file);
}

inline void BM_Filter(benchmark::State& st)
{
    const bool shuffled = st.range(0) != 0;
    const FilterBenchFile& file = BenchFile(shuffled);
    const FilterBenchGame& g = BenchGame();
    std::vector<uint8_t> bytes(file.Stored.size());
    for (auto _ : st) {
        st.PauseTiming();
        FilterRunOnFile run(g.Game, file.Stored, bytes);
        const std::unique_ptr<TExpansionJob> job = g.MakeJob();
        st.ResumeTiming();
        const double start = Now();
        run.Run(*job, g.Rows);
        Keep(std::string("filter/") + OrderName(shuffled), Now() - start);
        st.PauseTiming();
        const std::span<const uint8_t> output = run.Output();
        const bool same = !run.Misfit() && output.size() == file.Bytes &&
                          Fnv1a(output.data(), output.size()) == file.Hash &&
                          run.State().Counters.ColumnsTried == file.Plain.size() / g.RecordSize;
        st.ResumeTiming();
        if (!same) {
            st.SkipWithError("the filtered file differs from the plain filter's");
            break;
        }
    }
    KeptCounter(st, file);
}

inline void PrintFilterRatios()
{
    const auto& f = Fastest();
    std::printf("\nRatios of the fastest iterations of this run (filter / plain loop):\n");
    for (bool shuffled : {false, true}) {
        const std::string a = std::string("filter/") + OrderName(shuffled), b = std::string("plain/") + OrderName(shuffled);
        const double records = double(BenchFile(shuffled).Plain.size() / BenchGame().RecordSize);
        if (f.count(a) && f.count(b) && f.at(b) > 0)
            std::printf("  %-12s %8.2f  (%.1f ns a record, plain %.1f)\n", OrderName(shuffled), f.at(a) / f.at(b),
                        1e9 * f.at(a) / records, 1e9 * f.at(b) / records);
    }
}

inline void RegisterFilterBenchmarks(benchmark::TimeUnit unit)
{
    for (bool shuffled : {false, true}) {
        benchmark::RegisterBenchmark((std::string("BM_PlainFilter/") + OrderName(shuffled)).c_str(), BM_PlainFilter)
            ->Arg(shuffled)
            ->Unit(unit);
        benchmark::RegisterBenchmark((std::string("BM_Filter/") + OrderName(shuffled)).c_str(), BM_Filter)
            ->Arg(shuffled)
            ->Unit(unit);
    }
}
