// The Enalotto slips on the Canon BJ/BJC taking the slip lengthwise: a downloaded block ">" for the
// marks, ESC "$" for the left edge, the inter-character space ESC " " for the gaps between the cells.
#include <string>

#include "slips/enalotto_slip_drivers.h"
#include "slips/enalotto_slips.h"
#include "slips/printer_text.h"
#include "slips/slip_print_state.h"

namespace {

// Prints the slips of one call with the marks drawn as a redefined ">" character. PrintCanonBJ
// checks the settings, sends the set-up, then prints one calibration page or, through RunSlipLoop,
// a page for each slip and a receipt if one is wanted. The builders keep no data of their own:
// they read SlipPrint(), the slip columns and the receipt texts, and write to the shared
// PrinterText(). Spacing, style and line pitch live in the printer and last until changed, so the
// order of the sends is part of the layout.
constexpr uint8_t ESC = 0x1B;

// The set-up of each slip form: the mark ">" a block 11 dot columns by 9 dots (standard slip) or 13
// by 10 (form 6).
void SendSetUp(bool form6)
{
    // ESC "@" comes first because it resets the printer and would undo the rest. ESC ":" copies
    // the built-in characters to the download area before ">" is replaced there, so that headings
    // still print while ESC "%" 01h has the downloaded set selected.
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@', ESC, '!', 0x01, ESC, 'x', 0x00});
    out.Send({ESC, ':', 0x00, 0x00, 0x00});
    const int columns = form6 ? 13 : 11;
    out.Send({ESC, '&', 0x00, '>', '>', 0x00, uint8_t(columns), 0x00});
    // Three bytes make one column, top dot first: FFh 80h 00h sets 8 + 1 = 9 dots, FFh C0h 00h
    // sets 8 + 2 = 10. The loop must send as many triplets as the width announced above, or the
    // printer takes later bytes for dot data.
    for (int i = 0; i < columns; ++i) out.Send({0xFF, uint8_t(form6 ? 0xC0 : 0x80), 0x00});
    out.Send({ESC, '%', 0x01, ESC, ' ', 0x0E});
}

// The position of every line: ESC "$" LeftOffset.
void Position(const TSlipDriverSettings& s)
{
    PrinterText().Send({ESC, '$', uint8_t(s.LeftOffset), 0x00});
}

void Spacing(uint8_t n)
{
    // The space goes to the right of the characters sent from now on, so a change counts from the
    // next character and stays until it is put back.
    PrinterText().Send({ESC, ' ', n});
}

void Style(uint8_t n)
{
    PrinterText().Send({ESC, '!', n});
}

void CrLfs(int n)
{
    for (int i = 0; i < n; ++i) PrinterText().CrLf();
}

// The bytes of the box row after its position, by slip type 1..5 (type 0 marks nothing).
void SendBoxRow(uint16_t slipType)
{
    // Types 1 to 5 send nine characters first, with the mark at character 4 + type: the fifth for
    // type 1, the ninth for type 5. The blanks after the mark matter too, because the second mark,
    // common to the five types, must follow as character 13. The caller has already sent the
    // position.
    TPrinterText& out = PrinterText();
    switch (slipType) {
    case 1: out.Send("    >  "); Spacing(0x0F); out.Send("  "); Spacing(0x0E); break;
    case 2: out.Send("     > "); Spacing(0x0F); out.Send("  "); Spacing(0x0E); break;
    case 3: out.Send("      "); Spacing(0x0F); out.Send(">  "); Spacing(0x0E); break;
    case 4: out.Send("      "); Spacing(0x0F); out.Send(" > "); Spacing(0x0E); break;
    case 5: out.Send("      "); Spacing(0x0F); out.Send("  "); Spacing(0x0E); out.Send(">"); break;
    default: break;
    }
    // With type 0 nothing is marked, yet the spacing is restored and both line ends are sent, so
    // the panels keep their height.
    Spacing(0x0C);
    if (slipType >= 1 && slipType <= 5) out.Send("   >");
    Spacing(0x0E);
    CrLfs(2);
}

// Six places of a standard panel row, ">" for a number of the column.
std::string StandardPlaces(const uint8_t* cells, int row, bool all)
{
    std::string places;
    // Places count from 0, rows from 1. || binds tighter than ?:, so with all set the mark is
    // chosen without consulting the grid.
    for (int c = 0; c < StandardSlipPlaces; ++c)
        places += all || IsNumberInSlipGridEnalotto(cells, uint8_t(row), uint8_t(c)) ? '>' : ' ';
    return places;
}

void SendStandardRows(const TSlipDriverSettings& s, bool all)
{
    for (int r = 1; r <= StandardSlipRows; ++r) {
        Position(s);
        PrinterText().Send(StandardPlaces(EnalottoSlipColumn(1), r, all));
        // The wide spacing is for the single blank between the two panels; 0Eh must be back before
        // column 2, or its marks would spread out.
        Spacing(0x22);
        PrinterText().Send(" ");
        Spacing(0x0E);
        PrinterText().Send(StandardPlaces(EnalottoSlipColumn(2), r, all));
        PrinterText().CrLf();
    }
}

void SendStandardSlip(const TSlipDriverSettings& s, int32_t n, uint16_t slipType)
{
    TPrinterText& out = PrinterText();
    Position(s);
    Spacing(0x00);
    out.Send(EnalottoStandardHeading(n));
    Style('9');
    out.Digits(SlipPrint().SlipCost);
    out.CrLf();
    Style(0x01);
    // Two feeds at the smaller pitch bring the box row 12 units nearer the heading: RowPitch 30
    // advances 24 + 24 = 48 instead of 60.
    out.Send({ESC, '3', uint8_t(s.RowPitch - 6)});
    CrLfs(2);
    out.Send({ESC, '3', uint8_t(s.RowPitch)});
    Spacing(0x0E);
    Position(s);
    SendBoxRow(slipType);
    SendStandardRows(s, false);
}

void SendStandardCalibration(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    Position(s);
    Spacing(0x00);
    out.Send("TARATURA/0 di 0/");
    Style('9');
    out.Send("0000");
    out.CrLf();
    Style(0x01);
    out.Send({ESC, '3', uint8_t(s.RowPitch - 6)});
    CrLfs(2);
    out.Send({ESC, '3', uint8_t(s.RowPitch)});
    // These feeds stand in for the box row, which ends with two of its own, so the calibration
    // panels fall at the height of a real slip's.
    CrLfs(2);
    Spacing(0x0E);
    SendStandardRows(s, true);
}

// The end of row r of a form-6 panel: the last row of a panel a little further from the next panel.
void Form6RowEnd(const TSlipDriverSettings& s, int row)
{
    TPrinterText& out = PrinterText();
    if (row == Form6SlipRows) {
        // A feed uses the pitch in force when the line end arrives, so it is widened before and
        // restored after: RowPitch 30 gives one feed of 32.
        out.Send({ESC, '3', uint8_t(s.RowPitch + 2)});
        out.CrLf();
        out.Send({ESC, '3', uint8_t(s.RowPitch)});
    } else {
        out.CrLf();
    }
}

void SendForm6Panels(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    for (int p = 1; p <= Form6SlipColumns; ++p) {
        const uint8_t* cells = EnalottoSlipColumn(p);
        Spacing(0x0E);
        for (int r = 1; r <= Form6SlipRows; ++r) {
            Position(s);
            for (int q = 1; q <= Form6SlipPlaces; ++q) {
                out.Send(IsNumberInSlipGridForm6Enalotto(cells, uint8_t(r), uint8_t(q)) ? ">" : " ");
                // the panel's three groups of places stand apart
                if (q == 4 || q == 9) Spacing(0x0C);
                // The 0Ch set after place 4 or 9 covers just place 5 or 10; 0Eh is back before
                // place 6 or 11, and so also when the next row starts.
                if (q == 5 || q == 10) Spacing(0x0E);
            }
            Form6RowEnd(s, r);
        }
    }
}

void SendForm6Slip(const TSlipDriverSettings& s, int32_t n)
{
    TPrinterText& out = PrinterText();
    Position(s);
    Spacing(0x00);
    Style('9');
    out.Digits(SlipPrint().SlipCost);
    Style(0x01);
    out.Send(EnalottoForm6Heading(n));
    CrLfs(4);
    SendForm6Panels(s);
}

void SendForm6Calibration(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    Position(s);
    Spacing(0x00);
    Style('9');
    out.Send("0000");
    Style(0x01);
    out.Send("/TARATURA/0 di 0");
    CrLfs(4);
    Spacing(0x0E);
    for (int p = 1; p <= Form6SlipColumns; ++p) {
        Position(s);
        out.Send("        >>>>>>");
        Form6RowEnd(s, 1);
        for (int r = 2; r <= Form6SlipRows; ++r) {
            Position(s);
            out.Send(">>>>>>>>>>>>>>");
            Form6RowEnd(s, r);
        }
    }
}

// The receipt block: the numbers, the label and lines 2, 3 and 5 of the receipt texts in bold.
void SendReceiptBlock(const TSlipDriverSettings& s, const TEnalottoReceipt& r, bool lineAfterFixed)
{
    TPrinterText& out = PrinterText();
    Position(s);
    Style('9');
    out.Send(std::to_string(r.Numbers.size()) + " NUMERI " + r.Line4);
    out.CrLf();
    Style(0x01);
    out.CrLf();
    Position(s);
    Style('9');
    out.Send(r.Label);
    out.CrLf();
    Style(0x01);
    out.CrLf();
    Position(s);
    Style('9');
    out.Send(r.Line2);
    out.CrLf();
    Position(s);
    if (r.Line3Shown()) {
        out.Send("con " + r.Line3);
        out.CrLf();
    }
    Style(0x01);
    out.CrLf();
    Position(s);
    if (r.Line5Shown()) {
        out.Send("FISSE: ");
        Style('9');
        out.Send(r.Line5);
        out.CrLf();
        Style(0x01);
        if (lineAfterFixed) out.CrLf();
    }
}

// The numbers of the receipt, perLine a line, each line starting a little left of the marks.
void SendReceiptNumbers(const TSlipDriverSettings& s, const TEnalottoReceipt& r, int perLine, bool form6)
{
    TPrinterText& out = PrinterText();
    // An offset below 4 is held at 0, since a negative value would wrap in the one-byte cast: 10
    // gives 6, and 3 gives 0, not 255.
    const int left = s.LeftOffset < 4 ? 0 : s.LeftOffset - 4;
    for (size_t i = 0; i < r.Numbers.size(); ++i) {
        if (i % size_t(perLine) == 0)
            out.Send({ESC, '$', uint8_t(left), 0x00});
        else
            out.Send(" ");
        if (form6) Style(0x08);
        out.Send(TwoDigitNumber(r.Numbers[i]));
        if (form6) Style(0x01);
        const bool lineFull = (i + 1) % size_t(perLine) == 0;
        // A part line is left for the caller's next line ends. So is a form-6 line filled by 90:
        // with 90 numbers, ten a line, it closes the ninth line. This relies on 90 being the last
        // number; one after it would print over the same line.
        if (lineFull && !(form6 && r.Numbers[i] == 90)) out.CrLf();
    }
}

void SendStandardReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TEnalottoReceipt r = EnalottoReceipt();
    Spacing(0x00);
    out.CrLf();
    Style(0x01);
    Position(s);
    out.Send("        Velmar(r) v.4.8");
    out.CrLf();
    Position(s);
    out.Send(EnalottoMakerLine);
    out.CrLf();
    Position(s);
    out.Send(EnalottoSupportLine);
    out.CrLf();
    if (!r.Block) {
        CrLfs(4);
        Style(0x01);
    } else {
        CrLfs(r.Numbers.empty() ? 4 : 2);
        SendReceiptBlock(s, r, true);
    }
    CrLfs(5);
    Position(s);
    Spacing(0x00);
    out.Send("Sistema: ");
    Style('9');
    out.Send(p.ColumnFileBaseName);
    out.CrLf();
    Style(0x01);
    out.CrLf();
    Position(s);
    out.Send("NUMERI IN GIOCO:");
    out.CrLf();
    Style('9');
    SendReceiptNumbers(s, r, 6, false);
    CrLfs(3);
    Style('9');
    Position(s);
    out.Send("Schedine: " + std::to_string(p.SlipCount));
    CrLfs(2);
    Position(s);
    out.Send("Costo: L." + std::to_string(p.ReceiptCost));
    out.CrLf();
    Style(0x01);
    out.FormFeed();
}

