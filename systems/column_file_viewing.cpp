// The column-file viewer.
#include "systems/column_file_viewing.h"

#include <memory>

#include "core/column_file_reader.h"
#include "core/column_work.h"
#include "core/system_state.h"
#include "core/ticket_view_lines.h"
#include "slips/column_view_pages.h"
#include "slips/column_view_window.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "tv/desktop.h"
#include "tv/dos_path.h"
#include "tv/program.h"
#include "ui/expanded_tickets_window.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

// Shows column files on screen, one given file or one after another from a chooser. ViewColumnFile
// finds the path, opens and checks the file, and ShowOpenColumnFile picks the display by game: a
// modal page window, or a list of text lines built record by record. The list path reads through
// the shared ColumnWork area, which the next read fills again, so each record becomes a line
// before the loop goes on. After a read error or a refused line, the lines gathered so far are
// still shown.
void ShowOpenColumnFile(TColumnFileReader& reader, const std::string& title)
{
    const TGame game = reader.Game();
    if (game == TGame::Totocalcio || game == TGame::Totip || game == TGame::Totogol) {
        // Declared before the window, which works on these pages and so must be destroyed first.
        TColumnViewPages pages(reader);
        pages.ReadNextColumnPage();
        if (pages.PrintStopState == psReadError || !TProgram::Desktop) return;
        std::unique_ptr<TColumnViewWindow> window(new TColumnViewWindow(pages, title));
        TProgram::Desktop->ExecView(window.get());
        return;
    }
    if (game != TGame::Enalotto && game != TGame::Tris && game != TGame::Lotto) return;
    TTicketViewLines view;
    const size_t size = reader.RecordSize();
    const uint16_t trisCost = uint16_t(SystemState().CostPerColumn[5]);
    // Only whole records are read: with 6-byte records and data ending at 20, reading stops at
    // position 18. The 64-bit sum cannot overflow near the end of a large file.
    while (reader.IsOpen() && int64_t(reader.Position()) + int64_t(size) <= reader.ColumnDataEnd) {
        if (!reader.ReadWorkColumn()) {
            FileDialogs().Error(ColumnReadErrorMessage());
            break;
        }
        ColumnWorkArea& work = ColumnWork();
        std::string message;
        bool more;
        if (game == TGame::Tris) {
            // HorseList is derived from the ticket just read and must follow it at each record.
            work.HorseList = HorseBitsToList(work.WorkTrisTicket);
            more = view.AddTrisTicket(work.WorkTrisTicket, trisCost, message);
        } else {
            more = view.AddNumberColumn(game, work.NumberWords, message);
        }
        if (!more) {
            FileDialogs().Error(message);
            break;
        }
    }
    ShowExpandedTicketsWindow(game, view.Lines);
}

void ViewColumnFile(const std::string& dir, const std::string& name, bool direct)
{
    if (!EnterColumnsDir(dir)) return;
    const std::string directory = CurrentDirectory();
    for (;;) {
        std::string path;
        if (direct) {
            // A name containing a slash is taken as a full path; any other is appended to the
            // directory, which must end with its separator.
            path = FindCaseInsensitive(name.find('/') == std::string::npos ? directory + name : name);
        } else {
            TColumnFileRequest request;
            request.Dir = directory;
            request.Mask = name;
            // Leaves the loop and not the function, so that LeaveColumnsDir still runs.
            if (!ChooseColumnFileIn(request, path)) break;
        }
        TColumnFileReader reader(Shell().CurrentGame);
        if (!reader.Open(path))
            FileDialogs().Error(CannotLoadColumnFileMessage());
        else if (reader.CheckColumnFileTrailer())
            FileDialogs().Error(WrongResultCountMessage());
        else
            ShowOpenColumnFile(reader, NamePart(path));
        // Without direct, an error message also leads back to the chooser, and the next round
        // opens a new reader.
        if (direct) break;
    }
    LeaveColumnsDir();
}

void ViewReadySystemsColumnFile()
{
    if (!EnterReadySystemsDir()) return;
    const std::string directory = CurrentDirectory();
    // The directory was entered only to learn its path; it is left first because ViewColumnFile
    // does its own entering and leaving.
    LeaveReadySystemsDir();
    ViewColumnFile(directory, "*.SCH", false);
}
