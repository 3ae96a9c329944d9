// The studies of the season archives through the whole program on the memory driver, as the menus
// give their commands: every Totocalcio and Totogol study opens on its table and closes with Esc, the
// summary asks for its season, the percentages are shown, and a missing archive, a wrong interval,
// an interval without contests and a season the archive lacks are told.
#include <gtest/gtest.h>

#include <map>

#include "archives/archive_messages.h"
#include "archives/season_studies_frame.h"
#include "archives/season_studies_totogol.h"
#include "archives/study_ranges.h"
#include "archives/study_settings.h"
#include "ui/program_commands.h"
#include "tests/app/program_fixture.h"
#include "tests/archives/archive_fixture.h"
#include "tests/archives/season_studies_fixture.h"
#include "tv/codepage.h"

namespace {

// Runs the real program with the archive messages sent into lists instead of dialogs, so a test
// can compare which were told and in what order. A test puts its archives in place, collects steps
// and then calls Run; the flags its steps set are read after Run returns.
class SeasonStudyCommandsTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        // The handlers are shared by the whole process, so they are kept before being replaced.
        saved = ArchiveMessages();
        ArchiveMessages().Error = [this](const std::string& t) { errors.push_back(t); };
        ArchiveMessages().Inform = [this](const std::string& t) { informed.push_back(t); };
        ArchiveMessages().Ask = [](const std::string&) { return false; };
    }
    void TearDown() override
    {
        // The replacements hold this. Left in place, they would point to a destroyed fixture when
        // the next test, or any later code, gives a message.
        ArchiveMessages() = saved;
        ShellProgramTest::TearDown();
    }
    // Puts Enter and the choice of the game before the caller's steps and Alt-X after them.
    // Without that last key the program would not end and app->Run() would not return.
    void Run(TGame game, std::vector<std::function<bool()>> steps)
    {
        steps.insert(steps.begin(), {Keys({kbEnter}), [this, game] {
                                         Send(SelectGameCommand(game));
                                         return true;
                                     }});
        steps.push_back(Keys({kbAltX}));
        Steps(std::move(steps));
        app->Run();
    }
    // The command, then what its window shows, then Esc.
    void Opens(std::vector<std::function<bool()>>& steps, uint16_t command, std::function<void()> check)
    {
        // The command has a step to itself and the check comes in the next one, so the window has
        // been opened by the time its contents are looked at.
        steps.push_back([this, command] {
            Send(command);
            return true;
        });
        steps.push_back(Then(std::move(check), {kbEsc}));
    }
    void PutArchive(TGame game, const TArchive& a)
    {
        // The archive is the file named after the game's DirName, with the extension .CON, in the
        // test's home directory.
        PutFileBytes(home + "/" + std::string(GameFacts(game).DirName) + ".CON", a.Bytes());
    }
    std::vector<std::string> errors, informed;
    TArchiveMessages saved;
};

// The same eight contests as in the test of the studies alone, so the lines worked out there can
// be looked for on the screen here.
TArchive SmallTotocalcioArchive()
{
    return ArchiveOf(TGame::Totocalcio, {SignResult(1998, 1, "1111111111111"), SignResult(1998, 2, "1X21X21X21X21"),
                                         SignResult(1999, 1, "1111XXXX22221"), SignResult(1999, 2, "-------------"),
                                         SignResult(1999, 3, "X1X1X1X1X1X1X"), SignResult(2000, 1, "1X2222XX11X2-"),
                                         SignResult(2000, 2, "22X1X12XX1122"), SignResult(2000, 3, "1X21X21X21X21")});
}

