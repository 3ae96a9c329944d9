// The slip terminals' serial ports: the table, the rings, the waits for the line.
#include "slips/serial_port.h"

#include <unistd.h>

#include <algorithm>
#include <new>

#include "slips/printer_port.h"
#include "slips/slip_commands.h"
#include "tv/clock.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/window.h"
#include "ui/long_message_box.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// The longest a wait pauses before it tries the line again.
constexpr unsigned PauseStepMs = 50;

bool ValidPort(int port)
{
    return port >= 1 && port <= ComPortCount;
}

// Null for a number out of range and for a port that is not open. An entry returned here has a
// Device, since OpenComPort sets Open only after DetectComPort succeeded and both are reset
// together; the callers use it unchecked.
TComPortEntry* OpenEntry(int port)
{
    if (!ValidPort(port)) return nullptr;
    TComPortEntry& e = ComPortTable().Ports[port];
    return e.Open ? &e : nullptr;
}

bool RingPut(TComRing& r, uint8_t& status, uint8_t emptyBit, uint8_t fullBit, uint8_t ch)
{
    // Head is the place of the last byte put and Tail that of the last byte taken. They are equal
    // both when the ring is empty and when it is full, so only the status bits tell the two apart.
    // With size 4 and both at 0, four bytes go to 1, 2, 3 and 0; Head meets Tail again and the
    // full bit is set.
    if ((status & fullBit) || r.Size() == 0) return false;
    r.Head = uint16_t((r.Head + 1) % r.Size());
    r.Buffer[r.Head] = ch;
    status &= uint8_t(~emptyBit);
    if (r.Head == r.Tail) status |= fullBit;
    return true;
}

size_t RingCount(const TComRing& r, uint8_t status, uint8_t emptyBit, uint8_t fullBit)
{
    if (status & emptyBit) return 0;
    if (status & fullBit) return r.Size();
    // Adding the size keeps the difference from going below zero: size 4, Head 1 and Tail 3 give
    // (1 + 4 - 3) % 4 = 2.
    return size_t((r.Head + r.Size() - r.Tail) % r.Size());
}

// Takes n bytes from the tail (n at most the count).
void RingDrop(TComRing& r, uint8_t& status, uint8_t emptyBit, uint8_t fullBit, size_t n)
{
    // Without this return a full ring, where Tail equals Head, would be marked empty although
    // nothing was taken.
    if (n == 0) return;
    r.Tail = uint16_t((r.Tail + n) % r.Size());
    status &= uint8_t(~fullBit);
    if (r.Tail == r.Head) status |= emptyBit;
}

void ClearOutputRing(TComPortEntry& e)
{
    // Clearing csOutputOverflow as well is what lets the port take bytes again after GiveUp.
    e.Output.Head = e.Output.Tail = 0;
    e.Status = uint8_t((e.Status & ~(csOutputFull | csOutputOverflow)) | csOutputEmpty);
}

void ClearInputRing(TComPortEntry& e)
{
    e.Input.Head = e.Input.Tail = 0;
    e.Status = uint8_t((e.Status & ~(csInputFull | csInputOverflow)) | csInputEmpty);
}

void UpdateHold(TComPortEntry& e)
{
    // The line is asked anew each time; without the handshake the port is never held.
    const bool held = (e.Handshake & chCtsHandshake) && e.Device && !(e.Device->ModemStatus() & msClearToSend);
    if (held)
        e.Status |= csHeldByCts;
    else
        e.Status &= uint8_t(~csHeldByCts);
}

// Hands the line what it takes of the output ring; false when the line failed.
bool SendSome(TComPortEntry& e)
{
    if (!e.Device) return true;
    UpdateHold(e);
    // Being held is no failure: the bytes stay in the ring, and the time limit of WaitForLine ends
    // a hold that lasts too long.
    if (e.Status & csHeldByCts) return true;
    uint8_t chunk[512];
    while (!(e.Status & csOutputEmpty)) {
        const size_t count = std::min(RingCount(e.Output, e.Status, csOutputEmpty, csOutputFull), sizeof chunk);
        // The oldest byte stands one past Tail. The bytes are copied out because they may wrap
        // around the end of the ring.
        for (size_t i = 0; i < count; ++i) chunk[i] = e.Output.Buffer[(e.Output.Tail + 1 + i) % e.Output.Size()];
        const long took = e.Device->WriteSome(chunk, count);
        if (took < 0) {
            e.Problem = e.Device->Error();
            return false;
        }
        // Only what the device took leaves the ring; the rest is offered again on a later call.
        RingDrop(e.Output, e.Status, csOutputEmpty, csOutputFull, size_t(took));
        // A short count means the device is busy. Leaving here also keeps a count of 0 from
        // looping forever.
        if (size_t(took) < count) break;
    }
    return true;
}

