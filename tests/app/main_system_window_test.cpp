// The main system window drawn for a system of each game: the contest block with the forecast, the
// condition list with the conditions in use highlighted, read back from the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/game_switch.h"
#include "app/main_system_window.h"
#include "conditions/condition_store.h"
#include "conditions/condition_store_services.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/weekly_data_records.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

// Draws the main system window for each game on a test screen and reads characters and colours
// back from it. A test first fills the state the window is drawn from, all of it global: the
// week's data, the forecast record, the condition states and the link counters. Draw then makes
// the window and paints it, so that state has to be complete before the call. Row gives back text
// and Attr the colour of one cell, which is compared with an entry of the window's own palette.
// TearDown empties the same globals, so that no test draws what an earlier one left.
class MainSystemWindowTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the window is deleted while the test
    // screen still exists. A test that never called Draw deletes a null pointer, which does
    // nothing.
    void TearDown() override
    {
        for (TGame g : AllGames) {
            DisposeConditionObjects(g);
            ClearConditionStates(g);
            // Indexed by the number of the game, as the link counters are: Totocalcio is 1, Totip
            // 2, Totogol 4.
            ForecastStates().ForecastState[size_t(g)] = 0;
        }
        LinkCounts() = TLinkCounts{};
        // The Lotto tests set 2 and 3 here; 6 is put back for the tests that don't set a column
        // size.
        ForecastStates().ColumnSize = 6;
        ForecastStates().ForecastNumberCount = 0;
        ClearWeeklyData();
        Shell().CurrentGame = TGame::None;
        delete window;
    }
    // The game's window on the desktop, drawn.
    void Draw(TGame game)
    {
        // Set before the window is made and drawn, because the drawing depends on the current
        // game: with None the contest block stays blank, as the last test shows.
        Shell().CurrentGame = game;
        // Overwrites the pointer without deleting an earlier window, so a test calls Draw once; to
        // paint again it calls DrawView on the same window.
        window = new TMainSystemWindow(SystemWindowBounds(game), SystemWindowTitle(game));
        TProgram::Desktop->Insert(window);
        window->Show();
        window->DrawView();
        t.app->Flush();
    }
    // A row of the window from column x on, n characters.
    std::string Row(int y, int x = 1, int n = 44) const
    {
        // Origin counts from the desktop, which begins one row below the top of the screen; the
        // added 1 makes the screen row. Attr adds the same 1.
        std::string line = t.driver.Line(y + window->Origin.y + 1);
        // the line is UTF-8; cut by characters
        size_t pos = 0, count = 0;
        std::string out;
        // pos counts bytes and count counts characters. A frame character such as │ takes three
        // bytes in UTF-8, so cutting by bytes would shift every column after it.
        while (pos < line.size()) {
            char32_t c;
            size_t len = DecodeUtf8(line, pos, c);
            // Keeps characters x to x + n - 1: the defaults give columns 1 to 44. A line that ends
            // sooner gives a shorter string, without padding.
            if (int(count) >= x && int(count) < x + n) out.append(line, pos, len);
            pos += len;
            ++count;
        }
        return out;
    }
    uint8_t Attr(int x, int y) const { return t.driver.AttrAt(x + window->Origin.x, y + window->Origin.y + 1); }
    // The colours of the window's palette entries.
    uint8_t Color(uint8_t entry) const { return uint8_t(window->GetColor(entry)); }

    // Creates the game's forecast object, marks the forecast as present and returns its record,
    // into which the test writes directly. The span points into the object, so it is of no use
    // once TearDown has disposed of it.
    std::span<uint8_t> Forecast(TGame game)
    {
        EXPECT_TRUE(CreateKindObject(game, ForecastKindOf(game)));
        ForecastStates().ForecastState[size_t(game)] = 1;
        return KindData(game, ForecastKindOf(game))->Record();
    }
    // Writes a length byte followed by the characters, with no terminator: "1X" becomes 2, '1',
    // 'X'. Nothing checks the field's width, so the caller must keep the text within its field, or
    // it runs into the next one's length byte.
    static void PutText(std::span<uint8_t> record, size_t offset, std::string_view text)
    {
        record[offset] = uint8_t(text.size());
        std::memcpy(record.data() + offset + 1, text.data(), text.size());
    }

    TTestScreen t;
    TMainSystemWindow* window = nullptr;
};

