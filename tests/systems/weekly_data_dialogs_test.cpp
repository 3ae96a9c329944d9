// The weekly-data dialogs of every game on the whole program: a week's data typed through the memory
// driver and checked in the record, the percentages converted, the contest file written, the
// messages of a heading left incomplete and of percentages that do not add up, the drop-down list of
// the clubs, a saved contest loaded back, and the offer to empty the directory of the generated
// column files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "systems/contest_files.h"
#include "systems/weekly_data_commands.h"
#include "systems/weekly_data_dialog.h"
#include "tests/app/program_fixture.h"
#include "tv/buf_stream.h"
#include "tv/dialog.h"
#include "tv/stream.h"
#include "ui/file_dialogs.h"
#include "ui/game_directories.h"
#include "ui/program_commands.h"
#include "ui/resources.h"

namespace {

// The scan code is in the high byte and the space character, 0x20, in the low one.
constexpr uint16_t kbSpaceBar = 0x3920;

// Text to type or a key to press.
using TInput = std::variant<const char*, uint16_t>;

// Each test builds a list of steps, hands it to Run and checks the records and files once the
// program has ended. A step that returns a condition, such as Shows or !errors.empty(), is a wait:
// the steps after it count on that condition being true.
class WeeklyDataDialogTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        // Some tests call TearDown and SetUp themselves to run several cases on one fixture
        // object, so the notes of the case before must go. The member answer is not reset here; a
        // test sets it after SetUp.
        errors.clear();
        questions.clear();
        // Saved after the base fixture has set up, and given back in TearDown before the base
        // takes its own things down.
        saved = FileDialogs();
        FileDialogs().Error = [this](const std::string& m) { errors.push_back(m); };
        FileDialogs().Ask = [this](const std::string& q) {
            questions.push_back(q);
            return answer;
        };
    }
    void TearDown() override
    {
        FileDialogs() = saved;
        ShellProgramTest::TearDown();
        // The weekly data and its flags are global, so they would otherwise reach the next test,
        // or the next case of the same one.
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
    }
    // The About box answered, the game chosen and its weekly-data dialog opened.
    std::vector<std::function<bool()>> OpenDialog(uint16_t selectGame, const char* title)
    {
        // Enter answers the About box. The game and the dialog are posted in separate steps so
        // that the switch comes first, and the last step holds back the typing until the title is
        // on the screen.
        return {Keys({kbEnter}),
                [this, selectGame] {
                    Post(selectGame);
                    return true;
                },
                [this] {
                    Post(cmWeeklyData);
                    return true;
                },
                [this, title] { return Shows(title); }};
    }
    std::function<bool()> Input(std::vector<TInput> inputs)
    {
        // The list is copied into the step because the step runs later, inside Run. The texts
        // themselves are held as pointers, so they must be literals or outlive the run. All the
        // input is queued at once.
        return [this, inputs] {
            for (const TInput& i : inputs) {
                if (std::holds_alternative<const char*>(i))
                    driver->PushText(std::get<const char*>(i));
                else
                    driver->PushKey(std::get<uint16_t>(i));
            }
            return true;
        };
    }
    // Runs the steps, then leaves the program.
    void Run(std::vector<std::function<bool()>> steps)
    {
        // Alt-X comes after the last step, so a test's own steps must already have closed the
        // dialog, by Alt-S or Esc.
        steps.push_back(Keys({kbAltX}));
        Steps(steps);
        app->Run();
    }
    int ErrorsSaying(const std::string& text) const
    {
        // Counts whole messages that are equal to the text; one that only contains it does not
        // count.
        return int(std::count(errors.begin(), errors.end(), text));
    }
    // Relies on ProgramDir ending with a slash.
    std::string ContestPath(const std::string& name) const { return Shell().ProgramDir + "CONCORSI/" + name; }

    TFileDialogs saved;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    // No is the default, so a test that does not set it never agrees to empty a directory.
    bool answer = false;
};

std::vector<TInput> Repeat(const char* text, int times)
{
    return std::vector<TInput>(size_t(times), text);
}

