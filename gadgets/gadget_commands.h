// The desk gadgets as the command table, the desk layer, the start and the game switch reach them:
// the views of the top line, the calculator and the agenda, the companion programs, their settings
// and the installer. A hook table, filled at start with the gadgets' routines as they are built.
#pragma once

#include <string>

#include "ui/hook.h"

class TRect;
class TView;

struct TGadgetCommands {
    THook<void()> WritePrivateCopyInstallDisks{"GadgetCommands.WritePrivateCopyInstallDisks"};
    THook<void()> ExecLaunchSettingsDialog{"GadgetCommands.ExecLaunchSettingsDialog"};
    THook<void()> ExecBbsConfigDialog{"GadgetCommands.ExecBbsConfigDialog"};

    // Starts companion program kind 1 (the terminal link) or 2 (the display program) with a parameter.
    THook<void(int kind, const std::string& parameter)> RunCompanionProgram{"GadgetCommands.RunCompanionProgram"};
    // Shows the reminders of the agenda file on the main menu.
    THook<void()> OpenAgenda{"GadgetCommands.OpenAgenda", THookUnfilled::Quiet};

    // The views the game switch places and removes: each is a new view on bounds, owned by the caller
    // until inserted; null while the gadget is missing.
    THook<TView*(const TRect& bounds)> NewClockView{"GadgetCommands.NewClockView", THookUnfilled::Quiet};
    THook<TView*(const TRect& bounds)> NewHeapView{"GadgetCommands.NewHeapView", THookUnfilled::Quiet};
    THook<TView*(const TRect& bounds)> NewFreeBytesView{"GadgetCommands.NewFreeBytesView", THookUnfilled::Quiet};
    // The calculator dialog ("Calcolatore"), at its own place; the caller moves it.
    THook<TView*()> NewCalculatorWindow{"GadgetCommands.NewCalculatorWindow", THookUnfilled::Quiet};
    // The open agenda window, or null.
    THook<TView*()> FindAgendaWindow{"GadgetCommands.FindAgendaWindow", THookUnfilled::Quiet};
    // The program's file dialog on a mask ("*.AGE") with its title: the chosen path, empty when
    // cancelled. Filled by the application, whose floor holds the dialog.
    THook<std::string(const std::string& mask, const std::string& title)> ChooseAgendaFile{
        "GadgetCommands.ChooseAgendaFile"};
};

TGadgetCommands& GadgetCommands();
