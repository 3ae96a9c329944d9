// The Totocalcio slips on the HP DeskJet and LaserJet printers, in PCL with absolute positions in
// dots: the vertical driver (the slip lengthwise, three printed lines a column) and the horizontal one
// (one printed line a match, the columns side by side).
#include <string>

#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totocalcio_slip_drivers.h"
#include "slips/totocalcio_slip_sequences.h"

namespace {

constexpr uint8_t ESC = 0x1B;
// A box with the sign: the lower half block of the PC-8 set and a blank; without it two blanks.
constexpr std::string_view MarkCell = "\xDC ";
constexpr std::string_view BlankCell = "  ";

// A PCL command: ESC, its letters, a number in plain decimal, its closing letter.
void Pcl(std::string_view letters, int64_t n, char command)
{
    TPrinterText& out = PrinterText();
    out.Byte(ESC);
    out.Send(letters);
    out.Digits(n);
    out.Byte(uint8_t(command));
}

void LineSpacing(int64_t n) { Pcl("&l", n, 'C'); }
void CharacterSpacing(int64_t n) { Pcl("&k", n, 'H'); }
void ColumnPosition(int64_t n) { Pcl("*p", n, 'X'); }
void RowPosition(int64_t n) { Pcl("*p", n, 'Y'); }

void EmphasisOn()
{
    PrinterText().Send("\x1B(s24S\x1B(s3B");
}

void EmphasisOff()
{
    PrinterText().Send("\x1B(s0B\x1B(s0S");
}

// Reset, the PC-8 symbol set, 10 characters an inch, Courier; the line spacing P, character spacing 10.
void SetUp(const TSlipDriverSettings& s)
{
    PrinterText().Send("\x1B" "E\x1B(10U\x1B&k0S\x1B(s3T");
    LineSpacing(s.RowPitch);
    CharacterSpacing(10);
}

// A line that advances one step less (the vertical driver's third sign line) or one more (every
// fourth match of the horizontal one) than the others.
void LineAdvance(const TSlipDriverSettings& s, int change)
{
    LineSpacing(s.RowPitch + change);
    PrinterText().CrLf();
    LineSpacing(s.RowPitch);
}

// ----- vertical -----

// The sign's line of a column: matches 13 down to 1, those of 7..5 spaced wider.
void VerticalSignLine(const TSlipDriverSettings& s, const TTotocalcioCells& cells, uint8_t sign)
{
    TPrinterText& out = PrinterText();
    ColumnPosition(s.LeftOffset);
    for (int match = 13; match >= 1; --match) {
        out.Send((cells[size_t(match - 1)] & sign) ? MarkCell : BlankCell);
        if (match == 8) CharacterSpacing(11);
        if (match == 5) CharacterSpacing(10);
    }
}

void VerticalSlipMarks(const TSlipDriverSettings& s, const std::vector<TTotocalcioCells>& columns, bool filler)
{
    TPrinterText& out = PrinterText();
    for (const TTotocalcioCells& cells : columns) {
        VerticalSignLine(s, cells, 1);
        out.CrLf();
        VerticalSignLine(s, cells, 2);
        out.CrLf();
        VerticalSignLine(s, cells, 4);
        LineAdvance(s, -1);
    }
    if (!filler) return;
    for (size_t c = columns.size(); c < 4; ++c) {
        out.CrLf();
        out.CrLf();
        LineAdvance(s, -1);
    }
}

void VerticalCalibration(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    RowPosition(s.TopOffset);
    ColumnPosition(s.LeftOffset);
    out.Send("TARATURA - PROVA DI STAMPA");
    out.CrLf();
    out.CrLf();
    for (int r = 1; r <= 12; ++r) {
        ColumnPosition(s.LeftOffset);
        for (int i = 0; i < 5; ++i) out.Send(MarkCell);
        CharacterSpacing(11);
        for (int i = 0; i < 3; ++i) out.Send(MarkCell);
        CharacterSpacing(10);
        out.Send("\xDC \xDC \xDC \xDC \xDC");
        if (r % 3 == 0)
            LineAdvance(s, -1);
        else
            out.CrLf();
    }
    out.FormFeed();
}

void VerticalReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    auto line = [&](const std::string& text) {
        ColumnPosition(s.LeftOffset);
        out.Send(text);
        out.CrLf();
    };
    RowPosition(s.TopOffset);
    out.CrLf();
    out.CrLf();
    VerticalSlipMarks(s, {p.PrintedSignUnion}, false);
    EmphasisOn();
    line(p.ColumnFileBaseName);
    line(ReceiptLine(1));
    out.CrLf();
    out.CrLf();
    line(std::to_string(p.ReceiptCost) + " LIRE");
    out.CrLf();
    line(std::to_string(dt.Doubles) + " DOPPIE");
    line(std::to_string(dt.Triples) + " TRIPLE");
    line(ReceiptLine(2));
    line(std::to_string(p.SlipCount) + " SCHEDINE");
    out.CrLf();
    for (int n = 3; n <= 16; ++n) line(std::string(26, ' ') + ReceiptLine(n));
    EmphasisOff();
    out.FormFeed();
}

