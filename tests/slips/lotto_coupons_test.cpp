// The Lotto coupons: every model against its golden dump, the grid, the wheels and the amounts in
// their cells, the bytes of the top move and of the bit images, the stakes asked before anything is
// sent and written to the stakes file, the range, the cost, and what each printer refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/game_settings.h"
#include "core/system_state.h"
#include "slips/lotto_coupon_drivers.h"
#include "slips/lotto_stakes.h"
#include "tests/slips/enalotto_slip_test_support.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/support/column_files.h"

namespace {

constexpr int CanonVertical = 0, GenericHorizontal = 1, GenericVertical = 2, Velox = 3, Sprint = 4, HPVertical = 5,
              HPHorizontal = 6;
constexpr uint16_t kBari = 0x0001, kVenezia = 0x0200, kAllWheels = 0x0400;

const std::string Esc = "\x1B";
const std::string CrLf = "\r\n";
const std::string Mark = "\xDC ";
const std::string NoMark = "  ";

std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// A Lotto column file: each column its numbers (1..90), the trailer the wheels.
std::vector<uint8_t> LottoFile(const std::vector<std::vector<int>>& columns, uint16_t wheels)
{
    std::vector<std::vector<uint16_t>> records;
    for (const auto& numbers : columns) {
        std::vector<uint16_t> words(6, 0);
        for (int n : numbers) words[size_t((n - 1) / 15)] |= uint16_t(1u << ((n - 1) % 15));
        records.push_back(words);
    }
    return ColumnFileBytes(records, wheels);
}

// The boxes of an amount, from the highest box down.
uint16_t BoxesOf(int entry, int32_t amount)
{
    uint16_t boxes = 0;
    for (int b = entry == 0 ? 9 : 15; b >= 0; --b) {
        const int32_t value = entry == 0 ? TotalStakeBoxValues[size_t(b)] : SorteStakeBoxValues[size_t(b)];
        if (amount >= value) {
            boxes |= uint16_t(1u << b);
            amount -= value;
        }
    }
    EXPECT_EQ(amount, 0) << "no boxes make the amount";
    return boxes;
}

// The Lotto systems directory of the test's own, the stakes the dialog offers, the screen on which
// the dialog is confirmed; all given back at the end.
class LottoCoupons : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testing::TempDir() + "velmar-coupons-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(dir);
        savedDir = GameSettings(TGame::Lotto).SystemsDir.Text();
        savedName = SystemState().SystemFileNames[size_t(TGame::Lotto)];
        saved = LottoStakes();
        GameSettings(TGame::Lotto).SystemsDir.Assign(dir);
        SystemState().SystemFileNames[size_t(TGame::Lotto)] = "PROVA.LOT";
        LottoStakes() = TLottoStakes();
    }
    void TearDown() override
    {
        GameSettings(TGame::Lotto).SystemsDir.Assign(savedDir);
        SystemState().SystemFileNames[size_t(TGame::Lotto)] = savedName;
        LottoStakes() = saved;
        std::filesystem::remove_all(dir);
    }

    // Total, estratto, ambo, terno, quaterna, cinquina in lire, as the dialog will offer them.
    void Stakes(std::array<int32_t, StakeEntries> amounts)
    {
        for (int e = 0; e < StakeEntries; ++e) LottoStakes().StakeBoxes[size_t(e)] = BoxesOf(e, amounts[size_t(e)]);
    }
    // The coupons of the file, the stakes dialog confirmed as it comes.
    bool Print(TDriverRun& run, const std::vector<uint8_t>& file)
    {
        screen.Keys({kbEnter});
        return run.Print(file);
    }
    std::vector<uint8_t> CalibrationAndCoupons(TDriverRun& run, const std::vector<uint8_t>& file)
    {
        run.Settings.PrintMode = 0;
        EXPECT_TRUE(run.Print(file));
        std::vector<uint8_t> bytes = run.Bytes;
        run.Settings.PrintMode = 1;
        EXPECT_TRUE(Print(run, file));
        bytes.insert(bytes.end(), run.Bytes.begin(), run.Bytes.end());
        return bytes;
    }

    std::string dir, savedDir, savedName;
    TLottoStakes saved;
    TScriptedPrint print;
    TPrintDialogScreen screen;
};

// The lines of a stream, split at CR LF.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find(CrLf, from)) != std::string::npos; from = at + 2) lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

