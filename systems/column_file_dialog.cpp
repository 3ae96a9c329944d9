// The program's file dialog.
#include "systems/column_file_dialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "systems/column_file_info_pane.h"
#include "systems/column_file_list.h"
#include "systems/current_directory.h"
#include "systems/dos_files.h"
#include "systems/file_services.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"
#include "ui/click_button.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// Builds a modal file dialog around a name line, a list and a column of buttons. GetFileName
// completes the typed text from Directory and WildCard; Valid then either lets the dialog end or
// takes the name as a new wild card or directory, updates those two members and reads the list
// again. HandleEvent ends the dialog or starts a file service, which checks the name, asks the
// user, calls a helper for the companion files and shows its errors. Directory must keep its final
// "/", because the list is read with plain Directory + WildCard.
constexpr int kNameLen = 79;
// Linux paths outgrow the 28 characters of a DOS destination: the box takes as many as a line holds.
constexpr uint8_t kDestinationLen = 255;

// One row of the button column. A row is built when its option shares a bit with the dialog's
// options, so one bit can bring several buttons.
struct TButtonDef {
    uint16_t option;
    const char* title;
    uint16_t command;
    uint16_t hotKey;
    uint16_t helpCtx;  // 0: none, 1: the help button's argument, 2: the zoom button's
    bool tall;         // the four-line place at the top of the column
};

// In the order in which the buttons stand in the column.
const std::array<TButtonDef, 12>& ButtonDefs()
{
    static const std::array<TButtonDef, 12> defs = {{
        {fdOpenButton, "~C~arica", cmFileOpen, kbAltC, 101, true},
        {fdOKButton, "O~K~", cmFileOpen, kbAltK, 102, true},
        {fdReplaceButton, "~S~ostituisci", cmFileReplace, kbAltS, 0, false},
        {fdClearButton, "~P~ulisci", cmFileClear, kbAltP, 0, false},
        {fdSaveButton, "~S~alva", cmFileSave, kbAltS, 103, true},
        {fdFileServiceButtons, "~R~inomina", cmFileRename, kbAltR, 1501, false},
        {fdFileServiceButtons, "~C~opia", cmFileCopy, kbAltC, 1502, false},
        {fdFileServiceButtons, "~S~posta", cmFileMove, kbAltS, 1503, false},
        {fdFileServiceButtons, "~E~limina", cmFileDelete, kbAltA, 1504, false},
        {0, "Annulla", cmCancel, kbEsc, 1002, false},
        {fdHelpButton, "Aiuto", cmHelp, kbF1, 1, false},
        {fdZoomButton, "~Z~oom", cmFileZoom, kbAltZ, 2, false},
    }};
    return defs;
}

