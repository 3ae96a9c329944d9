// The reports of a worked Lotto system and a worked Enalotto system, compared line by line with their
// texts as the report's layout gives them: the draw, the summary and the stakes (Lotto), the numbers
// in play over one line and more, and the count conditions (value patterns with and without levels),
// the range conditions, remainders, excluded combinations, a filter column, the percentage sum and
// the positions; then the printer's bytes where they differ.
#include <gtest/gtest.h>

#include <fstream>

#include "conditions/filter_columns_lotto_enalotto.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/product.h"
#include "reports/report_files.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;
using K = TConditionKind;

// Builds runs of blanks for the padded fields. ExpectReport compares whole lines, so blanks at a
// line's end count as much as printed text, and a count is easier to check than a long literal.
std::string S(size_t n)
{
    return std::string(n, ' ');
}

// The rulers are given as code page 437 bytes, 79 to a line, and converted once, because the
// expected texts are UTF-8 while the report itself is in code page 437.
const std::string DR = Cp437ToUtf8(std::string(79, '\xCD'));
const std::string SR = Cp437ToUtf8(std::string(79, '\xC4'));

// The shop's name, address, town and number repeat what TReportTest::SetUp stores in the user data
// and the game settings; a change there must be made here too. The start-up line comes from the
// program, so its text is not fixed here.
std::string Heading(const char* game)
{
    return StartupLine() + "\n" + DR + "\n" +
           "BAR SPORT - RICEVITORIA N. 0123\n"
           "VIA ROMA 1\n"
           "TORINO\n" +
           DR + "\n" + "                      SISTEMA " + game + " \"SENZANOM\"\n" + DR + "\n";
}

// Common base of the two number games: the derived fixture passes its game, and the forecast it
// sets lives in one program-wide table.
class NumberGameReport : public TReportTest {
protected:
    explicit NumberGameReport(TGame game) : TReportTest(game) {}
    void TearDown() override
    {
        // TReportTest::TearDown does not name this table, so it is emptied here; otherwise one
        // game's numbers could still be there when the next test starts.
        NumberForecastTables() = ForecastTablesLottoEnalotto{};
        TReportTest::TearDown();
    }
    // Fills the program-wide forecast for the fixture's own game. The wheels default to none,
    // which is how the Enalotto fixture calls it.
    void Forecast(std::vector<uint8_t> numbers, uint16_t size, uint16_t wheels = 0)
    {
        ForecastTablesLottoEnalotto& t = NumberForecastTables();
        t.Game = Game();
        t.ForecastNumbers = std::move(numbers);
        t.ColumnSize = size;
        t.ForecastWheels = wheels;
    }
};

