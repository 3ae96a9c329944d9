// Reading and writing the settings and weekly-data files whole: a file is read into a record that
// the program takes only when the whole file was good, and written to a temporary file that takes
// the old one's place only when it is complete.
#pragma once

#include <string>

#include "systems/config_settings.h"
#include "systems/weekly_data_records.h"

enum class TLoadResult { Loaded, Missing, OpenFailed, ReadFailed };
enum class TSaveResult { Saved, CreateFailed, WriteFailed };

constexpr const char* ConfigFileName = "VELMAR.CFG";
constexpr const char* WeeklyDataFileName = "VELMAR.SET";

// The settings are changed only when the result is Loaded; the blocks a shorter file of an older
// layout lacks keep what settings held.
TLoadResult ReadConfigFile(const std::string& path, TConfigSettings& settings);
TSaveResult WriteConfigFile(const std::string& path, const TConfigSettings& settings);
// data is changed only when the result is Loaded.
TLoadResult ReadWeeklyDataFileAt(const std::string& path, TWeeklyData& data);
TSaveResult WriteWeeklyDataFileAt(const std::string& path, const TWeeklyData& data);

// The messages, with the directory as the user knows it.
std::string CannotOpenMessage(const std::string& dir, const std::string& name);      // "Non posso aprire il file "...
std::string ReadErrorMessage(const std::string& dir, const std::string& name);       // "Errore leggendo il file "...
std::string CannotCreateMessage(const std::string& dir, const std::string& name);    // "Non posso creare "...