// Goes through the whole life of a week: typed, percentages completed, record saved, contest file
// written and the question about the column files asked.
TEST_F(WeeklyDataDialogTest, ATotocalcioWeekTypedIsSavedConvertedAndFiled)
{
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotocalcio, "Dati Settimanali Totocalcio");
    // the heading: the slashes come by themselves, each full field hands on to the next
    steps.push_back(Input({"07", "05121998", "9899", kbTab}));
    // a team typed, the next one chosen from the drop-down list by its first letters
    steps.push_back(Input({"JUVENTUS", kbDown, kbPgDn}));
    steps.push_back([this] { return Shows("ACIREALE"); });
    // "MIL" is enough to find MILAN in the list, and Enter takes it. In the result column "1"
    // fills the first field and "3" lands in the second, where it is kept as X.
    steps.push_back(Input({"MIL", kbEnter, kbTab, "13", kbTab}));
    // Four digits fill two fields, 45 and 30, and the third becomes 100 - 75 = 25. Thirteen
    // repeats cover the thirteen rows without a Tab in between.
    std::vector<TInput> technical = Repeat("4530", 13);
    technical.push_back(kbTab);
    steps.push_back(Input(technical));
    steps.push_back(Then([this] {
        // the third percentage of a row shows what is left to 100
        EXPECT_TRUE(Shows(" 45  30  25 ")) << driver->Text();
    }));
    // Here the third field becomes 100 - 80 = 20. Alt-S goes in the same queue, right after the
    // last row.
    std::vector<TInput> played = Repeat("5030", 13);
    played.push_back(kbAltS);
    steps.push_back(Input(played));
    Run(steps);

    const TWeeklyDataTotocalcioRecord& w = WeeklyData().Totocalcio;
    EXPECT_EQ(w.ContestNumber.Text(), "07");
    EXPECT_EQ(w.ContestDate.Text(), "05/12/1998");
    EXPECT_EQ(w.Season.Text(), "98/99");
    EXPECT_EQ(w.Matches[0].HomeTeam.Text(), "JUVENTUS");
    EXPECT_EQ(w.Matches[0].AwayTeam.Text(), "MILAN");
    EXPECT_EQ(w.Result[0].Text(), "1");
    EXPECT_EQ(w.Result[1].Text(), "X");
    for (size_t r = 0; r < 13; ++r) {
        EXPECT_EQ(w.TechnicalPercent[r][2].Text(), "25") << r;
        EXPECT_EQ(w.PlayedPercent[r][2].Text(), "20") << r;
    }
    // The flags are indexed by game: 1 is Totocalcio here, and the tests below read 2 for Totip, 3
    // for Enalotto, 4 for Totogol and 5 for Tris.
    EXPECT_TRUE(WeeklyDataState().TechnicalPercentagesPresent[1]);
    EXPECT_TRUE(WeeklyDataState().PlayedPercentagesPresent[1]);
    // The exact sizes pin the layout of both files, so a field added to a record or resized fails
    // here.
    EXPECT_EQ(std::filesystem::file_size(Shell().ProgramDir + "VELMAR.SET"), 4758u);
    // The name is made of the contest number and the last two digits of the year: 07 and 1998 give
    // CONC0798.
    EXPECT_EQ(std::filesystem::file_size(ContestPath("CONC0798.STC")), 618u);
    // the question names the directory that would be emptied
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], ReadyColumnFilesQuestion(GameReadySystemsDir(TGame::Totocalcio)));
    EXPECT_NE(questions[0].find("RICEVIT/ ? "), std::string::npos) << questions[0];
    EXPECT_EQ(ErrorsSaying("Numero e/o data del Concorso incompleti."), 0);
}

// A field that fills up hands on by itself, and a Tab typed after it must not skip one more field.
// The three ways of typing have to end in the same date, season and first team.
TEST_F(WeeklyDataDialogTest, TabGoesFromFieldToFieldOfTheHeadingAlsoAfterAFieldFilledUp)
{
    struct TCase {
        const char* name;
        std::vector<TInput> heading;
    };
    const TCase cases[] = {
        {"a Tab after every field, full or not", {"07", kbTab, "05121998", kbTab, "9899", kbTab}},
        {"no Tab but the last", {"07", "05121998", "9899", kbTab}},
        {"back with Shift-Tab", {"07", kbTab, kbShiftTab, "08", kbTab, "05121998", kbTab, "9899", kbTab}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs only once for the three cases, so each round clears the week left by the one
        // before.
        ClearWeeklyData();
        Start();
        std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotocalcio, "Dati Settimanali Totocalcio");
        std::vector<TInput> typed = c.heading;
        typed.push_back("JUVENTUS");
        typed.push_back(kbAltS);
        steps.push_back(Input(typed));
        Run(steps);
        const TWeeklyDataTotocalcioRecord& w = WeeklyData().Totocalcio;
        // The contest number is not compared, because the third case goes back and types 08 over
        // 07.
        EXPECT_EQ(w.ContestDate.Text(), "05/12/1998");
        EXPECT_EQ(w.Season.Text(), "98/99");
        EXPECT_EQ(w.Matches[0].HomeTeam.Text(), "JUVENTUS");
        // The application goes before the driver it draws on is taken away, and the next round
        // starts with neither.
        app.reset();
        SetDriver(nullptr);
    }
}

