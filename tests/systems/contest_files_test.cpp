// Contest files in CONCORSI: their names from the contest's texts (never a path outside the
// directory), their sizes, the prefix question, and reading them back in every accepted size.
#include <gtest/gtest.h>

#include <filesystem>

#include "systems/contest_files.h"
#include "systems/weekly_data_saving.h"
#include "tests/systems/systems_test_support.h"
#include "tv/memory_stream.h"

namespace {

// Gives the tests one week in which each game is named by its own texts: number and season, number
// and year, number alone, or a date. "07" with "98/99" and "07" with "1998" both come to 0798, so
// Totocalcio, Totip and Totogol share the stem CONC0798 and only the extension keeps their files
// apart.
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
    const std::tuple<TGame, const char*, const char*, int32_t> cases[] = {
        {TGame::Totocalcio, "CONC0798", ".STC", 618},
        {TGame::Totip, "CONC0798", ".STP", 259},
        {TGame::Enalotto, "061298", ".SEN", 302},
        {TGame::Totogol, "CONC0798", ".STG", 1304},
        {TGame::Tris, "CONC1234", ".STR", 361},
        {TGame::Lotto, "051298", ".SLO", 431},
    };
    for (const auto& [game, stem, extension, size] : cases) {
        // The expected stem is wrapped in an optional, so a refused name fails the comparison
        // instead of being dereferenced.
        EXPECT_EQ(ContestFileStem(game, d), std::optional<std::string>(stem)) << game;
        EXPECT_EQ(ContestFileExtension(game), extension);
        EXPECT_EQ(ContestFileSize(game), size);
        TMemoryStream s;
        // The record is really written and measured, which ties ContestFileSize to what
        // WriteContestRecord puts out: a field added to one and not the other fails here. The
        // stream is new on each pass, because its bytes would add up.
        WriteContestRecord(s, game, d);
        EXPECT_EQ(int32_t(s.Data().size()), size) << game;
    }
    // A third argument takes the place of CONC and leaves the digits as they were.
    EXPECT_EQ(ContestFileStem(TGame::Totocalcio, d, "SCHE"), std::optional<std::string>("SCHE0798"));
    EXPECT_EQ(ContestFileStem(TGame::None, d), std::nullopt);
}

TEST(ContestFiles, HostileTextsMakeNoName)
{
    struct Case {
        TGame game;
        const char* number;
        const char* dateOrSeason;
        std::optional<std::string> stem;
    };
    const Case cases[] = {
        {TGame::Totocalcio, "..", "98/99", std::nullopt},
        {TGame::Totocalcio, "/", "98/99", std::nullopt},
        {TGame::Totocalcio, "07", "../x", std::nullopt},
        {TGame::Totocalcio, " 7", "98/99", std::nullopt},
    };
    for (const Case& c : cases) {
        TWeeklyData d;
        // The same two texts go into the fields of several games, so a row for another game needs
        // only its TGame changed; ContestFileStem looks at the game it is given.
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
    // Here the slash is in the prefix, while the number and the season hold digits only.
    EXPECT_EQ(ContestFileStem(TGame::Totocalcio, d, "A/B"), std::nullopt);
}

TEST(ContestFiles, SavedInConcorsiAndNowhereElse)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    dialogs.answerYes = false;
    TWeeklyData d = Contest();
    for (TGame game : AllGames) {
        // The 0 means no user option is set, so no prefix is asked for and the stems begin with
        // CONC.
        std::optional<std::string> path = SaveContestFileIn(home.Path(), home.Path(), game, d, 0);
        // An assertion, since the next line dereferences the path.
        ASSERT_TRUE(path) << game;
        EXPECT_EQ(int32_t(FileBytes(*path).size()), ContestFileSize(game));
    }
    EXPECT_EQ(FileBytes(home / "CONCORSI/CONC0798.STC").size(), 618u);
    EXPECT_EQ(FileBytes(home / "CONCORSI/051298.SLO").size(), 431u);
    // the archives do not exist yet, which is no error; declined, none is made
    EXPECT_TRUE(dialogs.errors.empty());

    // texts from another user's file
    dialogs.errors.clear();
    TWeeklyData hostile = d;
    hostile.Tris.ContestNumber.Assign("/../");
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), TGame::Tris, hostile, 0), std::nullopt);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], ContestNameRefusedMessage());
    // The whole tree under the home is counted, not just CONCORSI. Directories add 0, so the six
    // saved files give 6; a file from the refused Tris save, or an archive made despite the No,
    // would give 7.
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
    // Typed in small letters, the prefix must come out as SCHE in the file name.
    dialogs.prefix = "sche";
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), TGame::Totocalcio, d, UserOptionAskContestPrefix),
              home.Path() + "CONCORSI/SCHE0798.STC");
    EXPECT_EQ(dialogs.prefixAsked, 1);
    // Cancelling the prefix question does not cancel the save: the file is written under the usual
    // CONC name, and an empty answer below does the same.
    dialogs.cancelPrefix = true;
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), TGame::Totocalcio, d, UserOptionAskContestPrefix),
              home.Path() + "CONCORSI/CONC0798.STC");
    dialogs.cancelPrefix = false;
    dialogs.prefix = "";
    EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), TGame::Totocalcio, d, UserOptionAskContestPrefix),
              home.Path() + "CONCORSI/CONC0798.STC");
    // The counter is never reset, so 3 stands for one question in each of the three saves so far.
    // The two saves that follow, one without the option and one for Totip with it, must leave it
    // at 3.
    EXPECT_EQ(dialogs.prefixAsked, 3);
    SaveContestFileIn(home.Path(), home.Path(), TGame::Totocalcio, d, 0);
    SaveContestFileIn(home.Path(), home.Path(), TGame::Totip, d, UserOptionAskContestPrefix);
    EXPECT_EQ(dialogs.prefixAsked, 3);
}