TEST(LottoAmounts, BoxesAreMarkedBySubtraction)
{
    struct Case {
        int64_t amount;
        std::set<int32_t> marked;
    };
    const Case lengthwise[] = {
        {90000, {50000, 40000}},
        {2550, {2000, 500, 50}},
        {165000, {50000, 40000, 30000, 20000, 10000, 5000, 4000, 3000, 2000, 1000}},
        {166550, {50000, 40000, 30000, 20000, 10000, 5000, 4000, 3000, 2000, 1000, 500, 400, 300, 200, 100, 50}},
        {0, {}},
    };
    for (const Case& c : lengthwise) {
        const auto marks = AmountMarks(c.amount, LengthwiseAmountValues);
        std::set<int32_t> got;
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i]) got.insert(LengthwiseAmountValues[i]);
        EXPECT_EQ(got, c.marked) << c.amount;
    }
    // across the last group goes down to 10
    const auto across = AmountMarks(2550, AcrossAmountValues);
    std::set<int32_t> got;
    for (size_t i = 0; i < across.size(); ++i)
        if (across[i]) got.insert(AcrossAmountValues[i]);
    EXPECT_EQ(got, (std::set<int32_t>{2000, 500, 50}));
}

TEST_F(LottoCoupons, EveryModelAgainstItsGoldenDump)
{
    struct Case {
        int model;
        TPrinterLanguage language;
        const char* golden;
    };
    const Case cases[] = {
        {CanonVertical, TPrinterLanguage::EscP24Pin, "lotto_canon_vertical"},
        {GenericHorizontal, TPrinterLanguage::EscP9Pin, "lotto_generic_horizontal"},
        {GenericVertical, TPrinterLanguage::EscP9Pin, "lotto_generic_vertical"},
        {HPVertical, TPrinterLanguage::Pcl, "lotto_hp_vertical"},
        {HPHorizontal, TPrinterLanguage::Pcl, "lotto_hp_horizontal"},
    };
    // two coupons of 5 and 10 numbers on Bari, Venezia and all wheels; 7000 lire on three sorti
    Stakes({7000, 2550, 2550, 1900, 0, 0});
    const std::vector<uint8_t> file =
        LottoFile({{1, 10, 45, 81, 90}, {2, 3, 14, 27, 38, 49, 56, 63, 77, 88}}, kBari | kVenezia | kAllWheels);
    for (const Case& c : cases) {
        TDriverRun run(TGame::Lotto, c.model);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.LeftOffset = "12";
        run.Settings.TopOffset = "300";
        run.Settings.RowPitch = "30";
        const TDecodedPrint d = DecodePrinterStream(CalibrationAndCoupons(run, file), c.language);
        EXPECT_EQ(CompareWithGoldenDump(d, c.golden), "") << c.golden;
        EXPECT_TRUE(d.Unknown.empty()) << c.golden;
        EXPECT_TRUE(StrayControls(d).empty()) << c.golden;
        // the calibration page and one page a coupon
        EXPECT_EQ(d.FormFeeds, 3) << c.golden;
        EXPECT_EQ(SlipPrint().PrintTotalCost, 2 * 7000) << c.golden;
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(LottoCoupons, TheSetUpsAndTheTopMoveAsTheyAreSent)
{
    Stakes({1000, 1000, 0, 0, 0, 0});
    const std::vector<uint8_t> file = LottoFile({{1}}, kBari);
    const std::string canonSetUp = Esc + "@" + Esc + B({'!', 1}) + Esc + B({'x', 0}) + Esc + B({':', 0, 0, 0}) + Esc +
                                   B({'&', 0, '>', '>', 0, 0x0F, 0}) + Repeat(B({0x0F, 0xFF, 0xF0}), 12) +
                                   std::string(9, '\0') + Esc + B({'%', 1}) + Esc + B({' ', 0x0A});
    const std::string topMove300 = Esc + B({'3', 0xFF}) + CrLf + Esc + B({'3', 0x2D}) + CrLf + Esc + B({'3', 30});
    struct Case {
        int model;
        std::string start;
    };
    const Case cases[] = {
        {CanonVertical, canonSetUp + topMove300},
        {GenericHorizontal, Esc + "@\x0F" + topMove300},
        {GenericVertical, Esc + "@\x0F" + topMove300},
        {HPVertical, Esc + "E" + Esc + "(10U" + Esc + "&k0S" + Esc + "(s3T" + Esc + "&l30C" + Esc + "&k10H" + Esc + "*p300Y"},
        {HPHorizontal, Esc + "E" + Esc + "(10U" + Esc + "&k0S" + Esc + "(s3T" + Esc + "&l30C" + Esc + "&k10H" + Esc + "*p300Y"},
    };
    for (const Case& c : cases) {
        TDriverRun run(TGame::Lotto, c.model);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.TopOffset = "300";
        run.Settings.RowPitch = "30";
        ASSERT_TRUE(Print(run, file));
        EXPECT_EQ(run.Text().substr(0, c.start.size()), c.start) << c.model;
        EXPECT_EQ(run.Text().back(), '\x0C') << c.model;
    }
}

TEST_F(LottoCoupons, TheBitImagesDeclareTheirColumns)
{
    // 3000 on the total, 2550 on estratto, 450 on ambo
    Stakes({3000, 2550, 450, 0, 0, 0});
    const std::vector<uint8_t> file = LottoFile({{1, 90}}, kVenezia | kAllWheels);
    const std::string cells13 = Esc + B({'K', 0x82, 0x00});
    const std::string vMark = B({0, 0, 0, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0, 0});
    const std::string hMark = B({0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0, 0, 0, 0});
    const std::string empty(10, '\0');
    {
        TDriverRun run(TGame::Lotto, GenericVertical);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.LeftOffset = "3";
        run.Settings.RowPitch = "30";
        ASSERT_TRUE(Print(run, file));
        const std::vector<std::string> lines = Lines(run.Text());
        // after the set-up and the top move: grid line 1 holds 1 in its last cell, line 10 holds 90 in
        // its fifth
        const std::string pitch = Esc + B({'3', 30});
        EXPECT_EQ(lines[1], pitch + "   " + cells13 + Repeat(empty, 12) + vMark);
        EXPECT_EQ(lines[10], "   " + cells13 + Repeat(empty, 4) + vMark + Repeat(empty, 8));
        // the heading, a blank line, the wheels "TUTTE" and Venezia
        EXPECT_EQ(lines[11], "   \x0FPROVA/1/ 3000");
        EXPECT_EQ(lines[12], "");
        EXPECT_EQ(lines[13], "   " + cells13 + vMark + Repeat(empty, 2) + vMark + Repeat(empty, 9));
        // the amount lines: seven empty cells, then cinquina, quaterna, terno, ambo, estratto, total;
        // a short feed after each group and the pitch back on the next line
        const std::string left = "   " + Esc + B({'K', 'F', 0}) + Repeat(empty, 7) + Esc + B({'K', '<', 0});
        EXPECT_EQ(lines[17], left + Repeat(empty, 6));
        EXPECT_EQ(lines[22], Esc + B({'3', 30 - 22}));
        EXPECT_EQ(lines[23], pitch + left + Repeat(empty, 6));
        EXPECT_EQ(lines[25], left + Repeat(empty, 5) + vMark);                      // total 3000
        EXPECT_EQ(lines[26], left + Repeat(empty, 4) + vMark + empty);              // estratto 2000
        EXPECT_EQ(lines[29], pitch + left + Repeat(empty, 4) + vMark + empty);      // estratto 500
        EXPECT_EQ(lines[30], left + Repeat(empty, 3) + vMark + Repeat(empty, 2));   // ambo 400
        EXPECT_EQ(lines[35], pitch + left + Repeat(empty, 3) + vMark + vMark + empty);  // both 50
        EXPECT_EQ(lines[36], "\x0C");
        EXPECT_EQ(lines.size(), 37u);
    }
    {
        TDriverRun run(TGame::Lotto, GenericHorizontal);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.LeftOffset = "0";
        ASSERT_TRUE(Print(run, file));
        const std::vector<std::string> lines = Lines(run.Text());
        // the heading and a blank line, then line 1: number 1, Bari empty, the total's 3000 in 242
        // columns
        EXPECT_EQ(lines[1], Esc + B({'3', 21}) + "PROVA/1/3000");
        EXPECT_EQ(lines[2], "");
        const std::string amounts = Repeat(empty, 3) + Repeat(empty, 5) + std::string(5, '\0') + Repeat(empty, 2) +
                                    hMark + Repeat(empty, 2) + std::string(4, '\0') + Repeat(empty, 5) +
                                    std::string(3, '\0') + Repeat(empty, 5);
        EXPECT_EQ(lines[3], cells13 + hMark + Repeat(empty, 12) + Esc + B({'K', 0xF2, 0x00}) + amounts);
        // line 2: estratto 2000, 500 and 50, with 5, 4 and 3 columns after the first three groups
        const std::string estratto = Repeat(empty, 3) + Repeat(empty, 5) + std::string(5, '\0') + Repeat(empty, 3) +
                                     hMark + empty + std::string(4, '\0') + hMark + Repeat(empty, 4) +
                                     std::string(3, '\0') + hMark + Repeat(empty, 4);
        EXPECT_EQ(lines[4], cells13 + Repeat(empty, 13) + Esc + B({'K', 0xF2, 0x00}) + estratto);
        // line 9 holds 90 and no amounts; Venezia apart, two blank lines, "TUTTE" without a line end
        EXPECT_EQ(lines[11], cells13 + Repeat(empty, 9) + hMark + Repeat(empty, 3));
        EXPECT_EQ(lines[12], cells13 + Repeat(empty, 12) + hMark);
        EXPECT_EQ(lines[13], "");
        EXPECT_EQ(lines[14], "");
        EXPECT_EQ(lines[15], cells13 + Repeat(empty, 12) + hMark + "\x0C");
        EXPECT_EQ(lines.size(), 16u);
    }
}

TEST_F(LottoCoupons, TheGridTheWheelsAndTheTotalLengthwise)
{
    // 1, 10, 81 and 90 on Bari and Venezia; 165000 lire on estratto
    Stakes({165000, 165000, 0, 0, 0, 0});
    TDriverRun run(TGame::Lotto, HPVertical);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.LeftOffset = "40";
    run.Settings.RowPitch = "8";
    ASSERT_TRUE(Print(run, LottoFile({{1, 10, 81, 90}}, kBari | kVenezia)));
    const std::vector<std::string> lines = Lines(run.Text());
    const std::string at = Esc + "*p40X";
    // after the set-up and the top: line 1 marks 81 and 1, line 10 90 and 10; the lines between nothing
    const std::string firstAndLast = Repeat(NoMark, 4) + Mark + Repeat(NoMark, 7) + Mark;
    EXPECT_EQ(lines[0].substr(lines[0].size() - at.size() - firstAndLast.size()), at + firstAndLast);
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(lines[size_t(r - 1)], at + Repeat(NoMark, 13)) << r;
    EXPECT_EQ(lines[9], at + firstAndLast);
    // a blank line, the heading, the wheels: Venezia fourth, Bari last
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], at + "PROVA/1/ 165000");
    EXPECT_EQ(lines[12], at + Repeat(NoMark, 3) + Mark + Repeat(NoMark, 8) + Mark);
    for (int i = 13; i <= 15; ++i) EXPECT_EQ(lines[size_t(i)], "");
    // every line of the 10000 and 1000 groups marks the estratto (fifth) and the total (sixth) cells
    const std::string both = at + Repeat(NoMark, 7) + Repeat(NoMark, 4) + Mark + Mark;
    const std::string none = at + Repeat(NoMark, 13);
    const std::string gap = Esc + "&l2C";
    const std::string back = Esc + "&l8C";
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(both);
    expected.push_back(gap);
    for (int i = 0; i < 5; ++i) expected.push_back((i == 0 ? back : "") + both);
    expected.push_back(gap);
    for (int i = 0; i < 5; ++i) expected.push_back((i == 0 ? back : "") + none);
    expected.push_back(gap);
    expected.push_back(back + none);
    expected.push_back("\x0C");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 16, lines.end()), expected);
}

