// What the reduced shop systems of every game share: for each group the stored matrices of its size
// listed and one chosen, every system of the group drawn as the shop systems draw, held to the
// conditions when asked, reduced by the matrix and written as a column file of its own (the prefix, a
// number and ".SCH"); and the command around it (name, errors, group dialog, print questions, window).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "reduce/immediate_reduced.h"
#include "reduce/shop_system_draws.h"

class TDialog;

// The game's part of a run.
struct TReducedBankGame {
    std::function<TFittingMatrixList(const TBankGroup& group)> List;
    std::function<TDrawnBankSystem(TRandom& random, const TBankGroup& group)> Draw;
    // nullopt when the matrix is not made for the system
    std::function<std::optional<TAppliedColumns>(const TDrawnBankSystem& system, const TMatrixData& matrix)> Apply;
    // the receipt's lines 2 onwards of a system written with the entry of listLine
    std::function<std::vector<std::string>(const TDrawnBankSystem& system, const std::string& listLine)> Receipt;
    // the entry from 0; nullopt ends the run. Without it the first entry is taken.
    std::function<std::optional<size_t>(const TFittingMatrixList& list)> Choose;
};

struct TBankGenerationReduced {
    TGame Game = TGame::None;
    TReducedBankGame Parts;
    std::vector<TBankGroup> Groups;
    std::string MatricesDir, ReadyDir, Prefix;  // the directories with their "/"
    std::function<void(const std::string& text)> Progress;
    std::function<bool()> StopRequested;
    std::function<bool(std::span<const uint8_t, 32> list)> Passes;
    // Told of every file written, with the receipt's lines for it.
    std::function<void(const std::string& file, const std::vector<std::string>& receipt)> Written;
};

struct TReducedBankResult {
    std::vector<std::string> Files;
    bool Stopped = false;
};

// The files never replace those of an earlier run: the numbers go on after the last file of the
// prefix in the directory.
TReducedBankResult GenerateReducedBankSystems(const TBankGenerationReduced& run, TRandom& random);

// The chooser "Ridotti Disponibili": the list beside what decorate puts in, a choice of two digits.
std::optional<size_t> ChooseReducedBankMatrix(const TFittingMatrixList& list, const std::function<void(TDialog&)>& decorate);

// The command of one game.
struct TReducedBankCommand {
    const char* DialogKey = nullptr;
    // puts in the title, the forecast and the percentages, and the group table (SetData)
    std::function<void(TDialog& dialog)> Prepare;
    // reads the groups back (GetData), keeps them and checks them
    std::function<TBankGroupCheck(TDialog& dialog)> ReadGroups;
    std::function<TReducedBankGame(const TBankForecast& forecast, const std::string& matricesDir)> MakeParts;
    // Totocalcio, Totip and Totogol also ask about printing only the receipts
    bool AsksReceipts = true;
};
void RunReducedBankSystems(bool conditioned, const TReducedBankCommand& command);
