// The temporary files of the safe saves: their names carry the process that writes them, and only
// those of a process that no longer runs are removed, nothing else in the directories.
#include "tv/temp_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"

namespace {

// The id of a process that has just ended.
pid_t GonePid()
{
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status;
    waitpid(pid, &status, 0);
    return pid;
}

TEST(TempFiles, ASafeSaveWritesBesideTheFileUnderTheNameOfItsProcess)
{
    TScratchDir dir;
    TBufStream s(dir / "SISTEMA.TTC", stCreateSafe, 1024);
    s.WriteU16(7);
    s.Flush();
    std::vector<std::string> names = dir.Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind(".SISTEMA.TTC." + std::to_string(getpid()) + ".", 0), 0u) << names[0];
    EXPECT_EQ(TempFileOwner(names[0]), getpid()) << names[0];
    // a running save is left alone
    EXPECT_EQ(RemoveOrphanedTempFiles({dir.Path()}), 0);
    EXPECT_TRUE(s.Commit());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SISTEMA.TTC"});
}

TEST(TempFiles, TheOwnerOfANameOfThePattern)
{
    const std::pair<const char*, pid_t> names[] = {
        {".SISTEMA.TTC.1234.aB3dE9.tmp", 1234},
        {".COLONNE.TTC.77.12.tmp", 77},  // the column files' writer numbers its files
        {".VELMAR.CFG.1.x.tmp", 1},
        {".A.B.C.42.zz.tmp", 42},
        {"SISTEMA.TTC.1234.abc.tmp", 0},  // not hidden
        {".SISTEMA.TTC.abc.tmp", 0},      // no process
        {".SISTEMA.TTC.1234..tmp", 0},    // no tag
        {".1234.abc.tmp", 0},             // no name
        {".X.0.abc.tmp", 0},
        {".X.12345678901.abc.tmp", 0},
        {".X.12.ab-c.tmp", 0},
        {".X.12.abc.TMP", 0},
        {".X.12.abc.tmp.bak", 0},
        {".tmp", 0},
        {"", 0},
    };
    for (const auto& [name, pid] : names) EXPECT_EQ(TempFileOwner(name), pid) << name;
}

TEST(TempFiles, OnlyTheFilesOfProcessesThatAreGoneAreRemoved)
{
    TScratchDir dir;
    std::filesystem::create_directories(dir / "COLONNE");
    std::filesystem::create_directories(dir / "ALTRO");
    const std::string gone = std::to_string(GonePid());
    const std::string mine = std::to_string(getpid());
    for (const std::string& name : std::vector<std::string>{"/.VELMAR.CFG." + gone + ".Ab12Cd.tmp", "/COLONNE/.SISTEMA.TTC." + gone + ".3.tmp",
                                    "/.VELMAR.SET." + mine + ".Zz99Yy.tmp", "/VELMAR.CFG", "/.VELMAR.CFG.XyZ123",
                                    "/ALTRO/.VELMAR.CFG." + gone + ".Ab12Cd.tmp", "/COLONNE/SISTEMA.TTC"})
        WriteFileBytes(dir.Path() + name, "x");
    // a directory and a link of the pattern are not the program's files
    std::filesystem::create_directories(dir / (".CARTELLA." + gone + ".Ab12Cd.tmp"));
    std::filesystem::create_symlink(dir / "VELMAR.CFG", dir / (".LINK." + gone + ".Ab12Cd.tmp"));

    EXPECT_EQ(RemoveOrphanedTempFiles({dir.Path() + "/", dir / "COLONNE", dir.Path(), dir / "MANCANTE"}), 2);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".CARTELLA." + gone + ".Ab12Cd.tmp", ".LINK." + gone + ".Ab12Cd.tmp",
                                                     ".VELMAR.CFG.XyZ123", ".VELMAR.SET." + mine + ".Zz99Yy.tmp", "ALTRO",
                                                     "COLONNE", "VELMAR.CFG"}));
    EXPECT_EQ(ReadFileBytes(dir / "VELMAR.CFG"), "x");
    EXPECT_TRUE(std::filesystem::exists(dir / "COLONNE/SISTEMA.TTC"));
    EXPECT_FALSE(std::filesystem::exists(dir / ("COLONNE/.SISTEMA.TTC." + gone + ".3.tmp")));
    // a directory not named is not looked into
    EXPECT_TRUE(std::filesystem::exists(dir / ("ALTRO/.VELMAR.CFG." + gone + ".Ab12Cd.tmp")));
}

}  // namespace
