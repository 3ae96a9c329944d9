// VELMAR.CFG: its 66 blocks at their offsets, the scrambling of every byte, the round trip, the files
// of older layouts, damaged files, and saves that fail.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "systems/config_settings.h"
#include "systems/scrambled_stream.h"
#include "systems/settings_file_io.h"
#include "tests/systems/systems_test_support.h"
#include "tv/memory_stream.h"

namespace {

// Gives the settings as unscrambled file bytes. The tests also use it to compare two settings
// objects as a whole.
std::vector<uint8_t> Plain(const TConfigSettings& c)
{
    TMemoryStream s;
    c.Write(s);
    return s.Data();
}

// Every block holds a different value, so that a block out of place shows.
TConfigSettings MarkedSettings()
{
    TConfigSettings c;
    // The other entries equal their index; the first gets 63 so that it differs from a zeroed
    // byte.
    c.Palette[0] = 63;
    for (size_t i = 1; i < c.Palette.size(); ++i) c.Palette[i] = uint8_t(i);
    // The two bytes differ, so their order shows too: the low byte 01 goes to offset 256 and the
    // high byte 02 to 257.
    c.DoubleDelay = 0x0201;
    c.MouseReverse = 1;
    c.ScreenModeWord = 0x0113;
    c.MenuStaysOpen = 1;
    c.UserData.fill(6);
    c.FormatSettings.fill(7);
    c.SaverDelay = 0x08070605;
    for (size_t i = 0; i < 9; ++i) c.SaverLines[i].Assign("Riga " + std::to_string(i + 1));
    c.SaverKind = 0x0A0A;
    // These two bytes lie far apart in the file, at 2022 and 8893, hence two separate marks.
    c.SlipDriverOptionBytes = {11, 29};
    c.CompanionLaunchSettings.fill(12);
    c.DesktopOptions = 0x0D0D;
    c.SpoolerSettings.Mode = 1;
    c.SpoolerSettings.PollInterval.Assign("14");
    c.UserOptions = 0x0F0F;
    // The games count from 0 here, but their texts carry g + 1, so index 4 is found later as
    // "RIC5" and "/matrici/5".
    for (int g = 0; g < 6; ++g) {
        TGameSettingsRecord& s = c.GameSettings[size_t(g)];
        s.ShopNumber.Assign("RIC" + std::to_string(g + 1));
        s.CostPerColumnText.Assign("800");
        s.PriceText.Assign("0.50");
        s.SystemsDir.Assign("/sistemi/" + std::to_string(g + 1));
        s.ColumnsDir.Assign("/colonne/" + std::to_string(g + 1));
        s.ReadySystemsDir.Assign("/pronti/" + std::to_string(g + 1));
        s.MatricesDir.Assign("/matrici/" + std::to_string(g + 1));
        c.ExpansionSettings[size_t(g)].fill(uint8_t(0x18 + g));
        c.ReductionSettings[size_t(g)].fill(uint8_t(0x19 + g));
        c.AnalysisSelection[size_t(g)] = uint16_t(0x2100 + g);
        c.GamePrinters[size_t(g)].fill(uint8_t(0x22 + g));
        c.Reserved.PerGame[size_t(g)].fill(uint8_t(0x23 + g));
        c.ConversionFormats[size_t(g)] = {uint16_t(0x2400 + g), uint16_t(0x2410 + g)};
        c.HistoricalCheckRange[size_t(g)].fill(uint8_t(0x25 + g));
        c.StudyInterval[size_t(g)].fill(uint8_t(0x26 + g));
        c.PrinterDialogData[size_t(g)].fill(uint8_t(0x27 + g));
    }
    for (size_t k = 0; k < 7; ++k)
        for (size_t m = 0; m < 24; ++m) c.SlipPrintSettings[k][m].fill(uint8_t(k * 24 + m));
    c.ForecastAdviceSetting = 0x1717;
    c.CondensationOptionsTotogol = 0x2020;
    c.ShopSystemSettings1.fill(30);
    c.ShopSystemSettings2.fill(31);
    c.BbsSettings.fill(32);
    c.FormatSettingsTotogol.fill(33);
    c.Reserved.Block34.fill(34);
    c.Reserved.Block35.fill(35);
    c.Reserved.Block36.fill(36);
    c.Reserved.Block38.fill(38);
    c.ShopSystemSettings3.fill(39);
    for (auto& r : c.Reserved.Block40) r.fill(40);
    // Element 1 comes before element 0 in the file: 53 is expected at 13985 and 56 only at 14053.
    c.HistoricalCheckPeriod[1].fill(53);
    c.StudyPeriod[1].fill(54);
    c.CondensationOptionsTris = 0x3737;
    c.HistoricalCheckPeriod[0].fill(56);
    c.StudyPeriod[0].fill(57);
    c.ShopSystemSettings4.fill(59);
    c.Reserved.Block63.fill(63);
    c.Reserved.Block65.fill(65);
    return c;
}

// Text fields are a length byte followed by the characters, so "Riga 1" shows as 6 at 1471 and 'R'
// at 1472. Slip print records are 39 bytes and are split up: for the first six groups, records 0
// to 14 lie from 5383 and records 15 to 23 from 10061. That is why 5383 + 39 * 15 holds mark 24,
// the start of the second group, and 10061 holds 15.
TEST(ConfigFile, EveryBlockLiesAtItsOffset)
{
    std::vector<uint8_t> b = Plain(MarkedSettings());
    ASSERT_EQ(b.size(), size_t(ConfigFileSize));
    // Words are stored with the low byte first.
    auto word = [&](size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); };
    // offset, expected byte (the first byte of the block)
    const std::pair<size_t, uint8_t> firstBytes[] = {
        {0, 63},      {1, 1},        {256, 0x01},   {257, 0x02},   {258, 1},      {259, 0x13},   {260, 0x01},
        {261, 1},     {262, 6},      {378, 6},      {379, 7},      {1466, 7},     {1467, 0x05},  {1470, 0x08},
        {1471, 6},    {1472, 'R'},   {2020, 0x0A},  {2022, 11},    {2023, 12},    {2159, 0x0D},  {2161, 1},
        {2163, 2},    {2164, '1'},   {2167, 0x0F},  {2169, 4},     {2170, 'R'},   {2169 + 229, 4}, {2169 + 9, 3},
        {2169 + 25, 10}, {2169 + 93, 10}, {2169 + 161, 9}, {3543, 0x17}, {3545, 0x18}, {3545 + 18 * 5, 0x1D},
        {3653, 0x19}, {3773, 0x20},  {3775, 0x00},  {3776, 0x21},  {3777, 0x01},  {3787, 0x22},  {3883, 0x23},
        {4135, 0x00}, {4136, 0x24},  {4159, 0x25},  {4231, 0x26},  {4303, 0x27},  {5383, 0},  {5383 + 39 * 15, 24},
        {8892, 5 * 24 + 14}, {8893, 29}, {8894, 30}, {9104, 31}, {9254, 32}, {9357, 33}, {9629, 34},
        {9797, 35},   {9953, 36},    {10061, 15}, {10061 + 39 * 9, 24 + 15}, {12167, 38}, {12212, 39},
        {12377, 40},  {12512, 4},    {12513, 'R'},  {12741, 0x1C}, {12759, 0x1D}, {12779, 0x20},  {12781, 0x04},
        {12783, 0x26}, {12799, 0x27}, {12841, 0x04}, {12845, 0x29}, {12857, 0x2A}, {12869, 0x2B},
        {13049, 4 * 24}, {13985, 53}, {14017, 54}, {14051, 0x37}, {14053, 56}, {14085, 57}, {14119, 10},
        {14120, '/'}, {14119 + 68 * 5, 10}, {14527, 59}, {14776, 6 * 24}, {15839, 63}, {15912, 65},
    };
    // EXPECT rather than ASSERT, so that one run lists every block that is out of place.
    for (const auto& [at, value] : firstBytes) EXPECT_EQ(b[at], value) << "offset " << at;
    // The table above sees one byte at a time; these two check whole words of the sixth game. The
    // second is the latter word of a pair, hence the extra 2.
    EXPECT_EQ(word(3775 + 2 * 5), 0x2105);
    EXPECT_EQ(word(4135 + 4 * 5 + 2), 0x2415);
    // filler is written as zeros
    for (size_t at : {14752u, 14775u, 15712u, 15838u, 15884u, 15911u, 15957u, 15968u}) EXPECT_EQ(b[at], 0) << at;
}

