// The Totogol slips on HP DeskJet and LaserJet printers (PCL): lengthwise, two lines a column, and
// across, sixteen rows; every place a cursor position of the settings, a cell the PC-8 lower half
// block and a blank.
#include <string>

#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"

namespace {

// Prints the slips in two layouts with an entry point each. THPPrint wraps the escape sequences
// and lays out the lines, through LengthwiseColumn or AcrossRow. Either driver runs SetUp once,
// then prints a calibration page and returns, or hands RunSlipLoop a callback that reads the slip
// in SlipPrint() and closes its page with a form feed. A receipt follows only a completed loop
// that wants one, with the receipt label set. The methods that print lines put the base feed and
// pitch back after changing them, since the next line relies on both.
constexpr uint8_t ESC = 0x1B;
constexpr int SlipColumns = 6;

class THPPrint {
public:
    explicit THPPrint(const TSlipDriverSettings& s) : s_(s), out_(PrinterText()) {}

    void SetUp()
    {
        // The literals are split so that the E does not read as a further hex digit of \x1B. (10U
        // selects PC-8, the set in which Cell's DCh is the half block.
        out_.Send("\x1B" "E" "\x1B(10U" "\x1B&k0S" "\x1B(s3T");
        Vmi(0);
        Pitch(10);
    }

    void Vmi(int extra)
    {
        // The number is the line feed in 1/48 inch: a pitch of 8 gives 1/6 inch. It stays in force
        // until the next call.
        out_.Send("\x1B&l" + std::to_string(s_.RowPitch + extra) + "C");
    }
    // n is the width of a character in 1/120 inch, so 9 is tighter than 10 and 11 is wider.
    void Pitch(int n) { out_.Send("\x1B&k" + std::to_string(n) + "H"); }
    void XMove() { out_.Send("\x1B*p" + std::to_string(s_.LeftOffset) + "X"); }
    void TopMove() { out_.Send("\x1B*p" + std::to_string(s_.TopOffset) + "Y"); }
    // A feed of the row pitch and extra more, back to the row pitch after it.
    void WideFeed(int extra)
    {
        Vmi(extra);
        out_.CrLf();
        Vmi(0);
    }
    void Cell(bool marked) { out_.Send(marked ? "\xDC " : "  "); }
    void Heading(int32_t n)
    {
        const TSlipPrintState& p = SlipPrint();
        TopMove();
        XMove();
        out_.Send(p.ColumnFileBaseName + "/" + std::to_string(n) + " di " + std::to_string(p.SlipCount) + "/" +
                  std::to_string(p.SlipCost));
    }
    void Bold(bool on) { out_.Send(on ? "\x1B(s24S\x1B(s3B" : "\x1B(s0B\x1B(s0S"); }

    // Lengthwise: the line of boxes first + 15 (at the left) down to first, the narrower pitch over
    // the gaps of the slip.
    template <typename Marked>
    void LengthwiseLine(int first, const Marked& marked)
    {
        XMove();
        Pitch(10);
        for (int b = 16; b >= 1; --b) {
            // Places b = 13, 12, 8, 3 and 2 are printed tight, the others at 10. With two
            // characters a cell the line spans 11 * 20 + 5 * 18 = 310 units of 1/120 inch.
            if (b == 13 || b == 8 || b == 3) Pitch(9);
            if (b == 11 || b == 7 || b == 1) Pitch(10);
            Cell(marked(first + b - 1));
        }
    }
    template <typename Marked>
    void LengthwiseColumn(int c, const Marked& marked)
    {
        LengthwiseLine(1, marked);
        if (c == 2 || c == 5)
            WideFeed(1);
        else
            out_.CrLf();
        LengthwiseLine(17, marked);
        WideFeed(c == 3 ? 2 : 1);
    }
    void MissingColumn(int c)
    {
        out_.CrLf();
        // Column 5 gets its two extra steps in this one feed, where LengthwiseColumn splits them
        // over its two line ends.
        WideFeed(c % 2 == 1 ? 2 : 1);
    }

