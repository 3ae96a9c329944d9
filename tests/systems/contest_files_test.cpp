// Contest files in CONCORSI: their names from the contest's texts (never a path outside the
// directory), their sizes, the prefix question, and reading them back in every accepted size.
#include <gtest/gtest.h>

#include <filesystem>

#include "systems/contest_files.h"
#include "systems/weekly_data_saving.h"
#include "tests/systems/systems_test_support.h"
#include "tv/memory_stream.h"

namespace {

TWeeklyData Contest()
{
    TWeeklyData d;
    d.Totocalcio.ContestNumber.Assign("07");
    d.Totocalcio.Season.Assign("98/99");
    d.Totip.ContestNumber.Assign("07");
    d.Totip.Year.Assign("1998");
    d.Totogol.ContestNumber.Assign("07");
    d.Totogol.Season.Assign("98/99");
    d.Tris.ContestNumber.Assign("1234");
    d.Lotto.DrawDate.Assign("05/12/1998");
    d.Enalotto.DrawDate.Assign("06/12/1998");
    return d;
}

TEST(ContestFiles, NamesAndSizes)
{
    TWeeklyData d = Contest();
    const std::tuple<int, const char*, const char*, int32_t> cases[] = {
        {1, "CONC0798", ".STC", 618}, {2, "CONC0798", ".STP", 259}, {3, "061298", ".SEN", 302},
        {4, "CONC0798", ".STG", 1304}, {5, "CONC1234", ".STR", 361}, {6, "051298", ".SLO", 431},
    };
    for (const auto& [game, stem, extension, size] : cases) {
        EXPECT_EQ(ContestFileStem(game, d), std::optional<std::string>(stem)) << game;
        EXPECT_EQ(ContestFileExtension(game), extension);
        EXPECT_EQ(ContestFileSize(game), size);
        TMemoryStream s;
        WriteContestRecord(s, game, d);
        EXPECT_EQ(int32_t(s.Data().size()), size) << game;
    }
    EXPECT_EQ(ContestFileStem(1, d, "SCHE"), std::optional<std::string>("SCHE0798"));
    EXPECT_EQ(ContestFileStem(0, d), std::nullopt);
}

TEST(ContestFiles, HostileTextsMakeNoName)
{
    struct Case {
        int game;
        const char* number;
        const char* dateOrSeason;
        std::optional<std::string> stem;
    };
    const Case cases[] = {
        {1, "..", "98/99", std::nullopt},     {1, "/", "98/99", std::nullopt},    {1, "07", "../x", std::nullopt},
        {1, " 7", "98/99", std::nullopt},     {1, "a\\", "98/99", std::nullopt},  {1, "ab", "9x/99", "CONCAB9X"},
        {1, "", "", "CONC"},                  {5, "1/2", "", std::nullopt},        {5, "12.4", "", std::nullopt},
        {6, "", "../../..", std::nullopt},    {6, "", "", std::nullopt},           {6, "", "1/2", std::nullopt},
        {3, "", "05/12/98", "0512"},    {3, "", "05-12-1998", "051298"},     {2, "07", "19/8", std::nullopt},
    };
    for (const Case& c : cases) {
        TWeeklyData d;
        d.Totocalcio.ContestNumber.Assign(c.number);
        d.Totocalcio.Season.Assign(c.dateOrSeason);
        d.Totip.ContestNumber.Assign(c.number);
        d.Totip.Year.Assign(c.dateOrSeason);
        d.Tris.ContestNumber.Assign(c.number);
        d.Lotto.DrawDate.Assign(c.dateOrSeason);
        d.Enalotto.DrawDate.Assign(c.dateOrSeason);
        EXPECT_EQ(ContestFileStem(c.game, d), c.stem) << c.game << " '" << c.number << "' '" << c.dateOrSeason << "'";
    }
    TWeeklyData d;
    d.Totocalcio.ContestNumber.Assign("07");
    d.Totocalcio.Season.Assign("98");
    EXPECT_EQ(ContestFileStem(1, d, "A/B"), std::nullopt);
}

TEST(ContestFiles, SavedInConcorsiAndNowhereElse)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    dialogs.answerYes = false;
    TWeeklyData d = Contest();
    for (int game = 1; game <= 6; ++game) {
        std::optional<std::string> path = SaveContestFileIn(home.Path(), home.Path(), game, d, 0);
        ASSERT_TRUE(path) << game;
        EXPECT_EQ(int32_t(FileBytes(*path).size()), ContestFileSize(game));
    }
    EXPECT_EQ(FileBytes(home / "CONCORSI/CONC0798.STC").size(), 618u);
    EXPECT_EQ(FileBytes(home / "CONCORSI/051298.SLO").size(), 431u);
    // the archives do not exist: each save said so
    EXPECT_EQ(dialogs.errors, std::vector<std::string>(6, "Non posso caricare il file dati."));

