// The immediate reduced systems of Lotto and Enalotto.
#include "reduce/immediate_reduced_numbers.h"

#include <memory>

#include "core/column_file.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/system_state.h"
#include "expand/expansion_state.h"
#include "reduce/matrix_commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/arrow_clusters.h"
#include "ui/click_button.h"
#include "ui/dialog_indicators.h"
#include "ui/file_dialogs.h"
#include "ui/program_commands.h"
#include "ui/shell_state.h"

namespace {

// Takes a Lotto or Enalotto player from the board of 90 numbers to printed slips. RunNumberPicker
// drives both games: it shows the board, has the check turn the raw record into a forecast, lists
// the matrices whose file names fit it, lets one be chosen, writes the columns and prints them.
// The games differ in the record, check and lister passed in. The records mirror the dialogs'
// controls, so the order of insertion, the bit layout and the checks must change together.
const char* kNoMatrixMessage =
    "\x03Impossibile ridurre il sistema : cambia il tuo pronostico (aggiungi o togli numeri) !";

// The board of the numbers: after every key or click the indicator counts the numbers again.
class TNumberPickerDialog : public TDialog {
public:
    using TDialog::TDialog;
    // The event type is noted first because the base handler may clear the event once it has used
    // it. The broadcast goes out afterwards, so the indicators count the marks as they stand after
    // the key or click.
    void HandleEvent(TEvent& event) override
    {
        const bool input = event.What == evKeyDown || event.What == evMouseDown;
        TDialog::HandleEvent(event);
        if (input) Message(this, evBroadcast, cmRedrawIndicators, nullptr);
    }
};

// Gives 15 consecutive numbers, one column of the board: first = 76 gives 76 to 90. Numbers below
// 10 are padded to two places so that the labels line up.
std::vector<std::string> NumberItems(int first)
{
    std::vector<std::string> items;
    for (int n = first; n < first + 15; ++n) items.push_back("-" + RightAligned(n, 2) + " ");
    return items;
}

void AddPickerButtons(TDialog& d)
{
    auto* ok = new TClickButton(TRect(1, 18, 41, 22), "CONFERMA E CONTINUA !", cmOK, bfDefault, 0);
    ok->HelpCtx = 1001;
    d.Insert(ok);
    auto* back = new TClickButton(TRect(41, 18, 53, 22), "Indietro", cmCancel, bfNormal, 0);
    back->HelpCtx = 1002;
    d.Insert(back);
}

std::unique_ptr<TDialog> BuildLottoNumberPicker()
{
    auto d = std::make_unique<TNumberPickerDialog>(TRect(1, 1, 79, 24), "S C E G L I  I  N U M E R I  D E L  S I S T E M A  !");
    d->Options |= ofCentered;
    // Six columns of 15 boxes make the 90 numbers; column c starts at 15 * c + 1, so c = 2 holds
    // 31 to 45. SetData and GetData go through the controls in order of insertion, so the columns
    // must go in from left to right and before the wheels to match the record.
    for (int c = 0; c < 6; ++c) {
        auto* column = new TSpaceStepCheckBoxes(TRect(2 + 9 * c, 2, 11 + 9 * c, 17), NumberItems(15 * c + 1));
        column->Options &= uint16_t(~ofFramed);
        column->HelpCtx = 670;
        d->Insert(column);
    }
    // Box i is bit i of the record's wheels: ten wheels and TUTTE as bit 10, eleven bits in all,
    // which CheckLottoNumbers keeps with its mask.
    auto* wheels = new TSpaceStepCheckBoxes(TRect(58, 2, 76, 13),
                                            {"  Bari", "  Cagliari", "  Firenze", "  Genova", "  Milano", "  Napoli",
                                             "  Palermo", "  Roma", "  Torino", "  Venezia", "  TUTTE  "});
    wheels->HelpCtx = 685;
    d->Insert(wheels);
    d->Insert(new TLabel(TRect(58, 1, 66, 2), "~R~uote", wheels));
    AddPickerButtons(*d);
    d->SelectNext(false);
    return d;
}

std::unique_ptr<TDialog> BuildEnalottoNumberPicker()
{
    auto d = std::make_unique<TNumberPickerDialog>(TRect(1, 1, 60, 24), "Clicca UNA e metti in gioco, DUE e metti la FISSA !");
    d->Options |= ofCentered;
    for (int c = 0; c < 6; ++c) {
        // Each box has three states of two bits, drawn with the characters of " FX": 0 is out of
        // play, 1 is F (fixed), 2 is X (in play). Fifteen boxes take 30 bits of the column's
        // 32-bit word, and CheckEnalottoNumbers decodes the same layout.
        auto* column = new TArrowMultiCheckBoxes(TRect(2 + 9 * c, 1, 11 + 9 * c, 16), NumberItems(15 * c + 1), 3,
                                                 cfTwoBits, " FX");
        column->Options &= uint16_t(~ofFramed);
        column->HelpCtx = 670;
        d->Insert(column);
    }
    // This view depends on TNumberPickerDialog's broadcast after each key or click to follow the
    // marks.
    d->Insert(new TReducedAvailableIndicator(TRect(1, 16, 55, 17)));
    AddPickerButtons(*d);
    d->SelectNext(false);
    return d;
}

// Returns the name of the new file without its directory, or an empty string on failure. The
// matrix is read and applied before a name is looked for, so a damaged or unsuitable matrix
// creates no file.
std::string WriteImmediateReducedNumbers(TGame game, const TNumberForecast& f, const std::string& matrixPath,
                                         const std::string& ready)
{
    TMatrixData matrix;
    if (ReadMatrixFile(matrixPath, game, matrix) != TMatrixLoad::Ok) {
        FileDialogs().Error("Il file scelto risulta danneggiato.");
        return {};
    }
    const std::optional<TAppliedColumns> columns = ApplyMatrixNumbers(game, f, matrix);
    if (!columns) {
        FileDialogs().Error("La matrice scelta non corrisponde al pronostico.");
        return {};
    }
    const std::string name = NextNumberedFileName(ready, game == TGame::Lotto ? "RIDL" : "RIDE");
    return WriteAppliedColumns(game, ready + name, *columns) ? name : std::string();
}

// Every refusal or failure goes back to the board; only a cancel there or a finished print ends
// the loop. Record must match the data of the picker's controls byte for byte, because SetData and
// GetData copy it raw.
template <class Record, class Check, class List>
void RunNumberPicker(TGame game, std::unique_ptr<TDialog> picker, Check check, List list, uint16_t slipType)
{
    if (!picker || !TProgram::Desktop) return;
    Record record{};
    // Done once, outside the loop: the board starts empty, but the player's marks are still there
    // when a later step sends them back to it.
    picker->SetData(&record);
    for (;;) {
        if (TProgram::Desktop->ExecView(picker.get()) == cmCancel) return;
        picker->GetData(&record);
        const TNumberCheck checked = check(record);
        if (!checked.Forecast) {
            Beep();
            FileDialogs().Error(checked.Message);
            continue;
        }
        // A reference into checked, which lives until the end of this turn of the loop.
        const TNumberForecast& f = *checked.Forecast;
        const std::string matrices = MatricesDirPath();
        if (matrices.empty()) continue;
        const TFittingMatrixList found = list(matrices, f);
        if (found.empty()) {
            Beep();
            FileDialogs().Error(kNoMatrixMessage);
            continue;
        }
        std::string label = std::to_string(f.Played()) + " NUMERI ";
        if (game == TGame::Enalotto) label += "CON " + std::to_string(f.Fixed.size()) + " FISSE";
        const std::optional<size_t> entry = ChooseReducedNumbers(found, label + " - Ridotti Disponibili");
        if (!entry) continue;
        const std::string ready = ReadySystemsDirPath();
        if (ready.empty()) continue;
        const std::string name = WriteImmediateReducedNumbers(game, f, matrices + found[*entry].FileName, ready);
        if (name.empty()) continue;
        // The receipt texts are set just before the print that reads them and released right
        // after, so that they don't stay in the shared state for later slips.
        SetReducedReceipt(ReceiptLinesNumbers(game, f, found[*entry].Line));
        PrintImmediateReduced(TPrintKind::Slips, ready, name, slipType);
        ReleaseReducedReceipt();
        return;
    }
}

}  // namespace

