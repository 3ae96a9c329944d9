// The Totip slip fed lengthwise: 24 lines, one for each sign of each column, each a Corsa+ cell
// and the column's twelve boxes from box 12 to box 1; on the dot-matrix printers (a downloaded ">"
// or bit images), the Canon BJ (the heading down the right side) and the HP printers (with the
// summary page after the whole file).
#include <array>
#include <vector>

#include "core/run_records.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totip_slip_cells.h"
#include "slips/totip_slip_drivers.h"
#include "slips/totip_tris_slip_printers.h"

namespace {

// One printed line for each of the three signs of a column, so 8 columns give 24 lines; the Canon
// side text also takes its length from this.
constexpr int VerticalLines = 3 * TotipSlipColumns;

// Line l (1..24) is sign (l - 1) mod 3 of column (l - 1) div 3 + 1.
int ColumnOfLine(int line)
{
    return (line - 1) / 3 + 1;
}
int SignOfLine(int line)
{
    return (line - 1) % 3;
}

// ----- the dot-matrix printers -----

// The columns after whose third line the feed is 3 steps longer, by variant.
const std::vector<int>& LongerFeedColumns(int variant)
{
    // Static, so the reference handed to LineEnd stays valid after the return and the lists are
    // built just once.
    static const std::vector<int> lq = {2, 3, 4, 6};
    static const std::vector<int> others = {3, 6};
    return variant == 2 ? lq : others;
}

// Prints on the four dot-matrix variants, either with characters or with bit images.
// PrintSlipsVerticalTotip sends SetUp first and, for real slips, wraps the whole loop in Select
// and Deselect; Calibration sends that pair itself.
class TVerticalTotipSlip {
public:
    TVerticalTotipSlip(int variant, const TSlipDriverSettings& settings)
        : variant_(variant), v_(LengthwiseMarkVariant(variant)), s_(settings)
    {
    }

