// Reading and writing the settings and weekly-data files whole: a file is read into a record that
// the program takes only when the whole file was good, and written to a temporary file that takes
// the old one's place only when it is complete.
#pragma once

#include <string>

#include "core/game.h"
#include "core/weekly_data_records.h"
#include "systems/config_settings.h"

enum class TLoadResult { Loaded, Missing, OpenFailed, ReadFailed };
enum class TSaveResult { Saved, CreateFailed, WriteFailed };

constexpr const char* ConfigFileName = "VELMAR.CFG";
constexpr const char* WeeklyDataFileName = "VELMAR.SET";

// The scrambling byte of the configuration file at path (ReadFailed when none can be told).
TLoadResult ConfigFileKey(const std::string& path, uint8_t& key);
// The settings are changed only when the result is Loaded; the blocks a shorter file of an older
// layout lacks keep what settings held. A file of another installation is read under its own byte;
// one whose byte cannot be told is a read failure.
TLoadResult ReadConfigFile(const std::string& path, TConfigSettings& settings);
TSaveResult WriteConfigFile(const std::string& path, const TConfigSettings& settings);
// data is changed only when the result is Loaded.
TLoadResult ReadWeeklyDataFileAt(const std::string& path, TWeeklyData& data);
TSaveResult WriteWeeklyDataFileAt(const std::string& path, const TWeeklyData& data);

// Fixed places of the file that a new system reads its game's defaults from, without loading the
// rest: the expansion (18 bytes), reduction (20) and analysis (2) settings of game g.
constexpr int32_t ConfigExpansionSettingsOffset(TGame game) { return 3545 + 18 * (GameNumber(game) - 1); }
constexpr int32_t ConfigReductionSettingsOffset(TGame game) { return 3653 + 20 * (GameNumber(game) - 1); }
constexpr int32_t ConfigAnalysisSelectionOffset(TGame game) { return 3775 + 2 * (GameNumber(game) - 1); }
// count plain bytes of the file from offset; false (and nothing in bytes) when the file cannot give
// them.
bool ReadConfigBytesAt(const std::string& path, int32_t offset, void* bytes, size_t count);

// The messages, with the directory as the user knows it.
std::string CannotOpenMessage(const std::string& dir, const std::string& name);      // "Non posso aprire il file "...
std::string ReadErrorMessage(const std::string& dir, const std::string& name);       // "Errore leggendo il file "...
std::string CannotCreateMessage(const std::string& dir, const std::string& name);    // "Non posso creare "...
