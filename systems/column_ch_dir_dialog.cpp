// The change-directory dialog and its directory tree.
#include "systems/column_ch_dir_dialog.h"

#include <cstdlib>

#include "systems/current_directory.h"
#include "systems/dos_files.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dos_path.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "ui/click_button.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

// Lets the user walk a directory tree and makes the chosen directory current. NewDirectory
// rebuilds the whole list for one directory, or for the places when given this entry's word; each
// entry pairs the drawn text with the path it stands for. A double click and the Cambia button
// both arrive as cmChDir, which only shows the focused directory, while cmRevert shows the current
// one again. The current directory changes only in Valid, when OK is pressed, and it is taken from
// the input line, not from the list.
const char* const PlacesEntry = "Posizioni";

namespace {

// The marks of the tree, in code page 437: a directory on the path, the first and the other
// subdirectories (and places), the last place.
const std::string kPathDir = "\xC0\xC4\xC2";
const std::string kFirstDir = "\xC0\xC2\xC4";
// The leading blank puts this tee under the one in the second cell of kFirstDir, so the branches
// join into one vertical line.
const std::string kMiddleDir = " \xC3\xC4";
const std::string kLastDir = " \xC0\xC4";
// Two blanks put the next level's corner right under the tee in the third cell of kPathDir.
const std::string kIndent = "  ";
// A path longer than the DOS 68 characters is common here: the line takes what a line can hold.
constexpr int kDirLineLen = 255;

// The places, each once, in this order: the root, the home directory, the data directory.
std::vector<std::string> Places()
{
    // The root is there from the start, so the list of places is never empty.
    std::vector<std::string> places = {"/"};
    auto add = [&](std::string dir) {
        if (dir.empty()) return;
        // Trimmed before the comparison, so that "/home/u/" and "/home/u" count as one place.
        dir = WithoutTrailingSlash(dir);
        if (!IsValidDirectory(dir)) return;
        for (const std::string& p : places)
            if (p == dir) return;
        places.push_back(dir);
    };
    // getenv gives null for an unset variable, and a std::string must not be built from that.
    if (const char* home = std::getenv("HOME")) add(home);
    add(Shell().ProgramDir);
    return places;
}

// The last entry's mark no longer leads further down: a branch "\xC3" becomes a corner, and a corner
// that opens a level below ("\xC2") is drawn straight on.
void CloseMark(TDirTreeEntry& e)
{
    std::string& t = e.DisplayText;
    size_t at = t.find_first_not_of(' ');
    // A mark takes three cells from its first non-blank; a shorter text is left alone, which keeps
    // the indexes below inside the string.
    if (at == std::string::npos || t.size() < at + 3) return;
    if (t[at] == '\xC3') {
        t[at] = '\xC0';
    } else if (t[at] == '\xC0' && (t[at + 1] == '\xC2' || t[at + 2] == '\xC2')) {
        // Both cells are set, since the tee may stand in either: second in kFirstDir, third in
        // kPathDir.
        t[at + 1] = '\xC4';
        t[at + 2] = '\xC4';
    }
}

}  // namespace

TColumnDirCollection::~TColumnDirCollection()
{
    // Done here, while FreeItem still means this class's; in the base destructor a virtual call
    // would no longer reach it.
    FreeAll();
}

void TColumnDirCollection::FreeItem(void* item)
{
    // The cast gives delete the real type, so the entry's two strings are freed with it.
    delete static_cast<TDirTreeEntry*>(item);
}

TColumnDirListBox::TColumnDirListBox(const TRect& bounds, TScrollBar* scrollBar) : TListBox(bounds, 1, scrollBar) {}

TColumnDirListBox::~TColumnDirListBox()
{
    // Detached before it is deleted, so the base destructor does not find a list that is gone.
    TCollection* list = List;
    List = nullptr;
    delete list;
}

TColumnDirCollection* TColumnDirListBox::Entries() const
{
    // Null when there is no list yet, as after cdNoLoadDir, or one of another type; callers test
    // for it.
    return dynamic_cast<TColumnDirCollection*>(List);
}