// The count of numbers is tested before the wheels, so a board lacking both gets the message about
// the numbers. Forecast is set only when both tests pass; the caller takes its absence as a
// refusal and shows Message.
TNumberCheck CheckLottoNumbers(const TLottoPickerRecord& record)
{
    TNumberForecast f;
    // Number n is bit (n - 1) % 15 of word (n - 1) / 15: 37 is bit 6 of word 2. All go to Others,
    // as this board has no fixed numbers.
    for (int n = 1; n <= HighestNumber; ++n)
        if ((record.Numbers[size_t((n - 1) / 15)] >> ((n - 1) % 15)) & 1) f.Others.push_back(n);
    f.Wheels = uint16_t(record.Wheels & 0x07FF);
    TNumberCheck c;
    if (f.Played() < 6)
        c.Message = "\x03Hai messo in gioco meno di 6 numeri : aggiungine ([X]) altri , prima di andare avanti !";
    else if (f.Wheels == 0)
        c.Message = "\x03Non hai scelto la ruota su cui giocare i numeri, scegline almeno una o scegli TUTTE, prima "
                    "di andare avanti !";
    else
        c.Forecast = f;
    return c;
}

TNumberCheck CheckEnalottoNumbers(const TEnalottoPickerRecord& record)
{
    TNumberForecast f;
    for (int n = 1; n <= HighestNumber; ++n) {
        // Two bits a number: 20 is in word 1, shifted by 2 * (19 % 15) = 8. State 1 is a fixed
        // number and 2 an ordinary one; other values leave the number out.
        const uint32_t state = (record.Columns[size_t((n - 1) / 15)] >> (2 * ((n - 1) % 15))) & 3;
        if (state == 1) f.Fixed.push_back(n);
        else if (state == 2) f.Others.push_back(n);
    }
    TNumberCheck c;
    if (f.Played() < 8)
        c.Message = "\x03Hai messo in gioco meno di 8 numeri : aggiungine ([X] o [F]) altri , prima di andare avanti !";
    else
        c.Forecast = f;
    return c;
}