TEST_F(LottoCoupons, TheLinesAcrossOnHP)
{
    // 3000 on the total, estratto 2500 and ambo 500; Bari and Venezia
    Stakes({3000, 2500, 500, 0, 0, 0});
    TDriverRun run(TGame::Lotto, HPHorizontal);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.LeftOffset = "40";
    ASSERT_TRUE(Print(run, LottoFile({{1, 11, 90}}, kBari | kVenezia)));
    const std::vector<std::string> lines = Lines(run.Text());
    const std::string at = Esc + "*p40X";
    const std::string narrow = Esc + "&k6H " + Esc + "&k10H";
    // the heading straight after the top, no blank line
    EXPECT_EQ(lines[0].substr(lines[0].size() - (at.size() + 12)), at + "PROVA/1/3000");
    auto amounts = [&](const std::string& g1, const std::string& g2, const std::string& g3, const std::string& g4) {
        return Repeat(NoMark, 3) + g1 + " " + g2 + narrow + g3 + narrow + g4 + narrow;
    };
    // line 1: number 1, Bari, the total 3000
    EXPECT_EQ(lines[1], at + Mark + Repeat(NoMark, 9) + Repeat(NoMark, 2) + Mark +
                            amounts(Repeat(NoMark, 5), Repeat(NoMark, 2) + Mark + Repeat(NoMark, 2), Repeat(NoMark, 5),
                                    Repeat(NoMark, 5)));
    // line 2: number 11, estratto 2000 + 500; line 3: ambo 500
    EXPECT_EQ(lines[2], at + Mark + Repeat(NoMark, 12) +
                            amounts(Repeat(NoMark, 5), Repeat(NoMark, 3) + Mark + NoMark, Mark + Repeat(NoMark, 4),
                                    Repeat(NoMark, 5)));
    EXPECT_EQ(lines[3], at + Repeat(NoMark, 13) +
                            amounts(Repeat(NoMark, 5), Repeat(NoMark, 5), Mark + Repeat(NoMark, 4), Repeat(NoMark, 5)));
    // lines 7..9 hold no amounts; 90 is the last number of line 9
    EXPECT_EQ(lines[7], at + Repeat(NoMark, 13));
    EXPECT_EQ(lines[9], at + Repeat(NoMark, 9) + Mark + Repeat(NoMark, 3));
    // Venezia apart, two blank lines, "TUTTE" not played
    EXPECT_EQ(lines[10], at + Repeat(NoMark, 12) + Mark);
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], at + Repeat(NoMark, 13) + "\x0C");
}

