// The historical check as a user reaches it: its range typed (a wrong one told, Cancel leaving it),
// the check run on an archive reaching 2026 against a typed forecast, and its report on the screen.
#include <gtest/gtest.h>

#include "archives/archive_file.h"
#include "archives/archive_messages.h"
#include "archives/study_ranges.h"
#include "core/run_records.h"
#include "tests/app/program_fixture.h"
#include "tests/archives/archive_fixture.h"
#include "ui/program_commands.h"

namespace {

class HistoricalCheckProgramTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        saved = ArchiveMessages();
        ArchiveMessages().Error = [this](const std::string& t) { errors.push_back(t); };
    }
    void TearDown() override
    {
        ArchiveMessages() = saved;
        ShellProgramTest::TearDown();
    }
    std::function<bool()> Input(uint16_t command, std::vector<std::string> tokens)
    {
        return [this, command, tokens] {
            if (command) Send(command);
            for (const std::string& t : tokens) {
                if (t == "\t") driver->PushKey(kbTab);
                else if (t == "\n") driver->PushKey(kbEnter);
                else if (t == "\x1B") driver->PushKey(kbEsc);
                else if (t == "v") driver->PushKey(kbDown);
                else driver->PushText(t);
            }
            return true;
        };
    }
    std::vector<std::string> errors;
    TArchiveMessages saved;
};

TEST_F(HistoricalCheckProgramTest, TheRangeIsTypedAndTheCheckShowsItsReport)
{
    Start();
    // 1999/2000 contest 1 all 1; 2025/26 contest 3 with the first match X; 2026/27 contest 1 outside
    PutFileBytes(home + "/TOTOCALC.CON",
                 SeasonArchive(TGame::Totocalcio, {Season(1999, 1, {0x1FFF, 0, 0}), Season(2025, 3, {0x1FFE, 1, 0}),
                                                   Season(2026, 1, {0x1FFF, 0, 0})})
                     .Bytes());
    bool range = false, report = false;
    std::string screen;
    // the forecast: 1X on the first match, 1 on the others
    std::vector<std::string> forecast = {"1X", "v"};
    for (int r = 1; r < 13; ++r) forecast.insert(forecast.end(), {"1", "v"});
    forecast.push_back("\n");
    Steps({
        Keys({kbEnter}),
        Input(SelectGameCommand(TGame::Totocalcio), {}),
        Input(3205, forecast),
        // a start before 1950/51 is told and the dialog comes back; Esc leaves the range as it was
        Input(cmHistoricalCheckSettings, {"49/50", "60/61", "\n"}),
        Input(0, {"\x1B"}),
        Input(cmHistoricalCheckSettings, {"99/00", "25/26", "\n"}),
        Then([&] { range = DecodeSeasonRange(RunRecords().HistoricalCheckRange[1]).End == "25/26"; }),
        Input(cmHistoricalCheck, {}),
        // the report, once the check has run
        [&] {
            if (!Shows("Controllo Storico del sistema")) return false;
            screen = driver->Text();
            report = Shows("Concorsi Totocalcio dal 99/00 al 25/26") && Shows("RIEPILOGO") &&
                     Shows("Vincite 1a Cat.: 2 conc. su 2 ( 100.0% )");
            for (int i = 0; i < 25; ++i) driver->PushKey(kbDown);
            return true;
        },
        Then([&] {
            report = report && Shows(" Conc. n.  1 - 99/00 : 1 \"13\" E 1 \"12\"") &&
                     Shows(" Conc. n.  3 - 25/26 : 1 \"13\" E 1 \"12\"");
            screen += driver->Text();
        }, {kbEnter}),
        Keys({kbAltX}),
        Keys({kbAltN}),  // the changed system is not saved
    });
    app->Run();
    EXPECT_EQ(errors, std::vector<std::string>{InvalidIntervalMessage()});
    EXPECT_TRUE(range);
    EXPECT_TRUE(report) << screen;
}

}  // namespace