// Returns an index into list, or nothing on a cancel. TProgram::Desktop must exist;
// RunNumberPicker has tested it before calling.
std::optional<size_t> ChooseReducedNumbers(const TFittingMatrixList& list, const std::string& label)
{
    auto d = std::make_unique<TDialog>(TRect(2, 1, 78, 24), "S C E G L I  I L  R I D O T T O  C H E  V U O I  !");
    d->Options |= ofCentered;
    std::vector<std::string> lines;
    // The list is filled up to its full 18 rows with dashes, so the dialog keeps the same layout
    // however few matrices fit.
    for (size_t i = 0; i < FittingMatrixLimit; ++i) lines.push_back(i < list.size() ? list[i].Line : std::string(60, '-'));
    auto* radio = new TArrowRadioButtons(TRect(2, 2, 74, 20), lines);
    radio->HelpCtx = 696;
    // The filler rows are disabled one by one: with 5 matrices these are bits 5 to 17. The mask is
    // 32 bits wide because 18 rows don't fit in 16.
    for (size_t i = list.size(); i < FittingMatrixLimit; ++i) radio->SetButtonState(uint32_t(1) << i, false);
    d->Insert(radio);
    d->Insert(new TLabel(TRect(2, 1, 60, 2), label, radio));
    auto* print = new TClickButton(TRect(32, 20, 59, 22), "STAMPA !", cmOK, bfDefault, 0);
    print->HelpCtx = 1001;
    d->Insert(print);
    auto* back = new TClickButton(TRect(59, 20, 71, 22), "Indietro", cmCancel, bfNormal, 0);
    back->HelpCtx = 1002;
    d->Insert(back);
    uint16_t chosen = 0;
    d->SetData(&chosen);
    radio->Select();
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return std::nullopt;
    d->GetData(&chosen);
    // Refuses a filler row once more, since the caller indexes the list with the result.
    return chosen < list.size() ? std::optional<size_t>(chosen) : std::nullopt;
}

