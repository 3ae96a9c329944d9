// The column file a Totocalcio or Totip run should write for a forecast, worked out by the test: the
// forecast's columns in the loop's order (match 1 slowest, each match's signs in the order 1, X, 2)
// that the test's own filter keeps, then the trailer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/column_file.h"
#include "core/sign_columns.h"

struct ExpectedColumnFile {
    std::vector<uint8_t> Bytes;
    uint32_t Count = 0;     // columns kept
    uint32_t Columns = 0;   // columns of the forecast
};

// rows: the forecast's row texts ("1X2", "1X", "2", ...), one per match; flags: the trailer's.
inline ExpectedColumnFile ForecastColumnFile(const std::vector<std::string>& rows,
                                             const std::function<bool(const SignMasks&)>& keep, uint16_t flags)
{
    ExpectedColumnFile file;
    const size_t n = rows.size();
    std::vector<size_t> at(n, 0);
    for (;;) {
        SignMasks m{};
        for (size_t r = 0; r < n; ++r) {
            const char sign = rows[r][at[r]];
            m[sign == '1' ? 0 : sign == 'X' ? 1 : 2] |= uint16_t(1u << r);
        }
        ++file.Columns;
        if (keep(m)) {
            uint8_t record[6];
            EncodeColumn1X2(m, record);
            file.Bytes.insert(file.Bytes.end(), record, record + 6);
            ++file.Count;
        }
        size_t r = n;
        while (r > 0 && ++at[r - 1] == rows[r - 1].size())
            at[--r] = 0;
        if (r == 0)
            break;
    }
    uint8_t trailer[6];
    EncodeTrailer({file.Count, flags}, trailer);
    file.Bytes.insert(file.Bytes.end(), trailer, trailer + 6);
    return file;
}
