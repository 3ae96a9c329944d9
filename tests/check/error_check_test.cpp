// The error check and the quick scrutiny on the system in memory, in every game: a forecast and a
// condition set through their records, the week's result, and the lines the window would show, held
// against a count of their own; the winning data that is not complete refused with its message.
#include <gtest/gtest.h>

#include <algorithm>

#include "check/error_check.h"
#include "conditions/condition_store.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_state.h"
#include "core/formatting.h"
#include "core/weekly_data_records.h"
#include "editors/forecast_1x2_editor.h"
#include "editors/forecast_totogol_editor.h"
#include "editors/forecast_tris_editor.h"
#include "editors/presences_1x2_editor.h"
#include "tests/expand/program_run_fixture.h"

namespace {

using K = TConditionKind;

// The words inside the box, its lines joined by one blank.
std::string BoxText(const std::string& screen)
{
    // The border sign takes three bytes in UTF-8, so the code below steps over it by side.size()
    // and not by one.
    const std::string side = "\u2551";
    std::string words;
    size_t at = 0;
    while (at < screen.size()) {
        size_t end = screen.find('\n', at);
        if (end == std::string::npos)
            end = screen.size();
        const std::string row = screen.substr(at, end - at);
        const size_t a = row.find(side), b = row.rfind(side);
        // A row counts only when it holds two borders, with the text taken between the first and
        // the last; a row with one border or none is skipped.
        if (a != std::string::npos && b > a) {
            std::string inside = row.substr(a + side.size(), b - a - side.size());
            // On a row of blanks only, the search gives npos and the whole text is erased; the
            // next line then computes npos + 1 = 0 and erases from the start of an empty string,
            // which is allowed.
            inside.erase(0, inside.find_first_not_of(' '));
            inside.erase(inside.find_last_not_of(' ') + 1);
            if (!inside.empty())
                words += (words.empty() ? "" : " ") + inside;
        }
        at = end + 1;
    }
    return words;
}

// Starts a whole program on a memory screen for each test. The static helpers write conditions and
// results straight into the global stores, Lines runs the check and keeps its return value in
// shown, and the idle handler collects the message boxes that BoxSaid searches afterwards.
class ErrorCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramStateOfRuns();
        SetDelaysEnabled(false);
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep apart the directories of tests that run at the
        // same time.
        home = testing::TempDir() + "velmar-errorcheck-" + std::to_string(getpid()) + "-" + t->name();
        std::filesystem::remove_all(home);
        // The home, the shipped directory and the driver are all in place before the program
        // object is built and started.
        setenv("VELMAR_HOME", home.c_str(), 1);
        TBetSystemsApp::ShippedDirOverride = VELMAR_BUILD_DIR "/";
        driver = std::make_unique<TMemoryDriver>(80, 25);
        driver->idleLimit = 2000;
        SetDriver(driver.get());
        app = std::make_unique<TBetSystemsApp>();
        ASSERT_TRUE(app->Start()) << app->StartError;
        // The weekly data and the plus races live in global stores that the tests overwrite, so
        // copies are kept here and put back in TearDown.
        savedWeek = WeeklyData();
        savedPlusRaces = ConditionStore().PlusRacesTotip;
        // a message box is noted and closed
        driver->onIdle = [this] {
            // The box is answered only when no key is waiting, so one Enter goes out at a time.
            // Its text is taken before the key is pushed, because the box is gone afterwards.
            if (driver->Pending() == 0 && (Shows("Errore") || Shows("Attenzione") || Shows("Informazione"))) {
                boxes.push_back(BoxText(driver->Text()));
                driver->PushKey(kbEnter);
            }
        };
    }
    void TearDown() override
    {
        WeeklyData() = savedWeek;
        ConditionStore().PlusRacesTotip = savedPlusRaces;
        // The program goes first, while its driver is still installed; the driver object itself
        // lives on until the fixture is destroyed.
        app.reset();
        SetDriver(nullptr);
        std::filesystem::remove_all(home);
        ResetProgramStateOfRuns();
    }
    bool Shows(const char* utf8) const { return driver->Contains(utf8); }
    bool BoxSaid(const char* utf8) const
    {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const std::string& s) { return s.find(utf8) != std::string::npos; });
    }

    // A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling
    // helper goes on to use KindData.
    static void Activate(TGame game, K kind)
    {
        Shell().CurrentGame = game;
        // The object is made only when the slot has none, so a second call in the same test works
        // on the record already there.
        if (!KindData(game, kind)) {
            ASSERT_TRUE(CreateKindObject(game, kind));
        }
        KindSlot(game, kind).State = ConditionActive;
        ForecastStates().ForecastState[size_t(game)] = 1;
        // Cleared at each call because tests change a forecast between two checks, and flags left
        // from the first one would describe the old records.
        SystemState().ConditionsPreparedFlags[size_t(game)] = false;
    }
    static void Forecast1X2(TGame game, const char* row, int rows)
    {
        Activate(game, K::Forecast1X2);
        TForecast1X2Condition f;
        for (int r = 0; r < rows; ++r)
            f.Rows[size_t(r)] = row;
        ForecastToRecord(f, KindData(game, K::Forecast1X2)->Record());
    }
    // Reads the record, changes the allowed counts of the first row alone and writes it back, so
    // the other rows keep what the record held.
    static void OnesAllowed(TGame game, const char* allowed)
    {
        Activate(game, K::Presences1X2);
        TPresences1X2Condition p = PresencesFromRecord(KindData(game, K::Presences1X2)->Record());
        p.Rows[0].Allowed = allowed;
        PresencesToRecord(p, KindData(game, K::Presences1X2)->Record());
    }
    // The numbers become texts from the first entry on, and the entries after them keep their
    // defaults. The wheels are a bit mask, with bit 0 for Bari and bit 7 for Roma in the Lotto
    // test.
    static void NumberForecast(TGame game, std::vector<int> numbers, uint16_t betType, uint16_t wheels)
    {
        Activate(game, K::ForecastLottoEnalotto);
        TForecastLottoEnalottoCondition f;
        for (size_t i = 0; i < numbers.size(); ++i)
            f.NumberTexts[i] = std::to_string(numbers[i]);
        f.BetType = betType;
        f.Wheels = wheels;
        ForecastLottoEnalottoToRecord(f, KindData(game, K::ForecastLottoEnalotto)->Record());
    }
    // A dot empties its position. Positions past the end of the string keep their former sign, so
    // a caller gives the full length. Any game but Totip writes to the Totocalcio result.
    static void Result1X2(TGame game, const char* signs)
    {
        for (size_t p = 0; signs[p]; ++p) {
            TText1& t = game == TGame::Totip ? WeeklyData().Totip.Result[p] : WeeklyData().Totocalcio.Result[p];
            t.Assign(signs[p] == '.' ? std::string() : std::string(1, signs[p]));
        }
    }
    std::vector<std::string> Lines(TGame game, int mode)
    {
        Shell().CurrentGame = game;
        std::vector<std::string> lines;
        try {
            // A check that waits for a key nobody sends ends in TInputExhausted; it is turned into
            // a failure that prints the screen, and shown then keeps its earlier value.
            shown = BuildErrorCheckLines(game, mode, lines);
        } catch (const TInputExhausted&) {
            ADD_FAILURE() << "the check waited on this screen:\n" << driver->Text();
        }
        return lines;
    }

    std::string home;
    std::unique_ptr<TMemoryDriver> driver;
    std::unique_ptr<TBetSystemsApp> app;
    TWeeklyData savedWeek;
    decltype(ConditionStore().PlusRacesTotip) savedPlusRaces;
    // Nothing empties this list within a test, so BoxSaid also finds the message of an earlier
    // check.
    std::vector<std::string> boxes;
    // Tells two empty results apart: false when the winning data was refused, true when the check
    // ran and had nothing to list.
    bool shown = false;
};

