// The Tris slips on the Velox II/III slip terminal: one record a slip, headed by the game letter
// "B", the offsets and the contest, then a text line and the slip's tickets by numbers (the kind of
// bet, the horses of each placing); text records for the receipt and the separator, and the
// calibration record.
#include <string>

#include "core/weekly_data_records.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/tris_slip_drivers.h"
#include "slips/tris_slip_tickets.h"
#include "slips/velox_terminal.h"

namespace {

constexpr std::string_view VeloxSeparatorText = " --- S E P A R A T O R E --- ";
// A record carries two tickets at least.
constexpr int VeloxTickets = 2;

// 1Ch "$" "B", the offsets' low bytes, the four places of the contest number (a digit as it is,
// anything else and a place past its end "0"), six blanks.
std::string VeloxHeader(const TSlipDriverSettings& s)
{
    const auto& number = WeeklyData().Tris.ContestNumber;
    std::string h = {'\x1C', '$', 'B', char(uint8_t(s.LeftOffset)), char(uint8_t(s.TopOffset))};
    for (size_t i = 0; i < 4; ++i) {
        const char c = number.At(i);
        h += c >= '0' && c <= '9' ? c : '0';
    }
    return h + std::string(6, ' ');
}

void SendRecord(TVeloxOutput& out, const TSlipDriverSettings& s, const std::string& text, const std::string& tickets)
{
    out.Send(VeloxHeader(s));
    out.Send(text);
    out.Byte(0x0D);
    out.Send(tickets);
}

const std::string EmptyTicket = {'\x01', '\0', '\0', '\0', '\x01'};

// Ticket t of the slip: its bet code (none for a code of no kind), then for each placing the count
// of its horses and the horses in ascending order, then 01h.
std::string TicketNumbers(int t)
{
    std::string n;
    if (const TTrisBetBox box = TrisTicketBetBox(t); box != tbNone) n += char(box);
    for (int placing = 1; placing <= TrisPlacings; ++placing) {
        std::string horses;
        for (int h = 1; h <= TrisHorses; ++h)
            if (TrisHorsePlayed(t, placing, h)) horses += char(h);
        n += char(horses.size());
        n += horses;
    }
    return n + '\x01';
}

// Every ticket of the slip, then empty tickets up to two.
std::string SlipTickets()
{
    std::string n;
    const int tickets = TrisSlipTickets();
    for (int t = 1; t <= tickets; ++t) n += TicketNumbers(t);
    for (int t = tickets; t < VeloxTickets; ++t) n += EmptyTicket;
    return n;
}

std::string NoTickets()
{
    return EmptyTicket + EmptyTicket;
}

// Two tickets of every horse on every placing.
std::string FullTickets()
{
    std::string ticket(1, '\x01');
    for (int placing = 1; placing <= TrisPlacings; ++placing) {
        ticket += char(TrisHorses);
        for (int h = 1; h <= TrisHorses; ++h) ticket += char(h);
    }
    ticket += '\x01';
    return ticket + ticket;
}

}  // namespace

void PrintSlipsVeloxTris(const TSlipDriverCall& call)
{
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (!SlipSettingsAccepted(call)) return;
    const int port = VeloxComPort(call.Game);
    if (!PrepareVeloxPort(port)) return;
    TVeloxOutput out(port);
    const std::string separator(VeloxSeparatorText);
    if (s.PrintMode == 0) {
        SendRecord(out, s, std::string(VeloxCalibrationTitle), FullTickets());
        SendRecord(out, s, separator, NoTickets());
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        SendRecord(out, s, VeloxSlipText(n), SlipTickets());
        // the line refused the record (the user has been told): the print ends here
        if (out.Failed()) SlipPrint().PrintStopState = psOutputFailed;
    });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted)
        SendRecord(out, s, VeloxReceiptText(s.FirstSlip, s.LastSlip),
                   NoTickets());
    SendRecord(out, s, separator, NoTickets());
}
