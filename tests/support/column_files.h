// Column files made by the tests: records of any game, plain or scrambled with a key, with their
// trailer, and the records and trailer read back from the bytes of a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/column_scrambling.h"

inline void PutWordLE(std::vector<uint8_t>& out, uint16_t w)
{
    out.push_back(uint8_t(w & 0xFF));
    out.push_back(uint8_t(w >> 8));
}

// Ends the records' bytes as a column file: scrambled with key (in the flags word too) when key is not
// 0, then the trailer with count and the flags.
inline void FinishColumnFile(std::vector<uint8_t>& bytes, uint16_t flags, uint16_t key, uint32_t count)
{
    if (key != 0) {
        TColumnScrambler s(key);
        s.Scramble(bytes.data(), bytes.size());
        flags = WithColumnFileKey(flags, key);
    }
    PutWordLE(bytes, uint16_t(count & 0xFFFF));
    PutWordLE(bytes, uint16_t(count >> 16));
    PutWordLE(bytes, flags);
}

// The records (each recordWords words) as a column file: scrambled with key (in the flags word too)
// when key is not 0, then the trailer with count (or the number of records when count < 0).
inline std::vector<uint8_t> ColumnFileBytes(const std::vector<std::vector<uint16_t>>& records, uint16_t flags,
                                            uint16_t key = 0, int64_t count = -1)
{
    std::vector<uint8_t> bytes;
    for (const auto& r : records)
        for (uint16_t w : r) PutWordLE(bytes, w);
    FinishColumnFile(bytes, flags, key, count < 0 ? uint32_t(records.size()) : uint32_t(count));
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The records of a column file of recordBytes a record, as words (the trailer left out).
inline std::vector<std::vector<uint16_t>> RecordsOf(const std::vector<uint8_t>& file, size_t recordBytes)
{
    std::vector<std::vector<uint16_t>> records;
    if (file.size() < 6) return records;
    const size_t end = file.size() - 6;
    for (size_t at = 0; at + recordBytes <= end; at += recordBytes) {
        std::vector<uint16_t> r;
        for (size_t i = 0; i < recordBytes; i += 2) r.push_back(uint16_t(file[at + i] | (file[at + i + 1] << 8)));
        records.push_back(r);
    }
    return records;
}

inline uint32_t TrailerCount(const std::vector<uint8_t>& file)
{
    const size_t t = file.size() - 6;
    return uint32_t(file[t]) | (uint32_t(file[t + 1]) << 8) | (uint32_t(file[t + 2]) << 16) | (uint32_t(file[t + 3]) << 24);
}

inline uint16_t TrailerFlags(const std::vector<uint8_t>& file)
{
    return uint16_t(file[file.size() - 2] | (file[file.size() - 1] << 8));
}

// Every column of one sign a match, as the three masks packed in one number (mask 1 in the low bits),
// in counting order (match 1 the fastest).
inline std::vector<uint64_t> PackedSignColumns(int matches)
{
    std::vector<uint64_t> columns;
    std::vector<int> digit(size_t(matches), 0);
    for (;;) {
        uint64_t masks[3] = {0, 0, 0};
        for (int m = 0; m < matches; ++m) masks[digit[size_t(m)]] |= uint64_t(1) << m;
        columns.push_back(masks[0] | (masks[1] << 16) | (masks[2] << 32));
        int m = 0;
        while (m < matches && ++digit[size_t(m)] == 3) digit[size_t(m++)] = 0;
        if (m == matches) break;
    }
    return columns;
}

inline uint64_t PackedRecord(const uint8_t* r)
{
    return uint64_t(r[0] | (r[1] << 8)) | (uint64_t(r[2] | (r[3] << 8)) << 16) | (uint64_t(r[4] | (r[5] << 8)) << 32);
}

// The packed columns as a column file's bytes, scrambled with key when it is not 0.
inline std::vector<uint8_t> PackedColumnFileBytes(const std::vector<uint64_t>& columns, uint16_t flags, uint16_t key = 0)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(columns.size() * 6 + 6);
    for (uint64_t c : columns)
        for (int w = 0; w < 3; ++w) PutWordLE(bytes, uint16_t(c >> (16 * w)));
    FinishColumnFile(bytes, flags, key, uint32_t(columns.size()));
    return bytes;
}

// Every Totocalcio column of one sign a match, in counting order (match 1 the fastest), the first n.
inline std::vector<std::vector<uint16_t>> SignColumns(int matches, size_t n)
{
    std::vector<std::vector<uint16_t>> columns;
    std::vector<int> digit(size_t(matches), 0);
    while (columns.size() < n) {
        std::vector<uint16_t> masks(3, 0);
        for (int m = 0; m < matches; ++m) masks[size_t(digit[size_t(m)])] |= uint16_t(1u << m);
        columns.push_back(masks);
        int m = 0;
        while (m < matches && ++digit[size_t(m)] == 3) digit[size_t(m++)] = 0;
        if (m == matches) break;
    }
    return columns;
}
