// Saving the weekly data after a weekly-data dialog was accepted: VELMAR.SET whole, the contest file
// of the game in CONCORSI, and the offer to add the result to the game's archive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/weekly_data_records.h"

// UserOptions bit: ask for the prefix of the Totocalcio contest file's name.
constexpr uint16_t UserOptionAskContestPrefix = 0x0004;

// Writes programDir + VELMAR.SET, then (unless its write failed) the contest file of game (none
// for no game) with its archive offer, the archive's column file going to columnsDir. False when
// anything failed (the user has been told).
bool SaveWeeklyDataIn(const std::string& programDir, const std::string& columnsDir, TGame game,
                      const TWeeklyData& data, uint16_t userOptions);

// The contest file of game in programDir + "CONCORSI/" (made when missing), then the archive offer.
// Gives the path written, or nothing when no file was written (the user has been told why).
std::optional<std::string> SaveContestFileIn(const std::string& programDir, const std::string& columnsDir, TGame game,
                                             const TWeeklyData& data, uint16_t userOptions);

// The message for a contest whose number or date cannot make a file name.
std::string ContestNameRefusedMessage();