    // A cell of twelve graphic columns.
    static void GraphicCell(bool marked)
    {
        // Marked or empty, a cell sends exactly 12 bytes. The ESC K counts in Slip and Calibration
        // are multiples of 12 and rely on this: with a byte more or less the printer would take
        // text as image data, or the reverse.
        if (marked)
            PrinterText().Send(std::string(8, '\xF0') + std::string(4, '\0'));
        else
            PrinterText().Send(std::string(12, '\0'));
    }
    void PlusRaceCell(bool marked)
    {
        // Both forms keep a fixed width, so the boxes that follow start at the same place whether
        // or not the Corsa+ cell is marked.
        if (v_.BitImage)
            GraphicCell(marked);
        else
            PrinterText().Send(marked ? "> " : "  ");
    }
    // Box cells from box 12 down to box 1; between box 7 and box 6 a gap of five graphic columns.
    void BoxCell(int box, bool marked)
    {
        // With bit images there is no middle gap, as its bytes would not be covered by the count
        // already announced for the line.
        if (v_.BitImage) {
            GraphicCell(marked);
            return;
        }
        PrinterText().Byte(marked ? '>' : ' ');
        // The five-column image takes the place of the blank that follows the other boxes; it is
        // not added to it.
        if (box == 7)
            PrinterText().Send({0x1B, 'K', 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        else
            PrinterText().Byte(' ');
    }
    void LineEnd(int line)
    {
        const std::vector<int>& longer = LongerFeedColumns(variant_);
        if (SignOfLine(line) == 2 && std::find(longer.begin(), longer.end(), ColumnOfLine(line)) != longer.end())
            SendLineEndStep(s_.RowPitch, 3);
        else
            PrinterText().CrLf();
    }
    // The heading line under the slip: SI text DC2.
    void Heading(const std::string& text)
    {
        TPrinterText& out = PrinterText();
        // Moves on one more line first, since the last slip line has already been ended by
        // LineEnd.
        out.CrLf();
        SendLeftMargin(v_, s_.LeftOffset);
        out.Byte(0x0F);
        out.Send(text);
        out.Byte(0x12);
        out.CrLf();
    }

    void Slip(int32_t n)
    {
        TPrinterText& out = PrinterText();
        const int columns = std::min(SlipPrint().SlipColumnCount, TotipSlipColumns);
        // The races must be picked before the first NextPlusRaceBoxMarked of the slip, which takes
        // no box number and relies on being called in order.
        PickPlusRacesTotip();
        // SI selects condensed print and the DC2 at the end of Heading cancels it, so it has to be
        // sent again for every slip.
        if (v_.BitImage) out.Byte(0x0F);
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int line = 1; line <= VerticalLines; ++line) {
            const int c = ColumnOfLine(line);
            SendLeftMargin(v_, s_.LeftOffset);
            // The count must equal the image bytes that follow: 9Ch is 156, the Corsa+ cell and 12
            // boxes at 12 columns each; 0Ch is 12, the Corsa+ cell alone when the slip lacks this
            // column.
            if (v_.BitImage) out.Send({0x1B, 'K', uint8_t(c <= columns ? 0x9C : 0x0C), 0x00});
            PlusRaceCell(line >= 9 && NextPlusRaceBoxMarked());
            // A column beyond the slip prints no boxes, but its three lines are still fed and may
            // still carry Corsa+ marks.
            if (c <= columns)
                for (int box = TotipBoxCount; box >= 1; --box) BoxCell(box, TotipCellMarked(c, box, SignOfLine(line)));
            LineEnd(line);
        }
        Heading(SlipHeadingTextTotip(n));
        out.FormFeed();
    }

    void Calibration()
    {
        TPrinterText& out = PrinterText();
        // Sent here because the driver returns after a calibration without reaching its own Select
        // and Deselect.
        out.Send(v_.Select);
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int line = 1; line <= VerticalLines; ++line) {
            SendLeftMargin(v_, s_.LeftOffset);
            if (v_.BitImage) {
                // Two images instead of the single one in Slip: 0Ch for the Corsa+ cell, then 90h,
                // 144 columns, for the twelve boxes. Together they make the same 156 columns.
                out.Send({0x1B, 'K', 0x0C, 0x00});
                GraphicCell(line >= 9);
                out.Send({0x1B, 'K', 0x90, 0x00});
            } else {
                PlusRaceCell(line >= 9);
                out.Send("  ");
            }
            for (int box = TotipBoxCount; box >= 1; --box) BoxCell(box, true);
            LineEnd(line);
        }
        Heading("TARATURA/0/0000");
        out.Send(v_.Deselect);
        out.FormFeed();
    }

private:
    // The number chooses the feed list in LineEnd; v_ supplies the control strings, the margin and
    // the BitImage choice.
    int variant_;
    const TMarkPrinterVariant& v_;
    // A reference to the driver's own local settings, which must outlive this object.
    const TSlipDriverSettings& s_;
};

// ----- the Canon BJ -----

class TCanonTotipSlip {
public:
    explicit TCanonTotipSlip(const TSlipDriverSettings& settings) : s_(settings) {}

    static void Gap() { PrinterText().Send({0x1B, 'Y', 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}); }
    // ESC $ sets an absolute position from a low and a high byte. The high byte is fixed at 0, so
    // the offset has to fit in 0 to 255.
    void LineStart() { PrinterText().Send({0x1B, '$', uint8_t(s_.LeftOffset), 0x00}); }
    // After the third line of columns 2, 4 and 6 two steps more.
    void LineEnd(int line)
    {
        if (line == 6 || line == 12 || line == 18)
            SendLineEndStep(s_.RowPitch, 2);
        else
            PrinterText().CrLf();
    }
    // The heading down the right side, a character a line: 24 places, blanks after its end.
    static std::string SideText(std::string text)
    {
        // Also cuts a heading longer than 24 characters. The fixed length is what makes side[line
        // - 1] valid on each line.
        text.resize(VerticalLines, ' ');
        return text;
    }

