// Rename, copy, move and delete with the companion files.
#include "systems/file_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "systems/dos_files.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"

namespace {

// Carries a file and its companions through rename, copy, move and delete. Each operation with
// companions starts with FindMain, lists the companions while the main file is still in place,
// works on the main file and goes on to the companions only if that first step succeeded. Copy and
// move share Transfer, which copies through CopyInto and CopyOneFile. Failures gather as messages
// in the returned vector; an empty one means that nothing failed, which includes a path that was
// left alone.
constexpr size_t kCopyBlock = 2048;

bool IsFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// lstat does not follow links, so a broken link also counts as a taken name and RenameOne will not
// replace it.
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Compares device and inode, so two spellings, links or hard links of one file match. If either
// file is missing the answer is false.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NotFound(const std::string& path)
{
    return "Non trovo il file "_cp + path + " .";
}

// The file the operation works on: found on the disk and not a directory. Empty, and nothing to say,
// for a directory or a path without a name.
struct TMainFile {
    std::string path;  // as it stands on the disk
    TPathParts parts;  // of that path
};

// False comes with a message only when the file is not found; a directory or a path without a name
// gives false silently.
bool FindMain(const std::string& path, TMainFile& main, std::vector<std::string>& errors)
{
    TPathParts typed = SplitPath(path);
    if (typed.Name.empty() && typed.Ext.empty()) return false;
    std::string found = FindCaseInsensitive(path);
    struct stat st;
    if (stat(found.c_str(), &st) != 0) {
        errors.push_back(NotFound(path));
        return false;
    }
    if (S_ISDIR(st.st_mode)) return false;
    main.path = found;
    // Split from the name on the disk, not the typed one, so that new names keep the real
    // directory and extension.
    main.parts = SplitPath(found);
    return true;
}

// The companions of the main file that exist, as they stand on the disk, with the extension each
// takes in a new name.
struct TCompanion {
    std::string path;
    // The extension as CompanionExtensions writes it: "n.tb1" renamed to "M" becomes "M.TB1".
    std::string ext;
};

std::vector<TCompanion> Companions(const TMainFile& main, TGame game)
{
    std::vector<TCompanion> found;
    for (const std::string& ext : CompanionExtensions(game)) {
        std::string path = FindCaseInsensitive(main.parts.Dir + main.parts.Name + ext);
        // The main file may itself be a report, such as N.TB1. Listed as its own companion it
        // would be handled twice, and the second delete would fail.
        if (!IsFile(path) || SameFile(path, main.path)) continue;
        found.push_back({path, ext});
    }
    return found;
}

// Renames one file; a name taken by another file stops it.
bool RenameOne(const std::string& from, const std::string& to, std::vector<std::string>& errors)
{
    std::string existing = FindCaseInsensitive(to);
    // SameFile lets a change of case alone through: for "prova" to "PROVA" the name found is the
    // file itself. The check has to come before rename, which replaces an existing file without a
    // word.
    if (Exists(existing) && !SameFile(existing, from)) {
        errors.push_back("Esiste già un file "_cp + BaseName(existing) + " : non posso rinominare " + from + " .");
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        errors.push_back("Non posso rinominare il file "_cp + from + " .");
        return false;
    }
    return true;
}

bool DeleteOne(const std::string& path, std::vector<std::string>& errors)
{
    if (unlink(path.c_str()) != 0) {
        errors.push_back("Non posso cancellare il file "_cp + path + " .");
        return false;
    }
    return true;
}

bool CopyInto(const std::string& from, const std::string& destDir, std::vector<std::string>& errors)
{
    // A file there whose name differs only in case becomes the target, so it is replaced and no
    // second one appears beside it.
    std::string to = FindCaseInsensitive(destDir + BaseName(from));
    if (SameFile(from, to)) {
        errors.push_back("Non posso copiare il file "_cp + from + " su se stesso.");
        return false;
    }
    std::string error;
    if (CopyOneFile(from, to, error)) return true;
    errors.push_back(error);
    return false;
}

std::vector<std::string> Transfer(const std::string& path, const std::string& destDir, TGame game, bool move)
{
    std::vector<std::string> errors;
    TMainFile main;
    if (!FindMain(path, main, errors)) return errors;
    std::vector<TCompanion> companions = Companions(main, game);
    std::string dir = WithTrailingSlash(destDir);
    // If the main copy fails nothing has been deleted, and the companions stay with their file.
    if (!CopyInto(main.path, dir, errors)) return errors;
    // A failed delete is reported but does not stop the companions, since the main copy is already
    // in place.
    if (move) DeleteOne(main.path, errors);
    for (const TCompanion& c : companions) {
        // The order of the test matters: a companion is deleted only after its own copy succeeded.
        // One that fails does not hold back the rest.
        if (CopyInto(c.path, dir, errors) && move) DeleteOne(c.path, errors);
    }
    return errors;
}

}  // namespace