std::string Padded(const std::string& s)
{
    return PadRight(s, 45);
}

std::string Ok(const char* name)
{
    return Padded(std::string(1, '\x01') + " OK " + name);
}

std::string Wrong(const char* name)
{
    return Padded(std::string(1, '\x02') + " ERRORE " + name);
}

// The column line: eleven blanks, the score, the signs in groups of three.
std::string ColumnLine(const std::string& c, int score)
{
    // For 1X21X21X21X21 and 13 this gives eleven blanks and "13 : 1X2.1X2.1X2.1X21"; the last
    // group takes whatever follows the ninth sign.
    std::string s = std::string(11, ' ') + std::to_string(score) + " : ";
    for (size_t p = 0; p < c.size(); ++p)
        s += std::string(p == 3 || p == 6 || p == 9 ? "." : "") + c[p];
    return Padded(s);
}

char Alternative(char w, int second)
{
    // Gives the two other signs in the order 1, X, 2: X and 2 for a 1, 1 and 2 for an X, 1 and X
    // for a 2. The expected lists depend on this order.
    return second == 0 ? (w == '1' ? 'X' : '1') : (w == '2' ? 'X' : '2');
}

TEST_F(ErrorCheckTest, TotocalcioConditionsOnTheWinningColumnAndItsNeighbours)
{
    Forecast1X2(TGame::Totocalcio, "1X2", 13);
    OnesAllowed(TGame::Totocalcio, "5");
    // Five 1s, at positions 1, 4, 7, 10 and 13, just the count allowed above.
    const std::string w = "1X21X21X21X21";
    Result1X2(TGame::Totocalcio, w.c_str());
    EXPECT_EQ(Lines(TGame::Totocalcio, 1), (std::vector<std::string>{Ok("Pronostico"), Ok("Presenze Segni 1,X,2")}));

    // the quick scrutiny: the columns one sign away with five 1s, in the order of the positions
    std::vector<std::string> expected{ColumnLine(w, 13)};
    for (size_t m = 0; m < 13; ++m)
        for (int alt = 0; alt < 2; ++alt) {
            std::string c = w;
            c[m] = Alternative(w[m], alt);
            // Only a swap between X and 2 keeps five 1s. The column has eight such positions, each
            // with one swap, hence the 8 "12" in the heading.
            if (std::count(c.begin(), c.end(), '1') == 5)
                expected.push_back(ColumnLine(c, 12));
        }
    expected.insert(expected.begin(), Padded("            1 \"13\" E 8 \"12\""));
    EXPECT_EQ(Lines(TGame::Totocalcio, 2), expected);

    // mode 3: all 26 columns, each followed by its conditions
    const std::vector<std::string> three = Lines(TGame::Totocalcio, 3);
    // Thirteen positions with two other signs each make 26 columns, and each takes three lines:
    // the column, the forecast and the presences.
    ASSERT_EQ(three.size(), 26u * 3);
    EXPECT_EQ(three[0], ColumnLine("XX21X21X21X21", 12));
    EXPECT_EQ(three[1], Ok("Pronostico"));
    // Turning the first 1 into an X leaves four 1s where five are required, while the 1X2 forecast
    // still holds.
    EXPECT_EQ(three[2], Wrong("Presenze Segni 1,X,2"));
    EXPECT_EQ(three[3], ColumnLine("2X21X21X21X21", 12));
}

