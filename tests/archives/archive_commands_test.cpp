// The archive commands of the whole program on the memory driver, as a user reaches them from the
// menus: results entered, changed and removed in each kind of archive, the archive saved whole and
// its column file written again after every change, the wrong values told, a failed save that keeps
// the archive, and the viewers' lists on the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "archives/archive_export.h"
#include "archives/archive_file.h"
#include "archives/archive_messages.h"
#include "archives/season_results.h"
#include "archives/study_ranges.h"
#include "core/column_file.h"
#include "core/run_records.h"
#include "tests/app/program_fixture.h"
#include "tests/archives/archive_fixture.h"
#include "tv/codepage.h"
#include "ui/program_commands.h"

namespace {

// Fixture that drives the archive commands through their dialogs and then judges them by the files
// left on disk. Messages and questions go into vectors instead of boxes on the screen, so a test
// can compare them in order and no box waits for a key. A test puts its archive files in place
// after Start(), plays its steps with Run() and reads the outcome back with Stored() and
// ExportedColumns().
class ArchiveCommandsTest : public ShellProgramTest {
protected:
    // The hooks are shared by the whole program and the recorders capture this, so the previous
    // ones are copied first for TearDown() to put back.
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        saved = ArchiveMessages();
        savedSink = ArchiveSinkOpener();
        ArchiveMessages().Error = [this](const std::string& t) { errors.push_back(t); };
        ArchiveMessages().Inform = [this](const std::string& t) { informed.push_back(t); };
        ArchiveMessages().Ask = [this](const std::string& q) {
            questions.push_back(q);
            return answerYes;
        };
    }
    // The hooks go back before the base class takes the rest down; left in place, they would refer
    // to a destroyed fixture in the next test.
    void TearDown() override
    {
        ArchiveMessages() = saved;
        ArchiveSinkOpener() = savedSink;
        ShellProgramTest::TearDown();
    }
    // Runs the program on the steps after the About box and the switch to game.
    void Run(TGame game, std::vector<std::function<bool()>> steps)
    {
        // Enter closes the About box. The switch is a step of its own ahead of the caller's steps,
        // because the archive commands carry no game and work on the current one.
        steps.insert(steps.begin(), {Keys({kbEnter}), [this, game] {
                                         Send(SelectGameCommand(game));
                                         return true;
                                     }});
        // Alt-X as the last step ends app->Run(), so the checks that follow Run() in a test see
        // the final files and messages.
        steps.push_back(Keys({kbAltX}));
        Steps(std::move(steps));
        app->Run();
    }
    // A command, then the texts typed into its dialogs, field after field (a Tab between two, an
    // Enter after each dialog's last): {{"1", "1999"}, {"1X2..."}}.
    std::function<bool()> Typed(uint16_t command, std::vector<std::vector<std::string>> dialogs)
    {
        // Command and texts are captured by value: the step is played inside app->Run(), when the
        // arguments of this call are already gone.
        return [this, command, dialogs] {
            Send(command);
            for (const auto& fields : dialogs) {
                // The keys for all the dialogs are queued in one go and each dialog takes its
                // share up to its Enter, so the lists must match the dialogs and fields that the
                // command really opens.
                for (size_t i = 0; i < fields.size(); ++i) {
                    if (i > 0) driver->PushKey(kbTab);
                    driver->PushText(fields[i]);
                }
                driver->PushKey(kbEnter);
            }
            return true;
        };
    }
    // A command, then keys and texts typed into its dialogs: "\t" is Tab, "\n" Enter, "\x1B" Esc,
    // anything else typed as it stands (a field that fills up hands the focus on by itself).
    std::function<bool()> Input(uint16_t command, std::vector<std::string> tokens)
    {
        return [this, command, tokens] {
            // Command 0 sends nothing: the tokens then go to the dialog that the step before left
            // open, as when Esc leaves one that refused its values.
            if (command) Send(command);
            for (const std::string& t : tokens) {
                // Tokens are compared whole, so "\t" is a key just when it stands alone; inside a
                // longer text it would go to PushText with the rest.
                if (t == "\t") driver->PushKey(kbTab);
                else if (t == "\n") driver->PushKey(kbEnter);
                else if (t == "\x1B") driver->PushKey(kbEsc);
                else driver->PushText(t);
            }
            return true;
        };
    }
    std::string ArchiveFile(TGame game) const { return home + "/" + std::string(GameFacts(game).DirName) + ".CON"; }
    std::string ColumnFile(TGame game) const
    {
        // Lotto has an empty column file name, so for it this path would stop at the directory;
        // the Lotto test spells out a file name instead.
        return home + "/" + std::string(GameFacts(game).DirName) + "/COLONNE/" + ArchiveColumnFileName(game);
    }
    TArchive Stored(TGame game) const
    {
        TArchive a;
        // EXPECT rather than ASSERT, which GoogleTest does not allow in a function that returns a
        // value. A failed load is reported but the test goes on, which is why the callers assert
        // Count() before they read records.
        EXPECT_EQ(LoadArchive(ArchiveFile(game), game, a), TArchiveLoad::Loaded);
        return a;
    }
    uint32_t ExportedColumns(TGame game) const
    {
        const std::vector<uint8_t> bytes = FileBytesOf(ColumnFile(game));
        // The trailer is the last ColumnFileTrailerSize bytes. Shorter content counts as 0
        // columns, as the subtraction below would otherwise point before the buffer.
        if (bytes.size() < ColumnFileTrailerSize) return 0;
        return DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize>(
                                 bytes.data() + bytes.size() - ColumnFileTrailerSize, ColumnFileTrailerSize))
            .ColumnCount;
    }
    std::vector<std::string> errors, informed, questions;
    // Looked up when a question is asked, so a step can change the answer between two commands of
    // the same run.
    bool answerYes = true;
    TArchiveMessages saved;
    TArchiveSinkOpener savedSink;
};