// What came in goes into the input ring; what finds it full is dropped and noted.
void TakeInput(TComPortEntry& e)
{
    if (!e.Device) return;
    uint8_t chunk[256];
    // Reading goes on even when the ring is full, so the device's own queue is emptied too. The
    // overflow bit stays until the input is cleared.
    for (;;) {
        const long n = e.Device->ReadSome(chunk, sizeof chunk);
        if (n <= 0) return;
        for (long i = 0; i < n; ++i)
            if (!RingPut(e.Input, e.Status, csInputEmpty, csInputFull, chunk[i])) e.Status |= csInputOverflow;
    }
}

size_t BytesLeft(const TComPortEntry& e)
{
    // Counts both the ring and the bytes the device has taken but not sent.
    return RingCount(e.Output, e.Status, csOutputEmpty, csOutputFull) + (e.Device ? e.Device->OutputWaiting() : 0);
}

// How a wait ended: the condition held, nothing left within the limit, Esc was pressed, or the
// line reported an error. GiveUp turns the last three into a message.
enum class TWaitEnd { Done, Stalled, Escaped, Failed };

// Waits until done() holds, sending meanwhile; the time limit counts from the last byte that left.
template <class Done>
TWaitEnd WaitForLine(int port, TComPortEntry& e, Done done)
{
    // Each round sends, then tests the condition, then the time limit, and pauses last, so a line
    // that is ready at once costs no pause.
    TSerialWaits& w = SerialWaits();
    const uint64_t start = w.Now();
    uint64_t lastProgress = start;
    size_t lastLeft = BytesLeft(e);
    bool shown = false;
    TWaitEnd end = TWaitEnd::Done;
    for (;;) {
        if (!SendSome(e)) {
            end = TWaitEnd::Failed;
            break;
        }
        if (done()) break;
        const uint64_t now = w.Now();
        const size_t left = BytesLeft(e);
        // Moving bytes from the ring to the device leaves this sum as it is, so only bytes that
        // really went out restart the time limit.
        if (left < lastLeft) lastProgress = now;
        lastLeft = left;
        if (now - lastProgress >= w.StallLimitMs) {
            end = TWaitEnd::Stalled;
            break;
        }
        // Counted from the start of the wait, not from the last progress, so a slow line that
        // keeps moving shows the notice too.
        if (!shown && now - start >= w.ProgressAfterMs && w.Progress) {
            w.Progress("Invio dei dati alla porta "_cp + ComPortName(port) + ": in corso.   Esc interrompe."_cp);
            shown = true;
        }
        if (w.Pause(PauseStepMs)) {
            end = TWaitEnd::Escaped;
            break;
        }
    }
    // The empty text takes the notice down.
    if (shown) w.Progress("");
    return end;
}

// The wait ended without the line: the user is told, the queued output dropped, and the port refuses
// bytes until its output is cleared.
void GiveUp(int port, TComPortEntry& e, TWaitEnd end, bool atQuit)
{
    const std::string name = ComPortName(port);
    const bool held = (e.Status & csHeldByCts) != 0;
    // Rounded up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
    const std::string seconds = std::to_string((SerialWaits().StallLimitMs + 999) / 1000);
    std::string text;
    switch (end) {
    case TWaitEnd::Stalled:
        text = "Il terminale sulla porta "_cp + name + (held ? " non è pronto da "_cp : " non riceve dati da "_cp) +
               seconds + " secondi: controlla che sia acceso e collegato."_cp;
        break;
    case TWaitEnd::Escaped: text = "Invio alla porta "_cp + name + " interrotto."_cp; break;
    default: text = "Errore sulla porta "_cp + name + ": "_cp + e.Problem + "."; break;
    }
    text += atQuit ? " I dati non ancora inviati sono persi."_cp : " L'invio è interrotto."_cp;
    // Only now, since the default case above still needs the device's own error from Problem.
    e.Problem = text;
    ClearOutputRing(e);
    if (e.Device) e.Device->Flush(false, true);
    // This must follow ClearOutputRing, which clears the bit. While it is set, WriteComChar and
    // DrainComOutput return false at once, so the user does not sit through the same wait for each
    // further byte.
    e.Status |= csOutputOverflow;
    if (SerialWaits().Tell) SerialWaits().Tell(text);
}

