// Totogol box sets in their three encodings and as box lists.
#include "core/totogol_boxes.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

struct Lcg {
    uint32_t seed = 777;
    uint32_t Next()
    {
        seed = seed * 134775813u + 1u;
        return seed;
    }
    // The cast to 64 bits keeps the whole product, whose upper half is always below n.
    uint32_t Below(uint32_t n) { return uint32_t((uint64_t(Next()) * n) >> 32); }
};

}  // namespace

TEST(TotogolBoxes, PositionsToBits32FillsTheThreeColumnWords)
{
    // Each word holds 15 boxes, box b at bit (b - 1) % 15 of word (b - 1) / 15. Boxes 1, 2, 3 and
    // 15 give 0x4007, 16 and 30 give 0x4001, and 31 and 32 the two bits of the last word.
    const PositionBytes boxes = {1, 15, 16, 30, 31, 32, 2, 3};
    const TotogolColumnWords words = PositionsToBits32(boxes);
    EXPECT_EQ(words[0], 0x4007);
    EXPECT_EQ(words[1], 0x4001);
    EXPECT_EQ(words[2], 0x0003);
}

TEST(TotogolBoxes, PositionsToBits32IgnoresZeroAndBoxesAbove32AndBytesPastTheEighth)
{
    // A zero is skipped and does not end the list, so box 5 in the fourth byte still sets bit 4.
    // Boxes 7 and 8 stand in the ninth and tenth bytes and must leave no 0x00C0.
    const PositionBytes boxes = {0, 33, 255, 5, 0, 0, 0, 0, 7, 8};
    const TotogolColumnWords words = PositionsToBits32(boxes);
    EXPECT_EQ(words[0], 0x0010);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], 0);
}

TEST(TotogolBoxes, BitsToPositions32ListsBoxesAscendingAndKeepsThirteen)
{
    const PositionBytes list = BitsToPositions32({0x4007, 0x4001, 0x0003});
    const PositionBytes expected = {1, 2, 3, 15, 16, 30, 31, 32, 0, 0, 0, 0, 0};
    EXPECT_EQ(list, expected);

    // Every box set: only the 13 lowest fit, and the bits 15 of the words hold no box.
    const PositionBytes full = BitsToPositions32({0xFFFF, 0xFFFF, 0xFFFF});
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(full[i], i + 1);
}

TEST(TotogolBoxes, EncodingsRoundTrip)
{
    // Every single box, then random sets.
    for (int b = 1; b <= 32; ++b) {
        // Box b is bit b - 1 of the mask; the mask type must be cast before the shift so that box
        // 32 reaches bit 31.
        const TotogolBoxMask mask = TotogolBoxMask(1) << (b - 1);
        const TotogolColumnWords words = BoxMaskToColumnWords(mask);
        EXPECT_EQ(ColumnWordsToBoxMask(words), mask) << b;
        EXPECT_EQ(BoxWordsToMask(MaskLowWord(mask), MaskHighWord(mask)), mask);
    }
    Lcg lcg;
    for (int i = 0; i < 20000; ++i) {
        const TotogolBoxMask mask = lcg.Next();
        const TotogolColumnWords words = BoxMaskToColumnWords(mask);
        ASSERT_EQ(ColumnWordsToBoxMask(words), mask);
        // The 32 boxes split as 15 + 15 + 2, so bit 15 of the first two words and bits 2 to 15 of
        // the third must stay clear.
        ASSERT_EQ(words[0] & 0x8000, 0);
        ASSERT_EQ(words[1] & 0x8000, 0);
        ASSERT_EQ(words[2] & 0xFFFC, 0);
    }
}

TEST(TotogolBoxes, WeeklyWinningWordsBecomeArchiveWords)
{
    // WinningLow bit 15 (box 16) moves to bit 0 of word 2; WinningHigh bits 14, 15 (boxes 31, 32)
    // become word 3.
    const TotogolBoxMask mask = BoxWordsToMask(0x8001, 0xC001);
    const TotogolColumnWords words = BoxMaskToColumnWords(mask);
    EXPECT_EQ(words[0], 0x0001);
    EXPECT_EQ(words[1], 0x0003);  // box 16 and box 17
    EXPECT_EQ(words[2], 0x0003);
}

TEST(TotogolBoxes, LegacySystemWordsHoldBoxes1To31)
{
    EXPECT_EQ(LegacyBoxWordsToMask(0x4001, 0x0001), (1u << 0) | (1u << 14) | (1u << 15));
    // The first word gives boxes 1 to 15 and the second all its 16 bits, boxes 16 to 31: 31 bits
    // in all.
    EXPECT_EQ(LegacyBoxWordsToMask(0xFFFF, 0xFFFF), 0x7FFFFFFFu);  // bit 15 of word 1 is no box
}

TEST(TotogolBoxes, ColumnsOfEightBoxesRoundTripThroughTheBoxList)
{
    Lcg lcg;
    for (int i = 0; i < 20000; ++i) {
        TotogolBoxMask mask = 0;
        // A box drawn twice leaves the bit count unchanged, so the loop runs until enough distinct
        // boxes are set and not for a fixed number of draws.
        while (std::popcount(mask) < TotogolColumnBoxes)
            mask |= TotogolBoxMask(1) << lcg.Below(32);
        const TotogolColumnWords words = BoxMaskToColumnWords(mask);
        const PositionBytes list = BitsToPositions32(words);
        // PositionsToBits32 reads only eight bytes, so this way back holds for columns of up to
        // eight boxes; a larger set would lose its highest ones.
        ASSERT_EQ(PositionsToBits32(list), words);
        for (int k = 1; k < TotogolColumnBoxes; ++k)
            ASSERT_LT(list[k - 1], list[k]);
    }
}