// The headings of the resource dialogs: Tab from "Nº" reaches the date, and Totip's year after it.
TEST_F(WeeklyDataDialogTest, TabGoesThroughTheHeadingOfTotipAndTris)
{
    struct TCase {
        const char* name;
        uint16_t game;
        const char* title;
        std::vector<TInput> heading;
    };
    // "7" leaves the number of Tris short and needs its Tab, while "0007" fills the four places
    // and moves on alone.
    const TCase cases[] = {
        {"Totip, a Tab after every field", cmSelectTotip, "Dati Settimanali Totip+", {"07", kbTab, "05121998", kbTab, "1999", kbTab}},
        {"Totip, no Tab but the last", cmSelectTotip, "Dati Settimanali Totip+", {"07", "05121998", "1999", kbTab}},
        {"Totip, back with Shift-Tab", cmSelectTotip, "Dati Settimanali Totip+",
         {"07", kbTab, kbShiftTab, "07", kbTab, "05121998", kbTab, "1999", kbTab}},
        {"Tris, a Tab after every field", cmSelectTris, "Dati Settimanali Tris", {"7", kbTab, "05121998", kbTab}},
        {"Tris, no Tab but the last", cmSelectTris, "Dati Settimanali Tris", {"0007", "05121998", kbTab}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWeeklyData();
        Start();
        std::vector<std::function<bool()>> steps = OpenDialog(c.game, c.title);
        steps.push_back(Input(c.heading));
        std::string heading;
        // The heading is read off the screen, because Esc then leaves the dialog without saving.
        // The row with " del " is the one that holds number and date. Capture by reference works
        // since Run ends within the same round of the loop.
        steps.push_back(Then([&] {
            for (int y = 0; y < 25; ++y)
                if (driver->Line(y).find(" del ") != std::string::npos) heading = driver->Line(y);
        }, {kbEsc}));
        Run(steps);
        EXPECT_NE(heading.find("05/12/1998"), std::string::npos) << heading;
        if (c.game == cmSelectTotip) {
            EXPECT_NE(heading.find("1999 "), std::string::npos) << heading;
        }
        app.reset();
        SetDriver(nullptr);
    }
}

// Reads the heading row from the screen while the dialog is open, then checks it after the program
// has ended.
TEST_F(WeeklyDataDialogTest, TheTotogolHeadingsOfMatches17To32ShowAboveTheirColumns)
{
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotogol, "Dati Settimanali Totogol");
    std::string headings;
    steps.push_back(Then([&] {
        for (int y = 0; y < 25; ++y)
            if (driver->Line(y).find("Partite") != std::string::npos) headings = driver->Line(y);
    }, {kbEsc}));
    Run(steps);
    // both halves' headings on their line: the left's, then the right's
    const size_t right = headings.find("Partite", headings.find("Partite") + 1);
    // The second "Partite" is searched from just past the first. With no heading found at all,
    // npos + 1 wraps to 0 and the search fails again, so this line catches that case too.
    ASSERT_NE(right, std::string::npos) << headings;
    // Searching from the right half on keeps the left half's own heading from satisfying the
    // check.
    EXPECT_NE(headings.find("CV  %Te %Gi", right), std::string::npos) << headings;
    // and no button's shadow among them
    EXPECT_EQ(headings.find("\xe2\x96\x80"), std::string::npos) << headings;
}

TEST_F(WeeklyDataDialogTest, PercentagesThatDoNotAddUpAreToldRowByRowAndTheWeekIsSavedAllTheSame)
{
    Start();
    // The week is put straight into the record after Start, so the dialog opens on it and nothing
    // has to be typed.
    TWeeklyDataTotocalcioRecord& w = WeeklyData().Totocalcio;
    w.ContestNumber.Assign("08");
    w.ContestDate.Assign("12/12/1998");
    w.Season.Assign("98/99");
    for (auto* rows : {&w.TechnicalPercent, &w.PlayedPercent})
        for (auto& row : *rows) {
            row[0].Assign("45");
            row[1].Assign("30");
            row[2].Assign("25");
        }
    // Only two technical rows are wrong: row 0 now adds up to 45 + 30 + 26 = 101 and row 6 to 10 +
    // 30 + 25 = 65. One message for each row makes the two expected below.
    w.TechnicalPercent[0][2].Assign("26");
    w.TechnicalPercent[6][0].Assign("10");
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotocalcio, "Dati Settimanali Totocalcio");
    // The messages of the game switch are counted and then cleared, so the count after Run is that
    // of the save alone.
    steps.push_back(Then([this] {
        // the game switch converts them too
        EXPECT_EQ(ErrorsSaying("Le Percentuali Tecniche Totocalcio sono inesatte"), 2);
        errors.clear();
    }, {kbAltS}));
    Run(steps);
    EXPECT_EQ(ErrorsSaying("Le Percentuali Tecniche Totocalcio sono inesatte"), 2);
    EXPECT_EQ(ErrorsSaying("Le Percentuali Giocate Totocalcio sono inesatte"), 0);
    // One wrong row is enough to mark the technical table as not present; the played table is
    // judged apart and stays usable.
    EXPECT_FALSE(WeeklyDataState().TechnicalPercentagesPresent[1]);
    EXPECT_TRUE(WeeklyDataState().PlayedPercentagesPresent[1]);
    EXPECT_TRUE(std::filesystem::exists(ContestPath("CONC0898.STC")));
}