class LottoReport : public NumberGameReport {
protected:
    LottoReport() : NumberGameReport(TGame::Lotto) {}
    void SetUp() override
    {
        // The base must run first: it makes the scratch directory, chooses the game and clears the
        // weekly data, so a draw date assigned before it would be lost.
        NumberGameReport::SetUp();
        WeeklyData().Lotto.DrawDate.Assign("13/02/1999");
        std::vector<uint8_t> numbers;
        // Gives 30 numbers, 3 to 90 in steps of 3. The numbers in play stand 25 to a line, so the
        // expected text breaks after 75 and the last five go on a second line.
        for (int n = 3; n <= 90; n += 3) {
            numbers.push_back(uint8_t(n));
            // The percentages are indexed from zero, so number n sits at n - 1 and 90 at index 89.
            // Only the played numbers get one, and the thirty expected entries fill lines of 12,
            // 12 and 6.
            WeeklyData().Lotto.TechnicalPercent[size_t(n - 1)].Assign("5");
        }
        // Columns of five numbers. 0x0081 sets bits 0 and 7, two wheels, in step with the two
        // named in the summary text written further down.
        Forecast(numbers, 5, 0x0081);
        // Must come before any Record or List call, since it makes the objects those calls reach
        // into. The expected text has the condition sections in this same order.
        SetKinds({K::ForecastLottoEnalotto, K::EvenOddLottoEnalotto, K::WhiteBlackLottoEnalotto, K::AllowedSumsLottoEnalotto,
                  K::RemaindersLottoEnalotto, K::ExcludedCombinationsLottoEnalotto, K::InterruptionsLottoEnalotto,
                  K::FilterColumnsLottoEnalotto, K::PercentageSumLottoEnalotto});
        // the even row allows 2, 3 or 4 with level B on 4 and Link 1, the odd one 1 to 3
        std::span<uint8_t> evenOdd = Record(K::EvenOddLottoEnalotto);
        // A pattern is stored as a compact list of the allowed counts, but the report spreads it
        // by value: "234" is expected as two dots, then 234, then dots.
        SetText(evenOdd, 0, 11, "234");
        // Levels run parallel to the stored pattern, not to the printed places. The B is the third
        // character, under the 4 of "234", so it is expected at place 4 of the LRec row.
        SetText(evenOdd, 12, 11, "  B");
        SetText(evenOdd, 24, 3, "1");
        // The odd row starts at 28: a text of n characters takes n + 1 bytes, so 12 for the
        // pattern, 12 for the levels and 4 for the link come before it.
        SetText(evenOdd, 28, 11, "123");
        // Follows the two rows of 28 bytes. With this word set, the expected section has LRec and
        // Link rows; the white and black record below leaves it alone and is expected with the
        // pattern row only.
        SetWord(evenOdd, 56, 1);
        SetText(Record(K::WhiteBlackLottoEnalotto), 0, 11, "0123");
        // Here A is a count, not a level: after the digits 0 to 9 it stands for 10, so it is
        // expected behind ten dots.
        SetText(Record(K::WhiteBlackLottoEnalotto), 28, 11, "A");
        SetText(Record(K::AllowedSumsLottoEnalotto), 0, 10, "100..200");
        SetText(Record(K::AllowedSumsLottoEnalotto), 15, 10, "201..300");
        // Each range row takes 15 bytes, 11 for the range and 4 for the level. Offset 26 is 15 +
        // 11, so the level belongs to 201..300 and the first range is expected without one.
        SetText(Record(K::AllowedSumsLottoEnalotto), 26, 3, "A");
        std::span<uint8_t> remainders = Record(K::RemaindersLottoEnalotto);
        // One mask for each divisor, bit r allowing remainder r: 0x0005 gives 0 and 2 for divisor
        // 3, 0x000F gives 0 to 3 for 4, and 0x03FF gives 0 to 9 for 10.
        SetWord(remainders, 0, 0x0005);
        SetWord(remainders, 2, 0x000F);
        SetWord(remainders, 4, 0x03FF);
        // The levels begin after the three masks. This first one belongs to remainder 0 of divisor
        // 3, which is where the report puts its "(Liv.Rec. A)".
        SetText(remainders, 6, 3, "A");
        std::span<uint8_t> excluded = Record(K::ExcludedCombinationsLottoEnalotto);
        const char* first[6] = {"1", "2", "3", "4", "5", "6"};
        // A combination is six cells of 3 bytes, 18 in all, so the second one starts at offset 18.
        for (size_t j = 0; j < 6; ++j) SetText(excluded, 3 * j, 2, first[j]);
        // The levels lie behind the cells, at 180, which is ten rows of 18 bytes. The first level
        // goes with the combination 1 to 6.
        SetText(excluded, 180, 3, "B");
        // The second combination fills three of its six cells and has no level; the empty cells
        // are expected as blanks, not left out.
        SetText(excluded, 18, 2, "10");
        SetText(excluded, 21, 2, "20");
        SetText(excluded, 24, 2, "30");
        SetText(Record(K::InterruptionsLottoEnalotto), 0, 10, "012");
        // Nodes are counted from 1. No node is appended here, so the test relies on SetKinds
        // having left the list with its first one.
        std::span<uint8_t> column = List(K::FilterColumnsLottoEnalotto).Node(1);
        // Cells are counted from 1 as well. 26 numbers are one more than a printed line holds,
        // which forces the 26 onto a line of its own.
        for (int c = 1; c <= 26; ++c) FilterColumnNodeLottoEnalotto::SetCell(column, c, std::to_string(c));
        // Presences and runs get patterns but no levels. The report keeps the place of the
        // presence levels as an empty line between the Pre and Con rows.
        FilterColumnNodeLottoEnalotto::SetText(column, FilterColumnNodeLottoEnalotto::PresencesAt, "0123");
        FilterColumnNodeLottoEnalotto::SetText(column, FilterColumnNodeLottoEnalotto::RunsAt, "23");
        FilterColumnNodeLottoEnalotto::SetText(column, FilterColumnNodeLottoEnalotto::LinkAt, "2");
        SetText(column, FilterColumnNodeLottoEnalotto::ValueAt, 7, "1");
        SetText(Record(K::PercentageSumLottoEnalotto), 0, 8, "100..200");

        // The file name must match the untitled system's name for the report to find its summary.
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a report is made. 142.506 is the number of ways to choose 5 out of 30.
        std::ofstream(Systems() + "SENZANOM.SV6", std::ios::binary)
            << "PRONOSTICO DI 30 NUMERI IN CINQUINE\r\nRUOTE : Bari Roma \r\n"
               "SVILUPPO INTEGRALE : 142.506 COMBINAZIONI.\r\nTIPO SISTEMA : NON RIDOTTO (TUTTE LE COMBINAZIONI).\r\n"
               "SVILUPPO CONDIZIONATO : 1.000 COMBINAZIONI  \r\nDIVISO IN 1 QUOTE\r\n"
            << std::string(79, '\xCD') << "\r\n";
        // The stakes, one number a line: 1.2E+04 is 12000, expected as "L. 12.000" for the total
        // and again for Ambo. The four zero amounts get no line in the report.
        std::ofstream(Systems() + "SENZANOM.IMP", std::ios::binary)
            << " 1.2000000000E+04\r\n 0.0000000000E+00\r\n 1.2000000000E+04\r\n 0.0000000000E+00\r\n"
               " 0.0000000000E+00\r\n 0.0000000000E+00\r\n";
    }
};

