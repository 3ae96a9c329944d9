// The questions and dialogs of the editors (messages, find, replace, the name to save under). Each goes
// through a hook that the program may replace with its own boxes; the defaults are plain framework
// dialogs built in code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/message_box.h"

// Search options of the editors (also the bits of the find and replace dialogs' check boxes).
enum : uint16_t {
    efCaseSensitive = 0x0001,
    efWholeWordsOnly = 0x0002,
    efPromptOnReplace = 0x0004,
    efReplaceAll = 0x0008,
    efDoReplace = 0x0010,
};

struct TFindDialogRec {
    std::string Find;
    uint16_t Options = 0;  // efCaseSensitive, efWholeWordsOnly
};

struct TReplaceDialogRec {
    std::string Find;
    std::string Replace;
    uint16_t Options = 0;  // efCaseSensitive, efWholeWordsOnly, efPromptOnReplace, efReplaceAll
};

// A message (code page 437) with the options of tv/message_box.h; gives the command of the answer.
using TEditorMessageBox = std::function<uint16_t(const std::string& text, uint16_t options)>;
// The find and replace dialogs: they show the record and, unless cancelled, give it back changed;
// they answer cmOK or cmCancel.
using TEditorFindDialog = std::function<uint16_t(TFindDialogRec& rec)>;
using TEditorReplaceDialog = std::function<uint16_t(TReplaceDialogRec& rec)>;
// The name to save an editor's text under: fileName holds the current name (empty for a new text) and
// receives the answer; false when the user gave up.
using TEditorSaveAsDialog = std::function<bool(std::string& fileName)>;

// An empty message hook falls back on MessageBox; an empty dialog hook makes its command do nothing.
extern TEditorMessageBox EditorMessageBoxHook;
extern TEditorFindDialog EditorFindDialogHook;
extern TEditorReplaceDialog EditorReplaceDialogHook;
extern TEditorSaveAsDialog EditorSaveAsHook;

// The framework's own dialogs, which the hooks hold until the program replaces them: "Trova",
// "Sostituisci" and "Salva come", run on the desktop.
uint16_t DefaultFindDialog(TFindDialogRec& rec);
uint16_t DefaultReplaceDialog(TReplaceDialogRec& rec);
bool DefaultSaveAsDialog(std::string& fileName);

// The longest text the find and replace dialogs take.
constexpr int MaxFindLength = 80;
