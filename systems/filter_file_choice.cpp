// The choice and the checks of the column file to filter.
#include "systems/filter_file_choice.h"

#include <algorithm>
#include <cctype>

#include "core/column_file.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "tv/codepage.h"
#include "ui/file_dialogs.h"

namespace {

// The columns directory for the time of the choice.
class InColumnsDir {
public:
    InColumnsDir() : entered_(EnterColumnsDir()) {}
    ~InColumnsDir() { LeaveColumnsDir(); }
    InColumnsDir(const InColumnsDir&) = delete;
    InColumnsDir& operator=(const InColumnsDir&) = delete;
    bool Entered() const { return entered_; }

private:
    bool entered_;
};

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::unique_ptr<TColumnFileReader> Refuse(const std::string& message)
{
    FileDialogs().Error(message);
    return nullptr;
}

}  // namespace

std::string SameFileFilterMessage()
{
    return "Non puoi filtrare lo stesso file su cui registri !";
}

std::string EmptyFilterFileMessage()
{
    return "Il file scelto è vuoto !"_cp;
}

std::string CondensedFilterFileMessage()
{
    return "Non puoi filtrare un file colonne già accorpato !"_cp;
}

std::string BrokenFilterFileMessage()
{
    return "Il file scelto è danneggiato !"_cp;
}

std::unique_ptr<TColumnFileReader> ChooseFilterColumnFile(TGame game, const std::string& fileBeingWritten)
{
    std::string path;
    {
        InColumnsDir dir;
        if (!dir.Entered())
            return nullptr;
        TColumnFileRequest request;
        request.Dir = CurrentDirectory();
        request.Mask = "*.SCH";
        request.Title = "Scegli il File Colonne da Filtrare";
        request.InputLabel = "~N~ome";
        if (!ChooseColumnFileIn(request, path))
            return nullptr;
    }
    // the same name and extension as the file being written, wherever it is
    if (!fileBeingWritten.empty() && Upper(NamePart(path)) == Upper(NamePart(fileBeingWritten)))
        return Refuse(SameFileFilterMessage());
    auto reader = std::make_unique<TColumnFileReader>(game);
    if (!reader->Open(path))
        return Refuse(CannotLoadColumnFileMessage());
    const int64_t size = int64_t(reader->ColumnDataEnd) + int64_t(ColumnFileTrailerSize);
    const int64_t record = int64_t(reader->RecordSize());
    if (size < record + int64_t(ColumnFileTrailerSize))
        return Refuse(EmptyFilterFileMessage());
    // a partial record at the end would be read as a column
    if (record == 0 || reader->ColumnDataEnd % record != 0)
        return Refuse(BrokenFilterFileMessage());
    if (reader->CheckColumnFileTrailer())
        return Refuse(reader->ReadFailed() ? CannotLoadColumnFileMessage() : WrongResultCountMessage());
    // Lotto keeps its wheels in the flags word: it has no condensed files
    if (game != TGame::Lotto && reader->IsCondensed())
        return Refuse(CondensedFilterFileMessage());
    return reader;
}