// An error does not close the dialog for good: it opens again on the typed values, and Esc is the
// way out without saving.
TEST_F(WeeklyDataDialogTest, AnIncompleteHeadingShowsTheDialogAgainUntilItIsCancelled)
{
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotip, "Dati Settimanali Totip+");
    // a year of three digits
    steps.push_back(Input({"01", "01031999", "199", kbAltS}));
    // Waits for the message before looking at the screen, since the queued keys are handled only
    // as the program runs.
    steps.push_back([this] { return !errors.empty(); });
    steps.push_back(Then([this] {
        EXPECT_EQ(errors.back(), "Numero e/o data del Concorso incompleti.");
        // open again on what was typed
        EXPECT_TRUE(Shows("Dati Settimanali Totip+"));
        // What was typed is already in the record in memory, although no file has been written.
        EXPECT_EQ(WeeklyData().Totip.Year.Text(), "199");
    }, {kbEsc}));
    Run(steps);
    // A single message shows that Esc does not check the heading a second time.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Shell().ProgramDir + "VELMAR.SET")) << "nothing is saved";
}

TEST_F(WeeklyDataDialogTest, ADateThatIsNoDayOfTheCalendarShowsTheDialogAgain)
{
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotip, "Dati Settimanali Totip+");
    // Number, date and year are all complete, so only the calendar can refuse 31/02/1999.
    steps.push_back(Input({"01", "31021999", "1999", kbAltS}));
    steps.push_back([this] { return !errors.empty(); });
    steps.push_back(Then([this] {
        EXPECT_EQ(errors.back(), "Data del Concorso non valida: 31/02/1999 non esiste.");
        EXPECT_TRUE(Shows("Dati Settimanali Totip+"));
    }, {kbEsc}));
    Run(steps);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Shell().ProgramDir + "VELMAR.SET")) << "nothing is saved";
    // a leap day is one
    WeeklyData().Totip.ContestDate.Assign("29/02/2000");
    // 2000 divides by 400 and is a leap year, 1999 is not: the same day passes for Totip and
    // brings a message for Lotto.
    EXPECT_EQ(InvalidDateMessage(TGame::Totip), "");
    WeeklyData().Lotto.DrawDate.Assign("29/02/1999");
    EXPECT_NE(InvalidDateMessage(TGame::Lotto), "");
}

// The numbers drawn are the week's result: one outside 1..90, or one repeated, is told as the
// archive's draw editor tells it, and the dialog comes back; a draw not made yet is left empty.
TEST_F(WeeklyDataDialogTest, DrawnNumbersOutside1To90OrRepeatedShowTheDialogAgain)
{
    struct Case {
        uint16_t select;
        const char* title;
        std::vector<TInput> keys;
        const char* error;
    };
    // In order: 95 is above 90; only three of the seven numbers are given; 01 is both first and
    // last; the second wheel reads 11 12 13 99 15; 02 comes twice in one wheel.
    const std::vector<Case> cases = {
        {cmSelectEnalotto, "Dati Settimanali Enalotto", {"01021999", "95020304050607", kbAltS},
         "I sette numeri estratti, il jolly compreso, vanno da 1 a 90."},
        {cmSelectEnalotto, "Dati Settimanali Enalotto", {"01021999", "010203", kbAltS},
         "I sette numeri estratti, il jolly compreso, vanno da 1 a 90."},
        {cmSelectEnalotto, "Dati Settimanali Enalotto", {"01021999", "01020304050601", kbAltS},
         "Errore di numeri ripetuti nella estrazione."},
        {cmSelectLotto, "Dati Settimanali Lotto", {"05121998", "0102030405", "1112139915", kbAltS},
         "I numeri estratti vanno da 1 a 90: una ruota senza estrazione resta tutta vuota."},
        {cmSelectLotto, "Dati Settimanali Lotto", {"05121998", "0102030402", kbAltS},
         "Errore di numeri ripetuti nella estrazione."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The framework has already called SetUp and will call TearDown at the end, so taking down
        // first and setting up again keeps the pairs even and gives each case a new program.
        TearDown();
        SetUp();
        Start();
        std::vector<std::function<bool()>> steps = OpenDialog(c.select, c.title);
        steps.push_back(Input(c.keys));
        steps.push_back([this] { return !errors.empty(); });
        steps.push_back(Then([this, &c] { EXPECT_TRUE(Shows(c.title)) << "the dialog is back"; }, {kbEsc}));
        Run(steps);
        // The whole list is compared, so a second message would fail as well as a wrong one.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_FALSE(std::filesystem::exists(Shell().ProgramDir + "VELMAR.SET")) << "nothing is saved";
    }
    // the week before the draw: no number yet
    TearDown();
    SetUp();
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectEnalotto, "Dati Settimanali Enalotto");
    // Only the date is typed. All seven numbers empty is accepted, unlike the second case above,
    // where some are filled and others not.
    steps.push_back(Input({"01021999", kbAltS}));
    Run(steps);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(std::filesystem::exists(ContestPath("010299.SEN")));
}