TEST(ConfigFile, ReadingGivesBackEverySettingAndTheLaterTrisCopyWins)
{
    TConfigSettings written = MarkedSettings();
    std::vector<uint8_t> bytes = Plain(written);
    TMemoryStream in(bytes);
    TConfigSettings read;
    read.Read(in);
    ASSERT_EQ(in.Status, stOk);
    // Writing the settings out again compares all the stored fields at once, without naming them.
    EXPECT_EQ(Plain(read), bytes);
    EXPECT_EQ(read.GameSettings[4].MatricesDir.Text(), "/matrici/5");
    EXPECT_EQ(read.SaverLines[8].Text(), "Riga 9");
    EXPECT_EQ(read.Reserved, written.Reserved);

    // a file whose second Tris copies differ: those copies stay in memory
    bytes[12512 + 1] = 'X';    // shop number of block 41
    // Changes the first of the block's 18 bytes; the first Tris copy, earlier in the file, keeps
    // its old value.
    bytes[12741] = 0x77;       // block 42
    // Only the low byte changes, so the word goes from 0x2020 to 0x2055.
    bytes[12779] = 0x55;       // block 44, the Totogol condensation word again
    // Two bytes into the pair is the low byte of its second word, which turns 0x2414 into 0x2499.
    bytes[12841 + 2] = 0x99;   // block 48
    TMemoryStream changed(bytes);
    TConfigSettings later;
    later.Read(changed);
    ASSERT_EQ(changed.Status, stOk);
    EXPECT_EQ(later.GameSettings[4].ShopNumber.Text(), "XIC5");
    // The neighbouring game must not be touched by the later copies.
    EXPECT_EQ(later.GameSettings[3].ShopNumber.Text(), "RIC4");
    EXPECT_EQ(later.ExpansionSettings[4][0], 0x77);
    EXPECT_EQ(later.CondensationOptionsTotogol, 0x2055);
    EXPECT_EQ(later.ConversionFormats[4].Target, 0x2499);
}