std::vector<std::string> CompanionExtensions(TGame game)
{
    // The extension has room for one digit; a value above 9 takes "0".
    char digit = char('0' + (size_t(game) <= 9 ? GameNumber(game) : 0));
    return {std::string(".TB") + digit, std::string(".VI") + digit, std::string(".SV") + digit};
}

std::vector<std::string> RenameWithCompanions(const std::string& path, const std::string& newName, TGame game)
{
    std::vector<std::string> errors;
    TMainFile main;
    if (!FindMain(path, main, errors)) return errors;
    // The limit applies to the name without its extension. "." is refused because the old
    // extension is added below: "A.SCH" renamed to "B" becomes "B.SCH".
    if (!IsPlainFileName(newName, 255)) {
        errors.push_back("Nome file non valido."_cp);
        return errors;
    }
    // the companions are looked for before the main file takes its new name
    std::vector<TCompanion> companions = Companions(main, game);
    if (!RenameOne(main.path, main.parts.Dir + newName + main.parts.Ext, errors)) return errors;
    // A companion that cannot be renamed adds its message; the main file keeps its new name.
    for (const TCompanion& c : companions) RenameOne(c.path, main.parts.Dir + newName + c.ext, errors);
    return errors;
}

std::vector<std::string> CopyWithCompanions(const std::string& path, const std::string& destDir, TGame game)
{
    return Transfer(path, destDir, game, false);
}

std::vector<std::string> MoveWithCompanions(const std::string& path, const std::string& destDir, TGame game)
{
    return Transfer(path, destDir, game, true);
}

std::vector<std::string> DeleteWithCompanions(const std::string& path, TGame game)
{
    std::vector<std::string> errors;
    TMainFile main;
    if (!FindMain(path, main, errors)) return errors;
    // Listed before the delete, because SameFile needs the main file still on the disk.
    std::vector<TCompanion> companions = Companions(main, game);
    // the reports of a file that stays are kept with it
    if (!DeleteOne(main.path, errors)) return errors;
    for (const TCompanion& c : companions) DeleteOne(c.path, errors);
    return errors;
}

bool CopyOneFile(const std::string& from, const std::string& to, std::string& error)
{
    TBufStream src(from, stOpenRead, kCopyBlock);
    if (src.Status != stOk) {
        error = "Non posso aprire il file "_cp + from + " .";
        return false;
    }
    // Opened after the source, so a source that cannot be read never starts a new file.
    TBufStream dst(to, stCreateSafe, kCopyBlock);
    if (dst.Status != stOk) {
        error = "Non posso creare il file "_cp + to + " .";
        return false;
    }
    std::array<char, kCopyBlock> buf;
    // 5,000 bytes go as 2,048, 2,048 and 904. An empty file skips the loop and is still committed;
    // a negative size skips it too and ends in the error below.
    int32_t left = src.GetSize();
    while (left > 0 && src.Status == stOk && dst.Status == stOk) {
        size_t n = std::min(size_t(left), buf.size());
        src.Read(buf.data(), n);
        // Leaves before the write, so a block that was not read properly is not copied.
        if (src.Status != stOk) break;
        dst.Write(buf.data(), n);
        left -= int32_t(n);
    }
    // the temporary file goes with the stream unless the whole copy took the name
    if (src.Status != stOk || left < 0 || !dst.Commit()) {
        error = "Errore copiando il file "_cp + from + " in " + to + " : la copia incompleta è stata eliminata."_cp;
        return false;
    }
    return true;
}
