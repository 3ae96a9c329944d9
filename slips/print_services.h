// What the slip printing asks of the world around it: the message box (questions to the user, the
// errors), the dialogs of the resource file it runs on a record, the clock of the drivers' waits and the random numbers of the slips the program completes.
// The program's own stand behind them; a test puts its own in (scripted answers, a clock that only
// counts, a generator with a known seed) and gives the old ones back when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "tv/geometry.h"

struct TPrintServices {
    // The program's message box: the text (code page 437), the options word (mfError | mfOKButton,
    // mfWarning | mfYesButton | mfNoButton ...); the command that closed it (cmYes, cmNo, cmOK, cmCancel).
    std::function<uint16_t(const std::string& text, uint16_t options)> MessageBox;
    // The program's box for a number (a driver's question): its place, its title and label,
    // the text shown (the answer when it closes with OK), at most limit digits, the help contexts of
    // its line and of its help button; the command that closed it.
    std::function<uint16_t(const TRect& bounds, const std::string& title, const std::string& label, std::string& text,
                           uint8_t limit, uint16_t lineHelpCtx, uint16_t buttonHelpCtx)>
        InputNumber;
    // A dialog of the resource file run on the record data of size bytes (filled from it, and back
    // into it when it closes); the command that closed it.
    std::function<uint16_t(const std::string& key, void* data, size_t size)> ResourceDialog;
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
