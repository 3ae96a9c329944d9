// The reduction matrices and the ready-made systems as the command table calls them.
#pragma once

#include <string>

void NewMatrix1X2();
void NewMatrixNumbers();
void LoadMatrix1X2();
// Each works on a file chosen among the files matching mask.
void LoadMatrixNumbers(const std::string& mask);
void ConvertMatrixToColumns(const std::string& mask);
void ConvertColumnsToMatrix(const std::string& mask);

void RunImmediateReduced1X2();
void RunImmediateReducedTotogol();
void RunImmediateReducedLotto();
void RunImmediateReducedEnalotto();
void PrintMatrixCatalogue();
void ShowMatrixCatalogue();

void RunCrosswordSystems();
void RunReducedCrosswordSystems();
void RunBankSystems(bool conditioned, bool enalotto5);
void RunReducedBankSystems1X2(bool conditioned);
void RunReducedBankSystemsTotogol(bool conditioned);
void RunReducedBankSystemsLotto();
void RunReducedBankSystemsEnalotto();
