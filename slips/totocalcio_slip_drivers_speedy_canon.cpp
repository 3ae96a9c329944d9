// The Totocalcio slips on the Epson Speedy 1100 (a slip printer fed continuously, one printed line a
// match, with the control marks that lead the next slip in) and on the Canon BJ/BJC in its ESC/P mode
// (the slip lengthwise, three printed lines a column).
#include <string>

#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totocalcio_slip_drivers.h"
#include "slips/totocalcio_slip_sequences.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace {

// Prints slips by teaching the printer a new shape for a character, so that a mark goes out as an
// ordinary text byte. Both entry points check and read the settings, then set the printer up, then
// print either a calibration page (PrintMode 0) or the slips, through a callback given to
// RunSlipLoop; the loop's result decides whether the receipt follows. The Speedy prints match by
// match with the columns side by side, the Canon column by column with the matches across.
// Spacing, print mode and line pitch stay in the printer between helpers, so the order of the
// calls matters.
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t Mark = 0x3E;

// ----- Speedy 1100 -----

// What the printer does with the paper once a slip is in: it waits this long before the first line.
constexpr uint32_t SpeedyLoadWaitMs = 2500;

// A relative move down of n steps.
void SpeedyDown(uint8_t low, uint8_t high = 0)
{
    // The two bytes after the letter give the number of argument bytes, and the distance follows
    // with its low byte first: (0x41, 0x01) is 0x141, or 321 steps.
    PrinterText().Send({ESC, '(', 'v', 0x02, 0x00, low, high});
}

void SpeedyAt(uint8_t low, uint8_t high = 0)
{
    // The position is absolute, so it doesn't depend on what the line already holds. (0xD2, 0x01)
    // is 0x1D2, or 466.
    PrinterText().Send({ESC, '$', low, high});
}

// The mark that tells the printer where the next slip starts.
void SpeedyNextSlipMark()
{
    // The head stays at the mark afterwards, so whatever prints next has to set its own position
    // first, as SpeedyLineStart and the receipt's indent do.
    SpeedyAt(0xD2, 0x01);
    PrinterText().Byte('<');
}

void SpeedyMatch3Marks()
{
    SpeedyNextSlipMark();
    // This step is not taken back: everything after these marks lies one step lower, which counts
    // in the length of the page.
    SpeedyDown(0x01);
    SpeedyAt(0x3C);
    PrinterText().Byte('<');
    SpeedyAt(0xFC);
    PrinterText().Byte('<');
}

void SpeedySetUp()
{
    TPrinterText& out = PrinterText();
    // The reset comes first because it would wipe the later settings. The built-in characters are
    // then copied to the printer's memory, so that text still prints once the user-defined set is
    // on.
    out.Send({ESC, '@', ESC, 'x', 0x00, ESC, ':', 0x00, 0x00, 0x00});
    // "<" becomes a single dot, ">" a block of 17 columns
    out.Send({ESC, '&', 0x00, '<', '<', 0x00, 0x01, 0x00, 0x01, 0x00, 0x00});
    out.Send({ESC, '%', 0x01, ESC, ':', 0x00, 0x01, 0x00});
    out.Send({ESC, '&', 0x00, Mark, Mark, 0x00, 0x11, 0x00});
    // 17 columns (0x11) of three bytes were announced, so exactly 51 bytes must follow: 4 + 9 + 4
    // columns. With fewer, the printer would take the next command for dots. The ends are 12 dots
    // high and the middle 16.
    for (int i = 0; i < 4; ++i) out.Send({0x3F, 0xFC, 0x00});
    for (int i = 0; i < 9; ++i) out.Send({0xFF, 0xFF, 0x00});
    for (int i = 0; i < 4; ++i) out.Send({0x3F, 0xFC, 0x00});
    out.Send({ESC, '%', 0x01});
}

// The start of a match line: down to it, at the left offset, the characters spaced out.
void SpeedyLineStart(const TSlipDriverSettings& s)
{
    // The extra spacing of 10 set below stays on after the line, so the caller puts it back to 0
    // once the signs are out. The left offset is sent as one byte and must fit 0..255.
    SpeedyDown(0x3E);
    SpeedyAt(uint8_t(s.LeftOffset));
    PrinterText().Send({ESC, ' ', 0x0A});
}

void SpeedyReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    // The 17 blanks are as wide as the print mode makes them. That is why the receipt returns to
    // mode 0x1C before each indent: with a double-width mode still on, the left edge would shift
    // from line to line.
    auto indent = [&] {
        SpeedyAt(uint8_t(s.LeftOffset));
        out.Send({ESC, ' ', 0x0A});
        out.Send(std::string(17, ' '));
        out.Send({ESC, ' ', 0x00});
    };
    SpeedyAt(0x00);
    out.Send({ESC, '!', 0x1C});
    indent();
    out.Send({ESC, '!', 0x18});
    out.Send(p.ColumnFileBaseName);
    out.Send({ESC, '!', 0x38});
    out.Send(" " + ReceiptLine(1));
    out.Send({ESC, '!', 0x1C});
    SpeedyDown(0x28);
    indent();
    out.Send({ESC, '!', 0x38});
    // 0x9C is the pound sign in code pages 437 and 850, here standing for lire.
    out.Send(std::to_string(p.ReceiptCost) + " \x9C");
    out.Send({ESC, '!', 0x1C});
    out.Send(" - " + std::to_string(dt.Doubles) + " DOPPIE E ");
    out.Send(std::to_string(dt.Triples) + " TRIPLE");
    SpeedyDown(0x28);
    const std::string line2 = p.ReceiptsOnly ? ReceiptLine(2) : std::to_string(p.SlipCount) + " SCHEDINE";
    indent();
    out.Send({ESC, '!', 0x38});
    out.Send(line2);
    out.Send({ESC, '!', 0x1C});
    SpeedyDown(0x6E);
    for (int n = 4; n <= 16; ++n) {
        indent();
        out.Send({ESC, '!', 0x18});
        out.Send(ReceiptLine(n));
        out.Send({ESC, '!', 0x1C});
        // in a batch the receipt leads the next one in as a slip would
        if (p.ReceiptsOnly && n == 6) SpeedyMatch3Marks();
        if (p.ReceiptsOnly && n == 9) SpeedyNextSlipMark();
        SpeedyDown(0x3E);
    }
    out.Send({ESC, '!', 0x01});
    // 0x103 is 259 steps. The page adds up to 40 + 40 + 110 + 13 x 62 + 259 = 1255, plus one when
    // the match 3 marks are printed, the same length as a slip; change one move and the next page
    // starts off its place.
    SpeedyDown(0x03, 0x01);
    ReceiptPagePrinted();
}

// ----- Canon BJ -----

// The Canon's mark, 17 columns of 24 dots: a filled block with rounded ends.
void CanonMarkPattern()
{
    TPrinterText& out = PrinterText();
    // Two columns of 8 dots, two of 12, nine of 16, then back down: 17 columns of three bytes, as
    // many as CanonSetUp announces just before.
    for (int i = 0; i < 2; ++i) out.Send({0x0F, 0xF0, 0x00});
    for (int i = 0; i < 2; ++i) out.Send({0x3F, 0xFC, 0x00});
    for (int i = 0; i < 9; ++i) out.Send({0xFF, 0xFF, 0x00});
    for (int i = 0; i < 2; ++i) out.Send({0x3F, 0xFC, 0x00});
    for (int i = 0; i < 2; ++i) out.Send({0x0F, 0xF0, 0x00});
}

void CanonSetUp()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@', ESC, '!', 0x01, ESC, 'x', 0x00, ESC, ':', 0x00, 0x00, 0x00});
    out.Send({ESC, '&', 0x00, Mark, Mark, 0x00, 0x11, 0x00});
    CanonMarkPattern();
    // The spacing of 11 is the one CanonSlipMarks expects at the start of a line.
    out.Send({ESC, '%', 0x01, ESC, ' ', 0x0B});
}

void CanonAt(const TSlipDriverSettings& s)
{
    // Needed at the start of each printed line, since the carriage return goes back to the margin.
    // The high byte is 0, so the offset must fit 0..255.
    PrinterText().Send({ESC, '$', uint8_t(s.LeftOffset), 0x00});
}

