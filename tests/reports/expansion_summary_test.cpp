// The expansion summary: its lines for every game and kind of system (plain, reduced with a
// guarantee or a scarto, condensed, filtered), the share line of the printer's file, the copy into a
// report with the warning of a system changed since, and the Lotto stakes.
#include <gtest/gtest.h>

#include <fstream>

#include "expand/expansion_state.h"
#include "reports/expansion_summary.h"
#include "reports/report_text.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;

// A double rule as the expected texts read it.
const std::string rule = Cp437ToUtf8(std::string(79, '\xCD'));

TSummaryFacts Facts(TGame game, uint16_t options = 0)
{
    TSummaryFacts f;
    f.Game = game;
    f.Options = options;
    f.Positions = GameFacts(game).Positions;
    return f;
}

TEST(ExpansionSummary, ThePlainSignSystemTellsItsForecastItsColumnsAndItsShares)
{
    TSummaryFacts f = Facts(TGame::Totocalcio);
    f.SignCounts = {3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    f.ColumnsTried = 72;
    f.Accepted = 50;
    f.AcceptedCost = 12500;
    f.Shares = 3;
    EXPECT_EQ(LinesOf(SummaryText(f, false, false)),
              (std::vector<std::string>{"PRONOSTICO DI 2 TRIPLE E 3 DOPPIE PER 72 COLONNE.",
                                        "TIPO SISTEMA : NON RIDOTTO (GARANZIA 13).",
                                        "SVILUPPO CONDIZIONATO : 50 COLONNE  ( LIT. 12.500 ) ",
                                        "DIVISO IN 3 QUOTE", rule, "                LIT. 4.167 PER QUOTA", rule}));
}

// One line each: the forecast counts, the filtered file, the fixed signs, the other games' forecasts.
TEST(ExpansionSummary, TheForecastLineOfEachGame)
{
    struct TCase {
        TSummaryFacts Facts;
        std::vector<std::string> Lines;
    };
    std::vector<TCase> cases;
    TSummaryFacts f = Facts(TGame::Totocalcio);
    f.SignCounts = {3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    f.ColumnsTried = 12;
    cases.push_back({f, {"PRONOSTICO DI 1 TRIPLA E 2 DOPPIE PER 12 COLONNE."}});
    f.SignCounts = {3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    f.ColumnsTried = 18;
    cases.push_back({f, {"PRONOSTICO DI 2 TRIPLE E 1 DOPPIA PER 18 COLONNE."}});
    f.SignCounts = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    f.ColumnsTried = 8192;
    cases.push_back({f, {"PRONOSTICO DI 13 DOPPIE PER 8.192 COLONNE."}});
    // a forecast of single signs has a wording of its own
    f.SignCounts = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    f.ColumnsTried = 1;
    cases.push_back({f, {"PRONOSTICO DI SOLI SEGNI FISSI PER 1 COLONNA."}});
    // Totip's thirteenth row is not its own
    f = Facts(TGame::Totip);
    f.SignCounts = {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3};
    f.ColumnsTried = 3;
    cases.push_back({f, {"PRONOSTICO DI 1 TRIPLA PER 3 COLONNE."}});
    f = Facts(TGame::Totocalcio, 0x0080);
    f.FilteredFile = "/casa/COLONNE/PROVA.SCH";
    f.ColumnsTried = 12345;
    cases.push_back({f, {"FILTRATO IL FILE : /casa/COLONNE/PROVA.SCH ( 12345 COLONNE )."}});
    f = Facts(TGame::Tris, 0x0080);
    f.FilteredFile = "T.SCH";
    f.ColumnsTried = 2000;
    cases.push_back({f, {"FILTRATO IL FILE : T.SCH ( 2000 COMBINAZIONI )."}});
    f = Facts(TGame::Totogol);
    f.TotogolMatches = 10;
    f.ColumnsTried = 45;
    cases.push_back({f, {"PRONOSTICO DI 10 PARTITE PER 45 COLONNE."}});
    f = Facts(TGame::Tris);
    f.ColumnsTried = 1320;
    cases.push_back({f, {"SVILUPPO INTEGRALE : 1.320 COMBINAZIONI."}});
    f = Facts(TGame::Enalotto);
    f.NumberCount = 12;
    f.ColumnSize = 6;
    f.ColumnsTried = 924;
    cases.push_back({f, {"PRONOSTICO DI 12 NUMERI IN SESTINE", "SVILUPPO INTEGRALE : 924 COMBINAZIONI."}});
    f = Facts(TGame::Lotto);
    f.NumberCount = 12;
    f.ColumnSize = 8;
    f.Wheels = 0x0001 | 0x0080 | 0x0400;
    f.ColumnsTried = 495;
    cases.push_back({f, {"PRONOSTICO DI 12 NUMERI IN OTTINE", "RUOTE : Bari Roma TUTTE", "SVILUPPO INTEGRALE : 495 COMBINAZIONI."}});
    for (const TCase& c : cases) {
        const std::vector<std::string> lines = LinesOf(SummaryText(c.Facts, false, false));
        ASSERT_GE(lines.size(), c.Lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(c.Lines.size())), c.Lines) << lines[0];
    }
}

// The system type, the reduction and the condensation lines, between the forecast and the shares.
TEST(ExpansionSummary, TheTypeReductionAndCondensationLines)
{
    struct TCase {
        TSummaryFacts Facts;
        std::vector<std::string> Lines;  // from the second line to "DIVISO IN"
    };
    std::vector<TCase> cases;
    // Totocalcio a scarto of 3 points: the 13 and 12 held with each reduced column, no minimum
    TSummaryFacts f = Facts(TGame::Totocalcio, 0x0100);
    f.ReductionType = 2;
    f.ScartoText = "3";
    f.StartNeed = 2;
    f.Tolerance = 10;
    f.Accepted = 500;
    f.AcceptedCost = 125000;
    f.Reduced = 40;
    f.ReducedCost = 10000;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA A SCARTO DI 3 PUNTI.", "SVILUPPO CONDIZIONATO : 500 COLONNE  ( LIT. 125.000 ) ",
                      "SVILUPPO RIDOTTO : 40 COLONNE  ( LIT. 10.000 ) ", "13 E 12 AGGANCIATI : 1.080", "DIVISO IN 1 QUOTE"}});
    // Totip N-1 with a minimum of 3 wins
    f = Facts(TGame::Totip, 0x0100);
    f.ReductionType = 0;
    f.StartNeed = 3;
    f.Accepted = 100;
    f.AcceptedCost = 25000;
    f.Reduced = 40;
    f.ReducedCost = 10000;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO N-1 (GARANZIA 11).", "GARANZIA MINIMA 3 VINCITE RIDOTTE.",
                      "SVILUPPO CONDIZIONATO : 100 COLONNE  ( LIT. 25.000 ) ", "SVILUPPO RIDOTTO : 40 COLONNE  ( LIT. 10.000 ) ",
                      "RAPPORTO DI RIDUZIONE (R.R.) :     2.50", "DIVISO IN 1 QUOTE"}});
    // no reduced column: no division
    f.Reduced = 0;
    f.ReducedCost = 0;
    f.StartNeed = 1;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO N-1 (GARANZIA 11).", "SVILUPPO CONDIZIONATO : 100 COLONNE  ( LIT. 25.000 ) ",
                      "SVILUPPO RIDOTTO : 0 COLONNE  ( LIT. 0 ) ", "RAPPORTO DI RIDUZIONE (R.R.) :      0.0", "DIVISO IN 1 QUOTE"}});
    // a Totip scarto, reduced with a guarantee of its own
    f = Facts(TGame::Totip, 0x0100);
    f.ReductionType = 2;
    f.ScartoText = "5";
    f.Tolerance = 7;
    f.Accepted = 900;
    f.AcceptedCost = 225000;
    f.Reduced = 3;
    f.ReducedCost = 750;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA A SCARTO DI 5 PUNTI.", "SVILUPPO CONDIZIONATO : 900 COLONNE  ( LIT. 225.000 ) ",
                      "SVILUPPO RIDOTTO : 3 COLONNE  ( LIT. 750 ) ", "RAPPORTO DI RIDUZIONE (R.R.) :   300.00", "DIVISO IN 1 QUOTE"}});
    // the other reduction types of Totip: no type line, the 12, 11 and 10 held with each reduced column
    f.ReductionType = 3;
    cases.push_back({f,
                     {"SVILUPPO CONDIZIONATO : 900 COLONNE  ( LIT. 225.000 ) ", "SVILUPPO RIDOTTO : 3 COLONNE  ( LIT. 750 ) ",
                      "12,11 E 10 AGGANCIATI : 867", "DIVISO IN 1 QUOTE"}});
    // Totip condensed: 100 columns into 20, eight columns a slip
    f = Facts(TGame::Totip, 0x0002);
    f.Accepted = 100;
    f.AcceptedCost = 25000;
    f.Merged = 80;
    cases.push_back({f,
                     {"TIPO SISTEMA : NON RIDOTTO (GARANZIA 12).", "SVILUPPO CONDIZIONATO : 100 COLONNE  ( LIT. 25.000 ) ",
                      "ACCORPATO IN : 20 SISTEMI E COLONNE SINGOLE", "CONCENTRAZIONE :     5.00", "NUMERO SCHEDINE : 3",
                      "DIVISO IN 1 QUOTE"}});
    // one condensed system is one slip, not none
    f.Accepted = 9;
    f.Merged = 8;
    cases.push_back({f,
                     {"TIPO SISTEMA : NON RIDOTTO (GARANZIA 12).", "SVILUPPO CONDIZIONATO : 9 COLONNE  ( LIT. 25.000 ) ",
                      "ACCORPATO IN : 1 SISTEMI E COLONNE SINGOLE", "CONCENTRAZIONE :     9.00", "NUMERO SCHEDINE : 1",
                      "DIVISO IN 1 QUOTE"}});
    f.Accepted = 0;
    f.Merged = 0;
    cases.push_back({f,
                     {"TIPO SISTEMA : NON RIDOTTO (GARANZIA 12).", "SVILUPPO CONDIZIONATO : 0 COLONNE  ( LIT. 25.000 ) ",
                      "ACCORPATO IN : 0 SISTEMI E COLONNE SINGOLE", "CONCENTRAZIONE :       0.0", "NUMERO SCHEDINE : 0",
                      "DIVISO IN 1 QUOTE"}});
    // Totogol N-2 with its minimum
    f = Facts(TGame::Totogol, 0x0100);
    f.ReductionType = 1;
    f.StartNeed = 2;
    f.Accepted = 45;
    f.AcceptedCost = 9000;
    f.Reduced = 9;
    f.ReducedCost = 1800;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO N-2 (GARANZIA 6).", "GARANZIA MINIMA 2 VINCITE RIDOTTE.",
                      "SVILUPPO CONDIZIONATO : 45 COLONNE  ( LIT. 9.000 ) ", "SVILUPPO RIDOTTO : 9 COLONNE  ( LIT. 1.800 ) ",
                      "RAPPORTO DI RIDUZIONE (R.R.) :     5.00", "DIVISO IN 1 QUOTE"}});
    // Lotto ambi on columns of 8 numbers: at most 5 drawn; no cost of its own
    f = Facts(TGame::Lotto, 0x0100);
    f.ReductionType = 3;
    f.ColumnSize = 8;
    f.StartNeed = 2;
    f.Accepted = 400;
    f.Reduced = 60;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO A GARANZIA DI N.2 AMBI CON 5 ESTRATTI.",
                      "SVILUPPO CONDIZIONATO : 400 COMBINAZIONI  ", "SVILUPPO RIDOTTO : 60 COMBINAZIONI", "DIVISO IN 1 QUOTE"}});
    f.ReductionType = 1;
    f.ColumnSize = 4;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO A GARANZIA DI N.2 QUATERNE CON 4 ESTRATTI.",
                      "SVILUPPO CONDIZIONATO : 400 COMBINAZIONI  ", "SVILUPPO RIDOTTO : 60 COLONNE  ( LIT. 0 ) ",
                      "RAPPORTO DI RIDUZIONE (R.R.) :     6.67", "DIVISO IN 1 QUOTE"}});
    // Enalotto: the points of the guarantee, or the scarto
    f = Facts(TGame::Enalotto, 0x0100);
    f.ReductionType = 1;
    f.StartNeed = 1;
    f.Accepted = 84;
    f.AcceptedCost = 67200;
    f.Reduced = 7;
    f.ReducedCost = 5600;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO A GARANZIA DI N.1 \"4\"",
                      "SVILUPPO CONDIZIONATO : 84 COMBINAZIONI  ( LIT. 67.200 ) ", "SVILUPPO RIDOTTO : 7 COLONNE  ( LIT. 5.600 ) ",
                      "RAPPORTO DI RIDUZIONE (R.R.) :    12.00", "DIVISO IN 1 QUOTE"}});
    f.ReductionType = 3;
    cases.push_back({f,
                     {"TIPO SISTEMA : SISTEMA RIDOTTO A M.R. (SCARTO PUNTI)",
                      "SVILUPPO CONDIZIONATO : 84 COMBINAZIONI  ( LIT. 67.200 ) ", "SVILUPPO RIDOTTO : 7 COLONNE  ( LIT. 5.600 ) ",
                      "DIVISO IN 1 QUOTE"}});
    // Tris has no type line; condensed without a reduction it counts combinations
    f = Facts(TGame::Tris, 0x0002);
    f.Accepted = 100;
    f.AcceptedCost = 50000;
    f.Merged = 90;
    cases.push_back({f,
                     {"SVILUPPO CONDIZIONATO : 100 COMBINAZIONI  ( LIT. 50.000 ) ", "ACCORPATO IN : 10 COMBINAZIONI",
                      "CONCENTRAZIONE :    10.00", "NUMERO SCHEDINE : 5", "DIVISO IN 1 QUOTE"}});
    for (const TCase& c : cases) {
        const std::vector<std::string> lines = LinesOf(SummaryText(c.Facts, false, false));
        const size_t first = c.Facts.Game == TGame::Lotto || c.Facts.Game == TGame::Enalotto ? 2 : 1;
        const size_t start = c.Facts.Game == TGame::Lotto ? 3 : first;
        ASSERT_GE(lines.size(), start + c.Lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + long(start), lines.begin() + long(start + c.Lines.size())),
                  c.Lines)
            << c.Lines[0];
    }
}