TEST_F(MainSystemWindowTest, TotocalcioShowsTheMatchesTheForecastAndTheConditionsInUse)
{
    TWeeklyDataTotocalcioRecord& w = WeeklyData().Totocalcio;
    w.ContestNumber.Assign("07");
    w.ContestDate.Assign("05/12/1998");
    w.Season.Assign("98/99");
    w.Matches[0].HomeTeam.Assign("JUVENTUS");
    w.Matches[0].AwayTeam.Assign("MILAN");
    // Matches count from 0 and screen rows from 4, so match 13 is Matches[12] and appears on row
    // 16.
    w.Matches[12].HomeTeam.Assign("CASTROVILLAR");
    w.Matches[12].AwayTeam.Assign("L'AQUILA");
    std::span<uint8_t> f = Forecast(TGame::Totocalcio);
    PutText(f, 0, "1X");
    // A sign game's field is 4 bytes, the length and up to three signs, so match 13 starts at byte
    // 48.
    PutText(f, 12 * 4, "1X2");
    KindState(TGame::Totocalcio, TConditionKind::Presences1X2) = ConditionActive;
    KindState(TGame::Totocalcio, TConditionKind::Consecutiveness1X2) = ConditionSuspended;
    KindState(TGame::Totocalcio, TConditionKind::FuturoGroups) = ConditionActive;
    LinkCounts().LinkUpperBound[1] = 1;  // only Link 0: no Link in use
    LinkCounts().HighestRecoveryLevel[1] = 2;
    Draw(TGame::Totocalcio);

    EXPECT_EQ(Row(1), "┌──────────────────────────────────────────┐");
    EXPECT_EQ(Row(2), "│ Conc. Nº 07 DEL 05/12/1998 - ST.98/99    │");
    EXPECT_EQ(Row(3), "├──┬1a─Squadra────────2a─Squadra───────┬PRO┤");
    EXPECT_EQ(Row(4), "│ 1│JUVENTUS         -MILAN            │1X │");
    EXPECT_EQ(Row(5), "│ 2│                 -                 │   │");
    EXPECT_EQ(Row(16), "│13│CASTROVILLAR     -L'AQUILA         │1X2│");
    EXPECT_EQ(Row(17), "└──────────────────────────────────────┴───┘");
    // banded by three: rows 4-6 and 10-13 in the fourth colour
    EXPECT_EQ(Attr(1, 4), Color(2));
    // Match 4 on row 7 and match 13 on row 16 take entry 4, matches 1 and 7 entry 2. Strict bands
    // of three would start a fifth band at row 16 and give it entry 2; the check on that row
    // therefore holds the third band at four rows, 10 to 13.
    EXPECT_EQ(Attr(1, 7), Color(4));
    EXPECT_EQ(Attr(1, 10), Color(2));
    EXPECT_EQ(Attr(1, 16), Color(4));

    EXPECT_EQ(Row(1, 46, 32), "────────── CONDIZIONI ──────────");
    EXPECT_EQ(Row(2, 46, 10), "Presenz1X2");
    // Entry 3 marks a condition in use and entry 1 one that is not, here and for the recovery
    // levels and links.
    EXPECT_EQ(Attr(46, 2), Color(3));
    // suspended is drawn as not in use
    EXPECT_EQ(Row(4, 46, 10), "Consecu1X2");
    EXPECT_EQ(Attr(46, 4), Color(1));
    EXPECT_EQ(Row(13, 57, 10), "Futuro    ");
    EXPECT_EQ(Attr(57, 13), Color(3));
    EXPECT_EQ(Row(15, 57, 10), "Accoppiate");
    EXPECT_EQ(Attr(57, 15), Color(1));
    EXPECT_EQ(Row(2, 68, 9), "Recuperi ");
    EXPECT_EQ(Attr(68, 2), Color(3));
    EXPECT_EQ(Row(4, 68, 9), "Link     ");
    EXPECT_EQ(Attr(68, 4), Color(1));
}

