// What the tests of the serial ports share: a stand-in line whose other side the test plays (what it
// takes per call, CTS, a failure), the port table with a clock that moves only in the pauses and the
// messages collected, and a pseudo-terminal pair whose other side the test reads.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "slips/serial_port.h"
#include "tv/codepage.h"

// A line whose other side the test plays: what it takes per call, CTS, a failure.
struct TFakeLine : TSerialDevice {
    ~TFakeLine() override
    {
        if (onGone) onGone(*this);
    }
    bool SetLine(const TSerialLineSetting& l) override
    {
        line = l;
        ++lineSets;
        return !refuseLine;
    }
    TSerialLineSetting Line() const override { return line; }
    void SetModemControl(bool d, bool r) override
    {
        dtr = d;
        rts = r;
    }
    void GetModemControl(bool& d, bool& r) const override
    {
        d = dtr;
        r = rts;
    }
    uint8_t ModemStatus() const override { return cts ? msClearToSend | msDataSetReady : msDataSetReady; }
    long WriteSome(const uint8_t* data, size_t count) override
    {
        if (fail) return -1;
        const size_t n = std::min(count, takePerCall);
        sent.append(reinterpret_cast<const char*>(data), n);
        return long(n);
    }
    long ReadSome(uint8_t* data, size_t count) override
    {
        const size_t n = std::min(count, incoming.size());
        std::copy_n(incoming.begin(), n, data);
        incoming.erase(0, n);
        return long(n);
    }
    size_t InputWaiting() const override { return incoming.size(); }
    size_t OutputWaiting() const override { return 0; }
    void Flush(bool, bool output) override { outputFlushes += output; }
    void SendBreak() override {}
    std::string Error() const override { return "/dev/ttyFALSO: errore di ingresso/uscita"; }

    TSerialLineSetting line;
    int lineSets = 0;
    bool refuseLine = false;
    bool dtr = false, rts = false;
    bool cts = true;
    bool fail = false;
    size_t takePerCall = SIZE_MAX;
    std::string sent;
    std::string incoming;
    int outputFlushes = 0;
    std::function<void(const TFakeLine&)> onGone;
};

// The table, the opener and the waits as the test wants them; all given back at the end. The clock
// moves only in the pauses.
struct TSerialFixture {
    TSerialFixture()
    {
        InitComPorts();
        TSerialWaits& w = SerialWaits();
        w.Now = [this] { return clock; };
        w.Pause = [this](unsigned ms) {
            clock += ms;
            ++pauses;
            return onPause ? onPause() : false;
        };
        w.Progress = [this](const std::string& text) { progress.push_back(Cp437ToUtf8(text)); };
        w.Tell = [this](const std::string& text) { told.push_back(Cp437ToUtf8(text)); };
        w.StallLimitMs = 15000;
        w.ProgressAfterMs = 1000;
    }
    ~TSerialFixture()
    {
        InitComPorts();
        SerialWaits() = savedWaits;
        SerialDeviceOpener() = savedOpener;
    }
    TSerialFixture(const TSerialFixture&) = delete;
    TSerialFixture& operator=(const TSerialFixture&) = delete;

    // Port port opens on a fake line; the fixture keeps a look at it.
    TFakeLine* FakeLine(int port)
    {
        auto* line = new TFakeLine();
        SerialDeviceOpener() = [line, port](int p, std::string& error) -> std::unique_ptr<TSerialDevice> {
            if (p != port) {
                error = "nessuna";
                return nullptr;
            }
            return std::unique_ptr<TSerialDevice>(line);
        };
        return line;
    }
    // Open, 9600 8N1 as the slip terminals want it, CTS handshake on.
    TFakeLine* OpenFake(int port, uint16_t outSize)
    {
        TFakeLine* line = FakeLine(port);
        EXPECT_TRUE(OpenComPort(port, 256, outSize));
        EXPECT_TRUE(SetComLine(port, 9600, 8, 'N', 1));
        SetComHandshake(port, true);
        return line;
    }

    TSerialWaits savedWaits = SerialWaits();
    TSerialDeviceOpener savedOpener = SerialDeviceOpener();
    uint64_t clock = 0;
    int pauses = 0;
    std::function<bool()> onPause;
    std::vector<std::string> told;
    std::vector<std::string> progress;
};

struct TPty {
    TPty()
    {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        path = name;
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~TPty()
    {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    std::string ReadAll() const
    {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
        return got;
    }
    termios Termios() const
    {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }

    int master = -1, slave = -1;
    std::string path;
};
