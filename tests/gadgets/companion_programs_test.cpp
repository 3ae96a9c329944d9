// The companion programs: where each is found (its configured directory only, regardless of case,
// executable), the arguments of the launch and of the link with Ferl7 (digits only, never a shell),
// a real child run in its own directory with its exit status told, and the link's check of
// FERL7.CFG.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/run_records.h"
#include "core/table_memory.h"
#include "core/weekly_data_records.h"
#include "gadgets/companion_programs.h"
#include "tests/gadgets/box_texts.h"
#include "tests/tv/control_fixture.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TCompanionFixture : ::testing::Test {
    void SetUp() override
    {
        // short: a directory of the settings holds 67 characters
        static int serial = 0;
        dir = testing::TempDir() + "comp-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "ferl7");
        std::filesystem::create_directories(dir + "dramelix");
        if (!RunRecordsBuilt()) BuildRunRecords(DefaultTableMemory());
        savedSettings = LaunchSettings();
        savedRunner = CompanionRunner();
        savedWeek = WeeklyData().Totocalcio;
        CompanionRunner() = [this](const std::string& path, const std::vector<std::string>& argv,
                                   const std::string& directory, std::string&) {
            ran.push_back({path, argv, directory});
            return exitStatus;
        };
        TLaunchSettingsRecord r;
        r.Ferl7Dir.Assign(dir + "ferl7");
        r.DramelixDir.Assign(dir + "dramelix/");
        SetLaunchSettings(r);
    }
    void TearDown() override
    {
        SetLaunchSettings(savedSettings);
        CompanionRunner() = savedRunner;
        WeeklyData().Totocalcio = savedWeek;
        std::filesystem::remove_all(dir);
    }
    void Program(const std::string& path, const std::string& text = "#!/bin/sh\nexit 0\n", mode_t mode = 0755)
    {
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
    }
    // The boxes shown meanwhile, as text.
    void WatchBoxes()
    {
        t.driver.onIdle = [this] {
            seen += TopBoxText();
            t.driver.PushKey(kbEnter);
        };
    }

    struct TRun {
        std::string path;
        std::vector<std::string> argv;
        std::string directory;
    };
    TTestScreen t;
    std::string dir;
    TLaunchSettingsRecord savedSettings;
    TChildRunner savedRunner;
    TWeeklyDataTotocalcioRecord savedWeek;
    std::vector<TRun> ran;
    int exitStatus = 0;
    std::string seen;
};

TEST_F(TCompanionFixture, AProgramIsFoundInItsDirectoryOnly)
{
    const std::vector<std::string> names = {"FERL7.COM", "FERL7.EXE", "FERL7"};
    struct TCase {
        std::string directory;
        const char* problem;
    };
    const TCase refused[] = {
        {"", "non è indicata"},
        {"ferl7", "non è un percorso completo"},  // never taken from the current directory
        {"C:\\FERL7", "non è un percorso completo"},
        {dir + "manca", "non esiste"},
        {dir + "ferl7", "non c'è FERL7.COM, FERL7.EXE, FERL7"},
    };
    for (const TCase& c : refused) {
        const TCompanionProgram p = FindCompanionProgram(c.directory, names);
        EXPECT_TRUE(p.Path.empty()) << c.directory;
        EXPECT_NE(Cp437ToUtf8(p.Problem).find(c.problem), std::string::npos) << c.directory << ": " << Cp437ToUtf8(p.Problem);
    }
    Program(dir + "ferl7/ferl7.exe", "dati", 0644);  // there, but not a program
    TCompanionProgram p = FindCompanionProgram(dir + "ferl7", names);
    EXPECT_TRUE(p.Path.empty());
    EXPECT_NE(Cp437ToUtf8(p.Problem).find("ferl7.exe non è un programma eseguibile"), std::string::npos);
    ::chmod((dir + "ferl7/ferl7.exe").c_str(), 0755);
    p = FindCompanionProgram(dir + "ferl7", names);
    EXPECT_EQ(p.Path, dir + "ferl7/ferl7.exe");
    EXPECT_EQ(p.Directory, dir + "ferl7/");
    Program(dir + "ferl7/FERL7.COM");  // the first name wins
    EXPECT_EQ(FindCompanionProgram(dir + "ferl7", names).Path, dir + "ferl7/FERL7.COM");
}

