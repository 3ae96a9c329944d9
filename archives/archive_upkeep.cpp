// The shared steps of the archive upkeep commands.
#include "archives/archive_upkeep.h"

#include <optional>

#include "archives/archive_export.h"
#include "archives/archive_messages.h"
#include "archives/draw_archive.h"
#include "archives/study_settings.h"
#include "core/game_tables.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/resources.h"

// Shares the load, change and save path of the upkeep commands, plus two helpers that fetch and
// run their dialogs. A command opens the archive here, edits the copy in memory and hands it with
// the same path to StoreChangedArchive. When a missing archive is accepted for creation nothing is
// written yet: the file first appears with that save. A false result has either been told to the
// user or follows from the user's own refusal, so callers just return.
bool OpenArchiveForChange(TGame game, TArchiveOpening opening, TArchive& archive, std::string& path)
{
    TArchiveMessages& messages = ArchiveMessages();
    path = ArchivePath(game);
    switch (LoadArchive(path, game, archive)) {
    case TArchiveLoad::Loaded:
        // a file that ends inside a record is not changed: its records would be read out of step
        if (archive.Torn()) {
            messages.Error(ArchiveReadMessage);
            return false;
        }
        return true;
    case TArchiveLoad::Missing:
        if (opening == TArchiveOpening::Create && messages.Ask(CreateArchiveQuestion(ArchiveFileName(game)))) return true;
        if (opening == TArchiveOpening::Change) messages.Error(CannotLoadArchiveMessage);
        return false;
    case TArchiveLoad::Unreadable: messages.Error(CannotLoadArchiveMessage); return false;
    }
    return false;
}

// The old file is loaded again before SaveArchive replaces it, because its last date can't be read
// afterwards. A failed export is reported but the result stays true, since the archive itself has
// been saved.
bool StoreChangedArchive(const std::string& path, const TArchive& archive)
{
    TArchiveMessages& messages = ArchiveMessages();
    // the period's end follows the archive only from the last date of the archive as it was
    std::optional<TDrawDate> lastBefore;
    if (archive.Game() == TGame::Lotto || archive.Game() == TGame::Enalotto) {
        TArchive before;
        if (LoadArchive(path, archive.Game(), before) == TArchiveLoad::Loaded) lastBefore = LastDrawDate(before);
    }
    if (!SaveArchive(path, archive)) {
        messages.Error(ArchiveNotWrittenMessage());
        return false;
    }
    if (const std::string failed = ExportArchive(archive); !failed.empty()) messages.Error(failed);
    if (archive.Game() == TGame::Lotto || archive.Game() == TGame::Enalotto)
        FollowStudyPeriodEnd(archive.Game(), lastBefore, archive);
    return true;
}

std::unique_ptr<TDialog> LoadArchiveDialog(std::string_view key)
{
    if (!TProgram::Desktop) return nullptr;
    return LoadResource<TDialog>(key);
}

bool RunArchiveDialog(TDialog& dialog, std::span<uint8_t> record)
{
    // SetData and GetData move the dialog's own data size through a bare pointer, so a span of
    // another size would be overrun or partly filled.
    if (dialog.DataSize() != record.size()) return false;
    dialog.SetData(record.data());
    // Cancel leaves the record as the caller filled it.
    if (TProgram::Desktop->ExecView(&dialog) == cmCancel) return false;
    dialog.GetData(record.data());
    return true;
}
