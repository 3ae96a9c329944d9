// The Totip slip on the printers made for slips: the Epson Speedy 1100 (slips one after the other,
// the lines advanced by ESC ( v, the heading down the right side, a summary after the whole file) and
// the Sprint 900 (each slip loaded and ejected with its own sequences, the Corsa+ line under the
// boxes, a receipt after the whole file).
#include <string>

#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totip_slip_cells.h"
#include "slips/totip_slip_drivers.h"
#include "slips/totip_tris_slip_printers.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace {

constexpr uint8_t ESC = 0x1B, SI = 0x0F, DC2 = 0x12;

// The three sign places of a box (1, X, 2) with the mark where the sign is played.
std::string SignPattern(uint8_t set, char mark)
{
    std::string pattern = "   ";
    for (int sign = 0; sign < 3; ++sign)
        if (set >> sign & 1) pattern[size_t(sign)] = mark;
    return pattern;
}

// ----- Speedy 1100 -----

constexpr uint32_t SpeedyLoadWaitMs = 2500;

void SpeedyDown(uint8_t units)
{
    PrinterText().Send({ESC, '(', 'v', 0x02, 0x00, units, 0x00});
}
void SpeedyAt(uint8_t low, uint8_t high)
{
    PrinterText().Send({ESC, '$', low, high});
}
// The dot 466/60 inch from the left where the next slip starts.
void SpeedyNextSlipDot()
{
    SpeedyAt(0xD2, 0x01);
    PrinterText().Byte('<');
}

void SpeedySetUp()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@', ESC, '8', ESC, 'x', 0x00, DC2, ESC, ':', 0x00, 0x00, 0x00});
    // "<" a single dot
    out.Send({ESC, '&', 0x00, '<', '<', 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, ESC, '%', 0x01});
    // ">" the mark
    out.Send({ESC, ':', 0x00, 0x01, 0x00, ESC, '&', 0x00, '>', '>', 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00});
    for (int i = 0; i < 3; ++i) out.Send({0x3F, 0xFC, 0x00});
    for (int i = 0; i < 7; ++i) out.Send({0xFF, 0xFF, 0x00});
    for (int i = 0; i < 3; ++i) out.Send({0x3F, 0xFC, 0x00});
    out.Send({0x00, 0x00, 0x00, ESC, '%', 0x01});
}

// A line of the slip: the advance of 71 units, the left offset, the marks two units apart, then a
// character of the heading.
void SpeedyLine(const TSlipDriverSettings& s, const std::string& marks, char heading)
{
    TPrinterText& out = PrinterText();
    SpeedyDown(0x47);
    SpeedyAt(uint8_t(s.LeftOffset), 0x00);
    out.Send({ESC, ' ', 0x02});
    out.Send(marks);
    out.Send({ESC, ' ', 0x00});
    out.Byte(uint8_t(heading));
}

// The marks of box p: the sign pattern of every column of the slip, three blanks for each column
// after it up to 8.
std::string SpeedyBoxMarks(int box)
{
    const int columns = std::min(SlipPrint().SlipColumnCount, TotipSlipColumns);
    std::string marks;
    for (int c = 1; c <= TotipSlipColumns; ++c) marks += c <= columns ? SignPattern(TotipBoxSet(c, box), '>') : "   ";
    return marks;
}

char HeadingChar(const std::string& heading, int place)
{
    return size_t(place) <= heading.size() ? heading[size_t(place - 1)] : ' ';
}

// What the box's signs in the print's union say: "*      1" for sign 1 ... "***    1X2".
std::string_view SpeedyLegend(uint8_t set)
{
    static constexpr std::array<std::string_view, 8> legends = {
        "", "*      1", " *     X", "**     1X", "  *    2", "* *    12", " **    X2", "***    1X2"};
    return legends[set & 7];
}

void SpeedySummary(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    const std::string margin(45, ' ');
    out.Send({ESC, '0', DC2});
    out.CrLf();
    out.CrLf();
    out.Send(margin);
    out.Byte(DC2);
    out.Send(p.ColumnFileBaseName + "/" + std::to_string(p.SlipCount) + " SCH/" + std::to_string(p.ReceiptCost) + " \x9C/");
    out.CrLf();
    out.Send(margin);
    out.Byte(DC2);
    out.Send("STAMPATE " + std::to_string(s.LastSlip - s.FirstSlip + 1) + ", " + std::to_string(s.FirstSlip) + " - " +
             std::to_string(s.LastSlip));
    out.CrLf();
    out.CrLf();
    for (int box = 1; box <= TotipBoxCount; ++box) {
        out.Send(margin);
        out.Send((box < 10 ? " " : "") + std::to_string(box) + ")");
        out.Send(SpeedyLegend(p.PrintedSignUnion[size_t(box - 1)]));
        out.CrLf();
    }
    out.FormFeed();
    out.Send({ESC, '2'});
}