TEST_F(SeasonStudyCommandsTest, EveryTotocalcioStudyOpensOnItsTableAndClosesWithEsc)
{
    Start(100, 30);
    PutArchive(TGame::Totocalcio, SmallTotocalcioArchive());
    const std::map<uint16_t, const char*> titles = {
        {6003, "Caselle dei Segni"},        {6004, "Numero dei Segni"},         {6005, "Formule dei Segni"},
        {6007, "Formule C-P-D"},            {6008, "Consecutività Individuali"}, {6009, "Consecutività Globali"},
        {6010, "Interruzioni in Generale"}, {6011, "Interruzioni in Particolare"}, {6013, "Simmetrie in Generale"},
        {6014, "Simmetrie in Particolare"}, {6015, "Paralleli in Generale"},    {6016, "Paralleli in Particolare"},
        {6017, "Simmetrie + Paralleli"},    {6018, "Centro di Convergenza"},    {6019, "Bracci di Convergenza"},
        {6020, "Ripetizioni"},              {6021, "Gruppi Pari e Dispari"},    {6022, "Gruppi per Segno"},
        {6023, "Lunghezza dei Gruppi"},     {6025, "Accoppiate Monotermine"},   {6026, "Accoppiate Bitermini"},
        {6027, "Accoppiate Uguali"},        {6028, "Terzine Monotermine"},      {6029, "Terzine Bitermini"},
        {6030, "Terzine Tritermini"},       {6031, "Terzine Uguali"},           {6032, "Quartine Monotermine"},
        {6033, "Quartine Bitermini"},       {6034, "Quartine Tritermini"},      {6035, "Quartine Uguali"},
    };
    // The steps write into these maps by reference while Run is under way, so they must be
    // declared in the same scope and outlive it. A step that never ran leaves no entry, which the
    // reading below turns into false and a failure.
    std::map<uint16_t, bool> opened, closed;
    std::vector<std::function<bool()>> steps;
    for (const auto& [command, title] : titles) {
        // command and title are captured with initialisers because they are structured bindings,
        // which C++17 does not let a lambda capture by name.
        Opens(steps, command, [this, &opened, command = command, title = title] { opened[command] = Shows(title); });
        // Looks again in a step after the Esc: a window that stayed open would still show its
        // title.
        steps.push_back(Then([this, &closed, command = command, title = title] { closed[command] = !Shows(title); }));
    }
    bool counts = false, formulas = false, boxes = false;
    // These studies are opened a second time to check their figures as well as their titles.
    Opens(steps, 6004, [&] { counts = Shows("  1 (  0)   6    6  0.9") && Shows("Fre (Att) Rit  Max NCic"); });
    Opens(steps, 6005, [&] { formulas = Shows("5-4-4 :   3 (  1)    0    4  0.0") && Shows("Formula  Fre (Att)"); });
    Opens(steps, 6003, [&] { boxes = Shows(" 1)    5    1    1  71 14 14   2  0  1   0  3  1"); });
    Run(TGame::Totocalcio, steps);
    for (const auto& [command, title] : titles) {
        EXPECT_TRUE(opened[command]) << title;
        EXPECT_TRUE(closed[command]) << title << " stays after Esc";
    }
    EXPECT_TRUE(counts);
    EXPECT_TRUE(formulas);
    EXPECT_TRUE(boxes);
    // front() on an empty list would be undefined, but gtest evaluates the streamed text only when
    // the expectation fails, and then the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(informed.empty()) << informed.front();
}

TEST_F(SeasonStudyCommandsTest, EveryTotogolStudyOpensWithItsTitle)
{
    Start(100, 30);
    PutArchive(TGame::Totogol, ArchiveOf(TGame::Totogol, {TotogolResult(1998, 20, {1, 2, 3, 4, 5, 6, 7, 8}),
                                                          TotogolResult(1999, 1, {2, 4, 6, 8, 10, 12, 14, 16}),
                                                          TotogolResult(2000, 1, {1, 5, 9, 13, 17, 21, 25, 29})}));
    // A run of consecutive commands whose kinds are consecutive too, kind being that of the first
    // command.
    struct KindRun {
        uint16_t first, last;
        uint8_t kind;
    };
    // The commands are not in the order of the kinds, but together the runs cover the kinds 1 to
    // 44 without gap or overlap: 6325 to 6328 are 3 to 6, and 6305 to 6311 go on from 7 to 13.
    const KindRun runs[] = {{6303, 6303, 1},  {6304, 6304, 2},  {6325, 6328, 3},  {6305, 6311, 7},  {6329, 6336, 14},
                        {6312, 6324, 22}, {6301, 6301, 35}, {6302, 6302, 36}, {6338, 6345, 37}};
    std::map<uint8_t, bool> opened;
    std::vector<std::function<bool()>> steps;
    for (const KindRun& r : runs)
        for (uint16_t c = r.first; c <= r.last; ++c) {
            // Command 6327, for example, is the third of its run and has the kind 3 + 2 = 5.
            const uint8_t kind = uint8_t(r.kind + (c - r.first));
            Opens(steps, c, [this, &opened, kind] {
                // The titles are stored in code page 437, while Shows is given UTF-8.
                opened[kind] = Shows(Cp437ToUtf8(TotogolStudyTitle(kind)).c_str()) && Shows("Fre (Att)  Rit NCic");
            });
        }
    bool sums = false;
    // 36 is the sum 1 + 2 + ... + 8 of the first contest. It was out once in three contests and is
    // 2 back, and 2 / 3 gives the 0.7.
    Opens(steps, 6305, [&] { sums = Shows(" 36 :    1 (  0)    2  0.7 (  2)    1"); });
    Run(TGame::Totogol, steps);
    // Goes up to the program's own number of kinds, so a kind added there without a command in the
    // runs above fails here.
    for (uint8_t kind = 1; kind <= TotogolStudyKinds; ++kind) EXPECT_TRUE(opened[kind]) << "kind " << int(kind);
    EXPECT_TRUE(sums);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SeasonStudyCommandsTest, TheSummaryAsksForItsSeasonAndTellsOneTheArchiveLacks)
{
    Start(100, 30);
    PutArchive(TGame::Totocalcio, SmallTotocalcioArchive());
    TArchive tris(TGame::Tris);
    TTrisArchiveRecord r;
    r.Contest = 15;
    r.Horses = {7, 3, 12};
    tris.PutTris(0, r);
    PutArchive(TGame::Tris, tris);
    bool season = false, proposed = false, trisLine = false;
    std::vector<std::function<bool()>> steps;
    steps.push_back([this] {
        Send(6036);
        return true;
    });
    // Four Backspaces clear the four digits of the proposed year before the next step types
    // another.
    steps.push_back(Then([&] { proposed = Shows("2000"); }, {kbBack, kbBack, kbBack, kbBack}));
    steps.push_back([this] {
        driver->PushText("1999");
        driver->PushKey(kbEnter);
        return true;
    });
    // The second contest of 99/00 has no sign and is listed all the same, with 000.
    steps.push_back(Then([&] { season = Shows(" 1-99 :│5") && Shows(" 2-99 :│000") && Shows("CN-ST :│Num│"); }, {kbEsc}));
    steps.push_back([this] {
        // Two dialogs one after the other: the first gets 1990, a season the archive lacks, and
        // the second is left with Esc. The single message expected at the end shows that leaving
        // the dialog tells nothing.
        Send(6036);
        for (int i = 0; i < 4; ++i) driver->PushKey(kbBack);
        driver->PushText("1990");
        driver->PushKey(kbEnter);
        Send(6036);
        driver->PushKey(kbEsc);
        return true;
    });
    steps.push_back([this] {
        Send(SelectGameCommand(TGame::Tris));
        // No season is typed for Tris: its summary opens straight away.
        Send(6036);
        return true;
    });
    // For the horses 7, 3 and 12 the line has their sum 22, their product 252 and the differences
    // 4, 5 and 9.
    steps.push_back(Then([&] { trisLine = Shows("  15 :│  7  3 12 │ D-D-P │ D - C - C │22 │  252 │122│  4  5  9 │"); },
                         {kbEsc}));
    Run(TGame::Totocalcio, steps);
    EXPECT_TRUE(proposed) << "the archive's last season is proposed";
    EXPECT_TRUE(season);
    EXPECT_TRUE(trisLine);
    EXPECT_EQ(errors, std::vector<std::string>{"La Stagione indicata non esiste."});
}