void SendForm6Receipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TEnalottoReceipt r = EnalottoReceipt();
    Spacing(0x00);
    // Multiplying before dividing keeps the half: RowPitch 31 gives 46. The pitch is not put back,
    // as the receipt is the last page of the run.
    out.Send({ESC, '3', uint8_t(s.RowPitch * 3 / 2)});
    Style(0x01);
    Position(s);
    Style('9');
    out.Send("  Velmar v.4.8");
    out.CrLf();
    Style(0x01);
    Position(s);
    out.Send(EnalottoMakerLine);
    out.CrLf();
    Position(s);
    out.Send(EnalottoSupportLine);
    out.CrLf();
    Position(s);
    Spacing(0x00);
    out.Send("Sistema: ");
    Style('9');
    out.Send(p.ColumnFileBaseName);
    out.CrLf();
    Style(0x01);
    Position(s);
    out.Send("Schedine: ");
    Style('9');
    out.Digits(p.SlipCount);
    out.CrLf();
    Style(0x01);
    Position(s);
    out.Send("Costo: ");
    Style('9');
    out.Send("L. " + std::to_string(p.ReceiptCost));
    out.CrLf();
    Style(0x01);
    if (!r.Block) {
        CrLfs(2);
        Style(0x01);
    } else {
        CrLfs(r.Numbers.empty() ? 2 : 1);
        SendReceiptBlock(s, r, false);
    }
    Position(s);
    out.Send("NUMERI IN GIOCO:");
    out.CrLf();
    Style('9');
    SendReceiptNumbers(s, r, 10, true);
    CrLfs(2);
    Style(0x89);
    Position(s);
    out.Send(UserDataLine(1));
    out.CrLf();
    Style(0x01);
    Position(s);
    out.Send(UserDataLine(2));
    out.CrLf();
    Position(s);
    out.Send(UserDataLine(3));
    Style(0x00);
    out.FormFeed();
}

