// Adding the result of the weekly data to the game's results archive, when it follows the last
// archived contest or draw and the user wants it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/weekly_data_records.h"

// The three numbers that a saved contest passes on: the sign games and Totogol the contest and the
// season (as bytes) and 0; Tris the contest, 0, 0; Lotto and Enalotto the day, month and year of the
// draw. A text that is not a number gives 0.
std::array<uint16_t, 3> ArchiveKeyOfWeeklyData(TGame game, const TWeeklyData& data);

// The season after s: 99 is followed by 0, the season 2000/01.
constexpr uint8_t NextSeason(uint8_t s)
{
    return s >= 99 ? 0 : uint8_t(s + 1);
}

// The record to append after last (the archive's last record) for the result of the weekly data,
// or nothing when it is not to be offered: the contest must follow the last one (the next contest of
// the season, or contest 1 of the next season; Tris the next contest); Lotto and Enalotto a later
// draw with every number drawn given (1..90). Totocalcio and Totip: at most 4 signs missing; Totogol:
// a winning column marked; Tris: three horses of 1..30.
std::optional<std::vector<uint8_t>> ArchiveRecordToOffer(TGame game, const TWeeklyData& data,
                                                         std::span<const uint8_t> last,
                                                         const std::array<uint16_t, 3>& key);

enum class TArchiveUpdate { NotOffered, Declined, Appended, Failed };

// The whole offer on the archive programDir + <STEM>.CON: read its last record, ask, append, and
// (but for Lotto) rewrite the archive's column file in columnsDir. Every failure is told to the
// user; an append that fails leaves the archive as it was.
TArchiveUpdate UpdateResultsArchive(const std::string& programDir, const std::string& columnsDir, TGame game,
                                    const TWeeklyData& data, const std::array<uint16_t, 3>& key);
// The same for the current game, in the data directory, on the weekly data of the program.
TArchiveUpdate UpdateResultsArchive(uint16_t a, uint16_t b, uint16_t c);

// The messages.
std::string ArchiveMissingMessage();
std::string ArchiveReadErrorMessage();
std::string ArchiveWriteErrorMessage();
std::string ArchiveQuestion(TGame game);
