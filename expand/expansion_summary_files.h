// The summary of an expanded system written beside it after every completed run: the plain text
// (.SV and the game's digit) and the text with the printer's codes (.ST and the digit).
#pragma once

void ExpansionSummaryFile(int game);
