// The window that stays on the desktop while slips print: the slip being printed, its cost and the
// running total, and Stop, which ends the print before the next slip. It is not modal: the driver's
// slip loop keeps it alive through UpdatePrintProgress.
#pragma once

#include <cstdint>
#include <string>

#include "tv/dialog.h"

constexpr uint16_t hcPrintProgressStop = 2344;

class TPrintProgressWindow : public TDialog {
public:
    TPrintProgressWindow();

    void Draw() override;
    // Stop (or Esc) sets PrintStopState to 1; the window stays until the driver closes it.
    void HandleEvent(TEvent& event) override;
};

// "  Schedina n° " + slip + " - £ " + cost + " - Tot. £ " + total.
std::string PrintProgressLine(int32_t slip, int64_t cost, int64_t total);

// Opens the window on the desktop (PrintProgressView); nothing without a desktop.
void OpenPrintProgress();
// Shows slip, redrawn at most every few hundredths of a second, and lets the window take what the
// user did meanwhile (that is how Stop reaches PrintStopState).
void UpdatePrintProgress(int32_t slipNumber);
void ClosePrintProgress();
