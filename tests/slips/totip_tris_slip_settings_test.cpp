// What the Totip and Tris drivers ask before they print: the spacing question of the sideways
// drivers (each game offered its own last answer, a wrong answer refused, Annulla), and the settings
// each printer cannot print (columns its slips do not hold, offsets past what its bytes carry),
// refused before anything is sent.
#include <gtest/gtest.h>

#include <string>

#include "slips/mark_spacing.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/totip_tris_slip_test_support.h"

namespace {

// Runs the drivers against scripted dialogs and checks three things: the spacing questions asked,
// the messages shown and the bytes sent. Each case builds a scripted print first, then a driver
// run for a game and printer model, changes settings if needed and prints a tiny file. Print
// returns true even when the settings or the answer are refused, so a refusal shows only as empty
// bytes together with the expected message. The spacing outlives a single print, and the fixture
// resets it around each test.
std::vector<uint8_t> TotipSlip()
{
    return TotipFile({"111111111111", "222222222222"});
}
std::vector<uint8_t> TrisSlip()
{
    // One ticket with bet type 1, multiplier 1 and horses 1, 2 and 3 in the three placings, one
    // horse each.
    return TrisFile({{1, 1, {{1}, {2}, {3}}}});
}

class TotipTrisSlipSettingsTest : public ::testing::Test {
protected:
    // Its constructor puts the spacing back to the start of a run, which the first offer of "0"
    // relies on; its destructor resets it again and restores the saved prices.
    TTotipTrisPrint prices;
};

TEST_F(TotipTrisSlipSettingsTest, EachGamesSpacingQuestionOffersItsOwnLastAnswer)
{
    {
        // Each block has its own scripted print, so its question list starts empty, while the
        // spacing answered carries over to the next block.
        TScriptedPrint print;
        print.AnswerNumber("3");
        TDriverRun run(TGame::Totip, 2);
        ASSERT_TRUE(run.Print(TotipSlip()));
        ASSERT_EQ(print.numberQuestions.size(), 1u);
        EXPECT_EQ(print.numberQuestions[0].Title, "Stampa Totip Orizzont.");
        EXPECT_EQ(print.numberQuestions[0].Label, "Spaziatura tra segni : ");
        // ESC Y, the count 3 as low and high byte, then three blank columns: with the mark, 8
        // bytes. The length is given because the literal holds zero bytes.
        EXPECT_EQ(print.numberQuestions[0].Text, "0");
        // every cell followed by a gap of 3 graphic columns
        EXPECT_NE(run.Text().find(std::string("<\x1BY\x03\0\0\0\0", 8)), std::string::npos);
    }
    // an Enalotto Sprint 900 print leaves its own gap: neither question offers it
    SetMarkSpacing(14);
    {
        TScriptedPrint print;
        print.AnswerNumber("5");
        TDriverRun run(TGame::Tris, 3);
        ASSERT_TRUE(run.Print(TrisSlip()));
        ASSERT_EQ(print.numberQuestions.size(), 1u);
        EXPECT_EQ(print.numberQuestions[0].Title, "Stampa Tris Orizzont.");
        EXPECT_EQ(print.numberQuestions[0].Text, "0");
    }
    {
        TScriptedPrint print;
        print.AnswerNumber("3");
        // Another model than the first Totip print: the offer follows the game, not the printer,
        // and the Tris answer 5 in between does not replace the 3.
        TDriverRun run(TGame::Totip, 5);
        ASSERT_TRUE(run.Print(TotipSlip()));
        ASSERT_EQ(print.numberQuestions.size(), 1u);
        EXPECT_EQ(print.numberQuestions[0].Text, "3");
    }
    EXPECT_EQ(MarkSpacingOffered(TGame::Tris), 5);
}

TEST_F(TotipTrisSlipSettingsTest, AWrongSpacingIsSaidAndAnnullaEndsThePrint)
{
    for (TGame game : {TGame::Totip, TGame::Tris}) {
        // An empty answer, the first value above the range and one well past it.
        for (const char* typed : {"", "256", "999"}) {
            SCOPED_TRACE(typed);
            TScriptedPrint print;
            print.AnswerNumber(typed);
            print.Answer({cmOK});
            TDriverRun run(game, 2);
            ASSERT_TRUE(run.Print(game == TGame::Totip ? TotipSlip() : TrisSlip()));
            EXPECT_TRUE(run.Bytes.empty());
            EXPECT_EQ(print.Texts(), std::vector<std::string>{"La spaziatura tra segni va da 0 a 255."});
            EXPECT_EQ(print.unexpected, 0);
        }
        TScriptedPrint print;
        // No value stands for Annulla. No button is scripted, as leaving the question must not
        // open a message box.
        print.AnswerNumber(std::nullopt);
        TDriverRun run(game, 4);
        ASSERT_TRUE(run.Print(game == TGame::Totip ? TotipSlip() : TrisSlip()));
        EXPECT_TRUE(run.Bytes.empty());
        EXPECT_TRUE(print.boxes.empty());
    }
    // nothing refused became the spacing
    EXPECT_EQ(MarkSpacingOffered(TGame::Totip), 0);
}

TEST_F(TotipTrisSlipSettingsTest, APrinterRefusesWhatItCannotPrintBeforeItSendsAnything)
{
    struct TCase {
        TGame game;
        int model;
        const char* field;
        const char* value;
        const char* message;
    };
    const TCase cases[] = {
        {TGame::Totip, 2, "columns", "9", "La stampante Epson LX/FX in Orizzontale stampa al più 8 colonne per schedina."},
        {TGame::Totip, 10, "columns", "9", "La stampante Velox II/III stampa al più 8 colonne per schedina."},
        {TGame::Tris, 5, "columns", "3", "La stampante Gener.Centronics in Orizzont. stampa al più 2 colonne per schedina."},
        {TGame::Tris, 14, "columns", "3", "La stampante JET2000 Totobit stampa al più 2 colonne per schedina."},
        {TGame::Totip, 2, "pitch", "1", "Con la stampante Epson LX/FX in Orizzontale la distanza tra le righe va da 2 a 255."},
        {TGame::Totip, 6, "pitch", "253", "Con la stampante Epson LX/FX in Verticale la distanza tra le righe va da 0 a 252."},
        {TGame::Totip, 11, "top", "242", "Con la stampante Sprint 900 lo spostamento in alto va da 0 a 241."},
        {TGame::Tris, 2, "top", "511", "Con la stampante Epson LX/FX in Orizzontale lo spostamento in alto va da 0 a 510."},
        {TGame::Tris, 7, "left", "256", "Con la stampante Epson LQ/SQ in Verticale lo spostamento a sinistra va da 0 a 255."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        TScriptedPrint print;
        print.Answer({cmOK});
        TDriverRun run(c.game, c.model);
        // A string, so that the comparisons below look at the characters and not at pointers.
        const std::string field = c.field;
        if (field == "columns") run.Settings.ColumnsPerSlip = c.value;
        if (field == "pitch") run.Settings.RowPitch = c.value;
        if (field == "top") run.Settings.TopOffset = c.value;
        if (field == "left") run.Settings.LeftOffset = c.value;
        // The files hold only one or two columns, so a columns case is refused for the setting
        // itself, not for what the file would fill.
        ASSERT_TRUE(run.Print(c.game == TGame::Totip ? TotipSlip() : TrisSlip()));
        EXPECT_TRUE(run.Bytes.empty());
        EXPECT_EQ(print.Texts(), std::vector<std::string>{c.message});
        // refused before the spacing question
        EXPECT_TRUE(print.numberQuestions.empty());
    }
    // the calibration page has no columns: nine a slip do not stop it
    TScriptedPrint print;
    // The calibration page still asks for the spacing, so an answer must be ready.
    print.AnswerNumber("0");
    TDriverRun run(TGame::Totip, 2);
    run.Settings.ColumnsPerSlip = "9";
    // Mode 0 selects the calibration page; the same game, model and nine columns were refused in
    // the first case above.
    run.Settings.PrintMode = 0;
    ASSERT_TRUE(run.Print(TotipSlip()));
    EXPECT_FALSE(run.Bytes.empty());
}

}  // namespace
