// The file dialog's list of entries and its name line.
#include "systems/column_file_list.h"

#include "systems/column_file_dialog.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "ui/message_box.h"

namespace {

// Reads a directory into a sorted collection that owns its entries, shows it in a list box and
// mirrors the focused entry in the name line. ReadDirectory fills a new collection, whose Compare
// fixes the order, and hands it to the list box. Focusing an entry broadcasts a pointer to it
// through the owner, and the input line copies the name from there. Searching by typed letters
// relies on the same Compare: HandleEvent stores the Shift state, then GetKey builds a key entry
// from it.
int CompareNames(const std::string& a, const std::string& b)
{
    std::string ua = UpperCaseName(a), ub = UpperCaseName(b);
    if (ua != ub) return ua < ub ? -1 : 1;
    return a == b ? 0 : (a < b ? -1 : 1);
}

}  // namespace

TColumnFileCollection::~TColumnFileCollection()
{
    // FreeAll has to run here: once the base destructor is reached, virtual calls no longer arrive
    // at this class's FreeItem.
    FreeAll();
}

int TColumnFileCollection::Compare(const void* key1, const void* key2) const
{
    const auto& a = *static_cast<const TDosDirEntry*>(key1);
    const auto& b = *static_cast<const TDosDirEntry*>(key2);
    // Equal names of one kind are settled first, so that ".." against ".." gives 0 and not 1.
    // Names that differ only in case stay distinct: "a.sch" against "A.SCH" gives 1.
    if (SameDosName(a.Name, b.Name) && a.IsDirectory() == b.IsDirectory()) return CompareNames(a.Name, b.Name);
    if (a.Name == "..") return 1;
    if (b.Name == "..") return -1;
    if (a.IsDirectory() != b.IsDirectory()) return a.IsDirectory() ? 1 : -1;
    return CompareNames(a.Name, b.Name);
}

void TColumnFileCollection::FreeItem(void* item)
{
    delete static_cast<TDosDirEntry*>(item);
}

TColumnFileList::TColumnFileList(const TRect& bounds, TScrollBar* scrollBar) : TSortedListBox(bounds, 2, scrollBar) {}

TColumnFileList::~TColumnFileList()
{
    // the list box never destroys the list it shows: this one is the list's own
    TCollection* list = List;
    List = nullptr;
    delete list;
}

TColumnFileCollection* TColumnFileList::Files() const
{
    return dynamic_cast<TColumnFileCollection*>(List);
}

std::string TColumnFileList::GetText(int item, int maxLen)
{
    TColumnFileCollection* files = Files();
    if (!files || item < 0 || item >= files->Count()) return {};
    const TDosDirEntry& e = files->Entry(item);
    std::string s = e.IsDirectory() ? e.Name + "/" : e.Name;
    // The slash is added before the cut, so it counts towards maxLen; a negative maxLen means no
    // cut.
    return maxLen >= 0 && int(s.size()) > maxLen ? s.substr(0, size_t(maxLen)) : s;
}

void TColumnFileList::FocusItem(int item)
{
    TSortedListBox::FocusItem(item);
    TColumnFileCollection* files = Files();
    // The entry still belongs to the collection; a receiver that needs it later must copy it, as
    // the name line does.
    if (files && item >= 0 && item < files->Count()) Message(Owner, evBroadcast, cmFileFocused, files->At(item));
}

void TColumnFileList::SelectItem(int)
{
    TEvent e;
    e.What = evCommand;
    e.Command = cmOK;
    PutEvent(e);
}

void TColumnFileList::HandleEvent(TEvent& event)
{
    // Stored before the base class handles the key, because GetKey is given only the typed text.
    if (event.What == evKeyDown) shiftState_ = event.ShiftState;
    TSortedListBox::HandleEvent(event);
}

const void* TColumnFileList::GetKey(const std::string& s)
{
    searchKey_.Name = UpperCaseName(s);
    bool shifted = (shiftState_ & (kbLeftShift | kbRightShift)) != 0;
    // Compare puts directories after files, so the attribute decides which group the search lands
    // in. A leading dot chooses the directories without Shift, which lets ".." reach the parent.
    searchKey_.Attr = shifted || (!s.empty() && s[0] == '.') ? faDirectory : 0;
    return &searchKey_;
}

void TColumnFileList::ReadDirectory(const std::string& wildCard)
{
    TPathParts parts = SplitPath(wildCard);
    std::string dir = WithTrailingSlash(parts.Dir.empty() ? std::string("/") : parts.Dir);
    std::string mask = parts.Name + parts.Ext;
    auto* files = new TColumnFileCollection(5, 5);
    std::vector<TDosDirEntry> entries;
    ListDirectory(dir, entries);
    bool tooMany = false;
    auto add = [&](const TDosDirEntry& e) {
        // The flag is set by the first entry refused, not by the last that fits, so a directory
        // that fills the list exactly gives no warning. Files are added before directories and are
        // therefore the ones kept when room runs out.
        if (files->Count() >= MaxCollectionSize) {
            tooMany = true;
            return;
        }
        files->Insert(new TDosDirEntry(e));
    };
    for (const TDosDirEntry& e : entries) {
        if (tooMany) break;
        bool hidden = (e.Attr & faHidden) != 0;
        bool plainFile = !e.IsDirectory() && !(e.Attr & faSysFile) && !hidden;
        if (plainFile && MatchDosMask(mask, e.Name)) add(e);
    }
    for (const TDosDirEntry& e : entries) {
        if (tooMany) break;
        if (e.IsDirectory() && !e.Name.empty() && e.Name[0] != '.') add(e);
    }
    if (!tooMany && dir != "/") {
        TDosDirEntry parent;
        if (!StatDosEntry(dir + "..", parent)) {
            parent.Attr = faDirectory;
            parent.Time = 0x00210000;
        }
        // Compare recognises the parent by this name, so it is set whatever StatDosEntry filled
        // in.
        parent.Name = "..";
        parent.Size = 0;
        add(parent);
    }
    if (tooMany) AppMessageBox("Troppi files."_cp, mfWarning | mfOKButton);
    NewList(files);
    if (files->Count() == 0) Message(Owner, evBroadcast, cmFileFocused, nullptr);
}

TColumnFileInputLine::TColumnFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen)
{
    EventMask |= evBroadcast;
}

void TColumnFileInputLine::HandleEvent(TEvent& event)
{
    TInputLine::HandleEvent(event);
    // A selected line keeps the text being edited, and the null sent for an empty list leaves the
    // line as it was.
    if (event.What != evBroadcast || event.Command != cmFileFocused || (State & sfSelected) || !event.InfoPtr) return;
    const auto& e = *static_cast<const TDosDirEntry*>(event.InfoPtr);
    Data = e.Name;
    if (e.IsDirectory()) {
        auto* dialog = dynamic_cast<TColumnFileDialog*>(Owner);
        Data += "/" + (dialog ? dialog->WildCard : std::string());
    }
    if (int(Data.size()) > MaxLen) Data.resize(size_t(MaxLen));
    SelectAll(false);
    DrawView();
}
