// The installer of private copies: which package is copied, each copy whole or told, a short write
// (a full disk) an error and never a finished copy, every failure collected, and the command with its
// boxes from the target directory to the closing message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gadgets/private_copy_installer.h"
#include "tests/support/file_size_limit.h"
#include "tests/gadgets/box_texts.h"
#include "tests/tv/control_fixture.h"
#include "ui/shell_state.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TInstallerFixture : ::testing::Test {
    void SetUp() override
    {
        root = testing::TempDir() + "privati-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(root);
        package = root + "dati/PRIVATI/";
        target = root + "chiavetta/";
        std::filesystem::create_directories(package);
        std::filesystem::create_directories(target);
        savedHome = Shell().ProgramDir;
        Shell().ProgramDir = root + "dati/";
    }
    void TearDown() override
    {
        Shell().ProgramDir = savedHome;
        std::filesystem::remove_all(root);
    }
    void Put(const std::string& name, size_t size, char fill = 'p')
    {
        std::ofstream(package + name, std::ios::binary) << std::string(size, fill);
    }
    void Type(const std::string& text)
    {
        for (char c : text) t.driver.PushKey(uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c)));
    }
    // Each time the program waits, what the screen shows is kept and the next answer is given.
    void Answer(std::vector<std::function<void()>> answers)
    {
        auto next = std::make_shared<size_t>(0);
        t.driver.onIdle = [this, answers, next] {
            seen += TopBoxText();
            if (*next < answers.size()) answers[(*next)++]();
        };
    }
    std::function<void()> Enter()
    {
        return [this] { t.driver.PushKey(kbEnter); };
    }
    std::string seen;

    TTestScreen t;
    std::string root, package, target, savedHome;
};

TEST_F(TInstallerFixture, ThePackageOfTwoDisksOrTheOlderOne)
{
    Put("VELMAR3.LZH", 10);
    std::vector<TPackageFile> files = PrivateCopyPackage(package);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].Name, "VELMAR3.LZH");
    for (const TPackageFile& f : files) EXPECT_EQ(f.Disk, 1);
    Put("programm.lzh", 10);  // found regardless of case
    files = PrivateCopyPackage(package);
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].Name, "PROGRAMM.LZH");
    EXPECT_EQ(files[3].Name, "DEM.DSK");
    EXPECT_EQ(files[4].Name, "ARCHIVI.LZH");
    EXPECT_EQ(files[4].Disk, 2);
}

TEST_F(TInstallerFixture, ACopyIsWholeOrTold)
{
    Put("INSTALLA.EXE", 4096, 'i');  // exactly one block
    EXPECT_EQ(CopyFileToInstallDisk(package, "INSTALLA.EXE", target), "");
    EXPECT_EQ(ReadFile(target + "INSTALLA.EXE"), std::string(4096, 'i'));
    Put("LHA.EXE", 10000, 'l');
    EXPECT_EQ(CopyFileToInstallDisk(package, "lha.exe", target), "");
    EXPECT_EQ(ReadFile(target + "lha.exe"), std::string(10000, 'l'));
    EXPECT_EQ(CopyFileToInstallDisk(package, "DEM.DSK", target), "DEM.DSK: non esiste");
    // a disk that fills while the file is written: an error, and the copy already there stays
    Put("ARCHIVI.LZH", 300000, 'a');
    std::ofstream(target + "ARCHIVI.LZH") << "vecchio";
    std::string problem;
    {
        TFileSizeLimit limit(100000);
        problem = CopyFileToInstallDisk(package, "ARCHIVI.LZH", target);
    }
    EXPECT_NE(problem.find("ARCHIVI.LZH: errore di scrittura"), std::string::npos) << problem;
    EXPECT_EQ(ReadFile(target + "ARCHIVI.LZH"), "vecchio");
    for (const auto& entry : std::filesystem::directory_iterator(target))
        EXPECT_EQ(entry.path().filename().string().find("ARCHIVI.LZH."), std::string::npos) << entry.path();
}

TEST_F(TInstallerFixture, TheCommandCopiesEveryFileAndTellsEveryFailure)
{
    Put("PROGRAMM.LZH", 5000);
    Put("INSTALLA.EXE", 100);
    Put("ARCHIVI.LZH", 7000);  // LHA.EXE and DEM.DSK are missing
    // the target, the first disk, the second disk, the closing message
    Answer({[this] { Type(target); t.driver.PushKey(kbEnter); }, Enter(), Enter(), Enter()});
    WritePrivateCopyInstallDisks();
    t.driver.onIdle = nullptr;
    const std::string closing = seen.substr(seen.find("Errore durante la installazione") == std::string::npos
                                                ? 0
                                                : seen.find("Errore durante la installazione"));
    EXPECT_NE(seen.find("Disco Privati 2"), std::string::npos);
    EXPECT_EQ(ReadFile(target + "PROGRAMM.LZH"), std::string(5000, 'p'));
    EXPECT_EQ(ReadFile(target + "ARCHIVI.LZH"), std::string(7000, 'p'));
    // both failures are told, the earlier one too
    EXPECT_NE(closing.find("LHA.EXE: non esiste"), std::string::npos) << closing;
    EXPECT_NE(closing.find("DEM.DSK: non esiste"), std::string::npos) << closing;
    EXPECT_EQ(closing.find("Installazione completata"), std::string::npos);
}

TEST_F(TInstallerFixture, AWholeInstallationIsCompletedAndAWrongTargetIsTold)
{
    Put("VELMAR3.LZH", 300);
    Put("INSTALLA.EXE", 200);
    Put("LHA.EXE", 100);
    Answer({[this] { Type(target); t.driver.PushKey(kbEnter); }, Enter(), Enter()});
    WritePrivateCopyInstallDisks();
    EXPECT_NE(seen.find("Installazione completata"), std::string::npos);
    EXPECT_EQ(seen.find("Disco Privati 2"), std::string::npos);
    EXPECT_EQ(ReadFile(target + "LHA.EXE").size(), 100u);
    // a directory that is not there: said, nothing copied
    seen.clear();
    Answer({[this] { Type(root + "manca"); t.driver.PushKey(kbEnter); }, Enter()});
    WritePrivateCopyInstallDisks();
    t.driver.onIdle = nullptr;
    EXPECT_NE(seen.find("La directory " + root + "manca non esiste"), std::string::npos) << seen;
    EXPECT_FALSE(std::filesystem::exists(root + "manca"));
}

}  // namespace
