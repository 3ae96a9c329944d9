// The reduced shop systems of Totogol.
#include "reduce/reduced_shop_systems_totogol.h"

#include "conditions/condition_dialog_parts.h"
#include "core/system_state.h"
#include "reduce/immediate_reduced_totogol.h"
#include "reduce/matrix_file.h"
#include "reduce/shop_system_commands.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

// Supplies the Totogol part of the reduced shop systems: matrices are found by the group's count
// of boxes, and the one chosen is applied to the boxes in the order they were drawn. The command
// keeps the group table for the dialog and passes the common runner callbacks to list, draw,
// apply, choose and make the receipt. Drawing uses the forecast by reference, so it must outlive
// the callbacks.
TFittingMatrixList ListReducedBankMatricesTotogol(const std::string& dir, int boxes, int64_t costPerColumn)
{
    TFittingMatrixList list;
    for (const TMatrixFileEntry& file : FindMatrixFiles(dir, "RT" + TwoDigits(boxes) + "0*.MAT")) {
        // Tested against the entries made so far, so a file skipped below does not use up a place.
        if (list.size() == FittingMatrixLimit) break;
        TMatrixHeader h;
        if (!ReadMatrixHeaderFile(dir + file.Name, TGame::Totogol, h)) continue;
        // Digits 1 to 9 are shown as they are; any other character, 0 included, goes through the
        // count conversion.
        const char wins = NamePlace(file.Name, 7);
        const std::string guarantee = "Garanzia " + (wins >= '1' && wins <= '9' ? std::string(1, wins)
                                                                              : std::to_string(MatrixCountOfChar(wins))) +
                                      " \"" + NamePlace(file.Name, 8) + "\"    : ";
        const int64_t columns = ListedMatrixRows(TGame::Totogol, file, h);
        // The number comes from the entries already listed, so skipped files leave no gap: after
        // two entries the next is "3)". With 20 columns at 800 each the line ends in "16000 Lire".
        list.push_back({std::to_string(list.size() + 1) + ")" + guarantee + std::to_string(columns * costPerColumn) + " Lire",
                        file.Name});
    }
    return list;
}

TReducedBankGame ReducedBankPartsTotogol(const TBankForecast& forecast, const std::string& matricesDir,
                                         int64_t costPerColumn)
{
    TReducedBankGame parts;
    parts.List = [=](const TBankGroup& group) { return ListReducedBankMatricesTotogol(matricesDir, group.Boxes, costPerColumn); };
    parts.Draw = [&forecast](TRandom& random, const TBankGroup& group) {
        return DrawBankSystemTotogol(random, forecast, group);
    };
    parts.Apply = [](const TDrawnBankSystem& system, const TMatrixData& matrix) {
        // the boxes in the order drawn: place i of a matrix row is the i-th of them
        TTotogolForecast drawn;
        // Zeros mark unused places and must not reach the forecast, where they would shift the
        // boxes after them to other places of the matrix.
        for (uint8_t box : system.List)
            if (box) drawn.Others.push_back(box);
        return ApplyMatrixTotogol(drawn, matrix);
    };
    parts.Receipt = [](const TDrawnBankSystem&, const std::string& listLine) {
        // The receipt comes from the list line alone, at most 16 characters of it, so every system
        // played through one matrix gets the same lines.
        return std::vector<std::string>{ListLineRest(listLine).substr(0, 16), " ", " "};
    };
    // Nothing is put beside the list here, hence the empty decorate.
    parts.Choose = [](const TFittingMatrixList& list) { return ChooseReducedBankMatrix(list, {}); };
    return parts;
}

void RunReducedBankSystemsTotogol(bool conditioned)
{
    if (Shell().CurrentGame != TGame::Totogol) return;
    auto table = LoadBankGroupsTotogol();
    TReducedBankCommand command;
    command.DialogKey = "DgSisBancoTTG";
    command.Prepare = [&](TDialog& d) {
        d.Insert(new TStaticText(TRect(51, 1, 80 - 2, 2), "Dati Sistemi da Banco Ridotti"));
        InsertContestRowLabels(d);
        InsertForecastColumn(d);
        ShowTotogolPercentagesPane(d);
        d.SetData(table.data());
    };
    command.ReadGroups = [&](TDialog& d) {
        d.GetData(table.data());
        // The groups are kept before they are checked, so a refused entry is still there the next
        // time they are loaded.
        StoreBankGroups(table);
        return CheckBankGroups(table, *CurrentBankForecast(TGame::Totogol), TBankCheckKind::Reduced);
    };
    command.MakeParts = [](const TBankForecast& forecast, const std::string& matrices) {
        return ReducedBankPartsTotogol(forecast, matrices, SystemState().CostPerColumn[size_t(TGame::Totogol)]);
    };
    RunReducedBankSystems(conditioned, command);
}