// Six commands leave three records: 1/1999, entered and then changed, 1/2000 and 2/2000. Contest
// 2/1999 is entered and removed again.
TEST_F(ArchiveCommandsTest, TotocalcioResultsAcrossTheCenturyAreEnteredChangedAndRemoved)
{
    Start();
    Run(TGame::Totocalcio, {
                               Typed(cmUpdateArchive, {{"1", "1999"}, {"1X2.1X2.1X2.1X21"}}),
                               Typed(cmUpdateArchive, {{"2", "1999"}, {"111.111.111.1111"}}),
                               Typed(cmUpdateArchive, {{"1", "00"}, {"222.222.222.2222"}}),  // 2000/01
                               Typed(cmUpdateArchive, {{"2", "2000"}, {"XXX.XXX.XXX.XX-X"}}),
                               Typed(cmUpdateArchive, {{"1", "1999"}, {"222.111.XXX.1111"}}),  // changed in place
                               Typed(cmDeleteFromArchive, {{"2", "1999"}}),
                           });
    // One question for six commands: the file is missing only at the first, and neither the change
    // in place nor the removal asks anything.
    EXPECT_EQ(questions, std::vector<std::string>{CreateArchiveQuestion("TOTOCALC.CON")});
    EXPECT_TRUE(errors.empty()) << errors.front();
    const TArchive a = Stored(TGame::Totocalcio);
    ASSERT_EQ(a.Count(), 3u);
    // Three masks for the signs 1, X and 2, with bit 0 for the first match. From 222.111.XXX.1111
    // the 2s of matches 1-3 give 0x0007, the Xs of 7-9 give 0x01C0, and the 1s of 4-6 and 10-13
    // give 0x0038 + 0x1E00 = 0x1E38.
    EXPECT_EQ(a.Season(0), Season(1999, 1, {0x1E38, 0x01C0, 0x0007}));
    EXPECT_EQ(a.Season(1), Season(2000, 1, {0, 0, 0x1FFF}));
    // The year 2000 is kept as 0, yet its record must stay behind the one of 1999; ordering by the
    // plain byte would put it first.
    EXPECT_EQ(a.Bytes()[8], 0);  // the season byte of 2000/01
    // The dash at match 12 leaves bit 11 clear in all three masks: 0x1FFF - 0x0800 = 0x17FF.
    EXPECT_EQ(a.Season(2), Season(2000, 2, {0, 0x17FF, 0}));
    // the column file follows every change, the removal too; the result with a match without sign
    // is left out of it
    EXPECT_EQ(ExportedColumns(TGame::Totocalcio), 2u);
}

