// The program's message box and its two input boxes.
#pragma once

#include <cstdint>
#include <string>

#include "tv/format_str.h"
#include "tv/geometry.h"

// Options word: bits 0-2 the kind (its title), bits 8-11 the buttons.
enum : uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,
    mfWelcome = 0x0004,
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// A box of 40 x 9 centred in the desktop; gives the command that ended it (cmYes, cmNo, cmOK, cmCancel).
// The message is formatted with FormatStr over params.
uint16_t AppMessageBox(std::string_view msg, std::span<const TFormatParam> params, uint16_t options);
uint16_t AppMessageBox(std::string_view msg, uint16_t options);
uint16_t AppMessageBoxRect(const TRect& bounds, std::string_view msg, std::span<const TFormatParam> params,
                           uint16_t options);

// Modal boxes asking for one short text, with "O~K~", "Annulla" and "Aiuto": a file name (letters
// upper-cased, the first character checked) or a number (digits only). text gives the initial text and
// takes the answer unless the box was cancelled.
uint16_t InputFileNameBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                          uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx);
uint16_t InputNumberBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                        uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx);

// Sets the framework's hooks that report errors (a validator's message) to the program's error box
// with "O~K~"; the application calls it at start.
void InstallMessageBoxHooks();
