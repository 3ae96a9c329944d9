// The Totocalcio slips on two slip printers that take ESC/P-style commands: the Sprint 900, which
// draws each slip in and out with reverse feeds and marks with a downloaded disc, and the JET2000,
// which marks with bit images.
#include <algorithm>
#include <string>

#include "core/run_records.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totocalcio_slip_drivers.h"
#include "slips/totocalcio_slip_sequences.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace {

// Prints slips on two printers that form their marks differently: the Sprint 900 gets text in
// which "<" has become a disc, the JET2000 gets rows of raw dots. Each entry point checks and
// reads the settings, prepares the printer, then prints a calibration slip or hands RunSlipLoop a
// callback for one slip, and ends with the receipt when the loop's result calls for it. The Sprint
// moves its paper with exact forward and reverse feeds that must add up, while the JET2000 sets
// its slips apart with form feeds.
constexpr uint8_t ESC = 0x1B;
// SI turns condensed print on and DC2 turns it off.
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;

// Line i (0..2) of the user's heading: a string[38] each.
std::string UserHeadingLine(size_t i)
{
    if (!RunRecordsBuilt()) return {};
    const auto& user = RunRecords().UserData;
    const size_t at = i * 39;
    return std::string(reinterpret_cast<const char*>(user.data() + at + 1), std::min<size_t>(user[at], 38));
}

// ----- Sprint 900 -----

constexpr uint8_t SprintMark = '<';

void SprintSetUp()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@', ESC, 'x', 0x00, DC2, ESC, '!', 0x00, ESC, 'C', 0x28, ESC, ':', 0x00, 0x00, 0x00});
    // "<" becomes a filled disc
    out.Send({ESC, '&', 0x00, 0x3C, 0x3C, 0x8B, 0x3C, 0x7E, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x7E, 0x3C});
    out.Send({ESC, '%', '1'});
}

// The slip out and the next one in.
void SprintSlipChange()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, ' ', 0x00, ESC, 'l', 0x29, 0xFF});
    // This first advance uses the line pitch the caller has set, which is how SprintEndOfSlip fits
    // the way out to the slip. The paper then goes back 70 and 240 steps, and each of the three
    // advances after that is 186.
    out.CrLf();
    out.Send({ESC, '3', 0x00, ESC, 'j', 0x46, ESC, '3', 0xBA, ESC, 'j', 0xF0});
    out.CrLf();
    out.Send({ESC, 'C', 0x28});
    out.CrLf();
    out.CrLf();
}

void SprintFeedIn()
{
    // Back 185 and forward 185 again, which leaves the paper where it was, with 185 as the pitch
    // for the first advance of the slip change.
    PrinterText().Send({ESC, '3', 0xB9, ESC, 'j', 0xB9});
    PrinterText().CrLf();
    SprintSlipChange();
}

void SprintEndOfSlip(const TSlipDriverSettings& s)
{
    // SprintHeader has already advanced by TopOffset, so the two always add up to 203: with an
    // offset of 40 the rest is 163. The print moves down the slip while the total feed stays the
    // same. The sum holds for offsets up to 203.
    PrinterText().Send({ESC, '3', uint8_t(203 - s.TopOffset)});
    SprintSlipChange();
}

// A move to the right of so many 1/120 inch.
void SprintAt(int16_t offset)
{
    // The move starts from the current position, and its high byte is 0, so it can only go right,
    // by 0 to 255.
    PrinterText().Send({ESC, '\\', uint8_t(offset), 0x00});
}

void SprintHeader(const TSlipDriverSettings& s, const std::string& text)
{
    TPrinterText& out = PrinterText();
    // A margin is counted in characters of the pitch in force, so it is set before condensed print
    // starts, and the next one only after DC2 has ended it.
    out.Send({ESC, 'l', 0x04, ESC, ' ', 0x00, SI});
    SprintAt(s.LeftOffset);
    out.Send(text);
    out.Send({DC2, ESC, '3', uint8_t(s.TopOffset)});
    out.CrLf();
    // Prepares the match lines: 37 steps apart, margin at 22, characters spaced by 10.
    // SprintMatchLine sets none of this itself, so a header must come before it.
    out.Send({ESC, '3', 0x25, ESC, 'l', 0x16, ESC, ' ', 0x0A});
}

void SprintMatchLine(const TSlipDriverSettings& s, const std::string& text)
{
    // The match lines start from a margin of 22, the header from 4, which is why the same user
    // offset is reduced here. LeftOffset has to be at least 45.
    SprintAt(int16_t(s.LeftOffset - 45));
    PrinterText().Send(text);
    PrinterText().CrLf();
}