std::string TColumnDirListBox::GetText(int item, int maxLen)
{
    TColumnDirCollection* entries = Entries();
    if (!entries || item < 0 || item >= entries->Count()) return {};
    const std::string& s = entries->Entry(item).DisplayText;
    // A negative maxLen means no cut.
    return maxLen >= 0 && int(s.size()) > maxLen ? s.substr(0, size_t(maxLen)) : s;
}

bool TColumnDirListBox::IsSelected(int item)
{
    // Cur is the directory the tree was built for, so its highlight stays put while the focus
    // moves.
    return item == Cur;
}

void TColumnDirListBox::HandleEvent(TEvent& event)
{
    if (event.What == evMouseDown && event.Double) {
        TEvent e;
        e.What = evCommand;
        e.Command = cmChDir;
        // The command goes through the queue to the dialog's HandleEvent, the same route as the
        // button's. The click is cleared and does not reach TListBox.
        PutEvent(e);
        ClearEvent(event);
        return;
    }
    TListBox::HandleEvent(event);
}

void TColumnDirListBox::NewDirectory(const std::string& dir)
{
    auto* entries = new TColumnDirCollection;
    entries->Insert(new TDirTreeEntry{PlacesEntry, PlacesEntry});
    Cur = 0;
    if (dir == PlacesEntry) {
        Dir = PlacesEntry;
        std::vector<std::string> places = Places();
        const std::string& current = CurrentDirectory();
        size_t best = 0;
        for (size_t i = 0; i < places.size(); ++i) {
            // The last place is tested for first, so a lone root gets the closing corner.
            std::string mark = i + 1 == places.size() ? kLastDir : i == 0 ? kFirstDir : kMiddleDir;
            entries->Insert(new TDirTreeEntry{mark + places[i], places[i]});
            std::string prefix = WithTrailingSlash(places[i]);
            // The longest matching place wins: for "/home/u/x/", "/home/u/" (8) beats "/" (1). The
            // trailing slash keeps "/home/u" from matching "/home/ursula/".
            if (current.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= best) {
                best = prefix.size();
                Cur = entries->Count() - 1;
            }
        }
    } else {
        std::string path = WithoutTrailingSlash(ExpandPath(dir, CurrentDirectory()));
        path = FindCaseInsensitive(path);
        Dir = path;
        entries->Insert(new TDirTreeEntry{kPathDir + "/", "/"});
        std::string indent = kIndent, walked;
        // Starts past the leading slash: "/home/u" adds "/home" and then "/home/u", each a level
        // deeper. For "/" the loop does not run.
        size_t start = 1;
        while (start < path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            std::string part = path.substr(start, slash - start);
            walked += "/" + part;
            entries->Insert(new TDirTreeEntry{indent + kPathDir + part, walked});
            indent += kIndent;
            start = slash + 1;
        }
        // Taken before the subdirectories are added, while the last entry is still the directory
        // itself.
        Cur = entries->Count() - 1;
        std::vector<TDosDirEntry> found;
        ListDirectory(path, found);
        bool first = true;
        // Empty for the root, so that its children become "/name" and not "//name".
        std::string base = path == "/" ? std::string() : path;
        for (const TDosDirEntry& e : found) {
            // Passing over names that begin with a dot drops "." and ".." along with hidden
            // directories.
            if (!e.IsDirectory() || e.Name.empty() || e.Name[0] == '.') continue;
            if (entries->Count() >= MaxCollectionSize) break;
            entries->Insert(new TDirTreeEntry{indent + (first ? kFirstDir : kMiddleDir) + e.Name, base + "/" + e.Name});
            first = false;
        }
    }
    // Only now is the last entry known. There is always one, since the places entry went in first.
    CloseMark(*static_cast<TDirTreeEntry*>(entries->At(entries->Count() - 1)));
    NewList(entries);
    // Comes after NewList, because Cur is an index into the new entries.
    FocusItem(Cur);
}

