// The program's file dialog: a name line with its history, the file list of the directory shown, the
// buttons chosen by the options, an information line that counts the columns of column files, and the
// file services (rename, copy, move, delete) that carry the companion files along.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/dialog.h"

class TColumnFileInputLine;
class TColumnFileList;
class TColumnFileInfoPane;

// Options of the dialog: the buttons it shows, and whether it reads the list when built.
enum : uint16_t {
    fdOKButton = 0x0001,
    fdOpenButton = 0x0002,
    fdReplaceButton = 0x0004,
    fdClearButton = 0x0008,
    fdHelpButton = 0x0010,
    fdSaveButton = 0x0020,
    fdNoLoadDir = 0x0100,
    fdZoomButton = 0x0200,
    fdFileServiceButtons = 0x0400,
};

// The dialog's own commands, after the framework's file-dialog codes (800..807).
enum : uint16_t {
    cmFileSave = 808,
    cmFileZoom = 809,
    cmFileRename = 810,
    cmFileCopy = 811,
    cmFileMove = 812,
    cmFileDelete = 813,
};

// Run modally; unless the result is cmCancel the caller takes the name with GetFileName. The dialog
// opens on the program's current directory (CurrentDirectory). Buttons "~C~arica", "O~K~" and
// "~S~alva" (800, 800, 808), "~S~ostituisci" (801) and "~P~ulisci" (802) end it with their command once
// the name is a valid file name; a wild card typed in the name line reads the list again with it, a
// directory opens that directory.
class TColumnFileDialog : public TDialog {
public:
    TColumnFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName, uint16_t options,
                      uint16_t historyId, uint16_t nameHelpCtx, uint16_t listHelpCtx, uint16_t helpButtonCtx,
                      uint16_t zoomButtonCtx);

    // The name line completed: taken in Directory unless it is absolute, given the wild card's name or
    // extension where it lacks one, and as it stands on the disk when such a file exists (a name for
    // a new file in upper case).
    std::string GetFileName();
    // The record: the name line's (a length byte and 79 characters); GetData gives the completed name.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    // SetData from a text: a name with a wild character is taken as the new wild card at once.
    void SetFileName(std::string_view name);

    bool Valid(uint16_t command) override;
    void HandleEvent(TEvent& event) override;

    // Reads the list for WildCard in the program's current directory, which Directory becomes.
    void ReadDirectory();
    void ShowFileSummary(const std::string& name);
    void RenameFile(const std::string& name);
    void CopyFile(const std::string& name);
    void MoveFile(const std::string& name);
    void DeleteFile(const std::string& name);

    TColumnFileInputLine* FileName = nullptr;
    TColumnFileList* FileList = nullptr;
    TColumnFileInfoPane* InfoPane = nullptr;
    // Name and extension, no directory.
    std::string WildCard;
    // The directory shown, with its trailing "/".
    std::string Directory;

private:
    void Report(const std::vector<std::string>& errors);
    void ReadAgain(const std::string& dir);
    // The destination of a copy or move typed in its box: an existing directory, or empty after
    // telling the user.
    std::string DestinationOf(const std::string& typed, const std::string& sourceDir);
    void Transfer(const std::string& name, bool move);
};
