// The print spooler: a queue of up to 32 print files, each with its title, printer port and kind,
// sent to their printers a few bytes at a time from the program's idle call, so that the user goes on
// working while they print. A printer off line or out of paper pauses it; the user resumes it from
// its settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "slips/spooler_port.h"

struct TSpoolJob {
    std::string FileName;
    std::string Title;  // 8 characters at most
    uint8_t Port = 0;   // 0..2, LPT1..LPT3
    uint8_t Kind = 0;   // (game - 1) x 3 + 0 a report, + 1 a listing, + 2 slips
};

class TSpooler {
public:
    static constexpr int MaxJobs = 32;
    // Bytes sent at most in one poll, and busy answers of the printer before a poll gives up.
    static constexpr size_t BytesPerPoll = 150;
    static constexpr int BusyLimit = 20;
    // The longest a poll keeps the program from the user, waits for a busy printer included.
    static constexpr uint64_t PollTimeLimitMs = 20;

    // Appends the job; with 32 waiting it says so and drops it (false).
    bool AddJob(const std::string& fileName, const std::string& title, uint8_t port, uint8_t kind);
    // The idle call's work: the next bytes of job 1 to its printer.
    void Poll();
    // Empties the queue: the open job is closed (the printer keeps what it has).
    void Clear();

    int JobCount() const { return int(jobs_.size()); }
    const std::vector<TSpoolJob>& Jobs() const { return jobs_; }
    // Of job 1 while it is open.
    bool JobOpen() const { return file_ >= 0; }
    uint64_t FileSize() const { return size_; }
    uint64_t BytesSent() const { return sent_; }
    // Why the spooler stopped itself (a printer off line or out of paper), empty otherwise.
    const std::string& PauseReason() const { return pauseReason_; }

    ~TSpooler();

private:
    bool OpenJob();
    void CloseJob();
    void DropJob(const std::string& message);
    void PauseFor(TSpoolerPortState state, const std::string& reason);

    std::vector<TSpoolJob> jobs_;
    int file_ = -1;
    uint64_t size_ = 0;
    uint64_t sent_ = 0;
    std::unique_ptr<TSpoolerPort> port_;
    // Every byte went to the printer; the print is finishing.
    bool finishing_ = false;
    std::string pauseReason_;
};

// The program's one spooler.
TSpooler& PrintSpooler();

// The bottom-line texts of a printer that stopped the spooler.
extern const char* const SpoolerOffLineMessage;
extern const char* const SpoolerPaperOutMessage;
// Shows a bottom-line message until the user presses a key (which stays for the program); the
// program's own, replaced in tests.
using TSpoolerNotice = std::function<void(const std::string& text)>;
TSpoolerNotice& SpoolerNotice();

// The kind's text in the queue (20 characters): "Prospetto Totocalcio", "Colonne Totip       " ...
std::string SpoolJobKindText(uint8_t kind);
// The lines of the queue window, one a job in queue order: the title padded to 8, " Lpt" + port,
// ":  " and the kind's text; the one line "Nessuna stampa in coda     Lpt1: " when it is empty.
std::vector<std::string> SpoolQueueLines(const TSpooler& spooler);

// The settings of "DgConfiguraSpooler": the mode (0 on, 1 paused, 2 off) from the run records.
uint16_t SpoolerSettingsMode();
// Command 8007: the settings dialog; Mode 1 pauses, 2 switches the spooler off and empties it.
void ExecConfigureSpoolerDialog();
// Command 8006: the queue window.
void ExecSpoolerQueueDialog();