TEST_F(MainSystemWindowTest, TotipShowsItsRacesAndNeverHighlightsTheTotocalcioMethods)
{
    TWeeklyDataTotipRecord& w = WeeklyData().Totip;
    w.ContestNumber.Assign("12");
    w.ContestDate.Assign("01/03/1999");
    w.Year.Assign("1999");
    // The twelfth line's field, at byte 44, which shows on row 15.
    PutText(Forecast(TGame::Totip), 11 * 4, "2");
    // the Totocalcio method groups cannot be in use in Totip, whatever the slot says
    KindSlot(TGame::Totip, TConditionKind::FuturoGroups).State = ConditionActive;
    KindState(TGame::Totip, TConditionKind::MatchPairsTotip) = ConditionActive;
    // One more than Link 0 alone, so the Link item is highlighted here, while a bound of 1 leaves
    // it plain in the Totocalcio test.
    LinkCounts().LinkUpperBound[2] = 2;
    Draw(TGame::Totip);

    EXPECT_EQ(Row(2), "│ Conc. Nº 12 DEL 01/03/1999 - ST.1999     │");
    EXPECT_EQ(Row(3), "├──┬───────────────────────────────────┬PRO┤");
    EXPECT_EQ(Row(4), "│ 1│ 1ª CORSA (1º Arrivato)            │   │");
    EXPECT_EQ(Row(15), "│12│ 6ª CORSA (2º Arrivato)            │2  │");
    EXPECT_EQ(Row(16), "└──┴───────────────────────────────────┴───┘");
    EXPECT_EQ(Attr(1, 5), Color(2));
    // The bands follow the races, two rows each: rows 4 and 5 are race 1, and row 6 starts race 2
    // with the other colour.
    EXPECT_EQ(Attr(1, 6), Color(4));
    EXPECT_EQ(Attr(57, 13), Color(1));
    EXPECT_EQ(Attr(57, 15), Color(3));
    EXPECT_EQ(Attr(68, 4), Color(3));
}

TEST_F(MainSystemWindowTest, TotogolMarksTheMatchesInPlayAndKeepsItsColumnsFixed)
{
    TWeeklyDataTotogolRecord& w = WeeklyData().Totogol;
    w.ContestNumber.Assign("03");
    w.Matches[0].HomeTeam.Assign("INTER");
    w.Matches[0].AwayTeam.Assign("MILAN");
    w.Matches[1].HomeTeam.Assign("PI");  // shorter than three characters
    w.Matches[1].AwayTeam.Assign("ROMA");
    w.Matches[16].HomeTeam.Assign("LAZIO");
    w.Matches[16].AwayTeam.Assign("NAPOLI");
    std::span<uint8_t> f = Forecast(TGame::Totogol);
    // The Totogol forecast is a set of bits, eight matches to a byte: match 17 is (17 - 1) / 8 =
    // byte 2, bit 0.
    f[0] = 0x01;  // match 1
    f[2] = 0x01;  // match 17
    KindState(TGame::Totogol, TConditionKind::PercentageSumTotogol) = ConditionActive;
    LinkCounts().CrossLinkState[4] = 1;
    Draw(TGame::Totogol);

    EXPECT_EQ(Row(3), "├──┬─────────────┬───┬──┬──────────────┬───┤");
    // Two columns of sixteen matches, so match 17 stands beside match 1 on row 4. Names are cut to
    // three characters.
    EXPECT_EQ(Row(4), "│ 1│  INT - MIL  │[X]│17│  LAZ - NAP   │[X]│");
    // With the two letters of PI the bar after the names falls at column 17 instead of 18, but the
    // mark still starts at column 19 and its bar stays at 22, as on the row above.
    EXPECT_EQ(Row(5, 1, 17), "│ 2│  PI - ROM  │");
    EXPECT_EQ(Row(5, 19, 4), "   │");
    EXPECT_EQ(Row(20), "└──┴─────────────┴───┴──┴──────────────┴───┘");
    // A match in play takes entry 3 instead of the colour of its band; matches 2 and 6, not in
    // play, show entries 2 and 1.
    EXPECT_EQ(Attr(1, 4), Color(3));
    EXPECT_EQ(Attr(1, 5), Color(2));
    EXPECT_EQ(Attr(1, 9), Color(1));  // match 6
    EXPECT_EQ(Row(4, 57, 10), "SommaPerce");
    EXPECT_EQ(Attr(57, 4), Color(3));
    EXPECT_EQ(Row(8, 57, 9), "LinkIncro");
    EXPECT_EQ(Attr(57, 8), Color(3));
    EXPECT_EQ(Row(9, 57, 9), "ConParDis");
}