TEST_F(LottoCoupons, TheMarksLandInTheCellsOfTheCalibrationPage)
{
    // the calibration page lengthwise marks cells 5..13 of every grid line and cells 4..13 of the
    // wheel line: a coupon's number c x 10 + r is on grid line r, in cell 13 - c; its wheel w (bit)
    // in cell 13 - w
    Stakes({1000, 1000, 0, 0, 0, 0});
    for (int model : {HPVertical, CanonVertical}) {
        TDriverRun run(TGame::Lotto, model);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.RowPitch = "30";
        const TPrinterLanguage language = model == HPVertical ? TPrinterLanguage::Pcl : TPrinterLanguage::EscP24Pin;
        const uint8_t mark = model == HPVertical ? 0xDC : '>';
        const TDecodedPrint d =
            DecodePrinterStream(CalibrationAndCoupons(run, LottoFile({{7, 23, 50, 86}}, 0x0008 | 0x0100)), language);
        std::map<int64_t, std::vector<int64_t>> cal, coupon;
        for (const TPrintedGlyph& g : d.GlyphsOn(0))
            if (g.Char == mark) cal[g.Y].push_back(g.X);
        for (const TPrintedGlyph& g : d.GlyphsOn(1))
            if (g.Char == mark) coupon[g.Y].push_back(g.X);
        // ten grid lines and the wheel line
        ASSERT_EQ(cal.size(), 11u) << model;
        std::vector<int64_t> rows;
        for (const auto& [y, xs] : cal) rows.push_back(y);
        const std::vector<int64_t> cells = cal.begin()->second;  // cells 1, 3, 5..13
        ASSERT_EQ(cells.size(), 11u) << model;
        auto cellX = [&](int cell) { return cells[size_t(cell - 3)]; };
        // 7: line 7 cell 13; 23: line 3 cell 11; 50: line 10 cell 9; 86: line 6 cell 5
        const std::map<int64_t, std::vector<int64_t>> expected = {
            {rows[2], {cellX(11)}}, {rows[5], {cellX(5)}}, {rows[6], {cellX(13)}}, {rows[9], {cellX(9)}},
            {rows[10], {cellX(13 - 8), cellX(13 - 3)}}};
        std::map<int64_t, std::vector<int64_t>> grid;
        for (const auto& [y, xs] : coupon)
            if (y <= rows[10]) grid[y] = xs;
        EXPECT_EQ(grid, expected) << model;
        EXPECT_TRUE(d.Unknown.empty());
    }
}

