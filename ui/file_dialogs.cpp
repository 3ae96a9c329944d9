// The program's boxes and bottom line behind the file routines.
#include "ui/file_dialogs.h"

#include <vector>

#include "tv/commands.h"
#include "tv/program.h"
#include "tv/statusline.h"
#include "ui/message_box.h"
#include "ui/message_line.h"

namespace {

// Fills a table of functions with the program's message boxes, input box and bottom line, so that
// file routines can talk to the user without knowing the views. FileDialogs hands out one shared
// table by reference, and a function replaced in it serves all later callers.
uint16_t Box(const std::string& message, uint16_t options)
{
    return AppMessageBoxText(message, options);
}

std::string Padded(std::string text)
{
    // A longer text is kept whole, not cut to 80.
    if (text.size() < 80) text.resize(80, ' ');
    return text;
}

}  // namespace

TFileDialogs ProgramFileDialogs()
{
    TFileDialogs d;
    d.Error = [](const std::string& message) { Box(message, mfError | mfOKButton); };
    d.Ask = [](const std::string& question) {
        return Box(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
    };
    d.AskContestPrefix = [](std::string& prefix) {
        return InputFileNameBox(TRect(22, 8, 62, 15), "Salva Dati Settimanali", "Tipo Nome File ?", prefix, 4, 390,
                                391) != cmCancel;
    };
    d.ShowProgress = [](const std::string& text) {
        SetBottomMessage(text);
        SwapBottomLine(MessageLineBuffer);
    };
    d.RestoreProgress = [] {
        // Swaps with the same buffer as ShowProgress, so the two calls have to come in pairs.
        SwapBottomLine(MessageLineBuffer);
        if (TProgram::StatusLine) TProgram::StatusLine->DrawView();
    };
    return d;
}

TFileDialogs& FileDialogs()
{
    // Built at the first call and kept until the program ends.
    static TFileDialogs dialogs = ProgramFileDialogs();
    return dialogs;
}

std::string LoadingMessage(const std::string& path)
{
    return Padded(" Sto caricando " + path);
}

std::string SavingMessage(const std::string& path)
{
    return Padded(" Sto salvando " + path);
}
