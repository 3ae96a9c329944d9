// The whole program on the memory driver, as a user expands a sign game: the forecast typed in its
// dialog, the run with its progress window, the column file checked byte for byte against columns
// enumerated here, the final screen, the list of the expansions done, a large run stopped with Esc,
// the empty result, the question before an older file is replaced, and the fast expansion.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/forecast_state.h"
#include "core/game_settings.h"
#include "core/run_records.h"
#include "expand/expansion_family.h"
#include "expand/expansion_commands.h"
#include "expand/expansion_hooks.h"
#include "expand/sign_conditions.h"
#include "slips/receipt_texts.h"
#include "tests/expand/program_run_fixture.h"
#include "tv/key_watch.h"
#include "ui/program_commands.h"

namespace {

using Clock = std::chrono::steady_clock;

// The records of every column the row texts allow, the first row slowest, signs 1, X, 2.
std::vector<uint8_t> ColumnsOfTexts(const std::vector<std::string>& rows)
{
    std::vector<std::string> signs;
    for (const std::string& r : rows) {
        std::string s;
        for (char c : std::string("1X2"))
            if (r.find(c) != std::string::npos || r == "T")
                s += c;
        signs.push_back(s);
    }
    std::vector<uint8_t> out;
    std::vector<size_t> at(rows.size(), 0);
    for (;;) {
        uint16_t m[3] = {0, 0, 0};
        for (size_t r = 0; r < rows.size(); ++r) {
            const char c = signs[r][at[r]];
            m[c == '1' ? 0 : c == 'X' ? 1 : 2] |= uint16_t(1u << r);
        }
        for (uint16_t w : m) {
            out.push_back(uint8_t(w & 0xFF));
            out.push_back(uint8_t(w >> 8));
        }
        size_t r = rows.size();
        while (r > 0 && ++at[r - 1] == signs[r - 1].size())
            at[--r] = 0;
        if (r == 0)
            return out;
    }
}

std::vector<uint8_t> Trailer(uint32_t count, uint16_t flags)
{
    uint8_t t[6];
    EncodeTrailer({count, flags}, t);
    return {t, t + 6};
}

const std::vector<std::string> Totocalcio1296 = {"1X2", "X", "21", "1", "X2", "2", "1X2",
                                                 "1",   "1X", "2X1", "X", "12", "1X2"};
const std::vector<std::string> Totip216 = {"1", "X2", "1X2", "1", "1", "12", "2", "1X2", "X", "21X", "1", "2X"};

class ExpansionRunTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        SystemState().CostPerColumn[2] = 500;
    }

    // Down on an empty field writes the triple.
    void TypeRows(const std::vector<std::string>& rows)
    {
        for (const std::string& r : rows) {
            driver->PushText(r);
            driver->PushKey(kbDown);
        }
    }
    // The forecast dialog of the game (3205 Totocalcio, 3213 Totip), typed and confirmed.
    Step EnterForecast(const std::vector<std::string>& rows, uint16_t command = 3205)
    {
        return Then([this, rows, command] {
            Command(command);
            TypeRows(rows);
            driver->PushKey(kbEnter);
        });
    }
};

