// The three buttons that close the desk's settings dialogs: "O~K~" (the default, Alt-K), "Annulla"
// (Esc) and "Aiuto" (F1, with the dialog's own help context).
#pragma once

#include <cstdint>

#include "tv/geometry.h"

class TGroup;

void InsertSettingsButtons(TGroup& dialog, const TRect& ok, const TRect& cancel, const TRect& help, uint16_t helpCtx);
