// What the tests of the Totip and Tris slip drivers share: Totip columns written as twelve cells and
// Tris tickets by their horses, column files of them, the prices of a column, the Corsa+ choice of a
// print and the mark spacing for a test's life, and a slip's marks read back as cells of its grid.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/forecast_1x2.h"
#include "core/system_state.h"
#include "slips/mark_spacing.h"
#include "slips/slip_print_state.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/support/column_files.h"

// A Totip column as twelve digits, one a box: its sign set (1 "1", 2 "X", 3 "1X", 4 "2", 5 "12",
// 6 "X2", 7 "1X2").
inline std::vector<uint16_t> TotipColumn(const std::string& cells)
{
    std::vector<uint16_t> masks(3, 0);
    for (size_t p = 0; p < 12 && p < cells.size(); ++p) {
        const int cell = cells[p] - '0';
        for (int sign = 0; sign < 3; ++sign)
            if (cell & (1 << sign)) masks[size_t(sign)] |= uint16_t(1 << p);
    }
    return masks;
}

inline std::vector<uint8_t> TotipFile(const std::vector<std::string>& columns)
{
    std::vector<std::vector<uint16_t>> records;
    for (const std::string& c : columns) records.push_back(TotipColumn(c));
    return ColumnFileBytes(records, 12);
}

// n Totip columns, column i (from 0) with sign 1 in every box but box i mod 12 + 1, which holds "X2".
inline std::vector<uint8_t> SimpleTotipFile(int n)
{
    std::vector<std::string> columns;
    for (int i = 0; i < n; ++i) {
        std::string c(12, '1');
        c[size_t(i % 12)] = '6';
        columns.push_back(c);
    }
    return TotipFile(columns);
}

// A Tris ticket: the bet-type code, the multiplier and the horses of each placing.
struct TTrisTicket {
    uint16_t BetType = 1;
    uint16_t Multiplier = 1;
    std::vector<int> Placings[3];
};

inline std::vector<uint16_t> TrisTicketWords(const TTrisTicket& t)
{
    std::vector<uint16_t> words(8, 0);
    for (size_t p = 0; p < 3; ++p)
        for (int h : t.Placings[p]) {
            if (h >= 1 && h <= 15) words[2 * p] |= uint16_t(1 << (h - 1));
            if (h >= 16 && h <= 30) words[2 * p + 1] |= uint16_t(1 << (h - 16));
        }
    words[6] = t.BetType;
    words[7] = t.Multiplier;
    return words;
}

inline std::vector<uint8_t> TrisFile(const std::vector<TTrisTicket>& tickets)
{
    std::vector<std::vector<uint16_t>> records;
    for (const TTrisTicket& t : tickets) records.push_back(TrisTicketWords(t));
    return ColumnFileBytes(records, 3);
}

// The price of a Totip and of a Tris column, the Corsa+ races played and the mark spacing for the
// test's life (the spacing starts as at the start of a run).
class TTotipTrisPrint {
public:
    TTotipTrisPrint(int16_t totipPrice = 100, int16_t trisPrice = 200)
        : savedTotip_(SystemState().CostPerColumn[2]), savedTris_(SystemState().CostPerColumn[5]),
          savedCount_(SignForecastTables().PlusRaceCount)
    {
        SystemState().CostPerColumn[2] = totipPrice;
        SystemState().CostPerColumn[5] = trisPrice;
        SignForecastTables().PlusRaceCount = 0;
        ResetMarkSpacing();
    }
    ~TTotipTrisPrint()
    {
        SystemState().CostPerColumn[2] = savedTotip_;
        SystemState().CostPerColumn[5] = savedTris_;
        SignForecastTables().PlusRaceCount = savedCount_;
        SlipPrint().PlusRace = TPlusRaceSelection();
        ResetMarkSpacing();
    }
    TTotipTrisPrint(const TTotipTrisPrint&) = delete;
    TTotipTrisPrint& operator=(const TTotipTrisPrint&) = delete;

    // The Corsa+ of the next prints: the races offered and how many of them are played.
    void PlusRaces(const std::vector<int>& races, uint16_t count)
    {
        uint16_t mask = 0;
        for (int r : races) mask |= uint16_t(1 << (r - 1));
        SlipPrint().PlusRace.RaceMask = mask;
        SlipPrint().PlusRace.CountText = std::to_string(count);
        SignForecastTables().PlusRaceCount = count;
    }

private:
    int16_t savedTotip_;
    int16_t savedTris_;
    uint16_t savedCount_;
};

// The marks of a page read back as cells of a grid: the line of each mark from its Y (the first line
// at y0, then the line steps given), its cell from its X (cell k at x0 + k x pitch, after `gapAfter`
// cells a gap more). Marks are the glyphs of the character given, or the dots' first columns.
struct TGridGeometry {
    std::vector<int64_t> LineYs;
    int64_t X0 = 0;
    int64_t Pitch = 0;
    int GapAfter = 0;
    int64_t Gap = 0;
};

// (line, cell) of every mark glyph of the page, both from 1; a glyph off the grid gives (0, 0).
inline std::set<std::pair<int, int>> MarkedCells(const TDecodedPrint& d, int page, uint8_t mark, const TGridGeometry& g)
{
    std::set<std::pair<int, int>> cells;
    for (const TPrintedGlyph& glyph : d.GlyphsOn(page)) {
        if (glyph.Char != mark) continue;
        int line = 0;
        for (size_t i = 0; i < g.LineYs.size(); ++i)
            if (g.LineYs[i] == glyph.Y) line = int(i) + 1;
        int64_t x = glyph.X - g.X0;
        int cell = 0;
        for (int k = 0; k < 64; ++k) {
            const int64_t at = k * g.Pitch + (g.GapAfter > 0 && k >= g.GapAfter ? g.Gap : 0);
            if (at == x) cell = k + 1;
        }
        cells.insert(line && cell ? std::make_pair(line, cell) : std::make_pair(0, 0));
    }
    return cells;
}