TEST_F(ExpansionRunTest, TotocalcioForecastToColumnFileAndFinalScreen)
{
    Options(TGame::Totocalcio, OptionProgress, "3");
    std::string finalScreen;
    Run({
        EnterForecast(Totocalcio1296),
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[1], 1);
            EXPECT_FALSE(SystemState().SystemSavedFlags[1]);  // typed: the system changed
            Command(156);
        }),
        When(RunFinished, [&] {
            EXPECT_TRUE(Shows("Colonne Condizionato : 1.296")) << driver->Text();
            EXPECT_TRUE(Shows("Costo Lire           : 324.000"));
            EXPECT_TRUE(Shows("Costo per Quota Lire : 108.000"));
            EXPECT_TRUE(Shows("Numero Schedine      : 324"));
            EXPECT_TRUE(Shows("(100.0%)"));
            EXPECT_TRUE(ExpansionState().ExpansionRunning);
            finalScreen = driver->Text();
            driver->PushKey(kbAltK);
        }),
        When([] { return !ProgressWindow(); },
             [&] {
                 EXPECT_FALSE(ExpansionState().ExpansionRunning);
                 EXPECT_TRUE(Shell().ExpansionScreenSaved);
                 // The option word is back as it was.
                 EXPECT_EQ(ExpansionOptions(TGame::Totocalcio), OptionProgress);
                 Command(204);
             }),
        When([&] { return Shows("Colonne Condizionato : 1.296"); },
             [&] {
                 // The status line tells what is shown; the rest is the final screen.
                 const std::string shown = driver->Text();
                 EXPECT_EQ(shown.substr(0, shown.rfind('\n')), finalScreen.substr(0, finalScreen.rfind('\n')));
                 driver->PushKey(kbEnter);
             }),
        When([this] { return !Shows("Colonne Condizionato"); }, [] {}),
    });
    const std::string path = ExpansionResults().ColumnFileName;
    EXPECT_EQ(path, ColumnFilePathOf(TGame::Totocalcio));
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "SENZANOM.SCH");
    std::vector<uint8_t> expected = ColumnsOfTexts(Totocalcio1296);
    const std::vector<uint8_t> trailer = Trailer(1296, 13);
    expected.insert(expected.end(), trailer.begin(), trailer.end());
    const std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : 1296 colonne  ");
    EXPECT_TRUE(ExpansionResults().SystemExpanded);
}

TEST_F(ExpansionRunTest, TotipWithItsCorsaPlusChoice)
{
    Shell().CurrentGame = TGame::Totip;
    Options(TGame::Totip, OptionProgress);
    Run({
        // Without a Corsa+ choice the forecast is refused and its dialog comes back.
        EnterForecast(Totip216, 3213),
        When([this] { return Shows("Pronostico Corsa+ non corretto"); },
             [this] { driver->PushKey(kbAltK); }),
        // One race is no choice: it is told, and the Corsa+ dialog comes back as it was confirmed.
        When([this] { return Shows("Pronostico Totip"); },
             [this] {
                 driver->PushKey(kbAltC);
                 driver->PushKey(kbSpace);
                 driver->PushKey(kbEnter);
             }),
        When([this] { return Shows("Corsa+ non valida: scegli almeno"); },
             [this] { driver->PushKey(kbEnter); }),
        When([this] { return Shows("Corsa+ Totip"); },
             [this] {
                 EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 0x0001);
                 EXPECT_FALSE(SystemState().SystemSavedFlags[2]);
                 for (int race = 2; race <= 4; ++race) {
                     driver->PushKey(kbDown);
                     driver->PushKey(kbSpace);
                 }
                 driver->PushKey(kbTab);
                 driver->PushKey(kbEnd);
                 driver->PushKey(kbBack);
                 driver->PushText("3");
                 driver->PushKey(kbEnter);
             }),
        When([this] { return Shows("Pronostico Totip") && !Shows("Corsa+ Totip"); },
             [this] { driver->PushKey(kbEnter); }),
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[2], 1);
            EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 0x000F);
            EXPECT_EQ(ConditionStore().PlusRacesTotip.CountText, "3");
            Command(226);
        }),
        When(RunFinished, [this] {
            // Three races played: their three pairs.
            EXPECT_TRUE(Shows("Costo Lire           : 324.000")) << driver->Text();
            driver->PushKey(kbAltK);
        }),
    });
    std::vector<uint8_t> expected = ColumnsOfTexts(Totip216);
    const std::vector<uint8_t> trailer = Trailer(216, 12);
    expected.insert(expected.end(), trailer.begin(), trailer.end());
    EXPECT_TRUE(FileBytes(ColumnFilePathOf(TGame::Totip)) == expected);
    // Command 226 blanks the receipt texts and leaves the option word as it was.
    ASSERT_TRUE(ReceiptTexts().SystemLabel.has_value());
    EXPECT_EQ(*ReceiptTexts().SystemLabel, " ");
    EXPECT_EQ(*ReceiptTexts().TextLines[14], " ");
    EXPECT_EQ(ExpansionOptions(TGame::Totip), OptionProgress);
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[2].front(), "SENZANOM : 216 colonne  ");
}