// The twelve places of a match: three a column (signs 1, X, 2) for columns 1..4.
std::string SprintMatchText(int k)
{
    const TSlipPrintState& p = SlipPrint();
    // Starting from blanks keeps each sign in its place when a column or sign is absent. The X of
    // column 2 goes to 3 x 1 + 1 = 4. The limit of four columns keeps the index within the twelve
    // places.
    std::string text(12, ' ');
    for (int c = 1; c <= std::min(p.SlipColumnCount, 4); ++c)
        for (int sign = 0; sign < 3; ++sign)
            if (p.Cell(c, k) & (1 << sign)) text[size_t(3 * (c - 1) + sign)] = char(SprintMark);
    return text;
}

// The questions before a print: false when the user cancelled.
bool SprintReady()
{
    const uint16_t buttons = mfWarning | mfYesButton | mfNoButton | mfCancelButton;
    const uint16_t initialised = PrintMessage("Stampante già inizializzata ?"_cp, buttons);
    // Closing the box counts as Cancel, since only Yes and No go on.
    if (initialised != cmYes && initialised != cmNo) return false;
    if (initialised == cmNo) {
        // The caller has already sent the set-up once; after a No it goes out again, this time
        // with a form feed.
        SprintSetUp();
        PrinterText().FormFeed();
    }
    const uint16_t loaded = PrintMessage("Schedina già caricata ?"_cp, buttons);
    if (loaded != cmYes && loaded != cmNo) return false;
    if (loaded == cmNo) SprintFeedIn();
    return true;
}

void SprintReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    out.Send({ESC, 'l', 0x04, ESC, ' ', 0x00, SI});
    SprintAt(s.LeftOffset);
    // The receipt gives the whole job and also the part printed now: slips 5 to 8 are shown as 4,
    // 5 - 8.
    out.Send(p.ColumnFileBaseName + " : " + std::to_string(p.SlipCount) + " SCHEDINE PER " + std::to_string(p.ReceiptCost) +
             " LIRE / STAMPATE " + std::to_string(s.LastSlip - s.FirstSlip + 1) + ", " + std::to_string(s.FirstSlip) +
             " - " + std::to_string(s.LastSlip) + " - " + ReceiptLine(1));
    out.Byte(DC2);
    out.CrLf();
    SprintAt(s.LeftOffset);
    out.Send(std::to_string(dt.Doubles) + " DOPPIE E " + std::to_string(dt.Triples) + " TRIPLE");
    out.CrLf();
    SprintAt(s.LeftOffset);
    out.Send(ReceiptLine(2));
    out.CrLf();
    for (int n = 3; n <= 16; ++n) {
        SprintAt(s.LeftOffset);
        out.Send(ReceiptLine(n) + " - ");
    }
    for (int i = 0; i < 17; ++i) out.CrLf();
    // The receipt leaves the printer by the same feeds as a slip.
    SprintSlipChange();
}

// ----- JET2000 -----

void JetTopMove(const TSlipDriverSettings& s)
{
    SendTopMove(s.TopOffset, s.RowPitch);
}

void JetHeader(const TSlipDriverSettings& s, const std::string& number, const std::string& text)
{
    TPrinterText& out = PrinterText();
    // The heading starts 16 blanks to the left of the marks: an offset of 20 gives 4 blanks here
    // and 20 in JetLeft. At 16 or less it starts at the edge.
    if (s.LeftOffset > 16) out.Send(std::string(size_t(s.LeftOffset - 16), ' '));
    out.Send({ESC, '!', 0x29});
    out.Send(number);
    out.Send({ESC, '!', 0x01});
    out.Send(text);
    for (int i = 0; i < 3; ++i) out.CrLf();
}

void JetLeft(const TSlipDriverSettings& s)
{
    // The test also guards the cast, as a negative offset would become an enormous count.
    if (s.LeftOffset > 0) PrinterText().Send(std::string(size_t(s.LeftOffset), ' '));
}

void JetCell(bool marked)
{
    // A cell is 11 dot columns, six inked and five blank when marked. The twelve cells of a line
    // make 132, the 0x84 announced by the callers, so both branches must send the same number of
    // bytes.
    if (marked)
        PrinterText().Send({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0});
    else
        PrinterText().Send(std::string(11, '\0'));
}

// After match k: every third advances one step more.
void JetAdvance(const TSlipDriverSettings& s, int k)
{
    TPrinterText& out = PrinterText();
    // Matches 3, 6, 9 and 12 take the extra step, so the thirteen lines cover 13 x RowPitch + 4.
    if (k % 3 == 0) {
        out.Send({ESC, '3', uint8_t(s.RowPitch + 1)});
        out.CrLf();
        out.Send({ESC, '3', uint8_t(s.RowPitch)});
    } else {
        out.CrLf();
    }
}

