// The serial link layer of the BBS link: a table of open ports, 29 driver operations reached through
// procedure variables (stubs that answer "no driver" until a driver is installed), error reporting,
// and the closing of every port left open when the program ends. Its driver stands on the serial
// lines of the slip terminals (termios on a tty): ring buffers of the program's own, software
// (XON/XOFF) and hardware (DTR/RTS, CTS/DSR) flow control, served each time an operation is called
// rather than from an interrupt. Nothing in the program opens a port through it: the BBS functions
// are not part of this version.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "slips/serial_device.h"

// The result codes of SerialError; those above 10000 are also given to the port's error procedure.
enum : uint16_t {
    seOk = 0,
    seNoMemory = 8,
    seNoSlot = 2900,
    seOverrun = 2901,
    seParity = 2902,
    seFraming = 2903,
    seCharsLost = 2921,
    seNotEnoughChars = 2922,
    seBufferSize = 8901,
    seNoDriver = 8905,
    seNoUart = 8906,
    seReported = 10000,
    seFlowLimits = 18901,
    seBaudRange = 18903,
    seFlowMode = 18904,
};

// Port options.
enum : uint16_t {
    poRestoreUart = 0x0010,  // at close, the line as it was found
    poClearModem = 0x0020,   // at close, DTR and RTS dropped
    poRaiseLines = 0x0040,   // at open, DTR and RTS raised
    poHighIrq = 0x1000,      // the port's IRQ is on the second interrupt controller
    poDefault = 0x0077,
};

// Parity codes.
enum : uint8_t { lpNone = 0, lpOdd = 1, lpEven = 2, lpMark = 3, lpSpace = 4 };

// Line status bits.
enum : uint8_t {
    lsDataReady = 0x01,
    lsOverrun = 0x02,
    lsParity = 0x04,
    lsFraming = 0x08,
    lsBreak = 0x10,
    lsHoldingEmpty = 0x20,
    lsTransmitterEmpty = 0x40,
};

// The state of a line at open, put back at close.
struct TSavedUart {
    uint8_t Ier = 0, Mcr = 0, Lcr = 0;
    uint16_t Divisor = 0;
    uint8_t FifoStatus = 0;
    uint8_t Vector = 0;
    TSerialLineSetting Line;
    bool Dtr = false, Rts = false;
};

struct TLinkPort;
using TLinkErrorProc = std::function<void(void* data, uint16_t code, TLinkPort* port)>;

struct TLinkPort {
    uint16_t Base = 0;
    uint16_t Options = poDefault;
    uint16_t InSize = 0, InCount = 0, OutSize = 0, OutCount = 0;
    uint16_t Overflow = 0;
    uint16_t XoffLimit = 0, XonLimit = 0;
    uint16_t HwStopLimit = 0, HwGoLimit = 0;
    uint32_t Baud = 0;
    std::vector<uint8_t> InBuf, OutBuf;
    uint16_t InHead = 0, InTail = 0, OutHead = 0, OutTail = 0;
    uint8_t ComIndex = 0, IntVector = 0, Irq = 0, IerShadow = 0, TableSlot = 0, HandlerSlot = 0;
    uint8_t ModemStatus = 0, McrShadow = 0, LineStatus = 0, LcrShadow = 0;
    uint8_t SoftFlow = 0;  // bit 0 input XON/XOFF, bit 1 output XON/XOFF
    bool TxStopped = false, XoffSent = false;
    uint8_t XonChar = 0x11, XoffChar = 0x13;
    bool BreakReceived = false, TxReady = true, Buffered = true, TxIntEnabled = false;
    bool NoIerKick = false;
    uint8_t Parity = lpNone, DataBits = 8, StopBits = 1;
    uint8_t LastChar = 0;
    uint8_t TxBlock = 0;  // 0 sent, 1 a watched modem line not at its level, 2 stopped by XOFF
    uint8_t HwWaitLevel = 0, HwWatchMask = 0, HwLineLevel = 0, HwLineMask = 0;
    bool LinesDropped = false;
    bool ReduceErrors = false;
    uint8_t UartType = 0;
    // Whether the line is served (interrupts enabled, on the UART).
    bool Serving = false;
    TLinkErrorProc ErrorProc;  // empty: the procedure that does nothing
    void* ErrorProcData = nullptr;
    TSavedUart SavedUart;
    std::unique_ptr<TSerialDevice> Device;
};