// The share line: halves away from zero; in the printer's version with its double width and colour
// code, each once; Lotto has none.
TEST(ExpansionSummary, TheShareLineAndItsCodes)
{
    TSummaryFacts f = Facts(TGame::Totip);
    f.Accepted = 1;
    f.AcceptedCost = 25;
    f.Shares = 2;
    const std::string screen = SummaryText(f, false, false);
    EXPECT_NE(screen.find("\r\n                LIT. 13 PER QUOTA\r\n"), std::string::npos) << screen;
    f.AcceptedCost = 10000;
    f.Shares = 3;
    const std::string printer = SummaryText(f, true, true);
    EXPECT_NE(printer.find("\r\n                " + std::string("\x1Br\x00", 3) + "\x0ELIT. 3.333 PER QUOTA\x14\r\n"),
              std::string::npos);
    for (const std::string& codes : {std::string("\x1Br\x00", 3), std::string("\x0E"), std::string("\x14")})
        EXPECT_EQ(printer.find(codes), printer.rfind(codes));
    for (char c : SummaryText(f, false, false)) EXPECT_TRUE(uint8_t(c) >= 0x20 || c == '\r' || c == '\n');
    const std::string lotto = SummaryText(Facts(TGame::Lotto), true, true);
    EXPECT_EQ(lotto.find("PER QUOTA"), std::string::npos);
    EXPECT_EQ(lotto.find('\x1B'), std::string::npos);
}

