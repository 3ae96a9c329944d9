// The Totip slip fed sideways through the dot-matrix printers: a heading line, twelve lines of the
// boxes (three cells a column), a line of the sixteen Corsa+ boxes; the cells downloaded "<" marks
// spaced by MarkSpacing, or bit images on a printer without downloaded characters.
#include "slips/mark_spacing.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totip_slip_cells.h"
#include "slips/totip_slip_drivers.h"
#include "slips/totip_tris_slip_printers.h"

namespace {

class THorizontalTotipSlip {
public:
    THorizontalTotipSlip(const TMarkPrinterVariant& variant, const TSlipDriverSettings& settings)
        : v_(variant), s_(settings), marked_(CellBytes(variant, true)), empty_(CellBytes(variant, false))
    {
    }

    // A cell: on a bit-image printer seven graphic columns (five of them black when marked), else
    // the "<" mark or a blank and the gap of MarkSpacing graphic columns.
    static std::string CellBytes(const TMarkPrinterVariant& v, bool marked)
    {
        if (v.BitImage) return marked ? std::string("\0\xFF\xFF\xFF\xFF\xFF\0", 7) : std::string(7, '\0');
        const uint8_t spacing = MarkSpacing();
        return std::string(1, marked ? '<' : ' ') + std::string("\x1BY", 2) + char(spacing) + '\0' + std::string(spacing, '\0');
    }
    void Cell(bool marked) { PrinterText().Send(marked ? marked_ : empty_); }
    // The gap after the cells of column 4.
    void MiddleGap()
    {
        if (v_.BitImage)
            PrinterText().Send({0x00, 0x00});
        else
            PrinterText().Send({0x1B, 'Y', 0x02, 0x00, 0x00, 0x00});
    }
    // The left margin and, on a bit-image printer, the image of the 170 columns of a line.
    void LineStart()
    {
        SendLeftMargin(v_, s_.LeftOffset);
        if (v_.BitImage) PrinterText().Send({0x1B, 'K', 0xAA, 0x00});
    }
    // After box lines 8 and 11 a line two steps shorter.
    void LineEnd(int line)
    {
        if (line == 8 || line == 11)
            SendLineEndStep(s_.RowPitch, -2);
        else
            PrinterText().CrLf();
    }
    // The top of the slip and its heading (SI text DC2), half a line above the boxes.
    void Heading(const std::string& text)
    {
        TPrinterText& out = PrinterText();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        SendLeftMargin(v_, s_.LeftOffset);
        out.Byte(0x0F);
        out.Send(text);
        out.Byte(0x12);
        out.CrLf();
        out.Send({0x1B, '3', uint8_t(s_.RowPitch / 2)});
        out.CrLf();
        out.Send({0x1B, '3', uint8_t(s_.RowPitch)});
    }

    void Slip(int32_t n)
    {
        const TSlipPrintState& p = SlipPrint();
        Heading(SlipHeadingTextTotip(n));
        PickPlusRacesTotip();
        // a printer of bit images always draws the 170 columns: the missing columns as empty cells
        const int columns = v_.BitImage ? TotipSlipColumns : std::min(p.SlipColumnCount, TotipSlipColumns);
        for (int box = 1; box <= TotipBoxCount; ++box) {
            LineStart();
            for (int c = 1; c <= columns; ++c) {
                for (int sign = 0; sign < 3; ++sign) Cell(TotipCellMarked(c, box, sign));
                if (c == 4) MiddleGap();
            }
            LineEnd(box);
        }
        PlusRaceLine();
        PrinterText().FormFeed();
    }

    // Eight groups of three cells; the Corsa+ boxes 1..16 from the third cell of group 3.
    void PlusRaceLine()
    {
        LineStart();
        for (int cell = 1; cell <= 3 * TotipSlipColumns; ++cell) {
            Cell(cell >= 9 && NextPlusRaceBoxMarked());
            if (cell == 12) MiddleGap();
        }
        PrinterText().CrLf();
    }

    void Calibration()
    {
        TPrinterText& out = PrinterText();
        out.Send(v_.Select);
        Heading("TARATURA-STAMPA DI PROVA");
        for (int line = 1; line <= TotipBoxCount; ++line) {
            LineStart();
            for (int cell = 1; cell <= 3 * TotipSlipColumns; ++cell) {
                Cell(true);
                if (cell == 12) MiddleGap();
            }
            LineEnd(line);
        }
        // the Corsa+ line: the first 8 cells marked (a bit-image printer: 8 of the first 12, then the
        // 12 after the gap)
        LineStart();
        for (int cell = 1; cell <= 3 * TotipSlipColumns; ++cell) {
            Cell(v_.BitImage ? cell <= 8 || cell > 12 : cell <= 8);
            if (cell == 12) MiddleGap();
        }
        out.CrLf();
        out.Send(v_.Deselect);
        out.FormFeed();
    }

private:
    const TMarkPrinterVariant& v_;
    const TSlipDriverSettings& s_;
    std::string marked_;
    std::string empty_;
};

}  // namespace

void PrintSlipsHorizontalTotip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    if (!AskSidewaysMarkSpacing(TGame::Totip, "Stampa Totip Orizzont.")) return;
    const TMarkPrinterVariant& v = SidewaysMarkVariant(call.Variant);
    THorizontalTotipSlip slip(v, s);
    TPrinterText& out = PrinterText();
    out.Send(v.SetUp);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    out.Send(v.Select);
    RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // also after Stop or a read error: the printer goes back to its own characters
    out.Send(v.Deselect);
}