// The file name carries the matrix's data: 10 numbers played search for RL10*.MAT, and places 5 to
// 8 of the name supply the texts of the line. Files whose header can't be read are skipped and
// don't count towards the limit.
TFittingMatrixList ListFittingMatricesLotto(const std::string& dir, const TNumberForecast& f)
{
    TFittingMatrixList list;
    for (const TMatrixFileEntry& file : FindMatrixFiles(dir, "RL" + TwoDigits(f.Played()) + "*.MAT")) {
        if (list.size() == FittingMatrixLimit) break;
        TMatrixHeader h;
        if (!ReadMatrixHeaderFile(dir + file.Name, TGame::Lotto, h)) continue;
        const std::string& name = file.Name;
        const char p5 = NamePlace(name, 5), p6 = NamePlace(name, 6), p7 = NamePlace(name, 7);
        std::string line = LottoGroupText(p5);
        // A digit in place 6 is shown as it is; another character is turned into its count by
        // MatrixCountOfChar.
        line += p6 >= '0' && p6 <= '9' ? std::string("gar. di ") + p6 + " "
                                       : "gar. di " + std::to_string(MatrixCountOfChar(p6)) + " ";
        // Padding the prize word to 8 characters keeps the rest of the lines aligned in the list.
        line += PadRight(LottoPrizeWord(p7, p6 == '1'), 8);
        line += std::string(" all'uscita di ") + NamePlace(name, 8) + " num. : " + std::to_string(ListedMatrixRows(TGame::Lotto, file, h)) +
                " Schedine";
        list.push_back({line, name});
    }
    return list;
}

TFittingMatrixList ListFittingMatricesEnalotto(const std::string& dir, const TNumberForecast& f, int64_t costPerColumn)
{
    TFittingMatrixList list;
    // The number of fixed numbers follows the numbers played: 12 played with 2 fixed search for
    // RE122*.MAT.
    const std::string mask = "RE" + TwoDigits(f.Played()) + std::to_string(f.Fixed.size()) + "*.MAT";
    for (const TMatrixFileEntry& file : FindMatrixFiles(dir, mask)) {
        if (list.size() == FittingMatrixLimit) break;
        TMatrixHeader h;
        if (!ReadMatrixHeaderFile(dir + file.Name, TGame::Enalotto, h)) continue;
        const std::string& name = file.Name;
        const char p6 = NamePlace(name, 6);
        // Counts from 10 up are stored as letters: 'A' - 17 is '0', so A reads as 10 and B as 11.
        std::string line = p6 < 'A' ? std::string("Garanzia di ") + p6 + " " : std::string("Garanzia di 1") + char(p6 - 17) + " ";
        // The row count is widened to 64 bits before the multiplication, so that a large system's
        // price doesn't overflow. ReceiptLinesNumbers cuts this line at fixed positions, so a
        // change of wording here must be carried over there.
        line += std::string("\"") + NamePlace(name, 7) + "\" all'uscita di " + NamePlace(name, 8) + " numeri : - L. " +
                FormatThousands(int64_t(ListedMatrixRows(TGame::Enalotto, file, h)) * costPerColumn);
        list.push_back({line, name});
    }
    return list;
}

