// How the system commands ask the user: the questions, the name boxes, the choice of a file and the
// comment dialog. The program's boxes and dialogs stand behind them; tests put their own in. Errors
// and the bottom message line go through FileDialogs().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct TBetSystemComment;

enum class TAnswer { Yes, No, Cancel };

// One file dialog: its title, the wildcard it lists (and whose extension completes a typed name), the
// directory it opens on (the game's systems directory), its help contexts (name line, file list,
// "Aiuto") and whether it saves.
struct TSystemFileChoice {
    std::string Title;
    std::string WildCard;
    std::string Dir;
    uint16_t NameHelpCtx = 0;
    uint16_t ListHelpCtx = 0;
    uint16_t HelpButtonHelpCtx = 0;
    bool Save = false;
};

struct TCommentEdit {
    bool Accepted = false;
    bool Modified = false;
};

struct TSystemDialogs {
    // A warning with ~S~ì, ~N~o and Annulla.
    std::function<TAnswer(const std::string& question)> AskYesNoCancel;
    // A warning with ~S~ì and ~N~o; true for Yes.
    std::function<bool(const std::string& question)> AskWarning;
    // A confirmation with ~S~ì and ~N~o; true for Yes.
    std::function<bool(const std::string& question)> Confirm;
    // The box of a system name, at most 8 characters, empty at first; false when cancelled.
    std::function<bool(const std::string& title, uint16_t lineHelpCtx, uint16_t buttonHelpCtx, std::string& name)>
        AskSystemName;
    // The full name of the file chosen, nothing when cancelled.
    std::function<std::optional<std::string>(const TSystemFileChoice& choice)> ChooseFile;
    // The comment dialog "DgCommento" on the comment's 244 bytes, which take the answer when accepted.
    std::function<TCommentEdit(TBetSystemComment& comment)> EditComment;
};

TSystemDialogs& SystemDialogs();
// The program's boxes and dialogs.
TSystemDialogs ProgramSystemDialogs();

// The program's file dialog (TColumnFileDialog) on the game's systems directory: the completed full
// name, nothing when cancelled or when the directory cannot be entered (the user has been told).
std::optional<std::string> ChooseSystemFile(const TSystemFileChoice& choice);
// The comment dialog of the resource file.
TCommentEdit ExecCommentDialogOf(TBetSystemComment& comment);
