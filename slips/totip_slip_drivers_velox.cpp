// The Totip slips on the Velox II/III slip terminal: one record a slip, headed by the game letter
// "#", the offsets, the contest and its date, then a text and the slip's numbers (the sign sets of
// its 8 columns of 12 boxes, the Corsa+ races picked); text records for the receipt and the
// separator, and the calibration record.
#include <string>

#include "core/weekly_data_records.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totip_slip_cells.h"
#include "slips/totip_slip_drivers.h"
#include "slips/velox_terminal.h"

namespace {

constexpr std::string_view VeloxSeparatorText = " --- S E P A R A T O R E --- ";

// 1Ch "$" "#", the offsets' low bytes, the contest number's two places (a digit as it is, anything
// else "0"), the first 8 characters of the contest's date (blanks after its end).
std::string VeloxHeader(const TSlipDriverSettings& s)
{
    const TWeeklyDataTotipRecord& week = WeeklyData().Totip;
    std::string h = {'\x1C', '$', '#', char(uint8_t(s.LeftOffset)), char(uint8_t(s.TopOffset))};
    for (size_t i = 0; i < 2; ++i) {
        const char c = week.ContestNumber.At(i);
        h += c >= '0' && c <= '9' ? c : '0';
    }
    std::string date = week.ContestDate.Text().substr(0, 8);
    date.resize(8, ' ');
    return h + date;
}

void SendRecord(TVeloxOutput& out, const TSlipDriverSettings& s, const std::string& text, const std::string& numbers)
{
    out.Send(VeloxHeader(s));
    out.Send(text);
    out.Send({0x0D, 0x0C});
    out.Send(numbers);
}

// 01h and thirteen 00h: the numbers of a text record.
std::string NoNumbers()
{
    return std::string(1, '\x01') + std::string(13, '\0');
}

// 08h, the 12 sign sets of each of the 8 columns (00h for a column beyond the slip), the count of
// Corsa+ races picked and the races in ascending order.
std::string SlipNumbers()
{
    std::string n(1, '\x08');
    for (int c = 1; c <= TotipSlipColumns; ++c)
        for (int box = 1; box <= TotipBoxCount; ++box) n += char(TotipBoxSet(c, box));
    const std::vector<uint8_t> races = PickedPlusRaces();
    n += char(races.size());
    for (uint8_t r : races) n += char(r);
    return n;
}

std::string CalibrationNumbers()
{
    std::string n(1, '\x08');
    n += std::string(TotipSlipColumns * TotipBoxCount, '\x07');
    n += char(PlusRaceBoxCount);
    for (int r = 1; r <= PlusRaceBoxCount; ++r) n += char(r);
    return n;
}

}  // namespace

void PrintSlipsVeloxTotip(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    const int port = VeloxComPort(call.Game);
    if (!PrepareVeloxPort(port)) return;
    TVeloxOutput out(port);
    const std::string separator(VeloxSeparatorText);
    if (s.PrintMode == 0) {
        SendRecord(out, s, std::string(VeloxCalibrationTitle), CalibrationNumbers());
        SendRecord(out, s, separator, NoNumbers());
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        PickPlusRacesTotip();
        SendRecord(out, s, VeloxSlipText(n), SlipNumbers());
        // the line refused the record (the user has been told): the print ends here
        if (out.Failed()) SlipPrint().PrintStopState = psOutputFailed;
    });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted)
        SendRecord(out, s, VeloxReceiptText(s.FirstSlip, s.LastSlip),
                   NoNumbers());
    SendRecord(out, s, separator, NoNumbers());
}