TEST_F(ArchiveCommandsTest, WrongContestsSeasonsAndBoxesAreToldAndChangeNothing)
{
    Start();
    // Contest 1 of 2025 is the only one stored, which decides the answers below: contest 4 lacks 2
    // and 3 before it, contest 3 cannot be removed, and 2026 has no contest to remove.
    PutFileBytes(ArchiveFile(TGame::Totogol), SeasonArchive(TGame::Totogol, {Season(2025, 1, {0x00FF, 0, 0})}).Bytes());
    const std::vector<uint8_t> before = FileBytesOf(ArchiveFile(TGame::Totogol));
    // "111" needs no Tab because it fills its field, while the shorter contest numbers are
    // followed by one.
    Run(TGame::Totogol, {
                            Input(cmUpdateArchive, {"111", "2025", "\n"}),
                            Input(cmUpdateArchive, {"2", "\t", "1890", "\n"}),
                            Input(cmUpdateArchive, {"4", "\t", "2025", "\n"}),
                            // contest 1 of 2026 starts empty: seven boxes, told, then Esc
                            Input(cmUpdateArchive, {"1", "\t", "2026", "\n", "01", "02", "03", "04", "05", "06", "07", "\n"}),
                            Input(0, {"\x1B"}),
                            // eight boxes out of order: told, then Esc
                            Input(cmUpdateArchive,
                                  {"1", "\t", "2026", "\n", "03", "02", "04", "05", "06", "07", "08", "09", "\n"}),
                            Input(0, {"\x1B"}),
                            Input(cmDeleteFromArchive, {"3", "\t", "2025", "\n"}),
                            Input(cmDeleteFromArchive, {"1", "\t", "2026", "\n"}),
                        });
    // Seven wrong entries, seven messages in the order of the steps, so a missing or extra message
    // shows which entry went wrong. The Totogol text comes twice, for too few boxes and for boxes
    // out of order.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Numero di concorso non valido.", "Numero di stagione non valido.",
                          "Mancano dei concorsi precedenti.", TotogolResultMessage(), TotogolResultMessage(),
                          "Concorso non inserito", "Non puoi cancellare una stagione ancora non inserita."}));
    // Comparing whole files also catches a record that was added and taken out again with a trace
    // left behind.
    EXPECT_EQ(FileBytesOf(ArchiveFile(TGame::Totogol)), before);
}

TEST_F(ArchiveCommandsTest, TheTrisArchiveTakesItsHorsesAndPayout)
{
    Start();
    TArchive tris(TGame::Tris);
    // With 2999 stored, 3000 is the next contest. Once 2999 is removed, 3000 moves to index 0,
    // where the checks look for it.
    tris.PutTris(0, {2999, {1, 2, 3}, 0, 0});
    PutFileBytes(ArchiveFile(TGame::Tris), tris.Bytes());
    // The second 07 is refused and the dialog stays open; the next step moves on by one field with
    // Tab, types 08 over it and confirms the other values as they were.
    Run(TGame::Tris, {
                         // the next contest starts from the last one's values: a horse twice is told
                         Input(cmUpdateArchive, {"3000", "\n", "07", "07", "09", "GALOPPO", "\t", "120000", "\n"}),
                         Input(0, {"\t", "08", "\n"}),
                         Input(cmDeleteFromArchive, {"2999", "\n"}),
                     });
    EXPECT_EQ(errors, std::vector<std::string>{"Lo stesso cavallo non può occupare due posti della Tris."_cp});
    const TArchive a = Stored(TGame::Tris);
    ASSERT_EQ(a.Count(), 1u);
    // GALOPPO is stored as 1 and the payout in thousands, so the 120000 typed becomes 120.
    EXPECT_EQ(a.Tris(0), (TTrisArchiveRecord{3000, {7, 8, 9}, 1, 120}));
    EXPECT_EQ(ExportedColumns(TGame::Tris), 1u);
}