    // Across: row i of every column, box i and box i + 16 of each.
    template <typename Marked>
    void AcrossRow(int i, int columns, const Marked& marked)
    {
        XMove();
        Pitch(11);
        for (int c = 1; c <= columns; ++c) {
            Cell(marked(c, i));
            Cell(marked(c, i + 16));
        }
        Pitch(10);
        RowEnd(i);
    }
    void RowEnd(int i)
    {
        // An extra step after rows 4, 8, 12 and 16 brings the sixteen rows to 16 * RowPitch + 4.
        if (i % 4 == 0)
            WideFeed(1);
        else
            out_.CrLf();
    }

    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

bool InPlay(int box)
{
    return SlipPrint().PrintedBoxUnion[size_t(box - 1)] != 0;
}

void LengthwiseReceipt(THPPrint& hp)
{
    const TSlipPrintState& p = SlipPrint();
    TPrinterText& out = PrinterText();
    auto line = [&](const std::string& text) {
        hp.XMove();
        out.Send(text);
        out.CrLf();
    };
    hp.Bold(true);
    out.CrLf();
    // The move is absolute, so the line end just sent does not add to the top offset.
    hp.TopMove();
    line(p.ColumnFileBaseName);
    // The feed is RowPitch + 3, the reason HPLimits stops the pitch at 32764: with 3 more it is
    // 32767.
    hp.WideFeed(3);
    line(ReceiptLine(1));
    line(std::to_string(p.ReceiptCost) + " LIRE");
    line(std::to_string(TotogolBoxesInPlayCount()) + " PARTITE  " + ReceiptLine(3));
    line(ReceiptLine(2));
    line(std::to_string(p.SlipCount) + " SCHEDINE");
    out.CrLf();
    line("PARTITE IN GIOCO:");
    for (int l = 1; l <= 5; ++l) line(TotogolBoxesInPlayLine(l));
    if (!p.ReceiptsOnly) {
        hp.XMove();
        if (TotogolFixedLineShown()) out.Send("FISSE:" + ReceiptLine(4));
    }
    hp.Bold(false);
    out.FormFeed();
}

void AcrossReceipt(THPPrint& hp)
{
    const TSlipPrintState& p = SlipPrint();
    TPrinterText& out = PrinterText();
    hp.TopMove();
    hp.Bold(true);
    for (int i = 1; i <= 16; ++i) hp.AcrossRow(i, 1, [](int, int box) { return InPlay(box); });
    out.CrLf();
    hp.XMove();
    out.Send(p.ColumnFileBaseName + "/" + std::to_string(p.SlipCount) + " SCH/" + std::to_string(p.PrintTotalCost) +
             " \x9C/");
    out.CrLf();
    out.FormFeed();
}

}  // namespace

void PrintSlipsHPVerticalTotogol(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    THPPrint hp(s);
    TPrinterText& out = PrinterText();
    hp.SetUp();
    if (s.PrintMode == 0) {
        hp.TopMove();
        hp.XMove();
        out.Send("TARATURA - PROVA DI STAMPA");
        hp.Vmi(1);
        out.CrLf();
        out.CrLf();
        hp.Vmi(0);
        for (int c = 1; c <= SlipColumns; ++c) hp.LengthwiseColumn(c, [](int) { return true; });
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        const int columns = SlipPrint().SlipColumnCount;
        hp.Heading(n);
        out.CrLf();
        out.CrLf();
        for (int c = 1; c <= columns; ++c) hp.LengthwiseColumn(c, [c](int box) { return TotogolBoxMarked(c, box); });
        for (int c = columns + 1; c <= SlipColumns; ++c) hp.MissingColumn(c);
        out.FormFeed();
    });
    if (!loop.Completed || !loop.ReceiptWanted || !ReceiptLabelSet()) return;
    LengthwiseReceipt(hp);
    ReceiptPagePrinted();
}

void PrintSlipsHPHorizontalTotogol(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    THPPrint hp(s);
    TPrinterText& out = PrinterText();
    hp.SetUp();
    if (s.PrintMode == 0) {
        hp.TopMove();
        hp.XMove();
        out.Send("TARATURA - PROVA DI STAMPA");
        // Four line ends, as many as follow the heading of a real slip, so the calibration rows
        // start at the same height.
        for (int i = 0; i < 4; ++i) out.CrLf();
        for (int i = 1; i <= 16; ++i) {
            hp.XMove();
            hp.Pitch(11);
            // Twelve marks with a blank between them fall on the places that six columns of two
            // cells take in AcrossRow.
            for (int m = 0; m < 12; ++m) out.Send(m == 0 ? "\xDC" : " \xDC");
            hp.Pitch(10);
            hp.RowEnd(i);
        }
        out.FormFeed();
        return;
    }
    TSlipLoopOptions o;
    // A batch of receipts alone is tested for before the slip is shown, and the progress window
    // stays closed for it.
    o.ReceiptsOnlyFirst = true;
    o.NoProgressWhenReceiptsOnly = true;
    const TSlipLoopResult loop = RunSlipLoop(s, o, [&](int32_t n) {
        const int columns = SlipPrint().SlipColumnCount;
        hp.Heading(n);
        out.CrLf();
        for (int i = 0; i < 3; ++i) out.CrLf();
        for (int i = 1; i <= 16; ++i) hp.AcrossRow(i, columns, TotogolBoxMarked);
        out.FormFeed();
    });
    if (!loop.Completed || !loop.ReceiptWanted || !ReceiptLabelSet()) return;
    AcrossReceipt(hp);
    ReceiptPagePrinted();
}
