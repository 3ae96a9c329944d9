// The system files as the program writes them: their exact layout, and every game's system with every
// kind of condition written, read back and written again unchanged.
#include "tests/systems/system_files_support.h"

#include "systems/system_file_layout.h"
#include "systems/system_file_reader.h"
#include "systems/system_loading.h"
#include "systems/system_saving.h"

namespace {

using K = TConditionKind;

// Joins two bytes with the low one first: 0x02 at b[at] and 0x01 at b[at + 1] give 0x0102. The
// vector's index is not checked, so at + 1 must lie inside it; callers assert the file's size
// first where a short file would put the offset past the end.
uint16_t WordAt(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

class SystemFileFormat : public SystemFilesTest {};

// The size is the sum of the blocks: 9 signature bytes, 42 state words (84), the forecast (52),
// the comment (244), the weekly data (618) and the expansion data (40). Kinds left unset add only
// their zero state word, so a block written for one of them would change the total.
TEST_F(SystemFileFormat, ATotocalcioSystemWithOnlyItsForecastIs1047Bytes)
{
    // The state is set before the objects are created, and the record is filled only after that,
    // since KindData needs the object to exist.
    KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    KindData(TGame::Totocalcio, K::Forecast1X2)->Record()[0] = 1;
    KindData(TGame::Totocalcio, K::Forecast1X2)->Record()[1] = '1';
    WeeklyData().Totocalcio.ContestNumber.Assign("7");
    RunRecords().ExpansionSettingsTable[1].fill(0xEE);
    RunRecords().AnalysisSelection[1] = 0x0102;

    const std::vector<uint8_t> b = SystemBytes(TGame::Totocalcio);
    ASSERT_EQ(b.size(), 1047u);
    const std::vector<uint8_t> signature = {6, 'V', 'L', 'M', 'R', '4', '8', 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 9), signature);
    EXPECT_EQ(WordAt(b, 9), 1);  // the forecast's state
    for (size_t w = 1; w < 42; ++w) EXPECT_EQ(WordAt(b, 9 + 2 * w), 0) << "word " << w;
    EXPECT_EQ(b[93], 1);   // the forecast's first row
    EXPECT_EQ(b[94], '1');
    // 9 + 84 + 52 = 145 is where the comment starts, and its 244 bytes put the weekly data at 389.
    // The contest number is stored as a length byte followed by its characters.
    EXPECT_EQ(b[145 + 244], 1);  // the weekly data after the comment
    EXPECT_EQ(b[145 + 244 + 1], '7');
    // The expansion data fills the last 40 bytes, 1007 to 1046: 18 bytes of expansion settings, 20
    // of reduction settings and the analysis word at 1045.
    EXPECT_EQ(b[1007], 0xEE);
    EXPECT_EQ(WordAt(b, 1045), 0x0102);
}

// 9 signature bytes, 34 state words (68) and the 52-byte forecast come first, which gives 129. The
// record takes five bytes: the race mask as a word, then the count text with its length byte.
TEST_F(SystemFileFormat, TheTotipPlusRaceRecordStandsAt129)
{
    KindState(TGame::Totip, K::Forecast1X2) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totip));
    ConditionStore().PlusRacesTotip = TPlusRaceSelection{0x0007, "2"};
    const std::vector<uint8_t> b = SystemBytes(TGame::Totip);
    // 34 state words, the forecast, the plus-race record, comment, weekly data, expansion data
    EXPECT_EQ(b.size(), 9u + 68 + 52 + 5 + 244 + 259 + 40);
    EXPECT_EQ(WordAt(b, 129), 0x0007);
    EXPECT_EQ(b[131], 1);
    EXPECT_EQ(b[132], '2');

    PutFile(systemsDir + "CORSE.TTP", b);
    EXPECT_TRUE(ReadPlusRacesTotip("CORSE"));
    // Mask 0x0007 has three races set and was accepted; 0x0001 has one, so this otherwise
    // identical file must be refused. The last call names a file that was never put there.
    ConditionStore().PlusRacesTotip = TPlusRaceSelection{0x0001, "2"};
    PutFile(systemsDir + "UNA.TTP", SystemBytes(TGame::Totip));
    EXPECT_FALSE(ReadPlusRacesTotip("UNA"));  // one race only
    EXPECT_FALSE(ReadPlusRacesTotip("NESSUNO"));
}