std::string Trimmed(std::string_view s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // For a text of blanks alone both searches give npos; the test returns before substr would
    // throw on it.
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// A directory for the completion of a name: written without a final "/" (as DOS finds a directory
// only by its name).
bool IsDirectoryName(const std::string& path)
{
    if (path.empty() || path.back() == '/') return false;
    struct stat st;
    // stat follows symbolic links, so a link to a directory counts as a directory.
    return stat(FindCaseInsensitive(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ErrorBox(const std::string& text)
{
    AppMessageBoxText(text, mfError | mfOKButton);
}

}  // namespace

// In Turbo Vision the order of insertion is the Tab order: name line, list, buttons. The name line
// and the list are created before the labels and the history that take their pointers, and the
// directory is read last, when the information pane is already in place to hear which entry has
// the focus.
TColumnFileDialog::TColumnFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                                     uint16_t options, uint16_t historyId, uint16_t nameHelpCtx, uint16_t listHelpCtx,
                                     uint16_t helpButtonCtx, uint16_t zoomButtonCtx)
    : TDialog(TRect(15, 1, 67, 20), title), WildCard(wildCard)
{
    Options |= ofCentered;
    FileName = new TColumnFileInputLine(TRect(3, 3, 31, 4), kNameLen);
    FileName->Data = WildCard.substr(0, kNameLen);
    FileName->HelpCtx = nameHelpCtx;
    Insert(FileName);
    std::string label(inputName);
    // CStrLen leaves out the tildes: "~N~ome" counts 4, so the label spans columns 2 to 7, its
    // text and one blank.
    Insert(new TLabel(TRect(2, 2, 3 + CStrLen(label), 3), label, FileName));
    Insert(new THistory(TRect(31, 3, 34, 4), FileName, historyId));
    auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
    Insert(bar);
    FileList = new TColumnFileList(TRect(3, 6, 34, 14), bar);
    FileList->HelpCtx = listHelpCtx;
    Insert(FileList);
    Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", FileList));

    // The place of the next low button. After a tall one at rows 3 to 7, "Annulla" takes 7 to 9
    // and "Aiuto" 9 to 11; without a tall one the first low button stands at row 3.
    TRect next(35, 3, 50, 5);
    bool defaultGiven = false;
    for (const TButtonDef& def : ButtonDefs()) {
        // Option 0 shares no bit with anything, so it needs its own test or "Annulla" would be
        // missing.
        if (def.option != 0 && !(options & def.option)) continue;
        TRect r = next;
        if (def.tall) {
            r = TRect(35, 3, 50, 7);
            next = TRect(35, 7, 50, 9);
        } else {
            next.Move(0, 2);
        }
        uint8_t flags = bfNormal;
        bool ending = def.command == cmFileOpen || def.command == cmFileReplace || def.command == cmFileClear ||
                      def.command == cmFileSave;
        if ((ending && !defaultGiven) || def.command == cmFileRename) flags = bfDefault;
        if (ending) defaultGiven = true;
        auto* b = new TClickButton(r, Utf8ToCp437(def.title), def.command, flags, def.hotKey);
        b->HelpCtx = def.helpCtx == 1 ? helpButtonCtx : def.helpCtx == 2 ? zoomButtonCtx : def.helpCtx;
        Insert(b);
    }
    InfoPane = new TColumnFileInfoPane(TRect(1, 16, 51, 18));
    Insert(InfoPane);
    SelectNext(false);
    // With fdNoLoadDir Directory stays empty until a list is read, and GetFileName completes names
    // in the current directory.
    if (!(options & fdNoLoadDir)) ReadDirectory();
}

// Works in three steps: expand the typed text to a full path, fill in what it lacks from WildCard,
// then match it to the disk. With "*.SCH" and Directory "/data/", "prova" becomes
// "/data/prova.SCH"; if no such file exists in whatever case, the result is "/data/PROVA.SCH".
std::string TColumnFileDialog::GetFileName()
{
    std::string text = Trimmed(FileName->Data);
    // Backslashes count as separators too, and must be turned before the path is expanded and
    // split.
    std::replace(text.begin(), text.end(), '\\', '/');
    std::string full = ExpandPath(text, Directory.empty() ? CurrentDirectory() : Directory);
    TPathParts p = SplitPath(full);
    // An existing directory is left as typed; completed, "/data/archivio" would turn into
    // "/data/archivio.SCH" and could not be opened.
    if ((p.Name.empty() || p.Ext.empty()) && !IsDirectoryName(full)) {
        TPathParts wild = SplitPath(WildCard);
        if (p.Name.empty() && p.Ext.empty()) {
            p.Name = wild.Name;
            p.Ext = wild.Ext;
        } else if (p.Name.empty()) {
            p.Name = wild.Name;
        } else if (p.Ext.empty()) {
            std::string ext = wild.Ext;
            // Wild characters may stay only beside a wild name. From "*.*" the name "prova" gets
            // "." and so no extension, while "pro*" becomes "pro*.*".
            if (!HasWildcards(p.Name)) std::erase_if(ext, [](char c) { return c == '*' || c == '?'; });
            // a lone dot is no extension on the disk
            p.Ext = ext == "." ? std::string() : ext;
        }
        full = p.Dir + p.Name + p.Ext;
    }
    // A wild card names no single file, so it is not looked up on the disk.
    if (HasWildcards(full)) return full;
    std::string found = FindCaseInsensitive(WithoutTrailingSlash(full));
    struct stat st;
    // The final "/" is cut for the search and put back, since Valid takes it as the mark of a
    // directory.
    if (stat(found.c_str(), &st) == 0) return full.back() == '/' ? WithTrailingSlash(found) : found;
    // a file still to be made gets an upper-case name, in the directory as it stands on the disk
    TPathParts made = SplitPath(full);
    std::string dir = made.Dir.empty() ? made.Dir : WithTrailingSlash(FindCaseInsensitive(WithoutTrailingSlash(made.Dir)));
    return dir + UpperCaseName(made.Name + made.Ext);
}

uint16_t TColumnFileDialog::DataSize()
{
    return kNameLen + 1;
}

void TColumnFileDialog::GetData(void* rec)
{
    std::string name = GetFileName();
    auto* bytes = static_cast<uint8_t*>(rec);
    // A completed path beyond 79 bytes is cut in the record; a caller that needs all of it uses
    // GetFileName.
    size_t n = std::min(name.size(), size_t(kNameLen));
    // rec must have room for 80 bytes. All are cleared first, so that nothing old stays behind a
    // short name.
    std::fill_n(bytes, kNameLen + 1, uint8_t(0));
    bytes[0] = uint8_t(n);
    std::copy_n(name.begin(), n, bytes + 1);
}

void TColumnFileDialog::SetData(const void* rec)
{
    const auto* bytes = static_cast<const uint8_t*>(rec);
    // A length byte above 79 is taken as 79, which keeps the read inside the record.
    size_t n = std::min<size_t>(bytes[0], kNameLen);
    SetFileName(std::string_view(reinterpret_cast<const char*>(bytes + 1), n));
}

void TColumnFileDialog::SetFileName(std::string_view name)
{
    FileName->Data = std::string(name.substr(0, kNameLen));
    FileName->SelectAll(true);
    FileName->DrawView();
    if (!FileName->Data.empty() && HasWildcards(FileName->Data)) {
        // Called for its effect, not its result: it checks the directory and reads the list.
        // cmFileInit keeps it from moving the focus to the list.
        Valid(cmFileInit);
        FileName->Select();
    }
}

// True lets the dialog end. A wild card or a directory gives false even when it is accepted,
// because the dialog must stay open to show the new list.
bool TColumnFileDialog::Valid(uint16_t command)
{
    // ValidView asks cmValid of the new dialog. The name line then usually still holds the wild
    // card, for which the code below returns false, and the dialog would be discarded before it
    // ran.
    if (command == cmValid || command == cmReleasedFocus) return TDialog::Valid(command);
    // Neither command uses the name, so a bad one does not hold the dialog open.
    if (command == cmCancel || command == cmFileClear) return true;
    if (!TDialog::Valid(command)) return false;
    std::string name = GetFileName();
    TPathParts p = SplitPath(name);
    if (HasWildcards(name)) {
        if (!IsValidDirectory(p.Dir)) {
            ErrorBox("Drive o directory non validi."_cp);
            FileName->Select();
            return false;
        }
        Directory = WithTrailingSlash(FindCaseInsensitive(WithoutTrailingSlash(p.Dir)));
        WildCard = p.Name + p.Ext;
        if (command != cmFileInit) FileList->Select();
        FileList->ReadDirectory(Directory + WildCard);
        DrawView();
        return false;
    }
    if (IsDirectoryName(name) || (!name.empty() && name.back() == '/')) {
        if (!IsValidDirectory(name)) {
            ErrorBox("Drive o directory non validi."_cp);
            FileName->Select();
            return false;
        }
        Directory = WithTrailingSlash(FindCaseInsensitive(WithoutTrailingSlash(name)));
        if (command != cmFileInit) FileList->Select();
        FileList->ReadDirectory(Directory + WildCard);
        DrawView();
        return false;
    }
    if (IsValidFileName(name)) return true;
    ErrorBox("Nome file non valido."_cp);
    return false;
}

void TColumnFileDialog::HandleEvent(TEvent& event)
{
    TDialog::HandleEvent(event);
    // An event that TDialog has handled and cleared is no longer a command.
    if (event.What != evCommand) return;
    uint16_t command = event.Command;
    switch (command) {
    case cmFileOpen:
    case cmFileReplace:
    case cmFileClear:
    case cmFileSave:
        EndModal(command);
        ClearEvent(event);
        break;
    case cmFileRename:
    case cmFileCopy:
    case cmFileMove:
    case cmFileDelete: {
        ClearEvent(event);
        // Taken before Valid runs, which may change Directory and WildCard and with them the
        // completed name.
        std::string name = GetFileName();
        // Valid's result cannot serve here: it is false both for a refused name and for a list
        // read again.
        bool known = HasWildcards(name) || IsDirectoryName(name) || IsValidFileName(name);
        // Valid reads the list again for a wild card or a directory; a name it refused is not worked on
        Valid(command);
        if (!known) break;
        if (command == cmFileRename) RenameFile(name);
        if (command == cmFileCopy) CopyFile(name);
        if (command == cmFileMove) MoveFile(name);
        if (command == cmFileDelete) DeleteFile(name);
        break;
    }
    case cmFileZoom:
        ClearEvent(event);
        // Valid is not asked; a file that cannot be opened is reported by ShowFileSummary itself.
        ShowFileSummary(GetFileName());
        break;
    default:
        break;
    }
}

void TColumnFileDialog::ReadDirectory()
{
    Directory = CurrentDirectory();
    FileList->ReadDirectory(Directory + WildCard);
}

void TColumnFileDialog::Report(const std::vector<std::string>& errors)
{
    // One box for each error; an empty list shows nothing.
    for (const std::string& e : errors) ErrorBox(e);
}

void TColumnFileDialog::ReadAgain(const std::string& dir)
{
    // dir comes from SplitPath and already ends in "/", so the wild card follows directly.
    FileList->ReadDirectory(dir + WildCard);
    DrawView();
}

void TColumnFileDialog::RenameFile(const std::string& name)
{
    TPathParts p = SplitPath(name);
    if (HasWildcards(p.Name + p.Ext) || IsDirectoryName(name) || p.Name.empty()) return;
    // The box offers at most 8 characters and no extension: "SISTEMA01.SCH" starts as "SISTEMA0".
    std::string text = p.Name.substr(0, 8);
    if (InputFileNameBox(TRect(22, 8, 62, 15), "Rinomina", "Nuovo Nome", text, 8, 1505, 1508) == cmCancel) return;
    text = Trimmed(text);
    if (text.empty()) return;
    if (!IsPlainFileName(text, 8)) {
        ErrorBox("Nome file non valido."_cp);
        return;
    }
    Report(RenameWithCompanions(name, text, Shell().CurrentGame));
    ReadAgain(p.Dir);
}

std::string TColumnFileDialog::DestinationOf(const std::string& typed, const std::string& sourceDir)
{
    // A relative destination starts from the directory of the source file: "sub" typed for
    // "/data/X.SCH" means "/data/sub/".
    std::string dir = ExpandPath(typed, sourceDir);
    if (!IsValidDirectory(dir)) {
        ErrorBox("Directory non valida."_cp);
        return {};
    }
    return WithTrailingSlash(FindCaseInsensitive(WithoutTrailingSlash(dir)));
}

void TColumnFileDialog::Transfer(const std::string& name, bool move)
{
    TPathParts p = SplitPath(name);
    if (HasWildcards(p.Name + p.Ext) || IsDirectoryName(name) || (p.Name.empty() && p.Ext.empty())) return;
    std::string text;
    uint16_t lineCtx = move ? 1507 : 1506, buttonCtx = move ? 1510 : 1509;
    if (InputPathBox(TRect(12, 8, 72, 15), move ? "Sposta" : "Copia", "Dove ?", text, kDestinationLen, lineCtx,
                     buttonCtx) == cmCancel)
        return;
    text = Trimmed(text);
    if (text.empty()) return;
    std::string dest = DestinationOf(text, p.Dir);
    // Empty means that DestinationOf has already shown its error box.
    if (dest.empty()) return;
    TGame game = Shell().CurrentGame;
    Report(move ? MoveWithCompanions(name, dest, game) : CopyWithCompanions(name, dest, game));
    // A copy takes nothing out of the source directory, so only a move reads the list again.
    if (move) ReadAgain(p.Dir);
}

void TColumnFileDialog::CopyFile(const std::string& name)
{
    Transfer(name, false);
}

void TColumnFileDialog::MoveFile(const std::string& name)
{
    Transfer(name, true);
}

void TColumnFileDialog::DeleteFile(const std::string& name)
{
    if (IsDirectoryName(name)) return;
    const TFormatParam params[] = {name};
    // Any answer but cmYes leaves the file alone.
    if (AppMessageBox("Confermi cancellazione %s ?", params, mfWarning | mfYesButton | mfNoButton) != cmYes) return;
    TPathParts p = SplitPath(name);
    // Only a single named file goes on to be deleted; a wild card ends here even after cmYes.
    if (HasWildcards(p.Name + p.Ext) || (p.Name.empty() && p.Ext.empty())) return;
    Report(DeleteWithCompanions(name, Shell().CurrentGame));
    ReadAgain(p.Dir);
}

// Looks only at the end of the file, where the count and the condensed mark stand: as text in the
// last two records of ".COL" and ".C12", as binary numbers in the last 6 bytes of other files.
void TColumnFileDialog::ShowFileSummary(const std::string& name)
{
    const TFormatParam nameParam[] = {name};
    std::string path = FindCaseInsensitive(name);
    TBufStream s(path, stOpenRead, 1024);
    if (s.Status != stOk) {
        AppMessageBox("Non posso aprire il file %s .", nameParam, mfError | mfOKButton);
        return;
    }
    std::string ext = UpperCaseName(SplitPath(path).Ext);
    int32_t size = s.GetSize();
    std::string count;
    bool condensed = false;
    if (ext == ".COL" || ext == ".C12") {
        size_t len = ext == ".COL" ? 13 : 12;
        // A record takes len + 1 bytes, so for ".COL" the seek goes back 28: in a file of 1428
        // bytes, to 1400.
        s.Seek(size - int32_t(2 * (len + 1)));
        std::string first = s.ReadString(len);
        std::string second = s.ReadString(len);
        size_t blank = first.find(' ');
        // The count is what follows the first blank, "N 1200" giving "1200"; without a blank the
        // whole record is shown.
        count = blank == std::string::npos ? first : first.substr(blank + 1);
        // The empty test must come first, as it guards the look at the first character.
        condensed = !second.empty() && second[0] == '1';
    } else {
        s.Seek(size - 6);
        uint32_t columns = s.ReadU32();
        uint16_t flags = s.ReadU16();
        count = std::to_string(columns);
        condensed = (flags & 0x0010) != 0;
    }
    // This one test covers the seek and the reads of both branches before their values are shown.
    if (s.Status != stOk) {
        AppMessageBox("Non posso leggere il file %s .", nameParam, mfError | mfOKButton);
        return;
    }
    bool columnFile = ext == ".COL" || ext == ".C12" || ext == ".SCH";
    std::string text = "Il file "_cp + name + (condensed ? " è"_cp : " è non"_cp) + " accorpato e contiene " + count +
                       (columnFile ? " colonne" : " biglietti");
    AppMessageBoxText(text, mfInformation | mfOKButton);
}
