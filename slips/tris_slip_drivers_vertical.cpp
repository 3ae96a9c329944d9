// The Tris slip fed lengthwise: a block of eleven lines a ticket (its bet, three lines of ten horses
// for each placing, a closing line), on the dot-matrix printers (a downloaded ">" or bit images, the
// heading under the blocks), the Canon BJ and the HP printers (the heading read down the right edge).
#include <string>

#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totip_tris_slip_printers.h"
#include "slips/tris_slip_drivers.h"
#include "slips/tris_slip_tickets.h"

namespace {

// Draws a slip from the tickets held in SlipPrint(), so Slip(n) is right only while slip n is the
// one read there; n itself goes only into the heading. The three entry points at the end share one
// course: settings read and accepted, set-up sent, then either a calibration sheet (print mode 0)
// or RunSlipLoop, which hands slip numbers to the class's Slip. The classes share the line
// arithmetic below and differ in cell width, line ends and the heading's place. On the Canon and
// the HP a heading character follows the cells of each line, so the text's width decides the
// label's column.
constexpr int BlockLines = 11;
constexpr int HorseCells = 10;
constexpr std::string_view CalibrationLabel = "TARATURA/0/0000         ";

// The horse lines of a block: line 2..10, placing (line - 2) div 3 + 1, horses from 10 x ((line - 2)
// mod 3) + 1.
int PlacingOfLine(int line)
{
    return (line - 2) / 3 + 1;
}
int FirstHorseOfLine(int line)
{
    return 10 * ((line - 2) % 3) + 1;
}
// The third line of a placing.
bool LastLineOfPlacing(int line)
{
    return line >= 2 && line <= 10 && (line - 2) % 3 == 2;
}

// ----- the dot-matrix printers -----

class TVerticalTrisSlip {
public:
    TVerticalTrisSlip(int variant, const TSlipDriverSettings& settings)
        : v_(LengthwiseMarkVariant(variant)), s_(settings)
    {
    }

    // Sends twelve graphic columns whether marked or not; LineStart has already announced ten such
    // cells, so another width would put the rest of the line out of step.
    static void GraphicCell(bool marked)
    {
        if (marked)
            PrinterText().Send(std::string(8, '\xF0') + std::string(4, '\0'));
        else
            PrinterText().Send(std::string(12, '\0'));
    }
    void LineStart()
    {
        SendLeftMargin(v_, s_.LeftOffset);
        // ESC K announces 'x' = 120 columns, which ten cells of 12 bytes fill exactly. With fewer,
        // the printer would take the line end that follows as image data.
        if (v_.BitImage) PrinterText().Send({0x1B, 'K', 'x', 0x00});
    }
    // Ten horse cells: ">" or a blank and a blank after each, a gap of five graphic columns after the
    // fifth (a bit-image printer: ten graphic cells).
    void HorseLine(const std::function<bool(int)>& marked)
    {
        LineStart();
        for (int cell = 1; cell <= HorseCells; ++cell) {
            if (v_.BitImage) {
                GraphicCell(marked(cell));
                continue;
            }
            PrinterText().Byte(marked(cell) ? '>' : ' ');
            if (cell == 5)
                PrinterText().Send({0x1B, 'K', 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
            else
                PrinterText().Byte(' ');
        }
    }
    void BetLine(TTrisBetBox box)
    {
        if (v_.BitImage) {
            LineStart();
            GraphicCell(false);
            // One blank cell, six boxes and three blank cells make up the ten cells announced.
            // tbNone equals no box, so the row stays blank.
            for (int b = tbT3; b <= tbA; ++b) GraphicCell(box == b);
            for (int i = 0; i < 3; ++i) GraphicCell(false);
        } else {
            SendLeftMargin(v_, s_.LeftOffset);
            PrinterText().Send("  ");
            // Box 4 puts 2 x 3 = 6 blanks before its mark. Without the test tbNone would ask for
            // -2 blanks, as a size_t a length that std::string refuses by throwing.
            if (box != tbNone) PrinterText().Send(std::string(size_t(2 * (box - 1)), ' ') + ">");
        }
        PrinterText().CrLf();
    }
    void Heading(const std::string& text)
    {
        TPrinterText& out = PrinterText();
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
        // Needed again for each slip, because the DC2 that closes the heading ends condensed
        // print.
        if (v_.BitImage) out.Byte(0x0F);
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int t = 1; t <= TrisSlipTickets(); ++t) {
            BetLine(TrisTicketBetBox(t));
            for (int line = 2; line <= 10; ++line) {
                HorseLine([&](int cell) { return TrisHorsePlayed(t, PlacingOfLine(line), FirstHorseOfLine(line) + cell - 1); });
                if (line == 10)
                    SendLineEndStep(s_.RowPitch, 3);
                else
                    out.CrLf();
            }
            // The block's eleventh line: nothing is printed on it, but its line end moves the
            // paper on to the next block.
            out.CrLf();
        }
        Heading(SlipHeadingTextTris(n));
        out.FormFeed();
    }

    // Prints two full blocks, 2 x 11 = 22 lines, with the bet and closing lines marked across all
    // ten cells too.
    void Calibration()
    {
        TPrinterText& out = PrinterText();
        // Sent here because the entry function turns to calibration before it reaches its own
        // Select.
        out.Send(v_.Select);
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int line = 1; line <= 2 * BlockLines; ++line) {
            HorseLine([](int) { return true; });
            // The tenth line of each block, as on a slip: the second block's is 11 + 10 = 21.
            if (line == 10 || line == 21)
                SendLineEndStep(s_.RowPitch, 3);
            else
                out.CrLf();
        }
        Heading("TARATURA/0/0000");
        out.Send(v_.Deselect);
        out.FormFeed();
    }

private:
    const TMarkPrinterVariant& v_;
    // Refers to the entry function's local settings, so the object must not outlive that call.
    const TSlipDriverSettings& s_;
};

// ----- the Canon BJ -----

class TCanonTrisSlip {
public:
    explicit TCanonTrisSlip(const TSlipDriverSettings& settings) : s_(settings) {}

