// The system report printed from the menus of the whole program on the memory driver (command 206):
// the copies asked, a wrong number said and nothing printed, Esc printing nothing, and each copy on
// the game's report port as the report's printer file with the printer reset and a form feed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/forecast_state.h"
#include "core/run_records.h"
#include "tests/app/program_fixture.h"
#include "ui/game_directories.h"
#include "ui/program_commands.h"

namespace {

class ReportPrintingProgram : public ShellProgramTest {
protected:
    std::vector<std::string> Prints() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home))
            if (e.path().filename().string().rfind("LPT1_", 0) == 0) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(ReportPrintingProgram, TheCopiesAskedArePrintedOnTheReportPort)
{
    Start();
    bool wrongTold = false, nothingAfterWrong = false, nothingAfterEsc = false;
    Steps({
        Keys({kbEnter}),
        [this] {
            Send(SelectGameCommand(TGame::Totogol));
            return true;
        },
        [this] {
            ForecastStates().ForecastState[size_t(TGame::Totogol)] = 1;
            // the spooler off: the copies go straight to the report's port
            RunRecords().SpoolerSettings[0] = 2;
            Send(cmPrintSystemReport);
            return true;
        },
        // 256 copies are too many
        [this] {
            if (!Shows("Quante Copie ?")) return false;
            driver->PushKey(kbBack);
            driver->PushText("256");
            driver->PushKey(kbEnter);
            return true;
        },
        [&] {
            if (!Shows("Numero di copie non valido")) return false;
            wrongTold = true;
            nothingAfterWrong = Prints().empty();
            driver->PushKey(kbEnter);
            return true;
        },
        Idles(1),
        [this] {
            Send(cmPrintSystemReport);
            return true;
        },
        [this] {
            if (!Shows("Quante Copie ?")) return false;
            driver->PushKey(kbEsc);
            return true;
        },
        Idles(2),
        [&] {
            nothingAfterEsc = Prints().empty();
            Send(cmPrintSystemReport);
            return true;
        },
        [this] {
            if (!Shows("Quante Copie ?")) return false;
            driver->PushKey(kbBack);
            driver->PushText("2");
            driver->PushKey(kbEnter);
            return true;
        },
        Idles(2),
        Keys({kbAltX}),
    });
    app->Run();
    ForecastStates().ForecastState[size_t(TGame::Totogol)] = 0;
    EXPECT_TRUE(wrongTold);
    EXPECT_TRUE(nothingAfterWrong);
    EXPECT_TRUE(nothingAfterEsc);
    const std::vector<std::string> prints = Prints();
    ASSERT_EQ(prints.size(), 2u);
    const std::string report = Read(GameSystemsDir(TGame::Totogol) + "SENZANOM.TB4");
    ASSERT_FALSE(report.empty());
    for (const std::string& print : prints) {
        const std::string bytes = Read(print);
        EXPECT_EQ(bytes.substr(0, 4), "\x1B@\x1B@");
        EXPECT_NE(bytes.find("SISTEMA Totogol \x0E\"SENZANOM\""), std::string::npos);
        EXPECT_EQ(bytes.back(), '\x0C');
        EXPECT_EQ(bytes, "\x1B@" + report + "\x0C");
    }
}

}  // namespace