// The run of both forms: set-up, the calibration page or the slips, the closing ESC "%" 00h and the
// receipt page.
void PrintCanonBJ(const TSlipDriverCall& call, bool form6)
{
    // This check and the fit check below return before SendSetUp, so a refused call leaves the
    // printer's set-up unsent.
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const uint16_t slipType = form6 ? 0 : call.SlipType;
    TEnalottoSlipReach reach;
    reach.Columns = form6 ? Form6SlipColumns : StandardSlipColumns;
    reach.TypeBoxes = EnalottoModelMarksTypeBoxes(call.Model);
    if (!EnalottoPrintFits(s, reach, slipType)) return;
    TPrinterText& out = PrinterText();
    SendSetUp(form6);
    if (s.PrintMode == 0) {
        SendEnalottoTopFeed(s);
        if (form6)
            SendForm6Calibration(s);
        else
            SendStandardCalibration(s);
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, EnalottoLoopOptions(slipType), [&](int32_t n) {
        SendEnalottoTopFeed(s);
        if (form6)
            SendForm6Slip(s, n);
        else
            SendStandardSlip(s, n, slipType);
        out.FormFeed();
    });
    if (!loop.Completed) return;
    // The receipt prints with the built-in characters, so a ">" in its texts comes out as itself.
    // A loop that did not complete has returned above, without a receipt.
    out.Send({ESC, '%', 0x00});
    if (!loop.ReceiptWanted) return;
    SendEnalottoTopFeed(s);
    if (form6)
        SendForm6Receipt(s);
    else
        SendStandardReceipt(s);
    ReceiptPagePrinted();
}

}  // namespace

void PrintSlipsCanonBJEnalotto(const TSlipDriverCall& call)
{
    PrintCanonBJ(call, false);
}

void PrintSlipsCanonBJForm6Enalotto(const TSlipDriverCall& call)
{
    PrintCanonBJ(call, true);
}