TEST_F(SystemFileFormat, StateWordsOfEveryGameAndVersion)
{
    struct Case {
        TGame game;
        int version;
        size_t words;
    };
    // The versions are chosen on both sides of each change in the word count. Lotto, for instance,
    // goes from 16 words in version 4 to 22 in version 5 and 23 in version 6.
    const Case cases[] = {
        {TGame::Totocalcio, 8, 42},
        {TGame::Totocalcio, 3, 42},
        {TGame::Totocalcio, 2, 40},
        {TGame::Totocalcio, 1, 40},
        {TGame::Totip, 8, 34},
        {TGame::Totip, 2, 32},
        {TGame::Totogol, 8, 28},
        {TGame::Totogol, 6, 28},
        {TGame::Totogol, 5, 26},
        {TGame::Totogol, 2, 26},
        {TGame::Totogol, 1, 25},
        {TGame::Tris, 8, 19},
        {TGame::Tris, 1, 19},
        {TGame::Enalotto, 8, 23},
        {TGame::Lotto, 6, 23},
        {TGame::Lotto, 5, 22},
        {TGame::Lotto, 4, 16},
        {TGame::Enalotto, 1, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateWordsOf(c.game, c.version).size(), c.words) << "game " << c.game << " version " << c.version;
    // The version is not the last digit of the text: VLMR47 is 6 and VLMR48 is 8. Zero means no
    // known version, and the letters must match in case.
    const std::vector<std::pair<std::string, int>> signatures = {
        {"VLMR40", 1}, {"VLMR41", 2}, {"VLMR42", 3}, {"VLMR43", 4}, {"VLMR46", 5}, {"VLMR47", 6}, {"VLMR48", 8},
        {"VLMR44", 0}, {"VLMR45", 0}, {"VLMR32", 0}, {"vlmr48", 0},
    };
    for (const auto& [text, version] : signatures) {
        std::vector<uint8_t> s = {6};
        s.insert(s.end(), text.begin(), text.end());
        s.resize(9, 0);
        EXPECT_EQ(SystemFileVersion(s), version) << text;
    }
    // The six known characters are all there, but the length byte says 7, so the length must count
    // in the comparison too.
    std::vector<uint8_t> longer = {7, 'V', 'L', 'M', 'R', '4', '8', '0', 0};
    EXPECT_EQ(SystemFileVersion(longer), 0);
}

// Every kind of every game, with lists of several nodes and all the Link tables: saved, read back
// into an emptied program and saved again, the same bytes.
TEST_F(SystemFileFormat, EveryGameAndEveryKindComesBackAsItWasSaved)
{
    for (TGame game : AllGames) {
        SCOPED_TRACE(GameFacts(game).Name);
        FillSystem(game);
        const std::vector<uint8_t> before = SystemBytes(game);
        SystemState().SystemFileNames[size_t(game)] = "TUTTO" + std::string(GameFacts(game).Extension);
        ASSERT_TRUE(SaveBetSystem(game));
        const std::string path = systemsDir + SystemState().SystemFileNames[size_t(game)];
        EXPECT_EQ(FileBytes(path), before);

        ForgetSystem(game);
        SystemState().SystemFileNames[size_t(game)] = UntitledSystemName(game);
        // Proves that the program really was emptied; otherwise the equality after loading could
        // hold without anything having been read.
        ASSERT_NE(SystemBytes(game), before);
        ASSERT_TRUE(LoadBetSystemFile(game, path));
        EXPECT_EQ(LastReadSystemFileVersion(), 8);
        EXPECT_EQ(SystemBytes(game), before);
        EXPECT_TRUE(noted.errors.empty());

        // the store holds what was put in, not only the same bytes
        for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
            // Games of one family share a table of kinds, but a game need not have all of them.
            if (!GameHasKind(game, info.Kind)) continue;
            EXPECT_NE(KindState(game, info.Kind), 0) << info.SlotName;
            if (TFilterNodeList* list = FilterNodeListOf(game, info.Kind)) {
                ASSERT_EQ(list->Count(), 3) << info.SlotName;
                // The pattern depends on the kind and the node number, so nodes read in the wrong
                // order or into another kind's list would show.
                EXPECT_EQ(list->Node(3)[0], Pattern(game, KindIndex(info.Kind) + 3, 0));
                EXPECT_EQ(list->LinksCompiled, list->Layout().HasLinksCompiled ? 7 : 0);
            } else {
                std::span<uint8_t> rec = KindData(game, info.Kind)->Record();
                EXPECT_EQ(rec[rec.size() - 3], Pattern(game, KindIndex(info.Kind), rec.size() - 3)) << info.SlotName;
            }
        }
        EXPECT_EQ(GameConditions(game).CrossLinks->Count(), 2);
        EXPECT_EQ(GameConditions(game).Links->Link(2).FiltersRange.Get(), "1..3");
        EXPECT_EQ(RunRecords().AnalysisSelection[size_t(game)], 0x1200 + GameNumber(game));
        ForgetSystem(game);
    }
    EXPECT_EQ(WeeklyData().Totogol.Matches[31].AwayTeam.Text(), "");
}

