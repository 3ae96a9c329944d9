// Reading and checking .V16 screen fonts from files and from memory.
#include "core/screen_font.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Builds font images in memory and checks how they are parsed, loaded from disk and refused. An
// image is 11 signature bytes, five bytes the parser ignores, the glyph height and 256 glyphs of
// that many bytes, so glyph data begins at offset 17. Refusal of an image has two kinds: a wrong
// signature or height answers FontBadSignature, and an image that ends early answers 100. The file
// tests write such images to a temporary directory, made before and removed after each one.
const std::vector<uint8_t> kSignature = {0x0A, 0x1A, 0x56, 0x46, 0x45, 0x1B, 0x03, 0x0C, 0x0B, 0x41, 0x4C};

// A font whose glyph of character c has every scan line c + line.
std::vector<uint8_t> FontImage(uint8_t height, size_t extra = 0)
{
    std::vector<uint8_t> bytes = kSignature;
    bytes.insert(bytes.end(), {9, 9, 9, 9, 9, height});
    for (int c = 0; c < 256; ++c)
        for (int line = 0; line < height; ++line)
            bytes.push_back(uint8_t(c + line));
    bytes.insert(bytes.end(), extra, 0xEE);
    return bytes;
}

class ScreenFontFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // One directory per test process: ctest runs the tests side by side.
        dir_ = std::filesystem::temp_directory_path() / ("velmar-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path p = dir_ / name;
        // The stream closes when Write returns, so the bytes are flushed to the file before the
        // caller opens the path.
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }

    std::filesystem::path dir_;
};

}  // namespace

TEST(ScreenFont, ReadsHeightAndGlyphsAndIgnoresTheRest)
{
    for (uint8_t height : {uint8_t(8), uint8_t(14), uint8_t(16), uint8_t(32)}) {
        SCOPED_TRACE(int(height));
        ScreenFont font;
        ASSERT_EQ(ParseFontImage(FontImage(height, 100), font), FontLoaded);
        EXPECT_EQ(font.Height, height);
        ASSERT_EQ(font.Glyphs.size(), 256u * height);
        EXPECT_EQ(font.Glyph(0)[0], 0);
        EXPECT_EQ(font.Glyph(65)[1], 66);
        // The sum wraps at 256: for height 16, 255 + 15 = 270 is stored as 14.
        EXPECT_EQ(font.Glyph(255)[height - 1], uint8_t(255 + height - 1));
    }
}

TEST(ScreenFont, AnyDifferenceInTheSignatureIsRefused)
{
    for (size_t i = 0; i < kSignature.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> bytes = FontImage(16);
        bytes[i] ^= 0x01;
        ScreenFont font;
        font.Height = 99;
        EXPECT_EQ(ParseFontImage(bytes, font), FontBadSignature);
        EXPECT_EQ(font.Height, 99);  // nothing changed
    }
}

TEST(ScreenFont, HeightsNoScreenCanShowAreRefused)
{
    ScreenFont font;
    EXPECT_EQ(ParseFontImage(FontImage(0), font), FontBadSignature);
    EXPECT_EQ(ParseFontImage(FontImage(33), font), FontBadSignature);
}

TEST(ScreenFont, ShortImagesAreReadErrors)
{
    const std::vector<uint8_t> full = FontImage(16);
    // The cuts fall inside the signature, right after it, before the height byte, before the
    // glyphs and one byte short of the end.
    for (size_t size : {size_t(0), size_t(5), size_t(11), size_t(16), size_t(17), full.size() - 1}) {
        SCOPED_TRACE(size);
        ScreenFont font;
        EXPECT_EQ(ParseFontImage(std::span(full).first(size), font), 100);
        EXPECT_TRUE(font.Glyphs.empty());
    }
}

TEST(ScreenFont, CharacterMapSelectValue)
{
    // Both block numbers have three bits. The first puts its low two in bits 0-1 and its high one
    // in bit 4; the second uses bits 2-3 and 5, so 4 gives 0x10 or 0x20.
    EXPECT_EQ(SelectFontBlocks(0, 0), 0x00);
    EXPECT_EQ(SelectFontBlocks(1, 0), 0x01);
    EXPECT_EQ(SelectFontBlocks(4, 0), 0x10);
    EXPECT_EQ(SelectFontBlocks(0, 3), 0x0C);
    EXPECT_EQ(SelectFontBlocks(0, 4), 0x20);
    EXPECT_EQ(SelectFontBlocks(7, 7), 0x3F);
}

TEST_F(ScreenFontFiles, LoadFontFileAnswersAsTheCallersExpect)
{
    EXPECT_EQ(LoadFontFile(Write("AMB.V16", FontImage(16))), FontLoaded);
    // 4200 bytes are more than the 4113 of a 16-line font, so the signature and not the length
    // causes the refusal.
    EXPECT_EQ(LoadFontFile(Write("BAD.V16", std::vector<uint8_t>(4200, 0x0A))), FontBadSignature);
    EXPECT_EQ(LoadFontFile(Write("CUT.V16", std::vector<uint8_t>(kSignature.begin(), kSignature.end()))), 100);
    EXPECT_EQ(LoadFontFile((dir_ / "MISSING.V16").string()), 2);
    EXPECT_EQ(LoadFontFile((dir_ / "NODIR" / "STANDARD.V16").string()), 2);

    ScreenFont font;
    ASSERT_EQ(ReadFontFile(Write("STANDARD.V16", FontImage(8, 3)), font), FontLoaded);
    EXPECT_EQ(font.Height, 8);
    EXPECT_EQ(font.Glyphs.size(), 2048u);
}
