// Number sets of Lotto and Enalotto between their words, their lists and their file records.
#include "core/number_sets.h"

#include <gtest/gtest.h>

// Checks sets of the numbers 1 to 90 held as six words of 15 bits. Number n is bit (n - 1) % 15 of
// word (n - 1) / 15, so 15 is the top bit of word 0 and 16 the lowest of word 1. Lists become
// words, words become ascending lists or records of two bytes per word, and the way back must give
// the same set.
TEST(NumberSets, NumbersToBitWordsPlacesEachNumberInItsWord)
{
    const NumberListBytes list = {1, 15, 16, 90};
    const NumberSetWords words = NumbersToBitWords(list, 4);
    const NumberSetWords expected = {0x4001, 0x0001, 0, 0, 0, 0x4000};
    EXPECT_EQ(words, expected);
}

TEST(NumberSets, NumbersToBitWordsTakesOnlyTheFirstEntriesAndSkipsInvalidOnes)
{
    // 0, 91 and 200 are skipped without ending the list, and a size of 99 is cut to the ten
    // entries.
    const NumberListBytes list = {0, 91, 200, 45, 46, 30, 31, 60, 61, 75};
    EXPECT_EQ(NumbersToBitWords(list, 0), NumberSetWords{});
    const NumberSetWords three = NumbersToBitWords(list, 3);
    EXPECT_EQ(three, NumberSetWords{});
    const NumberSetWords all = NumbersToBitWords(list, 99);  // more than the list holds
    const NumberSetWords expected = {0, 0x4000, 0x4001, 0x4001, 0x4001, 0};
    EXPECT_EQ(all, expected);
}

TEST(NumberSets, UnpackedNumbersAreAscendingAndBounded)
{
    NumberSetWords words{};
    for (int n = 90; n >= 1; n -= 7)
        AddNumberToSet(words, n);  // 13 numbers: 6, 13, ..., 90
    words[0] |= 0x8000;            // bit 15 holds no number

    // The 10-entry list keeps the lowest ten, 6 to 69, and drops the rest; PositionBytes has room
    // for all 13.
    const NumberListBytes ten = BitWordsToNumbers(words);
    const PositionBytes thirteen = BitWordsToNumberBytes(words);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ten[i], 6 + 7 * i);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(thirteen[i], 6 + 7 * i);
}

TEST(NumberSets, ColumnsRoundTripThroughWordsAndRecord)
{
    const NumberListBytes column = {3, 14, 15, 16, 29, 30, 31, 58, 76, 90};
    for (int size = 1; size <= 10; ++size) {
        const NumberSetWords words = NumbersToBitWords(column, size);
        const NumberListBytes back = BitWordsToNumbers(words);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(back[i], i < size ? column[i] : 0) << size;
        std::array<uint8_t, NumberSetRecordSize> record{};
        WriteNumberSetRecord(words, record);
        EXPECT_EQ(ReadNumberSetRecord(record), words);
    }
    // The low byte of a word comes first, so 0x1234 is stored as 34 12.
    NumberSetWords words = {0x1234, 0x0001, 0, 0, 0, 0x4000};
    std::array<uint8_t, NumberSetRecordSize> record{};
    WriteNumberSetRecord(words, record);
    EXPECT_EQ(record[0], 0x34);
    EXPECT_EQ(record[1], 0x12);
    EXPECT_EQ(record[11], 0x40);
}

TEST(NumberSets, MembershipTest)
{
    NumberSetWords words{};
    AddNumberToSet(words, 45);
    AddNumberToSet(words, 0);
    AddNumberToSet(words, 91);
    EXPECT_TRUE(NumberInSet(words, 45));
    EXPECT_FALSE(NumberInSet(words, 44));
    EXPECT_FALSE(NumberInSet(words, 0));
    // 45 is bit 14 of word 2; 0 and 91 left no bit behind.
    EXPECT_EQ(words[2], 0x4000);
}
