// The reduced shop systems of Totocalcio and Totip.
#include "reduce/reduced_shop_systems_1x2.h"

#include "conditions/condition_dialog_parts.h"
#include "core/system_state.h"
#include "reduce/shop_system_commands.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

// Supplies the 1X2 part of the reduced shop systems: the command hands the common runner a set of
// callbacks, which list matrices by a group's triples and doubles, draw a system, play it through
// the chosen matrix and build its receipt. Playing and receipt both turn the drawn sign texts back
// into an analysed forecast, so both work from the same reading of the system. The callbacks for
// drawing and choosing hold the forecast by reference, so it must outlive them.
std::string SetText(uint8_t set)
{
    // The bits are tested in a fixed order, so 5 gives "12", 7 gives "1X2" and 0 an empty text.
    std::string t;
    if (set & 1) t += '1';
    if (set & 2) t += 'X';
    if (set & 4) t += '2';
    return t;
}

}  // namespace

// Reads the first positions sign texts by index, so the system must hold at least that many.
TForecastAnalysis1X2 DrawnSystemForecast1X2(const TDrawnBankSystem& system, int positions)
{
    TImmediateForecastRecord record{};
    for (int m = 0; m < positions; ++m) record.Signs[size_t(m)].Assign(system.SignTexts[size_t(m)]);
    // every sign text of a draw is one the analysis reads
    return *AnalyseForecast1X2(record, positions);
}

TReducedBankGame ReducedBankParts1X2(TGame game, const TBankForecast& forecast, const std::string& matricesDir,
                                     int64_t costPerColumn)
{
    TReducedBankGame parts;
    const int rows = forecast.Rows;
    parts.List = [=](const TBankGroup& group) {
        // Only the counts are filled in: the list is made for a size, before the signs of any
        // system come into it.
        TForecastAnalysis1X2 size;
        size.Positions = rows;
        size.Triples = group.Triples;
        size.Doubles = group.Doubles;
        return ListFittingMatrices1X2(matricesDir, size, costPerColumn);
    };
    parts.Draw = [&forecast](TRandom& random, const TBankGroup& group) { return DrawBankSystem1X2(random, forecast, group); };
    parts.Apply = [rows](const TDrawnBankSystem& system, const TMatrixData& matrix) {
        return ApplyMatrix1X2(DrawnSystemForecast1X2(system, rows), matrix);
    };
    parts.Receipt = [rows](const TDrawnBankSystem& system, const std::string& listLine) {
        return ReceiptLines1X2(DrawnSystemForecast1X2(system, rows), listLine);
    };
    parts.Choose = [game, &forecast](const TFittingMatrixList& list) {
        return ChooseReducedBankMatrix(list, [&](TDialog& d) {
            for (int m = 0; m < forecast.Rows; ++m) {
                const TRect r(2, m + 1, 6, m + 2);
                const std::string text = SetText(forecast.RowSets[size_t(m)]);
                // In Totip the first two rows of each four are banded (1, 2, 5, 6 and so on); in
                // Totocalcio rows 1 to 3 and 7 to 9.
                const bool banded = game == TGame::Totip ? (m + 1) % 4 == 1 || (m + 1) % 4 == 2 : m < 3 || (m >= 6 && m < 9);
                if (banded) d.Insert(new TFrameColorText(r, text));
                else d.Insert(new TStaticText(r, text));
            }
        });
    };
    return parts;
}

void RunReducedBankSystems1X2(bool conditioned)
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    // The callbacks below share this table by reference, so they are good only while this function
    // runs.
    auto table = LoadBankGroups1X2();
    TReducedBankCommand command;
    command.DialogKey = "DgSisBanco";
    command.Prepare = [&](TDialog& d) {
        d.Insert(new TStaticText(TRect(46, 1, 75, 2), "Dati Sistemi da Banco Ridotti"));
        InsertContestRowLabels(d);
        InsertForecastColumn(d);
        ShowPercentagesPane1X2(d);
        d.SetData(table.data());
    };
    command.ReadGroups = [&](TDialog& d) {
        d.GetData(table.data());
        // Stored before the check, so the groups typed in are kept even when the check refuses
        // them.
        StoreBankGroups(table);
        return CheckBankGroups(table, *CurrentBankForecast(game));
    };
    command.MakeParts = [game](const TBankForecast& forecast, const std::string& matrices) {
        return ReducedBankParts1X2(game, forecast, matrices, SystemState().CostPerColumn[size_t(game)]);
    };
    RunReducedBankSystems(conditioned, command);
}
