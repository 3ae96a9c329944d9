// The launch settings and the launch of the companion programs.
#include "gadgets/companion_programs.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/run_records.h"
#include "core/weekly_data_records.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "tv/driver.h"
#include "tv/program.h"
#include "ui/long_message_box.h"
#include "ui/message_box.h"
#include "ui/resources.h"

// Finds a companion program in its configured directory, lends it the terminal, waits for its end
// and reports a failure in a message box. Both launch routines read the launch settings, let
// FindCompanionProgram check the directory and file, split the parameters into arguments and go
// through RunWithTerminal to the replaceable runner. The Ferl7 link first checks the installed
// configuration file and builds its parameters from the week's data. A negative status means that
// the program did not start; a positive one is its exit code or signal.
extern char** environ;

namespace {

const char* CompanionName(int kind)
{
    return kind == CompanionFerl7 ? "Ferl7" : "Dramelix";
}

std::vector<std::string> CompanionFiles(int kind)
{
    // the names of the DOS programs, and the name without extension a Linux build of them has
    if (kind == CompanionFerl7) return {"FERL7.COM", "FERL7.EXE", "FERL7"};
    return {"DRAMELIX.EXE", "DRAMELIX"};
}

// An empty directory stays empty; a slash added to it would turn an unset directory into the root.
std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Empty text is refused too, so a missing season or contest never becomes a blank argument.
bool AllDigits(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(uint8_t(c))) return false;
    return true;
}

// The words of a parameter string, each one argument.
std::vector<std::string> Words(const std::string& params)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : params) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // word. Runs of spaces give no empty arguments, and there is no quoting: an argument
            // cannot contain a space.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT: return "non esiste"_cp;
    case EACCES:
    case EPERM: return "accesso negato";
    case ENOEXEC: return "non è un programma che questo sistema sa eseguire"_cp;
    case ENOTDIR: return "il percorso non è valido"_cp;
    case ENOMEM: return "memoria insufficiente";
    default: return "errore di sistema " + std::to_string(error);
    }
}

std::string NotFoundMessage(int kind, const std::string& reason)
{
    return "Non trovo "_cp + CompanionName(kind) + ", controlla la configurazione: " + reason +
           ". Se non hai il programma, richiedilo a chi ti ha fornito Velmar."_cp;
}

// Undoes the coding of SpawnAndWait: 139 is told as signal 11, 3 as code 3. A program that itself
// exits with 139 is told as a signal as well.
std::string ExitStatusText(int status)
{
    if (status > 128) return "è stato interrotto (segnale "_cp + std::to_string(status - 128) + ")";
    return "è terminato con il codice "_cp + std::to_string(status);
}

// The terminal goes to the child and comes back whole, whatever the child did to it.
int RunWithTerminal(const std::string& path, const std::vector<std::string>& argv, const std::string& dir,
                    std::string& error)
{
    // Without a driver or an application the child still runs; just the screen handling is left
    // out.
    TDriver* d = CurrentDriver();
    if (d) d->Suspend();
    const int status = CompanionRunner()(path, argv, dir, error);
    if (d) {
        d->Resume();
        d->Invalidate();
    }
    if (TProgram* app = TProgram::Application) {
        // The new screen size is taken up before redrawing, as the terminal may have been resized
        // while the child ran.
        app->ScreenResized();
        app->Redraw();
    }
    return status;
}

}  // namespace

// Before the run records are built this gives a default record, and SetLaunchSettings drops what
// it is given. The block of bytes in the run records must be at least as large as the record
// copied.
TLaunchSettingsRecord LaunchSettings()
{
    TLaunchSettingsRecord r;
    if (RunRecordsBuilt()) std::memcpy(&r, RunRecords().CompanionLaunchSettings.data(), sizeof r);
    return r;
}

void SetLaunchSettings(const TLaunchSettingsRecord& settings)
{
    if (RunRecordsBuilt()) std::memcpy(RunRecords().CompanionLaunchSettings.data(), &settings, sizeof settings);
}