// The 29 operations, in the order of the layer's procedure variables.
struct TSerialLinkOps {
    std::function<void(TLinkPort*& port, uint8_t comIndex, uint32_t baud, uint8_t parity, uint8_t dataBits,
                       uint8_t stopBits, uint16_t inSize, uint16_t outSize, uint16_t options)>
        OpenPort;
    std::function<void(TLinkPort*& port, uint8_t comIndex, uint16_t inSize, uint16_t outSize)> OpenPortBuffers;
    std::function<void(TLinkPort*& port)> ClosePort;
    std::function<void(TLinkPort* port, uint32_t baud, uint8_t parity, uint8_t dataBits, uint8_t stopBits)> SetLine;
    std::function<void(TLinkPort* port, uint32_t& baud, uint8_t& parity, uint8_t& dataBits, uint8_t& stopBits,
                       bool fromUart)>
        GetLine;
    std::function<void(TLinkPort* port, bool dtr, bool rts)> SetModemControl;
    std::function<void(TLinkPort* port, bool& dtr, bool& rts)> GetModemControl;
    std::function<void(TLinkPort* port, uint8_t& c)> ReadChar;
    std::function<void(TLinkPort* port, uint8_t& c, uint16_t n)> PeekChar;
    std::function<void(TLinkPort* port, uint8_t c)> WriteChar;
    std::function<void(TLinkPort* port)> StartTransmit;
    std::function<bool(TLinkPort* port)> CharAvailable;
    std::function<bool(TLinkPort* port)> CanWrite;
    std::function<void(TLinkPort* port)> SendBreak;
    std::function<void(TLinkPort* port, bool setVector)> EnableInterrupts;
    std::function<void(TLinkPort* port, bool restoreVector)> DisableInterrupts;
    std::function<void(TLinkPort* port, TSavedUart& save)> SaveUart;
    std::function<void(TLinkPort* port, const TSavedUart& save)> RestoreUart;
    std::function<void(uint16_t code, TLinkPort* port)> ReportError;
    std::function<uint8_t(TLinkPort* port)> ReadLineStatus;
    std::function<uint8_t(TLinkPort* port)> GetModemStatus;
    std::function<void(TLinkPort* port, bool enable, uint16_t stopLimit, uint16_t goLimit, uint8_t mode)> SetHardwareFlow;
    std::function<uint8_t(TLinkPort* port)> HardwareFlowState;
    std::function<void(TLinkPort* port, bool enable, uint16_t xoffLimit, uint16_t xonLimit, uint8_t mode)>
        SetSoftwareFlow;
    std::function<uint8_t(TLinkPort* port)> SoftwareFlowState;
    std::function<void(TLinkPort* port, uint8_t xonChar, uint8_t xoffChar, bool resume)> SetFlowChars;
    std::function<void(TLinkPort* port, uint16_t& inFree, uint16_t& outFree, uint16_t& inWaiting, uint16_t& outWaiting)>
        BufferState;
    std::function<void(TLinkPort* port, bool input, bool output)> FlushBuffers;
    std::function<void(uint8_t comIndex, uint16_t base, uint8_t irq, uint8_t vector)> SetPortAddress;
};

TSerialLinkOps& SerialLinkOps();
// The procedure variable of the writer, with WriteChar's signature.
std::function<void(TLinkPort* port, uint8_t c)>& WriteCharHook();
uint16_t& SerialError();

constexpr int LinkPortSlots = 36;
constexpr int LinkHandlerSlots = 8;
// Slots 1..36 at [1..36].
std::array<TLinkPort*, LinkPortSlots + 1>& LinkPortTable();
std::array<bool, LinkHandlerSlots + 1>& HandlerSlotUsed();

// The port address table (COM1..COM8 at 0..7) and the machine setting of COM3 and COM4: 0 PS/2
// addresses, 1 AT addresses, 2 PS/2 on a PS/2 (a PC of today is none), 3 the table as set.
struct TLinkPortAddress {
    uint16_t Base;
    uint8_t Irq;
    uint8_t Vector;
};
std::array<TLinkPortAddress, 8>& LinkPortAddresses();
uint8_t& MachineKind();

// Opens the line of COM1..COM8 (comIndex 0..7): the device STAMPANTI.INI names for COM1..COM4,
// /dev/ttyS4../dev/ttyS7 for the others, unless a test put its own. Null with the reason in error.
using TLinkDeviceOpener = std::function<std::unique_ptr<TSerialDevice>(uint8_t comIndex, std::string& error)>;
TLinkDeviceOpener& LinkDeviceOpener();
// Why the last open found no line.
const std::string& LinkPortProblem();

// The BBS unit's start-up values (not read by anything): the day number of 1 January 1970, two words.
struct TBbsUnitValues {
    uint16_t EpochDay = 0;
    uint16_t Words[2] = {0, 0};
};
TBbsUnitValues& BbsUnitValues();
void InitBbsUnit();
// The layer at start: stubs in every operation, the table cleared, WriteCharHook the stub.
void InitSerialPortUnit();
// The termios driver's operations in place of the stubs.
void InstallUartDriver();
// The end of the program: every port left open is closed through the driver, in slot order.
void CloseAllLinkPorts();
// Serves the line of an open port as the interrupt handler did: the modem lines, what came in (with
// the flow control), what can go out.
void ServeLinkPort(TLinkPort* port);