// A full date has ten characters with its slashes; "5/12/1998" has nine because the day lacks its
// zero. The record still keeps it as typed.
TEST_F(WeeklyDataDialogTest, ALottoDrawDateOfNineCharactersIsIncomplete)
{
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectLotto, "Dati Settimanali Lotto");
    steps.push_back(Input({"5/12/1998", kbAltS}));
    steps.push_back([this] { return !errors.empty(); });
    steps.push_back(Then([this] { EXPECT_EQ(errors.back(), "Data del Concorso incompleta."); }, {kbEsc}));
    Run(steps);
    EXPECT_EQ(WeeklyData().Lotto.DrawDate.Text(), "5/12/1998");
}

// A date cut short is the program's own fault to tell, not the field's picture: the dialog comes
// back with the Part's message.
TEST_F(WeeklyDataDialogTest, AShortDateGetsTheGamesOwnMessage)
{
    struct Case {
        uint16_t game;
        const char* title;
        std::vector<TInput> heading;
        const char* message;
    };
    // Seven digits give a date of nine characters, one short. In the last case the date is whole
    // and the contest number has one digit instead of two, which gets the same message as a short
    // date.
    const Case cases[] = {
        {cmSelectLotto, "Dati Settimanali Lotto", {"1302199", kbAltS}, "Data del Concorso incompleta."},
        {cmSelectEnalotto, "Dati Settimanali Enalotto", {"1302199", kbAltS}, "Data del Concorso incompleta."},
        {cmSelectTotip, "Dati Settimanali Totip+", {"01", "1302199", kbAltS}, "Numero e/o data del Concorso incompleti."},
        {cmSelectTotip, "Dati Settimanali Totip+", {"1", kbTab, "13021999", "1999", kbAltS},
         "Numero e/o data del Concorso incompleti."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        Start();
        std::vector<std::function<bool()>> steps = OpenDialog(c.game, c.title);
        steps.push_back(Input(c.heading));
        // Ends on either outcome, so a message from the field's picture makes the checks below
        // fail instead of leaving the step waiting.
        steps.push_back([this] { return !errors.empty() || Shows("conforme"); });
        steps.push_back(Then([this, &c] {
            EXPECT_FALSE(Shows("conforme")) << driver->Text();
            // ASSERT leaves only this step, but that is enough to keep back() from an empty list.
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors.back(), c.message);
            EXPECT_TRUE(Shows(c.title));
        }, {kbEsc, kbEsc}));
        Run(steps);
    }
}

// The dialogs of the resource file make their records byte for byte.
TEST_F(WeeklyDataDialogTest, EveryResourceDialogHoldsItsRecordWhole)
{
    Start();
    struct Case {
        const char* key;
        size_t size;
    };
    for (const Case& c : {Case{"DgDatiSettTotip", TWeeklyDataTotipRecord::Size},
                          Case{"DgDatiSettEnalo", TWeeklyDataEnalottoRecord::Size},
                          Case{"DgDatiTris", TWeeklyDataTrisRecord::Size},
                          Case{"DgDatiLotto", TWeeklyDataLottoRecord::Size}}) {
        SCOPED_TRACE(c.key);
        std::unique_ptr<TDialog> d = LoadResource<TDialog>(c.key);
        ASSERT_NE(d, nullptr);
        EXPECT_NE(dynamic_cast<TWeeklyDataDialog*>(d.get()), nullptr);
        // Must hold before any data moves: GetData and SetData work on DataSize() bytes, and the
        // buffers here are c.size long.
        ASSERT_EQ(d->DataSize(), c.size);
        // every text field full of its own characters
        std::vector<uint8_t> in(c.size), out(c.size, 0);
        d->GetData(in.data());
        std::vector<uint8_t> marked = in;
        // The letters run from A to Z and start again, so byte 27 is B. No byte is zero, and
        // neighbours differ.
        for (size_t i = 0; i < marked.size(); ++i) marked[i] = uint8_t('A' + i % 26);
        d->SetData(marked.data());
        d->GetData(out.data());
        // Puts the first data back, so the comparison below is a full round trip after the fields
        // have held something else.
        d->SetData(in.data());
        // Filled with 0xEE, while in began as zeros: a byte that GetData leaves unwritten would
        // differ between the two.
        std::vector<uint8_t> again(c.size, 0xEE);
        d->GetData(again.data());
        EXPECT_EQ(again, in);
        EXPECT_NE(out, in);
    }
}

