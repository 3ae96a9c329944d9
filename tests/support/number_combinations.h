// The combinations of a number-game forecast as the tests enumerate them on their own: every k-subset
// by index tuples, the last index fastest, each sorted, as 12-byte column records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <vector>

using TestNumbers = std::vector<int>;

// The records of the combinations that keep() takes, and their count.
inline std::vector<uint8_t> EnumerateCombinationRecords(const std::vector<int>& forecast, int k,
                                                        const std::function<bool(const TestNumbers&)>& keep,
                                                        uint32_t* count = nullptr)
{
    std::vector<uint8_t> bytes;
    uint32_t kept = 0;
    const int n = int(forecast.size());
    std::vector<int> idx(static_cast<size_t>(k), 0);
    std::iota(idx.begin(), idx.end(), 0);
    for (;;) {
        TestNumbers x;
        for (int i : idx)
            x.push_back(forecast[size_t(i)]);
        std::sort(x.begin(), x.end());
        if (keep(x)) {
            uint16_t w[6] = {};
            for (int v : x)
                w[(v - 1) / 15] = uint16_t(w[(v - 1) / 15] | (1u << ((v - 1) % 15)));
            for (uint16_t word : w) {
                bytes.push_back(uint8_t(word));
                bytes.push_back(uint8_t(word >> 8));
            }
            ++kept;
        }
        int j = k - 1;
        while (j >= 0 && idx[size_t(j)] == n - k + j)
            --j;
        if (j < 0)
            break;
        ++idx[size_t(j)];
        for (int m = j + 1; m < k; ++m)
            idx[size_t(m)] = idx[size_t(m - 1)] + 1;
    }
    if (count)
        *count = kept;
    return bytes;
}
