// The choice of the column files to check.
#include "check/scrutinize_column_file.h"

#include "check/column_scrutiny_windows.h"
#include "core/column_file_reader.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "tv/codepage.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

namespace {

// The message is dropped when no error handler is installed.
void Tell(const std::string& message)
{
    if (FileDialogs().Error)
        FileDialogs().Error(message);
}

}  // namespace

std::string EmptyColumnFileMessage()
{
    return "Il file scelto è vuoto."_cp;
}

std::string WrongForecastCountMessage()
{
    return "Il file presenta un numero di pronostici sbagliato !";
}

void ScrutinizeColumnFile(const std::string& dir)
{
    const TGame game = Shell().CurrentGame;
    // Once the directory is entered, the loop ends only through break, so LeaveColumnsDir pairs
    // with every successful EnterColumnsDir.
    if (!IsGame(game) || !EnterColumnsDir(dir))
        return;
    const std::string directory = CurrentDirectory();
    for (;;) {
        TColumnFileRequest request;
        request.Dir = directory;
        request.Mask = "*.SCH";
        std::string path;
        if (!ChooseColumnFileIn(request, path))
            break;
        // A new reader for each choice. The tests go from opening to size to trailer, and the
        // window comes only after all three. The size test means a ColumnDataEnd below 6, less
        // than one 6-byte sign record: an end of 5 gives 11 and is refused, 6 gives 12 and passes.
        TColumnFileReader file(game);
        if (!file.Open(path))
            Tell(CannotLoadColumnFileMessage());
        else if (file.ColumnDataEnd + 6 < 12)
            Tell(EmptyColumnFileMessage());
        else if (file.CheckColumnFileTrailer())
            Tell(WrongForecastCountMessage());
        else
            ShowScrutinyWindow(game, path, file);
    }
    LeaveColumnsDir();
}
