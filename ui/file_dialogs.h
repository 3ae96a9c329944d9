// How the file routines of the settings and the weekly data speak to the user: the error box, the
// Yes/No question, the box that asks for the contest file's prefix and the bottom message line. The
// program's boxes stand behind them; tests put their own in.
#pragma once

#include <functional>
#include <string>

struct TFileDialogs {
    // An error box with O~K~.
    std::function<void(const std::string& message)> Error;
    // A question with ~S~ì and ~N~o; true for Yes.
    std::function<bool(const std::string& question)> Ask;
    // The prefix of a Totocalcio contest file (at most 4 characters); false when cancelled.
    std::function<bool(std::string& prefix)> AskContestPrefix;
    // A message on the bottom line while a file is read or written; Restore gives the line back.
    std::function<void(const std::string& text)> ShowProgress;
    std::function<void()> RestoreProgress;
};

TFileDialogs& FileDialogs();
// The program's own boxes and line.
TFileDialogs ProgramFileDialogs();

// " Sto caricando " + path, and " Sto salvando " + path, padded with blanks to 80 characters.
std::string LoadingMessage(const std::string& path);
std::string SavingMessage(const std::string& path);
