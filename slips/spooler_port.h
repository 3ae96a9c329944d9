// The printer as the spooler sees it: a port that takes what it can now and never makes the program
// wait, and says whether it is ready, busy, off line or out of paper. The ports of the settings
// (files, devices, print queues) stand behind it; tests put ports of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class TSpoolerPortState : uint8_t { Ready, Busy, OffLine, PaperOut };

class TSpoolerPort {
public:
    virtual ~TSpoolerPort() = default;
    // Sends what the port takes now of the bytes; accepted says how many. Busy when it takes no more
    // now, OffLine or PaperOut when it cannot print (Failure says why).
    virtual TSpoolerPortState Send(const uint8_t* data, size_t count, size_t& accepted) = 0;
    // Waits at most ms milliseconds for the port to take more.
    virtual void WaitReady(int ms) = 0;
    // Every byte of the job was sent: Ready once the print is complete, Busy while it is still on its
    // way (a print queue's program still running), OffLine when it failed.
    virtual TSpoolerPortState Finish() = 0;
    // The port and where it prints: "LPT2 (/dev/usb/lp0)".
    virtual std::string Describe() const = 0;
    virtual std::string Failure() const = 0;
};

// Opens port 0..2 (LPT1..LPT3) for a job; null with the reason in error.
using TSpoolerPortOpener = std::function<std::unique_ptr<TSpoolerPort>(int port, std::string& error)>;
// The ports of the program's settings; tests put their own.
TSpoolerPortOpener& SpoolerPortOpener();