void JetReceipt(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const TDoublesTriples dt = CountDoublesAndTriples();
    out.FormFeed();
    out.Send({ESC, ' ', 0x00});
    JetTopMove(s);
    out.CrLf();
    out.CrLf();
    const std::string left[13] = {
        p.ColumnFileBaseName,
        ReceiptLine(1),
        "",
        "",
        std::to_string(p.ReceiptCost) + " LIRE",
        "",
        std::to_string(dt.Doubles) + " DOPPIE",
        std::to_string(dt.Triples) + " TRIPLE",
        ReceiptLine(2),
        std::to_string(p.SlipCount) + " SCHEDINE",
        "",
        "Velmar",
        "Sistemi e schedine",
    };
    for (int row = 0; row < 13; ++row) {
        // The mode command replaces condensed print too, so SI has to follow it, and each row
        // sends both again because the 0x38 below cancels them. Otherwise the indent would change
        // width after the first row.
        out.Send({ESC, '!', 0x01, SI});
        JetLeft(s);
        out.Send({ESC, '!', 0x38});
        std::string text = left[row];
        // Short texts are filled to 20 so that the right half lines up; a longer one is not cut
        // and pushes its right half along.
        if (text.size() < 20) text.append(20 - text.size(), ' ');
        out.Send(text + ReceiptLine(row + 4));
        out.CrLf();
    }
    out.Send({ESC, '!', 0x01, SI});
    JetLeft(s);
    out.Send({ESC, '!', 0x18});
    // The heading is empty when the run records are not built, and the page is then finished
    // without it.
    out.Send(UserHeadingLine(0));
    out.Send({ESC, '!', 0x01});
    out.FormFeed();
}

}  // namespace

void PrintSlipsSprint900Totocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    SprintSetUp();
    if (!SprintReady()) return;
    if (s.PrintMode == 0) {
        SprintHeader(s, "Velmar 4 TARAT.");
        for (int k = 1; k <= 13; ++k) SprintMatchLine(s, std::string(12, char(SprintMark)));
        SprintEndOfSlip(s);
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        SprintHeader(s, SlipPrint().ColumnFileBaseName + "/" + std::to_string(n) + "/" + std::to_string(SlipPrint().SlipCost));
        // The order is fixed: the header sets the margin and pitch these lines need, and the end
        // of the slip replaces both.
        for (int k = 1; k <= 13; ++k) SprintMatchLine(s, SprintMatchText(k));
        SprintEndOfSlip(s);
    });
    if (TotocalcioReceiptDue(loop)) SprintReceipt(s);
}

void PrintSlipsJet2000Totocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@', ESC, '!', 0x01, SI});
    if (s.PrintMode == 0) {
        out.FormFeed();
        out.Send({ESC, ' ', 0x00});
        JetTopMove(s);
        JetHeader(s, "00000", "/TARATURA - PROVA DI STAMPA");
        for (int k = 1; k <= 13; ++k) {
            JetLeft(s);
            // Announces 132 bytes of dots (0x84). Exactly that many must follow, or the printer
            // would read text as dots or dots as text.
            out.Send({ESC, 'K', 0x84, 0x00});
            for (int cell = 0; cell < 12; ++cell) JetCell(true);
            JetAdvance(s, k);
        }
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        const TSlipPrintState& p = SlipPrint();
        out.FormFeed();
        out.Byte(SI);
        JetTopMove(s);
        JetHeader(s, std::to_string(p.SlipCost),
                  "/" + p.ColumnFileBaseName + "/" + std::to_string(n) + " di " + std::to_string(p.SlipCount));
        for (int k = 1; k <= 13; ++k) {
            JetLeft(s);
            out.Send({ESC, 'K', 0x84, 0x00});
            const int columns = std::min(p.SlipColumnCount, 4);
            for (int c = 1; c <= columns; ++c)
                for (int sign = 0; sign < 3; ++sign) JetCell(p.Cell(c, k) & (1 << sign));
            // An absent column still sends its 3 x 11 = 33 empty bytes: with two columns, 66 bytes
            // of cells and 66 of zeros make up the 132 announced.
            for (int c = columns; c < 4; ++c) out.Send(std::string(33, '\0'));
            JetAdvance(s, k);
        }
        out.FormFeed();
    });
    if (TotocalcioReceiptDue(loop)) JetReceipt(s);
}
