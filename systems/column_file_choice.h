// The one place where the commands that read a column file let the user choose it, and the name
// helpers they share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct TColumnFileRequest {
    std::string Dir;   // the directory the chooser opens on (the current one), with its "/"
    std::string Mask;  // "*.SCH"
    // The program's column-file chooser "Scegli un File Colonne"; another title asks for the file
    // dialog with the fields below.
    std::string Title = "Scegli un File Colonne";
    std::string InputLabel = "~N~ome";
    uint16_t HistoryId = 100;
    // The name line, the file list and the help button.
    std::array<uint16_t, 3> HelpCtx{2385, 2386, 2387};
    // The buttons of the file dialog (its fd... options); 0 "O~K~", "Aiuto" and "~Z~oom".
    uint16_t Options = 0;
};

// Asks for a file; true with the chosen file's full name.
using TColumnFileChooser = std::function<bool(const TColumnFileRequest& request, std::string& fullName)>;
// The chooser in use: the program's file dialog until a caller (a test) puts another.
TColumnFileChooser& ColumnFileChooser();
bool ChooseColumnFileIn(const TColumnFileRequest& request, std::string& fullName);

// The name's directory part (with its "/") and its name part.
std::string DirectoryPart(const std::string& path);
std::string NamePart(const std::string& path);
// path with its extension (after the last dot of the name) replaced by extension ("TXT").
std::string WithExtension(const std::string& path, const std::string& extension);
