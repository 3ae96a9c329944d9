// The reader of printer streams the driver tests stand on: the commands of a hand-written ESC/P and
// PCL stream with the places of what they print, the downloaded characters, the cut and the unknown
// sequences, the text of a page and its picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/slips/printer_stream_decoder.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

const std::string Esc = "\x1B";

TEST(PrinterStreamDecoder, EscPCommandsAndWhereTheyPrint)
{
    const std::string stream = Esc + "@" + Esc + "3" + Bytes({21}) + "\r\n\n" + Esc + "$" + Bytes({100, 0}) + "X" + Esc + "J" +
                               Bytes({10}) + Esc + "K" + Bytes({2, 0, 0x80, 0x01}) + "\x0F" "1" "\x12" "\x0C" "A";
    const TDecodedPrint print = DecodePrinterStream(stream, TPrinterLanguage::EscP9Pin);
    EXPECT_EQ(print.Commands, (std::vector<std::string>{"ESC @", "ESC 3 21", "CR", "LF", "LF", "ESC $ 100 0", "TEXT \"X\"",
                                                        "ESC J 10", "ESC K 2 0 : 80 01", "SI", "TEXT \"1\"", "DC2", "FF",
                                                        "TEXT \"A\""}));
    EXPECT_TRUE(print.Unknown.empty());
    ASSERT_EQ(print.Glyphs.size(), 3u);
    // two line feeds of 21/216 inch, then 100/60 inch from the margin
    EXPECT_EQ(print.Glyphs[0].X, Units(100, 60));
    EXPECT_EQ(print.Glyphs[0].Y, Units(42, 216));
    EXPECT_EQ(print.Glyphs[0].Width, UnitsPerInch / 10);
    // the bit image starts where the X ended, 10/216 lower; its dots are 1/72 apart
    ASSERT_EQ(print.Dots.size(), 2u);
    EXPECT_EQ(print.Dots[0].X, Units(100, 60) + UnitsPerInch / 10);
    EXPECT_EQ(print.Dots[0].Y, Units(52, 216));
    EXPECT_EQ(print.Dots[1].X, print.Dots[0].X + Units(1, 60));
    EXPECT_EQ(print.Dots[1].Y, print.Dots[0].Y + Units(7, 72));
    // condensed after the image, then a new page
    EXPECT_EQ(print.Glyphs[1].X, print.Dots[0].X + Units(2, 60));
    EXPECT_EQ(print.Glyphs[1].Width, Units(7, 120));
    EXPECT_EQ(print.FormFeeds, 1);
    EXPECT_EQ(print.Glyphs[2].Page, 1);
    EXPECT_EQ(print.Glyphs[2].Y, 0);
    EXPECT_EQ(print.Dump().substr(0, 15), "ESC @\nESC 3 21\n");
}

TEST(PrinterStreamDecoder, TwentyFourPinStepsAndRelativeMoves)
{
    // 24/180 line spacing, an absolute and a relative move, a move down in ESC ( v units of 1/360
    const std::string stream = Esc + "x" + Bytes({1}) + Esc + "3" + Bytes({24}) + "\n" + Esc + "$" + Bytes({60, 0}) + Esc + "\\" +
                               Bytes({0xF6, 0xFF}) + Esc + "(v" + Bytes({2, 0, 90, 0}) + "\xDC";
    const TDecodedPrint print = DecodePrinterStream(stream, TPrinterLanguage::EscP24Pin);
    ASSERT_EQ(print.Glyphs.size(), 1u);
    EXPECT_EQ(print.Glyphs[0].Char, 0xDC);
    EXPECT_EQ(print.Glyphs[0].X, UnitsPerInch - Units(10, 180));
    EXPECT_EQ(print.Glyphs[0].Y, Units(24, 180) + Units(90, 360));
    EXPECT_EQ(print.Commands.back(), "TEXT \"\\xDC\"");
    EXPECT_EQ(print.Commands[4], "ESC \\ 246 255");
    EXPECT_EQ(print.Commands[5], "ESC (v 2 0 90 0");
}