    void Slip(int32_t n)
    {
        TPrinterText& out = PrinterText();
        const int columns = std::min(SlipPrint().SlipColumnCount, TotipSlipColumns);
        const std::string side = SideText(SlipHeadingTextTotip(n));
        PickPlusRacesTotip();
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int line = 1; line <= VerticalLines; ++line) {
            const int c = ColumnOfLine(line);
            LineStart();
            out.Byte(line >= 9 && NextPlusRaceBoxMarked() ? '>' : ' ');
            if (c <= columns) {
                for (int box = TotipBoxCount; box >= 1; --box) {
                    out.Byte(TotipCellMarked(c, box, SignOfLine(line)) ? '>' : ' ');
                    if (box == 7) Gap();
                }
            } else {
                // A missing column is filled with the gap and twelve blanks, as wide as a printed
                // one, because the heading character comes after it and must stay in its vertical
                // row.
                Gap();
                out.Send(std::string(TotipBoxCount, ' '));
            }
            out.Byte(uint8_t(side[size_t(line - 1)]));
            LineEnd(line);
        }
        out.FormFeed();
    }

    void Calibration()
    {
        TPrinterText& out = PrinterText();
        const std::string side = SideText("TARATURA/0/0000");
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int line = 1; line <= VerticalLines; ++line) {
            LineStart();
            out.Byte(line >= 9 ? '>' : ' ');
            // Six boxes, the gap and six boxes, the layout Slip produces when every box is marked.
            out.Send(">>>>>>");
            Gap();
            out.Send(">>>>>>");
            out.Byte(uint8_t(side[size_t(line - 1)]));
            LineEnd(line);
        }
        out.FormFeed();
    }

private:
    const TSlipDriverSettings& s_;
};

// ----- the HP printers -----

// A cell: the block DCh and a blank, or two blanks.
void HPCell(bool marked)
{
    // Two characters either way, so an unmarked cell does not shift the cells after it.
    PrinterText().Send(marked ? "\xDC " : "  ");
}

// The user's heading, line 1..3 (string[38] each).
std::string UserHeadingLine(int line)
{
    // Without run records the line is empty; Summary still prints it as a blank line and keeps the
    // page layout.
    if (!RunRecordsBuilt()) return {};
    const auto& user = RunRecords().UserData;
    const size_t at = size_t(line - 1) * 39;
    // A length byte above 38 is cut, so the text cannot run into the next string.
    const size_t length = std::min<size_t>(user[at], 38);
    return std::string(reinterpret_cast<const char*>(user.data() + at + 1), length);
}

// The program's name and version, and the two lines where the page names who made the program and
// where to turn for help.
constexpr std::string_view HPSummaryVersion = "          Velmar v.4.6";
constexpr std::string_view HPSummaryMaker = "Velmar - sistemi e schedine";
constexpr std::string_view HPSummarySupport = "Assistenza: vedi la guida del programma (F1)";

// Prints with PCL sequences and block characters, without downloaded marks. SendHPSetUp must have
// run before any of its pages; each page sets its top and ends with a form feed.
class THPTotipSlip {
public:
    explicit THPTotipSlip(const TSlipDriverSettings& settings) : s_(settings) {}

    void LineEnd(int line)
    {
        if (line % 3 == 0 && line < VerticalLines)
            SendHPLineEndStep(s_.RowPitch, -1);
        else
            PrinterText().CrLf();
    }
    void TextLine(std::string_view text)
    {
        SendHPLeft(s_.LeftOffset);
        PrinterText().Send(text);
        PrinterText().CrLf();
    }

