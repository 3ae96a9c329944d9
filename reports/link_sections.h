// The sections of a report that say how the conditions are tied together: the recovery levels
// ("RECUPERI"), the crossed recovery levels, the Links and the crossed Links, each printed when the
// game has them in use, in that order, after every condition section.
#pragma once

#include "core/game.h"

class TReportText;

void PrintRecoveriesSection(TReportText& out, TGame game);
void PrintCrossRecoveriesSection(TReportText& out, TGame game);
void PrintLinksSection(TReportText& out, TGame game);
void PrintCrossLinksSection(TReportText& out, TGame game);

// The four sections, each under its condition (levels, crossed levels, Links, crossed Links in use).
void PrintLinkSections(TReportText& out, TGame game);
