// The reduced shop systems of Lotto and Enalotto.
#include "reduce/reduced_shop_systems_numbers.h"

#include "core/formatting.h"
#include "core/system_state.h"
#include "reduce/immediate_reduced_numbers.h"
#include "reduce/matrix_file.h"
#include "reduce/shop_system_commands.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

namespace {

// Supplies the Lotto and Enalotto part of the reduced shop systems through one shared command,
// with the game passed in to choose between them. A group's count of numbers selects the matrices,
// a plain set of numbers is drawn for either game, and that set becomes a number forecast when the
// matrix is applied. The games part ways in how matrices are listed and how the receipt is made:
// Enalotto cuts its receipt out of the list line, while Lotto also uses the drawn numbers. The
// forecast is held by reference and must outlive the callbacks.
TNumberForecast DrawnNumbers(const TDrawnBankSystem& system, uint16_t wheels)
{
    TNumberForecast drawn;
    // Zeros are unused places and are dropped without disturbing the order: 5, 0, 12 becomes 5,
    // 12. The order matters because the places of a matrix row refer to it.
    for (uint8_t n : system.List)
        if (n) drawn.Others.push_back(n);
    drawn.Wheels = wheels;
    return drawn;
}

void RunNumbers(TGame game, bool conditioned)
{
    if (Shell().CurrentGame != game) return;
    // Prepare fills the dialog from this table and ReadGroups writes the answers back into it, so
    // it has to live through the whole run.
    auto table = LoadBankGroupsTrisLotto();
    TReducedBankCommand command;
    command.DialogKey = "DgSisBancoLottoTris";
    command.AsksReceipts = false;
    command.Prepare = [&](TDialog& d) {
        d.Insert(new TStaticText(TRect(3, 1, 32, 2), "Dati Sistemi da Banco Ridotti"));
        // Without a current forecast the dialog still opens its group table, just without the line
        // of numbers.
        if (const std::optional<TBankForecast> f = CurrentBankForecast(game)) InsertBankNumbersLine(d, *f);
        d.SetData(table.data());
    };
    command.ReadGroups = [&](TDialog& d) {
        d.GetData(table.data());
        StoreBankGroups(table);
        return CheckReducedBankGroupsNumbers(table, *CurrentBankForecast(game));
    };
    command.MakeParts = [game](const TBankForecast& forecast, const std::string& matrices) {
        return ReducedBankPartsNumbers(game, forecast, matrices, SystemState().CostPerColumn[size_t(game)]);
    };
    RunReducedBankSystems(conditioned, command);
}

}  // namespace

TFittingMatrixList ListReducedBankMatricesEnalotto(const std::string& dir, int numbers, int64_t costPerColumn,
                                                   const std::string& after)
{
    TFittingMatrixList list;
    for (const TMatrixFileEntry& file : FindMatrixFiles(dir, "RE" + TwoDigits(numbers) + after + "*.MAT")) {
        // The limit counts matrices already listed, not files found, so files whose header cannot
        // be read take up no place.
        if (list.size() == FittingMatrixLimit) break;
        TMatrixHeader h;
        if (!ReadMatrixHeaderFile(dir + file.Name, TGame::Enalotto, h)) continue;
        const std::string& name = file.Name;
        // A digit in place 6 is shown as it stands; any other character is first turned into a
        // count.
        const char p6 = NamePlace(name, 6);
        std::string line = p6 >= '0' && p6 <= '9' ? std::string("Garanzia di ") + p6 + " "
                                                  : "Garanzia di " + std::to_string(MatrixCountOfChar(p6)) + " ";
        // The cost is the matrix's rows times the price of a column, widened to 64 bits before
        // multiplying so that large matrices do not overflow.
        line += std::string("\"") + NamePlace(name, 7) + "\" all'uscita di " + NamePlace(name, 8) + " numeri con " +
                NamePlace(name, 5) + " fisse : - L. " +
                FormatThousands(int64_t(ListedMatrixRows(TGame::Enalotto, file, h)) * costPerColumn);
        list.push_back({line, name});
    }
    return list;
}

// Cuts fixed stretches out of the list line, so its wording and these offsets must change
// together. With a one-digit guarantee, place 8 stands at offset 32 and place 5 at 45: a line with
// 6 and 0 there yields "6 numeri" and "0 fisse". The length tests keep substr from throwing on a
// shorter line, which gets blanks instead.
std::vector<std::string> ReducedEnalottoReceipt(const std::string& listLine)
{
    return {listLine.substr(0, 18), listLine.size() > 32 ? listLine.substr(32, 8) : " ",
            listLine.size() > 45 ? listLine.substr(45, 7) : " ", " "};
}

TReducedBankGame ReducedBankPartsNumbers(TGame game, const TBankForecast& forecast, const std::string& matricesDir,
                                         int64_t costPerColumn)
{
    TReducedBankGame parts;
    parts.List = [=](const TBankGroup& group) {
        // An empty group gets an empty list without a search of the directory.
        if (group.Numbers == 0) return TFittingMatrixList{};
        if (game == TGame::Enalotto) return ListReducedBankMatricesEnalotto(matricesDir, group.Numbers, costPerColumn);
        TNumberForecast size;
        // The numbers are not drawn yet, so zeros stand in for them and give the list only their
        // count.
        size.Others.assign(size_t(group.Numbers), 0);
        return ListFittingMatricesLotto(matricesDir, size);
    };
    // both games draw a plain set of the group's numbers
    parts.Draw = [&forecast](TRandom& random, const TBankGroup& group) { return DrawBankSystemLotto(random, forecast, group); };
    parts.Apply = [game, &forecast](const TDrawnBankSystem& system, const TMatrixData& matrix) {
        return ApplyMatrixNumbers(game, DrawnNumbers(system, forecast.Wheels), matrix);
    };
    parts.Receipt = [game, &forecast](const TDrawnBankSystem& system, const std::string& listLine) {
        if (game == TGame::Lotto) return ReceiptLinesNumbers(game, DrawnNumbers(system, forecast.Wheels), ListLineRest(listLine));
        return ReducedEnalottoReceipt(listLine);
    };
    parts.Choose = [](const TFittingMatrixList& list) { return ChooseReducedNumbers(list, "Ridotti Disponibili"); };
    return parts;
}

void RunReducedBankSystemsLotto(bool conditioned) { RunNumbers(TGame::Lotto, conditioned); }
void RunReducedBankSystemsEnalotto(bool conditioned) { RunNumbers(TGame::Enalotto, conditioned); }
