// The Totocalcio slips on the dot-matrix printers that take the slip as a sheet: the horizontal family
// (the slip fed sideways, one printed line a match) and the vertical family (fed lengthwise, three
// printed lines a column, one a sign), each for the Epson LX/FX (9 pins), the Epson LQ/SQ (24 pins),
// the Bull and a generic Centronics printer that takes no escape sequences beyond bit images.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totocalcio_slip_drivers.h"
#include "slips/totocalcio_slip_sequences.h"

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;
constexpr uint8_t Mark = 0x3E;

// What the printers of the two families differ in.
struct TDotMatrixVariant {
    // The left move: L blanks, or an absolute position ESC $ L 0 (the 24-pin printers).
    bool AbsolutePosition;
    // The mark drawn as a downloaded character (sent with the set-up; empty: no download).
    std::vector<uint8_t> MarkDefinition;
    // Selecting and deselecting the downloaded characters (horizontal family).
    std::vector<uint8_t> Select;
    std::vector<uint8_t> Deselect;
    // Bit images in place of characters (the generic printer).
    bool BitImages;
    // The receipt's indent after the left move: its first lines, and the lines of the table.
    int ReceiptIndent;
    int ReceiptTableIndent;
};

// The mark of the 9-pin printers: a solid block of 11 columns.
std::vector<uint8_t> NinePinMark(bool bull)
{
    std::vector<uint8_t> d = {ESC, '&', 0x00, Mark, Mark};
    if (bull) d.push_back(0x00);
    d.push_back(0x8B);
    d.insert(d.end(), 11, 0xFF);
    return d;
}

// The mark of the 24-pin printers: 15 columns of 24 dots, the first and last four shorter.
std::vector<uint8_t> TwentyFourPinMark()
{
    std::vector<uint8_t> d = {ESC, '&', 0x00, Mark, Mark, 0x00, 0x0F, 0x00};
    for (int i = 0; i < 4; ++i) d.insert(d.end(), {0x3F, 0xFC, 0x00});
    for (int i = 0; i < 7; ++i) d.insert(d.end(), {0xFF, 0xFF, 0x00});
    for (int i = 0; i < 4; ++i) d.insert(d.end(), {0x3F, 0xFC, 0x00});
    return d;
}

// Variants 1..4 of the horizontal family.
const TDotMatrixVariant& HorizontalVariant(int variant)
{
    static const std::array<TDotMatrixVariant, 4> variants = {{
        {false, NinePinMark(false), {ESC, '%', 0x01}, {ESC, '%', 0x00}, false, 24, 24},
        {true, TwentyFourPinMark(), {ESC, '%', 0x01}, {ESC, '%', 0x00}, false, 24 + 18, 24 + 21},
        {false, NinePinMark(true), {ESC, '%', 0x01, 0x00}, {ESC, '%', 0x00, 0x00}, false, 24 + 18 + 11, 24 + 21 + 11},
        {false, {}, {}, {}, true, 24 + 18 + 11, 24 + 21 + 11},
    }};
    return variants[size_t(std::clamp(variant, 1, 4) - 1)];
}

// Variants 1..4 of the vertical family: the Bull marks with its own block character DCh, selected by
// nothing.
const TDotMatrixVariant& VerticalVariant(int variant)
{
    static const std::array<TDotMatrixVariant, 4> variants = {{
        {false, NinePinMark(false), {ESC, '%', 0x01}, {ESC, '%', 0x00}, false, 0, 0},
        {true, TwentyFourPinMark(), {ESC, '%', 0x01}, {ESC, '%', 0x00}, false, 0, 0},
        {false, {}, {}, {}, false, 0, 0},
        {false, {}, {}, {}, true, 0, 0},
    }};
    return variants[size_t(std::clamp(variant, 1, 4) - 1)];
}

void SendBytes(const std::vector<uint8_t>& bytes)
{
    for (uint8_t b : bytes) PrinterText().Byte(b);
}

