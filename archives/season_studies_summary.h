// The summary of an archive (command 6036): one line of characteristics a contest, for a season of
// Totocalcio, Totip or Totogol chosen by the user, or for the last 100 contests of Tris.
#pragma once

#include <string>
#include <vector>

#include "archives/archive_file.h"
#include "core/game.h"
#include "core/sign_tables.h"

// Totocalcio and Totip (78 characters): the sign counts, the C-P-D formula, the consecutives, the
// interruptions, the symmetries and parallels, the group lengths, the even and odd groups, the groups
// of each sign, the convergence ("-- --" for a result without every sign) and the signs repeated from
// previous (nothing to show for the archive's first record, previous null). Tables built for the
// game's positions.
std::string SummaryLine1X2(TGame game, const TSeasonArchiveRecord& r, const TSeasonArchiveRecord* previous,
                           const SignPatternTables& tables);
// Totogol: the even and odd boxes, the sum and its remainders, the distances, the consecutives, the
// symmetries, the parallels and the interruptions.
std::string SummaryLineTotogol(const TSeasonArchiveRecord& r);
// Tris: the horses, their parities and order, sum, product, remainders and distances.
std::string SummaryLineTris(const TTrisArchiveRecord& r);

// The lines of a season (its four-digit year) of a season archive, sorted by contest; empty when the
// archive holds no contest of it.
std::vector<std::string> SeasonSummaryLines(const TArchive& archive, int seasonYear, const SignPatternTables* tables);
// The lines of the last 100 contests of a Tris archive, sorted by contest.
std::vector<std::string> TrisSummaryLines(const TArchive& archive);

// The two heading lines of the game's table (code page 437).
std::vector<std::string> SummaryHeadings(TGame game);

void ShowArchiveSummary();
