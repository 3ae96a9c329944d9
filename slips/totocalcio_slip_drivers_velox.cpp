// The Totocalcio slips on the Velox II/III slip terminal: one record a slip, framed C8h CCh with the
// offsets, the signs of up to four columns as nibbles of 26 data bytes, a text and CR; text records
// (the summary, the separator) and the calibration record in the same frame.
#include <array>
#include <string>

#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totocalcio_slip_drivers.h"
#include "slips/velox_terminal.h"

namespace {

constexpr size_t VeloxDataBytes = 26;
using TVeloxData = std::array<uint8_t, VeloxDataBytes>;

// The calibration record's text: the program's name, its major version and a line of its own, 38
// characters.
constexpr std::string_view VeloxBanner = "Velmar (r) 4 - prova del terminale    ";
static_assert(VeloxBanner.size() == 38);

// Sign 1, X, 2 of a cell as the terminal's nibble: 4, 2, 1, ORed.
uint8_t SignNibble(uint8_t cell)
{
    return uint8_t(((cell & 1) << 2) | (cell & 2) | ((cell & 4) >> 2));
}

// Two bytes a match: columns 1 and 2 in the first (high and low nibble), 3 and 4 in the second;
// column 2 only on a slip of 2 or more columns, 3 of 3 or more, 4 of exactly 4.
TVeloxData SlipData()
{
    const TSlipPrintState& p = SlipPrint();
    const int columns = p.SlipColumnCount;
    TVeloxData data{};
    for (int k = 1; k <= 13; ++k) {
        uint8_t first = uint8_t(SignNibble(p.Cell(1, k)) << 4);
        uint8_t second = 0;
        if (columns >= 2) first |= SignNibble(p.Cell(2, k));
        if (columns >= 3) second = uint8_t(SignNibble(p.Cell(3, k)) << 4);
        if (columns == 4) second |= SignNibble(p.Cell(4, k));
        data[size_t(2 * (k - 1))] = first;
        data[size_t(2 * (k - 1) + 1)] = second;
    }
    return data;
}

void SendRecord(TVeloxOutput& out, const TSlipDriverSettings& s, const TVeloxData& data, const std::string& text)
{
    out.Send({0xC8, 0xCC, 0x00, 0x00, uint8_t(s.LeftOffset), 0x00, uint8_t(s.TopOffset)});
    for (uint8_t b : data) out.Byte(b);
    out.Send(text);
    out.Byte(0x0D);
}

}  // namespace

void PrintSlipsVeloxTotocalcio(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const int port = VeloxComPort(call.Game);
    if (!PrepareVeloxPort(port)) return;
    TVeloxOutput out(port);
    const TVeloxData none{};
    const std::string separator = "----- S E P A R A T O R E -----";
    if (s.PrintMode == 0) {
        TVeloxData calibration;
        calibration.fill('D');
        SendRecord(out, s, calibration, std::string(VeloxBanner));
        SendRecord(out, s, none, separator);
        return;
    }
    TSlipLoopOptions options;
    options.ReceiptsOnlyFirst = true;
    options.NoProgressWhenReceiptsOnly = true;
    const TSlipLoopResult loop = RunSlipLoop(s, options, [&](int32_t n) {
        const TSlipPrintState& p = SlipPrint();
        SendRecord(out, s, SlipData(),
                   p.ColumnFileBaseName + " SK: " + std::to_string(n) + " (Lit. " + std::to_string(p.SlipCost) + ")");
        // the line refused the record (the user has been told): the print ends here
        if (out.Failed()) SlipPrint().PrintStopState = psOutputFailed;
    });
    if (!loop.Completed) return;
    const TSlipPrintState& p = SlipPrint();
    if (loop.ReceiptWanted)
        SendRecord(out, s, none,
                   p.ColumnFileBaseName + ", " + std::to_string(p.SlipCount) + " SCH. PER " + std::to_string(p.ReceiptCost) +
                       " LIT. - " + std::to_string(s.FirstSlip) + " - " + std::to_string(s.LastSlip));
    SendRecord(out, s, none, separator);
}
