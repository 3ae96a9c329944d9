// What the slip printing asks of the world around it: the message box (questions to the user, the
// errors), the clock of the drivers' waits and the random numbers of the slips the program completes.
// The program's own stand behind them; a test puts its own in (scripted answers, a clock that only
// counts, a generator with a known seed) and gives the old ones back when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/geometry.h"

// A number asked of the user in the program's number box (digits only): where the box stands, its
// title and label, at most Limit digits, the help contexts of the line and of its "Aiuto" button.
struct TPrintNumberQuestion {
    TRect Bounds;
    std::string Title;
    std::string Label;
    uint8_t Limit = 3;
    uint16_t LineHelpCtx = 0;
    uint16_t ButtonHelpCtx = 0;
};

struct TPrintServices {
    // The program's message box: the text (code page 437), the options word (mfError | mfOKButton,
    // mfWarning | mfYesButton | mfNoButton ...); the command that closed it (cmYes, cmNo, cmOK, cmCancel).
    std::function<uint16_t(const std::string& text, uint16_t options)> MessageBox;
    // The program's number box on the question, text its initial text; the command that closed it
    // (cmOK, cmCancel), text the digits typed unless it was cancelled.
    std::function<uint16_t(const TPrintNumberQuestion& question, std::string& text)> InputNumber;
    // Milliseconds of a monotonic clock, and a wait of so many milliseconds (a printer's pause).
    std::function<uint64_t()> NowMs;
    std::function<void(uint32_t ms)> Wait;
    // A whole number 0 <= r < n (0 for n 0).
    std::function<uint32_t(uint32_t n)> RandomBelow;
};

TPrintServices& PrintServices();
// The program's message box, its clock and the run time's generator.
TPrintServices ProgramPrintServices();

// The print's message box with its options.
uint16_t PrintMessage(const std::string& text, uint16_t options);
// An error box ("Errore", O~K~).
void PrintError(const std::string& text);
// A warning with ~S~ì and ~N~o; true for Yes.
bool PrintAskYes(const std::string& question);
// The number box on the question, offering initial; the number typed, or nothing when the box was
// cancelled or its text is empty or not a number up to max (the caller says what is wrong).
struct TPrintNumberAnswer {
    bool Cancelled = false;
    bool Valid = false;
    uint32_t Value = 0;
    std::string Text;
};
TPrintNumberAnswer PrintAskNumber(const TPrintNumberQuestion& question, const std::string& initial, uint32_t max);
