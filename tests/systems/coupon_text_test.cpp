// The coupon text: its lines as columns, the faults of a line, and the column file rebuilt from the
// text only when every line is sound, never harming the file it replaces.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "systems/coupon_text.h"
#include "tests/support/column_files.h"
#include "tests/systems/systems_test_support.h"
#include "tv/codepage.h"

namespace {

std::string Scratch(const std::string& name)
{
    const std::string dir = testing::TempDir() + "coupon-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    return dir + name;
}

TEST(CouponText, LinesBecomeColumns)
{
    // numbers ending with blanks, numbers between single blanks
    TCouponText two = ParseCouponText("3 15 16 90 \r\n7 8\r\n");
    ASSERT_TRUE(two.Faults.empty());
    ASSERT_EQ(two.Records.size(), 2u);
    EXPECT_EQ(two.Records[0], (NumberSetWords{0x4004, 0x0001, 0, 0, 0, 0x4000}));
    EXPECT_EQ(two.Records[1], (NumberSetWords{0x00C0, 0, 0, 0, 0, 0}));

    struct TCase {
        std::string text;
        size_t records;
    };
    const TCase cases[] = {
        {"", 0},
        {"   \r\n\r\nsolo lettere\r\n", 0},        // lines without digits are passed over
        {"90 1 45\n", 1},                           // any order, LF alone ends a line too
        {"5 5 5  7\n", 1},                          // repeats count once, two blanks give an empty item
        {" 1 2 3 4 5 6 7 8 9 10\n", 1},             // ten numbers, a leading blank
        {"1\r\n\r\n2\r\nX\r\n3", 3},                // the last line needs no line end
    };
    for (const TCase& c : cases) {
        const TCouponText parsed = ParseCouponText(c.text);
        EXPECT_TRUE(parsed.Faults.empty()) << c.text;
        EXPECT_EQ(parsed.Records.size(), c.records) << c.text;
    }
    NumberSetWords expected{};
    AddNumberToSet(expected, 5);
    AddNumberToSet(expected, 7);
    EXPECT_EQ(ParseCouponText("5 5 5  7\n").Records[0], expected);
}

TEST(CouponText, FaultyLinesAreNamed)
{
    struct TCase {
        std::string text;
        int line;
        TCouponLineFault::TKind kind;
        std::string item;
    };
    const TCase cases[] = {
        {"1 2\n3 95\n", 2, TCouponLineFault::OutOfRange, "95"},
        {"0\n", 1, TCouponLineFault::OutOfRange, "0"},
        {"1 2 3 4 5 6 7 8 9 10 11\n", 1, TCouponLineFault::TooManyNumbers, ""},
        {"\n\nabc 4\n", 3, TCouponLineFault::NotANumber, "abc"},
        {"1O 20\n", 1, TCouponLineFault::NotANumber, "1O"},
        {"12\t13\n", 1, TCouponLineFault::NotANumber, "12\t13"},
    };
    for (const TCase& c : cases) {
        const TCouponText parsed = ParseCouponText(c.text);
        ASSERT_EQ(parsed.Faults.size(), 1u) << c.text;
        EXPECT_EQ(parsed.Faults[0].Line, c.line) << c.text;
        EXPECT_EQ(parsed.Faults[0].Kind, c.kind) << c.text;
        EXPECT_EQ(parsed.Faults[0].Item, c.item) << c.text;
    }
    // eleven numbers of which two repeat are ten
    EXPECT_TRUE(ParseCouponText("1 2 3 4 5 6 7 8 9 10 10\n").Faults.empty());
    const TCouponText two = ParseCouponText("1 91\n2\nx9\n");
    EXPECT_EQ(CouponFaultMessage(two),
              "Riga 1: 91 non è un numero da 1 a 90. Righe errate: 2. Il file colonne non è stato cambiato."_cp);
}

TEST(CouponText, RebuildWritesTheColumnFileOrLeavesItAlone)
{
    const std::string text = Scratch("BOLLETTE.TXT");
    const std::string columns = Scratch("BOLLETTE.SCH");
    const std::vector<uint8_t> old = ColumnFileBytes({{1, 0, 0, 0, 0, 0}}, 0x0401);
    WriteBytes(columns, old);

    std::string message;
    WriteBytes(text, {'3', ' ', '1', '5', ' ', '1', '6', ' ', '9', '0', ' ', '\r', '\n', '7', ' ', '8'});
    ASSERT_TRUE(RebuildColumnFileFromText(text, message)) << message;
    const std::vector<uint8_t> rebuilt = ReadBytes(columns);
    EXPECT_EQ(rebuilt, ColumnFileBytes({{0x4004, 0x0001, 0, 0, 0, 0x4000}, {0x00C0, 0, 0, 0, 0, 0}}, 1));
    EXPECT_EQ(TrailerCount(rebuilt), 2u);
    EXPECT_EQ(TrailerFlags(rebuilt), 1);

    // an empty text: only the trailer
    WriteBytes(text, {});
    ASSERT_TRUE(RebuildColumnFileFromText(text, message));
    EXPECT_EQ(ReadBytes(columns), ColumnFileBytes({}, 1));

    // a faulty line: the column file stays as it was, and no temporary file is left
    WriteBytes(columns, old);
    WriteBytes(text, {'1', ' ', '9', '9'});
    EXPECT_FALSE(RebuildColumnFileFromText(text, message));
    EXPECT_EQ(message, "Riga 1: 99 non è un numero da 1 a 90. Il file colonne non è stato cambiato."_cp);
    EXPECT_EQ(ReadBytes(columns), old);
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(columns).parent_path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2u);