TEST_F(TCompanionFixture, TheLaunchRunsTheProgramOfItsDirectoryWithItsParameter)
{
    Program(dir + "dramelix/DRAMELIX.EXE");
    WatchBoxes();
    RunCompanionProgram(CompanionDramelix, "1");
    EXPECT_EQ(seen, "");
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].path, dir + "dramelix/DRAMELIX.EXE");
    EXPECT_EQ(ran[0].argv, (std::vector<std::string>{dir + "dramelix/DRAMELIX.EXE", "1"}));
    EXPECT_EQ(ran[0].directory, dir + "dramelix/");
    // a program that ends in error is told with its status
    exitStatus = 3;
    RunCompanionProgram(CompanionDramelix, "0");
    EXPECT_NE(seen.find("Dramelix è terminato con il codice 3."), std::string::npos);
    // one that is not there is told, and nothing runs
    seen.clear();
    RunCompanionProgram(CompanionFerl7, "");
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_NE(seen.find("Non trovo Ferl7, controlla la configurazione: in " + dir + "ferl7/ non c'è FERL7.COM, FERL7.EXE, FERL7."), std::string::npos);
    t.driver.onIdle = nullptr;
}

TEST_F(TCompanionFixture, AChildRunsInItsDirectoryWithItsArgumentsAsTheyAre)
{
    CompanionRunner() = savedRunner;
    const std::string out = dir + "uscita.txt";
    Program(dir + "ferl7/FERL7", "#!/bin/sh\npwd > '" + out + "'\nfor a in \"$@\"; do echo \"[$a]\" >> '" + out +
                                     "'; done\nexit 7\n");
    std::string error;
    const int status = SpawnAndWait(dir + "ferl7/FERL7", {"FERL7", "/C", "97;rm -rf /", "$(id)"}, dir + "ferl7/", error);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(ReadFile(out), std::filesystem::canonical(dir + "ferl7").string() + "\n[/C]\n[97;rm -rf /]\n[$(id)]\n");
    // a program that cannot start: the reason, no status
    EXPECT_EQ(SpawnAndWait(dir + "ferl7/MANCA", {"MANCA"}, dir, error), -1);
    EXPECT_NE(Cp437ToUtf8(error).find("non esiste"), std::string::npos);
}

TEST_F(TCompanionFixture, TheLinkPassesTheSeasonAndTheContestAsDigitsOnly)
{
    struct TCase {
        uint16_t kind;
        const char* season;
        const char* contest;
        uint16_t number;
        const char* params;
    };
    const TCase cases[] = {
        {3, "97/98", "12", 5, "/C 97 12 5"},
        {1, "97/98", "12", 5, "/R 97 12 5"},
        {2, "97/98", "12", 5, "/U 97 12"},
        {3, "0", "1", 0, "/C 0 1 0"},
        {3, "9;/98", "12", 5, ""},
        {3, "97/98", "1$", 5, ""},
        {3, "97/98", "", 5, ""},
        {4, "97/98", "12", 5, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Ferl7LinkParameters(c.kind, c.season, c.contest, c.number), c.params) << c.season << " " << c.contest;
}

TEST_F(TCompanionFixture, TheLinkRunsOnlyWithFerl7Version2)
{
    Program(dir + "ferl7/FERL7.COM");
    WeeklyData().Totocalcio.Season.Assign("97/98");
    WeeklyData().Totocalcio.ContestNumber.Assign("12");
    WatchBoxes();
    // no FERL7.CFG, then one whose string is four characters long although "Ferl7" follows
    RunFerl7Link(3, 5);
    std::ofstream(dir + "ferl7/FERL7.CFG", std::ios::binary) << std::string("\x04" "Ferl7 V.2         ", 19);
    RunFerl7Link(3, 5);
    EXPECT_TRUE(ran.empty());
    EXPECT_NE(seen.find("Il collegamento è possibile solo con Ferl7 V.2 !"), std::string::npos);
    std::ofstream(dir + "ferl7/ferl7.cfg", std::ios::binary) << std::string("\x09" "Ferl7 V.2         ", 19);
    std::filesystem::remove(dir + "ferl7/FERL7.CFG");
    RunFerl7Link(3, 5);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].argv, (std::vector<std::string>{dir + "ferl7/FERL7.COM", "/C", "97", "12", "5"}));
    // a season typed with other characters never reaches the program
    WeeklyData().Totocalcio.Season.Assign("9$");
    seen.clear();
    RunFerl7Link(1, 5);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_NE(seen.find("devono essere scritti in cifre"), std::string::npos);
    // a link that ends in error is told
    WeeklyData().Totocalcio.Season.Assign("97/98");
    exitStatus = 1;
    seen.clear();
    RunFerl7Link(2, 0);
    EXPECT_NE(seen.find("Collegamento con Ferl7 V.2 non completato correttamente ! (Ferl7 è terminato con il codice 1)"), std::string::npos);
    t.driver.onIdle = nullptr;
}

}  // namespace