// ----- Sprint 900 -----

void SprintSetUp()
{
    PrinterText().Send({ESC, '@', ESC, 'x', 0x00, DC2, ESC, '!', 0x00, ESC, 'C', '('});
}

// The slip out and the next one in.
void SprintLoad()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, ' ', 0x00, ESC, 'l', 0x00, 0xFF});
    out.CrLf();
    out.Send({ESC, '3', 0x00, ESC, 'j', 'x', ESC, '3', 0x95, ESC, 'j', 0xBE});
    out.CrLf();
    out.Send({ESC, 'C', '<'});
    out.CrLf();
    out.CrLf();
}

// The questions before the first slip: whether the printer is set up, and if not whether a slip is
// in it. False when the user cancelled.
bool SprintReady()
{
    const uint16_t buttons = mfWarning | mfYesButton | mfNoButton | mfCancelButton;
    const uint16_t initialised = PrintMessage("Stampante già inizializzata ?"_cp, buttons);
    if (initialised != cmYes && initialised != cmNo) return false;
    if (initialised == cmYes) return true;
    SprintSetUp();
    PrinterText().FormFeed();
    const uint16_t loaded = PrintMessage("Schedina già caricata ?"_cp, buttons);
    if (loaded != cmYes && loaded != cmNo) return false;
    if (loaded == cmNo) {
        PrinterText().Send({ESC, '3', 0xB9, ESC, 'j', 0xB9});
        PrinterText().CrLf();
    }
    SprintLoad();
    return true;
}

class TSprintTotipSlip {
public:
    explicit TSprintTotipSlip(const TSlipDriverSettings& settings) : s_(settings) {}

    void Cell(bool marked)
    {
        PrinterText().Byte(marked ? '<' : ' ');
        PrinterText().Send({ESC, 'Y', 0x07, 0x00, 0, 0, 0, 0, 0, 0, 0});
    }
    static void Gap() { PrinterText().Send({ESC, 'Y', 0x02, 0x00, 0x00, 0x00}); }
    void Margin() { PrinterText().Send(std::string(size_t(std::max<int16_t>(s_.LeftOffset, 0)), ' ')); }
    // The slip's line above the boxes: SI, the margin, DC2, the text, SI.
    void Title(const std::string& text)
    {
        PrinterText().Byte(SI);
        Margin();
        PrinterText().Byte(DC2);
        PrinterText().Send(text);
        PrinterText().Byte(SI);
    }
    void LineEnd(int line)
    {
        if (line == 6)
            SendLineEndStep(s_.RowPitch, 3);
        else
            PrinterText().CrLf();
    }
    // The slip fed out: the feed to its end, the next slip loaded.
    void EndOfSlip()
    {
        PrinterText().Send({ESC, '3', uint8_t(241 - s_.TopOffset)});
        SprintLoad();
    }
    // 8 groups of 3 cells, marked from cell firstMarked on (Corsa+ boxes 1..16 from cell 9 when
    // plusRaces), a gap after groups 2, 4 and 6.
    void LastLine(bool plusRaces, int firstMarked)
    {
        Margin();
        for (int cell = 1; cell <= 3 * TotipSlipColumns; ++cell) {
            Cell(cell >= firstMarked && (!plusRaces || NextPlusRaceBoxMarked()));
            if (cell % 6 == 0 && cell < 24) Gap();
        }
        PrinterText().CrLf();
    }

    void Slip(int32_t n)
    {
        const TSlipPrintState& p = SlipPrint();
        const int columns = std::min(p.SlipColumnCount, TotipSlipColumns);
        Title(std::to_string(n) + " " + std::to_string(p.SlipCost));
        SendTopMove(s_.TopOffset, s_.RowPitch);
        PickPlusRacesTotip();
        for (int box = 1; box <= TotipBoxCount; ++box) {
            Margin();
            for (int c = 1; c <= columns; ++c) {
                for (int sign = 0; sign < 3; ++sign) Cell(TotipCellMarked(c, box, sign));
                if (c % 2 == 0 && c < TotipSlipColumns) Gap();
            }
            LineEnd(box);
        }
        LastLine(true, 9);
        EndOfSlip();
    }