// Turns each matrix row into one column record by replacing the row's positions with the player's
// numbers. One bad value rejects the whole matrix with nullopt, so no partial set of columns
// reaches the file.
std::optional<TAppliedColumns> ApplyMatrixNumbers(TGame game, const TNumberForecast& f, const TMatrixData& matrix)
{
    const bool enalotto = game == TGame::Enalotto;
    const size_t fixed = enalotto ? f.Fixed.size() : 0;
    // Matrix values count from 1 in this order, fixed numbers first. With Fixed {7} and Others {3,
    // 12, 40}, value 3 means 12.
    std::vector<int> order = f.Fixed;
    order.insert(order.end(), f.Others.begin(), f.Others.end());
    const int length = matrix.Header.RowLength;
    // The row length comes from the file, so it is tested before it is used to index the rows; for
    // Enalotto it must also hold all the fixed numbers.
    if (length < 1 || length > NumberListSize || (enalotto && size_t(length) < fixed)) return std::nullopt;
    TAppliedColumns out;
    out.Records.reserve(matrix.Rows.size() * NumberSetRecordSize);
    for (const TMatrixRowBytes& row : matrix.Rows) {
        NumberSetWords words{};
        for (int p = 0; p < length; ++p) {
            // In Enalotto the first places of every column are the fixed numbers, whatever the row
            // has there. For Lotto fixed is 0 and each place is read from the row.
            if (size_t(p) < fixed) {
                AddNumberToSet(words, f.Fixed[size_t(p)]);
                continue;
            }
            const int k = row[size_t(p)];
            // Besides values outside the forecast, Enalotto refuses those pointing at a fixed
            // number, which is already in the column and would leave it short of a number.
            if (k < 1 || size_t(k) > order.size() || (enalotto && size_t(k) <= fixed)) return std::nullopt;
            AddNumberToSet(words, order[size_t(k - 1)]);
        }
        uint8_t record[NumberSetRecordSize];
        WriteNumberSetRecord(words, std::span<uint8_t, NumberSetRecordSize>(record));
        out.Records.insert(out.Records.end(), record, record + NumberSetRecordSize);
    }
    out.ColumnCount = uint32_t(matrix.Rows.size());
    // as the expansion writes them: Lotto its wheels, Enalotto its six numbers a column
    out.Flags = ColumnFileFlags(game, 0, 0, false, f.Wheels);
    return out;
}

// The texts are cut from the list line by position. With a one-digit guarantee, characters 0 to 17
// run through the quoted place and its space, and the 8 from 32 on are the "N numeri" part.
std::vector<std::string> ReceiptLinesNumbers(TGame game, const TNumberForecast& f, const std::string& listLine)
{
    if (game == TGame::Lotto) return {listLine.substr(0, 15), " ", " "};
    std::string numbers;
    for (int n : f.Fixed) numbers += std::to_string(n) + " ";
    // The length test is needed because substr throws when its start lies past the end; a shorter
    // line gives a blank receipt line instead.
    return {listLine.substr(0, 18), listLine.size() > 32 ? listLine.substr(32, 8) : std::string(" "),
            f.Fixed.empty() ? " " : std::to_string(f.Fixed.size()) + " FISSE", numbers.empty() ? " " : numbers};
}

void RunImmediateReducedLotto()
{
    if (Shell().CurrentGame != TGame::Lotto) return;
    RunNumberPicker<TLottoPickerRecord>(TGame::Lotto, BuildLottoNumberPicker(), CheckLottoNumbers,
                                        ListFittingMatricesLotto, 0);
}

void RunImmediateReducedEnalotto()
{
    if (Shell().CurrentGame != TGame::Enalotto) return;
    // The cost is read once and captured by value, so all the prices listed in this run use the
    // same figure.
    const int64_t cost = SystemState().CostPerColumn[size_t(TGame::Enalotto)];
    RunNumberPicker<TEnalottoPickerRecord>(
        TGame::Enalotto, BuildEnalottoNumberPicker(), CheckEnalottoNumbers,
        [cost](const std::string& dir, const TNumberForecast& f) { return ListFittingMatricesEnalotto(dir, f, cost); }, 6);
}
