// The printout of the draws.
#include "archives/draw_printing.h"

#include <memory>
#include <optional>

#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "archives/archive_viewers.h"
#include "archives/draw_archive.h"
#include "core/weekly_data_records.h"
#include "core/formatting.h"
#include "core/game_settings.h"
#include "core/product.h"
#include "core/run_records.h"
#include "slips/printer_port.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "ui/shell_state.h"

namespace {

// Turns a range of stored draws into one string of printer bytes and sends it to a printer port.
// PrintDraws asks for the two dates, then DrawPrintoutBytes joins the heading, the draws and the
// page feeds, and PrintOnPrinterPort writes the result. The text is built whole before the port is
// opened, so layout and output can be changed separately.
constexpr const char* LineEnd = "\r\n";
constexpr char ShiftOut = '\x0E';  // double width for the rest of the line
constexpr char FormFeed = '\x0C';

std::string DrawLinesEnalotto(const TDrawArchiveRecord& d)
{
    std::string out = LineEnd;
    out += ShiftOut;
    out += "ESTRAZIONE DEL " + ListDateText(DateOfDraw(d)) + " ";
    for (size_t i = 0; i < EnalottoJollyIndex; ++i) out += ShiftOut + RightAligned(d.Numbers[i], 2) + " ";
    return out + " ( VE: " + RightAligned(d.Numbers[EnalottoJollyIndex], 2) + " )" + LineEnd;
}

std::string DrawLinesLotto(const TDrawArchiveRecord& d)
{
    std::string out = LineEnd;
    out += ShiftOut;
    out += "       ESTRAZIONE DEL " + ListDateText(DateOfDraw(d)) + " " + LineEnd + LineEnd;
    // Double width ends with the line, so the code is sent again before each wheel.
    for (int w = 1; w <= LottoWheels; ++w) out += ShiftOut + LottoWheelLine(d, w) + LineEnd + LineEnd;
    return out + std::string(79, '\xC4') + LineEnd + LineEnd;
}

void PrintDraws(TGame game)
{
    if (Shell().CurrentGame != game) return;
    TArchive archive;
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return;
    }
    std::array<uint8_t, DrawPrintRangeRecordSize> record{};
    if (archive.Empty()) {
        ArchiveMessages().Error(ArchiveReadMessage);
    } else {
        SetRecordText(record, 0, 10, DialogDateText(DateOfDraw(archive.Draw(0))));
        // The second date starts at 11, after the length byte and ten characters of the first.
        SetRecordText(record, 11, 10, DialogDateText(*LastDrawDate(archive)));
    }
    std::optional<TDrawDate> start, end;
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgStampaEstrazLotto");
        if (!dialog || !RunArchiveDialog(*dialog, record)) return;
        start = DrawDateOfText(RecordText(record, 0, 10));
        end = DrawDateOfText(RecordText(record, 11, 10));
        if (!start)
            ArchiveMessages().Error("La data di inizio non è valida."_cp);
        else if (!end)
            ArchiveMessages().Error("La data di fine non è valida."_cp);
        else if (DateBefore(*end, *start))
            // nothing at all is printed for such a range
            ArchiveMessages().Error("Data di fine precedente alla data di inizio.");
        else
            break;
    }
    std::array<std::string, 3> user;
    // Each user line is a string[38] of 39 bytes, so the three start at 0, 39 and 78. Before the
    // run records are built the lines stay empty and the heading is printed without them.
    if (RunRecordsBuilt())
        for (size_t i = 0; i < user.size(); ++i) user[i] = RecordText(RunRecords().UserData, i * 39, 38);
    const std::string bytes =
        DrawPrintoutBytes(archive, *start, *end, DrawPrintoutHeading(user, GameSettings(game).ShopNumber.Text()));
    PrintOnPrinterPort(0, bytes);
}

}  // namespace

// Reports its own failures, so a caller need not show a further message. The port opener fills
// error when it returns no printer.
bool PrintOnPrinterPort(int port, const std::string& bytes)
{
    const std::string name = PrinterPortName(port);
    std::string error;
    std::unique_ptr<TByteSink> printer = PrinterPortOpener()(port, error);
    if (!printer) {
        ArchiveMessages().Error("Non posso stampare su " + name + ": " + error);
        return false;
    }
    const bool written = printer->Write(bytes);
    // Finish runs even after a failed write and is told of it, so that the job is closed either
    // way. Success needs both steps, as an error may show up only at the close.
    const bool finished = printer->Finish(written);
    if (written && finished) return true;
    const std::string why = printer->Failure();
    ArchiveMessages().Error("La stampa su "_cp + name + " non è riuscita"_cp + (why.empty() ? std::string(".") : ": " + why));
    return false;
}

std::string DrawPrintoutHeading(const std::array<std::string, 3>& user, const std::string& shopNumber)
{
    const std::string rule(79, '\xCD');
    // ESC/P codes: ESC H ends double strike, ESC E and ESC F put the startup line in bold, ESC 0
    // sets the closer line spacing. The literals are split because E, F and 0 are hex digits,
    // which the compiler would otherwise read as part of the \x1B before them.
    std::string out = "\x1BH\x1B" "E" + StartupLine() + LineEnd + "\x1B" "F\x1B" "0";
    out += rule + LineEnd;
    out += user[0] + " - RICEVITORIA N. " + shopNumber + LineEnd;
    out += user[1] + LineEnd;
    out += user[2] + LineEnd;
    return out + rule + LineEnd;
}

std::string DrawPrintoutBytes(const TArchive& archive, const TDrawDate& start, const TDrawDate& end,
                              const std::string& heading)
{
    const bool lotto = archive.Game() == TGame::Lotto;
    std::string out = heading;
    int printed = 0;
    bool fedLast = false;
    // Begins at the first draw on or after the start date. If there is none, the result is the
    // heading and one form feed.
    for (size_t i = SeekArchiveToDate(archive, start); i < archive.Count(); ++i) {
        const TDrawArchiveRecord d = archive.Draw(i);
        out += lotto ? DrawLinesLotto(d) : DrawLinesEnalotto(d);
        fedLast = false;
        // three Lotto draws fill a page
        if (lotto && ++printed % 3 == 0) {
            out += FormFeed;
            fedLast = true;
        }
        // Tested after the draw is added, so a draw dated exactly on the end date is included.
        // Date order makes it right to stop here.
        if (!DateBefore(DateOfDraw(d), end)) break;
    }
    // Ejects a page still in progress. Four Lotto draws give a feed after the third and one here;
    // three give just the first, so no blank sheet follows.
    if (!fedLast) out += FormFeed;
    return out;
}

void PrintEnalottoDraws()
{
    PrintDraws(TGame::Enalotto);
}

void PrintLottoDraws()
{
    PrintDraws(TGame::Lotto);
}