TEST_F(ExpansionRunTest, WrongRowsAreListedAndNothingRuns)
{
    Run({
        EnterForecast({"1", "X", "-", "1", "1", "1", "1", "1", "1", "1", "X-", "1", "1"}),
        When([this] { return Shows("Pronostico sbagliato, partita :3 11"); },
             [this] { driver->PushKey(kbAltK); }),
        When([this] { return Shows("Pronostico Totocalcio"); }, [this] { driver->PushKey(kbEsc); }),
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[1], 0);
            Command(155);
        }),
        Then([] {
            EXPECT_EQ(ProgressWindow(), nullptr);
            EXPECT_FALSE(ExpansionState().ExpansionRunning);
        }),
    });
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

// A condition that takes its time over every column and holds for all.
bool AcceptSlowly(ColumnTestContext& ctx)
{
    unsigned x = ctx.TestColumn[0];
    for (int i = 0; i < 400; ++i)
        x = x * 31 + 7;
    return x != 1u || ctx.TestColumn[0] != 0xFFFF;  // the masks have 13 bits
}

TEST_F(ExpansionRunTest, CancelKeepsTheForecastAsItWas)
{
    const std::vector<std::string> rows(13, "1");
    Run({
        EnterForecast(rows),
        Then([this] {
            SystemState().SystemSavedFlags[1] = true;
            Command(3205);
            driver->PushText("X2");
            driver->PushKey(kbDown);
            driver->PushKey(kbEsc);
        }),
        Then([] {
            const std::span<uint8_t> record = KindData(TGame::Totocalcio, TConditionKind::Forecast1X2)->Record();
            EXPECT_EQ(record[0], 1);
            EXPECT_EQ(record[1], '1');
            EXPECT_EQ(ForecastStates().ForecastState[1], 1);
            EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
        }),
    });
}

// Thirteen triples on one testing thread, stopped with Esc while they run: the window goes, the
// column file holds whole columns counted by its trailer, nothing is listed as done.
TEST_F(ExpansionRunTest, EscStopsALargeRun)
{
    Options(TGame::Totocalcio, OptionProgress);
    ExpansionResults().Threads = 1;
    ConditionTestTable1X2()[0].Test = AcceptSlowly;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    Clock::time_point asked, answered;
    uint32_t triedAtEsc = 0;
    Run({
        EnterForecast(std::vector<std::string>(13, "T")),
        Then([this] { Command(156); }),
        When([] { return ProgressWindow() && ExpansionState().Snapshot().ColumnsTried > 0; },
             [&] {
                 triedAtEsc = ExpansionState().Snapshot().ColumnsTried;
                 asked = Clock::now();
                 driver->PushKey(kbEsc);
             }),
        When([] { return !ProgressWindow(); }, [&] { answered = Clock::now(); }),
    });
    EXPECT_LT(triedAtEsc, 1594323u);
    EXPECT_LT(answered - asked, std::chrono::milliseconds(1000));  // a fifth of that without the sanitizers
    EXPECT_FALSE(ExpansionState().ExpansionRunning);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_GE(bytes.size(), 6u);
    ASSERT_EQ((bytes.size() - 6) % 6, 0u);
    const uint32_t records = uint32_t((bytes.size() - 6) / 6);
    EXPECT_LT(records, 1594323u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 6, bytes.end()), Trailer(records, 13));
    const std::vector<uint8_t> all = ColumnsOfTexts(std::vector<std::string>(13, "T"));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end() - 6, all.begin()));
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
}

// Whether the test's watcher has heard the Esc; the loops below hold on until it has.
std::atomic<bool>& EscHeard()
{
    static std::atomic<bool> heard{false};
    return heard;
}