    // The label is printed straight after text, so text must be 11 characters on each line to keep
    // the label in one column: 1 + 7 + 3 for a bet, 10 + 1 for horses, 11 blanks to close.
    void Line(const std::string& text, char label, bool longer = false)
    {
        TPrinterText& out = PrinterText();
        // The position goes out as a low byte and a high byte fixed at 0, so it spans 0..255.
        out.Send({0x1B, '$', uint8_t(s_.LeftOffset), 0x00});
        out.Send(text);
        out.Byte(uint8_t(label));
        if (longer)
            SendLineEndStep(s_.RowPitch, 3);
        else
            out.CrLf();
    }

    void Slip(int32_t n)
    {
        const std::string heading = SlipHeadingTextTris(n);
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int t = 1; t <= TrisSlipTickets(); ++t) {
            // the bet's box among seven places (seven blanks for a code of no kind, so that the label
            // stays in its column)
            std::string box(7, ' ');
            // Boxes 1..6 fill places 0..5 and the seventh stays blank. tbNone has to be kept out,
            // since it would index place -1.
            if (const TTrisBetBox b = TrisTicketBetBox(t); b != tbNone) box[size_t(b - 1)] = '>';
            Line(" " + box + "   ", TrisLabelChar(heading, t, 1));
            for (int line = 2; line <= 10; ++line) {
                std::string cells;
                for (int cell = 0; cell < HorseCells; ++cell)
                    cells += TrisHorsePlayed(t, PlacingOfLine(line), FirstHorseOfLine(line) + cell) ? '>' : ' ';
                Line(cells + " ", TrisLabelChar(heading, t, line));
            }
            Line(std::string(11, ' '), TrisLabelChar(heading, t, BlockLines));
        }
        PrinterText().FormFeed();
    }

    void Calibration()
    {
        const std::string label(CalibrationLabel);
        SendTopMove(s_.TopOffset, s_.RowPitch);
        // Block 1 reads "TARATURA/0/" down its eleven lines; block 2 goes on with "0000" and then
        // blanks.
        for (int block = 1; block <= 2; ++block) {
            Line(" >>>>>>>   ", TrisLabelChar(label, block, 1));
            for (int line = 2; line <= 10; ++line) Line(">>>>>>>>>> ", TrisLabelChar(label, block, line));
            Line(" >>>>>>    ", TrisLabelChar(label, block, BlockLines), true);
        }
        PrinterText().FormFeed();
    }

private:
    const TSlipDriverSettings& s_;
};