TEST_F(LottoCoupons, TheStakesAreAskedBeforeAnythingIsSentAndWrittenToTheStakesFile)
{
    const std::vector<uint8_t> file = LottoFile({{1, 2, 3, 4, 5}, {6, 7}}, kBari);
    // Esc in the stakes dialog: nothing sent
    {
        TDriverRun run(TGame::Lotto, HPVertical);
        run.Settings.ColumnsPerSlip = "1";
        screen.Keys({kbEsc});
        ASSERT_TRUE(run.Print(file));
        EXPECT_TRUE(run.Bytes.empty());
        EXPECT_FALSE(std::filesystem::exists(dir + "PROVA.IMP"));
    }
    // 50000 of cinquina on a five-number column: the win could pass a billion; said, nothing sent
    Stakes({50000, 0, 0, 0, 0, 50000});
    {
        TDriverRun run(TGame::Lotto, HPVertical);
        run.Settings.ColumnsPerSlip = "1";
        print.Answer({cmOK});
        ASSERT_TRUE(Print(run, file));
        EXPECT_TRUE(run.Bytes.empty());
        EXPECT_EQ(print.LastText(), "La vincita complessiva realizzabile é superiore ad 1 miliardo !");
    }
    // accepted: the stakes file holds the six amounts and every coupon shows them
    Stakes({6000, 1000, 5000, 0, 0, 0});
    TDriverRun run(TGame::Lotto, HPHorizontal);
    run.Settings.ColumnsPerSlip = "1";
    ASSERT_TRUE(Print(run, file));
    EXPECT_EQ(ReadText(dir + "PROVA.IMP"), " 6.0000000000E+03\r\n 1.0000000000E+03\r\n 5.0000000000E+03\r\n"
                                           " 0.0000000000E+00\r\n 0.0000000000E+00\r\n 0.0000000000E+00\r\n");
    const std::string t = run.Text();
    EXPECT_NE(t.find("PROVA/1/6000"), std::string::npos);
    EXPECT_NE(t.find("PROVA/2/6000"), std::string::npos);
    // the second coupon marks its amounts as the first did (the stakes are whole again for it): five
    // numbers, then two, Bari, and the four boxes of 5000 + 1000, 1000 and 5000
    const size_t second = t.find("PROVA/2/");
    const std::string firstCoupon = t.substr(0, second), secondCoupon = t.substr(second);
    EXPECT_EQ(std::count(firstCoupon.begin(), firstCoupon.end(), '\xDC'), 5 + 1 + 4);
    EXPECT_EQ(std::count(secondCoupon.begin(), secondCoupon.end(), '\xDC'), 2 + 1 + 4);
    EXPECT_EQ(SlipPrint().PrintTotalCost, 12000);
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(LottoCoupons, TheRangeStartsAtItsFirstCoupon)
{
    // FirstSlip 3: the first coupon shows the third column, after the wheels and the first column
    // were read for the stakes
    Stakes({1000, 1000, 0, 0, 0, 0});
    TDriverRun run(TGame::Lotto, HPHorizontal);
    run.Settings.ColumnsPerSlip = "1";
    run.Settings.FirstSlip = "3";
    run.Settings.LastSlip = "3";
    ASSERT_TRUE(Print(run, LottoFile({{1}, {2}, {33, 90}}, kBari)));
    const std::vector<std::string> lines = Lines(run.Text());
    const std::string at = Esc + "*p10X";
    EXPECT_NE(run.Text().find("PROVA/3/1000"), std::string::npos);
    EXPECT_EQ(run.Text().find("PROVA/1/"), std::string::npos);
    // 33 on line 4, third cell; 90 on line 9, last number cell
    EXPECT_EQ(lines[4].substr(0, at.size() + 6), at + NoMark + NoMark + Mark);
    EXPECT_EQ(lines[9].substr(0, at.size() + 20), at + Repeat(NoMark, 9) + Mark);
    EXPECT_EQ(SlipPrint().PrintTotalCost, 1000);
    const std::string t = run.Text();
    EXPECT_EQ(std::count(t.begin(), t.end(), '\x0C'), 1);
}

TEST_F(LottoCoupons, WhatEachPrinterRefusesIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        int model;
        const char* field;
        const char* value;
        std::string message;
    };
    const Case cases[] = {
        // a coupon shows one column: more would be read and never printed
        {HPVertical, "columns", "2", "La stampante HP DeskJet e LaserJet Vertic. stampa una sola colonna per schedina."},
        {GenericHorizontal, "columns", "5", "La stampante Generica in Orizzontale stampa una sola colonna per schedina."},
        // the row pitch goes in one byte
        {CanonVertical, "pitch", "256", "Con la stampante Canon BJ/BJC in Verticale la distanza tra le righe va da 0 a 255."},
        {GenericVertical, "pitch", "300", "Con la stampante Generica in Verticale la distanza tra le righe va da 0 a 255."},
        {HPVertical, "pitch", "5", "Con la stampante HP DeskJet e LaserJet Vertic. la distanza tra le righe va da 6 a 32767."},
        {CanonVertical, "left", "256", "Con la stampante Canon BJ/BJC in Verticale lo spostamento a sinistra va da 0 a 255."},
        {GenericHorizontal, "top", "511", "Con la stampante Generica in Orizzontale lo spostamento in alto va da 0 a 510."},
        {HPHorizontal, "top", "-1", "Con la stampante HP DeskJet e LaserJet Orizzo. lo spostamento in alto va da 0 a 32767."},
    };
    Stakes({1000, 1000, 0, 0, 0, 0});
    for (const Case& c : cases) {
        TDriverRun run(TGame::Lotto, c.model);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.RowPitch = "30";
        const std::string field = c.field;
        (field == "columns" ? run.Settings.ColumnsPerSlip
         : field == "pitch" ? run.Settings.RowPitch
         : field == "left"  ? run.Settings.LeftOffset
                            : run.Settings.TopOffset) = c.value;
        print.Answer({cmOK});
        ASSERT_TRUE(run.Print(LottoFile({{1}}, kBari)));
        EXPECT_TRUE(run.Bytes.empty()) << c.message;
        EXPECT_EQ(print.LastText(), c.message);
    }
    // the calibration page prints whatever the columns a slip
    TDriverRun run(TGame::Lotto, HPVertical);
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(LottoFile({{1}}, kBari)));
    EXPECT_FALSE(run.Bytes.empty());
    EXPECT_EQ(print.unexpected, 0);
}

