// Start and end of the program.
#include "app/program_start.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/bet_systems_app.h"
#include "app/run_time_errors.h"
#include "tv/dos_path.h"
#include "tv/temp_files.h"
#include "tv/terminal_driver.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

uint32_t SwapFileSizeFromParameter(const std::string& parameter)
{
    if (parameter.size() < 3 || parameter.compare(0, 2, "/F") != 0) return 0;
    // characters 3 to 12: ten digits at most
    std::string digits = parameter.substr(2, 10);
    uint64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + uint64_t(c - '0');
    }
    if (n < 1 || n > 10240) return 0;
    return uint32_t(n * 1024);
}

namespace {

// Where the program saves: the data directory and the working directories of every game.
std::vector<std::string> SaveDirectories()
{
    std::vector<std::string> dirs{Shell().ProgramDir};
    for (TGame g : AllGames)
        for (const std::string& dir : {GameSystemsDir(g), GameColumnsDir(g), GameReadySystemsDir(g), GameMatricesDir(g)})
            dirs.push_back(dir);
    return dirs;
}

}  // namespace

int RunProgram(int argc, char** argv)
{
    std::printf("%s\r\n", BannerLine().c_str());
    std::fflush(stdout);
    // a swap file left by an earlier run
    std::error_code ec;
    std::string stale = FindCaseInsensitive("VELMAR.SWP");
    if (std::filesystem::is_regular_file(stale, ec)) std::filesystem::remove(stale, ec);
    // the swap file of the protected-mode host: the option is accepted, nothing needs to be made
    uint32_t swapFileSize = argc > 1 ? SwapFileSizeFromParameter(argv[1]) : 0;
    (void)swapFileSize;
    for (int i = 1; i < argc && i <= 2; ++i) Shell().Parameters[size_t(i - 1)] = argv[i];

    TTerminalDriver driver;
    SetDriver(&driver);
    int status = 0;
    try {
        TBetSystemsApp app;
        if (!app.Start()) {
            app.Done();
            SetDriver(nullptr);
            std::printf("Velmar non può partire: %s.\r\n", app.StartError.c_str());
            return 1;
        }
        // what saves cut short by an earlier run's end (a crash, a kill, a power cut) left behind
        RemoveOrphanedTempFiles(SaveDirectories());
        app.Run();
        app.Done();
        status = LastCaughtRunError();
    } catch (const TTerminalUnusable& e) {
        SetDriver(nullptr);
        std::printf("Velmar non può partire: %s.\r\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        SetDriver(nullptr);
        std::printf("Velmar si è fermato: %s\r\n", e.what());
        return 1;
    }
    SetDriver(nullptr);
    return status;
}
