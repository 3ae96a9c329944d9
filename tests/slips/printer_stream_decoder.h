// A reader of the printer languages the slip drivers speak (the ESC/P commands of the dot-matrix and
// ink-jet printers, and PCL of the HP printers), for the tests: it turns a byte stream into its
// commands, one a line (the form of the golden dumps, so that a diff reads), and into pages of marks
// with their places, so that a test can say which cell of which slip is marked. It also draws a page
// as a picture for a person to look at. It is a test tool: the program never reads printer streams.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The dialects: ESC/P of the 9-pin printers (line feeds in 1/216 inch), of the 24-pin printers and the
// ink-jets in their mode (1/180 inch), the Bull's (ESC % takes two bytes) with 9 pins and with 24,
// and PCL 5.
enum class TPrinterLanguage : uint8_t { EscP9Pin, EscP24Pin, EscPBull, Pcl, EscPBull24Pin };

// Places are in 1/10800 inch, a unit every printer step divides: 1/216 inch is 50, 1/180 is 60,
// 1/120 is 90, 1/60 is 180, 1/300 (a PCL dot) is 36, 1/48 is 225.
constexpr int64_t UnitsPerInch = 10800;
constexpr int64_t Units(int64_t steps, int64_t stepsPerInch)
{
    return steps * UnitsPerInch / stepsPerInch;
}

// A character printed: its page (0 the first), the place of its cell's left edge and of its line (the
// top of the print head's line for ESC/P, the base line for PCL), its width, its byte and whether it
// was a character the driver downloaded (a mark of its own).
struct TPrintedGlyph {
    int Page = 0;
    int64_t X = 0;
    int64_t Y = 0;
    int64_t Width = 0;
    uint8_t Char = 0;
    bool Downloaded = false;
};

// A dot of a bit image (or of a downloaded character).
struct TPrintedDot {
    int Page = 0;
    int64_t X = 0;
    int64_t Y = 0;
};

struct TDecodedPrint {
    // The stream's commands in order, one a line: "ESC @", "ESC 3 21", "TEXT \"1X2\"", "CR", "LF",
    // "ESC K 4 0 : 7E 81 81 7E", "ESC &l8C", "ESC *p300x450Y"; bytes outside 20h..7Eh in a text are
    // written \xHH.
    std::vector<std::string> Commands;
    std::vector<TPrintedGlyph> Glyphs;
    std::vector<TPrintedDot> Dots;
    // Form feeds seen (the pages started after the first).
    int FormFeeds = 0;
    // Escape sequences the reader does not know (each also in Commands, marked "UNKNOWN").
    std::vector<std::string> Unknown;

    // The commands joined, a line each, with a final newline.
    std::string Dump() const;
    // The glyphs of a page that are not blanks, in the order printed.
    std::vector<TPrintedGlyph> GlyphsOn(int page) const;
    // The text of a page line by line: the glyphs of each line (same Y) in the order of X, joined with
    // one blank where a gap of a cell or more lies between two of them; the lines from top to bottom.
    std::vector<std::pair<int64_t, std::string>> TextLines(int page) const;
    // The glyphs of a page whose cell holds (x, y) within the tolerance.
    std::vector<TPrintedGlyph> GlyphsAt(int page, int64_t x, int64_t y, int64_t tolerance) const;
};

TDecodedPrint DecodePrinterStream(const std::vector<uint8_t>& bytes, TPrinterLanguage language);
TDecodedPrint DecodePrinterStream(const std::string& bytes, TPrinterLanguage language);

// A picture of a page (binary PPM, at dpi dots an inch): text characters grey, downloaded characters,
// block characters and dots black. False when the file cannot be written.
bool WritePagePicture(const TDecodedPrint& print, int page, const std::string& path, int dpi = 72);

// Compares the dump of a stream with the golden dump tests/slips/golden/<name>.dump and answers the
// difference ("" when they agree). With VELMAR_UPDATE_GOLDEN=1 in the environment the golden dump is
// written instead (review it before it is committed).
std::string CompareWithGoldenDump(const TDecodedPrint& print, const std::string& name);
