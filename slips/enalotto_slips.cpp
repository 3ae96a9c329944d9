// The Enalotto slips: their grids, headings, receipt contents and the checks before a print.
#include "slips/enalotto_slips.h"

#include "core/number_sets.h"
#include "core/run_records.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/receipt_texts.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_state.h"

namespace {

// Supplies what the slip printing routines share: which number sits at a row and place, the
// headings, the receipt's contents, the fit check and the top feed. A routine fetches a column's
// cells with EnalottoSlipColumn and passes them to a grid test for each square it prints. Most
// functions read the shared SlipPrint state, so it must be filled for the current slip before they
// are called.
bool InCells(const uint8_t* cells, int n)
{
    for (int k = 0; k < 10; ++k)
        if (cells[k] == n) return true;
    return false;
}

}  // namespace

// Columns count from 1. One the slip does not hold gives a block of zeros, which matches no
// number, so callers can print it as blank without a check. Otherwise the pointer leads into the
// shared buffer and shows whatever that holds when read.
const uint8_t* EnalottoSlipColumn(int column)
{
    const TSlipPrintState& s = SlipPrint();
    static const uint8_t empty[SlipCellsPerColumn] = {};
    if (column < 1 || column > s.SlipColumnCount) return empty;
    return s.SlipColumnBuffer.data() + size_t(column - 1) * SlipCellsPerColumn;
}

// Rows count from 1 and places from 0, fifteen numbers to a place: row 3 of place 2 is 33.
bool IsNumberInSlipGridEnalotto(const uint8_t* cells, uint8_t row, uint8_t place)
{
    const int n = 15 * place + row;
    return n != 0 && InCells(cells, n);
}

// Rows and places both count from 1. Row 1 starts at place 9 with number 1 and row 2 at place 1
// with 7. Row 1's place 3 gives -5, which becomes 251 as a byte and is refused.
bool IsNumberInSlipGridForm6Enalotto(const uint8_t* cells, uint8_t row, uint8_t place)
{
    // taken as a byte, as the slip's numbering wraps below row 1's place 9
    const uint8_t n = uint8_t(14 * row + place - 22);
    if (n == 0 || n > 90) return false;
    return InCells(cells, n);
}

// The same numbering kept as an int, so the empty places of row 1 fail as zero or negative.
// Calibration uses it to mark just the squares that carry a number.
bool IsForm6NumberPlace(int row, int place)
{
    const int n = 14 * row + place - 22;
    return n >= 1 && n <= 90;
}

// Ends in a slash because the callers append the slip's cost.
std::string EnalottoStandardHeading(int32_t slip)
{
    const TSlipPrintState& s = SlipPrint();
    return s.ColumnFileBaseName + "/" + std::to_string(slip) + " di " + std::to_string(s.SlipCount) + "/";
}

std::string EnalottoForm6Heading(int32_t slip)
{
    const TSlipPrintState& s = SlipPrint();
    return "/" + s.ColumnFileBaseName + "/" + std::to_string(slip) + " di " + std::to_string(s.SlipCount);
}

// Numbers come out in ascending order and are filled in with or without a label block.
TEnalottoReceipt EnalottoReceipt()
{
    TEnalottoReceipt r;
    const NumberSetWords& played = SlipPrint().PrintedNumberUnion;
    for (int n = 1; n <= HighestNumber; ++n)
        if (NumberInSet(played, n)) r.Numbers.push_back(n);
    r.Block = ReceiptLabelSet();
    if (r.Block) {
        r.Label = ReceiptLine(1);
        r.Line2 = ReceiptLine(2);
        r.Line3 = ReceiptLine(3);
        r.Line4 = ReceiptLine(4);
        r.Line5 = ReceiptLine(5);
    }
    return r;
}

std::string TwoDigitNumber(int n)
{
    return n < 10 ? " " + std::to_string(n) : std::to_string(n);
}

std::string UserDataLine(int line)
{
    if (line < 1 || line > 3 || !RunRecordsBuilt()) return {};
    // three string[38] fields of 39 bytes
    const auto& user = RunRecords().UserData;
    const size_t at = size_t(line - 1) * 39;
    const size_t length = std::min<size_t>(user[at], 38);
    return std::string(reinterpret_cast<const char*>(user.data() + at + 1), length);
}

// Asks for the driver of slip type 1 and compares its name as text, so a renamed driver, or a new
// one that marks the boxes, must be entered here or its two-group slips are refused.
bool EnalottoModelMarksTypeBoxes(int model)
{
    const std::string_view driver = SlipDriverChoice(TGame::Enalotto, model, 1).Name;
    return driver == "PrintSlipsCanonBJEnalotto" || driver == "PrintSlipsVerticalEnalotto" ||
           driver == "PrintSlipsHPVerticalEnalotto";
}

std::string EnalottoNoTypeBoxesMessage()
{
    return "La stampante scelta non segna le caselle delle schedine a due gruppi (tipi da 1 a 5): stampa la "
           "schedina normale o il modulo 6, oppure scegli in Configura Stampe una stampante in verticale.";
}

// Calibration passes at once, as it uses no slip contents. A two-group type is refused first if
// the printer marks no boxes, and its column count is checked even for a batch of receipts.
bool EnalottoPrintFits(const TSlipDriverSettings& s, const TEnalottoSlipReach& reach, uint16_t slipType)
{
    if (s.PrintMode == 0) return true;
    const TSlipPrintState& p = SlipPrint();
    const bool twoGroups = slipType >= 1 && slipType <= 5;
    if (twoGroups && !reach.TypeBoxes) {
        PrintError(EnalottoNoTypeBoxesMessage());
        return false;
    }
    // a batch prints no slip: only a two-group slip's cost hangs on what a slip holds
    if (p.ReceiptsOnly && !twoGroups) return true;
    if (p.ColumnsPerSlipValue > reach.Columns) {
        const bool form6 = reach.Columns == Form6SlipColumns;
        PrintError(std::string(form6 ? "Il modulo 6 dell'Enalotto porta " : "La schedina normale dell'Enalotto porta ") +
                   std::to_string(reach.Columns) + " colonne: nella finestra di stampa scegli da 1 a " +
                   std::to_string(reach.Columns) + " colonne per schedina.");
        return false;
    }
    return true;
}

TSlipLoopOptions EnalottoLoopOptions(uint16_t costType)
{
    TSlipLoopOptions o;
    o.ReceiptsOnlyFirst = false;
    o.NoProgressWhenReceiptsOnly = false;
    o.CostSlips = true;
    o.SlipType = costType;
    return o;
}

void SendEnalottoTopFeed(const TSlipDriverSettings& s, bool zeroIsNone)
{
    TPrinterText& out = PrinterText();
    if (!(zeroIsNone && s.TopOffset == 0)) {
        if (s.TopOffset <= 255) {
            out.Send({0x1B, '3', uint8_t(s.TopOffset)});
        } else {
            // The spacing is a single byte, so a larger offset is fed in two steps: 300 goes as
            // 255 and then 45. Two steps reach 510.
            out.Send({0x1B, '3', 0xFF});
            out.CrLf();
            out.Send({0x1B, '3', uint8_t(s.TopOffset - 255)});
        }
        out.CrLf();
    }
    // Sent even when the feed is skipped, since the rows that follow count on this pitch.
    out.Send({0x1B, '3', uint8_t(s.RowPitch)});
}

std::string FixedWidth(std::string text, size_t width)
{
    text.resize(width, ' ');
    return text;
}
