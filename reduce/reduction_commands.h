// The reduction matrices and the ready-made systems as the command table calls them: a hook table,
// filled at start with their routines as they are built.
#pragma once

#include <string>

#include "ui/hook.h"

// Holds one hook for each reduction command, so that the callers of a command need not know the
// routine behind it. The signatures are the contract between the two sides: file commands receive
// a mask, shop system commands receive whether the run is conditioned, and the others take
// nothing. All users share a single table, reached through the accessor below.
struct TReductionCommands {
    // The text given to a hook is its own qualified name, so renaming a member means changing
    // both.
    THook<void()> NewMatrix1X2{"ReductionCommands.NewMatrix1X2"};
    THook<void()> NewMatrixNumbers{"ReductionCommands.NewMatrixNumbers"};
    THook<void()> LoadMatrix1X2{"ReductionCommands.LoadMatrix1X2"};
    // Each works on a file chosen among the files matching mask.
    THook<void(const std::string& mask)> LoadMatrixNumbers{"ReductionCommands.LoadMatrixNumbers"};
    THook<void(const std::string& mask)> ConvertMatrixToColumns{"ReductionCommands.ConvertMatrixToColumns"};
    THook<void(const std::string& mask)> ConvertColumnsToMatrix{"ReductionCommands.ConvertColumnsToMatrix"};

    THook<void()> RunImmediateReduced1X2{"ReductionCommands.RunImmediateReduced1X2"};
    THook<void()> RunImmediateReducedTotogol{"ReductionCommands.RunImmediateReducedTotogol"};
    THook<void()> RunImmediateReducedLotto{"ReductionCommands.RunImmediateReducedLotto"};
    THook<void()> RunImmediateReducedEnalotto{"ReductionCommands.RunImmediateReducedEnalotto"};
    THook<void()> PrintMatrixCatalogue{"ReductionCommands.PrintMatrixCatalogue"};
    THook<void()> ShowMatrixCatalogue{"ReductionCommands.ShowMatrixCatalogue"};

    THook<void()> RunCrosswordSystems{"ReductionCommands.RunCrosswordSystems"};
    THook<void()> RunReducedCrosswordSystems{"ReductionCommands.RunReducedCrosswordSystems"};
    THook<void(bool conditioned, bool enalotto5)> RunBankSystems{"ReductionCommands.RunBankSystems"};
    THook<void(bool conditioned)> RunReducedBankSystems1X2{"ReductionCommands.RunReducedBankSystems1X2"};
    THook<void(bool conditioned)> RunReducedBankSystemsTotogol{"ReductionCommands.RunReducedBankSystemsTotogol"};
    THook<void(bool conditioned)> RunReducedBankSystemsLotto{"ReductionCommands.RunReducedBankSystemsLotto"};
    THook<void(bool conditioned)> RunReducedBankSystemsEnalotto{"ReductionCommands.RunReducedBankSystemsEnalotto"};
};

// Hands out a reference to one static table built on the first call, so a hook set through it is
// seen by later callers.
TReductionCommands& ReductionCommands();