// Types a week for the four games whose dialogs come from the resource file. Each case brings its
// own check of the record and the name of its contest file.
TEST_F(WeeklyDataDialogTest, TheWeekOfEachResourceDialogIsTypedIntoItsRecord)
{
    struct Case {
        uint16_t select;
        const char* title;
        std::vector<TInput> keys;
        std::function<void()> check;
        const char* contestFile;
    };
    // The name of the contest file follows the game. Totip takes number and year (01 and 99 give
    // CONC0199), Tris its four-digit number alone, and Enalotto and Lotto day, month and year of
    // the draw (05/12/1998 gives 051298).
    const std::vector<Case> cases = {
        {cmSelectTotip, "Dati Settimanali Totip+",
         {"01", "01031999", "1999", kbTab, "2", kbTab, "4030", "4030", kbTab, "2050", kbAltS},
         [] {
             const TWeeklyDataTotipRecord& w = WeeklyData().Totip;
             EXPECT_EQ(w.Year.Text(), "1999");
             EXPECT_EQ(w.Result[0].Text(), "2");
             // Typing 40 and 30 leaves 30 for the third field. The played row gets 20 and 50,
             // which also leaves 30.
             EXPECT_EQ(w.TechnicalPercent[1][2].Text(), "30");
             EXPECT_EQ(w.PlayedPercent[0][2].Text(), "30");
             EXPECT_FALSE(WeeklyDataState().TechnicalPercentagesPresent[2]) << "ten rows are empty";
         },
         "CONC0199.STP"},
        {cmSelectEnalotto, "Dati Settimanali Enalotto",
         {"01021999", "01020304050607", kbTab, "10", "20", kbAltS},
         [] {
             const TWeeklyDataEnalottoRecord& w = WeeklyData().Enalotto;
             EXPECT_EQ(w.DrawDate.Text(), "01/02/1999");
             EXPECT_EQ(w.Drawn[0].Text(), "01");
             // Fourteen digits fill the seven fields of two, so the last pair, 07, is the seventh
             // number.
             EXPECT_EQ(w.Drawn[6].Text(), "07");
             EXPECT_EQ(w.TechnicalPercent[0].Text(), "10");
             EXPECT_EQ(w.TechnicalPercent[1].Text(), "20");
             // Two percentages are enough to mark the table as present here, while Totip above
             // needs its rows complete.
             EXPECT_TRUE(WeeklyDataState().TechnicalPercentagesPresent[3]);
         },
         "010299.SEN"},
        {cmSelectTris, "Dati Settimanali Tris",
         {"1234", "10101998", kbTab, "TROTTO", kbDown, "GRAN PREMIO", kbDown, "SAN SIRO", kbDown, "2100", kbDown,
          "16", kbTab, "05", "07", "12", "150000", kbTab, "30", "20", kbAltS},
         [] {
             const TWeeklyDataTrisRecord& w = WeeklyData().Tris;
             EXPECT_EQ(w.ContestNumber.Text(), "1234");
             EXPECT_EQ(w.ContestDate.Text(), "10/10/1998");
             EXPECT_EQ(w.RaceType.Text(), "TROTTO");
             EXPECT_EQ(w.RaceTitle.Text(), "GRAN PREMIO");
             EXPECT_EQ(w.Racecourse.Text(), "SAN SIRO");
             EXPECT_EQ(w.Distance.Text(), "2100");
             EXPECT_EQ(w.Runners.Text(), "16");
             EXPECT_EQ(w.Result[2].Text(), "12");
             EXPECT_EQ(w.Payout.Text(), "150000");
             EXPECT_EQ(w.TechnicalPercent[0][0].Text(), "30");
             EXPECT_EQ(w.TechnicalPercent[0][1].Text(), "20");
             EXPECT_TRUE(WeeklyDataState().TechnicalPercentagesPresent[5]);
         },
         "CONC1234.STR"},
        {cmSelectLotto, "Dati Settimanali Lotto",
         {"05121998", "0102030405", "1112131415", kbTab, "07", kbAltS},
         [] {
             const TWeeklyDataLottoRecord& w = WeeklyData().Lotto;
             EXPECT_EQ(w.DrawDate.Text(), "05/12/1998");
             EXPECT_EQ(w.Drawn[0][4].Text(), "05");
             // The ten digits of the first text fill wheel 0, and the next text begins in wheel 1
             // without a Tab.
             EXPECT_EQ(w.Drawn[1][0].Text(), "11");
             EXPECT_EQ(w.TechnicalPercent[0].Text(), "07");
         },
         "051298.SLO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        Start();
        std::vector<std::function<bool()>> steps = OpenDialog(c.select, c.title);
        steps.push_back(Input(c.keys));
        Run(steps);
        // The record outlives the program's run and is cleared only by TearDown, so it can be
        // checked here.
        c.check();
        EXPECT_TRUE(std::filesystem::exists(ContestPath(c.contestFile)));
        EXPECT_EQ(ErrorsSaying("Numero e/o data del Concorso incompleti."), 0);
        EXPECT_EQ(ErrorsSaying("Data del Concorso incompleta."), 0);
    }
}

// The clubs of the list can be longer than the field: the chosen one is kept as its first ten
// characters, CASTROVILL.
TEST_F(WeeklyDataDialogTest, TotogolTakesTheFirstTenCharactersOfAClubAndTheWinningBoxes)
{
    Start();
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotogol, "Dati Settimanali Totogol");
    steps.push_back(Input({"03", "05121998", "9899", kbTab, kbPgDn}));
    steps.push_back([this] { return Shows("ACIREALE"); });
    // After the first match a Tab leads to the right half, so LAZIO becomes the home team of index
    // 16, match 17. The spaces then tick the winning boxes, two in the first group and one in the
    // second.
    steps.push_back(Input({"CASTRO", kbEnter, kbDown, "INTER", kbTab, "LAZIO", kbTab, kbSpaceBar, kbSpaceBar, kbTab,
                           kbSpaceBar, kbTab, "10", "20", kbAltS}));
    Run(steps);
    const TWeeklyDataTotogolRecord& w = WeeklyData().Totogol;
    EXPECT_EQ(w.Matches[0].HomeTeam.Text(), "CASTROVILL");
    EXPECT_EQ(w.Matches[0].AwayTeam.Text(), "INTER");
    EXPECT_EQ(w.Matches[16].HomeTeam.Text(), "LAZIO");
    // Each box is a bit. Two spaces in a row tick the first two boxes, 1 + 2 = 3, so a space also
    // moves on to the next box. The second group has its own word.
    EXPECT_EQ(w.WinningLow, 0x0003);
    EXPECT_EQ(w.WinningHigh, 0x0001);
    EXPECT_EQ(w.TechnicalPercent[0].Text(), "10");
    EXPECT_EQ(w.TechnicalPercent[1].Text(), "20");
    EXPECT_TRUE(WeeklyDataState().TechnicalPercentagesPresent[4]);
    // No played percentage was typed, so that table stays marked as not present.
    EXPECT_FALSE(WeeklyDataState().PlayedPercentagesPresent[4]);
    EXPECT_EQ(std::filesystem::file_size(ContestPath("CONC0398.STG")), 1304u);
}