    void Slip(int32_t n)
    {
        TPrinterText& out = PrinterText();
        const TSlipPrintState& p = SlipPrint();
        const int columns = std::min(p.SlipColumnCount, TotipSlipColumns);
        PickPlusRacesTotip();
        SendHPTop(s_.TopOffset);
        for (int line = 1; line <= VerticalLines; ++line) {
            const int c = ColumnOfLine(line);
            SendHPLeft(s_.LeftOffset);
            HPCell(line >= 9 && NextPlusRaceBoxMarked());
            if (c <= columns)
                for (int box = TotipBoxCount; box >= 1; --box) {
                    // boxes 8 and 7 at the narrower pitch
                    if (box == 8) out.Send("\x1B&k11H");
                    // The pitch is in 1/120 inch. Boxes 8 and 7 are four characters, each 1/120
                    // narrower, which brings boxes 6 to 1 closer by 4/120 inch; the normal pitch
                    // must be back before box 6.
                    if (box == 6) out.Send("\x1B&k12H");
                    HPCell(TotipCellMarked(c, box, SignOfLine(line)));
                }
            LineEnd(line);
        }
        out.CrLf();
        // Slip 3 of 40 reads as the file's base name, then "/3 di 40/" and the cost of one slip.
        TextLine(p.ColumnFileBaseName + "/" + std::to_string(n) + " di " + std::to_string(p.SlipCount) + "/" +
                 std::to_string(p.SlipCost));
        out.FormFeed();
    }

    void Calibration()
    {
        TPrinterText& out = PrinterText();
        SendHPTop(s_.TopOffset);
        for (int line = 1; line <= VerticalLines; ++line) {
            SendHPLeft(s_.LeftOffset);
            out.Send(line <= 8 ? "  \xDC \xDC \xDC \xDC \xDC" : "\xDC \xDC \xDC \xDC \xDC \xDC");
            out.Send("\x1B&k11H \xDC \xDC\x1B&k12H \xDC \xDC \xDC \xDC \xDC ");
            LineEnd(line);
        }
        out.CrLf();
        TextLine("TARATURA/0 di 0/00000");
        out.FormFeed();
    }

    // After the whole file: who played, the program, the system, its doubles and triples, its slips
    // and its cost.
    void Summary()
    {
        TPrinterText& out = PrinterText();
        const TSlipPrintState& p = SlipPrint();
        const TDoublesTriples dt = CountDoublesAndTriples();
        auto blank = [&out](int lines) {
            for (int i = 0; i < lines; ++i) out.CrLf();
        };
        SendHPTop(s_.TopOffset);
        blank(1);
        for (int line = 1; line <= 3; ++line) TextLine(UserHeadingLine(line));
        blank(4);
        TextLine(HPSummaryVersion);
        TextLine(HPSummaryMaker);
        TextLine(HPSummarySupport);
        blank(10);
        TextLine("Sistema: " + p.ColumnFileBaseName);
        blank(1);
        out.Send(std::to_string(dt.Doubles) + " DOPPIE E " + std::to_string(dt.Triples) + " TRIPLE");
        out.CrLf();
        blank(1);
        TextLine("Schedine: " + std::to_string(p.SlipCount));
        blank(1);
        // The total for the receipt, unlike the line under each slip, which shows SlipCost.
        TextLine("Costo: L." + std::to_string(p.ReceiptCost));
        out.FormFeed();
    }

private:
    const TSlipDriverSettings& s_;
};

}  // namespace

void PrintSlipsVerticalTotip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    // Nothing has gone to the printer yet, so refused settings leave it untouched.
    if (!SlipSettingsAccepted(call)) return;
    const TMarkPrinterVariant& v = LengthwiseMarkVariant(call.Variant);
    TVerticalTotipSlip slip(call.Variant, s);
    PrinterText().Send(v.SetUp);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    PrinterText().Send(v.Select);
    RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // Sent whatever the result of the loop, so a stopped print also leaves the marks deselected.
    PrinterText().Send(v.Deselect);
}

void PrintSlipsCanonBJTotip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    TCanonTotipSlip slip(s);
    PrinterText().Send(CanonBJMarkSetUp());
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // ESC % 0 goes back to the printer's built-in characters, again without looking at how the
    // loop ended.
    PrinterText().Send({0x1B, '%', 0x00});
}

void PrintSlipsHPVerticalTotip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    THPTotipSlip slip(s);
    // The row pitch is given once here for the whole job; SendHPTop, unlike SendTopMove, does not
    // take it.
    SendHPSetUp(s.RowPitch);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // The summary needs both a loop that ran to its end and a receipt asked for; a stopped print
    // gets none.
    if (loop.Completed && loop.ReceiptWanted) slip.Summary();
}
