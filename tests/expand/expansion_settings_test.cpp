// The expansion and reduction settings records byte by byte, the reading of their texts, and the
// option word as the run reads it from the stored record.
#include <gtest/gtest.h>

#include "core/game_tables.h"
#include "core/run_records.h"
#include "expand/expansion_settings.h"

namespace {

// Pins the settings records at three levels: the exact bytes of both records and their decoding,
// the numbers read from their texts, and the record stored per game in the run's table. Encoding
// and reading are checked on local records first; the last test then goes through the shared
// tables, which have to be built before a record is stored and are freed at the end.
TEST(ExpansionSettings, RecordsFieldByField)
{
    TExpansionSettingsRecord e;
    e.ExpansionOptions = 0x0811;
    e.BlockLimit.Set("12 abc");
    e.ShareCount.Set("3");
    std::array<uint8_t, ExpansionSettingsRecordSize> bytes{};
    EncodeExpansionSettings(e, bytes);
    // Options 0x0811 go low byte first as 0x11, 0x08. Each text is a length byte and seven
    // characters padded with zeros, so 2 + 8 + 8 gives the 18 bytes.
    const std::array<uint8_t, 18> expected = {0x11, 0x08, 6, '1', '2', ' ', 'a', 'b', 'c', 0,
                                              1,    '3',  0, 0,   0,   0,   0,   0};
    EXPECT_EQ(bytes, expected);
    const TExpansionSettingsRecord back = DecodeExpansionSettings(bytes);
    EXPECT_EQ(back.ExpansionOptions, 0x0811);
    EXPECT_EQ(back.BlockLimit.Get(), "12 abc");
    EXPECT_EQ(back.ShareCount.Get(), "3");

    TReductionSettingsRecord r;
    r.AllowedErrors = 2;
    r.NeighbourRefinement = 0x0101;
    r.StartNeed.Set("5");
    r.Tries.Set("10000");
    r.Coverage.Set("100");
    r.SecondTolerance.Set("1");
    std::array<uint8_t, ReductionSettingsRecordSize> rb{};
    EncodeReductionSettings(r, rb);
    // The text fields differ in width here: 2, 5, 3 and 2 characters, each behind its length byte.
    // With the two leading words that makes 2 + 2 + 3 + 6 + 4 + 3 = 20.
    const std::array<uint8_t, 20> rexpected = {2, 0, 1, 1, 1, '5', 0, 5, '1', '0', '0', '0', '0',
                                               3, '1', '0', '0', 1, '1', 0};
    EXPECT_EQ(rb, rexpected);
    const TReductionSettingsRecord rback = DecodeReductionSettings(rb);
    EXPECT_EQ(rback.Tries.Get(), "10000");
    EXPECT_EQ(rback.SecondTolerance.Get(), "1");

    // A length byte past the field, as a foreign file may hold, is cut to the field.
    bytes[2] = 200;
    // The expected string is built with its length 7, because a plain literal would end at the
    // zero that pads the field.
    EXPECT_EQ(DecodeExpansionSettings(bytes).BlockLimit.Get(), std::string("12 abc\0", 7));
}

TEST(ExpansionSettings, TextsReadAsNumbers)
{
    const struct {
        const char* text;
        uint16_t value;
    } cases[] = {
        {"12", 12}, {"12 abc", 12}, {" 12", 12}, {"", 0}, {"x1", 0}, {"1x", 0}, {"99999", 65535}, {"0", 0},
    };
    // A number counts only when a space or the end follows it: "12 abc" gives 12 but "1x" gives 0.
    // Too large a number stops at 65535.
    for (const auto& c : cases)
        EXPECT_EQ(SettingsNumber(c.text), c.value) << c.text;

    TExpansionSettingsRecord e;
    // The share count is held to 1..255, so "0" and an empty text both mean one share and "300"
    // means 255.
    for (auto [text, shares] : {std::pair{"0", 1}, {"", 1}, {"7", 7}, {"255", 255}, {"300", 255}}) {
        e.ShareCount.Set(text);
        EXPECT_EQ(ShareCountOf(e), shares) << text;
    }
    e.BlockLimit.Set("12 e poi");
    EXPECT_EQ(BlockLimitOf(e), 12);
}

TEST(ExpansionSettings, TheStoredRecordOfEachGame)
{
    ASSERT_TRUE(BuildGameTables());
    TExpansionSettingsRecord e;
    e.ExpansionOptions = 0x0401;
    e.ShareCount.Set("2");
    StoreExpansionSettings(TGame::Totogol, e);
    // Totogol's record is row 4 of the table, with the option word in its first two bytes, low
    // byte first.
    EXPECT_EQ(RunRecords().ExpansionSettingsTable[4][0], 0x01);
    EXPECT_EQ(RunRecords().ExpansionSettingsTable[4][1], 0x04);
    EXPECT_EQ(ExpansionOptions(TGame::Totogol), 0x0401);
    SetExpansionOptions(TGame::Totogol, 0x0010);
    EXPECT_EQ(ExpansionSettings(TGame::Totogol).ExpansionOptions, 0x0010);
    // Setting the option word rewrites only that word; the share text stored before it survives.
    EXPECT_EQ(ExpansionSettings(TGame::Totogol).ShareCount.Get(), "2");
    EXPECT_EQ(ExpansionOptions(TGame::Enalotto), 0);
    EXPECT_EQ(ExpansionOptions(TGame::None), 0);
    EXPECT_EQ(ExpansionOptions(TGame(7)), 0);
    FreeGameTables();
}

}  // namespace