void LeftMove(const TDotMatrixVariant& v, int16_t left)
{
    TPrinterText& out = PrinterText();
    if (v.AbsolutePosition)
        out.Send({ESC, '$', uint8_t(left), 0x00});
    else
        out.Send(std::string(uint8_t(left), ' '));
}

// ----- the horizontal family -----

constexpr size_t HorizontalBitImageCells = 12;

void HorizontalCell(TPrinterText& out, const TDotMatrixVariant& v, bool marked)
{
    if (v.BitImages) {
        if (marked)
            out.Send({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0});
        else
            out.Send({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        return;
    }
    out.Send({uint8_t(marked ? Mark : ' '), ESC, 'M', ' ', ESC, 'P'});
}

// One match of the slip: the cells of signs 1, X, 2 of each column (all marked for the calibration);
// the generic printer draws them in a bit image of 12 cells.
void HorizontalRow(const TDotMatrixVariant& v, const TSlipDriverSettings& s, int match, bool calibration)
{
    TPrinterText& out = PrinterText();
    LeftMove(v, s.LeftOffset);
    if (v.BitImages) out.Send({ESC, 'K', 0x84, 0x00});
    const TSlipPrintState& p = SlipPrint();
    const int columns = calibration ? 4 : p.SlipColumnCount;
    for (int c = 1; c <= columns; ++c)
        for (int sign = 0; sign < 3; ++sign)
            HorizontalCell(out, v, calibration || (p.Cell(c, match) & (1 << sign)));
    if (v.BitImages)
        for (size_t cell = size_t(3 * columns); cell < HorizontalBitImageCells; ++cell) HorizontalCell(out, v, false);
    out.CrLf();
}

void HorizontalLabelLine(const TDotMatrixVariant& v, int32_t n)
{
    TPrinterText& out = PrinterText();
    out.Byte(SI);
    out.Send(TotocalcioSlipLabel(n));
    out.CrLf();
    if (!v.BitImages) out.Byte(DC2);
}

void HorizontalSetUp(const TDotMatrixVariant& v)
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@'});
    if (v.BitImages) {
        out.Byte(SI);
        return;
    }
    out.Send({ESC, '!', 0x00, ESC, ':', 0x00, 0x00, 0x00});
    SendBytes(v.MarkDefinition);
}

void HorizontalReceipt(const TDotMatrixVariant& v, const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    auto indent = [&](int blanks) {
        LeftMove(v, s.LeftOffset);
        out.Send(std::string(size_t(blanks), ' '));
    };
    if (p.ReceiptsOnly) out.Send({ESC, '3', uint8_t(s.RowPitch)});
    out.Send({ESC, '!', 0x1C});
    SendTopMove(s.TopOffset, s.RowPitch);
    indent(v.ReceiptIndent);
    out.Send({ESC, '!', 0x1C});
    out.Send(p.ColumnFileBaseName + " ");
    out.Send({ESC, '!', 0xB8});
    out.Send(ReceiptLine(1));
    out.CrLf();
    out.Send({ESC, '!', 0x1C});
    indent(v.ReceiptIndent);
    out.Send({ESC, '!', 0xB8});
    out.Digits(p.ReceiptCost);
    out.Send({ESC, '!', 0x1C, ESC, '!', 0x00, ESC, SI});
    out.Send(" LIRE - " + std::to_string(dt.Doubles) + " DOPPIE E ");
    out.Send(std::to_string(dt.Triples) + " TRIPLE");
    out.CrLf();
    out.Send({ESC, '!', 0x1C});
    indent(v.ReceiptIndent);
    out.Send({ESC, '!', 0xB8});
    out.Send(ReceiptLine(2));
    out.CrLf();
    out.Send({ESC, '!', 0x1C});
    for (int line = 4; line <= 16; ++line) {
        indent(v.ReceiptTableIndent);
        out.Send({ESC, '!', 0x18});
        out.Send(ReceiptLine(line));
        out.CrLf();
        out.Send({ESC, '!', 0x1C});
    }
    out.Send({ESC, '!', 0x01});
    out.FormFeed();
}

// ----- the vertical family -----

constexpr int VerticalCalibrationLines = 12;

// The gap after the k-th box of a line (k = 14 - match): narrower where the slip's boxes are closer.
void VerticalGap(int k)
{
    const bool narrow = k == 2 || k == 5 || k == 7 || k == 8 || k == 10 || k == 11;
    PrinterText().Send({ESC, '!', uint8_t(narrow ? 0x01 : 0x04), ' ', ESC, '!', 0x00});
}

// The bit image of one printed line: 13 boxes of 10 columns, one more blank column after every
// second one; a box of the sign (every box for the calibration) drawn six columns wide.
void VerticalBitImage(const TTotocalcioCells& cells, uint8_t sign, bool all)
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, 'K', 0x88, 0x00});
    for (int match = 13; match >= 1; --match) {
        if (all || (cells[size_t(match - 1)] & sign))
            out.Send({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
        else
            out.Send(std::string(10, '\0'));
        if (match % 2 == 0) out.Byte(0x00);
    }
}

// The line of sign bit sign (1, 2, 4) of a column: its 13 boxes from match 13 down to 1.
void VerticalSignLine(const TDotMatrixVariant& v, const TSlipDriverSettings& s, const TTotocalcioCells& cells,
                      uint8_t sign, uint8_t mark)
{
    TPrinterText& out = PrinterText();
    if (v.BitImages) {
        LeftMove(v, s.LeftOffset);
        VerticalBitImage(cells, sign, false);
        out.CrLf();
        return;
    }
    out.Send({ESC, '!', 0x00});
    LeftMove(v, s.LeftOffset);
    for (int k = 1; k <= 13; ++k) {
        const uint8_t cell = cells[size_t(14 - k - 1)];
        // a cell that holds no sign set prints nothing in its place
        if (cell >= 1 && cell <= 7) out.Byte((cell & sign) ? mark : ' ');
        VerticalGap(k);
    }
    out.CrLf();
}

// The columns given (three sign lines each), then three empty lines for each missing column up to 4,
// unless the slip is the receipt's single column.
void VerticalSlipMarks(const TDotMatrixVariant& v, const TSlipDriverSettings& s,
                       const std::vector<TTotocalcioCells>& columns, bool filler, uint8_t mark)
{
    TPrinterText& out = PrinterText();
    if (v.BitImages) out.Byte(SI);
    for (const auto& cells : columns)
        for (uint8_t sign : {uint8_t(1), uint8_t(2), uint8_t(4)}) VerticalSignLine(v, s, cells, sign, mark);
    if (filler)
        for (size_t c = columns.size(); c < 4; ++c)
            for (int i = 0; i < 3; ++i) out.CrLf();
}

void VerticalSetUp(const TDotMatrixVariant& v)
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@'});
    if (v.BitImages) {
        out.Byte(SI);
        return;
    }
    out.Send({ESC, 'C', 0x2A, ESC, '!', 0x00});
    if (!v.MarkDefinition.empty()) {
        out.Send({ESC, ':', 0x00, 0x00, 0x00});
        SendBytes(v.MarkDefinition);
    }
}

