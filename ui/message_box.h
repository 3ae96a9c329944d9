// The program's message box and its two input boxes.
#pragma once

#include <cstdint>
#include <string>

#include "tv/format_str.h"
#include "tv/message_box.h"
#include "tv/geometry.h"

// Options word: bits 0-2 the kind (its title), bits 8-11 the buttons; the framework's names
// (mfWarning .. mfConfirmation, mfYesButton .. mfCancelButton), and the program's own welcome box.
constexpr uint16_t mfWelcome = 0x0004;

// A box of 40 x 9 centred in the desktop, taller and wider when its text needs it; gives the command
// that ended it (cmYes, cmNo, cmOK, cmCancel). The message is formatted with FormatStr over params.
uint16_t AppMessageBox(std::string_view msg, std::span<const TFormatParam> params, uint16_t options);
uint16_t AppMessageBox(std::string_view msg, uint16_t options);
// The same box showing text as it stands: a "%" in it (of a path or a name) is no field.
uint16_t AppMessageBoxText(const std::string& text, uint16_t options);
uint16_t AppMessageBoxRect(const TRect& bounds, std::string_view msg, std::span<const TFormatParam> params,
                           uint16_t options);

// Modal boxes asking for one short text, with "O~K~", "Annulla" and "Aiuto": a file name (letters
// upper-cased, the first character checked) or a number (digits only). text gives the initial text and
// takes the answer unless the box was cancelled.
uint16_t InputFileNameBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                          uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx);
uint16_t InputNumberBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                        uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx);
// The same box for a directory path, taken as typed (its letters keep their case).
uint16_t InputPathBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                      uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx);

// Sets the framework's hooks that report errors (a validator's message) to the program's error box
// with "O~K~"; the application calls it at start.
void InstallMessageBoxHooks();
