// What every Enalotto driver shares: the grids of both slips (the number of each place, the 10 lowest
// numbers of a long column), the headings, the receipt's numbers and block, and the checks before a
// print of what the model puts on its slip.
#include <gtest/gtest.h>

#include "slips/enalotto_slips.h"
#include "slips/slip_print_state.h"
#include "tests/slips/enalotto_slip_test_support.h"

namespace {

std::array<uint8_t, 13> Cells(std::initializer_list<int> numbers)
{
    std::array<uint8_t, 13> cells{};
    size_t k = 0;
    for (int n : numbers) cells[k++] = uint8_t(n);
    return cells;
}

TEST(EnalottoSlipGrids, ThePlacesOfBothSlipsAndTheNumbersTheyMark)
{
    // standard: place c of row r is 15 c + r
    const auto a = Cells({1, 16, 90});
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(IsNumberInSlipGridEnalotto(a.data(), 1, uint8_t(c)), c <= 1) << c;
        EXPECT_EQ(IsNumberInSlipGridEnalotto(a.data(), 15, uint8_t(c)), c == 5) << c;
    }
    // form 6: place q of row r is 14 r + q - 22; row 1 has no number in places 1..8
    const auto b = Cells({1, 6, 7, 90});
    for (int q = 1; q <= 14; ++q) {
        EXPECT_EQ(IsNumberInSlipGridForm6Enalotto(b.data(), 1, uint8_t(q)), q == 9 || q == 14) << q;
        EXPECT_EQ(IsNumberInSlipGridForm6Enalotto(b.data(), 2, uint8_t(q)), q == 1) << q;
        EXPECT_EQ(IsNumberInSlipGridForm6Enalotto(b.data(), 7, uint8_t(q)), q == 14) << q;
        EXPECT_EQ(IsForm6NumberPlace(1, q), q >= 9) << q;
    }
    // the places 1..8 of row 1 wrap in their byte to numbers above 90: none is found even in a
    // column that holds them
    const auto high = Cells({242, 249, 250});
    for (int q = 1; q <= 8; ++q) EXPECT_FALSE(IsNumberInSlipGridForm6Enalotto(high.data(), 1, uint8_t(q))) << q;
    // a column of 12 numbers marks its 10 lowest
    const auto twelve = Cells({3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25});
    EXPECT_TRUE(IsNumberInSlipGridEnalotto(twelve.data(), 6, 1));   // 21
    EXPECT_FALSE(IsNumberInSlipGridEnalotto(twelve.data(), 8, 1));  // 23
    EXPECT_FALSE(IsNumberInSlipGridForm6Enalotto(twelve.data(), 3, 4));  // 25
}

TEST(EnalottoSlipGrids, HeadingsAndTheReceiptsContents)
{
    TEnalottoPrintWorld world;
    TSlipPrintState& s = SlipPrint();
    s = TSlipPrintState();
    s.ColumnFileBaseName = "SISTEMA";
    s.SlipCount = 12;
    EXPECT_EQ(EnalottoStandardHeading(3), "SISTEMA/3 di 12/");
    EXPECT_EQ(EnalottoForm6Heading(3), "/SISTEMA/3 di 12");
    for (int n : {90, 1, 45}) AddNumberToSet(s.PrintedNumberUnion, n);
    TEnalottoReceipt r = EnalottoReceipt();
    EXPECT_EQ(r.Numbers, (std::vector<int>{1, 45, 90}));
    // the print's own receipt texts are blanks: a block with nothing to say in lines 3 and 5
    EXPECT_TRUE(r.Block);
    EXPECT_FALSE(r.Line3Shown());
    EXPECT_FALSE(r.Line5Shown());
    world.Receipt("RIDOTTO", "G4", "XY", "IN 2 GRUPPI", "12");
    r = EnalottoReceipt();
    EXPECT_EQ(r.Label, "RIDOTTO");
    EXPECT_TRUE(r.Line3Shown());
    EXPECT_TRUE(r.Line5Shown());
    world.NoReceiptLabel();
    EXPECT_FALSE(EnalottoReceipt().Block);
    EXPECT_EQ(TwoDigitNumber(7), " 7");
    EXPECT_EQ(TwoDigitNumber(70), "70");
    EXPECT_EQ(UserDataLine(2), "VIA ROMA 1");
    s = TSlipPrintState();
}

TEST(EnalottoSlipGrids, APrintIsRefusedWhenTheSlipCannotCarryWhatIsCosted)
{
    TScriptedPrint print;
    struct Case {
        int perSlip;
        uint16_t slipType;
        int columns;
        bool typeBoxes;
        bool receiptsOnly;
        uint16_t printMode;
        const char* message;  // "" when the print goes on
    };
    const char* tooMany = "La schedina normale dell'Enalotto porta 2 colonne: nella finestra di stampa scegli da 1 a 2 colonne per schedina.";
    const char* tooManyForm6 = "Il modulo 6 dell'Enalotto porta 5 colonne: nella finestra di stampa scegli da 1 a 5 colonne per schedina.";
    const char* noBoxes = "La stampante scelta non segna le caselle delle schedine a due gruppi (tipi da 1 a 5): stampa la "
                          "schedina normale o il modulo 6, oppure scegli in Configura Stampe una stampante in verticale.";
    const Case cases[] = {
        {2, 0, 2, true, false, 1, ""},
        {5, 0, 2, true, false, 1, tooMany},
        {5, 0, 2, true, false, 0, ""},     // the calibration page prints no column
        {5, 0, 2, true, true, 1, ""},      // a batch prints none; each column costs the same on any slip
        {5, 3, 2, true, true, 1, tooMany}, // but a two-group slip's cost hangs on its columns
        {5, 0, 5, true, false, 1, ""},
        {6, 0, 5, true, false, 1, tooManyForm6},
        {2, 3, 2, false, false, 1, noBoxes},
        {2, 3, 2, false, false, 0, ""},
        {2, 0, 2, false, false, 1, ""},
    };
    for (const Case& c : cases) {
        SlipPrint() = TSlipPrintState();
        SlipPrint().ColumnsPerSlipValue = c.perSlip;
        SlipPrint().ReceiptsOnly = c.receiptsOnly;
        TSlipDriverSettings s;
        s.PrintMode = c.printMode;
        TEnalottoSlipReach reach;
        reach.Columns = c.columns;
        reach.TypeBoxes = c.typeBoxes;
        const size_t boxes = print.boxes.size();
        if (*c.message) print.Answer({cmOK});
        const bool fits = EnalottoPrintFits(s, reach, c.slipType);
        EXPECT_EQ(fits, std::string(c.message).empty()) << c.perSlip << " " << c.slipType;
        if (!fits) {
            ASSERT_EQ(print.boxes.size(), boxes + 1);
            EXPECT_EQ(print.LastText(), c.message);
            EXPECT_EQ(print.boxes.back().Options, mfError | mfOKButton);
        } else {
            EXPECT_EQ(print.boxes.size(), boxes);
        }
    }
    EXPECT_EQ(print.unexpected, 0);
    SlipPrint() = TSlipPrintState();
}

}  // namespace
