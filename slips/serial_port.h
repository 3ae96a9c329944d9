// The serial ports COM1..COM4 of the slip terminals: a table of ports, each with an input and an
// output ring, an optional CTS handshake, and the operations the slip drivers call (detect, open, set
// the line, write, clear, drain, close). COMn is the tty device that STAMPANTI.INI names for it. The
// output waits in the ring and leaves without blocking, from the idle call and from the writer; every
// wait for the line (a full ring, CTS held low, the drain at quit) has a time limit and gives way to
// Esc, with a message that names the port.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "slips/serial_device.h"

constexpr int ComPortCount = 4;

// Bits of a port's status.
constexpr uint8_t csInputEmpty = 0x01;
constexpr uint8_t csInputFull = 0x02;
constexpr uint8_t csOutputEmpty = 0x04;
constexpr uint8_t csOutputFull = 0x08;
constexpr uint8_t csInputOverflow = 0x10;   // a received byte was dropped
constexpr uint8_t csOutputOverflow = 0x20;  // a byte was refused: the wait for the line was given up
constexpr uint8_t csHeldByCts = 0x40;       // the terminal holds CTS low
// Bits of a port's handshake flags.
constexpr uint8_t chCtsHandshake = 0x02;

// A ring of n bytes that holds n bytes: a put advances the head, then stores there; a get advances
// the tail, then reads there; head = tail is full after a put and empty after a get, which the
// status bits tell apart.
struct TComRing {
    std::vector<uint8_t> Buffer;
    uint16_t Head = 0;
    uint16_t Tail = 0;
    uint16_t Size() const { return uint16_t(Buffer.size()); }
};

struct TComPortEntry {
    bool Open = false;
    TComRing Input;
    TComRing Output;
    uint8_t Status = csInputEmpty | csOutputEmpty;
    uint8_t Handshake = 0;
    // The line of the port while it is open (from DetectComPort on).
    std::unique_ptr<TSerialDevice> Device;
    // Why the port could not be found or opened, or why its last wait was given up.
    std::string Problem;
};

// Ports 1..4 at Ports[1..4]; Ports[0] is not used.
struct TComPortTable {
    TComPortEntry Ports[ComPortCount + 1];
};

TComPortTable& ComPortTable();

// "COM1".."COM4".
std::string ComPortName(int port);

// Opens the line of port 1..4: the tty device of the settings file of the data directory, unless a
// test put its own. Null with the reason in error.
using TSerialDeviceOpener = std::function<std::unique_ptr<TSerialDevice>(int port, std::string& error)>;
TSerialDeviceOpener& SerialDeviceOpener();

// How a wait for the line passes: the clock, the pause that keeps reading the keyboard, the words to
// the user. Tests put their own clock and pauses.
struct TSerialWaits {
    // Milliseconds of a monotonic clock.
    std::function<uint64_t()> Now;
    // Waits about ms while the user may press Esc; true when Esc came.
    std::function<bool(unsigned ms)> Pause;
    // Shows while a wait goes on (text) and takes it away (empty text).
    std::function<void(const std::string& text)> Progress;
    // Tells why a wait ended without the line.
    std::function<void(const std::string& text)> Tell;
    // A wait is given up when no byte has left for this long.
    unsigned StallLimitMs = 15000;
    // A wait shows its progress after this long.
    unsigned ProgressAfterMs = 1000;
};

TSerialWaits& SerialWaits();
// The program's own: the monotonic clock, the keyboard read between pauses, a box in the desktop.
TSerialWaits DefaultSerialWaits();

// At start: no port open, no rings, status 5, no handshake. Ports left open are closed.
void InitComPorts();
// Whether the device of the port is there and is a serial line; the line stays with the port for
// OpenComPort.
bool DetectComPort(int port);
// False when the port is open already or its line is not there; otherwise the rings are made, and
// only then is the port open.
bool OpenComPort(int port, uint16_t inSize, uint16_t outSize);
// The speed (50..115200; the nearest rate the line has), the data bits (5..8, else 8), the parity
// letter ("N", "E", "O", "M", "S", either case; else none) and the stop bits (2, else 1); DTR and
// RTS raised, both rings cleared. False (the reason in the entry's Problem) when the line refused.
bool SetComLine(int port, uint32_t baud, uint8_t dataBits, char parity, uint8_t stopBits);
// The CTS handshake: while CTS is low nothing leaves.
void SetComHandshake(int port, bool on);
// "I", "O" or "B" (either case): the input ring, the output ring or both. Clearing the output also
// ends a wait that was given up, so the port takes bytes again.
void ClearComBuffers(int port, char which);
// Queues one byte, waiting while the ring is full. False, and the byte refused, when the wait was
// given up (time limit, Esc, a failing line) or had been given up before: the queued output is then
// dropped, and the port refuses bytes until its output is cleared.
bool WriteComChar(int port, uint8_t ch);
bool WriteComString(int port, std::string_view s);
// Waits until every queued byte has left the program and the line; false when the wait was given up.
bool DrainComOutput(int port);
// Drops DTR and RTS, gives the line back and frees the rings.
void CloseComPort(int port);

// The idle call's share: each open port hands what it can of its output to its line and takes in
// what came; true while some output still waits.
bool PollComPorts();
// Whether some port has output waiting (the event loop then comes back soon).
bool ComOutputWaiting();
// How soon the event loop should come back while output waits.
constexpr int ComPollIntervalMs = 50;
// The bytes in a port's output ring (or input ring) now.
size_t ComRingCount(int port, bool output);

// Fills the start and quit hooks of the slip commands with the table's set-up and the drain and close.
void FillSerialPortHooks();
