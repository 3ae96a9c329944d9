// The shop-system commands: the output name, the errors a conditioned system may have, the group
// dialog of the current game with its forecast and percentages, then the generation into the
// ready-systems directory, its window and the slips.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/game.h"
#include "reduce/shop_system_groups.h"

class TGroup;

// The forecast and percentages of game as its forecast was compiled last; nullopt while the game's
// forecast cannot be read here.
std::optional<TBankForecast> CurrentBankForecast(TGame game);

// The numbers of a number game's forecast on one line, under the groups.
void InsertBankNumbersLine(TGroup& dialog, const TBankForecast& forecast);

// The read-only panes of the technical percentages beside the groups.
void ShowPercentagesPane1X2(TGroup& dialog);
void ShowTotogolPercentagesPane(TGroup& dialog);
void ShowTrisPercentagesPane(TGroup& dialog);

// The window "Attendi..." of a generation: its line of text, and Esc read while it is up.
class TWindow;
class TGenerationWindow {
public:
    TGenerationWindow(int left, int right);
    ~TGenerationWindow();
    TGenerationWindow(const TGenerationWindow&) = delete;
    TGenerationWindow& operator=(const TGenerationWindow&) = delete;
    void Show(const std::string& text);
    // Reads the keys waiting; true once Esc was among them.
    bool EscapePressed();

private:
    TWindow* window_ = nullptr;
    class TGenerationText* text_ = nullptr;
    bool escape_ = false;
};

// The output file name + ".SCH" of the ready-systems directory, created for a safe save after asking
// before an older one is replaced; null when the command ends (said there). dir takes the directory.
class TFileSink;
std::unique_ptr<TFileSink> CreateReadySystemFile(const std::string& file, std::string& dir);
// The slips of a file of dir with the receipt label and fifteen lines of one blank.
void PrintReadySystemSlips(const std::string& dir, const std::string& file, const char* label, uint16_t slipType);

// Commands 217, 218 and 227.
void RunBankSystems(bool conditioned, bool enalotto5);

// The test of the conditioned systems, the game prepared once: null after the message when the game's
// conditions cannot test them (refused, or not in this version).
class TBankColumnTest;
std::unique_ptr<TBankColumnTest> PrepareBankColumnTest(TGame game);

// Asks "Massimo Errori ammessi" for a conditioned run: the value 0..50, nullopt when the command ends.
// cancelEnds: Cancel or an empty answer ends the command (the reduced systems) instead of keeping 1.
std::optional<int> AskBankMaxErrors(bool cancelEnds);
// A typed output name: false after the message when it cannot be a file name here.
bool AcceptOutputName(const std::string& name, size_t maxLen);
