// The Tris slip fed sideways through the dot-matrix printers: each of its ten rows crosses the
// tickets of the slip, eleven cells a ticket (the bet, three horses for each placing, an empty cell);
// the cells downloaded "<" marks spaced by MarkSpacing, or a bit image of two tickets a row.
#include "slips/mark_spacing.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totip_tris_slip_printers.h"
#include "slips/tris_slip_drivers.h"
#include "slips/tris_slip_tickets.h"

namespace {

constexpr int TrisRows = 10;
constexpr int TicketCells = 11;
// The tickets of a row's bit image: 2 x 77 columns and a gap of 2 fill its 156 columns.
constexpr int BitImageTickets = 2;

// The bet box whose cell row k marks: row 4 "A", 5 "P2", 6 "P1", 7 "V", 8 "N", 9 "T3".
TTrisBetBox BetBoxOfRow(int row)
{
    switch (row) {
    case 4: return tbA;
    case 5: return tbP2;
    case 6: return tbP1;
    case 7: return tbV;
    case 8: return tbN;
    case 9: return tbT3;
    default: return tbNone;
    }
}

class THorizontalTrisSlip {
public:
    THorizontalTrisSlip(const TMarkPrinterVariant& variant, const TSlipDriverSettings& settings)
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
    void RowStart()
    {
        SendLeftMargin(v_, s_.LeftOffset);
        if (v_.BitImage) PrinterText().Send({0x1B, 'K', 0x9C, 0x00});
    }
    // Row 8 closes two steps short.
    void RowEnd(int row)
    {
        if (row == 8)
            SendLineEndStep(s_.RowPitch, -2);
        else
            PrinterText().CrLf();
    }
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
    // Ticket t's cells of row k: its bet, the horses 11 - k, 21 - k and 31 - k of each placing, an
    // empty cell.
    void TicketCellsOfRow(int ticket, int row)
    {
        const TTrisBetBox box = BetBoxOfRow(row);
        Cell(box != tbNone && TrisTicketBetBox(ticket) == box);
        for (int placing = 1; placing <= TrisPlacings; ++placing)
            for (int tens = 1; tens <= 3; ++tens) Cell(TrisHorsePlayed(ticket, placing, 10 * tens + 1 - row));
        Cell(false);
    }

    void Slip(int32_t n)
    {
        Heading(SlipHeadingTextTris(n));
        const int tickets = v_.BitImage ? BitImageTickets : TrisSlipTickets();
        for (int row = 1; row <= TrisRows; ++row) {
            RowStart();
            for (int t = 1; t <= tickets; ++t) {
                TicketCellsOfRow(t, row);
                if (v_.BitImage && t == 1) PrinterText().Send({0x00, 0x00});
            }
            RowEnd(row);
        }
        PrinterText().FormFeed();
    }

    void Calibration()
    {
        TPrinterText& out = PrinterText();
        out.Send(v_.Select);
        Heading("TARATURA-STAMPA DI PROVA");
        for (int row = 1; row <= TrisRows; ++row) {
            RowStart();
            for (int cell = 1; cell <= 2 * TicketCells; ++cell) {
                Cell(true);
                if (v_.BitImage && cell == TicketCells) out.Send({0x00, 0x00});
                if (!v_.BitImage && cell == 12) out.Send({0x1B, 'Y', 0x02, 0x00, 0x00, 0x00});
            }
            RowEnd(row);
        }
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

void PrintSlipsHorizontalTris(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    if (!AskSidewaysMarkSpacing(TGame::Tris, "Stampa Tris Orizzont.")) return;
    const TMarkPrinterVariant& v = SidewaysMarkVariant(call.Variant);
    THorizontalTrisSlip slip(v, s);
    TPrinterText& out = PrinterText();
    out.Send(v.SetUp);
    if (s.PrintMode == 0) {
        slip.Calibration();
        return;
    }
    out.Send(v.Select);
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) { slip.Slip(n); });
    // after Stop or a read error the printer is left as it is
    if (loop.Completed) out.Send(v.Deselect);
}
