// "Configura Stampe" (command 4001): the slip printer model and its port, the printer kind and port of
// the report and of the listing of the current game, chosen from drop-down lists; a slip printer that
// does not suit its port is refused, and only an accepted choice is kept.
#pragma once

#include <memory>

#include "core/game.h"
#include "slips/slip_print_settings.h"

class TDialog;

// Help contexts of the dialog and of its lines.
constexpr uint16_t hcConfigurePrinters = 2615;
constexpr uint16_t hcSlipPrinterLines = 2616;
constexpr uint16_t hcReportPrinterLines = 2617;
constexpr uint16_t hcListingPrinterLines = 2618;

// The dialog with the game's model list (the items padded to 29 characters); its data are the 180
// bytes of TPrinterDialogRecord.
std::unique_ptr<TDialog> BuildConfigurePrintersDialog(TGame game);

// The dialog's texts as numbers into printer (a text that matches no name leaves its field as it
// was); true when the slip printer suits its port: the game's serial slip terminal on COM1..COM3, any
// other printer on LPT1..LPT3.
bool CheckSlipPrinterPort(TGame game, const TPrinterDialogRecord& texts, TGamePrinterRecord& printer);

// The texts the dialog opens with: the stored ones, and for a choice never made the names of the
// numbers in use.
TPrinterDialogRecord PrinterDialogTextsOf(TGame game);

// Command 4001 for the current game.
void ConfigurePrinters();
