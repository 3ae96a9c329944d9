// The column listing command and its two routes to the printer.
#include "reports/column_listing.h"

#include <memory>
#include <optional>

#include "conditions/short_string.h"
#include "core/column_file_reader.h"
#include "core/number_text.h"
#include "expand/expansion_settings.h"
#include "reports/listing_layouts.h"
#include "reports/listing_progress.h"
#include "slips/print_services.h"
#include "slips/print_spooler.h"
#include "slips/printer_port.h"
#include "slips/printer_text.h"
#include "slips/slip_print_settings.h"
#include "slips/spool_files.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "systems/report_file_printing.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/dos_path.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

constexpr size_t CopiesAt = 0, FirstSlipAt = 4, LastSlipAt = 12, OptionsAt = 20;

// One listing: the file open, the state of the run, the names, the port.
struct TListing {
    TColumnFileReader& Reader;
    TListingState State;
    std::string Name;  // as the heading shows it
    std::string Base;  // before the first "."
    bool Compact = false;
    bool FileGiven = false;
    int Port = 0;
};

// The listing port of the game; a port outside LPT1..LPT3 is LPT1.
int ListingPortOf(TGame game)
{
    const uint16_t port = GamePrinter(game).ListingPort;
    return port < PrinterPortCount ? int(port) : 0;
}

// The report of the file's base name, once a copy, before the listing; it stops at the first copy that
// cannot be printed (the user was told).
void PrintReportCopies(const TListing& listing)
{
    if (listing.FileGiven || !listing.State.ReportFirst) return;
    for (int copy = 1; copy <= listing.State.Copies; ++copy)
        if (!PrintReportFile(listing.Base, listing.State.PageBreaks)) return;
}

// One copy, from the start of the file, into what PrinterText is attached to.
TListingEnd PrintCopy(TListing& listing, TListingProgress& progress, int copy)
{
    listing.Reader.Rewind();
    TListingRun run{listing.Reader, listing.State, PrinterText(), listing.Compact, listing.Name,
                    [&progress, copy](int32_t slips) { return progress.Update(slips, copy); }};
    return PrintListingLayout(run);
}

// Straight on the port: the report copies first, then the listing's copies, each read again from the
// file. A printer that fails is told with its port and target, and the copies from the failed one
// on are printed again at the user's word.
void PrintDirect(TListing& listing)
{
    PrintReportCopies(listing);
    TListingProgress progress(listing.Name, listing.State.LastSlip, listing.State.Copies);
    int first = 1;
    for (;;) {
        std::string error;
        std::unique_ptr<TByteSink> port = PrinterPortOpener()(listing.Port, error);
        if (!port) {
            if (PrintAskYes(error + " Riprovo la stampa ?")) continue;
            return;
        }
        PrinterText().Attach(std::move(port));
        bool stopped = false;
        int failed = 0;
        for (int copy = first; copy <= listing.State.Copies && !stopped && failed == 0; ++copy) {
            const TListingEnd end = PrintCopy(listing, progress, copy);
            stopped = end == TListingEnd::Stopped;
            // each copy handed to the port as it ends, so a failure is known with its copy
            if (end == TListingEnd::OutputFailed || !PrinterText().Flush()) failed = copy;
        }
        if (PrinterText().Finish(true)) return;
        if (stopped) {
            PrintError(PrinterText().Failure());
            return;
        }
        // a failure found only when the print was closed takes all its copies with it
        if (failed != 0) first = failed;
        if (!PrintAskYes(PrinterText().Failure() + " Riprovo la stampa ?")) return;
    }
}

// Through the spooler: the listing written once into a spool file of its own, the report copies
// queued, then the spool file once a copy. A listing stopped by the user queues nothing.
void PrintSpooled(TListing& listing)
{
    const TGame game = listing.Reader.Game();
    std::string error;
    std::unique_ptr<TSpoolFileSink> spool = CreateSpoolFile(game, error);
    if (!spool) {
        PrintError(error);
        return;
    }
    const std::string path = spool->Path();
    PrinterText().Attach(std::move(spool));
    TListingProgress progress(listing.Name, listing.State.LastSlip, 1);
    if (PrintCopy(listing, progress, 1) == TListingEnd::Stopped) {
        PrinterText().Finish(false);
        return;
    }
    if (!PrinterText().Finish(true)) {
        PrintError(PrinterText().Failure());
        return;
    }
    PrintReportCopies(listing);
    const uint8_t kind = uint8_t((GameNumber(game) - 1) * 3 + 1);
    for (int copy = 1; copy <= listing.State.Copies; ++copy)
        if (!PrintSpooler().AddJob(path, listing.Base.substr(0, 8), uint8_t(listing.Port), kind)) return;
}

