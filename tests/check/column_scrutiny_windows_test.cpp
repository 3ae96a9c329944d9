// The scrutiny of a saved column file as the user meets it: the files refused with their message,
// each game's window with the week's winning data typed in, "Controlla", the zoom, the bell on a
// winning column that is not one, and Esc.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <thread>

#include "check/column_scrutiny_windows.h"
#include "check/scrutinize_column_file.h"
#include "check/scrutiny_progress.h"
#include "core/number_sets.h"
#include "core/weekly_data_records.h"
#include "systems/column_file_choice.h"
#include "tests/check/scrutiny_test_support.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/window.h"

namespace {

class ScrutinyWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedChooser = ColumnFileChooser();
        ColumnFileChooser() = [this](const TColumnFileRequest& request, std::string& fullName) {
            requests.push_back(request);
            if (choices.empty())
                return false;
            fullName = choices.front();
            choices.erase(choices.begin());
            return true;
        };
        savedWeek = WeeklyData();
    }
    void TearDown() override
    {
        ColumnFileChooser() = savedChooser;
        WeeklyData() = savedWeek;
    }
    // Each step runs when the program waits for input with nothing queued; Esc once they are done.
    void Script(std::vector<std::function<void()>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        t.driver.onIdle = [this, queue, next] {
            if (t.driver.Pending() > 0)
                return;
            if (*next < queue->size())
                (*queue)[(*next)++]();
            else
                t.driver.PushKey(kbEsc);
        };
    }
    bool Shows(std::string_view text) const { return t.driver.Contains(text); }

    TTestScreen t;
    TCheckScratch dir;
    TNotedDialogs dialogs;
    TColumnFileChooser savedChooser;
    TWeeklyData savedWeek;
    std::vector<TColumnFileRequest> requests;
    std::vector<std::string> choices;
};

TEST_F(ScrutinyWindows, FilesThatCannotBeCheckedAreRefusedAndTheChooserComesBack)
{
    TCurrentGame game(TGame::Totip);
    WriteBytes(dir / "TOTO.SCH", ColumnFileBytes({{1, 0, 0}}, 13));
    WriteBytes(dir / "VUOTO.SCH", std::vector<uint8_t>{0, 0, 0, 0, 12, 0});
    choices = {dir / "TOTO.SCH", dir / "VUOTO.SCH", dir / "MANCA.SCH"};
    ScrutinizeColumnFile(dir.Dir());
    EXPECT_EQ(dialogs.errors, (std::vector<std::string>{"Il file presenta un numero di pronostici sbagliato !",
                                                         "Il file scelto è vuoto."_cp,
                                                         "Non posso caricare il file scelto."}));
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].Dir, dir.Dir());
    EXPECT_EQ(requests[0].Mask, "*.SCH");
}

TEST_F(ScrutinyWindows, TotocalcioWeekCheckedAndZoomed)
{
    TCurrentGame game(TGame::Totocalcio);
    const char* week = "1X21X21X21X21";
    for (int p = 0; p < 13; ++p)
        WeeklyData().Totocalcio.Result[size_t(p)].Assign(std::string(1, week[p]));
    WeeklyData().Totocalcio.Matches[0].HomeTeam.Assign("Inter");
    WeeklyData().Totocalcio.Matches[0].AwayTeam.Assign("Roma");
    // the winning column, then a column with a triple at match 13
    WriteBytes(dir / "SETTE.SCH", ColumnFileBytes({{0x1249, 0x0492, 0x0924}, {0x1249, 0x1492, 0x1924}}, 13 | 0x10));
    choices = {dir / "SETTE.SCH"};
    std::vector<std::string> seen;
    int beeps = 0;
    Script({
        [&] {
            seen.push_back(Shows("Spoglio Colonne : SETTE.SCH") && Shows("Inter-Roma") ? "window" : t.driver.Text());
            t.driver.PushKey(kbAltC);
        },
        [&] {
            // 13 points twice, 12 points twice; four columns in all
            seen.push_back(Shows(" 1a     1  1") && Shows(" 1a     1  2") && Shows(" 2a     1  2 x2") ? "lines"
                                                                                              : t.driver.Text());
            t.driver.PushKey(kbAltZ);
        },
        [&] {
            seen.push_back(Shows("Zoom Miglior Punteggio : 13") ? "zoom" : t.driver.Text());
            t.driver.PushKey(kbEsc);
        },
        [&] {
            // a column of eight empty positions is no winning column: the bell, and the list empties
            beeps = t.driver.beepCount;
            for (int i = 0; i < 8; ++i) {
                t.driver.PushKey(kbBack);
                t.driver.PushKey(kbDown);
            }
            t.driver.PushKey(kbAltC);
        },
        [&] { seen.push_back(t.driver.beepCount > beeps && !Shows(" 1a     1  1") ? "bell" : t.driver.Text()); },
    });
    ScrutinizeColumnFile(dir.Dir());
    EXPECT_EQ(seen, (std::vector<std::string>{"window", "lines", "zoom", "bell"}));
    EXPECT_TRUE(dialogs.errors.empty());
    // the week's data is left as it was
    EXPECT_EQ(WeeklyData().Totocalcio.Result[12].Text(), "1");
}

}  // namespace

