// The Velox slip terminal's port: its set-up once a run, and the sending of a print.
#include "slips/velox_terminal.h"

#include "slips/print_services.h"
#include "slips/serial_port.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

constexpr int VeloxPortCount = 3;

bool VeloxPort(int port)
{
    return port >= 1 && port <= VeloxPortCount;
}

// The Part's words, then on a line of its own what the system said of the port.
void TellPortProblem(const std::string& words, int port)
{
    std::string reason = ComPortTable().Ports[port].Problem;
    if (!reason.empty() && reason.back() != '.') reason += '.';
    PrintError(reason.empty() ? words : words + "\r" + reason);
}

// The port is let go, so that the next print finds and opens it again.
bool SetUpFailed(const std::string& words, int port)
{
    if (!words.empty()) TellPortProblem(words, port);
    CloseComPort(port);
    return false;
}

}  // namespace

std::string VeloxSlipText(int32_t slip)
{
    const TSlipPrintState& p = SlipPrint();
    return p.ColumnFileBaseName + " SK: " + std::to_string(slip) + " (Lit. " + std::to_string(p.SlipCost) + ")";
}

std::string VeloxReceiptText(int32_t firstSlip, int32_t lastSlip)
{
    const TSlipPrintState& p = SlipPrint();
    return p.ColumnFileBaseName + ", " + std::to_string(p.SlipCount) + " SCH. PER " + std::to_string(p.ReceiptCost) +
           " LIT. - " + std::to_string(firstSlip) + " - " + std::to_string(lastSlip);
}

int VeloxComPort(TGame game)
{
    const uint16_t slipPort = GamePrinter(game).SlipPort;
    return slipPort >= 3 && slipPort <= 5 ? slipPort - 2 : 0;
}

bool ComPortUsed(int port)
{
    return VeloxPort(port) && Shell().SerialPortInUse[size_t(port)];
}

bool PrepareVeloxPort(int port)
{
    if (!VeloxPort(port)) {
        PrintError("Il terminale Velox II/III si collega solo alle porte COM1, COM2 e COM3: scegline una in Configura "
                   "Stampe.");
        return false;
    }
    const std::string digit = std::to_string(port);
    TComPortEntry& entry = ComPortTable().Ports[port];
    if (ComPortUsed(port) && entry.Open) {
        if (entry.Status & csOutputOverflow) ClearComBuffers(port, 'O');
        return true;
    }
    Shell().SerialPortInUse[size_t(port)] = false;
    if (!DetectComPort(port)) return SetUpFailed("La porta COM" + digit + ": non esiste.", port);
    if (!OpenComPort(port, VeloxInputRingSize, VeloxOutputRingSize))
        return SetUpFailed("Non riesco ad aprire la porta COM" + digit + ":", port);
    if (!SetComLine(port, VeloxBaud, 8, 'N', 1)) return SetUpFailed("Non riesco ad aprire la porta COM" + digit + ":", port);
    SetComHandshake(port, true);
    ClearComBuffers(port, 'O');
    // a line that fails already here has been told to the user by the port
    if (!WriteComString(port, "\r\f\r")) return SetUpFailed("", port);
    Shell().SerialPortInUse[size_t(port)] = true;
    return true;
}

bool TVeloxOutput::Byte(uint8_t b)
{
    if (failed_) return false;
    failed_ = !WriteComChar(port_, b);
    return !failed_;
}

bool TVeloxOutput::Send(std::string_view bytes)
{
    for (char c : bytes)
        if (!Byte(uint8_t(c))) return false;
    return true;
}

bool TVeloxOutput::Send(std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
        if (!Byte(b)) return false;
    return true;
}