TColumnChDirDialog::TColumnChDirDialog(uint16_t options, uint16_t historyId)
    : TDialog(TRect(16, 2, 67, 20), "Cambia Directory")
{
    Options |= ofCentered;
    DirInput = new TInputLine(TRect(3, 3, 30, 4), kDirLineLen);
    Insert(DirInput);
    Insert(new TLabel(TRect(2, 2, 17, 3), "~N~ome Directory", DirInput));
    Insert(new THistory(TRect(30, 3, 33, 4), DirInput, historyId));
    auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
    Insert(bar);
    DirList = new TColumnDirListBox(TRect(3, 6, 32, 16), bar);
    Insert(DirList);
    Insert(new TLabel(TRect(2, 5, 22, 6), "~A~lbero Directories", DirList));
    OkButton = new TClickButton(TRect(34, 3, 49, 7), "O~K~", cmOK, bfDefault, kbAltK);
    OkButton->HelpCtx = 1001;
    Insert(OkButton);
    ChDirButton = new TClickButton(TRect(34, 8, 49, 10), "~C~ambia", cmChDir, bfNormal, kbAltC);
    ChDirButton->HelpCtx = 1603;
    Insert(ChDirButton);
    auto* revert = new TClickButton(TRect(34, 11, 49, 13), "~I~ndietro", cmRevert, bfNormal, kbAltI);
    revert->HelpCtx = 1604;
    Insert(revert);
    if (options & cdHelpButton) {
        auto* help = new TClickButton(TRect(34, 14, 49, 16), "Aiuto", cmHelp, bfNormal, kbF1);
        help->HelpCtx = 1605;
        Insert(help);
    }
    if (!(options & cdNoLoadDir)) {
        std::string current = WithoutTrailingSlash(CurrentDirectory());
        DirList->NewDirectory(current);
        DirInput->Data = current.substr(0, size_t(kDirLineLen));
    }
    SelectNext(false);
}

void TColumnChDirDialog::ShowDirectory(std::string dir)
{
    dir = WithoutTrailingSlash(dir);
    DirList->NewDirectory(dir);
    // Shows the path as NewDirectory resolved it, not as it was passed in; the places have no
    // path, so their word is shown.
    DirInput->Data = (dir == PlacesEntry ? dir : DirList->Dir).substr(0, size_t(kDirLineLen));
    DirInput->SelectAll(false);
    DirInput->DrawView();
    DirList->Select();
}

void TColumnChDirDialog::HandleEvent(TEvent& event)
{
    TDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    if (event.Command == cmRevert) {
        ClearEvent(event);
        ShowDirectory(CurrentDirectory());
    } else if (event.Command == cmChDir) {
        ClearEvent(event);
        TColumnDirCollection* entries = DirList->Entries();
        if (!entries || DirList->Focused < 0 || DirList->Focused >= entries->Count()) return;
        // Copied, because the entry belongs to the list that ShowDirectory is about to replace.
        std::string dir = entries->Entry(DirList->Focused).Directory;
        // A directory gone since the tree was drawn leaves the tree as it is.
        if (dir != PlacesEntry && !IsValidDirectory(dir)) return;
        ShowDirectory(dir);
    }
}

bool TColumnChDirDialog::Valid(uint16_t command)
{
    if (command != cmOK) return TDialog::Valid(command);
    std::string text = DirInput->Data;
    size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    // A line of blanks gives npos, and substr from there would throw.
    text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
    std::string dir = WithoutTrailingSlash(ExpandPath(text, CurrentDirectory()));
    // The empty text is tested first, so a blank line is refused and not expanded against the
    // current directory. Checking and changing are one step; false keeps the dialog open.
    if (text.empty() || !SetCurrentDirectory(dir)) {
        AppMessageBox("Directory non valida."_cp, mfError | mfOKButton);
        return false;
    }
    return true;
}

void ExecChangeDirectoryDialog()
{
    if (!TProgram::Application || !TProgram::Desktop) return;
    TView* d = TProgram::Application->ValidView(new TColumnChDirDialog(cdHelpButton, 101));
    if (!d) return;
    // The result is not needed: on OK, Valid has already changed the directory, and other ways out
    // leave it alone.
    TProgram::Desktop->ExecView(d);
    delete d;
}