namespace {

// Esc during a long scan stops it at the next poll: what was gathered up to there is kept whole.
TEST_F(ScrutinyWindows, EscStopsALongScanWithWhatItGathered)
{
    TCurrentGame game(TGame::Totocalcio);
    WriteBytes(dir / "LUNGO.SCH", ColumnFileBytes(SignColumns(13, 20000), 13));
    TOpenScrutiny open(TGame::Totocalcio, dir / "LUNGO.SCH", ReadBytes(dir / "LUNGO.SCH"));
    ASSERT_FALSE(open.misfit);
    TScrutinyProgress progress("Spoglio", uint64_t(open.file.ColumnDataEnd));
    t.driver.PushKey(kbEsc);
    const TScrutinyOutcome out = ScanColumnFile1X2(open.reader, TGame::Totocalcio, std::vector<std::string>(13, "1"),
                                                   TSlipPlaces{}, [&](uint32_t read) { return progress.Poll(read); });
    EXPECT_TRUE(out.Stopped);
    EXPECT_TRUE(progress.Stopped());
    EXPECT_EQ(out.RecordsScored, 4096u);
    uint64_t counted = 0;
    for (uint64_t c : out.PointCounts)
        counted += c;
    EXPECT_EQ(counted, 4096u);
    // the first record, all 1, is the first category and stays listed
    ASSERT_FALSE(out.Lines.empty());
    EXPECT_EQ(out.Lines[0], " 1a     1  1  ");
}

}  // namespace

namespace {

// Counts of six and seven digits beside their scores leave the list of the winning columns as it is:
// the blanks that wipe a longer count stop where the list begins, and a count too long for its room
// starts a little earlier so that it still ends before the list.
TEST_F(ScrutinyWindows, LongCountsLeaveTheListBesideThemWhole)
{
    TCurrentGame game(TGame::Enalotto);
    const char* drawn[7] = {"1", "2", "3", "4", "5", "6", "90"};
    for (size_t i = 0; i < 7; ++i)
        WeeklyData().Enalotto.Drawn[i].Assign(drawn[i]);
    // seven slips of twenty numbers holding the six drawn (105105 columns of 2 points), then 26 slips of
    // twenty numbers none drawn: 1028781 columns of 0 points, 1279080 in all
    auto twenty = [](int first) {
        NumberSetWords w{};
        for (int n = first; n < first + 20; ++n)
            AddNumberToSet(w, n);
        return std::vector<uint16_t>(w.begin(), w.end());
    };
    std::vector<std::vector<uint16_t>> records(7, twenty(1));
    records.insert(records.end(), 26, twenty(21));
    WriteBytes(dir / "VENTI.SCH", ColumnFileBytes(records, 0));
    choices = {dir / "VENTI.SCH"};
    std::vector<std::string> rows(3);
    std::string screen;
    const char* counts[3] = {"105105", "1028781", "1279080"};
    Script({
        [&] { t.driver.PushKey(kbAltC); },
        [&] {
            for (int y = 0; y < 30; ++y)
                for (size_t i = 0; i < 3; ++i)
                    if (t.driver.Line(y).find(counts[i]) != std::string::npos) rows[i] = t.driver.Line(y);
            screen = t.driver.Text();
        },
    });
    ScrutinizeColumnFile(dir.Dir());
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_FALSE(rows[i].empty()) << counts[i] << "\n" << screen;
        // the count, then the list's own line: its category, slip and column
        EXPECT_TRUE(std::regex_search(rows[i], std::regex(std::string(counts[i]) + " [1-5]a +[0-9]+ +[0-9]+")))
            << rows[i];
    }
}

}  // namespace

namespace {

// The progress of a long scan comes and goes above the scrutiny window, which stays the active one:
// framed as such, with its close box, and the desktop's current view.
TEST(ScrutinyProgressWindow, LeavesTheWindowItShowsOverActive)
{
    TTestScreen t;
    auto* behind = new TWindow(TRect(0, 0, 60, 20), "Sistema", wnNoNumber);
    TProgram::Desktop->Insert(behind);
    TDialog d(TRect(5, 2, 55, 15), "Spoglio");
    bool shown = false, active = false, current = false;
    int step = 0;
    t.driver.onIdle = [&] {
        if (t.driver.Pending() > 0) return;
        if (step++ == 0) {
            TScrutinyProgress progress("Spoglio", 100);
            std::this_thread::sleep_for(ScrutinyProgressDelay + std::chrono::milliseconds(20));
            progress.Poll(50);
            shown = t.driver.Contains("Letto il 50%");
            t.driver.PushKey(kbTab);  // a key the window has no use for
            return;
        }
        active = (d.State & sfActive) != 0;
        current = TProgram::Desktop->Current == &d;
        t.driver.PushKey(kbEsc);
    };
    TProgram::Desktop->ExecView(&d);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(active);
    EXPECT_TRUE(current);
    TProgram::Desktop->Delete(behind);
    delete behind;
}

}  // namespace
