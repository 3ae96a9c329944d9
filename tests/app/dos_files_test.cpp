// Paths split and expanded the DOS way, the checks of typed names, packed dates and directory
// listings in name order.
#include <gtest/gtest.h>

#include "systems/dos_files.h"
#include "tests/app/file_fixture.h"

namespace {

// Runs the path, name and date helpers on tables or fixed values, and the directory ones on real
// files. The split and expand cases compare text alone, while the name checks and the listing use
// a TFileFixture, which makes a temporary directory and removes it when the test ends. Each test
// builds its own data, so their order does not matter.
TEST(DosFiles, PathsAreSplitAndExpandedAsDosDoes)
{
    struct Split {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    };
    // Joining Dir, Name and Ext gives the path back in every row, so Dir keeps its slash and Ext
    // its dot. The last dot starts the extension, but ".." stays whole as a name.
    const Split splits[] = {
        {"/dati/TOTOCALC/PROVA.SCH", "/dati/TOTOCALC/", "PROVA", ".SCH"},
        {"PROVA", "", "PROVA", ""},
        {"/dati/", "/dati/", "", ""},
        {"/dati/*.*", "/dati/", "*", ".*"},
        {"/dati/archivio.2024.SCH", "/dati/", "archivio.2024", ".SCH"},
        {"/dati/..", "/dati/", "..", ""},
        {"PROVA.", "", "PROVA", "."},
    };
    for (const Split& s : splits) {
        TPathParts p = SplitPath(s.path);
        EXPECT_EQ(p.Dir, s.dir) << s.path;
        EXPECT_EQ(p.Name, s.name) << s.path;
        EXPECT_EQ(p.Ext, s.ext) << s.path;
    }

    struct Expand {
        const char* path;
        const char* base;
        const char* result;
    };
    const Expand expands[] = {
        {"PROVA.SCH", "/dati/TOTIP/", "/dati/TOTIP/PROVA.SCH"},
        {"PROVA.SCH", "/dati/TOTIP", "/dati/TOTIP/PROVA.SCH"},
        {"../TRIS/*.SCH", "/dati/TOTIP/", "/dati/TRIS/*.SCH"},
        {"..", "/dati/TOTIP/", "/dati/"},
        {"../../../..", "/dati/TOTIP/", "/"},
        {"SUB\\PROVA.SCH", "/dati/", "/dati/SUB/PROVA.SCH"},
        {"/altro//x/./y", "/dati/", "/altro/x/y"},
        {"", "/dati/", "/dati/"},
        {"SUB/", "/dati", "/dati/SUB/"},
    };
    for (const Expand& e : expands) EXPECT_EQ(ExpandPath(e.path, e.base), e.result) << e.path << " in " << e.base;
}

TEST(DosFiles, TypedNamesAreCheckedWhole)
{
    TFileFixture f;
    f.MakeDir("SUB");
    struct Case {
        std::string path;
        bool valid;
    };
    // The directory must exist but the file need not: PROVA.SCH is never written, yet passes. The
    // empty name leaves only the directory, which is refused.
    const Case files[] = {
        {f.Path("PROVA.SCH"), true},
        {f.Path("SUB/PROVA.SCH"), true},
        {f.Path("MANCA/PROVA.SCH"), false},
        {f.Path("PRO VA.SCH"), false},
        {f.Path("PRO;VA.SCH"), false},
        {f.Path("PROVA.S+H"), false},
        {f.Path("A[1].SCH"), false},
        {f.Path(""), false},
    };
    for (const Case& c : files) EXPECT_EQ(IsValidFileName(c.path), c.valid) << c.path;

    struct Plain {
        const char* name;
        bool plain;
    };
    // The limit of 8 refuses the 11 letters of LUNGHISSIMO; SUB.X is short enough and fails for
    // its dot.
    const Plain plains[] = {
        {"NUOVO", true},   {"A_1-2", true},     {"", false},      {"LUNGHISSIMO", false}, {"../X", false},
        {"A/B", false},    {"SUB.X", false},    {"*", false},     {"A?", false},          {"A B", false},
        {"A\\B", false},   {"..", false},       {"C:", false},    {"A\x01", false},
    };
    for (const Plain& p : plains) EXPECT_EQ(IsPlainFileName(p.name, 8), p.plain) << p.name;
}

TEST(DosFiles, DatesArePackedAsDosKeepsThem)
{
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 14;
    tm.tm_min = 7;
    // DOS keeps seconds in steps of two, so 31 is stored as 15 and read back as 30.
    tm.tm_sec = 31;
    // A negative value lets mktime work out whether daylight saving applies to this local time.
    tm.tm_isdst = -1;
    uint32_t packed = PackDosDateTime(std::mktime(&tm));
    // The high half holds the date: 44 years, month 3 and day 5 make 22528 + 96 + 5 = 22629.
    EXPECT_EQ(packed >> 16, uint32_t((2024 - 1980) << 9 | 3 << 5 | 5));
    TDosDateTime d = UnpackDosDateTime(packed);
    EXPECT_EQ(d.Year, 2024);
    EXPECT_EQ(d.Month, 3);
    EXPECT_EQ(d.Day, 5);
    EXPECT_EQ(d.Hour, 14);
    EXPECT_EQ(d.Minute, 7);
    EXPECT_EQ(d.Second, 30);
    // before 1980 there is no DOS date: the first one stands for it
    EXPECT_EQ(PackDosDateTime(0), 0x00210000u);
}

TEST(DosFiles, ListingsComeInNameOrderWhateverTheCase)
{
    TFileFixture f;
    f.Write("b.sch", 6);
    f.Write("A.SCH", 12);
    f.Write("c.txt", 1);
    f.Write(".nascosto", 1);
    f.MakeDir("Sub");
    std::vector<TDosDirEntry> entries;
    ASSERT_TRUE(ListDirectory(f.root.string(), entries));
    std::vector<std::string> names;
    for (const TDosDirEntry& e : entries) names.push_back(e.Name);
    // Plain byte order would put "Sub" before "b.sch"; the checks by index below rely on this
    // order.
    EXPECT_EQ(names, (std::vector<std::string>{".nascosto", "A.SCH", "b.sch", "c.txt", "Sub"}));
    EXPECT_TRUE(entries[0].Attr & faHidden);
    EXPECT_EQ(entries[1].Size, 12u);
    EXPECT_TRUE(entries[4].IsDirectory());
    EXPECT_FALSE(ListDirectory(f.Path("manca"), entries));
    // a directory named in another case is found
    EXPECT_TRUE(IsValidDirectory(f.Path("SUB")));
    // The path exists but is a file, so existence alone is not enough.
    EXPECT_FALSE(IsValidDirectory(f.Path("A.SCH")));
}

}  // namespace
