// The file list of the program's file dialog and its name line: the entries of a directory that match
// the wild card, files first, then the directories, the parent last.
#pragma once

#include <string>

#include "systems/dos_files.h"
#include "tv/collections.h"
#include "tv/input_line.h"
#include "tv/sorted_list_box.h"

// The entries, sorted: files by name, then directories by name, the parent ".." last (names compared
// without regard to case). The collection owns them.
class TColumnFileCollection : public TSortedCollection {
public:
    TColumnFileCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}
    ~TColumnFileCollection() override;

    int Compare(const void* key1, const void* key2) const override;
    void FreeItem(void* item) override;
    const TDosDirEntry& Entry(int index) const { return *static_cast<const TDosDirEntry*>(At(index)); }
};

// Two columns. Typing letters moves to the first entry that begins with them, among the directories
// while a Shift key is held. Focusing an entry broadcasts cmFileFocused with it to the owner (with null
// when the list is empty); a double click queues cmOK.
class TColumnFileList : public TSortedListBox {
public:
    TColumnFileList(const TRect& bounds, TScrollBar* scrollBar);
    ~TColumnFileList() override;

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void HandleEvent(TEvent& event) override;
    const void* GetKey(const std::string& s) override;
    // The list takes no part in the dialog's record.
    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}

    // wildCard: a directory and a mask ("/dati/TOTOCALC/*.SCH"). Files are the regular files that
    // match and are not hidden; directories are the ones whose names do not begin with "."; the parent
    // is there unless the directory is the root. More entries than a list holds: "Troppi files.", and
    // the list shows the ones read.
    void ReadDirectory(const std::string& wildCard);
    TColumnFileCollection* Files() const;

private:
    TDosDirEntry searchKey_;
    uint8_t shiftState_ = 0;
};

// The name line: whenever the list focuses another entry while the line is not selected, it shows the
// entry's name, and for a directory the name + "/" + the dialog's wild card.
class TColumnFileInputLine : public TInputLine {
public:
    TColumnFileInputLine(const TRect& bounds, int maxLen);

    void HandleEvent(TEvent& event) override;
};