TEST_F(ErrorCheckTest, TotipListsTheTenPointColumnsOfEachPairAndOutsideTheForecastNothingHolds)
{
    Forecast1X2(TGame::Totip, "1X2", 12);
    OnesAllowed(TGame::Totip, "4");
    // The plus races are filled in, yet the count below ignores them: a column is expected or left
    // out by its number of 1s alone.
    ConditionStore().PlusRacesTotip.RaceMask = 0x000F;
    ConditionStore().PlusRacesTotip.CountText = "3";
    const std::string w = "1X21X21X21X2";
    Result1X2(TGame::Totip, w.c_str());
    std::vector<std::string> expected{ColumnLine(w, 12)};
    int b = 0, c = 0;
    for (size_t m = 0; m < 12; ++m)
        for (int alt = 0; alt < 2; ++alt) {
            std::string x = w;
            x[m] = Alternative(w[m], alt);
            if (std::count(x.begin(), x.end(), '1') == 4) {
                expected.push_back(ColumnLine(x, 11));
                ++b;
            }
        }
    // Pairs run with i before j, and within a pair the sign at j changes first while i holds its
    // first alternative. The lists are compared in order, so these loops must keep it. 92 pairs
    // pass: 28 swap X and 2 at both places, and 64 trade a 1 for another sign and turn an X or 2
    // into a 1.
    for (size_t i = 0; i < 11; ++i)
        for (size_t j = i + 1; j < 12; ++j)
            for (auto [aj, ai] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                std::string x = w;
                x[j] = Alternative(w[j], aj);
                x[i] = Alternative(w[i], ai);
                if (std::count(x.begin(), x.end(), '1') == 4) {
                    expected.push_back(ColumnLine(x, 10));
                    ++c;
                }
            }
    // The heading built below always has a "10" part, while the one expected for an empty scrutiny
    // further down has none, so the count must not be zero.
    ASSERT_GT(c, 0);
    expected.insert(expected.begin(), Padded("        1 \"12\" E " + std::to_string(b) + " \"11\" E " +
                                             std::to_string(c) + " \"10\""));
    EXPECT_EQ(Lines(TGame::Totip, 2), expected);

    // a forecast of 1 on every race: nothing away from it is played
    Forecast1X2(TGame::Totip, "1", 12);
    // Every count of 1s is allowed here, so only the forecast can exclude a column. The result has
    // eight signs other than 1, and changing one or two of them cannot give all 1s.
    OnesAllowed(TGame::Totip, "0123456789ABC");
    const std::vector<std::string> none = Lines(TGame::Totip, 2);
    EXPECT_EQ(none, std::vector<std::string>{Padded("            0 \"12\" E 0 \"11\"")});
}

