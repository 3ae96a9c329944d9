// The framework's plain message box: a text, a title chosen by the kind of message and a row of
// buttons chosen by the caller, built in code and run on the desktop.
#pragma once

#include <cstdint>
#include <string>

// Options: the kind in the low bits (it chooses the title), the buttons in the high byte.
enum : uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,
    mfKindMask = 0x0007,

    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,

    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// Runs the box modally on the desktop and gives the command of the button pressed (cmCancel for Esc,
// and when there is no desktop to run it on). text is code page 437; a box without any button bit has
// an OK button.
uint16_t MessageBox(const std::string& text, uint16_t options);
