// Files of the older versions, built byte by byte from their layouts, read with their conversions; the
// Totogol files of the dates whose signature does not tell their layout; signatures refused.
#include "tests/systems/system_files_support.h"

#include <utime.h>

#include <ctime>

#include "systems/system_file_reader.h"
#include "systems/system_loading.h"

namespace {

using K = TConditionKind;

// A file put together field by field.
struct TFileBuilder {
    std::vector<uint8_t> b;
    TFileBuilder& Signature(const std::string& text)
    {
        b.push_back(uint8_t(text.size()));
        b.insert(b.end(), text.begin(), text.end());
        b.resize(9, 0);
        return *this;
    }
    TFileBuilder& Word(uint16_t w)
    {
        b.push_back(uint8_t(w));
        b.push_back(uint8_t(w >> 8));
        return *this;
    }
    TFileBuilder& Words(std::initializer_list<uint16_t> ws)
    {
        for (uint16_t w : ws) Word(w);
        return *this;
    }
    TFileBuilder& Zeros(size_t n) { return Fill(n, 0); }
    TFileBuilder& Fill(size_t n, uint8_t v)
    {
        b.insert(b.end(), n, v);
        return *this;
    }
    TFileBuilder& Bytes(const std::vector<uint8_t>& v)
    {
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
    // The comment, an empty weekly record of n bytes and the expansion data (with or without the
    // reduction settings).
    TFileBuilder& Tail(size_t weekly, bool reduction = true)
    {
        Zeros(244).Zeros(weekly).Fill(18, 0x18);
        if (reduction) Fill(20, 0x20);
        return Word(0x0202);
    }
};

std::vector<uint8_t> Text(size_t fieldBytes, const std::string& text)
{
    std::vector<uint8_t> v(fieldBytes, 0);
    v[0] = uint8_t(text.size());
    std::copy(text.begin(), text.end(), v.begin() + 1);
    return v;
}

std::vector<uint8_t> Node(size_t bytes, uint8_t fill, std::vector<uint8_t> head = {})
{
    std::vector<uint8_t> v(bytes, fill);
    std::copy(head.begin(), head.end(), v.begin());
    return v;
}

std::vector<uint8_t> RecordOf(TGame game, K kind)
{
    std::span<uint8_t> r = KindData(game, kind)->Record();
    return {r.begin(), r.end()};
}

// The file's modification time set to noon (or the given hour) of a local date.
void SetLocalDate(const std::string& path, int year, int month, int day, int hour = 12)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

struct TLocalDate {
    int Year, Month, Day, Hour = 12;
};

class SystemFileVersions : public SystemFilesTest {
protected:
    bool Load(TGame game, const std::vector<uint8_t>& bytes, const std::string& name = "VECCHIO",
              std::optional<TLocalDate> date = std::nullopt)
    {
        const std::string path = systemsDir + name + std::string(GameFacts(game).Extension);
        PutFile(path, bytes);
        if (date) SetLocalDate(path, date->Year, date->Month, date->Day, date->Hour);
        Shell().CurrentGame = game;
        return LoadBetSystemFile(game, path);
    }
};

TEST_F(SystemFileVersions, TotogolOfVersion1WithTheOlderBoxesAndWeeklyRecord)
{
    // 21 condition words (no consecutive even/odd, circular convergence or exact consecutive numbers)
    TFileBuilder f;
    f.Signature("VLMR40").Word(1).Zeros(2 * 5).Word(1).Zeros(2 * 12).Word(1).Word(2).Zeros(2 * 4);
    f.Words({0x0001, 0x0001});  // boxes 1 and 16 in the older arrangement
    f.Fill(38, 0x11);           // the excluded sums
    f.Bytes(Node(60, 0x22, {0, 0, 1, 0})).Word(2).Word(5).Bytes(Node(60, 0x33, {0, 0, 3, 0}));
    f.Fill(132, 0x44);
    std::vector<uint8_t> weekly = Text(3, "05");
    weekly.resize(864, 0);
    f.Zeros(244).Bytes(weekly).Fill(18, 0x18).Fill(20, 0x20).Word(0x0202);
    ASSERT_TRUE(Load(TGame::Totogol, f.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 1);
    EXPECT_TRUE(noted.errors.empty());

    EXPECT_EQ(RecordOf(TGame::Totogol, K::ForecastTotogol), (std::vector<uint8_t>{0x01, 0x80, 0x00, 0x00}));
    std::vector<uint8_t> excluded(40, 0x11);
    excluded[38] = excluded[39] = 0;
    EXPECT_EQ(RecordOf(TGame::Totogol, K::ExcludedSumsTotogol), excluded);
    TFilterNodeList* list = FilterNodeListOf(TGame::Totogol, K::FilterColumnsTotogol);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->LinksCompiled, 5);
    // node 1 is kept as stored, the further nodes are converted
    EXPECT_EQ(list->Node(1)[2], 1);
    EXPECT_EQ(list->Node(1)[1], 0);
    EXPECT_EQ(list->Node(2)[1], 0x80);
    EXPECT_EQ(list->Node(2)[2], 1);
    EXPECT_EQ(list->Node(2)[56], 0);  // chain words
    EXPECT_EQ(KindState(TGame::Totogol, K::PercentageSumTotogol), 2);
    EXPECT_EQ(KindState(TGame::Totogol, K::ConsecutiveEvenOddTotogol), 0);
    EXPECT_EQ(WeeklyData().Totogol.ContestNumber.Text(), "05");
    EXPECT_EQ(RunRecords().ReductionSettingsTable[4][19], 0x20);

    // the older record is passed over just as well when the user does not want the weekly data
    WeeklyData().Totogol.ContestNumber.Assign("99");
    RunRecords().UserOptions = UserOptionAskWeeklyDataOnLoad;
    asked.warningAnswer = false;
    ASSERT_TRUE(Load(TGame::Totogol, f.b));
    EXPECT_EQ(asked.questions, std::vector<std::string>{"Vuoi caricare anche i Dati Settimanali ?"});
    EXPECT_EQ(WeeklyData().Totogol.ContestNumber.Text(), "99");
    EXPECT_EQ(RunRecords().AnalysisSelection[4], 0x0202);
}

TEST_F(SystemFileVersions, TotogolOfVersion6MovesBox16IntoTheFirstWord)
{
    TFileBuilder f;
    f.Signature("VLMR47").Word(1).Zeros(2 * 27).Words({0x4000, 0x0003}).Tail(920);
    ASSERT_TRUE(Load(TGame::Totogol, f.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 6);
    EXPECT_EQ(RecordOf(TGame::Totogol, K::ForecastTotogol), (std::vector<uint8_t>{0x00, 0xC0, 0x01, 0x00}));
}

TEST_F(SystemFileVersions, TotogolFilesDatedFrom24November1998ToTheYearsEndAreOfTheCurrentLayout)
{
    // boxes 1 and 18 in the current arrangement under the signature of version 6, which has the
    // same words: by its signature box 18 would become box 17
    TFileBuilder v6;
    v6.Signature("VLMR47").Word(1).Zeros(2 * 27).Words({0x0001, 0x0002}).Tail(920);
    const std::vector<uint8_t> current{0x01, 0x00, 0x02, 0x00}, older{0x01, 0x00, 0x01, 0x00};
    struct TCase {
        TLocalDate date;
        int version;
    };
    for (const TCase& c : {TCase{{1998, 11, 23, 23}, 6}, TCase{{1998, 11, 24, 0}, 8}, TCase{{1998, 12, 10}, 8},
                           TCase{{1998, 12, 31, 23}, 8}, TCase{{1999, 1, 1, 0}, 6}, TCase{{1997, 12, 10}, 6}}) {
        SCOPED_TRACE(std::to_string(c.date.Year) + "-" + std::to_string(c.date.Month) + "-" +
                     std::to_string(c.date.Day));
        ASSERT_TRUE(Load(TGame::Totogol, v6.b, "DATATO", c.date));
        EXPECT_EQ(LastReadSystemFileVersion(), c.version);
        EXPECT_EQ(RecordOf(TGame::Totogol, K::ForecastTotogol), c.version == 8 ? current : older);
    }
    // the date also overrides a signature of no version, and only the date does
    TFileBuilder unsigned_ = v6;
    unsigned_.b[6] = '3';
    unsigned_.b[5] = '3';  // "VLMR33"
    ASSERT_TRUE(Load(TGame::Totogol, unsigned_.b, "DATATO", TLocalDate{1998, 12, 1}));
    EXPECT_EQ(RecordOf(TGame::Totogol, K::ForecastTotogol), current);
    EXPECT_TRUE(noted.errors.empty());
    EXPECT_FALSE(Load(TGame::Totogol, unsigned_.b, "DATATO", TLocalDate{1998, 11, 23}));
    EXPECT_EQ(noted.errors, (std::vector<std::string>{IncompatibleFileMessage, LoadErrorMessage}));
}

TEST_F(SystemFileVersions, ATotogolFileOfTheDatesThatIsNotOfTheCurrentLayoutIsRefused)
{
    // version 1 has 25 words: read as the current 28 the blocks fall out of step and the file is short
    TFileBuilder v1;
    v1.Signature("VLMR40").Word(1).Zeros(2 * 24).Words({0x0001, 0x0001}).Tail(864);
    ASSERT_TRUE(Load(TGame::Totogol, v1.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 1);
    EXPECT_FALSE(Load(TGame::Totogol, v1.b, "DATATO", TLocalDate{1998, 12, 15}));
    EXPECT_EQ(noted.errors, std::vector<std::string>{LoadErrorMessage});
    EXPECT_EQ(SystemState().SystemFileNames[4], "VECCHIO.TTG");
}

TEST_F(SystemFileVersions, TheOlderTotogolWeeklyRecordIsTakenWheneverTheCurrentOneCannotFit)
{
    // the 864-byte record, the expansion data and bytes after them that no reader asks for
    std::vector<uint8_t> weekly = Text(3, "07");
    weekly.resize(864, 0);
    TFileBuilder f;
    f.Signature("VLMR48").Word(1).Zeros(2 * 27).Words({0x0001, 0x0002});
    f.Zeros(244).Bytes(weekly).Fill(18, 0x18).Fill(20, 0x20).Word(0x0202).Fill(17, 0x77);
    ASSERT_TRUE(Load(TGame::Totogol, f.b));
    EXPECT_EQ(WeeklyData().Totogol.ContestNumber.Text(), "07");
    EXPECT_EQ(RunRecords().AnalysisSelection[4], 0x0202);
    // one byte short of the older record and the expansion data is a damaged file
    f.b.resize(f.b.size() - 18);
    EXPECT_FALSE(Load(TGame::Totogol, f.b));
    EXPECT_EQ(noted.errors, std::vector<std::string>{LoadErrorMessage});
}

TEST_F(SystemFileVersions, NumberGamesBeforeVersion5HaveShorterEvenOddBlocks)
{
    // Lotto version 4: 12 condition words before the Link words
    TFileBuilder lotto;
    lotto.Signature("VLMR43").Words({1, 1, 2}).Zeros(2 * 9).Zeros(2 * 4);
    lotto.Fill(274, 0x01).Fill(56, 0x0E).Fill(56, 0x0B).Tail(431);
    ASSERT_TRUE(Load(TGame::Lotto, lotto.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 4);
    std::vector<uint8_t> evenOdd(58, 0x0E);
    evenOdd[56] = evenOdd[57] = 0;
    EXPECT_EQ(RecordOf(TGame::Lotto, K::EvenOddLottoEnalotto), evenOdd);
    EXPECT_EQ(KindState(TGame::Lotto, K::WhiteBlackLottoEnalotto), 2);
    EXPECT_EQ(RecordOf(TGame::Lotto, K::WhiteBlackLottoEnalotto)[55], 0x0B);

    // Enalotto version 5: the six newer kinds, not yet the positions
    TFileBuilder ena;
    ena.Signature("VLMR46").Words({1, 1}).Zeros(2 * 10).Word(1).Zeros(2 * 5).Zeros(2 * 4);
    ena.Fill(274, 0x01).Fill(58, 0x0E).Fill(58, 0x0C).Tail(302);
    ASSERT_TRUE(Load(TGame::Enalotto, ena.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 5);
    EXPECT_EQ(RecordOf(TGame::Enalotto, K::EvenOddLottoEnalotto)[57], 0x0E);
    EXPECT_EQ(RecordOf(TGame::Enalotto, K::ConsecutiveEvenOddLottoEnalotto)[57], 0x0C);
    EXPECT_EQ(KindState(TGame::Enalotto, K::PositionsEnalotto), 0);
    EXPECT_EQ(KindState(TGame::Lotto, K::EvenOddLottoEnalotto), 1);  // the Lotto system stays as it was
}

TEST_F(SystemFileVersions, TrisNodesBeforeVersion4LackTheirTwoLastTexts)
{
    TFileBuilder f;
    f.Signature("VLMR42").Word(1).Zeros(2 * 12).Word(1).Zeros(2).Zeros(2 * 4);
    f.Fill(120, 0x07);
    std::vector<uint8_t> first = Node(176, 0x61);
    first[140] = 3;
    first[150] = 2;
    f.Bytes(first).Word(3).Word(1);
    for (uint8_t fill : {0x62, 0x63}) f.Bytes(Node(140, fill)).Fill(16, uint8_t(fill + 0x10));
    f.Tail(361, false);
    ASSERT_TRUE(Load(TGame::Tris, f.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 3);
    TFilterNodeList* list = FilterNodeListOf(TGame::Tris, K::FilterColumnsTris);
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Node(1)[140], 3);
    EXPECT_EQ(list->Node(1)[150], 2);
    for (int p = 2; p <= 3; ++p) {
        std::span<uint8_t> node = list->Node(p);
        EXPECT_EQ(node[139], 0x60 + p);
        for (size_t i = 140; i < 160; ++i) EXPECT_EQ(node[i], 0) << i;
        EXPECT_EQ(node[160], 0x70 + p);
        EXPECT_EQ(node[167], 0x70 + p);
        EXPECT_EQ(node[168], 0);
    }
    EXPECT_EQ(RunRecords().AnalysisSelection[5], 0x0202);
}

TEST_F(SystemFileVersions, SignGamesBeforeVersion3HaveNoAdvancedLimitsWords)
{
    // Totocalcio version 2: 27 + 9 + 4 words; the Futuro groups with their allowed sums
    TFileBuilder f;
    f.Signature("VLMR41").Word(1).Zeros(2 * 26).Words({1, 1}).Zeros(2 * 7).Zeros(2 * 4);
    f.Fill(52, 0x31).Fill(63542, 0x02).Fill(100, 0x03).Tail(618);
    ASSERT_TRUE(Load(TGame::Totocalcio, f.b));
    EXPECT_EQ(LastReadSystemFileVersion(), 2);
    EXPECT_EQ(RecordOf(TGame::Totocalcio, K::FuturoGroups)[63541], 0x02);
    EXPECT_EQ(RecordOf(TGame::Totocalcio, K::FuturoAllowedSums)[99], 0x03);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::FuturoAdvancedLimits), 0);

    // a Totip file's two advanced-limits words are read and dropped
    TFileBuilder totip;
    totip.Signature("VLMR48").Word(1).Zeros(2 * 27).Zeros(2 * 4).Words({1, 2});
    totip.Fill(52, 0x31).Bytes({0x03, 0x00, 1, '2', 0}).Tail(259);
    ASSERT_TRUE(Load(TGame::Totip, totip.b));
    EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, 3);
    EXPECT_EQ(ConditionStore().PlusRacesTotip.CountText, "2");
    EXPECT_EQ(SystemBytes(TGame::Totip).size(), totip.b.size());
    EXPECT_EQ(SystemBytes(TGame::Totip)[9 + 66], 0);
}

TEST_F(SystemFileVersions, EverySignatureOutsideTheSevenIsRefused)
{
    FillSystem(TGame::Totocalcio);
    SystemState().SystemFileNames[1] = "MIO.TTC";
    SystemState().SystemSavedFlags[1] = false;
    const std::vector<uint8_t> before = SystemBytes(TGame::Totocalcio);
    TFileBuilder good;
    good.Signature("VLMR48").Word(1).Zeros(2 * 41).Fill(52, 0x31).Tail(618);
    for (std::string signature : {"VLMR32", "VLMR44", "VLMR4", "VLMR480", "ABCDEF"}) {
        SCOPED_TRACE(signature);
        noted.errors.clear();
        std::vector<uint8_t> bad = good.b;
        std::fill(bad.begin(), bad.begin() + 9, 0);
        TFileBuilder sig;
        sig.Signature(signature);
        std::copy_n(sig.b.begin(), 9, bad.begin());
        EXPECT_FALSE(Load(TGame::Totocalcio, bad));
        EXPECT_EQ(noted.errors, (std::vector<std::string>{IncompatibleFileMessage, LoadErrorMessage}));
        EXPECT_EQ(SystemBytes(TGame::Totocalcio), before);
        EXPECT_EQ(SystemState().SystemFileNames[1], "MIO.TTC");
        EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
    }
}

}  // namespace
