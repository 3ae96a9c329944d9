// The Velox II/III slip terminal on COM1..COM3 as every game's Velox driver uses it: the COM port of
// the game's slip printer, the serial set-up made the first time a run prints to a port, and the
// sending of a print's bytes, which ends at the first byte the line refused.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/game.h"

// The rings of a Velox port and its line.
constexpr uint16_t VeloxInputRingSize = 256;
constexpr uint16_t VeloxOutputRingSize = 32768;
constexpr uint32_t VeloxBaud = 9600;

// The text lines of the records every game's Velox driver sends: a slip's ("NAME SK: n (Lit. cost)"),
// the receipt's ("NAME, count SCH. PER cost LIT. - first - last"), from the print being made; and
// the 38 characters of the calibration record's title.
std::string VeloxSlipText(int32_t slip);
std::string VeloxReceiptText(int32_t firstSlip, int32_t lastSlip);
constexpr std::string_view VeloxCalibrationTitle = "TARATURA - PROVA DI STAMPA            ";
static_assert(VeloxCalibrationTitle.size() == 38);

// The COM port 1..3 of the game's slip printer (its slip port 3..5); 0 when that is a parallel port.
int VeloxComPort(TGame game);

// ComPortUsed: the port was set up in this run; the quit sends what it still holds and closes it.
bool ComPortUsed(int port);

// Makes port 1..3 ready for a print. The first time in the run: the serial set-up (the line found and
// opened with rings of 256 and 32768 bytes, 9600 baud 8N1, the CTS handshake, the output ring cleared,
// CR FF CR sent), and the port marked used only once all of it succeeded. Later: an output that an
// earlier print gave up is cleared, so the port takes bytes again. False, after the error box ("La
// porta COMn: non esiste.", "Non riesco ad aprire la porta COMn:" with the system's reason), when the
// port is not there or does not open; the port is then let go and the next print tries again.
bool PrepareVeloxPort(int port);

// The bytes of one print to the terminal: each goes into the port's output ring, which the line
// empties as it takes them (the idle call sends the rest after the driver). The first byte refused
// (the wait for the line given up, which the user has been told) ends the sending: nothing after it
// is sent, and Failed() says so.
class TVeloxOutput {
public:
    explicit TVeloxOutput(int port) : port_(port) {}

    bool Byte(uint8_t b);
    bool Send(std::string_view bytes);
    bool Send(std::initializer_list<uint8_t> bytes);
    bool Failed() const { return failed_; }

private:
    int port_;
    bool failed_ = false;
};
