// One-character values of the condition dialogs and the recovery-level membership tests.
#include "core/char_values.h"

#include <gtest/gtest.h>

#include <array>

// Checks how single characters become numbers and how levels are looked up in lists of level
// bytes. DigitCharValue counts digits first and letters after them, while RecoveryLevelCharValue
// and LinkCharValue count letters first and give 0 for the characters tested that name no level.
// The list tests store each level as its number plus one.
TEST(CharValues, DigitsAndLettersReadAsTheirValues)
{
    struct Case {
        char c;
        uint8_t value;
    };
    for (const Case& k : {Case{'0', 0}, Case{'9', 9}, Case{'A', 10}, Case{'Z', 35}, Case{'K', 20}}) {
        SCOPED_TRACE(k.c);
        EXPECT_EQ(DigitCharValue(k.c), k.value);
    }
}

TEST(CharValues, RecoveryLevelLettersAndDigits)
{
    struct Case {
        char c;
        uint8_t level;
    };
    // Letters take 1 to 26 and digits go on from there, so '0' is 27 and '9' is 36; a lower-case
    // letter gives 0.
    for (const Case& k : {Case{'A', 1}, Case{'Z', 26}, Case{'0', 27}, Case{'9', 36}, Case{' ', 0},
                          Case{'a', 0}, Case{'*', 0}}) {
        SCOPED_TRACE(k.c);
        EXPECT_EQ(RecoveryLevelCharValue(k.c), k.level);
        EXPECT_EQ(LinkCharValue(k.c), k.level);
    }
}

TEST(RecoveryLevelLists, LevelByteIsLevelPlusOneWithBitSevenIgnored)
{
    // 0 (not allowed) and 1 (allowed without a level) never name a level.
    EXPECT_FALSE(LevelByteNames(0, 1));
    EXPECT_FALSE(LevelByteNames(1, 1));
    EXPECT_TRUE(LevelByteNames(2, 1));
    EXPECT_TRUE(LevelByteNames(37, 36));
    // 0x86 without bit 7 is 6, which names level 5.
    EXPECT_TRUE(LevelByteNames(0x80 | 6, 5));
    EXPECT_FALSE(LevelByteNames(6, 6));
}

TEST(RecoveryLevelLists, ListsWithLastTestOnlyTheFirstEntries)
{
    std::array<uint8_t, 27> list{};
    list[10] = 4;  // level 3 at entry 10
    // The second argument is the index of the last entry tested, itself included: 9 stops just
    // short of entry 10.
    EXPECT_FALSE(IsRecoveryLevelInList27(list, 9, 3));
    EXPECT_TRUE(IsRecoveryLevelInList27(list, 10, 3));
    EXPECT_TRUE(IsRecoveryLevelInList27(list, 200, 3));  // stops at the end of the list
    // A last index of -1 leaves no entry to test.
    EXPECT_FALSE(IsRecoveryLevelInList27(list, -1, 3));
    EXPECT_FALSE(IsRecoveryLevelInList27(list, 26, 4));

    std::array<uint8_t, 13> rows{};
    rows[12] = 8;
    EXPECT_FALSE(IsRecoveryLevelInList13(rows, 11, 7));  // Totip: the last row is not tested
    EXPECT_TRUE(IsRecoveryLevelInList13(rows, 12, 7));

    std::array<uint8_t, 14> fourteen{};
    fourteen[0] = 2;
    EXPECT_TRUE(IsRecoveryLevelInList14(fourteen, 0, 1));
}

TEST(RecoveryLevelLists, WholeListsTestEveryEntry)
{
    std::array<uint8_t, 11> eleven{};
    eleven[10] = 37;
    EXPECT_TRUE(IsRecoveryLevelInList11(eleven, 36));
    EXPECT_FALSE(IsRecoveryLevelInList11(eleven, 35));

    std::array<uint8_t, 4> four = {0, 1, 0, 1};
    // The 1s in the list carry no level, so they must not match level 1.
    EXPECT_FALSE(IsRecoveryLevelInList4(four, 1));
    four[3] = 3;
    EXPECT_TRUE(IsRecoveryLevelInList4(four, 2));

    std::array<uint8_t, 10> ten{};
    std::array<uint8_t, 9> nine{};
    std::array<uint8_t, 7> seven{};
    std::array<uint8_t, 6> six{};
    std::array<uint8_t, 5> five{};
    // Only the last entry of each list is set, so a search ending one entry early would miss level
    // 9.
    ten[9] = nine[8] = seven[6] = six[5] = five[4] = 10;
    EXPECT_TRUE(IsRecoveryLevelInList10(ten, 9));
    EXPECT_TRUE(IsRecoveryLevelInList9(nine, 9));
    EXPECT_TRUE(IsRecoveryLevelInList7(seven, 9));
    EXPECT_TRUE(IsRecoveryLevelInList6(six, 9));
    EXPECT_TRUE(IsRecoveryLevelInList5(five, 9));
}