TEST(ConfigFile, FilesOfOlderLayoutsLoadAndOtherLengthsFail)
{
    TConfigSettings full = MarkedSettings();
    std::vector<uint8_t> bytes = Plain(full);
    // Filled with values that differ from the marks, so that a block the file lacks can be told
    // from one that was read.
    TConfigSettings before;
    before.Reserved.Block63.fill(0xEE);
    before.SlipPrintSettings[6][0].fill(0xDD);
    before.Reserved.Block65.fill(0xCC);

    struct Case {
        int32_t length;
        bool loads;
    };
    // A length loads only if it is exactly one of the three layouts; one byte more or less fails.
    // The length 2169 ends on a block boundary and 15000 inside the block that starts at 14776,
    // and both are refused.
    const Case cases[] = {{ConfigFileSizeOld59, true}, {ConfigFileSizeOld64, true}, {ConfigFileSize, true},
                          {0, false},                  {2169, false},              {ConfigFileSizeOld59 - 1, false},
                          {ConfigFileSizeOld59 + 1, false}, {15000, false},        {ConfigFileSizeOld64 + 1, false},
                          {ConfigFileSize - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TMemoryStream in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.length));
        // A fresh copy for each length, so that nothing read from the previous case remains.
        TConfigSettings read = before;
        read.Read(in);
        EXPECT_EQ(in.Status == stOk, c.loads);
        // After a refused length just the status is checked, not what the object then holds.
        if (!c.loads) continue;
        // This block lies within the shortest layout, so each file that loads must supply it.
        EXPECT_EQ(read.ShopSystemSettings4, full.ShopSystemSettings4);
        EXPECT_EQ(read.GameSettings[5].MatricesDir.Text(), "/matrici/6");
        // what the file lacks keeps what was there
        EXPECT_EQ(read.SlipPrintSettings[6][0], c.length > ConfigFileSizeOld59 ? full.SlipPrintSettings[6][0]
                                                                                : before.SlipPrintSettings[6][0]);
        // Only the full length reaches this block; both older layouts leave the 0xCC bytes in
        // place.
        EXPECT_EQ(read.Reserved.Block65, c.length > ConfigFileSizeOld64 ? full.Reserved.Block65 : before.Reserved.Block65);
    }
}