// The gap after each amount group lengthwise feeds 22 steps less than the row pitch, and nothing when
// the pitch leaves no room for it: the pitch of a fresh configuration (21) prints.
TEST_F(LottoCoupons, TheGroupGapLengthwiseNeverFeedsLessThanNothing)
{
    struct Case {
        int model;
        int pitch;
        int gap;
    };
    const Case cases[] = {
        {CanonVertical, 21, 0}, {CanonVertical, 22, 0}, {CanonVertical, 40, 18},
        {GenericVertical, 21, 0}, {GenericVertical, 0, 0}, {GenericVertical, 255, 233},
    };
    Stakes({1000, 1000, 0, 0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " pitch " + std::to_string(c.pitch));
        TDriverRun run(TGame::Lotto, c.model);
        run.Settings.ColumnsPerSlip = "1";
        run.Settings.RowPitch = std::to_string(c.pitch);
        ASSERT_TRUE(Print(run, LottoFile({{1, 90}}, kBari)));
        EXPECT_EQ(print.LastText(), "");
        const std::string t = run.Text();
        const std::string gap = Esc + B({'3', c.gap}) + CrLf + Esc + B({'3', c.pitch});
        size_t count = 0;
        for (size_t at = t.find(gap); at != std::string::npos; at = t.find(gap, at + 1)) ++count;
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(std::count(t.begin(), t.end(), '\x0C'), 1);
    }
    EXPECT_EQ(print.unexpected, 0);
}

TEST_F(LottoCoupons, TheSlipTerminalAndTheSprintSayWhyTheyPrintNoCoupon)
{
    for (auto [model, name] : {std::pair{Velox, "Velox II/III"}, std::pair{Sprint, "Sprint 900"}}) {
        TDriverRun run(TGame::Lotto, model);
        print.Answer({cmOK});
        EXPECT_FALSE(run.Print(LottoFile({{1}}, kBari)));
        EXPECT_TRUE(run.Bytes.empty());
        EXPECT_EQ(print.LastText(), "Driver di stampa non disponibile: la " + std::string(name) +
                                        " non stampa le bollette del Lotto. Scegli in Configura Stampe una "
                                        "stampante in verticale o in orizzontale.");
    }
    EXPECT_EQ(print.unexpected, 0);
}

}  // namespace
