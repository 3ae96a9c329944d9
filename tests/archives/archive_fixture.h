// What the tests of the archives share: records built from their fields, an archive of a game from
// them, a scratch data directory of the test's own, and the messages the commands would have shown.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archives/archive_file.h"
#include "archives/archive_messages.h"
#include "ui/shell_state.h"

inline TSeasonArchiveRecord Season(int year, int contest, std::array<uint16_t, 3> words = {0x1FFF, 0, 0})
{
    return {uint8_t(year % 100), uint8_t(contest), words};
}

inline TDrawArchiveRecord Draw(int day, int month, int year, int number = 0, int ofYear = 0,
                               std::initializer_list<int> numbers = {})
{
    TDrawArchiveRecord d;
    d.Day = uint8_t(day);
    d.Month = uint8_t(month);
    d.Year = uint16_t(year);
    d.DrawNumber = uint16_t(number);
    d.DrawOfYear = uint16_t(ofYear);
    size_t i = 0;
    for (int n : numbers) d.Numbers[i++] = uint8_t(n);
    return d;
}

inline TArchive SeasonArchive(TGame game, std::initializer_list<TSeasonArchiveRecord> records)
{
    TArchive a(game);
    for (const TSeasonArchiveRecord& r : records) a.PutSeason(a.Count(), r);
    return a;
}

inline TArchive DrawArchive(TGame game, std::initializer_list<TDrawArchiveRecord> draws)
{
    TArchive a(game);
    for (const TDrawArchiveRecord& d : draws) a.PutDraw(a.Count(), d);
    return a;
}

inline std::vector<uint8_t> FileBytesOf(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void PutFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A data directory of the test's own (as the program's ProgramDir), and the messages noted; both
// put back as they were at the end.
class ArchiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        home = testing::TempDir() + "velmar-archives-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        savedDir = Shell().ProgramDir;
        Shell().ProgramDir = home;
        savedMessages = ArchiveMessages();
        ArchiveMessages().Error = [this](const std::string& t) { errors.push_back(t); };
        ArchiveMessages().Inform = [this](const std::string& t) { informed.push_back(t); };
        ArchiveMessages().Ask = [this](const std::string& q) {
            questions.push_back(q);
            return answerYes;
        };
    }
    void TearDown() override
    {
        ArchiveMessages() = savedMessages;
        Shell().ProgramDir = savedDir;
        std::filesystem::remove_all(home);
    }
    std::string home;
    std::vector<std::string> errors, informed, questions;
    bool answerYes = true;

private:
    std::string savedDir;
    TArchiveMessages savedMessages;
};