// Lines end in a bare newline here, because ExpectedLines splits on that while LinesOf splits the
// report on CR LF. Each section is a double ruler, a title, a single ruler and the rows, so a new
// condition goes in at its kind's place in the SetKinds list.
std::string ExpectedLotto()
{
    return Heading("Lotto") +
           "       ESTRAZIONE DEL 13/02/1999\n" + SR + "\n" +
           "PRONOSTICO DI 30 NUMERI IN CINQUINE\n"
           "RUOTE : Bari Roma \n"
           "SVILUPPO INTEGRALE : 142.506 COMBINAZIONI.\n"
           "TIPO SISTEMA : NON RIDOTTO (TUTTE LE COMBINAZIONI).\n"
           "SVILUPPO CONDIZIONATO : 1.000 COMBINAZIONI  \n"
           "DIVISO IN 1 QUOTE\n" +
           DR + "\n" +
           "GIOCATA TOTALE : L. 12.000\n"
           "Ambo     : L. 12.000\n" +
           DR + "\n" + "NUMERI IN GIOCO\n" + DR + "\n" +
           " 3  6  9 12 15 18 21 24 27 30 33 36 39 42 45 48 51 54 57 60 63 66 69 72 75 \n"
           "78 81 84 87 90 \n" +
           SR + "\n" + DR + "\n" + "CONDIZIONI\n" +
           DR + "\n" + "NUMERI PARI E DISPARI\n" + SR + "\n" +
           "PARI : ..234.......  DISPARI : .123........  \n"
           "LRec : ....B.......  LRec    : ............  \n"
           "Link : 1" + S(10) + "   Link    : " + S(11) + "\n" +
           DR + "\n" + "NUMERI BIANCHI (1-45) E NERI (46-90)\n" + SR + "\n" +
           "BIANCHI : 0123.......  NERI : ..........A  \n" +
           DR + "\n" + "SOMME AMMESSE NUMERI\n" + SR + "\n" +
           "Da..A   Liv.Rec.\n" + std::string(18, '-') + "\n" +
           "100..200\n"
           "201..300   A\n" +
           DR + "\n" + "RESTI SOMMA NUMERI\n" + SR + "\n" +
           "Resto a 3 : 0 (Liv.Rec. A)  2 \n"
           "Resto a 4 : 0 1 2 3 \n"
           "Resto a 10 : 0 1 2 3 4 5 6 7 8 9 \n" +
           DR + "\n" + "COMBINAZIONI DI NUMERI ESCLUSE\n" + SR + "\n" +
           "Combinazioni         Liv.Rec.\n" + std::string(29, '-') + "\n" +
           "1  2  3  4  5  6     B\n"
           "10 20 30" + S(10) + "\n" +
           DR + "\n" + "INTERRUZIONI DI NUMERO\n" + SR + "\n" +
           "Pre. : 012.........  Consec. : ............  \n" +
           // a column of 26 numbers: 25 on the first line
           DR + "\n" + "COLONNE FILTRO\n" + SR + "\n" +
           "0001 \n"
           "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 \n"
           "26 \n"
           " Pre : 0123        Link : 2  Valore : 1\n"
           "\n"
           " Con : 23" + S(9) + "\n" +
           SR + "\n" +
           DR + "\n" + "SOMMA PERCENTUALI\n" + SR + "\n" +
           " 3:5   6:5   9:5  12:5  15:5  18:5  21:5  24:5  27:5  30:5  33:5  36:5  \n"
           "39:5  42:5  45:5  48:5  51:5  54:5  57:5  60:5  63:5  66:5  69:5  72:5  \n"
           "75:5  78:5  81:5  84:5  87:5  90:5  \n" +
           SR + "\n" +
           "          Da..A   Liv.Rec.  \n" + std::string(28, '-') + "\n" +
           "Tecniche: 100..200\n" +
           DR + "\n";
}