// ----- horizontal -----

// The end of match line k: every fourth advances one step more.
void HorizontalAdvance(const TSlipDriverSettings& s, int k)
{
    if (k % 4 == 0)
        LineAdvance(s, +1);
    else
        PrinterText().CrLf();
}

void HorizontalMatchLine(const TSlipDriverSettings& s, int k)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    ColumnPosition(s.LeftOffset);
    CharacterSpacing(11);
    for (int c = 1; c <= p.SlipColumnCount; ++c)
        for (uint8_t sign : {uint8_t(1), uint8_t(2), uint8_t(4)}) out.Send((p.Cell(c, k) & sign) ? MarkCell : BlankCell);
    CharacterSpacing(10);
    HorizontalAdvance(s, k);
}

void HorizontalCalibration(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    RowPosition(s.TopOffset);
    for (int k = 1; k <= 13; ++k) {
        ColumnPosition(s.LeftOffset);
        CharacterSpacing(11);
        out.Byte(0xDC);
        for (int i = 0; i < 11; ++i) out.Send(" \xDC");
        CharacterSpacing(10);
        HorizontalAdvance(s, k);
    }
    ColumnPosition(s.LeftOffset);
    out.Send("TARATURA - PROVA DI STAMPA");
    out.FormFeed();
}

void HorizontalReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    auto line = [&](const std::string& text) {
        ColumnPosition(s.LeftOffset);
        out.Send(std::string(24, ' ') + text);
        out.CrLf();
    };
    if (p.ReceiptsOnly) LineSpacing(s.RowPitch);
    RowPosition(s.TopOffset);
    EmphasisOn();
    line(p.ColumnFileBaseName + " " + ReceiptLine(1));
    line(std::to_string(p.ReceiptCost) + " LIRE - " + std::to_string(dt.Doubles) + " DOPPIE E " +
         std::to_string(dt.Triples) + " TRIPLE");
    line(ReceiptLine(2));
    for (int n = 4; n <= 16; ++n) line(ReceiptLine(n));
    out.FormFeed();
}

}  // namespace

void PrintSlipsHPVerticalTotocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    SetUp(s);
    if (s.PrintMode == 0) {
        VerticalCalibration(s);
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        RowPosition(s.TopOffset);
        ColumnPosition(s.LeftOffset);
        out.Send(TotocalcioSlipLabel(n));
        out.CrLf();
        out.CrLf();
        VerticalSlipMarks(s, SlipColumns(), n < 1000000);
        out.FormFeed();
    });
    if (TotocalcioReceiptDue(loop)) VerticalReceipt(s);
}

void PrintSlipsHPHorizontalTotocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    SetUp(s);
    if (s.PrintMode == 0) {
        HorizontalCalibration(s);
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        RowPosition(s.TopOffset);
        for (int k = 1; k <= 13; ++k) HorizontalMatchLine(s, k);
        ColumnPosition(s.LeftOffset);
        out.Send(TotocalcioSlipLabel(n));
        out.CrLf();
        out.FormFeed();
    });
    if (TotocalcioReceiptDue(loop)) HorizontalReceipt(s);
}
