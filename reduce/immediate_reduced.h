// What the immediate reduced systems of every game share: the list of the stored matrices that fit a
// forecast, the numbering of the files they write, the writing of the columns, and the print step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "reduce/matrix_file.h"
#include "tv/geometry.h"

// At most this many matrices are listed for a forecast.
constexpr size_t FittingMatrixLimit = 18;

struct TFittingMatrix {
    std::string Line;
    std::string FileName;
};
using TFittingMatrixList = std::vector<TFittingMatrix>;

// The next free name prefix + number + ".SCH" of dir: the number one above the largest of the files
// prefix + digits + ".SCH" (at least 3 digits, leading zeros), and never a file that is there.
std::string NextNumberedFileName(const std::string& dir, const std::string& prefix);

// The column records and trailer an application of a matrix gives.
struct TAppliedColumns {
    std::vector<uint8_t> Records;
    uint32_t ColumnCount = 0;
    uint16_t Flags = 0;
};
// Writes them as dir + name through a temporary file; false after "Errore registrando le colonne.".
bool WriteAppliedColumns(TGame game, const std::string& path, const TAppliedColumns& columns);

// The print kinds of the chooser: slips, listing, compact listing, the screen.
enum class TPrintKind : uint8_t { Slips = 1, Listing = 2, CompactListing = 3, Screen = 4 };

// A list line after its number and ")".
std::string ListLineRest(const std::string& line);

// The receipt's texts for the slips: the label "RIDOTTO" (its line 1) and lines 2 onwards.
void SetReducedReceipt(const std::vector<std::string>& lines);
void ReleaseReducedReceipt();
// Prints, lists or shows the file name of the ready-systems directory dir; slipType is the Enalotto
// slip type of the slips (0 for the other games).
void PrintImmediateReduced(TPrintKind kind, const std::string& dir, const std::string& name, uint16_t slipType = 0);

// The chooser of the sign games and Totogol: the list, the choice of the entry and of the print
// kind. True with both when confirmed; the views of the forecast are given by decorate.
struct TReducedChoice {
    size_t Entry = 0;  // from 0
    TPrintKind Kind = TPrintKind::Slips;
};
class TDialog;
bool RunReducedChooser(const TRect& bounds, int listX, const TFittingMatrixList& list,
                       const std::function<void(TDialog&)>& decorate, TReducedChoice& choice);
// The choice line's value: a whole number from 1 to count, 0 for anything else.
int ChoiceValue(const std::string& text, int count);