TEST(ConfigFile, TextLengthsBeyondTheirFieldsAreCut)
{
    std::vector<uint8_t> bytes = Plain(MarkedSettings());
    // Each of the three bytes changed here is the length in front of a text. The field's capacity
    // wins over the stored length: 255 becomes 8, 200 becomes 60 and 9 becomes 3, and the read
    // still ends with stOk.
    bytes[2169] = 255;        // shop number of game 1: string[8]
    bytes[1471] = 200;        // first saver line: string[60]
    bytes[2163] = 9;          // poll interval: string[3]
    TMemoryStream in(bytes);
    TConfigSettings read;
    read.Read(in);
    ASSERT_EQ(in.Status, stOk);
    EXPECT_EQ(read.GameSettings[0].ShopNumber.Text().size(), 8u);
    EXPECT_EQ(read.SaverLines[0].Text().size(), 60u);
    EXPECT_EQ(read.SpoolerSettings.PollInterval.Text().size(), 3u);
}

TEST(ScrambledStream, EveryByteOfTheFileIsTheSettingByteWithTheKey)
{
    TScratchHome home;
    TConfigSettings c = MarkedSettings();
    ASSERT_EQ(WriteConfigFile(home / "VELMAR.CFG", c), TSaveResult::Saved);
    std::vector<uint8_t> file = FileBytes(home / "VELMAR.CFG");
    std::vector<uint8_t> plain = Plain(c);
    ASSERT_EQ(file.size(), size_t(ConfigFileSize));
    // The same key byte applies at each position. ASSERT stops at the first difference instead of
    // reporting thousands.
    for (size_t i = 0; i < file.size(); ++i) ASSERT_EQ(file[i], plain[i] ^ ConfigScrambleKey) << i;

    // a plain copy of the settings does not read as a configuration
    PutFile(home / "PLAIN.CFG", plain);
    TConfigSettings fromPlain;
    // Differs from the marked 0x0201, so a value taken over from the refused file would show.
    fromPlain.DoubleDelay = 7;
    ASSERT_EQ(ReadConfigFile(home / "PLAIN.CFG", fromPlain), TLoadResult::ReadFailed);
    EXPECT_EQ(fromPlain.DoubleDelay, 7);

    TConfigSettings back;
    ASSERT_EQ(ReadConfigFile(home / "VELMAR.CFG", back), TLoadResult::Loaded);
    EXPECT_EQ(Plain(back), plain);
}

// The settings scrambled with another installation's byte.
void PutScrambled(const std::string& path, const TConfigSettings& c, uint8_t key)
{
    std::vector<uint8_t> bytes = Plain(c);
    // Scrambles in place, which is why it works on the copy that Plain returned.
    ScrambleBytes(bytes.data(), bytes.size(), key);
    PutFile(path, bytes);
}

TEST(ConfigFile, AFileOfAnotherInstallationIsReadUnderItsOwnByte)
{
    TScratchHome home;
    TConfigSettings c = MarkedSettings();
    for (int g = 0; g < 6; ++g) c.GameSettings[size_t(g)].SystemsDir.Assign("C:\\VELMAR\\SISTEMI");
    // None of these is the program's own key. 0xA6 is the closest, one bit away from 0xA7.
    for (uint8_t key : {uint8_t(0x5A), uint8_t(0xA6), uint8_t(0x01), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(key));
        PutScrambled(home / "VELMAR.CFG", c, key);
        TConfigSettings read;
        ASSERT_EQ(ReadConfigFile(home / "VELMAR.CFG", read), TLoadResult::Loaded);
        EXPECT_EQ(Plain(read), Plain(c));
        OpaqueRecord<18> expansion{};
        // Reading a few bytes at an offset has to find the file's own key as well, not just a load
        // of the whole file.
        ASSERT_TRUE(ReadConfigBytesAt(home / "VELMAR.CFG", ConfigExpansionSettingsOffset(TGame::Lotto),
                                      expansion.data(), 18));
        EXPECT_EQ(expansion, c.ExpansionSettings[5]);
    }
}

