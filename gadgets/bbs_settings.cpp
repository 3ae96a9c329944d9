// The BBS settings and the file of their password.
#include "gadgets/bbs_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/run_records.h"
#include "tv/commands.h"
#include "tv/codepage.h"
#include "ui/long_message_box.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Writes the password to a new file that only the user can read, then puts it in place.
bool WritePasswordFile(const std::string& path, const std::string& password)
{
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t done = 0;
    while (ok && done < password.size()) {
        const ssize_t n = ::write(fd, password.data() + done, password.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

TBbsSettingsRecord StoredBbsSettings()
{
    TBbsSettingsRecord r;
    if (RunRecordsBuilt()) std::memcpy(&r, RunRecords().BbsSettings.data(), sizeof r);
    return r;
}

std::string LoadBbsPassword(const std::string& dataDir)
{
    const std::string path = WithSlash(dataDir) + BbsPasswordFileName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[21] = {};
    const ssize_t n = ::read(fd, buffer, 20);
    ::close(fd);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

bool StoreBbsSettings(const TBbsSettingsRecord& record, const std::string& dataDir)
{
    const std::string path = WithSlash(dataDir) + BbsPasswordFileName;
    const std::string password = record.Password.Text();
    bool ok = true;
    if (password.empty()) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) ok = false;
    } else if (password != LoadBbsPassword(dataDir)) {
        ok = WritePasswordFile(path, password);
    }
    TBbsSettingsRecord stored = record;
    stored.Password.Clear();
    if (RunRecordsBuilt()) std::memcpy(RunRecords().BbsSettings.data(), &stored, sizeof stored);
    return ok;
}

void ExecBbsConfigDialog()
{
    const std::string dataDir = Shell().ProgramDir;
    TBbsSettingsRecord r = StoredBbsSettings();
    r.Password.Assign(LoadBbsPassword(dataDir));
    if (ExecResourceDialog("DgConfiguraBBS", &r, sizeof r) == cmCancel) return;
    if (!StoreBbsSettings(r, dataDir))
        LongMessageBox("Non posso scrivere la parola d'ordine nel file "_cp + WithSlash(dataDir) +
                              BbsPasswordFileName + ": resta quella di prima.",
                          mfError | mfOKButton);
}
