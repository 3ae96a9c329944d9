// Placeholder until the reduction and the ready-made systems are built: nothing runs yet.
#include "reduce/reduction_commands.h"

// Defines the reduction commands as free functions with empty bodies: a call returns at once,
// ignores its arguments and changes no state. None of them touches the hook table, so this code
// sets no hook.
void NewMatrix1X2() {}
void NewMatrixNumbers() {}
void LoadMatrix1X2() {}
void LoadMatrixNumbers(const std::string&) {}
void ConvertMatrixToColumns(const std::string&) {}
void ConvertColumnsToMatrix(const std::string&) {}
void RunImmediateReduced1X2() {}
void RunImmediateReducedTotogol() {}
void RunImmediateReducedLotto() {}
void RunImmediateReducedEnalotto() {}
void PrintMatrixCatalogue() {}
void ShowMatrixCatalogue() {}
void RunCrosswordSystems() {}
void RunReducedCrosswordSystems() {}
void RunBankSystems(bool, bool) {}
void RunReducedBankSystems1X2(bool) {}
void RunReducedBankSystemsTotogol(bool) {}
void RunReducedBankSystemsLotto() {}
void RunReducedBankSystemsEnalotto() {}