    // texts from another user's file
    dialogs.errors.clear();
    TWeeklyData hostile = d;
    hostile.Tris.ContestNumber.Assign("/../");
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), 5, hostile, 0), std::nullopt);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], ContestNameRefusedMessage());
    size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(home.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 6u);
}

TEST(ContestFiles, ThePrefixIsAskedForTotocalcioOnlyWhenTheOptionIsOn)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    dialogs.answerYes = false;
    TWeeklyData d = Contest();
    dialogs.prefix = "sche";
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), 1, d, UserOptionAskContestPrefix),
              home.Path() + "CONCORSI/SCHE0798.STC");
    EXPECT_EQ(dialogs.prefixAsked, 1);
    dialogs.cancelPrefix = true;
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), 1, d, UserOptionAskContestPrefix),
              home.Path() + "CONCORSI/CONC0798.STC");
    dialogs.cancelPrefix = false;
    dialogs.prefix = "";
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), 1, d, UserOptionAskContestPrefix),
              home.Path() + "CONCORSI/CONC0798.STC");
    EXPECT_EQ(dialogs.prefixAsked, 3);
    SaveContestFileIn(home.Path(), home.Path(), 1, d, 0);
    SaveContestFileIn(home.Path(), home.Path(), 2, d, UserOptionAskContestPrefix);
    EXPECT_EQ(dialogs.prefixAsked, 3);
}

TEST(ContestFiles, AFailedContestSaveKeepsTheOldFileAndOffersNoArchive)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    TWeeklyData d = Contest();
    std::filesystem::create_directory(home / "CONCORSI");
    PutFile(home / "CONCORSI/CONC0798.STG", std::vector<uint8_t>(1304, 0x11));
    PutFile(home / "TOTOGOL.CON", std::vector<uint8_t>(8, 0));
    {
        TDiskFull full(1000);
        EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), 4, d, 0), std::nullopt);
    }
    EXPECT_EQ(FileBytes(home / "CONCORSI/CONC0798.STG"), std::vector<uint8_t>(1304, 0x11));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "Non posso creare " + home.Path() + "CONCORSI/CONC0798.STG.");
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(ContestFiles, TotogolFilesOfEveryAcceptedSizeLoad)
{
    TWeeklyData d;
    d.Totogol.ContestNumber.Assign("12");
    d.Totogol.Matches[29].HomeTeam.Assign("LECCE");
    d.Totogol.Matches[31].HomeTeam.Assign("BARI");
    d.Totogol.WinningLow = 3;
    d.Lindoret.Rows[0][0].Assign("11");
    d.Lindoret.Rows[31][0].Assign("44");
    TMemoryStream full;
    WriteContestRecord(full, 4, d);
    // the older forms, as older programs wrote them
    TMemoryStream old;
    d.Totogol.ContestNumber.Write(old);
    d.Totogol.ContestDate.Write(old);
    d.Totogol.Season.Write(old);
    for (int i = 0; i < 30; ++i) {
        d.Totogol.Matches[size_t(i)].HomeTeam.Write(old);
        d.Totogol.Matches[size_t(i)].AwayTeam.Write(old);
    }
    old.WriteU16(d.Totogol.WinningLow);
    old.WriteU16(d.Totogol.WinningHigh);
    for (int i = 0; i < 60; ++i) old.WriteString("", 2);
    ASSERT_EQ(old.Data().size(), 864u);

    struct Case {
        std::vector<uint8_t> bytes;
        bool match32;
        const char* lindoret1;
        const char* lindoret32;
    };
    std::vector<uint8_t> f = full.Data();
    const Case cases[] = {
        {old.Data(), false, "", ""},
        {std::vector<uint8_t>(f.begin(), f.begin() + 920), true, "", ""},
        {std::vector<uint8_t>(f.begin(), f.begin() + 1280), true, "11", ""},
        {f, true, "11", "44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        TMemoryStream in(c.bytes);
        TWeeklyData r;
        r.Lindoret.Rows[0][0].Assign("99");
        ReadContestRecord(in, int32_t(c.bytes.size()), 4, r);
        ASSERT_EQ(in.Status, stOk);
        EXPECT_EQ(r.Totogol.ContestNumber.Text(), "12");
        EXPECT_EQ(r.Totogol.Matches[29].HomeTeam.Text(), "LECCE");
        EXPECT_EQ(r.Totogol.Matches[31].HomeTeam.Text(), c.match32 ? "BARI" : "");
        EXPECT_EQ(r.Totogol.WinningLow, 3);
        EXPECT_EQ(r.Lindoret.Rows[0][0].Text(), c.lindoret1);
        EXPECT_EQ(r.Lindoret.Rows[31][0].Text(), c.lindoret32);
    }
}

}  // namespace