TEST(ConfigFile, AFileWhoseByteCannotBeToldIsRefusedAndChangesNothing)
{
    TScratchHome home;
    // bytes of no configuration: under no key do the texts fit their fields
    std::vector<uint8_t> garbage(ConfigFileSize);
    // As 37 is odd, the bytes run through all 256 values before they repeat, so the pattern
    // favours no key.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
    PutFile(home / "VELMAR.CFG", garbage);
    TConfigSettings kept = MarkedSettings();
    EXPECT_EQ(ReadConfigFile(home / "VELMAR.CFG", kept), TLoadResult::ReadFailed);
    EXPECT_EQ(Plain(kept), Plain(MarkedSettings()));
    // The nines show whether a refused read wrote into the caller's buffer.
    uint8_t bytes[2] = {9, 9};
    EXPECT_FALSE(ReadConfigBytesAt(home / "VELMAR.CFG", 0, bytes, 2));
    EXPECT_EQ(bytes[0], 9);
    // files with no text typed anywhere are told apart by the bytes after the lengths
    for (uint8_t key : {ConfigScrambleKey, uint8_t(0x5A)}) {
        PutScrambled(home / "VELMAR.CFG", TConfigSettings{}, key);
        EXPECT_EQ(ReadConfigFile(home / "VELMAR.CFG", kept), TLoadResult::Loaded);
        // The object held the marked settings before the first pass, so equality with the defaults
        // shows that the load replaced them.
        EXPECT_EQ(Plain(kept), Plain(TConfigSettings{}));
    }
}

TEST(ConfigFile, AGamesDefaultsAreReadFromTheirFixedPlaces)
{
    TScratchHome home;
    TConfigSettings c = MarkedSettings();
    ASSERT_EQ(WriteConfigFile(home / "VELMAR.CFG", c), TSaveResult::Saved);
    // Checks the three offset functions against what the full writer put there, for each game. The
    // arrays count from 0 and the game numbers from 1.
    for (TGame g : AllGames) {
        OpaqueRecord<18> expansion{};
        OpaqueRecord<20> reduction{};
        uint16_t analysis = 0;
        ASSERT_TRUE(ReadConfigBytesAt(home / "VELMAR.CFG", ConfigExpansionSettingsOffset(g), expansion.data(), 18));
        ASSERT_TRUE(ReadConfigBytesAt(home / "VELMAR.CFG", ConfigReductionSettingsOffset(g), reduction.data(), 20));
        ASSERT_TRUE(ReadConfigBytesAt(home / "VELMAR.CFG", ConfigAnalysisSelectionOffset(g), &analysis, 2));
        EXPECT_EQ(expansion, c.ExpansionSettings[size_t(GameNumber(g) - 1)]);
        EXPECT_EQ(reduction, c.ReductionSettings[size_t(GameNumber(g) - 1)]);
        EXPECT_EQ(analysis, c.AnalysisSelection[size_t(GameNumber(g) - 1)]);
    }
    uint8_t beyond[4] = {9, 9, 9, 9};
    // Two of the four bytes exist, but a read that crosses the end is refused as a whole and the
    // buffer keeps its nines.
    EXPECT_FALSE(ReadConfigBytesAt(home / "VELMAR.CFG", ConfigFileSize - 2, beyond, 4));
    EXPECT_EQ(beyond[0], 9);
    EXPECT_FALSE(ReadConfigBytesAt(home / "NONE.CFG", 0, beyond, 1));
}

