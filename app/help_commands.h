// Help as the application opens it: a window on the help file VELMAR.HLP.
#pragma once

#include <cstdint>

void RegisterHelpFileTypes();
// Opens the help window on the topic of a help context and runs it; nothing while a help window is
// open (F1 inside the help does not open a second one).
void ShowHelp(uint16_t helpCtx);
// The same, but with a help window open its topic becomes the one asked for.
void ShowHelpTopic(uint16_t helpCtx);