TEST_F(SystemFileFormat, ListsWithOneNodeKeepOnlyTheirCountAndLinksCompiledWord)
{
    KindState(TGame::Tris, K::ForecastTris) = ConditionActive;
    KindState(TGame::Tris, K::FilterColumnsTris) = ConditionActive;
    ASSERT_TRUE(CreateConditionObjects(TGame::Tris));
    FilterNodeListOf(TGame::Tris, K::FilterColumnsTris)->LinksCompiled = 3;
    const std::vector<uint8_t> b = SystemBytes(TGame::Tris);
    // 19 words, the forecast, node 1, Count, LinksCompiled, comment, weekly data, expansion (no reduction)
    ASSERT_EQ(b.size(), 9u + 38 + 120 + 176 + 2 + 2 + 244 + 361 + 20);
    // Node 1 stands before the count, so the count is at 9 + 38 + 120 + 176 = 343 and
    // LinksCompiled at 345. With a single node the comment follows at once.
    const size_t count = 9 + 38 + 120 + 176;
    EXPECT_EQ(WordAt(b, count), 1);
    EXPECT_EQ(WordAt(b, count + 2), 3);
}

TEST_F(SystemFileFormat, ChainWordsAreWrittenAsZero)
{
    KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
    KindState(TGame::Totocalcio, K::SequenceFilters1X2) = ConditionSuspended;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    TFilterNodeList* list = FilterNodeListOf(TGame::Totocalcio, K::SequenceFilters1X2);
    ASSERT_TRUE(list->Append(DefaultTableMemory()));
    // The chain words are filled with 0xAB as well, so the zeros found below can only come from
    // the writing.
    for (int p = 1; p <= 2; ++p)
        for (uint8_t& byte : list->Node(p)) byte = 0xAB;
    const std::vector<uint8_t> b = SystemBytes(TGame::Totocalcio);
    const size_t node1 = 9 + 84 + 52;
    EXPECT_EQ(WordAt(b, 9 + 2 * 16), ConditionSuspended);
    // The chain words are the last eight bytes of a 116-byte node. Node 2 starts 118 bytes after
    // node 1 because the count word stands between them; this list has no LinksCompiled word.
    for (size_t i = 108; i < 116; ++i) EXPECT_EQ(b[node1 + i], 0) << i;
    for (size_t i = 108; i < 116; ++i) EXPECT_EQ(b[node1 + 118 + i], 0) << i;
    // The byte just before the chain words keeps its value, so the zeroing starts exactly at 108.
    EXPECT_EQ(b[node1 + 107], 0xAB);
    EXPECT_EQ(WordAt(b, node1 + 116), 2);
}

}  // namespace