TEST_F(MainSystemWindowTest, TotogolWithoutThePercentageSumShowsItsShortName)
{
    Forecast(TGame::Totogol);
    Draw(TGame::Totogol);
    // Ten characters are compared because the two names differ only in the tenth: a blank here, an
    // "e" when the condition is in use.
    EXPECT_EQ(Row(4, 57, 10), "SommaPerc ");
    EXPECT_EQ(Attr(57, 4), Color(1));
}

TEST_F(MainSystemWindowTest, TrisShowsTheRaceAndTheThirtyHorses)
{
    TWeeklyDataTrisRecord& w = WeeklyData().Tris;
    w.ContestNumber.Assign("1234");
    w.ContestDate.Assign("10/10/1998");
    w.RaceType.Assign("TROTTO");
    w.RaceTitle.Assign("GRAN PREMIO");
    w.Racecourse.Assign("SAN SIRO");
    w.Distance.Assign("2100");
    w.Runners.Assign("16");
    std::span<uint8_t> f = Forecast(TGame::Tris);
    PutText(f, 0, "1");
    // Horse 30 is field 29, at byte 116. Two columns of fifteen put it on row 18, beside horse 15.
    PutText(f, 29 * 4, "23");
    Draw(TGame::Tris);

    EXPECT_EQ(Row(1, 1, 37), "┌───────────────────────────────────┐");
    EXPECT_EQ(Row(2, 1, 37), "│ Conc. Nº 1234 DEL 10/10/1998      │");
    EXPECT_EQ(Row(3, 1, 37), "├─────────────────────┬──┬───┬──┬───┤");
    EXPECT_EQ(Row(4, 1, 37), "│TROTTO               │ 1│1  │16│   │");
    EXPECT_EQ(Row(7, 1, 37), "│2100 METRI           │ 4│   │19│   │");
    EXPECT_EQ(Row(8, 1, 37), "│16 PARTENTI          │ 5│   │20│   │");
    EXPECT_EQ(Row(18, 1, 37), "│                     │15│   │30│23 │");
    EXPECT_EQ(Row(19, 1, 37), "└─────────────────────┴──┴───┴──┴───┘");
    EXPECT_EQ(Attr(2, 4), Color(3));
    EXPECT_EQ(Row(1, 46, 32), "────────── CONDIZIONI ──────────");
    EXPECT_EQ(Row(2, 57, 9), "Recuperi ");
}

