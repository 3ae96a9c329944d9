// What the benchmarks of the filter of a Totogol or Tris file share: the stored file (its records
// scrambled, with the trailer), a fixed shuffle of its records, the hash of the bytes and the filter
// run as the program runs it, from the column-file reader to the result file in memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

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