void VerticalReceipt(const TDotMatrixVariant& v, const TSlipDriverSettings& s, uint8_t mark)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    auto line = [&](const std::string& text) {
        LeftMove(v, s.LeftOffset);
        out.Send(text);
        out.CrLf();
    };
    SendTopMove(s.TopOffset, s.RowPitch);
    LeftMove(v, s.LeftOffset);
    out.CrLf();
    out.CrLf();
    VerticalSlipMarks(v, s, {p.PrintedSignUnion}, false, mark);
    out.Send({ESC, '!', 0xB8});
    line(p.ColumnFileBaseName);
    line(ReceiptLine(1));
    out.CrLf();
    line(std::to_string(p.ReceiptCost) + " LIRE");
    out.CrLf();
    line(std::to_string(dt.Doubles) + " DOPPIE");
    line(std::to_string(dt.Triples) + " TRIPLE");
    out.Send({ESC, '!', 0x08});
    line(ReceiptLine(2));
    line(std::to_string(p.SlipCount) + " SCHEDINE");
    for (int n = 3; n <= 16; ++n) line(std::string(26, ' ') + ReceiptLine(n));
    out.Send({ESC, '!', 0x01});
    out.FormFeed();
}

}  // namespace

void PrintSlipsHorizontalTotocalcio(const TSlipDriverCall& call)
{
    const TDotMatrixVariant& v = HorizontalVariant(call.Variant);
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    HorizontalSetUp(v);
    if (s.PrintMode == 0) {
        const std::string title = "TARATURA-STAMPA DI PROVA";
        SendBytes(v.Select);
        SendTopMove(s.TopOffset, s.RowPitch);
        if (!v.BitImages) {
            out.Byte(SI);
            out.Send(title);
            out.Byte(DC2);
            for (int i = 0; i < 3; ++i) out.CrLf();
        }
        for (int match = 1; match <= 13; ++match) HorizontalRow(v, s, match, true);
        LeftMove(v, s.LeftOffset);
        out.Send(std::string(24, ' '));
        out.Byte(SI);
        out.Send(title);
        out.Byte(DC2);
        SendBytes(v.Deselect);
        out.FormFeed();
        return;
    }
    SendBytes(v.Select);
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        SendTopMove(s.TopOffset, s.RowPitch);
        if (!v.BitImages) {
            HorizontalLabelLine(v, n);
            out.CrLf();
            out.CrLf();
        }
        for (int match = 1; match <= 13; ++match) HorizontalRow(v, s, match, false);
        LeftMove(v, s.LeftOffset);
        out.Send(std::string(24, ' '));
        HorizontalLabelLine(v, n);
        out.FormFeed();
    });
    if (!loop.Completed) return;
    SendBytes(v.Deselect);
    if (loop.ReceiptWanted && ReceiptLabelSet()) HorizontalReceipt(v, s);
}

