// Saving through a temporary file: the old file survives every failure, and nothing is left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"
#include "tv/safe_save.h"

namespace {

// Checks that a save either replaces the whole file or leaves it as it was. SafeSave hands a
// stream to the given writer and reports success as a bool; the same can be done by hand with a
// TBufStream opened with stCreateSafe and a final Commit. After a save the tests compare the
// contents and the directory's names, so a forgotten temporary file shows up as an extra name.
void WriteBlock(TStream& s, char c, size_t n)
{
    std::string block(n, c);
    s.Write(block.data(), block.size());
}

TEST(SafeSaveTest, ReplacesTheFileAndKeepsItsPermissions)
{
    TScratchDir dir;
    const std::string path = dir / "VELMAR.CFG";
    WriteFileBytes(path, "old");
    chmod(path.c_str(), 0640);
    EXPECT_TRUE(SafeSave(path, [](TStream& s) { WriteBlock(s, 'n', 5000); }));
    EXPECT_EQ(ReadFileBytes(path), std::string(5000, 'n'));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"VELMAR.CFG"});

    // A new file, and an existing one reached with another case.
    EXPECT_TRUE(SafeSave(dir / "NUOVO.SET", [](TStream& s) { s.WriteU16(7); }));
    EXPECT_TRUE(SafeSave(dir / "velmar.cfg", [](TStream& s) { s.WriteU8('x'); }));
    EXPECT_EQ(ReadFileBytes(path), "x");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"NUOVO.SET", "VELMAR.CFG"}));
}

TEST(SafeSaveTest, AWriteTheSystemRefusesLeavesTheOldFile)
{
    TScratchDir dir;
    const std::string path = dir / "SISTEMA.TTC";
    WriteFileBytes(path, "the old system");
    {
        // The limit holds for the whole process until this scope ends. It is declared before the
        // stream, so it is lifted only after the stream has been destroyed.
        TFileSizeLimit limit(4096);
        EXPECT_FALSE(SafeSave(path, [](TStream& s) { WriteBlock(s, 'n', 20000); }));
        // The error shows in the stream too, for a caller that writes through its own stream.
        TBufStream s(path, stCreateSafe, 1024);
        WriteBlock(s, 'n', 20000);
        // Pushes out what the 1024-byte buffer still holds, so that the refusal is certain to show
        // in Status before it is read.
        s.Flush();
        EXPECT_EQ(s.Status, stWriteError);
        EXPECT_EQ(s.ErrorInfo, EFBIG);
        EXPECT_FALSE(s.Commit());
    }
    EXPECT_EQ(ReadFileBytes(path), "the old system");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SISTEMA.TTC"});
}

TEST(SafeSaveTest, AStreamErrorOrAnExceptionLeavesTheOldFile)
{
    TScratchDir dir;
    const std::string path = dir / "SISTEMA.TTC";
    WriteFileBytes(path, "old");
    EXPECT_FALSE(SafeSave(path, [](TStream& s) {
        WriteBlock(s, 'n', 3000);
        // No write has failed here; an error set by the writer itself must be enough to stop the
        // replacement.
        s.Error(stWriteError, 0);
    }));
    EXPECT_THROW(SafeSave(path, [](TStream& s) {
        WriteBlock(s, 'n', 3000);
        throw std::runtime_error("stop");
    }), std::runtime_error);
    {
        // Destroyed without Commit, so its 3000 bytes are dropped even though no error occurred.
        TBufStream uncommitted(path, stCreateSafe, 1024);
        WriteBlock(uncommitted, 'n', 3000);
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SISTEMA.TTC"});
}

TEST(SafeSaveTest, ADirectoryThatIsNotThereFailsAtOnce)
{
    TScratchDir dir;
    bool called = false;
    // With no directory for the temporary file the save fails before the writer runs, hence the
    // flag.
    EXPECT_FALSE(SafeSave(dir / "NOTHERE/X.CFG", [&](TStream&) { called = true; }));
    EXPECT_FALSE(called);
    TBufStream s(dir / "NOTHERE/X.CFG", stCreateSafe, 1024);
    EXPECT_EQ(s.Status, stInitError);
    EXPECT_EQ(s.ErrorInfo, ENOENT);
}

}  // namespace
