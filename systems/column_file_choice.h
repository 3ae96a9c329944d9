// Where the column files of a game are looked for and written, and the one place where the user
// chooses a column file (the commands that read one call ChooseColumnFileIn).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The game's columns and ready-systems directories as absolute paths with a trailing "/"; an empty
// setting stands for the data directory.
std::string ColumnsDirOf(int game);
std::string ReadySystemsDirOf(int game);
// dir (absolute, or relative to the data directory) with a trailing "/"; empty gives fallback.
std::string DirectoryOrDefault(const std::string& dir, const std::string& fallback);

struct TColumnFileRequest {
    std::string Dir;   // absolute, with its trailing "/"
    std::string Mask;  // "*.SCH"
    std::string Title = "Scegli un File Colonne";
    std::string InputLabel = "~N~ome";
    uint16_t HistoryId = 0;
    // The name line, the file list and the help button.
    std::array<uint16_t, 3> HelpCtx{};
};

// Asks for a file; true with the chosen file's full name.
using TColumnFileChooser = std::function<bool(const TColumnFileRequest& request, std::string& fullName)>;
// The chooser in use: the program's own until a caller (a test) puts another.
TColumnFileChooser& ColumnFileChooser();
bool ChooseColumnFileIn(const TColumnFileRequest& request, std::string& fullName);

// The name's directory part (with its "/") and its name part.
std::string DirectoryPart(const std::string& path);
std::string NamePart(const std::string& path);
// path with its extension (after the last dot of the name) replaced by extension ("TXT").
std::string WithExtension(const std::string& path, const std::string& extension);