TEST(ContestFiles, AFailedContestSaveKeepsTheOldFileAndOffersNoArchive)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    TWeeklyData d = Contest();
    std::filesystem::create_directory(home / "CONCORSI");
    // The old file has the full 1304 bytes of a Totogol record, so its length alone could not show
    // an overwrite; the 0x11 filling does.
    PutFile(home / "CONCORSI/CONC0798.STG", std::vector<uint8_t>(1304, 0x11));
    PutFile(home / "TOTOGOL.CON", std::vector<uint8_t>(8, 0));
    {
        // The limit of 1000 is below the 1304 the record needs, so the save fails partway. The
        // block ends the shortage before the old file is read back.
        TDiskFull full(1000);
        EXPECT_EQ(SaveContestFileIn(home.Path(), home.Path(), TGame::Totogol, d, 0), std::nullopt);
    }
    EXPECT_EQ(FileBytes(home / "CONCORSI/CONC0798.STG"), std::vector<uint8_t>(1304, 0x11));
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0], "Non posso creare " + home.Path() + "CONCORSI/CONC0798.STG.");
    // TOTOGOL.CON is there, yet no question may have been noted: the save has to stop at the
    // failed file, before it turns to the archive.
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST(ContestFiles, TotogolFilesOfEveryAcceptedSizeLoad)
{
    TWeeklyData d;
    d.Totogol.ContestNumber.Assign("12");
    // Index 29 is the last match of the 30-match form and must survive in every size; index 31
    // exists only in the forms with 32 matches.
    d.Totogol.Matches[29].HomeTeam.Assign("LECCE");
    d.Totogol.Matches[31].HomeTeam.Assign("BARI");
    d.Totogol.WinningLow = 3;
    d.Lindoret.Rows[0][0].Assign("11");
    d.Lindoret.Rows[31][0].Assign("44");
    TMemoryStream full;
    WriteContestRecord(full, TGame::Totogol, d);
    // the older forms, as older programs wrote them
    TMemoryStream old;
    // The 864-byte form is built field by field because it is no prefix of the full record: the
    // winning figures follow match 30 directly. The order of these writes is the file layout.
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
    // The 920 and 1280 byte forms are the full record cut short. Lindoret row 0 lies between the
    // two cuts and row 31 beyond 1280, hence "11" without "44" in the third case.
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
        // A value left from an earlier week: a file without Lindoret rows must blank it, not leave
        // "99" standing.
        r.Lindoret.Rows[0][0].Assign("99");
        ReadContestRecord(in, int32_t(c.bytes.size()), TGame::Totogol, r);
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
