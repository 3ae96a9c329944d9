// The serial link layer and its driver on the tty lines.
#include "gadgets/serial_link.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "core/dates.h"
#include "slips/printer_port.h"
#include "ui/shell_state.h"

namespace {

// Offers serial ports through SerialLinkOps, a table of functions. InitSerialPortUnit fills it
// with stubs that answer "no driver", and InstallUartDriver puts the working functions over them,
// so the two run in that order. An open port has an input and an output ring, which no interrupt
// or thread serves: ServeLinkPort, called by the reading, writing and state functions, drains the
// device into one ring and sends from the other. A caller must therefore keep calling. Outcomes go
// to SerialError, one value shared by all ports.
constexpr uint16_t MinBuffer = 10;
constexpr uint16_t MaxBuffer = 65521;
constexpr uint8_t McrDtr = 0x01, McrRts = 0x02, McrOut2 = 0x08;

// Holds the words of the last device that could not be opened; the next opening that gets its
// device clears them.
std::string& Problem()
{
    static std::string problem;
    return problem;
}

constexpr std::array<TLinkPortAddress, 8> AtAddresses = {{
    {0x3F8, 4, 0x0C}, {0x2F8, 3, 0x0B}, {0x3E8, 4, 0x0C}, {0x2E8, 3, 0x0B},
    {0x4220, 3, 0x0B}, {0x4228, 3, 0x0B}, {0x5220, 3, 0x0B}, {0x5228, 3, 0x0B},
}};

char ParityLetter(uint8_t code)
{
    static constexpr char letters[] = {'N', 'O', 'E', 'M', 'S'};
    return code < 5 ? letters[code] : 'N';
}

uint8_t ParityCode(char letter)
{
    switch (letter) {
    case 'O': return lpOdd;
    case 'E': return lpEven;
    case 'M': return lpMark;
    case 'S': return lpSpace;
    default: return lpNone;
    }
}

// Packs the line format as the UART's line control register has it: data bits less 5 in bits 0 and
// 1, two stop bits in bit 2, parity above. Seven data bits, even parity and one stop bit give 0x02
// | 0x18 = 0x1A. Data bits outside 5 to 8 count as 8.
uint8_t LcrOf(uint8_t parity, uint8_t dataBits, uint8_t stopBits)
{
    static constexpr uint8_t parityBits[] = {0x00, 0x08, 0x18, 0x28, 0x38};
    const uint8_t data = dataBits >= 5 && dataBits <= 8 ? uint8_t(dataBits - 5) : 3;
    return uint8_t((parity < 5 ? parityBits[parity] : 0) | data | (stopBits == 2 ? 0x04 : 0x00));
}

// Goes through the table instead of setting SerialError directly, so that the installed
// ReportError can also call the port's own error procedure.
void Report(uint16_t code, TLinkPort* port)
{
    SerialLinkOps().ReportError(code, port);
}

// ---------------------------------------------------------------- the stubs

template <class R, class... A>
std::function<R(A...)> Stub(std::function<R(A...)>&)
{
    // The parameter of Stub serves only to deduce the types. The function made here ignores its
    // arguments, leaves those passed by reference as they were and returns a zero value, so
    // CharAvailable answers false without a driver.
    return [](A...) -> R {
        SerialError() = seNoDriver;
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

// ---------------------------------------------------------------- the driver

void PutModemControl(TLinkPort* p)
{
    // Only DTR and RTS reach the device; OUT2 exists in the shadow alone.
    if (p->Device) p->Device->SetModemControl(p->McrShadow & McrDtr, p->McrShadow & McrRts);
}

bool WatchedLinesBlock(const TLinkPort* p)
{
    // The exclusive or marks the lines that differ from the awaited level and the mask keeps the
    // watched ones. With CTS watched and awaited high, a low CTS blocks; with an empty mask
    // nothing does.
    return ((p->ModemStatus ^ p->HwWaitLevel) & p->HwWatchMask) != 0;
}

// Sends what may leave the output ring now.
void TryTransmit(TLinkPort* p)
{
    while (p->OutCount > 0) {
        // Asked again before each run, since the loop may hand over several. TxBlock keeps the
        // cause, 1 for a modem line and 2 for software flow, and HardwareFlowStateOf relies on the
        // 1.
        if (WatchedLinesBlock(p)) {
            p->TxBlock = 1;
            return;
        }
        if (p->SoftFlow & 0x02) {
            p->TxBlock = 2;
            if (p->TxStopped) return;
        }
        p->TxIntEnabled = true;
        // the bytes that lie together in the ring go in one hand-over
        const size_t run = std::min<size_t>(p->OutCount, p->OutSize - p->OutTail);
        const long took = p->Device ? p->Device->WriteSome(p->OutBuf.data() + p->OutTail, run) : 0;
        // The device takes nothing now: the bytes stay in the ring, and the next ServeLinkPort
        // tries again.
        if (took <= 0) return;
        p->TxBlock = 0;
        p->OutCount = uint16_t(p->OutCount - took);
        // With a ring of 100, the tail at 90 and 30 bytes waiting, the first run is 10 bytes and
        // brings the tail to 0; the next round sends the other 20.
        p->OutTail = uint16_t((p->OutTail + took) % p->OutSize);
    }
    p->TxIntEnabled = false;
}

// A byte sent ahead of the ring (XON, XOFF).
void SendNow(TLinkPort* p, uint8_t c)
{
    if (p->Device) p->Device->WriteSome(&c, 1);
}

void TakeChar(TLinkPort* p, uint8_t c)
{
    p->LastChar = c;
    // While software flow governs the output, XON and XOFF are taken out here, before the ring,
    // and so are never read as data. Without bit 1 they are ordinary bytes.
    if (p->SoftFlow & 0x02) {
        if (c == p->XoffChar) {
            p->TxStopped = true;
            return;
        }
        if (c == p->XonChar) {
            p->TxStopped = false;
            if (p->OutCount > 0) TryTransmit(p);
            return;
        }
    }
    // Tested before the byte is stored: XOFF goes out when a byte finds XoffLimit others waiting.
    // XoffSent keeps the following bytes from sending it again.
    if ((p->SoftFlow & 0x01) && p->InCount >= p->XoffLimit && !p->XoffSent) {
        p->XoffSent = true;
        SendNow(p, p->XoffChar);
    }
    if (p->HwLineMask != 0 && p->InCount >= p->HwStopLimit && !p->LinesDropped) {
        // The exclusive or drops the lines whichever level means ready, and DoReadChar raises them
        // with the same operation. LinesDropped must change along with it, or a second toggle
        // would turn the meaning round.
        p->McrShadow ^= p->HwLineMask;
        p->LinesDropped = true;
        PutModemControl(p);
    }
    if (p->InCount < p->InSize) {
        p->InBuf[p->InHead] = c;
        ++p->InCount;
        p->InHead = uint16_t((p->InHead + 1) % p->InSize);
    } else {
        // A full ring keeps its older bytes and drops the new one; the count makes a later
        // DoReadChar report lost characters.
        ++p->Overflow;
    }
}

void ReadModemStatus(TLinkPort* p)
{
    if (!p->Device) return;
    // Only the four level bits come from the device; the change bits below are worked out by
    // comparing them with the levels of the previous call.
    const uint8_t lines = p->Device->ModemStatus() & 0xF0;
    uint8_t changes = uint8_t(p->ModemStatus & 0x0B);
    const uint8_t moved = uint8_t((lines ^ p->ModemStatus) & 0xF0);
    if (moved & msClearToSend) changes |= 0x01;
    if (moved & msDataSetReady) changes |= 0x02;
    if (moved & msCarrierDetect) changes |= 0x08;
    // the ring indicator's trailing edge
    if ((p->ModemStatus & msRingIndicator) && !(lines & msRingIndicator)) changes |= 0x04;
    p->ModemStatus = uint8_t(lines | changes);
}

uint8_t HardwareFlowStateOf(const TLinkPort* p)
{
    // 0 means no hardware flow control, 1 that it is on and nothing is held, 2 that sending is
    // held by the other side, 3 that this side has dropped its lines, 4 both.
    if (p->HwLineMask == 0 && p->HwWatchMask == 0) return 0;
    const bool blocked = p->TxBlock == 1;
    if (p->LinesDropped && blocked) return 4;
    if (blocked) return 2;
    if (p->LinesDropped) return 3;
    return 1;
}

void DoSetLine(TLinkPort* p, uint32_t baud, uint8_t parity, uint8_t dataBits, uint8_t stopBits)
{
    SerialError() = seOk;
    if (!p) return;
    // A rate of 0 means "leave the rate alone" and passes. The check comes before any field is
    // written, so a refused rate leaves the port unchanged.
    if (baud != 0 && (baud < 110 || baud > 115200)) {
        Report(seBaudRange, p);
        return;
    }
    if (baud != 0) p->Baud = baud;
    p->LcrShadow = LcrOf(parity, dataBits, stopBits);
    p->Parity = parity < 5 ? parity : uint8_t(lpNone);
    p->DataBits = dataBits >= 5 && dataBits <= 8 ? dataBits : 8;
    p->StopBits = stopBits == 2 ? 2 : 1;
    if (!p->Device) return;
    // Starts from the device's present setting, so that fields not assigned below keep their
    // values.
    TSerialLineSetting line = p->Device->Line();
    // the rate of the divisor 115200 div Baud, then the line's nearest
    const uint32_t divisor = 115200 / std::max<uint32_t>(p->Baud, 1);
    // Whole-number division rounds the rate to one a UART can make: 9600 gives divisor 12 and
    // stays 9600, while 50000 gives divisor 2 and becomes 57600.
    line.Baud = 115200 / std::max<uint32_t>(divisor, 1);
    line.Parity = ParityLetter(p->Parity);
    line.DataBits = p->DataBits;
    line.StopBits = p->StopBits;
    // the flow control is the driver's own, on its rings
    line.HardwareFlow = line.SoftwareFlowIn = line.SoftwareFlowOut = false;
    p->Device->SetLine(line);
    if (baud != 0) ReadModemStatus(p);
}

void DoGetLine(TLinkPort* p, uint32_t& baud, uint8_t& parity, uint8_t& dataBits, uint8_t& stopBits, bool fromUart)
{
    SerialError() = seOk;
    if (!p) return;
    if (fromUart && p->Device) {
        const TSerialLineSetting line = p->Device->Line();
        // The same rounding as in DoSetLine. A device rate of 0, or one above 115200 such as
        // 230400, gives divisor 0 and is told as 115200.
        const uint32_t divisor = line.Baud ? 115200 / line.Baud : 0;
        p->Baud = divisor ? 115200 / divisor : 115200;
        p->DataBits = line.DataBits;
        p->StopBits = line.StopBits;
        p->Parity = ParityCode(line.Parity);
    }
    baud = p->Baud;
    parity = p->Parity;
    dataBits = p->DataBits;
    stopBits = p->StopBits;
}

void DoSaveUart(TLinkPort* p, TSavedUart& save)
{
    if (!p) return;
    save.Ier = p->IerShadow;
    save.Mcr = p->McrShadow;
    save.Lcr = p->LcrShadow;
    save.Vector = p->IntVector;
    save.FifoStatus = 0;
    if (p->Device) {
        save.Line = p->Device->Line();
        save.Divisor = uint16_t(save.Line.Baud ? 115200 / save.Line.Baud : 0);
        p->Device->GetModemControl(save.Dtr, save.Rts);
    }
}

void DoRestoreUart(TLinkPort* p, const TSavedUart& save)
{
    if (!p) return;
    p->IerShadow = save.Ier;
    p->McrShadow = save.Mcr;
    p->LcrShadow = save.Lcr;
    if (p->Device) {
        p->Device->SetLine(save.Line);
        p->Device->SetModemControl(save.Dtr, save.Rts);
    }
    ReadModemStatus(p);
}

// Switches on no real interrupt: it sets the shadows and flags as a UART driver would have them.
// What counts is Serving, without which ServeLinkPort leaves the port alone.
void DoEnableInterrupts(TLinkPort* p, bool)
{
    if (!p) return;
    p->IerShadow = 0x0D;
    p->Irq = LinkPortAddresses()[p->ComIndex].Irq;
    if (p->Irq >= 8)
        p->Options |= poHighIrq;
    else
        p->Options &= uint16_t(~poHighIrq);
    ReadModemStatus(p);
    p->McrShadow |= McrOut2;
    p->TxReady = true;
    p->TxIntEnabled = false;
    p->Serving = true;
}

// Stops the serving only; what lies in the rings stays there.
void DoDisableInterrupts(TLinkPort* p, bool)
{
    if (!p) return;
    p->McrShadow &= uint8_t(~McrOut2);
    p->IerShadow = 0;
    ReadModemStatus(p);
    p->Serving = false;
}

void FreePort(TLinkPort*& port)
{
    // the caller's pointer may be the table's slot itself
    TLinkPort* p = port;
    port = nullptr;
    // The slot is emptied only when it still holds this very port, so an entry that has since
    // passed to another port survives.
    if (p->TableSlot >= 1 && p->TableSlot <= LinkPortSlots && LinkPortTable()[p->TableSlot] == p)
        LinkPortTable()[p->TableSlot] = nullptr;
    if (p->HandlerSlot >= 1 && p->HandlerSlot <= LinkHandlerSlots) HandlerSlotUsed()[p->HandlerSlot] = false;
    delete p;
}

// Serving stops first, the line is put back while the device is still there, and the port is freed
// last, which also sets the caller's pointer to null.
void DoClosePort(TLinkPort*& p)
{
    SerialError() = seOk;
    if (!p) return;
    DoDisableInterrupts(p, false);
    if (p->Options & poRestoreUart)
        DoRestoreUart(p, p->SavedUart);
    else
        p->McrShadow &= uint8_t(~McrOut2);
    // Comes after the restore, so that with both options set the lines end low whatever levels
    // were saved.
    if (p->Options & poClearModem) {
        p->McrShadow = 0;
        PutModemControl(p);
    }
    FreePort(p);
}

void DoOpenPortBuffers(TLinkPort*& port, uint8_t comIndex, uint16_t inSize, uint16_t outSize)
{
    SerialError() = seOk;
    port = nullptr;
    // A port number above 7 is reported under the same code as a bad buffer size, and the caller's
    // pointer is already null.
    if (inSize < MinBuffer || inSize > MaxBuffer || outSize < MinBuffer || outSize > MaxBuffer || comIndex > 7) {
        Report(seBufferSize, nullptr);
        return;
    }
    // Owns the port until the release below: an early return frees the rings and the device, and
    // nothing has been entered in the tables yet.
    std::unique_ptr<TLinkPort> p;
    try {
        p = std::make_unique<TLinkPort>();
        p->InBuf.assign(inSize, 0);
        p->OutBuf.assign(outSize, 0);
    } catch (const std::bad_alloc&) {
        Report(seNoMemory, nullptr);
        return;
    }
    // COM3 and COM4 follow the machine setting; a PC of today is no PS/2
    std::array<TLinkPortAddress, 8>& table = LinkPortAddresses();
    // Kind 3 means that SetPortAddress has given an address for one of these two ports, so the
    // table is left as it stands.
    if ((comIndex == 2 || comIndex == 3) && MachineKind() != 3) {
        if (MachineKind() == 0)
            table[comIndex] = comIndex == 2 ? TLinkPortAddress{0x3220, 3, 0x0B} : TLinkPortAddress{0x3228, 3, 0x0B};
        else
            table[comIndex] = AtAddresses[comIndex];
    }
    p->Base = table[comIndex].Base;
    p->IntVector = table[comIndex].Vector;
    p->ComIndex = comIndex;
    std::string error;
    // The opener goes by the port number alone; the address and vector taken from the table are
    // just recorded in the port.
    p->Device = LinkDeviceOpener()(comIndex, error);
    if (!p->Device) {
        Problem() = error;
        Report(seNoUart, nullptr);
        return;
    }
    Problem().clear();
    // Must come before the port touches the line or the modem lines, since this is the state that
    // closing with poRestoreUart puts back.
    DoSaveUart(p.get(), p->SavedUart);
    // Slots count from 1, so 0 can stand for "none free".
    int slot = 0, handler = 0;
    for (int i = 1; i <= LinkPortSlots && !slot; ++i)
        if (!LinkPortTable()[i]) slot = i;
    for (int i = 1; i <= LinkHandlerSlots && !handler; ++i)
        if (!HandlerSlotUsed()[i]) handler = i;
    if (!slot || !handler) {
        Report(seNoSlot, nullptr);
        return;
    }
    p->TableSlot = uint8_t(slot);
    p->HandlerSlot = uint8_t(handler);
    p->InSize = inSize;
    p->OutSize = outSize;
    p->Options = poDefault;
    p->UartType = 4;
    uint32_t baud;
    uint8_t parity, data, stops;
    // Takes the rate and format from the device, so a port opened without DoSetLine works with the
    // setting it found.
    DoGetLine(p.get(), baud, parity, data, stops, true);
    p->LcrShadow = 0;
    bool dtr = false, rts = false;
    p->Device->GetModemControl(dtr, rts);
    p->McrShadow = uint8_t((dtr ? McrDtr : 0) | (rts ? McrRts : 0));
    p->LcrShadow = LcrOf(parity, data, stops);
    p->Irq = table[comIndex].Irq;
    // From here the caller's pointer and the table slot hold the same port; it must be freed
    // through FreePort, which clears both, and not with a bare delete.
    port = p.release();
    LinkPortTable()[slot] = port;
    HandlerSlotUsed()[handler] = true;
    DoDisableInterrupts(port, false);
    DoEnableInterrupts(port, true);
}

void DoOpenPort(TLinkPort*& port, uint8_t comIndex, uint32_t baud, uint8_t parity, uint8_t dataBits, uint8_t stopBits,
                uint16_t inSize, uint16_t outSize, uint16_t options)
{
    DoOpenPortBuffers(port, comIndex, inSize, outSize);
    if (!port) return;
    DoSetLine(port, baud, parity, dataBits, stopBits);
    if (SerialError() != seOk) {
        // Closing sets SerialError to seOk, so the code is put aside and written back for the
        // caller.
        const uint16_t code = SerialError();
        DoClosePort(port);
        SerialError() = code;
        return;
    }
    // poHighIrq follows from the port's interrupt number, so it is kept from the port and ignored
    // in the caller's options.
    port->Options = uint16_t((options & ~poHighIrq) | (port->Options & poHighIrq));
    const bool raise = (options & poRaiseLines) != 0;
    port->McrShadow = uint8_t(McrOut2 | (raise ? McrDtr | McrRts : 0));
    PutModemControl(port);
}

void DoReadChar(TLinkPort* p, uint8_t& c)
{
    SerialError() = seOk;
    if (!p) return;
    ServeLinkPort(p);
    if (p->InCount == 0) {
        c = 0xFF;
        // The error procedure gets the code raised by seReported; the caller then finds the plain
        // code, whatever the report left in SerialError.
        Report(seReported + seNotEnoughChars, p);
        SerialError() = seNotEnoughChars;
        return;
    }
    c = p->InBuf[p->InTail];
    p->InTail = uint16_t((p->InTail + 1) % p->InSize);
    --p->InCount;
    uint16_t code = 0;
    // One read reports one error, overrun before parity before framing, and clears all three
    // flags. Lost characters are told only when there is no such error; otherwise Overflow stands
    // until a later read.
    if (p->LineStatus & lsOverrun)
        code = seOverrun;
    else if (p->LineStatus & lsParity)
        code = seParity;
    else if (p->LineStatus & lsFraming)
        code = seFraming;
    p->LineStatus &= uint8_t(~(lsOverrun | lsParity | lsFraming));
    if (code == 0 && p->Overflow != 0) {
        code = seCharsLost;
        p->Overflow = 0;
    }
    if (code != 0) Report(uint16_t(code + seReported), p);
    // The gap between the limits keeps the lines from flickering at each byte: with 200 and 100,
    // they drop when a byte finds 200 waiting and return when a read leaves 99.
    if (p->HwLineMask != 0 && p->LinesDropped && p->InCount < p->HwGoLimit) {
        p->McrShadow ^= p->HwLineMask;
        PutModemControl(p);
        p->LinesDropped = false;
    }
    if (p->SoftFlow != 0 && p->XoffSent && p->InCount < p->XonLimit) {
        p->XoffSent = false;
        SendNow(p, p->XonChar);
    }
}

void DoPeekChar(TLinkPort* p, uint8_t& c, uint16_t n)
{
    SerialError() = seOk;
    if (!p) return;
    ServeLinkPort(p);
    // n counts from 1, the byte that the next read would give. With a ring of 100, the tail at 95
    // and n 8, the place is (95 + 7) % 100 = 2.
    if (n == 0 || n > p->InCount) {
        c = 0xFF;
        Report(seReported + seNotEnoughChars, p);
        SerialError() = seNotEnoughChars;
        return;
    }
    c = p->InBuf[(p->InTail + n - 1) % p->InSize];
}

void DoStartTransmit(TLinkPort* p)
{
    if (p && p->TxReady) TryTransmit(p);
}

void DoWriteChar(TLinkPort* p, uint8_t c)
{
    SerialError() = seOk;
    if (!p) return;
    // Serving first may free room in the output ring, and it picks up an XOFF or a changed line
    // before the new byte is queued.
    ServeLinkPort(p);
    if (p->Buffered) {
        if (p->OutCount < p->OutSize) {
            p->OutBuf[p->OutHead] = c;
            p->OutHead = uint16_t((p->OutHead + 1) % p->OutSize);
            ++p->OutCount;
            DoStartTransmit(p);
            return;
        }
    } else if (p->Device && p->Device->WriteSome(&c, 1) == 1) {
        return;
    }
    // Reached when the ring is full or when an unbuffered device did not take the byte. The call
    // does not wait, and the byte is not kept.
    Report(seReported + seCharsLost, p);
}

void DoSetHardwareFlow(TLinkPort* p, bool enable, uint16_t stopLimit, uint16_t goLimit, uint8_t mode)
{
    SerialError() = seOk;
    if (!p) return;
    if (!enable) {
        p->HwLineMask = p->HwWatchMask = 0;
        return;
    }
    if (mode == 0) {
        Report(seFlowMode, p);
        return;
    }
    // The limits concern only the lines this side drops, bits 0 and 1, so a mode that just watches
    // passes with any limits. Otherwise 10 <= goLimit <= stopLimit <= InSize must hold.
    if ((mode & 0x03) && (stopLimit < 10 || stopLimit > p->InSize || goLimit < 10 || goLimit > stopLimit)) {
        Report(seFlowLimits, p);
        return;
    }
    p->HwWatchMask = p->HwWaitLevel = 0;
    // Bits 2 and 3 choose the watched lines, and the bit four places higher inverts each: mode
    // 0x04 waits for DSR high, 0x44 for DSR low.
    if (mode & 0x04) {
        p->HwWatchMask |= msDataSetReady;
        if (!(mode & 0x40)) p->HwWaitLevel |= msDataSetReady;
    }
    if (mode & 0x08) {
        p->HwWatchMask |= msClearToSend;
        if (!(mode & 0x80)) p->HwWaitLevel |= msClearToSend;
    }
    p->HwLineMask = p->HwLineLevel = 0;
    // HwLineLevel holds the level that means "ready" for each line driven here, high unless bit 4
    // or 5 inverts it; DoFlushBuffers needs it to bring the lines back.
    if (mode & 0x01) {
        p->HwLineMask |= McrDtr;
        if (!(mode & 0x10)) p->HwLineLevel |= McrDtr;
    }
    if (mode & 0x02) {
        p->HwLineMask |= McrRts;
        if (!(mode & 0x20)) p->HwLineLevel |= McrRts;
    }
    p->HwStopLimit = stopLimit;
    p->HwGoLimit = goLimit;
}

void DoSetSoftwareFlow(TLinkPort* p, bool enable, uint16_t xoffLimit, uint16_t xonLimit, uint8_t mode)
{
    SerialError() = seOk;
    if (!p) return;
    if (!enable) {
        p->SoftFlow = 0;
        return;
    }
    // Bit 0 sends XOFF and XON for the input ring, bit 1 obeys those that arrive. Only bit 0 uses
    // the limits, so only then are they checked.
    if ((mode & 0x01) && (xoffLimit < 10 || xoffLimit > p->InSize || xonLimit < 10 || xonLimit > xoffLimit)) {
        Report(seFlowLimits, p);
        return;
    }
    p->SoftFlow = mode & 0x03;
    p->XoffLimit = xoffLimit;
    p->XonLimit = xonLimit;
    p->TxStopped = p->XoffSent = false;
}

void DoFlushBuffers(TLinkPort* p, bool input, bool output)
{
    if (!p) return;
    if (input) {
        p->InTail = p->InHead;
        p->InCount = 0;
        if (p->Device) p->Device->Flush(true, false);
        if (p->LinesDropped) {
            // Lines under flow control go back to their ready level; a line outside the mask keeps
            // its state from the shadow.
            const bool dtr = (p->HwLineMask & McrDtr) ? (p->HwLineLevel & McrDtr) : (p->McrShadow & McrDtr);
            const bool rts = (p->HwLineMask & McrRts) ? (p->HwLineLevel & McrRts) : (p->McrShadow & McrRts);
            SerialLinkOps().SetModemControl(p, dtr, rts);
            p->LinesDropped = false;
        }
        // The other side is waiting for XON, and an emptied ring brings no read that would send
        // it, so it goes out here.
        if (p->SoftFlow != 0 && p->XoffSent) {
            p->XoffSent = false;
            SerialLinkOps().WriteChar(p, p->XonChar);
        }
    }
    if (output) {
        p->OutTail = p->OutHead;
        p->OutCount = 0;
        if (p->Device) p->Device->Flush(false, true);
    }
}

}  // namespace

// ---------------------------------------------------------------- the layer

uint16_t& SerialError()
{
    static uint16_t error = seOk;
    return error;
}

// Made at first use, like the other shared values here, so that code running before main can
// already reach it.
TSerialLinkOps& SerialLinkOps()
{
    static TSerialLinkOps ops;
    return ops;
}

std::function<void(TLinkPort* port, uint8_t c)>& WriteCharHook()
{
    static std::function<void(TLinkPort*, uint8_t)> hook;
    return hook;
}

std::array<TLinkPort*, LinkPortSlots + 1>& LinkPortTable()
{
    static std::array<TLinkPort*, LinkPortSlots + 1> table{};
    return table;
}

std::array<bool, LinkHandlerSlots + 1>& HandlerSlotUsed()
{
    static std::array<bool, LinkHandlerSlots + 1> used{};
    return used;
}

std::array<TLinkPortAddress, 8>& LinkPortAddresses()
{
    static std::array<TLinkPortAddress, 8> table = AtAddresses;
    return table;
}

uint8_t& MachineKind()
{
    static uint8_t kind = 2;
    return kind;
}

TLinkDeviceOpener& LinkDeviceOpener()
{
    // Numbers below SerialPortCount take their device from the printer port settings in the
    // program directory; higher ones go to /dev/ttyS with the same number. A setting with a
    // problem ends the opening instead of falling back on that name.
    static TLinkDeviceOpener opener = [](uint8_t comIndex, std::string& error) -> std::unique_ptr<TSerialDevice> {
        std::string device = "/dev/ttyS" + std::to_string(comIndex);
        if (comIndex < SerialPortCount) {
            const TSerialPortSetting s = LoadPrinterPortSettings(Shell().ProgramDir).SerialPorts[comIndex];
            if (!s.Problem.empty()) {
                error = s.Problem;
                return nullptr;
            }
            device = s.Device;
        }
        return TTtyDevice::Open(device, error);
    };
    return opener;
}

const std::string& LinkPortProblem()
{
    return Problem();
}

TBbsUnitValues& BbsUnitValues()
{
    static TBbsUnitValues values;
    return values;
}

void InitBbsUnit()
{
    BbsUnitValues() = TBbsUnitValues();
    BbsUnitValues().EpochDay = DateToDayNumber(1, 1, 1970);
}

void InitSerialPortUnit()
{
    TSerialLinkOps& ops = SerialLinkOps();
    ops.OpenPort = Stub(ops.OpenPort);
    ops.OpenPortBuffers = Stub(ops.OpenPortBuffers);
    ops.ClosePort = Stub(ops.ClosePort);
    ops.SetLine = Stub(ops.SetLine);
    ops.GetLine = Stub(ops.GetLine);
    ops.SetModemControl = Stub(ops.SetModemControl);
    ops.GetModemControl = Stub(ops.GetModemControl);
    ops.ReadChar = Stub(ops.ReadChar);
    ops.PeekChar = Stub(ops.PeekChar);
    ops.WriteChar = Stub(ops.WriteChar);
    ops.StartTransmit = Stub(ops.StartTransmit);
    ops.CharAvailable = Stub(ops.CharAvailable);
    ops.CanWrite = Stub(ops.CanWrite);
    ops.SendBreak = Stub(ops.SendBreak);
    ops.EnableInterrupts = Stub(ops.EnableInterrupts);
    ops.DisableInterrupts = Stub(ops.DisableInterrupts);
    ops.SaveUart = Stub(ops.SaveUart);
    ops.RestoreUart = Stub(ops.RestoreUart);
    // ReportError has no stub: it only records the code
    ops.ReportError = [](uint16_t code, TLinkPort*) { SerialError() = code; };
    ops.ReadLineStatus = Stub(ops.ReadLineStatus);
    ops.GetModemStatus = Stub(ops.GetModemStatus);
    ops.SetHardwareFlow = Stub(ops.SetHardwareFlow);
    ops.HardwareFlowState = Stub(ops.HardwareFlowState);
    ops.SetSoftwareFlow = Stub(ops.SetSoftwareFlow);
    ops.SoftwareFlowState = Stub(ops.SoftwareFlowState);
    ops.SetFlowChars = Stub(ops.SetFlowChars);
    ops.BufferState = Stub(ops.BufferState);
    ops.FlushBuffers = Stub(ops.FlushBuffers);
    ops.SetPortAddress = Stub(ops.SetPortAddress);
    // A copy of the function, not a link to the table entry: whoever replaces ops.WriteChar must
    // set the hook again, as InstallUartDriver does.
    WriteCharHook() = ops.WriteChar;
    // The entries are forgotten, not closed, so this must run while no port is open.
    LinkPortTable().fill(nullptr);
    HandlerSlotUsed().fill(false);
    SerialError() = seOk;
}

void ServeLinkPort(TLinkPort* p)
{
    if (!p || !p->Serving || !p->Device) return;
    // The order matters: fresh line levels first, then the input, then the output, so that a
    // dropped line or an XOFF just received already holds back the sending below.
    ReadModemStatus(p);
    uint8_t chunk[256];
    for (;;) {
        const long n = p->Device->ReadSome(chunk, sizeof chunk);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) TakeChar(p, chunk[i]);
    }
    if (p->OutCount > 0) TryTransmit(p);
}

void InstallUartDriver()
{
    // the exit handler: made after the table, so that it goes before it
    struct TExitHandler {
        ~TExitHandler() { CloseAllLinkPorts(); }
    };
    // Static objects go in reverse order of their making, so the port table must have been used
    // before this line runs; InitSerialPortUnit does that.
    static TExitHandler exitHandler;
    TSerialLinkOps& ops = SerialLinkOps();
    ops.OpenPort = DoOpenPort;
    ops.OpenPortBuffers = DoOpenPortBuffers;
    ops.ClosePort = DoClosePort;
    ops.SetLine = DoSetLine;
    ops.GetLine = DoGetLine;
    ops.SetModemControl = [](TLinkPort* p, bool dtr, bool rts) {
        if (!p) return;
        p->McrShadow = uint8_t(McrOut2 | (dtr ? McrDtr : 0) | (rts ? McrRts : 0));
        PutModemControl(p);
    };
    ops.GetModemControl = [](TLinkPort* p, bool& dtr, bool& rts) {
        if (!p) return;
        if (p->Device) p->Device->GetModemControl(dtr, rts);
        p->McrShadow = uint8_t((p->McrShadow & McrOut2) | (dtr ? McrDtr : 0) | (rts ? McrRts : 0));
    };
    ops.ReadChar = DoReadChar;
    ops.PeekChar = DoPeekChar;
    ops.WriteChar = DoWriteChar;
    ops.StartTransmit = DoStartTransmit;
    ops.CharAvailable = [](TLinkPort* p) {
        if (!p) return false;
        ServeLinkPort(p);
        return p->InCount > 0;
    };
    ops.CanWrite = [](TLinkPort* p) {
        if (!p) return false;
        ServeLinkPort(p);
        // An unbuffered port can write once the device has nothing left to send; one without a
        // device answers true.
        return p->Buffered ? p->OutCount < p->OutSize : !p->Device || p->Device->OutputWaiting() == 0;
    };
    ops.SendBreak = [](TLinkPort* p) {
        if (p && p->Device) p->Device->SendBreak();
    };
    ops.EnableInterrupts = DoEnableInterrupts;
    ops.DisableInterrupts = DoDisableInterrupts;
    ops.SaveUart = DoSaveUart;
    ops.RestoreUart = DoRestoreUart;
    ops.ReportError = [](uint16_t code, TLinkPort* p) {
        // Set before the error procedure runs, so that it can read the code. ReduceErrors
        // afterwards keeps the last four digits: 12345 would become 2345.
        SerialError() = code;
        if (p && p->ErrorProc) p->ErrorProc(p->ErrorProcData, code, p);
        if (p && p->ReduceErrors) SerialError() = code % 10000;
    };
    ops.ReadLineStatus = [](TLinkPort* p) -> uint8_t {
        if (!p) return 0;
        ServeLinkPort(p);
        // The error flags are carried over until a read clears them; the ready and empty bits are
        // worked out anew from the device at each call.
        uint8_t status = uint8_t(p->LineStatus & (lsOverrun | lsParity | lsFraming | lsBreak));
        if (p->Device && p->Device->InputWaiting() > 0) status |= lsDataReady;
        if (!p->Device || p->Device->OutputWaiting() == 0) status |= lsHoldingEmpty | lsTransmitterEmpty;
        p->LineStatus = status;
        return status;
    };
    ops.GetModemStatus = [](TLinkPort* p) -> uint8_t {
        if (!p) return 0;
        ServeLinkPort(p);
        const uint8_t status = p->ModemStatus;
        // the change bits are kept until read
        p->ModemStatus &= 0xF0;
        return status;
    };
    ops.SetHardwareFlow = DoSetHardwareFlow;
    ops.HardwareFlowState = [](TLinkPort* p) -> uint8_t { return p ? HardwareFlowStateOf(p) : 0; };
    ops.SetSoftwareFlow = DoSetSoftwareFlow;
    ops.SoftwareFlowState = [](TLinkPort* p) -> uint8_t {
        if (!p || p->SoftFlow == 0) return 0;
        if (p->XoffSent && p->TxStopped) return 4;
        if (p->XoffSent) return 3;
        if (p->TxStopped) return 2;
        return 1;
    };
    ops.SetFlowChars = [](TLinkPort* p, uint8_t xon, uint8_t xoff, bool resume) {
        if (!p) return;
        if (resume && p->TxStopped) {
            p->TxStopped = false;
            if (p->OutCount > 0) DoStartTransmit(p);
        }
        // Equal characters are ignored without an error: TakeChar tests XOFF first, so such a
        // character could stop the output but never resume it.
        if (xon != xoff) {
            p->XonChar = xon;
            p->XoffChar = xoff;
        }
    };
    ops.BufferState = [](TLinkPort* p, uint16_t& inFree, uint16_t& outFree, uint16_t& inWaiting, uint16_t& outWaiting) {
        if (!p) return;
        ServeLinkPort(p);
        inFree = uint16_t(p->InSize - p->InCount);
        outFree = uint16_t(p->OutSize - p->OutCount);
        inWaiting = p->InCount;
        outWaiting = p->OutCount;
    };
    ops.FlushBuffers = DoFlushBuffers;
    ops.SetPortAddress = [](uint8_t comIndex, uint16_t base, uint8_t irq, uint8_t vector) {
        if (comIndex > 7) return;
        TLinkPortAddress& a = LinkPortAddresses()[comIndex];
        if (base != 0) a.Base = base;
        if (irq != 0) {
            a.Irq = irq;
            // The PC's usual mapping: IRQ 4 gives vector 0x0C, IRQ 10 gives 10 + 0x68 = 0x72. With
            // only a vector given, the lines below go the other way.
            if (vector == 0) a.Vector = uint8_t(irq <= 7 ? irq + 8 : irq + 0x68);
        }
        if (vector != 0) {
            a.Vector = vector;
            if (irq == 0) a.Irq = uint8_t(vector <= 0x0F ? vector - 8 : vector - 0x68);
        }
        // Marks the addresses of COM3 and COM4 as set by the caller, so that DoOpenPortBuffers
        // does not put its own over them.
        if (comIndex == 2 || comIndex == 3) MachineKind() = 3;
    };
    WriteCharHook() = ops.WriteChar;
}

void CloseAllLinkPorts()
{
    for (int slot = 1; slot <= LinkPortSlots; ++slot) {
        // A reference to the slot itself: closing through it sets the slot to null, which is what
        // the last test in the loop looks at.
        TLinkPort*& p = LinkPortTable()[slot];
        if (!p) continue;
        if (SerialLinkOps().ClosePort)
            SerialLinkOps().ClosePort(p);
        else
            FreePort(p);
        // a stub that closed nothing: the port goes all the same
        if (p) FreePort(p);
    }
}