TEST_F(ArchiveCommandsTest, DrawsAreEnteredInDateOrderAndTheLastOneRemovedOnlyWhenConfirmed)
{
    Start();
    // Draws 999 and 1000 are stored. The steps add a third on 3/1/2026, change the first, and then
    // try the removal twice, refused and confirmed, which brings the count back to two.
    PutFileBytes(ArchiveFile(TGame::Enalotto),
                 DrawArchive(TGame::Enalotto, {Draw(27, 12, 2025, 999, 150, {1, 2, 3, 4, 5, 6, 7}),
                                               Draw(30, 12, 2025, 1000, 151, {8, 9, 10, 11, 12, 13, 14})})
                     .Bytes());
    Run(TGame::Enalotto, {
                             // a date before the last draw that is not stored is told; Esc leaves
                             Input(cmUpdateArchive, {"29/12/2025", "\n"}),
                             Input(0, {"\x1B"}),
                             // the proposal, 3/1/2026, takes a new draw
                             Input(cmUpdateArchive, {"\n", "90", "15", "23", "45", "67", "89", "12", "\n"}),
                             // a stored date changes that draw in place
                             Input(cmUpdateArchive, {"27/12/2025", "\n", "01", "02", "03", "04", "05", "06", "70", "\n"}),
                             [this] {
                                 // The answer is set before the command is sent, because the
                                 // recorder reads it while the command runs.
                                 answerYes = false;
                                 Send(cmDeleteFromArchive);
                                 return true;
                             },
                             [this] {
                                 answerYes = true;
                                 Send(cmDeleteFromArchive);
                                 return true;
                             },
                         });
    EXPECT_EQ(errors, std::vector<std::string>{"Data della estrazione non valida."});
    ASSERT_EQ(questions.size(), 2u);
    // The date in the question also proves that the proposed 3/1/2026 was stored as the last draw.
    EXPECT_EQ(questions[0], "Vuoi eliminare l'ultima estrazione, del 3/1/2026 ?");
    // One message for two removals: the refused one must not be told as done.
    EXPECT_EQ(informed, std::vector<std::string>{"Ultima estrazione eliminata."});
    const TArchive a = Stored(TGame::Enalotto);
    ASSERT_EQ(a.Count(), 2u);
    EXPECT_EQ(a.Draw(0).Numbers[6], 70);
    // Changing the draw of 27/12/2025 replaces its numbers but keeps its draw number.
    EXPECT_EQ(a.Draw(0).DrawNumber, 999);
    EXPECT_EQ(ExportedColumns(TGame::Enalotto), 2u);
}

TEST_F(ArchiveCommandsTest, ANewDrawIsNumberedFromItsDateAndMovesThePeriodsEnd)
{
    Start();
    TArchive lotto(TGame::Lotto);
    TDrawArchiveRecord last = Draw(30, 12, 1999, 5000, 104);
    // Ten wheels of five numbers. Steps of 17 keep the five of a wheel different, and the values
    // run from 1 to 1 + 68 + 9 = 78.
    for (size_t i = 0; i < 50; ++i) last.Numbers[i] = uint8_t(1 + i % 5 * 17 + i / 5);
    lotto.PutDraw(0, last);
    PutFileBytes(ArchiveFile(TGame::Lotto), lotto.Bytes());
    // nine wheels of two-digit numbers; Venezia left empty
    std::vector<std::string> tokens = {"11/1/2000", "\n"};
    // Starting at 10 gives two digits throughout, up to 10 + 68 + 8 = 86, so each field fills up
    // and passes the focus on without a Tab.
    for (int i = 0; i < 45; ++i) tokens.push_back(std::to_string(10 + i % 5 * 17 + i / 5));
    for (int i = 0; i < 5; ++i) tokens.push_back("\t");
    tokens.push_back("\n");
    Run(TGame::Lotto, {
                          [this] {
                              // a period that ends at the archive's last draw follows it
                              TDrawPeriodRecord p;
                              // The end date equals the last stored draw, the condition for the
                              // period to move on with the new one.
                              p.EndDate = "30/12/1999";
                              p.StartDate = "1/1/1990";
                              EncodeDrawPeriod(p, RunRecords().StudyPeriod[1]);
                              return true;
                          },
                          Input(cmUpdateArchive, tokens),
                      });
    EXPECT_TRUE(errors.empty()) << errors.front();
    const TArchive a = Stored(TGame::Lotto);
    ASSERT_EQ(a.Count(), 2u);
    const TDrawArchiveRecord d = a.Draw(1);
    EXPECT_EQ(DateOfDraw(d), (TDrawDate{11, 1, 2000}));
    // The number goes on from 5000, while the count within the year restarts at 1 instead of going
    // from 104 to 105.
    EXPECT_EQ(d.DrawNumber, 5001);
    EXPECT_EQ(d.DrawOfYear, 1);  // counted from the date entered
    EXPECT_EQ(d.Numbers[0], 10);
    EXPECT_EQ(d.Numbers[45], 0);
    EXPECT_EQ(DecodeDrawPeriod(RunRecords().StudyPeriod[1]).EndDate, "11/1/2000");
    // Lotto gets no column file, even after a change that was saved.
    EXPECT_FALSE(std::filesystem::exists(home + "/LOTTO/COLONNE/LOTTO.SCH"));
}