TEST_F(LottoReport, TheScreenVersionLineByLine)
{
    // The first flag chooses the printer's version and the second its colours; with both off, the
    // body holds no control codes and can be compared as plain text.
    ExpectReport(ReportBody(Game(), false, false), ExpectedLotto());
}

// The printer's version: the title in double width and colour 5, the numbers in colour 2, the
// value patterns in bold, a filter column without presence levels underlined to its end; with the
// generic printer no colour at all, and no notice (the Lotto report has none).
TEST_F(LottoReport, ThePrinterVersionCarriesItsCodes)
{
    const std::string colour = ReportBody(Game(), true, true);
    // The length is given because the code ends in a zero byte, at which a plain C string would
    // stop.
    const std::string black = std::string("\x1Br\x00", 3);
    // The search runs on the raw body, so the ruler is in code page 437 bytes here. The order
    // matters: the return to black and the end of double width (0x14) come after the title's CR
    // LF, just before the ruler.
    EXPECT_NE(colour.find("\x1Br\x05\x0E       ESTRAZIONE DEL 13/02/1999\r\n" + black + "\x14" + std::string(79, '\xC4')),
              std::string::npos);
    // Colour 2 is switched on once before the first number, and the next check finds black after
    // the 90, so the colour spans both lines of numbers.
    EXPECT_NE(colour.find("\x1Br\x02 3  6  9"), std::string::npos);
    EXPECT_NE(colour.find("87 90 " + black + "\r\n"), std::string::npos);
    // The literals are split after \x1B because E and F are hex digits and would otherwise be read
    // as part of the escape. ESC E and ESC F switch bold on and off around the pattern alone.
    EXPECT_NE(colour.find("PARI : \x1B" "E..234.......  \x1B" "FDISPARI : "), std::string::npos);
    EXPECT_NE(colour.find("26 " + black + "\r\n\x1B-\x01 Pre : \x1B" "E0123       \x1B" "F Link : "), std::string::npos);
    // The underline begun before Pre ends only here, after the Con row and its CR LF. The zero
    // byte is added as a one-character string because a literal would be cut at it.
    EXPECT_NE(colour.find(" Con : \x1B" "E23         \r\n\x1B" "F\x1B-" + std::string(1, '\0')), std::string::npos);
    EXPECT_NE(colour.find("\x0E\x1Br\x01" "CONDIZIONI\r\n" + black + "\x14"), std::string::npos);
    const std::string generic = ReportBody(Game(), true, false);
    // ESC r is the prefix of the colour codes tested above, so its absence rules out each of them,
    // black included.
    EXPECT_EQ(generic.find("\x1Br"), std::string::npos);
    EXPECT_EQ(generic.find("LE VINCITE GARANTITE"), std::string::npos);
    // The last 82 bytes are one control byte (0x12), 79 ruler characters and CR LF, so nothing may
    // follow the closing ruler.
    EXPECT_EQ(generic.substr(generic.size() - 82), "\x12" + std::string(79, '\xCD') + "\r\n");
}

