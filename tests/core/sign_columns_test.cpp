// Sign columns between their three masks, their per-position bytes and their file records.
#include "core/sign_columns.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A small deterministic generator, so every run sees the same columns.
struct Lcg {
    // The fixed start value makes a failing case come back on the next run.
    uint32_t seed = 12345;
    uint32_t Below(uint32_t n)
    {
        seed = seed * 134775813u + 1u;
        // The upper half of the 64-bit product scales the state to 0..n-1, so Below(8) yields its
        // top three bits. Without the widening cast the product would wrap at 32 bits.
        return uint32_t((uint64_t(seed) * n) >> 32);
    }
};

}  // namespace

TEST(SignPlanes, UnpackGivesOneSignSetPerPosition)
{
    const SignMasks masks = {0x0001, 0x0002, 0x1004};
    const PositionBytes bytes = UnpackSignPlanes(masks);
    // The third mask, 0x1004, has bits 2 and 12, so its sign, worth 4, lands in bytes 2 and 12.
    const PositionBytes expected = {1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
    EXPECT_EQ(bytes, expected);
    // the bits past the 13th position are no position
    EXPECT_EQ(UnpackSignPlanes({0xE001, 0x8002, 0x5004}), (PositionBytes{1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(UnpackSignPlanes({0x1FFF, 0x1FFF, 0x1FFF}), (PositionBytes{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
}

TEST(SignPlanes, UnpackCombinesSignsOfMultipleSignRows)
{
    // Bit 0 is set in 7 and 5 but not in 6, so byte 0 gets 1 + 4 = 5; bit 1 is set in 7 and 6,
    // which gives 1 + 2 = 3.
    const SignMasks masks = {0x0007, 0x0006, 0x0005};
    const PositionBytes bytes = UnpackSignPlanes(masks);
    EXPECT_EQ(bytes[0], 5);  // "12"
    EXPECT_EQ(bytes[1], 3);  // "1X"
    EXPECT_EQ(bytes[2], 7);  // "1X2"
}

TEST(SignPlanes, PackStopsAtThePositionCount)
{
    PositionBytes bytes{};
    bytes.fill(SignBitX);
    // Byte 12 carries a different sign from the other twelve, so reading it shows up as 0x1000 in
    // the mask of sign 1.
    bytes[12] = SignBitOne;
    const SignMasks totip = PackSignPlanes(bytes, 12);
    EXPECT_EQ(totip[SignOne], 0);
    EXPECT_EQ(totip[SignX], 0x0FFF);
    EXPECT_EQ(totip[SignTwo], 0);
    const SignMasks toto = PackSignPlanes(bytes, 13);
    EXPECT_EQ(toto[SignOne], 0x1000);
    // A count beyond 13 positions is held to 13.
    EXPECT_EQ(PackSignPlanes(bytes, 32), toto);
}

TEST(SignPlanes, RoundTripOfAnySignSets)
{
    Lcg lcg;
    for (int i = 0; i < 20000; ++i) {
        PositionBytes bytes{};
        for (auto& b : bytes)
            b = uint8_t(lcg.Below(8));
        const SignMasks masks = PackSignPlanes(bytes, 13);
        ASSERT_EQ(UnpackSignPlanes(masks), bytes);
        ASSERT_EQ(PackSignPlanes(UnpackSignPlanes(masks), 13), masks);
    }
}

TEST(SignPlanes, FileRecordIsThreeLittleEndianWords)
{
    const SignMasks masks = {0x1234, 0x0F00, 0x00AB};
    std::array<uint8_t, ThreeWordRecordSize> record{};
    WriteThreeWordRecord(masks, record);
    // The masks follow in index order, low byte first: 0x1234 is stored as 34 12.
    const std::array<uint8_t, 6> expected = {0x34, 0x12, 0x00, 0x0F, 0xAB, 0x00};
    EXPECT_EQ(record, expected);
    EXPECT_EQ(ReadThreeWordRecord(record), masks);
}
