// The print spooler, its settings and its queue.
#include "slips/print_spooler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/run_records.h"
#include "slips/print_services.h"
#include "slips/printer_port.h"
#include "slips/spooler.h"
#include "tv/clock.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/driver.h"
#include "tv/list_box.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/message_line.h"
#include "ui/resources.h"
#include "ui/string_collections.h"

// Keeps a queue of print files and sends the first one to its printer in small pieces, each poll
// going on from the byte count the last one reached. A job is opened when its turn comes, sent,
// then finished at the port, and only after that does it leave the queue. A file that cannot be
// read loses its place in the queue, while a printer that stops sets the shared Paused flag, and
// polls do nothing until the settings dialog or Clear lifts it.
const char* const SpoolerOffLineMessage = "Stampante Spooler spenta o off-line : riattiva la stampante e poi lo spooler !";
const char* const SpoolerPaperOutMessage = "Stampante Spooler senza carta : riattiva la stampante e poi lo spooler !";

namespace {

// The bell, the message on the bottom line, and a wait for the key that takes it away; the key (a
// mouse press too) stays for the program.
void ShowSpoolerNotice(const std::string& text)
{
    Beep();
    TDriver* driver = CurrentDriver();
    // Without a driver or an application no key can arrive, so the bell is all there is.
    if (!driver || !TProgram::Application) return;
    SetBottomMessage(text);
    // The same buffer is swapped twice: here the message goes onto the screen and the old line
    // into the buffer, and after the key the old line comes back.
    SwapBottomLine(MessageLineBuffer);
    for (;;) {
        TEvent event;
        if (!driver->PollEvent(event, 100)) continue;
        if (event.What == evKeyDown || event.What == evMouseDown) {
            if (event.What == evKeyDown) TProgram::Application->PutEvent(event);
            break;
        }
    }
    SwapBottomLine(MessageLineBuffer);
}

}  // namespace

TSpoolerNotice& SpoolerNotice()
{
    static TSpoolerNotice notice = ShowSpoolerNotice;
    return notice;
}

TSpooler& PrintSpooler()
{
    static TSpooler spooler;
    return spooler;
}

TSpooler::~TSpooler()
{
    CloseJob();
}

bool TSpooler::AddJob(const std::string& fileName, const std::string& title, uint8_t port, uint8_t kind)
{
    if (JobCount() >= MaxJobs) {
        PrintError("Non posso aggiungere un'altra stampa allo Spooler: 32 stampe in attesa.");
        return false;
    }
    jobs_.push_back({fileName, title.substr(0, 8), port, kind});
    return true;
}

// Can run with nothing open, since Clear and the destructor call it in any state. It leaves the
// queue alone; whoever calls it decides whether the job goes.
void TSpooler::CloseJob()
{
    if (file_ >= 0) ::close(file_);
    file_ = -1;
    port_.reset();
    size_ = 0;
    sent_ = 0;
    finishing_ = false;
}

void TSpooler::DropJob(const std::string& message)
{
    CloseJob();
    if (!jobs_.empty()) jobs_.erase(jobs_.begin());
    // The box comes last, when the job is already closed and out of the queue, so a poll made
    // while it is open would not meet that job again.
    PrintError(message);
}

void TSpooler::PauseFor(TSpoolerPortState state, const std::string& reason)
{
    // Set before the notice, which waits for a key, so that a poll made meanwhile returns at once.
    SpoolerState().Paused = true;
    pauseReason_ = reason;
    std::string text = state == TSpoolerPortState::PaperOut ? SpoolerPaperOutMessage : SpoolerOffLineMessage;
    // the port and its target where the line has room for them
    const std::string where = port_ ? port_->Describe() : std::string();
    text = Utf8ToCp437(text);
    // The two blanks between the texts count as well. The paper message has 72 characters, so a
    // screen of 80 columns has room for a description of at most 6.
    if (!where.empty() && TProgram::Application && int(text.size() + 2 + where.size()) <= TProgram::Application->Size.x)
        text += "  " + where;
    SpoolerNotice()(text);
}

bool TSpooler::OpenJob()
{
    const TSpoolJob& job = jobs_.front();
    const int fd = ::open(job.FileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // Saved first, because close may change errno before the message is built.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        DropJob("Non posso leggere il file "_cp + job.FileName + " dello Spooler: "_cp + SystemErrorReason(error) +
                ". La stampa è tolta dalla coda."_cp);
        return false;
    }
    file_ = fd;
    size_ = uint64_t(st.st_size);
    sent_ = 0;
    finishing_ = false;
    std::string error;
    port_ = SpoolerPortOpener()(job.Port, error);
    if (!port_) {
        // a printer that cannot be opened now may be there later: the job waits for the user
        PauseFor(TSpoolerPortState::OffLine, error);
        ::close(file_);
        // With no file open, the first poll after the pause calls OpenJob again, which tries the
        // port anew and starts from byte 0.
        file_ = -1;
        return false;
    }
    return true;
}

