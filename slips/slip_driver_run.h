// What every slip driver does the same way: its settings record read as numbers, whether the printer
// set-up is due in a batch of receipts, the slip loop (the range, the skipped slips, the costs, the
// progress window with Stop, the receipts-only batch, a failed printer output), and the receipt texts.
// A driver gives only what differs: its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The record of a print as the driver uses it: the offsets as 16-bit numbers, the range as 32-bit
// numbers (a text that is not a number gives 0), and PrintMode (0 the calibration page, 1 slips).
struct TSlipDriverSettings {
    int16_t LeftOffset = 0;
    int16_t TopOffset = 0;
    int16_t RowPitch = 0;
    int32_t FirstSlip = 0;
    int32_t LastSlip = 0;
    uint16_t PrintMode = 0;
};
// The record of the variant (1..7) and of the current print's model.
TSlipDriverSettings ReadSlipDriverSettings(int variant);

struct TSlipDriverCall;
// Whether the driver's printer takes the settings of the call's record (see SlipSettingsProblem); a
// driver asks before it sends anything, and ends after the error box when the answer is false (a
// batch of receipts, which shows no print dialog, comes this way).
bool SlipSettingsAccepted(const TSlipDriverCall& call);

// The top move of the dot-matrix drivers: a line feed of top steps, or for top above 255 one of 255
// and one of top - 255; then the line spacing pitch for what follows.
void SendTopMove(int16_t top, int16_t pitch);

// Whether to send the printer set-up now: always, except in a receipts-only batch past its first
// receipt for a driver that tests FirstReceiptPending.
bool PrinterSetUpDue(bool testsFirstReceiptPending);

struct TSlipLoopOptions {
    // The Totocalcio drivers test ReceiptsOnly before they show the slip in the progress window; the
    // others show it first (and test Stop) and ReceiptsOnly after.
    bool ReceiptsOnlyFirst = false;
    // The Totocalcio drivers and the Totogol HP horizontal driver leave the progress window closed in
    // a receipts-only batch.
    bool NoProgressWhenReceiptsOnly = false;
    // AddSlipCost for every slip read; off for the Totogol and Lotto drivers, which cost each slip in
    // PrintSlip and hand the cost to AddToPrintTotal.
    bool CostSlips = true;
    uint16_t SlipType = 0;
};

struct TSlipLoopResult {
    // The range was the whole file (or a receipts-only batch): the receipt page is due.
    bool ReceiptWanted = false;
    // The loop reached its end: no Stop, no read error, no failed output.
    bool Completed = false;
};

// The slips FirstSlip..LastSlip of the print, the earlier ones read and skipped; printSlip sends the
// marks and the end of slip of the slip in the buffer (numbered n). A receipts-only batch reads and
// costs every slip and prints none. The loop ends at Stop, at a read error, at a failed printer output
// and at the end of the file.
TSlipLoopResult RunSlipLoop(const TSlipDriverSettings& settings, const TSlipLoopOptions& options,
                            const std::function<void(int32_t n)>& printSlip);

// The receipt text table: line 1 the system label, lines 2..16 its lines; empty for a line not set.
bool ReceiptLabelSet();
std::string ReceiptLine(int line);
// A receipt page was printed: in a receipts-only batch the set-up is done for the rest of it.
void ReceiptPagePrinted();