// Complements the Lotto fixture: a full single line of numbers, a suspended condition, rows left
// empty between filled ones, and no summary files.
class EnalottoReport : public NumberGameReport {
protected:
    EnalottoReport() : NumberGameReport(TGame::Enalotto) {}
    void SetUp() override
    {
        NumberGameReport::SetUp();
        WeeklyData().Enalotto.DrawDate.Assign("16/02/1999");
        std::vector<uint8_t> numbers;
        // The even numbers 2 to 50, exactly 25, to reach the case where the last number also fills
        // the line.
        for (int n = 1; n <= 25; ++n) numbers.push_back(uint8_t(n * 2));
        Forecast(numbers, 6);
        SetKinds({K::ForecastLottoEnalotto, K::ConsecutiveEvenOddLottoEnalotto, K::EvenOddInterruptionsLottoEnalotto,
                  K::IntervalsLottoEnalotto, K::MinDistanceLottoEnalotto, K::GlobalDistanceLottoEnalotto,
                  K::ConsecutiveNumbersLottoEnalotto, K::SymmetriesLottoEnalotto, K::PositionsEnalotto});
        // A suspended condition has its object made but must not be reported: the expected text
        // goes from the minimum distance straight to the global one.
        SetKinds({K::MaxDistanceLottoEnalotto}, ConditionSuspended);
        SetText(Record(K::ConsecutiveEvenOddLottoEnalotto), 0, 11, "0123");
        SetText(Record(K::EvenOddInterruptionsLottoEnalotto), 0, 10, "5");
        // The second row starts at 26. The A is the count 10, so it is expected at the last place
        // of the odd pattern.
        SetText(Record(K::EvenOddInterruptionsLottoEnalotto), 26, 10, "A");
        std::span<uint8_t> intervals = Record(K::IntervalsLottoEnalotto);
        // An interval takes 62 bytes, with its range at 0, pattern at 7 and levels at 19; the
        // second interval repeats this from 62, which puts its pattern at 69.
        SetText(intervals, 0, 6, "1..45");
        SetText(intervals, 7, 11, "9A");
        // The blank stands under the 9 and the B under the A of "9A", so the B is expected at
        // place 10, below the A.
        SetText(intervals, 19, 11, " B");
        SetText(intervals, 62, 6, "46..90");
        SetText(intervals, 69, 11, "3");
        // 124 is twice 62, just behind the two intervals. Both are expected with an LRec row, even
        // the second, which has no levels.
        SetWord(intervals, 124, 1);
        SetText(Record(K::MinDistanceLottoEnalotto), 0, 6, "1..5");
        SetText(Record(K::MinDistanceLottoEnalotto), 7, 3, "C");
        // The first row of 11 bytes stays empty and the second holds the range; the report passes
        // over the empty one and prints 10..80 alone.
        SetText(Record(K::GlobalDistanceLottoEnalotto), 11, 6, "10..80");
        std::span<uint8_t> consecutive = Record(K::ConsecutiveNumbersLottoEnalotto);
        SetText(consecutive, 0, 11, "012");
        SetText(consecutive, 12, 11, "  A");
        SetText(consecutive, 24, 3, "3");
        SetWord(consecutive, 28, 1);
        std::span<uint8_t> symmetries = Record(K::SymmetriesLottoEnalotto);
        SetText(symmetries, 0, 6, "01");
        // The fields are 6, 6 and 3 characters, so the link lies at 14, a row takes 18 bytes, and
        // the word at 36 follows two rows.
        SetText(symmetries, 14, 3, "4");
        SetWord(symmetries, 36, 1);
        std::span<uint8_t> positions = Record(K::PositionsEnalotto);
        SetText(positions, 0, 6, "1..30");
        SetText(positions, 7, 6, "31..40");
        SetText(positions, 14, 1, "A");
        // A position takes 16 bytes, so 32 is the third one. The second stays empty and is left
        // out of the report, while the third is shown with blank Rec and Liv rows.
        SetText(positions, 32, 6, "20..60");
        SetWord(positions, 96, 1);
    }
};