// A box in the desktop while a wait goes on.
class TSerialWaitBox {
public:
    void Show(const std::string& text)
    {
        // At most one box stands at a time; an empty text only removes it.
        Hide();
        if (text.empty() || !TProgram::Desktop) return;
        const int width = std::max<int>(40, int(text.size()) + 6);
        window_ = new TWindow(TRect(0, 0, width, 5), "Attendi...", wnNoNumber);
        window_->Flags &= uint8_t(~(wfMove | wfGrow | wfClose | wfZoom));
        window_->Palette = wpGrayWindow;
        window_->Options |= ofCentered;
        window_->Insert(new TStaticText(TRect(3, 2, width - 3, 3), text));
        TProgram::Desktop->Insert(window_);
        // The wait does not return to the program's event loop, so the box is drawn and pushed to
        // the screen here.
        window_->DrawView();
        if (TProgram::Application) TProgram::Application->Flush();
    }
    void Hide()
    {
        if (!window_) return;
        // The window leaves its owner's list before it is deleted, or the desktop would keep a
        // pointer to it.
        if (window_->Owner) window_->Owner->Delete(window_);
        delete window_;
        window_ = nullptr;
        if (TProgram::Application) TProgram::Application->Flush();
    }

private:
    TWindow* window_ = nullptr;
};

}  // namespace

TComPortTable& ComPortTable()
{
    static TComPortTable table;
    return table;
}

std::string ComPortName(int port)
{
    return "COM" + std::to_string(port);
}

TSerialDeviceOpener& SerialDeviceOpener()
{
    static TSerialDeviceOpener opener = [](int port, std::string& error) -> std::unique_ptr<TSerialDevice> {
        const TPrinterPortSettings settings = LoadPrinterPortSettings(Shell().ProgramDir);
        // The settings count from 0 and the ports from 1, so COM1 is element 0. DetectComPort has
        // checked the number before it calls the opener.
        const TSerialPortSetting& s = settings.SerialPorts[size_t(port - 1)];
        if (!s.Problem.empty()) {
            error = "L'impostazione di "_cp + ComPortName(port) + " in " + std::string(PrinterPortsFileName) +
                    " non è valida: "_cp + s.Problem;
            return nullptr;
        }
        return TTtyDevice::Open(s.Device, error);
    };
    return opener;
}

TSerialWaits DefaultSerialWaits()
{
    TSerialWaits w;
    w.Now = [] { return ClockMs(); };
    w.Pause = [](unsigned ms) {
        TDriver* driver = CurrentDriver();
        // Without a driver or application there are no keys to read: this is a plain sleep, and
        // Esc cannot end the wait.
        if (!driver || !TProgram::Application) {
            ::usleep(ms * 1000);
            return false;
        }
        // the keys read meanwhile are dropped: the program is busy with the line
        const uint64_t end = ClockMs() + ms;
        for (uint64_t now = ClockMs(); now < end; now = ClockMs()) {
            TEvent e;
            // Waits for a key no longer than what is left of the pause. Esc ends it early with
            // true, which WaitForLine takes as the user giving up.
            if (driver->PollEvent(e, int(end - now)) && e.What == evKeyDown && e.KeyCode == kbEsc) return true;
        }
        return false;
    };
    // Shared because a std::function may be copied: all copies then work on the one box and its
    // window.
    auto box = std::make_shared<TSerialWaitBox>();
    w.Progress = [box](const std::string& text) { box->Show(text); };
    w.Tell = [](const std::string& text) { LongMessageBox(text, mfError | mfOKButton); };
    return w;
}

