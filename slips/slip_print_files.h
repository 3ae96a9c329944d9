// What the slip printing needs of the systems and their files, a floor above it: the game's columns
// directory entered and left, the column-file chooser, and the Corsa+ choice saved with a Totip
// system. The application fills the table at start.
#pragma once

#include <string>

#include "core/forecast_1x2.h"
#include "ui/hook.h"

struct TSlipPrintFiles {
    // Makes dir (the game's columns directory when empty) the current directory and gives it (with
    // its "/"); empty, after telling the user, when it cannot.
    THook<std::string(const std::string& dir)> EnterColumnsDir{"SlipPrintFiles.EnterColumnsDir"};
    THook<void()> LeaveColumnsDir{"SlipPrintFiles.LeaveColumnsDir", THookUnfilled::Quiet};
    // The column-file chooser on the mask in dir; true with the file's full name.
    THook<bool(const std::string& dir, const std::string& mask, std::string& fullName)> ChooseColumnFile{
        "SlipPrintFiles.ChooseColumnFile"};
    // The Corsa+ choice of the Totip system name (.TTP in the systems directory); true when it can be
    // printed, with the choice in selection and its count in the forecast's PlusRaceCount.
    THook<bool(const std::string& name, TPlusRaceSelection& selection)> ReadPlusRacesTotip{
        "SlipPrintFiles.ReadPlusRacesTotip", THookUnfilled::Quiet};
};

TSlipPrintFiles& SlipPrintFiles();
