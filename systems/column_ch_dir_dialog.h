// The change-directory dialog: a directory line with its history and the tree of the directory shown,
// from "/" down to it and its subdirectories. In place of the drives of DOS, the tree's first entry,
// "Posizioni", lists the places a user starts from: the root, the home directory and the data
// directory.
#pragma once

#include <string>

#include "tv/collections.h"
#include "tv/dialog.h"
#include "tv/list_box.h"

class TInputLine;
class TClickButton;

enum : uint16_t {
    cdNormal = 0x0000,
    cdNoLoadDir = 0x0001,
    cdHelpButton = 0x0002,
};

// The text of the tree's first entry, and the directory it stands for.
extern const char* const PlacesEntry;

struct TDirTreeEntry {
    std::string DisplayText;
    std::string Directory;
};

class TColumnDirCollection : public TCollection {
public:
    TColumnDirCollection() : TCollection(5, 5) {}
    ~TColumnDirCollection() override;
    void FreeItem(void* item) override;
    const TDirTreeEntry& Entry(int index) const { return *static_cast<const TDirTreeEntry*>(At(index)); }
};

// The entry of the directory built for shows as selected; a double click changes to the focused one
// (cmChDir).
class TColumnDirListBox : public TListBox {
public:
    TColumnDirListBox(const TRect& bounds, TScrollBar* scrollBar);
    ~TColumnDirListBox() override;

    std::string GetText(int item, int maxLen) override;
    bool IsSelected(int item) override;
    void HandleEvent(TEvent& event) override;
    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}

    // Builds the tree for a directory (absolute, or relative to the current one), or the list of the
    // places for PlacesEntry.
    void NewDirectory(const std::string& dir);
    TColumnDirCollection* Entries() const;

    std::string Dir;
    int Cur = 0;
};

// Run modally. "~C~ambia" opens the focused entry in the tree, "~I~ndietro" goes back to the program's
// current directory, "O~K~" makes the directory of the line current ("Directory non valida." when it
// cannot be, and the dialog stays).
class TColumnChDirDialog : public TDialog {
public:
    TColumnChDirDialog(uint16_t options, uint16_t historyId);

    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;

    TInputLine* DirInput = nullptr;
    TColumnDirListBox* DirList = nullptr;
    TClickButton* OkButton = nullptr;
    TClickButton* ChDirButton = nullptr;

private:
    void ShowDirectory(std::string dir);
};

// The desk's change-directory command: the dialog with its help button and history list 101.
void ExecChangeDirectoryDialog();
