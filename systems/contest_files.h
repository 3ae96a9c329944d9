// The contest files: one game's weekly data of one contest, kept in the directory CONCORSI of the
// data directory under a name made from the contest's number and date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/weekly_data_records.h"

constexpr std::string_view ContestDirName = "CONCORSI";
constexpr std::string_view DefaultContestPrefix = "CONC";
constexpr int32_t ContestFileSizeTotogol = 1304;  // the record, then the Lindoret record

// ".STC", ".STP", ".SEN", ".STG", ".STR", ".SLO" for games 1..6.
std::string_view ContestFileExtension(TGame game);
// The bytes of a game's contest file.
int32_t ContestFileSize(TGame game);

// The name of the game's contest file without its extension: Totocalcio the prefix, the contest
// number and the first two characters of the season; Totip "CONC", the number and characters 3-4
// of the year; Totogol "CONC", the number and the season's first two characters; Tris "CONC" and the
// number; Lotto and Enalotto the day, month and two-digit year of the draw. Letters come out upper
// case; nothing when the name would hold anything but digits and letters (a blank, a "/", a dot:
// texts that came with another user's file cannot lead outside the directory) or would be empty.
std::optional<std::string> ContestFileStem(TGame game, const TWeeklyData& data,
                                           std::string_view prefix = DefaultContestPrefix);

// The game's record as its contest file holds it.
void WriteContestRecord(TStream& s, TGame game, const TWeeklyData& data);
// A contest file of size bytes into data: the game's record (and for Totogol the Lindoret record).
// Totogol files of 864, 920, 1280 and 1304 bytes are taken: the older forms give empty matches 31
// and 32 (and empty percentages), a file without its Lindoret part an empty Lindoret record.
void ReadContestRecord(TStream& s, int32_t size, TGame game, TWeeklyData& data);