// "DgStampaTabulato" on the record until it is cancelled (false) or its answers are right.
bool RunListingDialog(TListingDialogRecord& record, const std::string& name, int32_t slipCount)
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgStampaTabulato");
    if (!d || !TProgram::Desktop || d->DataSize() != ListingDialogRecordSize) return false;
    d->Title = "Stampa Tabulato : " + name;
    for (;;) {
        std::array<uint8_t, ListingDialogRecordSize> bytes = record.Encode();
        d->SetData(bytes.data());
        if (TProgram::Desktop->ExecView(d.get()) != cmOK) return false;
        d->GetData(bytes.data());
        record = TListingDialogRecord::Decode(bytes);
        const std::string problem = ListingAnswerProblem(record, slipCount);
        if (problem.empty()) return true;
        PrintError(problem);
    }
}

}  // namespace

TListingDialogRecord TListingDialogRecord::Decode(const std::array<uint8_t, ListingDialogRecordSize>& bytes)
{
    TListingDialogRecord r;
    r.Copies = ShortTextAt(bytes, CopiesAt, 3);
    r.FirstSlip = ShortTextAt(bytes, FirstSlipAt, 7);
    r.LastSlip = ShortTextAt(bytes, LastSlipAt, 7);
    r.Options = uint16_t(bytes[OptionsAt] | (bytes[OptionsAt + 1] << 8));
    return r;
}

std::array<uint8_t, ListingDialogRecordSize> TListingDialogRecord::Encode() const
{
    std::array<uint8_t, ListingDialogRecordSize> bytes{};
    SetShortTextAt(bytes, CopiesAt, 3, Copies);
    SetShortTextAt(bytes, FirstSlipAt, 7, FirstSlip);
    SetShortTextAt(bytes, LastSlipAt, 7, LastSlip);
    bytes[OptionsAt] = uint8_t(Options);
    bytes[OptionsAt + 1] = uint8_t(Options >> 8);
    return bytes;
}

std::string ListingAnswerProblem(const TListingDialogRecord& record, int32_t slipCount)
{
    const std::optional<int32_t> copies = NumberTextValue(record.Copies);
    if (!copies || *copies < 1 || *copies > 255) return "Numero di copie non valido: scrivi un numero da 1 a 255.";
    const std::string count = std::to_string(slipCount);
    const std::optional<int32_t> first = NumberTextValue(record.FirstSlip);
    if (!first || *first < 1 || *first > slipCount)
        return "Prima schedina non valida: scrivi un numero da 1 a " + count + ".";
    const std::optional<int32_t> last = NumberTextValue(record.LastSlip);
    if (!last || *last < *first || *last > slipCount)
        return "Ultima schedina non valida: scrivi un numero da " + std::to_string(*first) + " a " + count + ".";
    return {};
}

bool ListOpenColumnFile(TColumnFileReader& reader, const std::string& name, bool compact, bool fileGiven)
{
    const TGame game = reader.Game();
    TListing listing{reader, {}, name, name.substr(0, name.find('.')), compact, fileGiven, ListingPortOf(game)};
    TListingState& s = listing.State;
    s.SlipCount = ListingSlipCount(game, reader.ColumnDataEnd);
    TListingDialogRecord record;
    record.Copies = ExpansionSettings(game).ShareCount.Get().substr(0, 3);
    record.FirstSlip = "1";
    record.LastSlip = std::to_string(s.SlipCount);
    record.Options = loPageBreaks;
    if (!RunListingDialog(record, name, s.SlipCount)) return false;
    s.Copies = uint8_t(NumberTextOrZero(record.Copies));
    s.FirstSlip = NumberTextOrZero(record.FirstSlip);
    s.LastSlip = NumberTextOrZero(record.LastSlip);
    s.ReportFirst = (record.Options & loReportFirst) != 0;
    s.PageBreaks = (record.Options & loPageBreaks) != 0;
    s.Colour = ListingPrinterInColour(game);
    if (s.LastSlip < s.SlipCount) reader.ColumnDataEnd = int32_t(ListingDataEnd(game, s.LastSlip));
    if (SpoolerSettingsMode() == 2)
        PrintDirect(listing);
    else
        PrintSpooled(listing);
    return true;
}

void PrintColumnListing(const std::string& dir, const std::string& nameOrMask, bool, bool compact, bool fileGiven)
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game) || !EnterColumnsDir(dir)) return;
    const std::string directory = CurrentDirectory();
    for (;;) {
        std::string path;
        if (fileGiven) {
            path = FindCaseInsensitive(nameOrMask.find('/') == std::string::npos ? directory + nameOrMask : nameOrMask);
        } else {
            TColumnFileRequest request;
            request.Dir = directory;
            request.Mask = nameOrMask;
            if (!ChooseColumnFileIn(request, path)) break;
        }
        TColumnFileReader reader(game);
        bool goOn = true;
        if (!reader.Open(path))
            PrintError(CannotLoadColumnFileMessage());
        else if (reader.CheckColumnFileTrailer())
            PrintError(WrongResultCountMessage());
        else
            goOn = ListOpenColumnFile(reader, NamePart(path), compact, fileGiven);
        if (fileGiven || !goOn) break;
    }
    LeaveColumnsDir();
}