// Loads first a file that is too short, then a good one, in the same open dialog. The first must
// leave dialog and record as they were and still allow another try.
TEST_F(WeeklyDataDialogTest, ASavedContestIsLoadedIntoTheDialogAndAShortOneChangesNothing)
{
    Start();
    std::filesystem::create_directories(Shell().ProgramDir + "CONCORSI");
    // A local record, not the global one, so that what the dialog shows later can only have come
    // from the file.
    TWeeklyData contest{};
    contest.Totip.ContestNumber.Assign("05");
    contest.Totip.ContestDate.Assign("07/02/1999");
    contest.Totip.Year.Assign("1999");
    contest.Totip.Result[3].Assign("X");
    {
        // The block ends the stream's life, so the file is written out and closed before the
        // dialog reads it.
        TBufStream s(ContestPath("CONC0599.STP"), stCreate, 1024);
        WriteContestRecord(s, TGame::Totip, contest);
    }
    std::vector<uint8_t> shortFile(200, 0);
    std::ofstream(ContestPath("CORTO.STP"), std::ios::binary).write(reinterpret_cast<char*>(shortFile.data()), 200);

    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectTotip, "Dati Settimanali Totip+");
    steps.push_back(Input({kbAltR}));
    steps.push_back([this] { return Shows("Carica un Concorso"); });
    steps.push_back(Input({"CORTO.STP", kbEnter}));
    // The failed load leaves the weekly-data dialog open; the Alt-R given to the next step opens
    // the file box again.
    steps.push_back([this] { return !errors.empty(); });
    steps.push_back(Then([this] { EXPECT_EQ(errors.back(), "Errore caricando il file scelto."); }, {kbAltR}));
    steps.push_back([this] { return Shows("Carica un Concorso"); });
    steps.push_back(Input({"CONC0599.STP", kbEnter}));
    // Both conditions are needed: the file box must be gone, and the date of the contest must have
    // reached the dialog's field.
    steps.push_back([this] { return !Shows("Carica un Concorso") && Shows("07/02/1999"); });
    steps.push_back(Then([this] {
        // only the dialog holds the contest until it is saved
        EXPECT_EQ(WeeklyData().Totip.ContestNumber.Text(), "");
    }, {kbAltS}));
    Run(steps);
    EXPECT_EQ(WeeklyData().Totip.ContestNumber.Text(), "05");
    EXPECT_EQ(WeeklyData().Totip.Result[3].Text(), "X");
    // Exactly one error: the short file's. The good file loaded without a message.
    EXPECT_EQ(ErrorsSaying("Errore caricando il file scelto."), 1);
}