void PrintSlipsVerticalTotocalcio(const TSlipDriverCall& call)
{
    const TDotMatrixVariant& v = VerticalVariant(call.Variant);
    // the Bull marks with its own block character
    const uint8_t mark = call.Variant == 3 ? 0xDC : Mark;
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    VerticalSetUp(v);
    if (s.PrintMode == 0) {
        if (v.BitImages)
            out.Byte(SI);
        else
            SendBytes(v.Select);
        SendTopMove(s.TopOffset, s.RowPitch);
        LeftMove(v, s.LeftOffset);
        out.Byte(DC2);
        out.Send("TARATURA/0/0000");
        out.Byte(SI);
        out.CrLf();
        out.CrLf();
        for (int line = 1; line <= VerticalCalibrationLines; ++line) {
            LeftMove(v, s.LeftOffset);
            if (v.BitImages) {
                VerticalBitImage({}, 0, true);
            } else {
                for (int k = 1; k <= 13; ++k) {
                    out.Byte(mark);
                    VerticalGap(k);
                }
            }
            out.CrLf();
        }
        SendBytes(v.Deselect);
        out.FormFeed();
        return;
    }
    SendBytes(v.Select);
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        SendTopMove(s.TopOffset, s.RowPitch);
        LeftMove(v, s.LeftOffset);
        out.Byte(DC2);
        out.Send(TotocalcioSlipLabel(n));
        out.Byte(SI);
        out.CrLf();
        out.CrLf();
        VerticalSlipMarks(v, s, SlipColumns(), n < 1000000, mark);
        out.FormFeed();
    });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted && ReceiptLabelSet()) VerticalReceipt(v, s, mark);
    SendBytes(v.Deselect);
}
