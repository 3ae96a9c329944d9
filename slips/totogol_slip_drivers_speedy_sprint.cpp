// The Totogol slips on the dedicated slip printers: the Epson Speedy 1100 on continuous forms, placed
// with relative moves down and absolute places across, and the Sprint 900, which loads, places and
// ejects each slip; a row of either shows box r and box r + 16 of every column.
#include <algorithm>
#include <string>

#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SO = 0x0E;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;
constexpr uint8_t DC4 = 0x14;
constexpr int Rows = 16;
// The Speedy draws the form in before it takes the first line.
constexpr int SpeedyLoadWaitMs = 2500;

// Row r of the slip in the buffer: box r and box r + 16 of every column, the mark or a blank.
std::string RowText(int r, char mark)
{
    const TSlipPrintState& p = SlipPrint();
    std::string text;
    for (int c = 1; c <= p.SlipColumnCount; ++c) {
        text += TotogolBoxMarked(c, r) ? mark : ' ';
        text += TotogolBoxMarked(c, r + 16) ? mark : ' ';
    }
    return text;
}

// --- Speedy 1100 ---

void SpeedyDown(uint8_t steps)
{
    PrinterText().Send({ESC, '(', 'v', 0x02, 0x00, steps, 0x00});
}

void SpeedyAt(uint8_t low, uint8_t high = 0)
{
    PrinterText().Send({ESC, '$', low, high});
}

void SpeedySetUp()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '@', ESC, 'x', 0x00, ESC, ':', 0x00, 0x00, 0x00});
    // "<": one column of a single dot, the control mark of the form
    out.Send({ESC, '&', 0x00, '<', '<', 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, ESC, '%', 0x01});
    // ">": a solid mark 17 columns wide
    out.Send({ESC, ':', 0x00, 0x01, 0x00, ESC, '&', 0x00, '>', '>', 0x00, 0x11, 0x00});
    for (int i = 0; i < 17; ++i) out.Send({0xFF, 0xFF, 0x00});
    out.Send({ESC, '%', 0x01});
}

void SpeedyRowStart(const TSlipDriverSettings& s)
{
    SpeedyDown('>');
    SpeedyAt(uint8_t(s.LeftOffset));
    PrinterText().Send({ESC, ' ', 0x0A});
}

void SpeedyRow(const TSlipDriverSettings& s, int r)
{
    SpeedyRowStart(s);
    PrinterText().Send(RowText(r, '>'));
    PrinterText().Send({ESC, ' ', 0x00});
}

// The control mark at the right edge that tells the printer where the next slip starts.
void SpeedyNextSlipMark()
{
    SpeedyAt(0xD2, 0x01);
    PrinterText().Send("<");
}

// --- Sprint 900 ---

void SprintSetUp()
{
    PrinterText().Send({ESC, '@', ESC, 'x', 0x00, DC2, ESC, '!', 0x00, ESC, 'C', '(', ESC, ':', 0x00, 0x00, 0x00,
                        ESC,  '&', 0x00, '<', '<', 0x8B, 0x3C, 0x7E, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E,
                        0x7E, 0x3C, ESC, '%', '1'});
}

// The slip out and the next one in, ready at its top.
void SprintEject()
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, ' ', 0x00, ESC, 'l', ')', 0xFF});
    out.CrLf();
    out.Send({ESC, '3', 0x00, ESC, 'j', 'F', ESC, '3', 0xBA, ESC, 'j', 0xF0});
    out.CrLf();
    out.Send({ESC, 'C', '('});
    out.CrLf();
    out.CrLf();
}

void SprintLoad()
{
    PrinterText().Send({ESC, '3', 0xB9, ESC, 'j', 0xB9});
    PrinterText().CrLf();
    SprintEject();
}

void SprintHead(const TSlipDriverSettings& s)
{
    PrinterText().Send({ESC, 'l', 0x04, ESC, ' ', 0x00, SI, ESC, '\\', uint8_t(s.LeftOffset), 0x00});
}

void SprintRowStart(const TSlipDriverSettings& s)
{
    PrinterText().Send({ESC, '\\', uint8_t(s.LeftOffset - 45), 0x00});
}

void SprintRowsStart(const TSlipDriverSettings& s)
{
    TPrinterText& out = PrinterText();
    out.Send({ESC, '3', uint8_t(s.TopOffset)});
    out.CrLf();
    out.Send({ESC, '3', uint8_t(s.RowPitch), ESC, 'l', 0x16, ESC, ' ', 0x0A});
}

void SprintEndOfSlip(const TSlipDriverSettings& s)
{
    PrinterText().Send({ESC, '3', uint8_t(203 - s.TopOffset)});
    SprintEject();
}

