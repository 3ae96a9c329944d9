// The viewers of the archives (command 6002): a season of Totocalcio, Totip or Totogol, the Tris
// archive and the Enalotto draws newest first in list dialogs, one Lotto draw with its ten wheels.
#pragma once

#include <cstddef>
#include <string>

#include "archives/archive_records.h"
#include "core/game.h"

void ViewSeasonArchive();
void ViewTrisArchive();
void ViewEnalottoDraws();
void ViewLottoDraw();

// The lines of the lists: "12-98 : 1X2.X21.111.2X-1" padded to 25 (Totogol the boxes, to 39); the
// Tris contest, horses, race type and payout in lire; the Enalotto date, numbers and jolly (41
// characters); a Lotto wheel's label and its five numbers (27).
std::string SeasonViewLine(TGame game, const TSeasonArchiveRecord& r);
std::string TrisViewLine(const TTrisArchiveRecord& r);
std::string EnalottoViewLine(const TDrawArchiveRecord& r);
std::string LottoWheelLine(const TDrawArchiveRecord& r, int wheel);

constexpr size_t SeasonViewRecordSize = 5;  // "DgVedi1": the season, string[4]
constexpr size_t LottoViewRecordSize = 11;  // "DgVedi1Lotto": the date, string[10]