TSerialWaits& SerialWaits()
{
    static TSerialWaits waits = DefaultSerialWaits();
    return waits;
}

void InitComPorts()
{
    for (TComPortEntry& e : ComPortTable().Ports) {
        // DTR and RTS are dropped while the device still exists; the assignment below destroys it,
        // along with any output still queued.
        if (e.Device) e.Device->SetModemControl(false, false);
        e = TComPortEntry();
    }
}

bool DetectComPort(int port)
{
    if (!ValidPort(port)) return false;
    TComPortEntry& e = ComPortTable().Ports[port];
    // A device found earlier is kept and not opened a second time. Detecting alone does not make
    // the port open for writing.
    if (e.Device) return true;
    std::string error;
    e.Device = SerialDeviceOpener()(port, error);
    if (!e.Device) {
        e.Problem = error;
        return false;
    }
    e.Problem.clear();
    return true;
}

bool OpenComPort(int port, uint16_t inSize, uint16_t outSize)
{
    if (!ValidPort(port)) return false;
    TComPortEntry& e = ComPortTable().Ports[port];
    // A port already open is refused, so its rings and queued bytes are not reset.
    if (e.Open || !DetectComPort(port)) return false;
    try {
        // At least one byte, because ring positions are taken modulo the size.
        e.Input.Buffer.assign(std::max<uint16_t>(inSize, 1), 0);
        e.Output.Buffer.assign(std::max<uint16_t>(outSize, 1), 0);
    } catch (const std::bad_alloc&) {
        e.Input.Buffer.clear();
        e.Output.Buffer.clear();
        e.Problem = "Memoria insufficiente per la porta "_cp + ComPortName(port) + ".";
        return false;
    }
    e.Input.Head = e.Input.Tail = e.Output.Head = e.Output.Tail = 0;
    e.Status = csInputEmpty | csOutputEmpty;
    e.Handshake = 0;
    // Set last, when the device, the rings and the status are all ready for the functions that
    // rely on OpenEntry.
    e.Open = true;
    return true;
}

bool SetComLine(int port, uint32_t baud, uint8_t dataBits, char parity, uint8_t stopBits)
{
    TComPortEntry* e = OpenEntry(port);
    if (!e) return false;
    TSerialLineSetting line;
    // Also keeps the division below from dividing by zero.
    baud = std::clamp<uint32_t>(baud, 50, 115200);
    // the rate the divisor of the UART's clock gives, then the nearest the line has
    const uint32_t divisor = (115200 + baud / 2) / baud;
    // For 50000 the divisor is (115200 + 25000) / 50000 = 2, which gives 57600.
    line.Baud = 115200 / std::max<uint32_t>(divisor, 1);
    line.DataBits = dataBits >= 5 && dataBits <= 8 ? dataBits : 8;
    switch (parity) {
    case 'E': case 'e': line.Parity = 'E'; break;
    case 'O': case 'o': line.Parity = 'O'; break;
    case 'M': case 'm': line.Parity = 'M'; break;
    case 'S': case 's': line.Parity = 'S'; break;
    default: line.Parity = 'N'; break;
    }
    line.StopBits = stopBits == 2 ? 2 : 1;
    // SetLine replaces the whole setting, so a handshake switched on earlier must be carried over.
    line.HardwareFlow = (e->Handshake & chCtsHandshake) != 0;
    const bool ok = e->Device->SetLine(line);
    if (!ok) e->Problem = e->Device->Error();
    e->Device->SetModemControl(true, true);
    // Clears both directions, and with them the refusal left by GiveUp.
    ClearComBuffers(port, 'B');
    return ok;
}

void SetComHandshake(int port, bool on)
{
    TComPortEntry* e = OpenEntry(port);
    if (!e) return;
    if (on)
        e->Handshake |= chCtsHandshake;
    else
        e->Handshake &= uint8_t(~chCtsHandshake);
    // Starting from the line as it stands keeps the speed and framing.
    TSerialLineSetting line = e->Device->Line();
    line.HardwareFlow = on;
    if (!e->Device->SetLine(line)) e->Problem = e->Device->Error();
    // Brings the hold bit up to date at once; with the handshake off it is cleared.
    UpdateHold(*e);
}