TEST_F(ErrorCheckTest, AnIncompleteWinningColumnShowsNothing)
{
    Forecast1X2(TGame::Totocalcio, "1X2", 13);
    // The string has all thirteen characters, but the last is no sign, which is enough for the
    // refusal.
    Result1X2(TGame::Totocalcio, "1X21X21X21X2-");
    EXPECT_TRUE(Lines(TGame::Totocalcio, 1).empty());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(BoxSaid("La Colonna Vincente inserita nei Dati Settimanali non è completa !"));
}

TEST_F(ErrorCheckTest, TotogolSevenAndSixPointColumnsInsideTheForecast)
{
    Activate(TGame::Totogol, K::ForecastTotogol);
    ForecastTotogolToRecord({0x03FF, 0}, KindData(TGame::Totogol, K::ForecastTotogol)->Record());  // boxes 1..10
    WeeklyData().Totogol.WinningLow = 0x00FF;  // boxes 1..8
    WeeklyData().Totogol.WinningHigh = 0;
    const std::vector<std::string> lines = Lines(TGame::Totogol, 2);
    // One heading, the eight itself, 16 sevens (drop one of eight, add box 9 or 10) and 28 sixes
    // (drop two of eight, add both 9 and 10).
    ASSERT_EQ(lines.size(), 1u + 1 + 16 + 28);
    EXPECT_EQ(lines[0], Padded("         1 \"8\" , 16 \"7\" E 28 \"6\""));
    EXPECT_EQ(lines[1], Padded("     8 Punti :  1  2  3  4  5  6  7  8 "));
    EXPECT_EQ(lines[2], Padded("     7 Punti :  2  3  4  5  6  7  8  9 "));
    // The sixes start after the heading, the eight and the 16 sevens, at index 18; the first drops
    // boxes 1 and 2.
    EXPECT_EQ(lines[18], Padded("     6 Punti :  3  4  5  6  7  8  9 10 "));
    // Seven boxes instead of eight, so the result is refused.
    WeeklyData().Totogol.WinningLow = 0x007F;
    EXPECT_TRUE(Lines(TGame::Totogol, 2).empty());
    EXPECT_TRUE(BoxSaid("La Colonna Vincente inserita nei Dati Settimanali non è completa !"));
}

TEST_F(ErrorCheckTest, TrisHeldOrRefused)
{
    Activate(TGame::Tris, K::ForecastTris);
    // The index is the horse number less one.
    std::array<std::string, TrisHorses> signs;
    signs[4] = "1";   // horse 5 first
    signs[8] = "N";   // horse 9 anywhere
    signs[6] = "23";  // horse 7 second or third
    HorseSignsToRecord(signs, KindData(TGame::Tris, K::ForecastTris)->Record());
    WeeklyData().Tris.Result = {TText2{}, TText2{}, TText2{}};
    WeeklyData().Tris.Result[0].Assign("5");
    WeeklyData().Tris.Result[1].Assign("9");
    WeeklyData().Tris.Result[2].Assign("7");
    EXPECT_EQ(Lines(TGame::Tris, 2), std::vector<std::string>{Padded("          - TRIS - :  5  9  7 ")});
    EXPECT_EQ(Lines(TGame::Tris, 1), std::vector<std::string>{Ok("Pronostico")});
    WeeklyData().Tris.Result[0].Assign("7");
    EXPECT_TRUE(Lines(TGame::Tris, 2).empty());  // 7 is not played first
    // The result was accepted and merely not covered by the forecast, unlike the 31 below, which
    // brings up the message.
    EXPECT_TRUE(shown);
    WeeklyData().Tris.Result[0].Assign("31");
    EXPECT_TRUE(Lines(TGame::Tris, 2).empty());
    EXPECT_TRUE(BoxSaid("La Tris Vincente inserita nei Dati Settimanali non è completa !"));
}