    // a lower-case column file is the one replaced
    const std::string lower = Scratch("piccolo.sch");
    WriteBytes(lower, old);
    WriteBytes(Scratch("piccolo.TXT"), {'4', '2'});
    ASSERT_TRUE(RebuildColumnFileFromText(Scratch("piccolo.TXT"), message));
    NumberSetWords w{};
    AddNumberToSet(w, 42);
    EXPECT_EQ(ReadBytes(lower), ColumnFileBytes({{w.begin(), w.end()}}, 1));
    EXPECT_FALSE(std::filesystem::exists(Scratch("piccolo.SCH")));

    EXPECT_FALSE(RebuildColumnFileFromText(Scratch("MANCA.TXT"), message));
    EXPECT_EQ(message, "Non posso rileggere il file bollette MANCA.TXT.");
    std::filesystem::remove_all(std::filesystem::path(columns).parent_path());
}

// A disk that fills while the file is rebuilt: no column file shorter than the text is left, and
// an older one stays as it was.
TEST(CouponText, ARebuildOnAFullDiskLeavesNoShortFile)
{
    const std::string text = Scratch("PIENO.TXT");
    const std::string columns = Scratch("PIENO.SCH");
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "1 2 3 4 5 6\r\n";
    WriteBytes(text, std::vector<uint8_t>(lines.begin(), lines.end()));
    std::filesystem::remove(columns);
    std::string message;
    {
        TDiskFull full(1000);
        EXPECT_FALSE(RebuildColumnFileFromText(text, message));
    }
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(std::filesystem::exists(columns));
    const std::vector<uint8_t> old = ColumnFileBytes({{1, 0, 0, 0, 0, 0}}, 0x0401);
    WriteBytes(columns, old);
    {
        TDiskFull full(1000);
        EXPECT_FALSE(RebuildColumnFileFromText(text, message));
    }
    EXPECT_EQ(ReadBytes(columns), old);
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(columns).parent_path()))
        files += e.path().filename().string().rfind("PIENO", 0) == 0;
    EXPECT_EQ(files, 2u) << "no temporary file is left";
    std::filesystem::remove_all(std::filesystem::path(columns).parent_path());
}

}  // namespace
