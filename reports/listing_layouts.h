// The column listing ("tabulato") of one copy: the columns of a column file read block by block and
// printed in the layout of their game, normal or compact, with the listing's heading, its page breaks
// and its closing bytes. The file is never held whole: a block of at most 120 columns is in memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/column_file_reader.h"
#include "core/game.h"

class TPrinterText;

// The state of one listing run, which the layouts read and write.
struct TListingState {
    int32_t PageNumber = 1;
    // Columns one block of the layout holds, and how many the last ReadListingBlock read.
    uint8_t BlockCapacity = 0;
    int32_t BlockColumnCount = 0;
    // The colour codes of the heading and of the normal sign-game rows are written.
    bool Colour = false;
    // A form feed and a "Pagina:" line every so many blocks.
    bool PageBreaks = true;
    // The report was printed before the listing: the heading is left out.
    bool ReportFirst = false;
    // The trailer's count of columns times the game's cost of a column (IsCondensedColumnFile).
    int64_t TotalCost = 0;
    // The slips listed, and the file's slip count.
    int32_t FirstSlip = 1;
    int32_t LastSlip = 1;
    int32_t SlipCount = 1;
    uint8_t Copies = 1;
    // Slips read so far (a short last block counts whole), and where the reading stands: psReading,
    // psEndReached, psReadError.
    int32_t SlipsReadCount = 0;
    uint8_t PrintStopState = psReading;
    // The user stopped the listing (Stop in its progress window).
    bool Stopped = false;
};

// The nine layouts by their names.
enum class TListingLayout : uint8_t {
    PrintListing1X2,
    PrintCompactListing1X2,
    PrintListingTotogol,
    PrintCompactListingTotogol,
    PrintListingEnalotto,
    PrintCompactListingEnalotto,
    PrintListingTris,
    PrintCompactListingTris,
    PrintListingLotto,
};
// The layout of a game, compact or not (Lotto has one).
TListingLayout ListingLayoutOf(TGame game, bool compact);
const char* ListingLayoutName(TListingLayout layout);

// What one copy needs: the open column file (trailer checked, ColumnDataEnd cut at the last slip
// listed), the state, where the bytes go, the file's name as the heading shows it, and the progress,
// told the slips read after every block; it answers false to stop.
struct TListingRun {
    TColumnFileReader& Reader;
    TListingState& State;
    TPrinterText& Out;
    bool Compact = false;
    std::string FileName;
    std::function<bool(int32_t slipsRead)> Progress;
};

// How a copy ended.
enum class TListingEnd : uint8_t { Completed, Stopped, ReadError, OutputFailed };

// PrintListingLayout: one whole copy from the start of the file, in the game's layout; the heading
// first unless the report was printed first. A read error ends it at once, without its closing
// bytes, after telling the user; Stop ends it after the block being printed, closed as a whole copy;
// a failed output ends it at once (the printer output keeps the failure).
TListingEnd PrintListingLayout(TListingRun& run);

// Slips of the file's records: (columns - 1) div the columns a slip + 1, so an empty file has one.
int32_t ListingSlipCount(TGame game, int64_t dataBytes);
// Where the records of the slips up to lastSlip end.
int64_t ListingDataEnd(TGame game, int32_t lastSlip);

// The colour of the listing comes from the game's listing printer kind: the colour Canon prints in
// colour, any other kind in black and white.
bool ListingPrinterInColour(TGame game);

// The parts of a copy, for the tests.
// IsCondensedColumnFile: bit 4 of the trailer's flags (never for Lotto); sets TotalCost.
bool IsCondensedColumnFile(TListingRun& run);
// PrintListingHeading: the listing's heading.
void PrintListingHeading(TListingRun& run);
// SkipListingColumns: the next column read is column n (nothing for n < 2).
void SkipListingColumns(TListingRun& run, int64_t n);