// Runs the same save twice, answering no and then yes, and looks at which files are left in the
// directory.
TEST_F(WeeklyDataDialogTest, TheGeneratedColumnFilesAreDeletedOnlyWhenTheUserSaysSo)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        TearDown();
        SetUp();
        // Set after SetUp and before the program runs, as the Ask hook reads it at the moment of
        // the question.
        answer = yes;
        Start();
        const std::string ready = GameReadySystemsDir(TGame::Lotto);
        // With an empty name the two files would be made in the current directory, so the case
        // stops here.
        ASSERT_FALSE(ready.empty());
        std::filesystem::create_directories(ready);
        std::ofstream(ready + "RID1.SCH") << "x";
        std::ofstream(ready + "PROVA.TXT") << "x";
        // The date is enough for Lotto to be saved, so Alt-S can be the only key.
        WeeklyData().Lotto.DrawDate.Assign("05/12/1998");
        std::vector<std::function<bool()>> steps = OpenDialog(cmSelectLotto, "Dati Settimanali Lotto");
        steps.push_back(Keys({kbAltS}));
        Run(steps);
        ASSERT_EQ(questions.size(), 1u);
        // RID1.SCH goes on yes and stays on no. PROVA.TXT stays in both cases, so only the column
        // files are emptied out, not the whole directory.
        EXPECT_EQ(std::filesystem::exists(ready + "RID1.SCH"), !yes);
        EXPECT_TRUE(std::filesystem::exists(ready + "PROVA.TXT"));
    }
}

// With no directory there is nothing to empty, so the save ends without a question and the contest
// file is still written.
TEST_F(WeeklyDataDialogTest, WithoutTheDirectoryOfGeneratedColumnFilesNothingIsAsked)
{
    Start();
    // Removed after Start, so that the directory is missing when the save looks for it, even if
    // starting the program made it.
    std::filesystem::remove_all(GameReadySystemsDir(TGame::Enalotto));
    WeeklyData().Enalotto.DrawDate.Assign("05/12/1998");
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectEnalotto, "Dati Settimanali Enalotto");
    steps.push_back(Keys({kbAltS}));
    Run(steps);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(std::filesystem::exists(ContestPath("051298.SEN")));
}

// A week that could not be saved is not gone on with: no question of the generated column files.
TEST_F(WeeklyDataDialogTest, AFailedSaveAsksNothingMore)
{
    Start();
    const std::string ready = GameReadySystemsDir(TGame::Lotto);
    std::filesystem::create_directories(ready);
    std::ofstream(ready + "RID1.SCH") << "x";
    // a directory where VELMAR.SET must be written: the file cannot be made
    std::filesystem::create_directories(Shell().ProgramDir + "VELMAR.SET/x");
    // Yes on purpose: if the question came after all, RID1.SCH would be deleted and the last check
    // would fail too.
    answer = true;
    WeeklyData().Lotto.DrawDate.Assign("05/12/1998");
    std::vector<std::function<bool()>> steps = OpenDialog(cmSelectLotto, "Dati Settimanali Lotto");
    steps.push_back(Keys({kbAltS}));
    Run(steps);
    // Stops the test here when there is no message, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with these words; the rest of it is left open.
    EXPECT_EQ(errors[0].rfind("Non posso creare ", 0), 0u) << errors[0];
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(std::filesystem::exists(ready + "RID1.SCH"));
}

}  // namespace
