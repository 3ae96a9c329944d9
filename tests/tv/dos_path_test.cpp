// DOS names on the Linux file system: case-insensitive look-up and DOS masks.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tv/stream_test_support.h"
#include "tv/dos_path.h"

namespace {

TEST(DosMaskTest, Cases)
{
    // The cases fix that "*" also runs over dots ("A.B.SCH"), that "*.*" takes a name without an
    // extension, and that "?" may stand for nothing at the end of a part but not at its start:
    // "PROVA?" takes PROVA, "?ROVA" does not take ROVA.
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.SCH", "PROVA.SCH", true},
        {"*.SCH", "prova.sch", true},
        {"*.SCH", "PROVA.SCHX", false},
        {"*.SCH", "PROVA", false},
        {"*.SCH", "A.B.SCH", true},
        {"*.*", "PROVA", true},
        {"*.*", "PROVA.TTC", true},
        {"*", "PROVA.TTC", true},
        {"*.@@?", "X.@@1", true},
        {"*.@@?", "SENZANOM.@@A", true},
        {"*.@@?", "X.@@", true},   // "?" takes no character at the end of its part
        {"*.@@?", "X.@@12", false},
        {"*.@@?", "X.@1", false},
        {"PROVA?.TTC", "PROVA1.TTC", true},
        {"PROVA?.TTC", "PROVA.TTC", true},
        {"PROVA?.TTC", "PROVA12.TTC", false},
        {"?ROVA.TTC", "PROVA.TTC", true},
        {"?ROVA.TTC", "ROVA.TTC", false},
        {"P*A.TTC", "PIPPA.TTC", true},
        {"P*A.TTC", "PIPPO.TTC", false},
        {"*.TB?", "PROVA.TB1", true},
        {"*.TB?", "PROVA.TTC", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchDosMask(c.mask, c.name), c.matches) << c.mask << " " << c.name;
    }
}

TEST(DosPathTest, FindsEachComponentWithoutRegardToCase)
{
    TScratchDir dir;
    std::filesystem::create_directories(dir / "TOTOGOL/SISTEMI");
    // An empty file is enough, as the look-up goes by names alone.
    WriteFileBytes(dir / "TOTOGOL/SISTEMI/PROVA.TTG", "");

    EXPECT_EQ(FindCaseInsensitive(dir / "TOTOGOL/SISTEMI/PROVA.TTG"), dir / "TOTOGOL/SISTEMI/PROVA.TTG");
    EXPECT_EQ(FindCaseInsensitive(dir / "totogol/Sistemi/prova.ttg"), dir / "TOTOGOL/SISTEMI/PROVA.TTG");
    // A name that is not there keeps its own spelling in the directory that was found.
    EXPECT_EQ(FindCaseInsensitive(dir / "totogol/sistemi/NUOVO.TTG"), dir / "TOTOGOL/SISTEMI/NUOVO.TTG");
    // The first component is not found, so the rest of the path is kept as it was given.
    EXPECT_EQ(FindCaseInsensitive(dir / "altro/sistemi/x"), dir / "altro/sistemi/x");
    // A trailing separator stays.
    EXPECT_EQ(FindCaseInsensitive(dir / "totogol/sistemi/"), dir / "TOTOGOL/SISTEMI/");
    EXPECT_EQ(FindCaseInsensitive(""), "");
}

// The two files differ only in case and can stand side by side on a case-sensitive file system.
// "V" sorts before "v", so Velmar.cfg is the one chosen.
TEST(DosPathTest, RelativePathsAndTheFirstMatchInNameOrder)
{
    TScratchDir dir;
    WriteFileBytes(dir / "Velmar.cfg", "");
    WriteFileBytes(dir / "velmar.CFG", "");
    // The current directory belongs to the whole process, so it is put back before the scratch
    // directory goes. The checks in between are EXPECTs, which let the test run on to that line.
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    EXPECT_EQ(FindCaseInsensitive("VELMAR.CFG"), "Velmar.cfg");
    // The "./" in front is kept in the result.
    EXPECT_EQ(FindCaseInsensitive("./VELMAR.CFG"), "./Velmar.cfg");
    std::filesystem::current_path(old);
    EXPECT_TRUE(SameDosName("Velmar.Cfg", "VELMAR.CFG"));
    // The whole name has to agree; being the start of the other is not enough.
    EXPECT_FALSE(SameDosName("VELMAR.CF", "VELMAR.CFG"));
}

}  // namespace