TEST_F(MainSystemWindowTest, LottoHighlightsTheNumbersPlayedAndCountsTheCombinations)
{
    WeeklyData().Lotto.DrawDate.Assign("05/12/1998");
    std::span<uint8_t> f = Forecast(TGame::Lotto);
    // 7 typed as "07", 15 and 90 as they are; "05" in the last field is 5
    PutText(f, 0, "07");
    PutText(f, 3, "15");
    PutText(f, 6, "90");
    // The value typed is what counts, not the field it is in: this is the 90th field, at byte 267,
    // and it highlights 5. Number 90 is highlighted by the third field.
    PutText(f, 89 * 3, "5");
    // Set by hand to match the four fields filled above; the window's count and its combinations
    // are checked against it.
    ForecastStates().ForecastNumberCount = 4;
    ForecastStates().ColumnSize = 2;
    KindState(TGame::Lotto, TConditionKind::PercentageSumLottoEnalotto) = ConditionActive;
    KindState(TGame::Lotto, TConditionKind::PositionsEnalotto) = ConditionActive;
    Draw(TGame::Lotto);

    EXPECT_EQ(Row(1, 1, 31), "┌─────────────────────────────┐");
    EXPECT_EQ(Row(2, 1, 31), "│ Estrazione del 05/12/1998   │");
    EXPECT_EQ(Row(4, 1, 31), "│ 1  │ 16 │ 31 │ 46 │ 61 │ 76 │");
    EXPECT_EQ(Row(18, 1, 31), "│ 15 │ 30 │ 45 │ 60 │ 75 │ 90 │");
    EXPECT_EQ(Row(19, 1, 31), "└────┴────┴────┴────┴────┴────┘");
    // Number n is on row 4 + (n - 1) % 15 and at column 3 + 5 * ((n - 1) / 15): 7 gives row 10,
    // column 3, and 90 gives row 18, column 28.
    EXPECT_EQ(Attr(3, 10), Color(2));   // 7
    EXPECT_EQ(Attr(3, 8), Color(2));    // 5
    EXPECT_EQ(Attr(3, 9), Color(1));    // 6
    EXPECT_EQ(Attr(28, 18), Color(2));  // 90
    EXPECT_EQ(Row(1, 33, 8), "4 NUMERI");
    EXPECT_EQ(Row(2, 33, 9), "IN COPPIE");
    // Four numbers taken two at a time: 4 * 3 / 2 = 6.
    EXPECT_EQ(Row(3, 33, 1), "6");
    EXPECT_EQ(Row(4, 33, 12), "COMBINAZIONI");
    // the heading stays whole; the percentage sum heads the second column below it
    EXPECT_EQ(Row(1, 46, 32), "────────── CONDIZIONI ──────────");
    EXPECT_EQ(Row(2, 57, 10), "SommaPerce");
    EXPECT_EQ(Attr(57, 2), Color(3));
    EXPECT_EQ(Row(3, 57, 9), "Recuperi ");
    EXPECT_EQ(Row(17, 46, 9), "Posizioni");
    EXPECT_EQ(Attr(46, 17), Color(3));
}

TEST_F(MainSystemWindowTest, EnalottoWithFewerNumbersThanTheColumnSizeHasNoCombination)
{
    WeeklyData().Enalotto.DrawDate.Assign("01/02/1999");
    Forecast(TGame::Enalotto);
    ForecastStates().ForecastNumberCount = 5;
    ForecastStates().ColumnSize = 6;
    Draw(TGame::Enalotto);
    EXPECT_EQ(Row(2, 1, 31), "│ Estrazione del 01/02/1999   │");
    EXPECT_EQ(Row(2, 33, 10), "IN SESTINE");
    // Five numbers cannot fill a column of six, so the count is 0; the blank after it shows that
    // no other digit follows.
    EXPECT_EQ(Row(3, 33, 2), "0 ");
}

TEST_F(MainSystemWindowTest, ThousandsOfCombinationsAreGroupedAndTheMainMenuDrawsOnlyTheFrame)
{
    Forecast(TGame::Lotto);
    ForecastStates().ForecastNumberCount = 90;
    ForecastStates().ColumnSize = 3;
    Draw(TGame::Lotto);
    // 90 * 89 * 88 / 6 = 117480, with a point between the thousands.
    EXPECT_EQ(Row(3, 33, 7), "117.480");
    Shell().CurrentGame = TGame::None;
    // Changing the current game repaints nothing by itself, so the same window is drawn again; the
    // place where Lotto's top border was must now be blank.
    window->DrawView();
    t.app->Flush();
    EXPECT_EQ(Row(1, 1, 10), "          ");
}

}  // namespace