TEST(PrinterStreamDecoder, DownloadedCharactersAreMarksOfTheirOwn)
{
    // character 'A' defined as a full first column, then the user set chosen
    std::string glyph = Bytes({0x8B, 0xFF});
    glyph += std::string(10, '\0');
    const std::string nine = Esc + ":" + Bytes({0, 0, 0}) + Esc + "&" + Bytes({0, 'A', 'A'}) + glyph + Esc + "%" + Bytes({1}) + "AB";
    const TDecodedPrint print = DecodePrinterStream(nine, TPrinterLanguage::EscP9Pin);
    ASSERT_EQ(print.Glyphs.size(), 2u);
    EXPECT_TRUE(print.Glyphs[0].Downloaded);
    EXPECT_FALSE(print.Glyphs[1].Downloaded);
    EXPECT_EQ(print.Dots.size(), 8u);
    EXPECT_EQ(print.Commands[1], "ESC & 0 65 65 : [8B] FF 00 00 00 00 00 00 00 00 00 00");
    // the Bull's character starts with a byte 00h before its attribute, and it selects the set with
    // two bytes
    const std::string bull = Esc + "&" + Bytes({0, 'A', 'A', 0}) + glyph + Esc + "%" + Bytes({1, 0}) + "A";
    const TDecodedPrint b = DecodePrinterStream(bull, TPrinterLanguage::EscPBull);
    ASSERT_EQ(b.Glyphs.size(), 1u);
    EXPECT_TRUE(b.Glyphs[0].Downloaded);
    EXPECT_EQ(b.Dots.size(), 8u);
    EXPECT_EQ(b.Commands[0], "ESC & 0 65 65 : [00 8B] FF 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(b.Commands[1], "ESC % 1 0");
    // the 24-pin Bull: 24-pin columns, two-byte select, line feeds of 1/180 inch
    const std::string bull24 = Esc + "&" + Bytes({0, 'A', 'A', 0, 2, 0, 0xFF, 0xFF, 0xFF, 0x80, 0, 0}) + Esc + "%" +
                               Bytes({1, 0}) + Esc + "3" + Bytes({18}) + "\r\nA";
    const TDecodedPrint b24 = DecodePrinterStream(bull24, TPrinterLanguage::EscPBull24Pin);
    EXPECT_TRUE(b24.Unknown.empty());
    ASSERT_EQ(b24.Glyphs.size(), 1u);
    EXPECT_TRUE(b24.Glyphs[0].Downloaded);
    EXPECT_EQ(b24.Glyphs[0].Y, Units(18, 180));
    EXPECT_EQ(b24.Dots.size(), 25u);
}

TEST(PrinterStreamDecoder, PclCommandsAndPlaces)
{
    const std::string stream = Esc + "E" + Esc + "(10U" + Esc + "&k0S" + Esc + "(s3T" + Esc + "&l8C" + Esc + "*p300x600Y" + "X\r\n" +
                               "\xDC" + Esc + "*p+30X" + Esc + "(s24S" + "Y";
    const TDecodedPrint print = DecodePrinterStream(stream, TPrinterLanguage::Pcl);
    EXPECT_EQ(print.Commands, (std::vector<std::string>{"ESC E", "ESC (10U", "ESC &k0S", "ESC (s3T", "ESC &l8C",
                                                        "ESC *p300x600Y", "TEXT \"X\"", "CR", "LF", "TEXT \"\\xDC\"",
                                                        "ESC *p+30X", "ESC (s24S", "TEXT \"Y\""}));
    ASSERT_EQ(print.Glyphs.size(), 3u);
    EXPECT_EQ(print.Glyphs[0].X, Units(300, 300));
    EXPECT_EQ(print.Glyphs[0].Y, Units(600, 300));
    // a line of 8/48 inch down, at the left edge
    EXPECT_EQ(print.Glyphs[1].X, 0);
    EXPECT_EQ(print.Glyphs[1].Y, Units(600, 300) + Units(8, 48));
    EXPECT_EQ(print.Glyphs[2].X, UnitsPerInch / 10 + Units(30, 300));
    EXPECT_TRUE(print.Unknown.empty());
}

TEST(PrinterStreamDecoder, CutStreamsAndUnknownSequencesAreShown)
{
    const TDecodedPrint cut = DecodePrinterStream(Esc + "K" + Bytes({5, 0, 1, 2}), TPrinterLanguage::EscP9Pin);
    EXPECT_EQ(cut.Commands, std::vector<std::string>{"CUT ESC K"});
    EXPECT_EQ(cut.Unknown.size(), 1u);
    const TDecodedPrint unknown = DecodePrinterStream(Esc + "\xF0" + "Z", TPrinterLanguage::EscP9Pin);
    EXPECT_EQ(unknown.Commands, (std::vector<std::string>{"UNKNOWN ESC F0", "TEXT \"Z\""}));
    EXPECT_EQ(DecodePrinterStream(Esc + "*p30", TPrinterLanguage::Pcl).Unknown.size(), 1u);
}

TEST(PrinterStreamDecoder, TextOfAPageAndItsPicture)
{
    const TDecodedPrint print = DecodePrinterStream(std::string("AB  C\r\n  D\x0C" "E"), TPrinterLanguage::EscP9Pin);
    const auto lines = print.TextLines(0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, "AB C");
    EXPECT_EQ(lines[1].second, "D");
    EXPECT_EQ(lines[1].first, UnitsPerInch / 6);
    EXPECT_EQ(print.GlyphsAt(0, Units(2, 10) + 10, UnitsPerInch / 6, 0).size(), 1u);
    EXPECT_TRUE(print.GlyphsAt(0, Units(3, 10), 0, 0).empty());
    EXPECT_EQ(print.GlyphsOn(1).size(), 1u);

    const std::string path = testing::TempDir() + "velmar-page-" + std::to_string(getpid()) + ".ppm";
    ASSERT_TRUE(WritePagePicture(print, 0, path, 36));
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    f >> magic >> w >> h >> max;
    EXPECT_EQ(magic, "P6");
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(max, 255);
    EXPECT_EQ(std::filesystem::file_size(path), std::to_string(w).size() + std::to_string(h).size() + 9 +
                                                    size_t(w) * size_t(h) * 3);
    std::filesystem::remove(path);
}

}  // namespace
