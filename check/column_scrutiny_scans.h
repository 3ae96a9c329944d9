// The scans of a saved column file against the winning data typed in its scrutiny window, one per
// game family: every single column (or number combination) a record stands for is scored, the scores
// counted, the winning ones listed by record, and (Totocalcio, Totip) the best columns kept.
//
// A condensed record stands for up to 1,594,323 single columns: its scores are counted from the
// signs of each position without listing the columns, and the lines of one record that would repeat
// are one line with their number ("x26"). Lines name the slip and the column of the record as the
// slips are printed: the columns per slip of the game's print settings, the last two slips balanced
// where the printing balances them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "check/scrutiny_readers.h"
#include "core/game.h"

constexpr int BestColumnLimit = 20;

// A best column: per position the sign (1, 2 or 4), plus 128 where it differs from the winning sign.
using TBestColumn = std::array<uint8_t, 13>;

struct TScrutinyOutcome {
    // The winning data did not make a winning column: nothing was scanned (the window rings the bell
    // and keeps the counts it showed).
    bool Refused = false;
    // Esc stopped the scan: what it gathered up to there is kept.
    bool Stopped = false;
    // Single columns by score (Enalotto: index 6 the "5+1", 7 the "6").
    std::array<uint64_t, 14> PointCounts{};
    std::vector<std::string> Lines;  // code page 437
    uint8_t BestScore = 0;
    uint8_t BestColumnCount = 0;
    std::array<TBestColumn, BestColumnLimit> BestColumns{};
    uint32_t RecordsScored = 0;
    // Lotto: the sorti won over the file and the amount they pay, in lire.
    std::array<uint64_t, 5> SortTotals{};
    int64_t TotalAmount = 0;
};

// Where each record of a file lands on the printed slips.
struct TSlipPlaces {
    int32_t ColumnsPerSlip = 5;
    int32_t FileColumns = 0;
    // Totocalcio, Totogol and Enalotto: a last slip of one column takes one from the slip before.
    bool Balancing = false;
    // Slip and column of record 1, 2, ...
    std::pair<uint32_t, uint32_t> Of(uint32_t record) const;
};
// The places of the open file's records for the game: the columns per slip of the print settings of
// the game's slip printer (5 when the setting is not a number of 1 or more).
TSlipPlaces SlipPlacesOf(TGame game, const TColumnFileReader& file);

// Asked now and then during a scan with the bytes read so far; false stops the scan.
using TScanPoll = std::function<bool(uint32_t bytesRead)>;

// Totocalcio (13 texts) and Totip (12): "1", "X", "2", an empty text for a void position; any other
// text is neither a sign nor a void position.
TScrutinyOutcome ScanColumnFile1X2(TScrutinyReader& reader, TGame game, const std::vector<std::string>& result, const TSlipPlaces& places,
                                   const TScanPoll& poll = {});
// The ticked boxes: bit i of low is box i+1, of high box i+17.
TScrutinyOutcome ScanColumnFileTotogol(TScrutinyReader& reader, uint16_t low, uint16_t high, const TSlipPlaces& places,
                                       const TScanPoll& poll = {});
// The first, second and third placed horses.
TScrutinyOutcome ScanColumnFileTris(TScrutinyReader& reader, const std::array<std::string, 3>& horses, const TSlipPlaces& places,
                                    const TScanPoll& poll = {});
// The five numbers drawn on each wheel (Bari .. Venezia); wheels the file's trailer word (bits 0..9,
// bit 10 "TUTTE"); stakes in lire of estratto .. cinquina.
TScrutinyOutcome ScanColumnFileLotto(TScrutinyReader& reader, uint16_t wheels,
                                     const std::array<std::array<std::string, 5>, 10>& drawn,
                                     const std::array<double, 5>& stakes, const TScanPoll& poll = {});
// The six numbers drawn, then the jolly.
TScrutinyOutcome ScanColumnFileEnalotto(TScrutinyReader& reader, const std::array<std::string, 7>& drawn, const TSlipPlaces& places,
                                        const TScanPoll& poll = {});

// P(s): the payout per lira of sorte s for a column of n numbers (LottoPayoutFactor) x stake x 0.97,
// to the nearest lira (halves away from zero).
int64_t LottoSortePayout(int n, int s, double stake);

// A winning line: the category (" 1a ", " 5+ ", "Tris", ...), the slip in 5 characters, two blanks,
// the column, then two blanks, or " x" and the number of single columns when a record gives the line
// more than once.
std::string ScrutinyLine(const char* category, std::pair<uint32_t, uint32_t> place, uint64_t times);
// The heading over the lines, as wide as the list.
std::string ScrutinyLinesHeading();
