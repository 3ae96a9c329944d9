// The two companion programs, the terminal link Ferl7 and the display program Dramelix: the
// directory of each (a user setting kept with the configuration), and their launch. A companion runs
// from its configured directory only, by its absolute path, with its parameters as separate
// arguments (never through a shell, never looked for on the PATH or in the current directory); the
// terminal is handed to it and taken back, and an exit status other than 0 is told.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/short_text.h"

// The launch settings, 136 bytes, also the record of "DgConfLancia".
struct TLaunchSettingsRecord {
    TShortText<67> Ferl7Dir;
    TShortText<67> DramelixDir;
};
static_assert(sizeof(TLaunchSettingsRecord) == 136);

// Kind 1 Ferl7, 2 Dramelix.
constexpr int CompanionFerl7 = 1;
constexpr int CompanionDramelix = 2;

TLaunchSettingsRecord LaunchSettings();
void SetLaunchSettings(const TLaunchSettingsRecord& settings);

// Command 9205: "DgConfLancia" on the launch settings.
void ExecLaunchSettingsDialog();

// The program of a kind in its directory: the absolute path, or the reason it cannot run.
struct TCompanionProgram {
    std::string Path;
    std::string Directory;
    std::string Problem;
};
// names: the file names tried in their order (found regardless of case).
TCompanionProgram FindCompanionProgram(const std::string& directory, const std::vector<std::string>& names);

// Runs path with the arguments (argv[0] included) in directory and waits: the exit status (0..255, or
// 128 + the signal that ended it), or -1 with the reason in error when it could not start.
using TChildRunner = std::function<int(const std::string& path, const std::vector<std::string>& argv,
                                        const std::string& directory, std::string& error)>;
// The program's: posix_spawn with the directory changed in the child only, the terminal handed over
// and taken back. Tests put their own.
TChildRunner& CompanionRunner();
int SpawnAndWait(const std::string& path, const std::vector<std::string>& argv, const std::string& directory,
                 std::string& error);

// Commands 9201 (Ferl7, no parameter) and 9202 (Dramelix, "0"), and the screen saver (Dramelix, "1").
void RunCompanionProgram(int kind, const std::string& params);

// The link with Ferl7 for the current Totocalcio contest: kind 1..3 ("/R ", "/U ", "/C "), with number
// for kinds 1 and 3.
void RunFerl7Link(uint16_t kind, uint16_t number);
// The parameters of the link, or empty when the season or the contest of the week's data is not made
// of digits.
std::string Ferl7LinkParameters(uint16_t kind, const std::string& season, const std::string& contest,
                                uint16_t number);