// A line advance three steps longer: between the slip's blocks of three lines.
void CanonBlockAdvance(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    // A line feed uses the pitch in force when it arrives, so the longer one is set for a single
    // advance and then put back. With RowPitch 24 the paper moves 27.
    out.Send({ESC, '3', uint8_t(s.RowPitch + 3)});
    out.CrLf();
    out.Send({ESC, '3', uint8_t(s.RowPitch)});
}

void CanonHeader(const TSlipDriverSettings& s, const std::string& number, const std::string& text)
{
    TPrinterText& out = PrinterText();
    SendTopMove(s.TopOffset, s.RowPitch);
    CanonAt(s);
    // The heading is printed without extra spacing, its number in double width. The spacing of 11
    // comes back before the marks.
    out.Send({ESC, ' ', 0x00, ESC, '!', 0x39});
    out.Send(number);
    out.Send({ESC, '!', 0x01, ESC, '3', uint8_t(s.RowPitch)});
    out.Send(text);
    out.CrLf();
    out.Send({ESC, ' ', 0x0B});
    out.CrLf();
    out.Send({ESC, '3', uint8_t(s.RowPitch)});
}

void CanonSlipMarks(const TSlipDriverSettings& s, const std::vector<TTotocalcioCells>& columns, bool filler)
{
    TPrinterText& out = PrinterText();
    for (const TTotocalcioCells& cells : columns) {
        for (uint8_t sign : {uint8_t(1), uint8_t(2), uint8_t(4)}) {
            CanonAt(s);
            // The slip lies lengthwise, so match 13 comes first. A cell of 5 (1 and 2) gives a
            // mark in the first and third lines of its column and a blank in the second.
            for (int match = 13; match >= 1; --match) {
                out.Byte((cells[size_t(match - 1)] & sign) ? Mark : ' ');
                // Matches 13 to 8 are spaced by 11, 7 to 5 by 10 and 4 to 1 by 11 again, so the
                // line ends with the spacing the next one starts from.
                if (match == 8) out.Send({ESC, ' ', 0x0A});
                if (match == 5) out.Send({ESC, ' ', 0x0B});
            }
            if (sign == 4)
                CanonBlockAdvance(s);
            else
                out.CrLf();
        }
    }
    if (!filler) return;
    // Each absent column is fed past with the same three advances a printed one takes, so a slip
    // of two columns ends as far down as one of four.
    for (size_t c = columns.size(); c < 4; ++c) {
        out.CrLf();
        out.CrLf();
        CanonBlockAdvance(s);
    }
}

void CanonReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    auto line = [&](const std::string& text) {
        CanonAt(s);
        out.Send(text);
        out.CrLf();
    };
    SendTopMove(s.TopOffset, s.RowPitch);
    out.Send({ESC, '3', uint8_t(s.RowPitch + 3)});
    out.CrLf();
    out.CrLf();
    out.Send({ESC, '3', uint8_t(s.RowPitch)});
    // The union is printed as a single column, without filler. It relies on the spacing of 11 left
    // by the set-up or the last slip, so the spacing is cleared only afterwards.
    CanonSlipMarks(s, {p.PrintedSignUnion}, false);
    out.Send({ESC, '!', 0xB8, ESC, ' ', 0x00});
    line(p.ColumnFileBaseName);
    line(ReceiptLine(1));
    out.CrLf();
    out.CrLf();
    line(std::to_string(p.ReceiptCost) + " LIRE");
    out.CrLf();
    line(std::to_string(dt.Doubles) + " DOPPIE");
    line(std::to_string(dt.Triples) + " TRIPLE");
    out.Send({ESC, '!', 0x08});
    line(ReceiptLine(2));
    line(std::to_string(p.SlipCount) + " SCHEDINE");
    out.CrLf();
    for (int n = 3; n <= 16; ++n) line(std::string(26, ' ') + ReceiptLine(n));
    out.Send({ESC, '!', 0x01});
    out.FormFeed();
}

}  // namespace

