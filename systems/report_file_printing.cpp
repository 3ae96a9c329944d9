// The report printing.
#include "systems/report_file_printing.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/run_records.h"
#include "slips/printer_port.h"
#include "slips/spool_files.h"
#include "slips/spooler.h"
#include "systems/column_file_choice.h"
#include "tv/dos_path.h"
#include "ui/file_dialogs.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

namespace {

// The views point into text, which has to outlive them. "a\r\n\r\nb" gives "a", "" and "b"; a line
// end at the very end of the text adds no empty line after it.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        // A last line without a line end runs to the end of the text, and from then passes the
        // size, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        // One CR is removed because ReportPrintBytes adds its own CR LF to each line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

uint16_t Word(const uint8_t* bytes)
{
    // Low byte first: the bytes 2, 0 read as 2.
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

}  // namespace

std::string ReportPrintBytes(const std::string& report, bool formFeed)
{
    std::string out = "\x1B\x40";
    for (std::string_view line : Lines(report)) {
        // Characters past the 255th are dropped, not carried over to another line.
        out += line.substr(0, 255);
        out += "\r\n";
    }
    if (formFeed) out += '\x0C';
    return out;
}

int SpoolerMode()
{
    // Until the run records are built the spooler counts as off, so reports go straight to the
    // port.
    return RunRecordsBuilt() ? Word(RunRecords().SpoolerSettings.data()) : 2;
}

namespace {

// The bytes on the port; the reason of a failure in error.
bool SendToPort(int port, const std::string& bytes, std::string& error)
{
    // When the port cannot be opened there is no sink, and the reason is expected in error, which
    // the opener was given to fill.
    std::unique_ptr<TByteSink> printer = PrinterPortOpener()(port, error);
    if (!printer) return false;
    printer->Write(bytes);
    // Success is decided by Finish, not by Write; the reason has to be fetched from the sink
    // before it is destroyed on return.
    if (printer->Finish(true)) return true;
    error = printer->Failure();
    return false;
}

}  // namespace

bool PrintOnPort(int port, const std::string& bytes)
{
    std::string error;
    if (SendToPort(port, bytes, error)) return true;
    FileDialogs().Error(error);
    return false;
}

bool PrintOnPortWithRetry(int port, const std::string& bytes)
{
    // Each round opens the port anew and sends all the bytes from the first, so a print that broke
    // off halfway starts again from its beginning. The loop ends on success or when the user
    // declines.
    for (;;) {
        std::string error;
        if (SendToPort(port, bytes, error)) return true;
        if (!FileDialogs().Ask(error + " Riprovo la stampa ?")) return false;
    }
}

std::string ReportFilesDir(TGame game)
{
    std::string dir = GameSystemsDir(game);
    return dir.empty() ? Shell().ProgramDir : dir;
}

bool PrintReportFile(const std::string& name, bool formFeed)
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game)) return false;
    // The game's number closes the extension: a system named ABC in game number 3 is looked for as
    // ABC.TB3, in whatever case the file has. ReportFilesDir must end with a slash, as the name is
    // simply joined to it.
    const std::string path = FindCaseInsensitive(ReportFilesDir(game) + name + ".TB" + std::to_string(GameNumber(game)));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        FileDialogs().Error("Non trovo il file prospetto: non posso stampare quest'ultimo.");
        return false;
    }
    // Read in binary, so line ends and control bytes arrive unchanged; Lines deals with the CRs
    // later.
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const int port = ReportPortOf(game);
    // straight to the port when the spooler is off, or not there
    if (SpoolerMode() == 2 || !Spooler().SpoolerAddJob.Filled())
        return PrintOnPortWithRetry(port, ReportPrintBytes(report, formFeed));
    // the spooler prints a copy of its own: the report as it is now, whatever becomes of its file
    // (rewritten when the report is shown again) before the job's turn comes
    std::string error;
    std::unique_ptr<TSpoolFileSink> spool = CreateSpoolFile(game, error);
    if (!spool) {
        FileDialogs().Error(error);
        return false;
    }
    spool->Write(report);
    // The form feed is added only if the report does not already end with one, so no extra blank
    // page comes out.
    if (formFeed && (report.empty() || report.back() != '\x0C')) spool->Write(std::string_view("\x0C"));
    // The spool file must be finished before it is queued, so that the job refers to a complete
    // file.
    if (!spool->Finish(true)) {
        FileDialogs().Error(spool->Failure());
        return false;
    }
    // a job the full queue refused was told by the spooler
    const int queued = Spooler().SpoolerJobCount();
    // Acceptance is read from the count: 3 jobs before and 4 after means taken, still 3 means
    // refused. Without a count hook the job is assumed taken. The last argument is 0 for game
    // number 1, 3 for number 2 and so on in steps of three.
    Spooler().SpoolerAddJob(spool->Path(), name.substr(0, 8), uint8_t(port), uint8_t((GameNumber(game) - 1) * 3));
    return !Spooler().SpoolerJobCount.Filled() || Spooler().SpoolerJobCount() > queued;
}