void ExecLaunchSettingsDialog()
{
    // The dialog edits a copy, so cancelling leaves the stored settings untouched.
    TLaunchSettingsRecord r = LaunchSettings();
    if (ExecResourceDialog("DgConfLancia", &r, sizeof r) != cmCancel) SetLaunchSettings(r);
}

// Ends with either Path or Problem filled; callers test Path for empty. The checks go from the
// setting to the directory to the file, so that Problem names the first thing the user has to
// correct.
TCompanionProgram FindCompanionProgram(const std::string& directory, const std::vector<std::string>& names)
{
    TCompanionProgram p;
    if (directory.empty()) {
        p.Problem = "la sua directory non è indicata nelle impostazioni di lancio"_cp;
        return p;
    }
    if (directory.front() != '/') {
        p.Problem = "la directory " + directory + " non è un percorso completo (deve cominciare con \"/\")"_cp;
        return p;
    }
    p.Directory = WithSlash(directory);
    struct stat st {};
    if (::stat(p.Directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        p.Problem = "la directory " + p.Directory + " non esiste";
        return p;
    }
    // Execute permission on a directory is the right to enter it; without this check each file
    // inside would be reported as absent.
    if (::access(p.Directory.c_str(), X_OK) != 0) {
        p.Problem = "non posso entrare nella directory " + p.Directory + ": " + SystemReason(errno);
        return p;
    }
    std::string tried;
    for (const std::string& name : names) {
        const std::string path = FindCaseInsensitive(p.Directory + name);
        // A name that is not there passes the search on to the next; all the names tried appear in
        // the final message.
        if (::stat(path.c_str(), &st) != 0) {
            tried += (tried.empty() ? "" : ", ") + name;
            continue;
        }
        // A file that exists but cannot be run ends the search, even if a later name would have
        // worked, so the user hears of the file actually found.
        if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
            p.Problem = path + " non è un programma eseguibile"_cp;
            return p;
        }
        p.Path = path;
        return p;
    }
    p.Problem = "in " + p.Directory + " non c'è "_cp + tried;
    return p;
}

