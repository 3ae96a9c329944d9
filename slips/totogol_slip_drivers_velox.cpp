// The Totogol slips on the Velox II/III slip terminal: one record a slip, headed by the game code 14h
// and the offsets, then a text line and the slip's columns as box numbers; text records for the
// receipt and the separator, and the calibration record of every box.
#include <string>

#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"
#include "slips/velox_terminal.h"

namespace {

constexpr std::string_view VeloxCalibrationText = "Velmar 4 TARATURA - PROVA DI STAMPA   ";
static_assert(VeloxCalibrationText.size() == 38);
constexpr std::string_view VeloxSeparatorText = "----- S E P A R A T O R E -----";
constexpr int SlipColumns = 6;

// 1Ch "$" 14h, the offsets' low bytes, then ten blanks on a slip record or "00/00" and five "1" on
// the others.
std::string VeloxHeader(const TSlipDriverSettings& s, bool slip)
{
    const std::string h = {'\x1C', '$', '\x14', char(uint8_t(s.LeftOffset)), char(uint8_t(s.TopOffset))};
    return h + (slip ? std::string(10, ' ') : std::string("00/0011111"));
}

void SendRecord(TVeloxOutput& out, const TSlipDriverSettings& s, bool slip, const std::string& text,
                const std::string& columns)
{
    out.Send(VeloxHeader(s, slip));
    out.Send(text);
    out.Byte(0x0D);
    out.Send(columns);
}

// The count of the slip's columns, then for each the count of its boxes (up to its first empty cell)
// and the boxes.
std::string SlipColumnsBytes()
{
    const TSlipPrintState& p = SlipPrint();
    std::string n(1, char(p.SlipColumnCount));
    for (int c = 1; c <= p.SlipColumnCount; ++c) {
        std::string boxes;
        for (int k = 1; k <= int(SlipCellsPerColumn) && p.Cell(c, k) != 0; ++k) boxes += char(p.Cell(c, k));
        n += char(boxes.size());
        n += boxes;
    }
    return n;
}

// Two columns of box 1.
const std::string TextRecordColumns = {'\x02', '\x01', '\x01', '\x01', '\x01'};

// Six columns of the 32 boxes.
std::string FullColumns()
{
    std::string column(1, '\x20');
    for (int b = 1; b <= 32; ++b) column += char(b);
    std::string n(1, char(SlipColumns));
    for (int c = 0; c < SlipColumns; ++c) n += column;
    return n;
}

}  // namespace

void PrintSlipsVeloxTotogol(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    const int port = VeloxComPort(call.Game);
    if (!PrepareVeloxPort(port)) return;
    TVeloxOutput out(port);
    const std::string separator(VeloxSeparatorText);
    if (s.PrintMode == 0) {
        SendRecord(out, s, false, std::string(VeloxCalibrationText), FullColumns());
        SendRecord(out, s, false, separator, TextRecordColumns);
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        const TSlipPrintState& p = SlipPrint();
        SendRecord(out, s, true,
                   p.ColumnFileBaseName + " SK: " + std::to_string(n) + " (Lit. " + std::to_string(p.SlipCost) + ")",
                   SlipColumnsBytes());
        // the line refused the record (the user has been told): the print ends here
        if (out.Failed()) SlipPrint().PrintStopState = psOutputFailed;
    });
    if (!loop.Completed) return;
    const TSlipPrintState& p = SlipPrint();
    if (loop.ReceiptWanted)
        SendRecord(out, s, false,
                   p.ColumnFileBaseName + ", " + std::to_string(p.SlipCount) + " SCH. PER " + std::to_string(p.ReceiptCost) +
                       " LIT. - " + std::to_string(s.FirstSlip) + " - " + std::to_string(s.LastSlip),
                   TextRecordColumns);
    SendRecord(out, s, false, separator, TextRecordColumns);
}