TEST_F(SeasonStudyCommandsTest, ThePercentagesAreShown)
{
    Start(100, 30);
    TArchive a(TGame::Totocalcio);
    const char round[] = {'1', 'X', '2'};
    for (int i = 0; i < 13; ++i) {
        std::string signs = "1111111111111";
        // Match 2 goes through 1, X and 2 in turn, which over thirteen contests gives five 1s,
        // four Xs and four 2s; the other matches are always 1.
        signs[1] = round[i % 3];
        a.PutSeason(a.Count(), SignResult(1999, 1 + i, signs));
    }
    PutArchive(TGame::Totocalcio, a);
    bool shown = false;
    std::vector<std::function<bool()>> steps;
    // Plain shares of match 2 would be 38, 31 and 31, so 36 34 30 pins down figures that are not
    // simple frequencies. Match 1, with a single sign, gives 100 and two zeros.
    Opens(steps, 6037, [&] { shown = Shows(" 2) 36 34 30") && Shows(" 1) 100  0  0") && Shows("Percentuali Statistiche"); });
    Run(TGame::Totocalcio, steps);
    EXPECT_TRUE(shown);
}

TEST_F(SeasonStudyCommandsTest, AMissingArchiveAWrongIntervalAndAnEmptyOneAreTold)
{
    Start(100, 30);
    std::vector<std::function<bool()>> steps;
    // No archive has been written yet, so a table, the summary and the percentages must each tell
    // that it cannot be loaded.
    steps.push_back([this] {
        Send(6004);
        Send(6036);
        Send(6037);
        return true;
    });
    steps.push_back([this] {
        // The file is written while the program is running, and the next command must find it: the
        // studies cannot rely on what was there at the start.
        PutArchive(TGame::Totocalcio, SmallTotocalcioArchive());
        // A well-formed interval, but later than 2000/01, the last season held. It is told as
        // information and not as an error.
        SetStudyInterval(TGame::Totocalcio, {"05/06", "10/11"});
        Send(6004);
        return true;
    });
    steps.push_back([this] {
        // The first season has its years the wrong way round and comes with an earlier end, which
        // must be refused as an error and not taken for an interval without contests.
        SetStudyInterval(TGame::Totocalcio, {"99/98", "98/99"});
        Send(6004);
        return true;
    });
    Run(TGame::Totocalcio, steps);
    // The order matters: three failures to load from the first step, then the wrong interval from
    // the last one.
    EXPECT_EQ(errors, (std::vector<std::string>{CannotLoadArchiveMessage, CannotLoadArchiveMessage,
                                                 CannotLoadArchiveMessage, InvalidIntervalMessage()}));
    EXPECT_EQ(informed, std::vector<std::string>{NothingToStudyMessage()});
}

}  // namespace
