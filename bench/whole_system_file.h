// The whole system of a sign game as column records (column c: position m holds sign (c / 3^m) mod 3),
// 13 matches of Totocalcio or 12 races of Totip, and a column file of such records, plain or
// scrambled, that the reading and printing benchmarks share.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// The records of the system's first columns columns, 6 bytes each.
inline std::vector<uint8_t> WholeSystemRecords(size_t columns, int positions = 13)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(columns * 6 + 6);
    std::vector<int> digit(size_t(positions), 0);
    for (size_t c = 0; c < columns; ++c) {
        uint16_t masks[3] = {0, 0, 0};
        for (int m = 0; m < positions; ++m) masks[digit[size_t(m)]] |= uint16_t(1u << m);
        for (uint16_t w : masks) {
            bytes.push_back(uint8_t(w));
            bytes.push_back(uint8_t(w >> 8));
        }
        for (int m = 0; m < positions && ++digit[size_t(m)] == 3; ++m) digit[size_t(m)] = 0;
    }
    return bytes;
}

// The records at path with their trailer: the count of columns and the flags word.
inline void WriteColumnFile(const std::string& path, std::vector<uint8_t> bytes, uint32_t columns, uint16_t flags)
{
    for (uint16_t w : {uint16_t(columns & 0xFFFF), uint16_t(columns >> 16), flags}) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