// Slow like AcceptSlowly; once the run is stopping, it waits (a while at most) for the Esc to be read,
// so that the run is still on the screen when it comes.
bool AcceptSlowlyUntilTheEsc(ColumnTestContext& ctx)
{
    if (ExpansionState().StopRequested())
        for (int i = 0; i < 3000 && !EscHeard(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return AcceptSlowly(ctx);
}

// Stop pressed from the keyboard while the loops run: the stop is raised when the key is read, the
// button shows pressed, and an Esc read while it does is heard as well; the run ends stopped with a
// consistent file.
TEST_F(ExpansionRunTest, AStopReadBeforeAndDuringThePressStopsTheRun)
{
    Options(TGame::Totocalcio, OptionProgress);
    ConditionTestTable1X2()[0].Test = AcceptSlowlyUntilTheEsc;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    EscHeard() = false;
    std::string upLook;
    int row = -1;
    bool pressedWhenTheEscCame = false, stoppingWhenTheEscCame = false;
    TKeyWatch escWatch([&](const TEvent& e) {
        if (e.What == evKeyDown && e.KeyCode == kbEsc && row >= 0 && !EscHeard()) {
            pressedWhenTheEscCame = driver->Line(row) != upLook;
            stoppingWhenTheEscCame = ExpansionState().StopRequested();
            EscHeard() = true;
        }
        return false;
    });
    Run({
        EnterForecast(std::vector<std::string>(13, "T")),
        Then([this] { Command(156); }),
        When([] { return ProgressWindow() && ExpansionState().Snapshot().ColumnsTried > 0; },
             [&] {
                 for (int y = 0; y < 25 && row < 0; ++y)
                     if (driver->Line(y).find(" Stop ") != std::string::npos)
                         row = y;
                 ASSERT_GE(row, 0) << driver->Text();
                 upLook = driver->Line(row);
                 driver->PushKey(kbSpace);  // the button has the focus
                 driver->PushKey(kbEsc);
             }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_TRUE(EscHeard());
    EXPECT_TRUE(pressedWhenTheEscCame);
    EXPECT_TRUE(stoppingWhenTheEscCame);
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_GE(bytes.size(), 6u);
    const uint32_t records = uint32_t((bytes.size() - 6) / 6);
    EXPECT_LT(records, 1594323u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 6, bytes.end()), Trailer(records, 13));
}

bool RejectEverything(ColumnTestContext&)
{
    return false;
}

// Sign 2 on the first match is refused.
bool RejectTwoOnTheFirstMatch(ColumnTestContext& ctx)
{
    return (ctx.TestColumn[2] & 1) == 0;
}

TEST_F(ExpansionRunTest, EmptyResultIsSaidOnTheBottomLine)
{
    Options(TGame::Totocalcio, OptionProgress | OptionSound);
    ConditionTestTable1X2()[0].Test = RejectEverything;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    int beepsBefore = 0;
    Run({
        EnterForecast(Totocalcio1296),
        Then([&] {
            beepsBefore = driver->beepCount;
            Command(156);
        }),
        When([this] { return driver->Line(24).find("Il sistema non sviluppa neanche una colonna") != std::string::npos; },
             [&] {
                 EXPECT_EQ(driver->Line(24),
                           "Il sistema non sviluppa neanche una colonna:controlla le condizioni inserite !  ");
                 EXPECT_EQ(driver->beepCount, beepsBefore + 1);
                 driver->PushKey(kbEnter);
             }),
        When(RunFinished, [this] {
            EXPECT_TRUE(Shows("Colonne Sviluppate   : 1.296"));
            EXPECT_TRUE(Shows("Colonne Condizionato : 0 "));
            EXPECT_TRUE(Shows("(  0.0%)"));
            driver->PushKey(kbAltK);
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
    // The file written holds no column and says so.
    EXPECT_EQ(FileBytes(ColumnFilePathOf(TGame::Totocalcio)), Trailer(0, 13));
}

TEST_F(ExpansionRunTest, AnalysisReportsTheLostSigns)
{
    Options(TGame::Totocalcio, OptionAnalysis);
    ConditionTestTable1X2()[0].Test = RejectTwoOnTheFirstMatch;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    Run({
        EnterForecast({"1X2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "X2"}),
        Then([this] { Command(155); }),
        When(RunFinished, [this] {
            EXPECT_TRUE(Shows("Colonne Condizionato : 4 "));
            driver->PushKey(kbAltK);
        }),
        When([this] { return Shows("Analisi Casella N. 1,"); },
             [this] {
                 EXPECT_TRUE(Shows("segni persi")) << driver->Text();
                 EXPECT_TRUE(Shows("sviluppo: 2 !")) << driver->Text();
                 driver->PushKey(kbAltK);
             }),
        When([] { return !ProgressWindow(); }, [this] { EXPECT_FALSE(Shows("Analisi")); }),
    });
    EXPECT_TRUE(Shell().AnalysisAvailable);
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : 4 colonne  ");
}

// The collector an analysed run starts is handed each accepted column once, in the file's order, and
// is finished before the final screen; a fast run starts none.
class CountingCollector : public TAcceptedColumnCollector {
public:
    explicit CountingCollector(std::vector<uint8_t>& records, int& finished) : records_(records), finished_(finished) {}
    void Collect1X2(const SignMasks& column) override
    {
        EXPECT_EQ(finished_, 0) << "a column after the end";
        for (uint16_t w : column) {
            records_.push_back(uint8_t(w & 0xFF));
            records_.push_back(uint8_t(w >> 8));
        }
    }
    void Finish() override { ++finished_; }

private:
    std::vector<uint8_t>& records_;
    int& finished_;
};

TEST_F(ExpansionRunTest, AnAnalysedRunHandsEveryAcceptedColumnToItsCollectorOnce)
{
    Options(TGame::Totocalcio, OptionAnalysis | OptionWriteColumnFile);
    std::vector<uint8_t> collected;
    int started = 0, finished = 0, finishedAtTheFinalScreen = -1;
    ExpansionHooks().StartAnalysis = [&](TGame game) -> std::unique_ptr<TAcceptedColumnCollector> {
        EXPECT_EQ(game, TGame::Totocalcio);
        ++started;
        return std::make_unique<CountingCollector>(collected, finished);
    };
    Run({
        EnterForecast(Totocalcio1296),
        Then([this] { Command(155); }),
        When(RunFinished, [&] {
            finishedAtTheFinalScreen = finished;
            driver->PushKey(kbAltK);
        }),
        // A forecast sign left out of every column is said: none here.
        When([] { return !ProgressWindow(); }, [this] { Command(241); }),
        When([this] { return driver->Line(24).find("Sviluppo completato") != std::string::npos; },
             [this] { driver->PushKey(kbEnter); }),
    });
    ExpansionHooks().StartAnalysis = nullptr;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finishedAtTheFinalScreen, 1);
    std::vector<uint8_t> file = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    file.resize(file.size() - 6);
    EXPECT_TRUE(collected == file);
    EXPECT_EQ(collected.size(), 1296u * 6);
}

TEST_F(ExpansionRunTest, AnOlderFileIsReplacedOnlyWhenTheUserSaysSo)
{
    Options(TGame::Totocalcio, 0);
    const std::string path = ColumnFilePathOf(TGame::Totocalcio);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "VECCHIO";
    const std::vector<std::string> rows(13, "1");
    Run({
        EnterForecast(rows),
        Then([this] { Command(156); }),
        When([this] { return Shows("SENZANOM.SCH esiste"); }, [this] { driver->PushKey(kbAltN); }),
        Then([&] {
            EXPECT_EQ(ProgressWindow(), nullptr);
            EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'V', 'E', 'C', 'C', 'H', 'I', 'O'}));
            EXPECT_FALSE(ExpansionState().ExpansionRunning);
            Command(156);
        }),
        When([this] { return Shows("SENZANOM.SCH esiste"); }, [this] { driver->PushKey(kbAltS); }),
        When(RunFinished, [this] { driver->PushKey(kbAltK); }),
    });
    std::vector<uint8_t> expected = ColumnsOfTexts(rows);
    const std::vector<uint8_t> trailer = Trailer(1, 13);
    expected.insert(expected.end(), trailer.begin(), trailer.end());
    EXPECT_EQ(FileBytes(path), expected);
    EXPECT_EQ(ExpansionOptions(TGame::Totocalcio), 0);
}

TEST_F(ExpansionRunTest, AFileThatCannotBeCreatedIsSaid)
{
    Options(TGame::Totocalcio, 0);
    GameSettings(TGame::Totocalcio).ColumnsDir.Assign("/proc/velmar-non-esiste/");
    Run({
        EnterForecast(std::vector<std::string>(13, "1")),
        Then([this] { Command(156); }),
        When([this] { return Shows("Non posso creare il file"); }, [this] { driver->PushKey(kbAltK); }),
        Then([] {
            EXPECT_EQ(ProgressWindow(), nullptr);
            EXPECT_FALSE(ExpansionState().ExpansionRunning);
        }),
    });
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
}

TEST_F(ExpansionRunTest, FastExpansionOnTheBottomLine)
{
    Options(TGame::Totocalcio, OptionProgress | OptionWriteColumnFile | OptionAutoFast);
    Run({
        EnterForecast(Totocalcio1296),
        Then([this] { Command(241); }),
        When([this] { return driver->Line(24).find("Sviluppo completato") != std::string::npos; },
             [this] {
                 EXPECT_EQ(driver->Line(24).substr(0, 56), " Sviluppo completato : 1.296 colonne ( 324.000 Lire )   ");
                 EXPECT_EQ(driver->Line(24).size(), 80u);
                 EXPECT_EQ(ProgressWindow(), nullptr);
                 driver->PushKey(kbEnter);
             }),
        Then([] {
            EXPECT_EQ(ExpansionOptions(TGame::Totocalcio), OptionProgress | OptionWriteColumnFile | OptionAutoFast);
            EXPECT_TRUE(AutoFastExpansionWanted(TGame::Totocalcio));
        }),
    });
    // No file, no window, and the count with its thousands dots in the list.
    EXPECT_FALSE(std::filesystem::exists(ColumnFilePathOf(TGame::Totocalcio)));
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : 1.296 colonne  ");
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
}

// Esc during a long fast run stops it: the keys it reads from the driver reach the key watchers, as
// every key read during a run does, and nothing is counted as done.
TEST_F(ExpansionRunTest, EscStopsALongFastRun)
{
    Options(TGame::Totocalcio, OptionProgress);
    ConditionTestTable1X2()[0].Test = AcceptSlowly;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    bool escHeardWhileRunning = false;
    TKeyWatch watch([&](const TEvent& e) {
        escHeardWhileRunning = escHeardWhileRunning ||
                               (e.What == evKeyDown && e.KeyCode == kbEsc && ExpansionState().ExpansionRunning);
        return false;
    });
    bool stopped = false;
    Run({
        EnterForecast(std::vector<std::string>(13, "T")),
        Then([&] {
            Command(241);
            driver->PushKey(kbEsc);
        }),
        When([] { return !ExpansionState().ExpansionRunning; },
             [&] {
                 EXPECT_EQ(driver->Line(24).find("Sviluppo completato"), std::string::npos);
                 stopped = ExpansionState().StopRequested();
             }),
    });
    EXPECT_TRUE(escHeardWhileRunning);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

// The run of a game whose family has no row yet says so, from the full and from the fast command,
// and the automatic fast run does not ask for it.
// Every game expands through a row of its family, with its preparation and its job.
TEST(ExpansionFamilies, EveryGameHasItsRow)
{
    for (TGame game : AllGames) {
        const TExpansionFamily* family = ExpansionFamilyOf(game);
        ASSERT_NE(family, nullptr) << GameFacts(game).Name;
        EXPECT_TRUE(family->Prepare && family->PrepareConditions && family->MakeJob) << GameFacts(game).Name;
    }
    EXPECT_EQ(ExpansionFamilyOf(TGame::None), nullptr);
}

TEST_F(ExpansionRunTest, ExpansionsDoneNewestFirst)
{
    Options(TGame::Totocalcio, 0);
    Run({
        EnterForecast(std::vector<std::string>(13, "1")),
        Then([this] { Command(155); }),
        When(RunFinished, [this] { driver->PushKey(kbAltK); }),
        When([] { return !ProgressWindow(); }, [this] { EnterForecast({"1X", "1", "1", "1", "1", "1", "1", "1", "1", "1",
                                                                        "1", "1", "1"}).Act(); }),
        Then([this] { Command(155); }),
        When(RunFinished, [this] { driver->PushKey(kbAltK); }),
        When([] { return !ProgressWindow(); }, [this] { Command(205); }),
        When([this] { return Shows("Sviluppi Effettuati"); },
             [this] {
                 const TPoint newest = driver->Find("SENZANOM : 2 colonne");
                 const TPoint older = driver->Find("SENZANOM : 1 colonne");
                 EXPECT_GE(newest.y, 0);
                 EXPECT_EQ(older.y, newest.y + 1);
                 driver->PushKey(kbAltK);
             }),
        When([this] { return !Shows("Sviluppi Effettuati"); }, [] {}),
    });
}

}  // namespace
