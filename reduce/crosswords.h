// The Enalotto crosswords: the forecast's numbers laid out in a grid, each in proportion to its
// technical percentage and never twice in a grid line or column, every grid column (vertical system)
// and grid line (horizontal system) then played as a system of its own; the request rows, the grid
// generator, the column file of the integral crosswords and the printed listing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/short_text.h"
#include "reduce/shop_system_groups.h"
#include "tv/random.h"

class ColumnFileWriter;

// The data record of "DgSisBancoCruciverba": 15 request rows A..O.
struct TCrosswordRequestRow {
    TShortText<5> Count;
    TShortText<2> VerticalCount;
    TShortText<2> HorizontalCount;
};
using TCrosswordRequestRecord = std::array<TCrosswordRequestRow, 15>;
static_assert(sizeof(TCrosswordRequestRecord) == 180);

struct TCrosswordShape {
    int Row = 0;  // 0..14 for A..O
    uint32_t Count = 0;
    int V = 7;  // vertical systems, each of H numbers
    int H = 7;  // horizontal systems, each of V numbers
    char Letter() const { return char('A' + Row); }
};

// The used rows in order, or nullopt when a row is wrong ("Generazione impossibile, dati non validi !").
// A system of fewer than 6 numbers is no Enalotto play: V and H start at 6.
std::optional<std::vector<TCrosswordShape>> CheckCrosswordRequest(const TCrosswordRequestRecord& request);
extern const char* const CrosswordDataInvalidMessage;
extern const char* const CrosswordImpossibleMessage;
extern const char* const CrosswordNumbersMissingMessage;

// The numbers of the forecast in its order with their percentages (0..100).
struct TCrosswordNumbers {
    std::vector<uint8_t> Numbers;
    std::array<uint8_t, 90> Percent{};
};

// Cells (v, h), v = 1..V, h = 1..H, each a number.
class TCrosswordGrid {
public:
    TCrosswordGrid(int v, int h) : V(v), H(h), cells_(size_t(v * h), 0) {}
    uint8_t& At(int v, int h) { return cells_[size_t((h - 1) * V + (v - 1))]; }
    uint8_t At(int v, int h) const { return cells_[size_t((h - 1) * V + (v - 1))]; }
    // Vertical system v: cells (v, 1..H); horizontal system h: cells (1..V, h).
    std::vector<uint8_t> Vertical(int v) const;
    std::vector<uint8_t> Horizontal(int h) const;
    bool Valid() const;
    void Clear() { std::fill(cells_.begin(), cells_.end(), uint8_t(0)); }
    const int V, H;

private:
    std::vector<uint8_t> cells_;
};

enum class TCrosswordGridResult : uint8_t { Failed, Valid, ValidWithNumbersMissing };

// The generator: the proportional fill, the shuffle and the repair passes, up to 10 attempts. A
// forecast whose percentages sum to 0 fails at once.
TCrosswordGridResult GenerateCrosswordGrid(TRandom& random, const TCrosswordNumbers& numbers, TCrosswordGrid& grid);
void SwapRandomCrosswordCells(TRandom& random, TCrosswordGrid& grid);
void RepairCrosswordGrid(TRandom& random, TCrosswordGrid& grid);

// Writes the V vertical then the H horizontal systems of the grid as number-set records; the columns
// they play (C(H, 6) each vertical, C(V, 6) each horizontal) go to columns. stop, asked after each
// record, ends the writing. False when a write failed or a stop came.
bool WriteCrosswordSystems(const TCrosswordGrid& grid, ColumnFileWriter& writer, uint64_t& columns,
                           const std::function<bool()>& stop);

// The listing of one crossword as the printer gets it (before the port's reset and line ends).
// Integral: descriptions empty; reduced: the descriptions of the matrices of each direction.
std::string CrosswordListing(const TCrosswordGrid& grid, bool integral, const std::string& heading,
                             const std::string& drawDate, const std::string& verticalDescription,
                             const std::string& horizontalDescription, const std::string& cost);

// The opening of both crossword commands: Enalotto only, the name asked under title (at most maxLen
// characters) and checked, the forecast compiled; nullopt when the command ends there.
struct TCrosswordStart {
    std::string Name;
    TBankForecast Forecast;
};
std::optional<TCrosswordStart> StartCrosswordCommand(const char* title, size_t maxLen);

// Command 200.
void RunCrosswordSystems();
