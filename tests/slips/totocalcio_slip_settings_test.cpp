// What each Totocalcio printer takes of the settings of a print: every model of the list has its
// driver; an offset that its byte cannot hold, and more columns per slip than its slips print, are
// refused with the printer's range before anything is sent.
#include <gtest/gtest.h>

#include <string>

#include "slips/slip_print_settings.h"
#include "tests/slips/print_test_support.h"
#include "tests/slips/totocalcio_slip_test_support.h"

namespace {

TEST(TotocalcioSlipSettings, EveryModelOfTheListHasItsDriver)
{
    for (int model = 0; model < int(PrinterModelNames(TGame::Totocalcio).size()); ++model)
        EXPECT_TRUE(SlipDriverAvailable(TGame::Totocalcio, model, 0)) << PrinterModelNames(TGame::Totocalcio)[size_t(model)];
}

TEST(TotocalcioSlipSettings, EachPrinterRefusesWhatItCannotPrint)
{
    struct TCase {
        int model;
        const char* left;
        const char* top;
        const char* pitch;
        const char* columns;
        std::string problem;
    };
    const TCase cases[] = {
        // a byte: 0..255; a top move of two line feeds: up to 510
        {2, "255", "510", "255", "9", ""},
        {2, "256", "135", "21", "5", "Con la stampante Epson LX/FX in Orizzontale lo spostamento a sinistra va da 0 a 255."},
        {6, "10", "511", "21", "5", "Con la stampante Epson LX/FX in Verticale lo spostamento in alto va da 0 a 510."},
        {7, "10", "135", "-1", "5", "Con la stampante Epson LQ/SQ in Verticale la distanza tra le righe va da 0 a 255."},
        // the generic printer's bit image holds four columns
        {5, "10", "135", "21", "4", ""},
        {5, "10", "135", "21", "5", "La stampante Gener.Centronics in Orizzont. stampa al più 4 colonne per schedina."},
        {9, "10", "135", "21", "9", ""},
        // the Speedy moves down by one byte
        {0, "10", "255", "99999", "9", ""},
        {0, "10", "300", "21", "5", "Con la stampante Epson Speedy 1100 lo spostamento in alto va da 0 a 255."},
        // the Canon adds 3 to the row pitch in a byte
        {1, "10", "135", "253", "5", "Con la stampante Canon BJ/BJC la distanza tra le righe va da 0 a 252."},
        // PCL takes decimal numbers, but the row pitch one less and one more
        {14, "2000", "3000", "1", "9", ""},
        {14, "10", "135", "0", "5", "Con la stampante HP DeskJet e LaserJet Vertic. la distanza tra le righe va da 1 a 32766."},
        {15, "-5", "135", "21", "5", "Con la stampante HP DeskJet e LaserJet Orizzo. lo spostamento a sinistra va da 0 a 32767."},
        {15, "10", "70000", "21", "5", "Con la stampante HP DeskJet e LaserJet Orizzo. lo spostamento in alto va da 0 a 32767."},
        // the Mael places the marks itself
        {10, "-5", "99999", "-1", "9", ""},
        {11, "-5", "99999", "-1", "9", ""},
        // the Velox takes the offsets' low bytes, and marks four columns
        {12, "300", "135", "21", "4", "Con la stampante Velox II/III lo spostamento a sinistra va da 0 a 255."},
        {12, "10", "135", "-7", "5", "La stampante Velox II/III stampa al più 4 colonne per schedina."},
        // the Sprint moves back by L - 45 and feeds 203 - T
        {13, "45", "203", "21", "4", ""},
        {13, "10", "135", "21", "4", "Con la stampante Sprint 900 lo spostamento a sinistra va da 45 a 255."},
        {13, "60", "204", "21", "4", "Con la stampante Sprint 900 lo spostamento in alto va da 0 a 203."},
        {13, "60", "40", "21", "5", "La stampante Sprint 900 stampa al più 4 colonne per schedina."},
        // the JET2000 adds 1 to the row pitch, and its bit image holds four columns
        {16, "300", "510", "254", "4", ""},
        {16, "10", "135", "255", "4", "Con la stampante JET2000 Totobit la distanza tra le righe va da 0 a 254."},
        {16, "10", "135", "21", "6", "La stampante JET2000 Totobit stampa al più 4 colonne per schedina."},
    };
    for (const TCase& c : cases) {
        TSlipPrintSettingsRecord r;
        r.LeftOffset = c.left;
        r.TopOffset = c.top;
        r.RowPitch = c.pitch;
        r.ColumnsPerSlip = c.columns;
        r.PrintMode = 1;
        EXPECT_EQ(Cp437ToUtf8(SlipSettingsProblem(TGame::Totocalcio, c.model, 0, r, false)), c.problem)
            << c.model << " " << c.left << " " << c.top << " " << c.pitch << " " << c.columns;
        // the columns count only when slips are printed
        if (c.problem.find("colonne") == std::string::npos) continue;
        r.PrintMode = 0;
        EXPECT_EQ(SlipSettingsProblem(TGame::Totocalcio, c.model, 0, r, false), "") << c.model;
        r.PrintMode = 1;
        EXPECT_EQ(SlipSettingsProblem(TGame::Totocalcio, c.model, 0, r, true), "") << c.model;
    }
}

TEST(TotocalcioSlipSettings, ADriverSendsNothingWithSettingsItsPrinterRefuses)
{
    TScriptedPrint print;
    print.Answer({cmOK});
    TTotocalcioColumnPrice price;
    TDriverRun run(TGame::Totocalcio, 2);
    run.Settings.TopOffset = "600";
    ASSERT_TRUE(run.Print(SimpleTotocalcioFile(3)));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Con la stampante Epson LX/FX in Orizzontale lo spostamento in alto va da 0 a 510."});
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
    EXPECT_EQ(SlipPrint().SlipsReadCount, 0);
}

}  // namespace