void PrintSlipsSpeedy1100Totocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    // past the first receipt of a batch the printer is loaded and set up
    const bool setUp = PrinterSetUpDue(true);
    // The question comes before the first byte: any answer but Yes leaves the printer untouched.
    if (setUp) {
        if (PrintMessage("PREMERE \"RESET\" SE \"DATA\" ACCESO\rHai caricato la carta nella stampante ?",
                         mfWarning | mfYesButton | mfNoButton) != cmYes)
            return;
        SpeedySetUp();
    }
    if (s.PrintMode == 0) {
        SpeedyDown(uint8_t(s.TopOffset));
        SpeedyAt(0x00);
        out.Send("TARATURA TARATURA TARATURA TARATURA");
        SpeedyDown(0x80);
        // Twelve marks a line stand for four columns of three signs, at the same moves as a real
        // slip, so the offsets can be judged on paper.
        for (int line = 0; line < 13; ++line) {
            SpeedyLineStart(s);
            out.Send(std::string(12, char(Mark)));
            out.Send({ESC, ' ', 0x00});
        }
        out.FormFeed();
        return;
    }
    // The opening mark is left out when one slip of several is printed alone: slip 5 of 20 has
    // equal bounds and a count other than 1.
    if ((s.FirstSlip < s.LastSlip || p.SlipCount == 1 || p.ReceiptsOnly) && setUp) SpeedyNextSlipMark();
    // the printer draws the slip in before it takes the first line
    out.Flush();
    // Without the flush before it, the wait could pass while the bytes were still held back.
    PrintServices().Wait(SpeedyLoadWaitMs);
    // Only the first page needs the top offset; later ones start where the closing move of the
    // page before left the paper.
    if (setUp) SpeedyDown(uint8_t(s.TopOffset));
    // the slip after the last is the receipt page when one follows
    const bool receiptDue = s.FirstSlip == 1 && s.LastSlip == p.SlipCount && ReceiptLabelSet();
    // Worked out before the loop because the slips must already carry the marks for the page after
    // them. With slips 1 to 3 of 3 and a receipt it is 4: slip 3 gets the match 3 marks, but the
    // match 6 mark stops at slip 2.
    const int32_t following = s.LastSlip + (receiptDue ? 1 : 0);
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        SpeedyAt(0x00);
        out.Send(p.ColumnFileBaseName + "/" + std::to_string(n) + "/" + std::to_string(p.SlipCost));
        SpeedyDown(0x80);
        for (int match = 1; match <= 13; ++match) {
            SpeedyLineStart(s);
            for (int c = 1; c <= p.SlipColumnCount; ++c) {
                const uint8_t cell = p.Cell(c, match);
                if (cell < 1 || cell > 7) continue;
                for (uint8_t sign : {uint8_t(1), uint8_t(2), uint8_t(4)}) out.Byte((cell & sign) ? Mark : ' ');
            }
            out.Send({ESC, ' ', 0x00});
            if (match == 3 && n < following) SpeedyMatch3Marks();
            if (match == 6 && n < following - 1) SpeedyNextSlipMark();
        }
        // No form feed ends the slip, so the relative moves alone decide where the next begins:
        // 128 + 13 x 62 + 1 for the match 3 marks + 321 = 1256 steps.
        SpeedyDown(0x41, 0x01);
    });
    if (TotocalcioReceiptDue(loop)) SpeedyReceipt(s);
}

void PrintSlipsCanonBJTotocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    CanonSetUp();
    if (s.PrintMode == 0) {
        CanonHeader(s, "00000", "/TARATURA - PROVA DI STAMPA");
        // Twelve lines are four columns of three signs, and 5 + 3 + 5 marks are the thirteen
        // matches.
        for (int line = 1; line <= 12; ++line) {
            CanonAt(s);
            out.Send(std::string(5, char(Mark)));
            out.Send({ESC, ' ', 0x0A});
            out.Send(std::string(3, char(Mark)));
            out.Send({ESC, ' ', 0x0B});
            out.Send(std::string(5, char(Mark)));
            if (line % 3 == 0)
                CanonBlockAdvance(s);
            else
                out.CrLf();
        }
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        const TSlipPrintState& p = SlipPrint();
        CanonHeader(s, std::to_string(p.SlipCost),
                    "/" + p.ColumnFileBaseName + "/" + std::to_string(n) + " di " + std::to_string(p.SlipCount));
        CanonSlipMarks(s, SlipColumns(), n < 1000000);
        out.FormFeed();
    });
    if (TotocalcioReceiptDue(loop)) CanonReceipt(s);
}
