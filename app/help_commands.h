// Help as the application opens it: a window on the help file VELMAR.HLP.
#pragma once

#include <cstdint>

void RegisterHelpFileTypes();
// Opens the help window on the topic of a help context (one help window at a time: while it is open,
// the topic changes).
void ShowHelp(uint16_t helpCtx);
void ShowHelpTopic(uint16_t helpCtx);