TEST_F(ErrorCheckTest, LottoEveryCombinationOfEachWheelInWheelOrder)
{
    // ambi (bet type 0) of 10, 20, 30, 40, 50 and 60 on Bari and Roma
    NumberForecast(TGame::Lotto, {10, 20, 30, 40, 50, 60}, 0, 0x0081);
    // Every wheel gets five filled numbers, so that the run on all wheels further down finds no
    // incomplete draw.
    for (auto& wheel : WeeklyData().Lotto.Drawn)
        for (TText2& n : wheel)
            n.Assign("1");
    const char* bari[5] = {"50", "10", "70", "20", "30"};
    for (int i = 0; i < 5; ++i)
        WeeklyData().Lotto.Drawn[0][size_t(i)].Assign(bari[i]);
    const char* roma[5] = {"2", "3", "4", "5", "6"};
    for (int i = 0; i < 5; ++i)
        WeeklyData().Lotto.Drawn[7][size_t(i)].Assign(roma[i]);
    const std::vector<std::string> lines = Lines(TGame::Lotto, 2);
    // Five drawn numbers make ten pairs, on two wheels, with two lines a pair: the numbers and the
    // verdict.
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0], "Bari : 10 20 ");
    EXPECT_EQ(lines[1], Padded(" SORTE MASSIMA REALIZZATA !!! "));
    // The draw is put in ascending order, 10 20 30 50 70, so 10 70 is the fourth pair and starts
    // at index 6. It is missed because 70 is not in the forecast.
    EXPECT_EQ(lines[6], "Bari : 10 70 ");
    EXPECT_EQ(lines[7], Padded(" SORTE MASSIMA MANCATA !!!    "));
    EXPECT_EQ(lines[20], "Roma :  2  3 ");

    // all wheels, whatever else is ticked: ten wheels
    NumberForecast(TGame::Lotto, {10, 20, 30, 40, 50, 60}, 0, 0x0401);
    // Bit 10 stands for all wheels and overrides the Bari bit: ten wheels, ten pairs, two lines
    // each.
    EXPECT_EQ(Lines(TGame::Lotto, 2).size(), 200u);
    // columns of six numbers cannot be checked
    NumberForecast(TGame::Lotto, {10, 20, 30, 40, 50, 60, 70}, 4, 0x0001);
    EXPECT_TRUE(Lines(TGame::Lotto, 2).empty());
    EXPECT_TRUE(BoxSaid("Non puoi effettuare il controllo errori su sistemi sviluppati più che in cinquine !"));
    // a wheel drawn incompletely
    NumberForecast(TGame::Lotto, {10, 20, 30, 40, 50, 60}, 0, 0x0001);
    // Bari is the only wheel in play, and one empty number out of five is enough to refuse it.
    WeeklyData().Lotto.Drawn[0][4].Assign("");
    EXPECT_TRUE(Lines(TGame::Lotto, 2).empty());
    EXPECT_TRUE(BoxSaid("L'estrazione inserita nei Dati Settimanali non è completa !"));
}

TEST_F(ErrorCheckTest, EnalottoTheSixAndTheFivePlusJolly)
{
    NumberForecast(TGame::Enalotto, {3, 14, 25, 36, 47, 58, 90}, 0, 0);
    const char* drawn[7] = {"58", "47", "36", "25", "14", "3", "77"};
    for (int i = 0; i < 7; ++i)
        WeeklyData().Enalotto.Drawn[size_t(i)].Assign(drawn[i]);
    std::vector<std::string> expected{Padded(" HAI FATTO \"6\" !!! ")};
    // The jolly takes the place of each of the six drawn numbers in turn, which makes six tests
    // after the one for the "6".
    for (int p = 0; p < 6; ++p)
        expected.push_back(Padded(" NON HAI FATTO \"5+1\" "));  // 77 is not played
    EXPECT_EQ(Lines(TGame::Enalotto, 2), expected);
    WeeklyData().Enalotto.Drawn[6].Assign("90");
    expected.assign(7, Padded(" HAI REALIZZATO UN \"5+1\" !!! "));
    expected[0] = Padded(" HAI FATTO \"6\" !!! ");
    EXPECT_EQ(Lines(TGame::Enalotto, 2), expected);
    // mode 1: a heading before each of the seven tests
    const std::vector<std::string> one = Lines(TGame::Enalotto, 1);
    // Seven tests of two lines each, the heading and the verdict of the forecast, the only
    // condition active.
    ASSERT_EQ(one.size(), 14u);
    EXPECT_EQ(one[0], "CONTROLLO PER IL \"6\":");
    EXPECT_EQ(one[1], Ok("Pronostico"));
    EXPECT_EQ(one[2], "CONTROLLO PER IL \"5+1\":");
    // Enalotto numbers end at 90, so 91 counts as a missing number and not as an unplayed one like
    // 77.
    WeeklyData().Enalotto.Drawn[6].Assign("91");
    EXPECT_TRUE(Lines(TGame::Enalotto, 2).empty());
    EXPECT_TRUE(BoxSaid("L'estrazione inserita nei Dati Settimanali non è completa !"));
}

}  // namespace
