// The bodies of the reports, one per family of games: each writes the whole report of the game's
// current system (heading, summary, forecast, condition sections, Links and recovery levels) in the
// text's version.
#pragma once

#include "core/game.h"

class TReportText;

void WriteReport1X2(TReportText& out, TGame game);
void WriteReportLottoEnalotto(TReportText& out, TGame game);
void WriteReportTotogol(TReportText& out, TGame game);
void WriteReportTris(TReportText& out, TGame game);
