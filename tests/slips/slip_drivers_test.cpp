// The table of the slip drivers: a cell for every model of every game's list with the drivers and
// variants the models print with, the models that never go through the spooler, the names a driver
// can be bound to, and a model without its driver.
#include <gtest/gtest.h>

#include <set>

#include "slips/slip_drivers.h"
#include "slips/slip_print_settings.h"
#include "tests/slips/print_test_support.h"

namespace {

// Checks how a game, a printer model and a slip type lead to a driver, and what happens when that
// driver is absent. The first test compares the static choice (routine name, variant, direct or
// spooled) with expected rows, and the model lists with the sizes and names they should have. The
// second binds a small driver to some of those names and runs prints through it, then runs models
// that end without a routine and must warn and send nothing.
TEST(SlipDriverTable, EveryModelOfEveryListHasItsCell)
{
    struct Case {
        TGame game;
        int model;
        uint16_t slipType;
        std::string_view name;
        int variant;
        bool direct;
    };
    // Models count from 0 within their game's list, and an empty name means no driver.
    // Totocalcio's list has 17 models, so 17 is one past its end, while Totip 13 is a listed model
    // without a driver. One routine can serve two models: Mael 301 runs as variant 1 through the
    // spooler for model 10 and as variant 2 directly for model 11. The slip type matters for
    // Enalotto, where model 1 takes another routine for type 6 than for type 3.
    const Case cases[] = {
        {TGame::Totocalcio, 0, 0, "PrintSlipsSpeedy1100Totocalcio", 0, true},
        {TGame::Totocalcio, 5, 0, "PrintSlipsHorizontalTotocalcio", 4, false},
        {TGame::Totocalcio, 6, 0, "PrintSlipsVerticalTotocalcio", 1, false},
        {TGame::Totocalcio, 10, 0, "PrintSlipsMael301Totocalcio", 1, false},
        {TGame::Totocalcio, 11, 0, "PrintSlipsMael301Totocalcio", 2, true},
        {TGame::Totocalcio, 12, 0, "PrintSlipsVeloxTotocalcio", 0, true},
        {TGame::Totocalcio, 16, 0, "PrintSlipsJet2000Totocalcio", 0, false},
        {TGame::Totocalcio, 17, 0, "", 0, false},
        {TGame::Totip, 10, 0, "PrintSlipsVeloxTotip", 0, true},
        {TGame::Totip, 13, 0, "", 0, false},
        {TGame::Totip, 14, 0, "PrintSlipsHorizontalTotip", 4, false},
        {TGame::Totogol, 0, 0, "PrintSlipsSpeedy1100Totogol", 0, true},
        {TGame::Totogol, 14, 0, "PrintSlipsHorizontalTotogol", 5, false},
        {TGame::Tris, 0, 0, "", 0, false},
        {TGame::Tris, 11, 0, "PrintSlipsSprint900Tris", 0, false},
        {TGame::Tris, 13, 0, "", 0, false},
        {TGame::Enalotto, 0, 0, "", 0, false},
        {TGame::Enalotto, 1, 3, "PrintSlipsCanonBJEnalotto", 0, false},
        {TGame::Enalotto, 1, 6, "PrintSlipsCanonBJForm6Enalotto", 0, false},
        {TGame::Enalotto, 10, 6, "PrintSlipsVeloxForm6Enalotto", 0, true},
        {TGame::Enalotto, 14, 0, "PrintSlipsVerticalEnalotto", 5, false},
        {TGame::Lotto, 0, 0, "PrintCouponsCanonBJLotto", 0, false},
        {TGame::Lotto, 3, 0, "", 0, false},
        {TGame::Lotto, 4, 0, "", 0, false},
        {TGame::Lotto, 6, 0, "PrintCouponsHPHorizontalLotto", 0, false},
    };
    for (const Case& c : cases) {
        const TSlipDriverChoice choice = SlipDriverChoice(c.game, c.model, c.slipType);
        EXPECT_EQ(choice.Name, c.name) << c.game << " " << c.model;
        EXPECT_EQ(choice.Variant, c.variant) << c.game << " " << c.model;
        EXPECT_EQ(choice.Direct, c.direct) << c.game << " " << c.model;
    }
    // the lists and the table agree on every game's models
    const std::pair<TGame, size_t> lists[] = {{TGame::Totocalcio, 17}, {TGame::Totip, 15}, {TGame::Enalotto, 15},
                                              {TGame::Totogol, 15},    {TGame::Tris, 15},  {TGame::Lotto, 7}};
    for (auto [game, models] : lists) {
        // The size is checked before the next line indexes the list with the serial terminal's
        // model, whose position differs from game to game.
        EXPECT_EQ(PrinterModelNames(game).size(), models) << game;
        EXPECT_EQ(PrinterModelNames(game)[size_t(SerialSlipTerminalModel(game))], "Velox II/III") << game;
    }
    // The same index can carry different names in different games, so a name must be looked up in
    // its own game's list.
    EXPECT_EQ(PrinterModelNames(TGame::Totogol)[1], "Canon BJ/BJC");
    EXPECT_EQ(PrinterModelNames(TGame::Tris)[1], "Canon BJ/BJC in Verticale");
    const std::vector<std::string_view> names = SlipDriverNames();
    // A set drops duplicates, so equal sizes prove that no driver name appears twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.size(), 50u);
}

void CountingDriver(const TSlipDriverCall& call)
{
    // Variant and slip type are packed into one number, so the printed text shows that both
    // reached the driver: variant 3 with type 2 prints 32.
    PrinterText().Digits(call.Variant * 10 + call.SlipType);
}

TEST(SlipDriverTable, AModelWithoutItsDriverSaysSoAndPrintsNothing)
{
    TScriptedPrint print;
    TSlipDriverTable table;
    // Only names the table knows can be bound; an unknown one is refused. A known name with
    // nothing bound, as two checks below, gives a null routine.
    EXPECT_FALSE(table.Bind("PrintSlipsOfNoModel", &CountingDriver));
    EXPECT_TRUE(table.Bind("PrintSlipsHorizontalEnalotto", &CountingDriver));
    EXPECT_EQ(table.Routine("PrintSlipsHorizontalEnalotto"), &CountingDriver);
    EXPECT_EQ(table.Routine("PrintSlipsVerticalEnalotto"), nullptr);

    TBoundSlipDriver bound("PrintSlipsHorizontalEnalotto", &CountingDriver);
    {
        // Model 4 with slip type 2 reaches the horizontal routine as variant 3, hence the "32"
        // expected below.
        TDriverRun run(TGame::Enalotto, 4, 2);
        ASSERT_TRUE(run.Print({0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 6, 0}));
        EXPECT_EQ(run.Text(), "32");
        EXPECT_TRUE(SlipDriverAvailable(TGame::Enalotto, 4, 2));
    }
    // the Lotto's Velox has no driver at all, and form 6 of the same model none bound
    TBoundSlipDriver unbound("PrintSlipsHorizontalForm6Enalotto", nullptr);
    // Two ways to have no driver: Lotto model 3 has no name in the table, while Enalotto model 4
    // with type 6 has a name whose routine is null.
    for (auto [game, model, type] : {std::tuple{TGame::Lotto, 3, 0}, std::tuple{TGame::Enalotto, 4, 6}}) {
        print.Answer({cmOK});
        TDriverRun run(game, model, uint16_t(type));
        EXPECT_FALSE(run.Print({0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 6, 0}));
        EXPECT_EQ(run.Text(), "");
        // the Lotto's says why
        EXPECT_EQ(print.LastText().rfind("Driver di stampa non disponibile", 0), 0u) << print.LastText();
        // The plain message is exactly 32 characters long, so a longer text means that a reason
        // was added, which is expected for Lotto only.
        EXPECT_EQ(print.LastText().size() > 32, game == TGame::Lotto);
        EXPECT_EQ(print.boxes.back().Options, mfWarning | mfOKButton);
    }
    EXPECT_EQ(print.unexpected, 0);
}

}  // namespace
