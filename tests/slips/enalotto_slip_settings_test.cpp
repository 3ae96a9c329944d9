// What each Enalotto printer takes of the offsets of a print: every model of the list but the Speedy
// has its drivers; an offset that its byte, or a byte the driver works out of it, cannot hold is
// refused with the printer's range before anything is sent.
#include <gtest/gtest.h>

#include <string>

#include "slips/slip_print_settings.h"
#include "tests/slips/enalotto_slip_test_support.h"
#include "tests/slips/print_test_support.h"

namespace {

TEST(EnalottoSlipSettings, EveryModelButTheSpeedyHasItsDriversForBothForms)
{
    const auto& models = PrinterModelNames(TGame::Enalotto);
    ASSERT_EQ(models.size(), 15u);
    for (int model = 0; model < int(models.size()); ++model)
        for (uint16_t slipType : {uint16_t(0), uint16_t(3), uint16_t(6)})
            EXPECT_EQ(SlipDriverAvailable(TGame::Enalotto, model, slipType), model != 0)
                << models[size_t(model)] << " " << slipType;
}

TEST(EnalottoSlipSettings, EachPrinterRefusesTheOffsetsItCannotSend)
{
    struct TCase {
        int model;
        uint16_t slipType;
        const char* left;
        const char* top;
        const char* pitch;
        std::string problem;
    };
    const TCase cases[] = {
        // lengthwise: a byte, a top move of two line feeds, and the box row 6 steps under the pitch
        {1, 0, "255", "510", "6", ""},
        {1, 0, "256", "135", "21", "Con la stampante Canon BJ/BJC in Verticale lo spostamento a sinistra va da 0 a 255."},
        {6, 3, "10", "511", "21", "Con la stampante Epson LX/FX in Verticale lo spostamento in alto va da 0 a 510."},
        {14, 0, "10", "135", "5", "Con la stampante JET2000 Totobit la distanza tra le righe va da 6 a 255."},
        // form 6 lengthwise: the receipt's one and a half row pitches in a byte
        {1, 6, "10", "135", "170", ""},
        {8, 6, "10", "135", "171", "Con la stampante Bull in Verticale la distanza tra le righe va da 0 a 170."},
        // across: form 6 adds a step after every third place
        {2, 0, "10", "510", "255", ""},
        {5, 6, "10", "135", "255", "Con la stampante Gener.Centronics in Orizzont. la distanza tra le righe va da 0 a 254."},
        // PCL in decimal; the short line one step under the pitch, the form-6 receipt half a pitch more
        {12, 0, "3000", "32767", "32766", ""},
        {13, 0, "10", "135", "0", "Con la stampante HP DeskJet e LaserJet Orizzo. la distanza tra le righe va da 1 a 32766."},
        {12, 6, "10", "135", "21845", "Con la stampante HP DeskJet e LaserJet Vertic. la distanza tra le righe va da 1 a 21844."},
        {13, 6, "10", "135", "21845", ""},
        // the Sprint 900 ejects with a feed of 221 less the top offset
        {11, 0, "10", "221", "21", ""},
        {11, 6, "10", "222", "21", "Con la stampante Sprint 900 lo spostamento in alto va da 0 a 221."},
        // the Velox takes each offset in one byte and has no row pitch
        {10, 0, "255", "255", "99999", ""},
        {10, 6, "300", "135", "21", "Con la stampante Velox II/III lo spostamento a sinistra va da 0 a 255."},
        {10, 0, "10", "256", "21", "Con la stampante Velox II/III lo spostamento in alto va da 0 a 255."},
        // the Speedy has no driver, so nothing to refuse
        {0, 0, "-5", "99999", "-1", ""},
    };
    for (const TCase& c : cases) {
        TSlipPrintSettingsRecord r;
        r.LeftOffset = c.left;
        r.TopOffset = c.top;
        r.RowPitch = c.pitch;
        r.ColumnsPerSlip = "2";
        r.PrintMode = 1;
        EXPECT_EQ(Cp437ToUtf8(SlipSettingsProblem(TGame::Enalotto, c.model, c.slipType, r, false)), c.problem)
            << c.model << " " << c.slipType << " " << c.left << " " << c.top << " " << c.pitch;
    }
}

TEST(EnalottoSlipSettings, ADriverSendsNothingWithAnOffsetItsPrinterRefuses)
{
    TScriptedPrint print;
    print.Answer({cmOK});
    TEnalottoPrintWorld world;
    TDriverRun run(TGame::Enalotto, 1, 0);
    run.Settings.ColumnsPerSlip = "2";
    run.Settings.RowPitch = "4";
    ASSERT_TRUE(run.Print(EnalottoFile(SixNumberColumns(4))));
    EXPECT_TRUE(run.Bytes.empty());
    EXPECT_EQ(Cp437ToUtf8(print.LastText()), "Con la stampante Canon BJ/BJC in Verticale la distanza tra le righe va da 6 a 255.");
    EXPECT_EQ(print.boxes[0].Options, mfError | mfOKButton);
    EXPECT_EQ(SlipPrint().SlipsReadCount, 0);
}

}  // namespace