class SummaryInReport : public TReportTest {
protected:
    SummaryInReport() : TReportTest(TGame::Lotto) {}
    std::string Copy(bool toPrinter)
    {
        TReportText out(toPrinter, false);
        PrintSummaryAndStakes(out, Game());
        return out.Take();
    }
};

// The report copies the file of its version line by line; a system changed since the summary was
// written gets a warning above it; the Lotto stakes follow from the .IMP file of the systems
// directory, the amounts not 0 only.
TEST_F(SummaryInReport, TheFileOfTheVersionThenTheStakes)
{
    SetKinds({TConditionKind::EvenOddLottoEnalotto});
    EXPECT_EQ(Copy(false), "");
    std::ofstream(Systems() + "SENZANOM.SV6", std::ios::binary) << "RIGA UNO\r\nRIGA DUE\r\n";
    std::ofstream(Systems() + "SENZANOM.ST6", std::ios::binary) << "RIGA\x0E STAMPA\n";
    EXPECT_EQ(Copy(false), "RIGA UNO\r\nRIGA DUE\r\n");
    EXPECT_EQ(Copy(true), "RIGA\x0E STAMPA\r\n");

    std::ofstream(Systems() + "SENZANOM.IMP", std::ios::binary)
        << " 1.2000000000E+04\r\n 0.0000000000E+00\r\n 1.2000000000E+04\r\n 0.0000000000E+00\r\n"
           " 0.0000000000E+00\r\n 5.0000000000E+01\r\n";
    EXPECT_EQ(Copy(false), "RIGA UNO\r\nRIGA DUE\r\nGIOCATA TOTALE : L. 12.000\r\nAmbo     : L. 12.000\r\nCinquina : L. 50\r\n");

    // written now, the summary describes the system; once the system changes it is said to be older
    WriteSystemSummary(Game(), false, false);
    EXPECT_FALSE(SummaryOutdated(Game()));
    SetText(Record(TConditionKind::EvenOddLottoEnalotto), 0, 11, "234");
    EXPECT_TRUE(SummaryOutdated(Game()));
    EXPECT_EQ(Copy(false).substr(0, 76), "ATTENZIONE: IL SISTEMA E' STATO MODIFICATO DOPO QUESTO SVILUPPO.\r\nRIGA UNO\r\n");
    // the comment is no part of what an expansion reads; another name is another system
    SetText(Record(TConditionKind::EvenOddLottoEnalotto), 0, 11, "");
    EXPECT_FALSE(SummaryOutdated(Game()));
    Comment(1, "UN COMMENTO");
    EXPECT_FALSE(SummaryOutdated(Game()));
    SetText(Record(TConditionKind::EvenOddLottoEnalotto), 0, 11, "2");
    SystemState().SystemFileNames[size_t(Game())] = "ROMA.LOT";
    EXPECT_FALSE(SummaryOutdated(Game()));
}

}  // namespace