// Empty rows inside a reported condition are kept with dots or blanks, while empty ranges and
// positions vanish. Both cases are in this text, so a change to either shows up as shifted lines.
std::string ExpectedEnalotto()
{
    return Heading("Enalotto") +
           "       ESTRAZIONE DEL 16/02/1999\n" + SR + "\n" +
           // no summary: the system was never expanded; exactly 25 numbers leave an empty line
           DR + "\n" + "NUMERI IN GIOCO\n" + DR + "\n" +
           " 2  4  6  8 10 12 14 16 18 20 22 24 26 28 30 32 34 36 38 40 42 44 46 48 50 \n"
           "\n" +
           SR + "\n" + DR + "\n" + "CONDIZIONI\n" +
           DR + "\n" + "NUMERI PARI E DISPARI CONSECUTIVI\n" + SR + "\n" +
           "PARI : 0123.......  DISPARI : ...........  \n" +
           DR + "\n" + "INTERRUZIONI DI NUMERI PARI E DISPARI\n" + SR + "\n" +
           "PARI : .....5.....  DISPARI : ..........A  \n" +
           DR + "\n" + "INTERVALLI CONDIZIONATI\n" + SR + "\n" +
           "Da..A \n" + std::string(15, '-') + "\n" +
           "1..45\n"
           "Pre : .........9A  \n"
           "LRec: ..........B  \n"
           "\n"
           "46..90\n"
           "Pre : ...3.......  \n"
           "LRec: ...........  \n" +
           DR + "\n" + "DISTANZA MINIMA NUMERI\n" + SR + "\n" +
           "Da..A   Liv.Rec.\n" + std::string(16, '-') + "\n" +
           "1..5     C\n" +
           DR + "\n" + "DISTANZA GLOBALE NUMERI\n" + SR + "\n" +
           "Da..A   Liv.Rec.\n" + std::string(16, '-') + "\n" +
           "10..80\n" +
           DR + "\n" + "NUMERI CONSECUTIVI\n" + SR + "\n" +
           "Con : 012........  \n"
           "LRec: ..A........  \n"
           "Link: 3" + S(9) + "\n" +
           DR + "\n" + "COPPIE DI NUMERI SIMMETRICI (DI SOMMA 91)\n" + SR + "\n" +
           "Pre. : 01.........  Consec. : ...........  \n"
           "LRec : ...........  LRec    : ...........  \n"
           "Link : 4" + S(9) + "   Link    : " + S(10) + "\n" +
           DR + "\n" + "POSIZIONI\n" + SR + "\n" +
           "1a Posizione\n"
           "DaA : 1..30\n"
           "Rec : 31..40\n"
           "Liv : A\n"
           "\n"
           "3a Posizione\n"
           "DaA : 20..60\n"
           "Rec : \n"
           "Liv : \n"
           "\n" +
           DR + "\n";
}

TEST_F(EnalottoReport, TheScreenVersionLineByLine)
{
    ExpectReport(ReportBody(Game(), false, false), ExpectedEnalotto());
}

}  // namespace