void ClearComBuffers(int port, char which)
{
    TComPortEntry* e = OpenEntry(port);
    if (!e) return;
    // Clearing this bit makes the letter upper case: 'i' (0x69) becomes 'I' (0x49). Any letter but
    // I, O and B clears nothing.
    const char w = char(which & ~0x20);
    const bool input = w == 'I' || w == 'B';
    const bool output = w == 'O' || w == 'B';
    if (input) ClearInputRing(*e);
    if (output) ClearOutputRing(*e);
    if (input || output) e->Device->Flush(input, output);
}

bool WriteComChar(int port, uint8_t ch)
{
    TComPortEntry* e = OpenEntry(port);
    if (!e) return false;
    if (e->Status & csOutputOverflow) return false;
    if (e->Status & csOutputFull) {
        // One try without a wait first: often the device has room and WaitForLine is not needed.
        SendSome(*e);
        if (e->Status & csOutputFull) {
            // Room for one byte is enough; the rest of the ring may still be waiting.
            const TWaitEnd end = WaitForLine(port, *e, [e] { return !(e->Status & csOutputFull); });
            if (end != TWaitEnd::Done) {
                GiveUp(port, *e, end, false);
                return false;
            }
        }
    }
    // The ring has room at this point, so the result need not be checked.
    RingPut(e->Output, e->Status, csOutputEmpty, csOutputFull, ch);
    // the writer sends as it goes, as the line takes it
    if (!SendSome(*e)) {
        GiveUp(port, *e, TWaitEnd::Failed, false);
        return false;
    }
    return true;
}

bool WriteComString(int port, std::string_view s)
{
    // Stops at the first byte refused; those before it may already be on the line.
    for (char c : s)
        if (!WriteComChar(port, uint8_t(c))) return false;
    return true;
}

bool DrainComOutput(int port)
{
    TComPortEntry* e = OpenEntry(port);
    if (!e) return false;
    if (e->Status & csOutputOverflow) return false;
    // Waits for the device's own queue as well as the ring, since closing the port would cut off
    // what is still in either.
    const TWaitEnd end = WaitForLine(port, *e, [e] { return BytesLeft(*e) == 0; });
    if (end != TWaitEnd::Done) {
        GiveUp(port, *e, end, true);
        return false;
    }
    return true;
}

void CloseComPort(int port)
{
    if (!ValidPort(port)) return;
    TComPortEntry& e = ComPortTable().Ports[port];
    // Nothing is sent here: output that matters must go through DrainComOutput first.
    if (e.Device) e.Device->SetModemControl(false, false);
    e = TComPortEntry();
}

bool PollComPorts()
{
    bool waiting = false;
    for (int port = 1; port <= ComPortCount; ++port) {
        TComPortEntry* e = OpenEntry(port);
        if (!e) continue;
        TakeInput(*e);
        if (!(e->Status & csOutputEmpty) && !SendSome(*e)) {
            GiveUp(port, *e, TWaitEnd::Failed, false);
            // A failed port does not keep the others from being served.
            continue;
        }
        // Only the rings count here, not what the devices still have to send.
        waiting = waiting || !(e->Status & csOutputEmpty);
    }
    return waiting;
}

bool ComOutputWaiting()
{
    for (int port = 1; port <= ComPortCount; ++port)
        if (const TComPortEntry* e = OpenEntry(port); e && !(e->Status & csOutputEmpty)) return true;
    return false;
}

size_t ComRingCount(int port, bool output)
{
    const TComPortEntry* e = OpenEntry(port);
    if (!e) return 0;
    return output ? RingCount(e->Output, e->Status, csOutputEmpty, csOutputFull)
                  : RingCount(e->Input, e->Status, csInputEmpty, csInputFull);
}

void FillSerialPortHooks()
{
    SlipCommands().InitSerialPortTable = InitComPorts;
    SlipCommands().DrainAndCloseSerialPort = [](int port) {
        // The port is closed whether or not the drain succeeded.
        DrainComOutput(port);
        CloseComPort(port);
    };
}