int SpawnAndWait(const std::string& path, const std::vector<std::string>& argv, const std::string& directory,
                 std::string& error)
{
    // The pointers refer to the strings of argv, which must stay unchanged until the spawn; the
    // closing null marks the end of the list.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // the child gets the keyboard's signals back; the program ignores them while it waits, as a shell does
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    // The child would otherwise inherit the signals blocked in the calling thread.
    posix_spawnattr_setsigmask(&attr, &none);
    // Without these flags posix_spawn ignores both the default set and the mask given above.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    // Ignored before the spawn, so that no Ctrl-C can end this program between the child's start
    // and the wait.
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    pid_t pid = -1;
    // Returns the error number itself instead of setting errno, hence SystemReason(started) below.
    // It takes path as given, with no search of the PATH.
    const int started = posix_spawn(&pid, path.c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    int result = -1;
    if (started != 0) {
        error = path + ": " + SystemReason(started);
    } else {
        int status = 0;
        // A signal handled here may interrupt the wait; giving up then would leave the child
        // running with the terminal and its status uncollected.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // An exit with 3 gives 3, an end by signal 11 gives 139, so the result stays above the -1
        // of a failed start.
        result = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 255;
    }
    // Reached after a failed start too, so the previous handling of both signals comes back in
    // either case.
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

// Returns a reference to the one stored runner: assigning to it changes both launch routines.
TChildRunner& CompanionRunner()
{
    static TChildRunner runner = SpawnAndWait;
    return runner;
}

void RunCompanionProgram(int kind, const std::string& params)
{
    if (kind != CompanionFerl7 && kind != CompanionDramelix) return;
    const TLaunchSettingsRecord settings = LaunchSettings();
    const std::string dir = (kind == CompanionFerl7 ? settings.Ferl7Dir : settings.DramelixDir).Text();
    const TCompanionProgram program = FindCompanionProgram(dir, CompanionFiles(kind));
    if (program.Path.empty()) {
        LongMessageBox(NotFoundMessage(kind, program.Problem), mfError | mfOKButton);
        return;
    }
    // By convention the first argument is the program's own path; the parameters follow it.
    std::vector<std::string> argv = {program.Path};
    for (std::string& w : Words(params)) argv.push_back(std::move(w));
    std::string error;
    const int status = RunWithTerminal(program.Path, argv, program.Directory, error);
    if (status < 0)
        LongMessageBox(NotFoundMessage(kind, error), mfError | mfOKButton);
    else if (status != 0)
        LongMessageBox(std::string(CompanionName(kind)) + " " + ExitStatusText(status) + ".", mfError | mfOKButton);
}

// Kind 1 with season "98/99", contest "07" and number 3 gives "/R 98 07 3"; kind 2 leaves the
// number out and gives "/U 98 07". An unknown kind gives an empty string, which the caller reports
// like data not written in digits.
std::string Ferl7LinkParameters(uint16_t kind, const std::string& season, const std::string& contest,
                                uint16_t number)
{
    static const char* const switches[] = {"/R ", "/U ", "/C "};
    if (kind < 1 || kind > 3) return {};
    const std::string year = season.substr(0, 2);
    const std::string contestNumber = contest.substr(0, 2);
    // they reach the companion as its arguments: digits only
    if (!AllDigits(year) || !AllDigits(contestNumber)) return {};
    std::string params = switches[kind - 1] + year + " " + contestNumber;
    if (kind != 2) params += " " + std::to_string(number);
    return params;
}

void RunFerl7Link(uint16_t kind, uint16_t number)
{
    const TLaunchSettingsRecord settings = LaunchSettings();
    const std::string dir = WithSlash(settings.Ferl7Dir.Text());
    // FERL7.CFG begins with a string[18] that must begin with "Ferl7"
    bool version2 = false;
    // A directory that is unset or relative counts as no version 2, so no file is looked for in
    // the current directory.
    if (!dir.empty() && dir.front() == '/') {
        std::ifstream cfg(FindCaseInsensitive(dir + "FERL7.CFG"), std::ios::binary);
        char head[19] = {};
        // A file shorter than the 19 bytes of the field fails the read and is refused like a wrong
        // version.
        if (cfg.read(head, sizeof head)) {
            // The length byte is read as unsigned and capped at 18, keeping the view inside head
            // whatever the file contains.
            const size_t length = std::min<size_t>(uint8_t(head[0]), 18);
            version2 = std::string_view(head + 1, length).substr(0, 5) == "Ferl7";
        }
    }
    if (!version2) {
        AppMessageBox("Il collegamento è possibile solo con Ferl7 V.2 !"_cp, mfError | mfOKButton);
        return;
    }
    const TWeeklyDataTotocalcioRecord& week = WeeklyData().Totocalcio;
    const std::string params = Ferl7LinkParameters(kind, week.Season.Text(), week.ContestNumber.Text(), number);
    if (params.empty()) {
        AppMessageBox("Per il collegamento con Ferl7 la stagione e il numero del concorso dei dati della settimana "
                      "devono essere scritti in cifre."_cp,
                      mfError | mfOKButton);
        return;
    }
    // A shorter list than that of CompanionFiles: FERL7.EXE is not accepted for the link.
    const TCompanionProgram program = FindCompanionProgram(dir, {"FERL7.COM", "FERL7"});
    if (program.Path.empty()) {
        LongMessageBox(NotFoundMessage(CompanionFerl7, program.Problem), mfError | mfOKButton);
        return;
    }
    std::vector<std::string> argv = {program.Path};
    for (std::string& w : Words(params)) argv.push_back(std::move(w));
    std::string error;
    const int status = RunWithTerminal(program.Path, argv, program.Directory, error);
    // Covers both a failed start, told with the runner's reason, and a nonzero exit, told with its
    // code or signal.
    if (status != 0) {
        std::string text = "Collegamento con Ferl7 V.2 non completato correttamente !";
        text += status < 0 ? " (" + error + ")" : " (Ferl7 " + ExitStatusText(status) + ")";
        LongMessageBox(text, mfError | mfOKButton);
    }
}
