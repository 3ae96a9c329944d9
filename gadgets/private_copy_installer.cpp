// The installer of private copies.
#include "gadgets/private_copy_installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dos_path.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/window.h"
#include "ui/long_message_box.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// Copies the private-copy package to a directory the user names and tells the outcome.
// WritePrivateCopyInstallDisks asks for the target, checks it and the package directory, then
// walks the list that PrivateCopyPackage picks; CopyFileToInstallDisk answers an empty string for
// a good copy and a reason in words otherwise. One failed file does not stop the others. The
// waiting window lives as long as the copying loop, so it is gone before the closing message
// appears.
constexpr uint16_t hcInstallTarget = 1338;
constexpr uint16_t hcInstallHelp = 1337;

// Words for the error numbers a user can act on; other ones show their number, so that they can
// still be told apart.
std::string Reason(int error)
{
    switch (error) {
    case ENOENT: return "non esiste"_cp;
    case EACCES:
    case EPERM: return "accesso negato";
    case ENOSPC: return "lo spazio è finito"_cp;
    case EROFS: return "il disco è protetto in scrittura"_cp;
    case EISDIR: return "è una directory"_cp;
    case EIO: return "errore di ingresso/uscita";
    default: return "errore di sistema " + std::to_string(error);
    }
}

std::string WithSlash(std::string dir)
{
    // An empty path stays empty: with a slash added it would turn into the root directory.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The name of each file in the texts, padded on the left so that they line up.
std::string PaddedName(const std::string& name)
{
    std::string s = name;
    // DEM.DSK has 7 characters and gets 5 spaces in front; a name of 12 or more is left as it is.
    if (s.size() < 12) s.insert(0, 12 - s.size(), ' ');
    return s;
}

// "Attendi..." while the files are copied.
class TCopyWindow {
public:
    explicit TCopyWindow(int width)
    {
        // Without a desktop both pointers stay null, and Show and the destructor then do nothing.
        if (!TProgram::Desktop) return;
        width = std::clamp(width, 40, TProgram::Desktop->Size.x);
        const int left = std::max(0, (TProgram::Desktop->Size.x - width) / 2);
        window_ = new TWindow(TRect(left, 8, left + width, 13), "Attendi...", wnNoNumber);
        // The user gets no frame control to close the window: this object holds a plain pointer to
        // it and deletes it itself.
        window_->Flags &= uint8_t(~(wfMove | wfGrow | wfClose | wfZoom));
        window_->Palette = wpGrayWindow;
        window_->HelpCtx = 7;
        text_ = new TStaticText(TRect(3, 2, width - 2, 3), "");
        window_->Insert(text_);
        TProgram::Desktop->Insert(window_);
    }
    ~TCopyWindow()
    {
        if (!window_) return;
        // Taken out of its owner before the delete, so that the desktop keeps no pointer to a dead
        // window.
        if (window_->Owner) window_->Owner->Delete(window_);
        delete window_;
    }
    TCopyWindow(const TCopyWindow&) = delete;
    TCopyWindow& operator=(const TCopyWindow&) = delete;

    void Show(const std::string& text)
    {
        if (!text_) return;
        text_->Text = text;
        text_->DrawView();
        // The copying does not go back to the event loop between files, so the new text is flushed
        // to the screen here.
        if (TProgram::Application) TProgram::Application->Flush();
    }

private:
    TWindow* window_ = nullptr;
    TStaticText* text_ = nullptr;
};

}  // namespace

std::vector<TPackageFile> PrivateCopyPackage(const std::string& packageDir)
{
    struct stat st {};
    // PROGRAMM.LZH alone decides. The other files are not looked for here; one that is missing
    // shows up as a failure when its copy is tried.
    if (::stat(FindCaseInsensitive(packageDir + "PROGRAMM.LZH").c_str(), &st) == 0)
        return {{"PROGRAMM.LZH", 1}, {"INSTALLA.EXE", 1}, {"LHA.EXE", 1}, {"DEM.DSK", 1}, {"ARCHIVI.LZH", 2}};
    return {{"VELMAR3.LZH", 1}, {"INSTALLA.EXE", 1}, {"LHA.EXE", 1}};
}