// A sink of the archive file that cannot be written.
TEST_F(ArchiveCommandsTest, AFailedSaveIsToldAndTheArchiveStaysAsItWas)
{
    Start();
    PutFileBytes(ArchiveFile(TGame::Lotto), DrawArchive(TGame::Lotto, {Draw(2, 1, 1999, 1, 1), Draw(5, 1, 1999, 2, 2)}).Bytes());
    PutFileBytes(ArchiveFile(TGame::Totip), SeasonArchive(TGame::Totip, {Season(1999, 1), Season(1999, 2)}).Bytes());
    const std::vector<uint8_t> lotto = FileBytesOf(ArchiveFile(TGame::Lotto));
    const std::vector<uint8_t> totip = FileBytesOf(ArchiveFile(TGame::Totip));
    // a disk that takes nothing more
    ArchiveSinkOpener() = [](const std::string&) -> std::unique_ptr<TByteSink> {
        return std::make_unique<TMemorySink>(0);
    };
    // Both kinds of archive are tried, draws and seasons; an empty token list just sends the
    // command.
    Run(TGame::Lotto, {
                          Input(cmDeleteFromArchive, {}),
                          Input(SelectGameCommand(TGame::Totip), {}),
                          Input(cmDeleteFromArchive, {"1", "\t", "1999", "\n"}),
                      });
    EXPECT_EQ(errors, (std::vector<std::string>{ArchiveNotWrittenMessage(), ArchiveNotWrittenMessage()}));
    // The removal may be told only after the save has succeeded.
    EXPECT_TRUE(informed.empty()) << "the removal was told as done";
    EXPECT_EQ(FileBytesOf(ArchiveFile(TGame::Lotto)), lotto);
    EXPECT_EQ(FileBytesOf(ArchiveFile(TGame::Totip)), totip);
}

TEST_F(ArchiveCommandsTest, TheViewersShowTheSeasonAndTheDraws)
{
    Start();
    PutFileBytes(ArchiveFile(TGame::Totip),
                 SeasonArchive(TGame::Totip, {Season(1999, 1), Season(2026, 1, {0x0FFF, 0, 0}), Season(2026, 2, {0, 0x0FFF, 0})})
                     .Bytes());
    PutFileBytes(ArchiveFile(TGame::Enalotto),
                 DrawArchive(TGame::Enalotto, {Draw(3, 1, 1998, 1, 1, {1, 15, 23, 45, 67, 89, 12}),
                                               Draw(5, 1, 2026, 2, 1, {2, 16, 24, 46, 68, 90, 13})})
                     .Bytes());
    // The screen is read while a list is open and the result kept in flags, because the Enter that
    // follows closes the list before Run() returns.
    bool season = false, order = false, draws = false;
    Run(TGame::Totip, {
                          Typed(cmViewArchive, {{"26"}}),
                          Then([&] {
                              season = Shows(" 1-26 : 11.11.11.11.11.11") && Shows(" 2-26 : XX.XX.XX.XX.XX.XX");
                          }, {kbEnter}),
                          Typed(cmViewArchive, {{"1998"}}),
                          Keys({}),
                          [this] {
                              Send(SelectGameCommand(TGame::Enalotto));
                              Send(cmViewArchive);
                              return true;
                          },
                          Then([&] {
                              draws = Shows(" 5/ 1/2026 :    2 16 24 46 68 90   ( 13 )");
                              const TPoint newest = driver->Find(" 5/ 1/2026");
                              const TPoint oldest = driver->Find(" 3/ 1/1998");
                              // The negative row of a text that was not found must not pass as a
                              // position; the older draw has to be on the very next row.
                              order = newest.y >= 0 && oldest.y == newest.y + 1;
                          }, {kbEnter}),
                      });
    EXPECT_TRUE(season);
    EXPECT_TRUE(draws);
    EXPECT_TRUE(order) << "the newest draw first";
    // Only the request for 1998 fails, a year between no stored contests of Totip; "26" was taken
    // as 2026.
    EXPECT_EQ(errors, std::vector<std::string>{"La Stagione indicata non esiste."});
}

}  // namespace