    void Calibration()
    {
        Title("* TARATURA *");
        SendTopMove(s_.TopOffset, s_.RowPitch);
        for (int line = 1; line <= TotipBoxCount; ++line) {
            Margin();
            for (int cell = 1; cell <= 3 * TotipSlipColumns; ++cell) {
                Cell(true);
                if (cell % 6 == 0 && cell < 24) Gap();
            }
            LineEnd(line);
        }
        LastLine(false, 9);
        EndOfSlip();
    }

    void Receipt()
    {
        TPrinterText& out = PrinterText();
        const TSlipPrintState& p = SlipPrint();
        out.Send({ESC, ' ', 0x00, ESC, 'l', 0x07, ESC, '\\', uint8_t(s_.LeftOffset), 0x00, SI});
        out.Send(p.ColumnFileBaseName + " : " + std::to_string(p.SlipCount) + " SCHEDINE PER " +
                 std::to_string(p.ReceiptCost) + " LIRE / " + "STAMPATE " + std::to_string(s_.LastSlip - s_.FirstSlip + 1) +
                 ", " + std::to_string(s_.FirstSlip) + " - " + std::to_string(s_.LastSlip));
        out.Byte(DC2);
        for (int i = 0; i < 20; ++i) out.CrLf();
        out.Send({ESC, ' ', 0x00, ESC, 'l', ' ', 0xFF});
        out.CrLf();
        out.Send({ESC, '3', 0x00, ESC, 'j', 'x', ESC, '3', 0xA7, ESC, 'j', 0xBE});
        out.CrLf();
        out.Send({ESC, 'C', '<'});
        for (int i = 0; i < 3; ++i) out.CrLf();
    }

private:
    const TSlipDriverSettings& s_;
};

}  // namespace

void PrintSlipsSpeedy1100Totip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    if (PrintMessage("\x03PREMERE \"RESET\" SE \"DATA\" ACCESO\r\x03Hai caricato la carta nella stampante ?",
                     mfWarning | mfYesButton | mfNoButton) != cmYes)
        return;
    TPrinterText& out = PrinterText();
    SpeedySetUp();
    if (s.PrintMode == 0) {
        const std::string heading = " TARATURA ";
        SpeedyDown(uint8_t(s.TopOffset));
        for (int line = 1; line <= 10; ++line) SpeedyLine(s, std::string(24, '>'), HeadingChar(heading, line));
        out.FormFeed();
        return;
    }
    const TSlipPrintState& p = SlipPrint();
    if (s.FirstSlip < s.LastSlip || p.SlipCount == 1) SpeedyNextSlipDot();
    PrintServices().Wait(SpeedyLoadWaitMs);
    SpeedyDown(uint8_t(s.TopOffset));
    const int32_t lastSlip = std::min(s.LastSlip, p.SlipCount);
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        const std::string heading =
            std::to_string(n) + "/" + std::to_string(SlipPrint().SlipCost) + "/" + SlipPrint().ColumnFileBaseName;
        for (int box = 1; box <= TotipBoxCount; ++box) {
            SpeedyLine(s, SpeedyBoxMarks(box), HeadingChar(heading, box));
            if (box == 2) {
                // the three dots that tell the printer where the slip is
                SpeedyNextSlipDot();
                SpeedyDown(0x01);
                SpeedyAt('<', 0x00);
                out.Byte('<');
                SpeedyAt(0xFC, 0x00);
                out.Byte('<');
            }
            if (box == 3 && n != lastSlip) SpeedyNextSlipDot();
        }
        SpeedyDown(0x55);
    });
    if (loop.Completed) SpeedySummary(s);
}

void PrintSlipsSprint900Totip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    SprintSetUp();
    if (!SprintReady()) return;
    TPrinterText& out = PrinterText();
    out.Send({ESC, '&', 0x00, '<', '<'});
    out.Send(std::string(12, '\xFF'));
    out.Send({ESC, '%', 0x01});
    TSprintTotipSlip slip(s);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    // a batch of receipts prints no slip here either
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    if (loop.Completed && loop.ReceiptWanted) slip.Receipt();
}
