// The common steps of the slip drivers.
#include "slips/slip_driver_run.h"

#include "core/number_text.h"
#include "slips/print_progress_window.h"
#include "slips/printer_text.h"
#include "slips/print_services.h"
#include "slips/receipt_texts.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"

// Carries a slip driver through a print: settings texts become numbers, the line spacing codes go
// out, and a loop hands slips one by one to the driver's own callback. The SlipPrint() state ties
// the steps together: the loop tests its stop state and column count after each read, and the
// receipt helpers share its FirstReceiptPending flag. A driver must ask PrinterSetUpDue before
// ReceiptPagePrinted, which clears that flag.
TSlipDriverSettings ReadSlipDriverSettings(int variant)
{
    const TSlipPrintSettingsRecord r = TSlipPrintSettingsRecord::Decode(SlipPrintSettingsBytes(variant, SlipPrint().SlipModel));
    TSlipDriverSettings s;
    s.LeftOffset = int16_t(NumberTextOrZero(r.LeftOffset));
    s.TopOffset = int16_t(NumberTextOrZero(r.TopOffset));
    s.RowPitch = int16_t(NumberTextOrZero(r.RowPitch));
    s.FirstSlip = NumberTextOrZero(r.FirstSlip);
    s.LastSlip = NumberTextOrZero(r.LastSlip);
    s.PrintMode = r.PrintMode;
    return s;
}

bool SlipSettingsAccepted(const TSlipDriverCall& call)
{
    const TSlipPrintSettingsRecord r = TSlipPrintSettingsRecord::Decode(SlipPrintSettingsBytes(call.SettingsVariant, call.Model));
    const std::string problem = SlipSettingsProblem(call.Game, call.Model, call.SlipType, r, SlipPrint().ReceiptsOnly);
    if (problem.empty()) return true;
    PrintError(problem);
    return false;
}

void SendTopMove(int16_t top, int16_t pitch)
{
    TPrinterText& out = PrinterText();
    if (top <= 255) {
        out.Send({0x1B, '3', uint8_t(top)});
        out.CrLf();
    } else {
        // ESC 3 takes its step count in one byte, so a top of 300 goes as feeds of 255 and 45.
        out.Send({0x1B, '3', 0xFF});
        out.CrLf();
        out.Send({0x1B, '3', uint8_t(top - 255)});
        out.CrLf();
    }
    // The spacing stays in force until the next ESC 3, so the pitch has to come after the feeds.
    out.Send({0x1B, '3', uint8_t(pitch)});
}

bool PrinterSetUpDue(bool testsFirstReceiptPending)
{
    const TSlipPrintState& s = SlipPrint();
    return !(testsFirstReceiptPending && s.ReceiptsOnly && !s.FirstReceiptPending);
}

TSlipLoopResult RunSlipLoop(const TSlipDriverSettings& settings, const TSlipLoopOptions& options,
                            const std::function<void(int32_t n)>& printSlip)
{
    TSlipPrintState& s = SlipPrint();
    TSlipLoopResult result;
    // Both loops run only in this state, so a stop left by an earlier print must be reset first.
    s.PrintStopState = psPrinting;
    const bool progress = !(options.NoProgressWhenReceiptsOnly && s.ReceiptsOnly);
    if (progress) OpenPrintProgress();
    result.ReceiptWanted = settings.FirstSlip == 1 && settings.LastSlip == s.SlipCount;
    // Slips come in file order: with FirstSlip 5, four are read and dropped without being costed.
    for (int32_t n = 1; n < settings.FirstSlip && s.PrintStopState == psPrinting; ++n) ReadSlipColumns();
    for (int32_t n = settings.FirstSlip; n <= settings.LastSlip && s.PrintStopState == psPrinting; ++n) {
        ReadSlipColumns();
        if (s.PrintStopState != psPrinting) break;
        // a range past the file's end prints no empty slips
        if (s.SlipColumnCount == 0) break;
        if (options.CostSlips) AddSlipCost(options.SlipType);
        // The cost is already added here, so the batch total is full although nothing prints.
        if (options.ReceiptsOnlyFirst && s.ReceiptsOnly) {
            result.ReceiptWanted = true;
            continue;
        }
        UpdatePrintProgress(n);
        if (s.PrintStopState != psPrinting) break;
        if (s.ReceiptsOnly) {
            result.ReceiptWanted = true;
            continue;
        }
        printSlip(n);
        // each slip reaches the printer before the next is read: a printer that fails stops the run
        // (a slip terminal on a COM port has no printer text, and an earlier print's failure is not its)
        if (PrinterText().Attached() && !PrinterText().Flush()) s.PrintStopState = psOutputFailed;
    }
    if (progress) ClosePrintProgress();
    // Running out of columns leaves the state at psPrinting, so a range past the file's end still
    // counts as completed.
    result.Completed = s.PrintStopState == psPrinting;
    return result;
}

bool ReceiptLabelSet()
{
    return ReceiptTexts().SystemLabel.has_value();
}

std::string ReceiptLine(int line)
{
    const TReceiptTexts& texts = ReceiptTexts();
    if (line == 1) return texts.SystemLabel.value_or(std::string());
    if (line < 2 || line > 16) return {};
    return texts.TextLines[size_t(line - 2)].value_or(std::string());
}

void ReceiptPagePrinted()
{
    TSlipPrintState& s = SlipPrint();
    if (s.ReceiptsOnly) s.FirstReceiptPending = false;
}