// The questions before a print: false when the user cancelled.
bool SprintReady()
{
    const uint16_t buttons = mfWarning | mfYesButton | mfNoButton | mfCancelButton;
    const uint16_t initialised = PrintMessage("Stampante già inizializzata ?"_cp, buttons);
    if (initialised != cmYes && initialised != cmNo) return false;
    if (initialised == cmNo) {
        SprintSetUp();
        PrinterText().FormFeed();
    }
    const uint16_t loaded = PrintMessage("Schedina già caricata ?"_cp, buttons);
    if (loaded != cmYes && loaded != cmNo) return false;
    if (loaded == cmNo) SprintLoad();
    return true;
}

}  // namespace

void PrintSlipsSpeedy1100Totogol(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    if (PrintMessage("PREMERE \"RESET\" SE \"DATA\" ACCESO\rHai caricato la carta nella stampante ?",
                     mfWarning | mfYesButton | mfNoButton) != cmYes)
        return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    SpeedySetUp();
    if (s.PrintMode == 0) {
        SpeedyDown(uint8_t(s.TopOffset));
        SpeedyAt(0x00);
        out.Send("TARATURA TARATURA TARATURA TARATURA");
        SpeedyDown(0x80);
        for (int r = 0; r < 10; ++r) {
            SpeedyRowStart(s);
            out.Send(std::string(12, '>'));
            out.Send({ESC, ' ', 0x00});
        }
        out.FormFeed();
        return;
    }
    if (s.PrintMode != 1) return;
    if (s.FirstSlip < s.LastSlip || p.SlipCount == 1) SpeedyNextSlipMark();
    out.Flush();
    PrintServices().Wait(SpeedyLoadWaitMs);
    SpeedyDown(uint8_t(s.TopOffset));
    const int32_t last = std::min(s.LastSlip, p.SlipCount);
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        SpeedyAt(0x00);
        out.Send(p.ColumnFileBaseName + "/" + std::to_string(n) + "/" + std::to_string(p.SlipCost));
        SpeedyDown(0x80);
        for (int r = 1; r <= 3; ++r) SpeedyRow(s, r);
        // the marks that place the slip on the form
        SpeedyNextSlipMark();
        SpeedyDown(0x01);
        SpeedyAt('<');
        out.Send("<");
        SpeedyAt(0xFC);
        out.Send("<");
        for (int r = 4; r <= 6; ++r) SpeedyRow(s, r);
        if (n < last) SpeedyNextSlipMark();
        for (int r = 7; r <= Rows; ++r) SpeedyRow(s, r);
        SpeedyDown(0xC8);
    });
    if (!loop.Completed) return;
    // the receipt after every complete range, whatever its slips
    SpeedyAt(0x00);
    out.Byte(SO);
    out.Send(p.ColumnFileBaseName + "/" + std::to_string(p.SlipCount) + " SCH/" + std::to_string(p.PrintTotalCost) +
             " \x9C/");
    out.Byte(DC4);
    out.FormFeed();
}

void PrintSlipsSprint900Totogol(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TPrinterText& out = PrinterText();
    const TSlipPrintState& p = SlipPrint();
    SprintSetUp();
    if (!SprintReady()) return;
    if (s.PrintMode == 0) {
        SprintHead(s);
        out.Send("Velmar 4 TARAT.");
        out.Byte(DC2);
        SprintRowsStart(s);
        for (int r = 0; r < 14; ++r) {
            SprintRowStart(s);
            out.Send(std::string(12, '<'));
            out.CrLf();
        }
        SprintEndOfSlip(s);
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        SprintHead(s);
        out.Send(p.ColumnFileBaseName + "/" + std::to_string(n) + "/" + std::to_string(p.SlipCost));
        out.Byte(DC2);
        SprintRowsStart(s);
        for (int r = 1; r <= Rows; ++r) {
            SprintRowStart(s);
            out.Send(RowText(r, '<'));
            out.CrLf();
        }
        SprintEndOfSlip(s);
    });
    if (!loop.Completed || !loop.ReceiptWanted) return;
    SprintHead(s);
    out.Send(p.ColumnFileBaseName + " : " + std::to_string(p.SlipCount) + " SCHEDINE PER " +
             std::to_string(p.PrintTotalCost) + " LIRE / STAMPATE " + std::to_string(s.LastSlip - s.FirstSlip + 1) + ", " +
             std::to_string(s.FirstSlip) + " - " + std::to_string(s.LastSlip));
    out.Byte(DC2);
    for (int i = 0; i < 20; ++i) out.CrLf();
    SprintEject();
    ReceiptPagePrinted();
}