// ----- the HP printers -----

std::string HPCells(int count, const std::function<bool(int)>& marked)
{
    std::string cells;
    // A cell is two characters, marked or not, so the width follows from count alone: 7 cells give
    // 14, 10 cells give 20.
    for (int cell = 1; cell <= count; ++cell) cells += marked(cell) ? "\xDC " : "  ";
    return cells;
}

class THPTrisSlip {
public:
    explicit THPTrisSlip(const TSlipDriverSettings& settings) : s_(settings) {}

    void Line(const std::string& text, char label, bool longer)
    {
        SendHPLeft(s_.LeftOffset);
        PrinterText().Send(text);
        PrinterText().Byte(uint8_t(label));
        if (longer)
            SendHPLineEndStep(s_.RowPitch, -1);
        else
            PrinterText().CrLf();
    }

    void Slip(int32_t n)
    {
        const std::string heading = SlipHeadingTextTris(n);
        SendHPTop(s_.TopOffset);
        for (int t = 1; t <= TrisSlipTickets(); ++t) {
            const TTrisBetBox b = TrisTicketBetBox(t);
            // 2 + 14 + 6 = 22 characters, as wide as a horse line's 20 + 2, so the label keeps its
            // column. Kinds end at 6, so box 7 is never marked, and tbNone marks no box.
            Line("  " + HPCells(7, [b](int box) { return box == b; }) + std::string(6, ' '),
                 TrisLabelChar(heading, t, 1), false);
            for (int line = 2; line <= 10; ++line)
                Line(HPCells(HorseCells,
                             [&](int cell) { return TrisHorsePlayed(t, PlacingOfLine(line), FirstHorseOfLine(line) + cell - 1); }) +
                         "  ",
                     TrisLabelChar(heading, t, line), LastLineOfPlacing(line));
            Line(std::string(22, ' '), TrisLabelChar(heading, t, BlockLines), false);
        }
        PrinterText().FormFeed();
    }

    void Calibration()
    {
        const std::string label(CalibrationLabel);
        auto all = [](int) { return true; };
        SendHPTop(s_.TopOffset);
        for (int block = 1; block <= 2; ++block) {
            Line("  " + HPCells(7, all) + std::string(6, ' '), TrisLabelChar(label, block, 1), false);
            for (int line = 2; line <= 10; ++line)
                Line(HPCells(HorseCells, all) + "  ", TrisLabelChar(label, block, line), (line - 1) % 3 == 0);
            Line("  " + HPCells(6, all) + std::string(6, ' '), TrisLabelChar(label, block, BlockLines), false);
        }
        PrinterText().FormFeed();
    }

private:
    const TSlipDriverSettings& s_;
};

}  // namespace

void PrintSlipsVerticalTris(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    // A refusal leaves before this driver has sent its set-up.
    if (!SlipSettingsAccepted(call)) return;
    // Looked up by the same number as inside slip, so the commands sent here match the marks drawn
    // there.
    const TMarkPrinterVariant& v = LengthwiseMarkVariant(call.Variant);
    TVerticalTrisSlip slip(call.Variant, s);
    PrinterText().Send(v.SetUp);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    // the bit-image printer selects nothing: it starts each slip with SI
    if (!v.BitImage) PrinterText().Send(v.Select);
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // A loop that did not complete ends without the deselect sequence.
    if (loop.Completed) PrinterText().Send(v.Deselect);
}

void PrintSlipsCanonBJTris(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    TCanonTrisSlip slip(s);
    PrinterText().Send(CanonBJMarkSetUp());
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // In ESC/P, ESC % 0 goes back to the built-in characters; it is sent only after a completed
    // loop.
    if (loop.Completed) PrinterText().Send({0x1B, '%', 0x00});
}

void PrintSlipsHPVerticalTris(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    THPTrisSlip slip(s);
    SendHPSetUp(s.RowPitch);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    // This driver has no closing sequence to send, so the loop's result is not looked at.
    RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
}
