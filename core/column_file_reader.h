// The shared reading of column files (".SCH"): the trailer check, the descrambling of the records, the
// rewind, the pages of the column viewer, the cost of a file and the unions of a slip's columns. One
// column file is open at a time; every reader (viewer, slips, listing, checks, split, export) uses it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/column_scrambling.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "tv/buf_stream.h"

// PrintStopState.
enum : uint8_t {
    psReading = 0,
    psEndReached = 1,  // the end of the records (or Stop in a print run)
    psReadError = 2,
};

constexpr size_t ColumnFileStreamBuffer = 6000;

struct TColumnReadingState {
    // The open column file, read only.
    std::unique_ptr<TBufStream> ColumnFileStream;
    // Where the records end: the file's size less the 6-byte trailer.
    int32_t ColumnDataEnd = 0;
    bool ColumnFileScrambled = false;
    uint16_t ColumnFileKey = 0;
    // Columns read since the last rewind (kept by the winnings checks).
    uint32_t ColumnsReadCount = 0;
    // Rows of the viewer's page held in the run records' ViewPageBuffer.
    uint16_t ViewPageColumnCount = 0;
    // The number of the last slip of the page shown.
    uint32_t SlipsReadCount = 0;
    uint8_t PrintStopState = psReading;
    // Unions over the columns of one slip, cleared and read by the slip printing: sign flags per
    // position, boxes played (box b in element b-1) and number words.
    std::array<uint8_t, 13> SlipForecastSigns{};
    std::array<uint8_t, 32> SlipForecastBoxes{};
    NumberSetWords SlipForecastNumbers{};
    // The last cost worked out by ComputeColumnFileCost.
    int32_t ColumnFileCost = 0;
    // Set while ready-made systems print in a batch: the trailer check and the rewind then keep the
    // descrambling where it is.
    bool HoldDescrambling = false;
    TColumnScrambler Descrambler;
    // The byte position up to which the descrambling sequence has been taken: a record read anywhere
    // else moves the sequence to that record first, so a record always reads the same.
    int64_t DescrambledUpTo = 0;
};

TColumnReadingState& ColumnReading();

// The size of one record of the current game's column files (0 without a game).
size_t CurrentColumnRecordSize();
// Columns of a viewer page (16, Totogol 24) and slips a page counts for (4, Totip 2).
int ViewerPageColumns(int game);
int ViewerPageSlips(int game);

// Opens path as ColumnFileStream (read only) and sets ColumnDataEnd; the counters and the stop state
// start again. False, with no stream kept, when the file cannot be opened.
bool OpenColumnFile(const std::string& path, size_t bufferSize = ColumnFileStreamBuffer);
void CloseColumnFile();

// True when the trailer does not fit the current game: bits 0-3 of the flags word must be 13 for
// Totocalcio, 12 for Totip and 15 for Totogol; a file too short to hold a trailer never fits. Notes
// the key and restarts the descrambling. On success the stream is back at 0.
bool CheckColumnFileTrailer(TStream& s);
// Bit 4 of the flags word; the stream is back at 0.
bool IsCondensedColumnStream(TStream& s);
// Clears the stream's error, goes back to 0, clears ColumnsReadCount and restarts the descrambling.
void RewindColumnFile();

// Removes the scrambling from the record just read: the bytes of one record, or the current-column
// work area of the current game (masks, Tris ticket or number words). Nothing for a plain file.
void UnscrambleRecord(uint8_t* record, size_t size);
void UnscrambleColumn();
// Reads the next record of ColumnFileStream and removes its scrambling; false on a read error.
bool ReadColumnRecord(uint8_t* record, size_t size);
// Reads count whole records at once (the split and the benchmark); false on a read error.
bool ReadColumnRecords(uint8_t* records, size_t size, size_t count);
// Reads the next record into the current-column work area, descrambled; false on a read error.
bool ReadWorkColumn();

// The viewer's paging (Totocalcio, Totip, Totogol). A scrambled file is descrambled from the place
// of every record, so a page read again shows the same columns however it was reached.
void ReadNextColumnPage();
void ReadPreviousColumnPage();
// Asks for a slip number ("Colonne su Video") and pages to it.
void GotoColumnViewerSlip();
// Pages forward or back until the page shown holds slip n.
void PageToColumnViewerSlip(int32_t n);

// Count x the game's cost per column (Enalotto: x the 6-number columns of the first record's
// numbers); 0 for a count of 0 or below; kept in ColumnFileCost. The stream is back at 0.
int32_t ComputeColumnFileCost();

// The unions of a slip, over the column in the work area.
void AccumulateColumnSigns1X2();
void AccumulateColumnBoxesTotogol();
void AccumulateColumnNumbersLottoEnalotto();

// The messages of the readers.
std::string CannotLoadColumnFileMessage();    // "Non posso caricare il file scelto."
std::string WrongResultCountMessage();        // "Il file presenta un numero di risultati sbagliato !"
std::string ColumnReadErrorMessage();         // "Errore leggendo le colonne."