TEST(ScrambledStream, TheCallersBytesStayAndAFailedReadGivesZeros)
{
    TScratchHome home;
    std::vector<uint8_t> record = {1, 2, 3, 0xA7, 0};
    {
        // The inner block ends the writing stream before the file is read back.
        TScrambledStream out(home / "X", stCreate);
        out.Write(record.data(), record.size());
        // A write of length zero adds nothing; the file is five bytes long afterwards.
        out.Write(record.data(), 0);
        EXPECT_TRUE(out.Commit());
    }
    // The scrambling must not be done in the caller's buffer, which may be used again after the
    // write.
    EXPECT_EQ(record, (std::vector<uint8_t>{1, 2, 3, 0xA7, 0}));
    // The two last bytes show the XOR at its edges: 0xA7 with itself gives 0, and 0 gives the key.
    EXPECT_EQ(FileBytes(home / "X"), (std::vector<uint8_t>{1 ^ 0xA7, 2 ^ 0xA7, 3 ^ 0xA7, 0, 0xA7}));
    TScrambledStream in(home / "X", stOpenRead);
    std::vector<uint8_t> back(5);
    in.Read(back.data(), back.size());
    EXPECT_EQ(back, record);
    // Prefilled with 0x55, so the zeros found afterwards must come from the failed read.
    std::vector<uint8_t> beyond(4, 0x55);
    in.Read(beyond.data(), beyond.size());
    EXPECT_EQ(in.Status, stReadError);
    EXPECT_EQ(beyond, std::vector<uint8_t>(4, 0));
}

TEST(ConfigFile, AFailedSaveKeepsThePreviousFile)
{
    TScratchHome home;
    TConfigSettings old = MarkedSettings();
    ASSERT_EQ(WriteConfigFile(home / "VELMAR.CFG", old), TSaveResult::Saved);
    std::vector<uint8_t> before = FileBytes(home / "VELMAR.CFG");
    TConfigSettings changed = old;
    changed.GameSettings[0].ShopNumber.Assign("NUOVA");
    {
        // The limit of 4096 bytes is far below the length of the file, so the save breaks off part
        // way. The braces end the limit before the files are looked at.
        TDiskFull full(4096);
        EXPECT_EQ(WriteConfigFile(home / "VELMAR.CFG", changed), TSaveResult::WriteFailed);
    }
    EXPECT_EQ(FileBytes(home / "VELMAR.CFG"), before);
    // nothing of the attempt is left beside it
    size_t files = 0;
    // Adds 1 for each regular file; a temporary file left by the failed save would make it 2.
    for (const auto& e : std::filesystem::directory_iterator(home.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);

    // A directory under the target's name makes the save fail at creation, and a load report
    // OpenFailed. A name that does not exist gives Missing instead, so callers can tell the two
    // apart.
    std::filesystem::create_directory(home / "DIR.CFG");
    EXPECT_EQ(WriteConfigFile(home / "DIR.CFG", changed), TSaveResult::CreateFailed);
    TConfigSettings untouched = old;
    EXPECT_EQ(ReadConfigFile(home / "MISSING.CFG", untouched), TLoadResult::Missing);
    EXPECT_EQ(ReadConfigFile(home / "DIR.CFG", untouched), TLoadResult::OpenFailed);
    EXPECT_EQ(Plain(untouched), Plain(old));
}

TEST(ConfigFile, ADamagedFileChangesNothing)
{
    TScratchHome home;
    ASSERT_EQ(WriteConfigFile(home / "VELMAR.CFG", MarkedSettings()), TSaveResult::Saved);
    std::vector<uint8_t> bytes = FileBytes(home / "VELMAR.CFG");
    // The bytes up to 9000 are intact and include the game records at 2169, but the length fits no
    // layout.
    bytes.resize(9000);
    PutFile(home / "VELMAR.CFG", bytes);
    TConfigSettings kept;
    kept.UserOptions = 0x1234;
    EXPECT_EQ(ReadConfigFile(home / "VELMAR.CFG", kept), TLoadResult::ReadFailed);
    EXPECT_EQ(kept.UserOptions, 0x1234);
    // The marked "RIC1" is present in the shortened file; an empty text shows that the load does
    // not take over the part it could have read.
    EXPECT_EQ(kept.GameSettings[0].ShopNumber.Text(), "");
}

}  // namespace
