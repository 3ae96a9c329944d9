// The screen-saver settings: the nine lines of its text, the minutes of quiet before it starts and its
// kind (text, text with its tunes, the display program).
#pragma once

#include <array>
#include <cstdint>

#include "core/short_text.h"
#include "tv/dialog.h"

// The dialog's data record, 554 bytes.
struct TScreenSaverRecord {
    std::array<TShortText<60>, 9> Lines;
    TShortText<2> Minutes;  // "0": never
    uint16_t Kind = 0;      // 0 text, 1 text and tunes, 2 the display program
};
static_assert(sizeof(TScreenSaverRecord) == 554);

// "Salva Schermo", 68 x 18, centred; the minutes are 0..60.
class TScreenSaverDialog : public TDialog {
public:
    TScreenSaverDialog();
};