void TSpooler::Poll()
{
    if (SpoolerState().Paused || jobs_.empty()) return;
    if (file_ < 0 && !OpenJob()) return;
    const uint64_t start = ClockMs();
    size_t sentNow = 0;
    int busy = 0;
    uint8_t buffer[BytesPerPoll];
    while (!finishing_ && sentNow < BytesPerPoll && sent_ < size_) {
        const size_t want = size_t(std::min<uint64_t>(BytesPerPoll - sentNow, size_ - sent_));
        ssize_t got;
        do {
            // Reads at the count of accepted bytes, so what the printer did not take is read
            // again. If it takes 60 of 150, the next round asks for at most 90 bytes from offset
            // 60.
            got = ::pread(file_, buffer, want, off_t(sent_));
        } while (got < 0 && errno == EINTR);
        // A read of 0 bytes means the file became shorter than it was when opened; errno says
        // nothing then, so EIO stands in for the reason.
        if (got <= 0) {
            DropJob("Non posso leggere il file "_cp + jobs_.front().FileName + " dello Spooler: "_cp +
                    SystemErrorReason(got < 0 ? errno : EIO) + ". La stampa è tolta dalla coda."_cp);
            return;
        }
        size_t accepted = 0;
        const TSpoolerPortState state = port_->Send(buffer, size_t(got), accepted);
        // Counted before the state is examined: after a pause the job, still open, goes on behind
        // the last byte the printer took.
        sent_ += accepted;
        sentNow += accepted;
        if (state == TSpoolerPortState::OffLine || state == TSpoolerPortState::PaperOut) {
            PauseFor(state, port_->Failure());
            return;
        }
        if (accepted < size_t(got)) {
            // Only partly accepted sends in a row add to busy, as a full one resets it. The
            // twentieth, or the time limit, ends this poll, and the next one goes on from sent_.
            if (++busy >= BusyLimit || ClockMs() - start >= PollTimeLimitMs) return;
            port_->WaitReady(1);
        } else {
            busy = 0;
        }
    }
    if (sent_ < size_) return;
    // From here on, later polls skip the sending and only ask the port to finish again, also after
    // a pause. An empty file comes here on its first poll.
    finishing_ = true;
    const TSpoolerPortState state = port_->Finish();
    if (state == TSpoolerPortState::Busy) return;
    if (state != TSpoolerPortState::Ready) {
        PauseFor(state, port_->Failure());
        return;
    }
    CloseJob();
    jobs_.erase(jobs_.begin());
}

void TSpooler::Clear()
{
    CloseJob();
    jobs_.clear();
    pauseReason_.clear();
    // Emptying the queue also lifts a pause, so a job added later is not held back by an old
    // printer failure.
    SpoolerState().Paused = false;
}

std::string SpoolJobKindText(uint8_t kind)
{
    static const char* const games[] = {"Totocalcio", "Totip", "Enalotto", "Totogol", "Tris", "Lotto"};
    static const char* const parts[] = {"Prospetto ", "Colonne ", "Schedine "};
    if (kind >= 18) return std::string(20, ' ');
    // The remainder picks the part and the quotient the game: kind 7 gives 1 and 2, "Colonne
    // Enalotto", padded with 4 blanks to 20. The limit of 18 above is six games times three parts.
    std::string text = std::string(parts[kind % 3]) + games[kind / 3];
    text.resize(20, ' ');
    return text;
}

std::vector<std::string> SpoolQueueLines(const TSpooler& spooler)
{
    std::vector<std::string> lines;
    for (const TSpoolJob& job : spooler.Jobs()) {
        std::string title = job.Title.substr(0, 8);
        title.resize(8, ' ');
        lines.push_back(title + " Lpt" + std::to_string(job.Port + 1) + ":  " + SpoolJobKindText(job.Kind));
    }
    if (lines.empty()) lines.push_back("Nessuna stampa in coda     Lpt1: ");
    return lines;
}

uint16_t SpoolerSettingsMode()
{
    // Before the run records exist the mode reads as 2, off.
    if (!RunRecordsBuilt()) return 2;
    const auto& r = RunRecords().SpoolerSettings;
    return uint16_t(r[0] | (r[1] << 8));
}

void ExecConfigureSpoolerDialog()
{
    if (!RunRecordsBuilt()) return;
    auto& record = RunRecords().SpoolerSettings;
    TSpoolerState& state = SpoolerState();
    if (state.Paused) {
        // A pause the spooler made itself is not in the settings yet, so it is written there for
        // the dialog to show mode 1. It stays written even when the dialog is cancelled.
        record[0] = 1;
        record[1] = 0;
    }
    // The dialog works on a copy, so Cancel leaves the settings as they were before it opened.
    auto data = record;
    if (ExecResourceDialog("DgConfiguraSpooler", data.data(), data.size()) == cmCancel) return;
    record = data;
    const uint16_t mode = SpoolerSettingsMode();
    // Mode 0 takes the pause away and the next poll goes on with the open job where it stopped.
    state.Paused = mode == 1;
    if (mode == 2) PrintSpooler().Clear();
}

void ExecSpoolerQueueDialog()
{
    TUnsortedStringCollection lines(10, 2);
    for (const std::string& line : SpoolQueueLines(PrintSpooler())) lines.InsertStr(line);
    // why the spooler stopped, in lines as wide as the list
    if (SpoolerState().Paused && !PrintSpooler().PauseReason().empty()) {
        constexpr size_t width = 54;
        std::string line = "In pausa:"_cp;
        size_t from = 0;
        const std::string& reason = PrintSpooler().PauseReason();
        while (from < reason.size()) {
            size_t end = reason.find(' ', from);
            if (end == std::string::npos) end = reason.size();
            // a word longer than a line (a path) goes in pieces
            for (size_t at = from; at < end; at += width - 2) {
                const std::string piece = reason.substr(at, std::min(end - at, width - 2));
                if (line.size() + 1 + piece.size() > width) {
                    lines.InsertStr(line);
                    line = " ";
                }
                line += " " + piece;
            }
            // Steps over the blank; after the last word it lies past the end and stops the loop.
            from = end + 1;
        }
        lines.InsertStr(line);
    }
    TListBoxRec rec{&lines, 0};
    ExecResourceDialog("DgVediSpooler", &rec, sizeof rec);
}
