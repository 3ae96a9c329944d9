// The live counts of the forecast editors: as each sign or box is typed, the line under the forecast
// gives the triples, doubles and columns of Totocalcio and Totip, the matches and columns of Totogol.
#include "app/game_switch.h"
#include "tests/expand/program_run_fixture.h"

namespace {

class ForecastIndicatorsTest : public SignGameRunTest {
protected:
    // The step that waits for the count and notes whether it came.
    Step Expect(const char* count, std::vector<std::string>& seen)
    {
        return When([this, count, &seen] {
            if (!Shows(count)) return false;
            seen.push_back(count);
            return true;
        }, [] {});
    }
};

TEST_F(ForecastIndicatorsTest, TheCountFollowsEverySignOfTotocalcioAndTotip)
{
    struct Case {
        TGame game;
        const char* title;
        int rows;
    };
    for (const Case& c : {Case{TGame::Totocalcio, "Pronostico Totocalcio", 13}, Case{TGame::Totip, "Pronostico Totip", 12}}) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> seen;
        Run({
            Then([&c] { SelectGame(c.game); }),
            Then([this] { Command(3205); }),
            When([this, &c] { return Shows(c.title); }, [] {}),
            Expect("0 TR. E 0 DOP. : 0 COL.", seen),
            // every row but the last with one sign: still no column
            Then([this, &c] {
                for (int r = 0; r + 1 < c.rows; ++r) {
                    Text("1");
                    Keys({kbDown});
                }
            }),
            Expect("0 TR. E 0 DOP. : 0 COL.", seen),
            Then([this] { Text("1"); }),
            Expect("0 TR. E 0 DOP. : 1 COL.", seen),
            Then([this] { Text("X"); }),
            Expect("0 TR. E 1 DOP. : 2 COL.", seen),
            Then([this] { Text("2"); }),
            Expect("1 TR. E 0 DOP. : 3 COL.", seen),
            Then([this] { Keys({kbEsc}); }),
        });
        EXPECT_EQ(seen.size(), 5u);
        TearDown();
        SetUp();
    }
}

TEST_F(ForecastIndicatorsTest, TheCountFollowsEveryTotogolBox)
{
    std::vector<std::string> seen;
    Run({
        Then([] { SelectGame(TGame::Totogol); }),
        Then([this] { Command(3208); }),
        When([this] { return Shows("Pronostico Totogol"); }, [] {}),
        Expect("0 PARTITE : 0 COLONNE", seen),
        // boxes 1..7 of the first column, then 17 of the second
        Then([this] {
            for (int b = 0; b < 7; ++b) Keys({kbSpace, kbDown});
        }),
        Expect("7 PARTITE : 0 COLONNE", seen),
        Then([this] { Keys({kbTab, kbSpace}); }),
        Expect("8 PARTITE : 1 COLONNE", seen),
        Then([this] { Keys({kbDown, kbSpace}); }),
        Expect("9 PARTITE : 9 COLONNE", seen),
        Then([this] { Keys({kbSpace}); }),
        Expect("8 PARTITE : 1 COLONNE", seen),
        Then([this] { Keys({kbEsc}); }),
    });
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