std::string CopyFileToInstallDisk(const std::string& packageDir, const std::string& name, const std::string& targetDir)
{
    const std::string source = FindCaseInsensitive(packageDir + name);
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return name + ": " + Reason(errno);
    struct stat st {};
    // A directory can be opened for reading too, so the open alone does not prove a regular file.
    // The size read here is the measure for both later checks.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return name + ": non è un file"_cp;
    }
    const std::string target = targetDir + name;
    std::string problem;
    {
        // The block around the stream ends its life before the finished copy is measured by name
        // below.
        TBufStream out(target, stCreateSafe, 4096);
        if (out.Status != stOk) {
            problem = name + ": non posso scriverlo in " + targetDir + " (" + Reason(out.ErrorInfo) + ")";
        } else {
            char buffer[4096];
            uint64_t copied = 0;
            for (;;) {
                const ssize_t n = ::read(in, buffer, sizeof buffer);
                // A signal can interrupt a read before any byte has come; that is no failure, so
                // the read is tried again.
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    problem = name + ": errore di lettura (" + Reason(errno) + ")";
                    break;
                }
                if (n == 0) break;
                out.Write(buffer, size_t(n));
                if (out.Status != stOk) break;
                copied += uint64_t(n);
            }
            // a write that took fewer bytes than were read is an error, never a finished copy
            if (problem.empty() && !out.Commit())
                problem = name + ": errore di scrittura in " + targetDir + " (" + Reason(out.ErrorInfo) + ")";
            // Catches a source whose length changed between the fstat and the last read.
            if (problem.empty() && copied != uint64_t(st.st_size))
                problem = name + ": copiato solo in parte";
        }
    }
    ::close(in);
    if (!problem.empty()) return problem;
    struct stat copy {};
    if (::stat(target.c_str(), &copy) != 0 || copy.st_size != st.st_size)
        return name + ": la copia non ha la dimensione dell'originale";
    return {};
}

void WritePrivateCopyInstallDisks()
{
    std::string target;
    TRect r(22, 8, 62, 15);
    if (TProgram::Desktop) {
        const int width = std::min(72, TProgram::Desktop->Size.x);
        r = TRect(0, 0, width, 7);
        r.Move((TProgram::Desktop->Size.x - width) / 2, 8);
    }
    if (InputPathBox(r, "Installa Copia Privati", "Directory di destinazione", target, 250, hcInstallTarget,
                     hcInstallHelp) == cmCancel)
        return;
    while (!target.empty() && target.back() == ' ') target.pop_back();
    // An empty answer, or one of spaces only, counts as giving up and brings no message.
    if (target.empty()) return;
    struct stat st {};
    // A relative path is refused because it would depend on the current directory of the program.
    // The test for empty above must stay first, since front() needs a character.
    if (target.front() != '/' || ::stat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        LongMessageBox("La directory "_cp + target + " non esiste: scrivi il percorso completo di una directory già "
                          "presente (per esempio quella di una chiavetta)."_cp,
                          mfError | mfOKButton);
        return;
    }
    target = WithSlash(target);
    const std::string packageDir = WithSlash(Shell().ProgramDir) + "PRIVATI/";
    if (::stat(FindCaseInsensitive(packageDir).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        LongMessageBox("Non trovo la directory PRIVATI con le copie private in "_cp + Shell().ProgramDir + ".",
                          mfError | mfOKButton);
        return;
    }
    // The spelling found on the disk is used from here on, ending in a slash because file names
    // are appended to it directly.
    const std::string package = WithSlash(FindCaseInsensitive(packageDir));
    LongMessageBox("Inserisci il Disco Privati 1 \"Installazione\" in " + target + " !", mfWarning | mfOKButton);
    std::vector<std::string> failures;
    {
        // The sample name has 11 characters while shown names are padded to 12. The text view gets
        // width - 5 columns, so adding 6 gives exactly the one column more, as far as the desktop
        // is wide enough.
        TCopyWindow window(int(("Sto copiando ARCHIVI.LZH in " + target).size()) + 6);
        int disk = 1;
        for (const TPackageFile& f : PrivateCopyPackage(package)) {
            // The prompt comes when the disk number changes, so the list must keep the files of
            // one disk together; the two-disk package asks once, before ARCHIVI.LZH.
            if (f.Disk != disk) {
                disk = f.Disk;
                LongMessageBox("Inserisci il Disco Privati 2 in " + target + " !", mfWarning | mfOKButton);
            }
            window.Show("Sto copiando " + PaddedName(f.Name) + " in " + target);
            if (std::string problem = CopyFileToInstallDisk(package, f.Name, target); !problem.empty())
                failures.push_back(std::move(problem));
        }
    }
    if (failures.empty()) {
        AppMessageBox("Installazione completata: etichetta i dischi e consegnali al Cliente !", mfWarning | mfOKButton);
        return;
    }
    std::string text = "Errore durante la installazione in " + target + ":";
    for (const std::string& f : failures) text += "\n" + f;
    text += "\nControlla che ci sia spazio e che si possa scrivere.";
    LongMessageBox(text, mfError | mfOKButton);
}
