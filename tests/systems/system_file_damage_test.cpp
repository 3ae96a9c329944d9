// Damaged and hostile system files: cut at every boundary of their fields, or holding counts, states
// and lengths that no writer writes. Each gives its message and leaves the current system, its name
// and its saved flag as they were.
#include "tests/systems/system_files_support.h"

#include <memory>
#include <random>
#include <set>

#include "systems/system_file_layout.h"
#include "systems/system_file_reader.h"
#include "systems/system_loading.h"

namespace {

using K = TConditionKind;

// Notes where each write of the writer ended: the boundaries of every field of the file.
class TBoundaryStream : public TMemoryStream {
public:
    void Write(const void* buf, size_t count) override
    {
        TMemoryStream::Write(buf, count);
        ends.insert(size_t(GetPos()));
    }
    std::set<size_t> ends;
};

// A memory that grants a number of blocks of one size and refuses the rest of that size.
class NodeRationMemory : public TableMemory {
public:
    NodeRationMemory(size_t bytes, int granted) : bytes_(bytes), left_(granted) {}
    bool Grant(size_t bytes) override { return bytes != bytes_ || left_-- > 0; }

private:
    size_t bytes_;
    int left_;
};

class SystemFileDamage : public SystemFilesTest {
protected:
    // The current system of the game, named and unsaved, and what it looks like.
    std::vector<uint8_t> KeepCurrent(TGame game)
    {
        FillSystem(game);
        SystemState().SystemFileNames[size_t(game)] = "ATTUALE" + std::string(GameFacts(game).Extension);
        SystemState().SystemSavedFlags[size_t(game)] = false;
        return SystemBytes(game);
    }

    void ExpectUnchanged(TGame game, const std::vector<uint8_t>& before)
    {
        EXPECT_EQ(SystemBytes(game), before);
        EXPECT_EQ(SystemState().SystemFileNames[size_t(game)], "ATTUALE" + std::string(GameFacts(game).Extension));
        EXPECT_FALSE(SystemState().SystemSavedFlags[size_t(game)]);
    }

    bool Load(TGame game, const std::vector<uint8_t>& bytes)
    {
        const std::string path = systemsDir + "ROTTO" + std::string(GameFacts(game).Extension);
        PutFile(path, bytes);
        noted.errors.clear();
        return LoadBetSystemFile(game, path);
    }
};

TEST_F(SystemFileDamage, FilesCutAtEveryBoundaryAreRefusedAndChangeNothing)
{
    for (TGame game : AllGames) {
        SCOPED_TRACE(GameFacts(game).Name);
        Shell().CurrentGame = game;
        // the file to be cut: the system, written field by field
        const std::vector<uint8_t> before = KeepCurrent(game);
        TBoundaryStream file;
        WriteSystemImage(file, *CaptureSystemImage(game));
        const std::vector<uint8_t> whole = file.Data();
        ASSERT_EQ(whole, before);
        // a different current system, so that a partial read would show
        KindState(game, ForecastKindOf(game)) = ConditionNotSet;
        DisposeKindObject(game, ForecastKindOf(game));
        const std::vector<uint8_t> current = SystemBytes(game);
        ASSERT_NE(current, before);

        std::set<size_t> cuts = file.ends;
        cuts.erase(whole.size());
        cuts.insert({0, 5, whole.size() - 1});
        for (size_t end : file.ends)
            if (end > 3 && end < whole.size()) cuts.insert(end - 3);  // inside a field
        int refused = 0;
        for (size_t cut : cuts) {
            const std::vector<uint8_t> part(whole.begin(), whole.begin() + long(cut));
            // a Totogol file with room for the older weekly record and the expansion data but not
            // for the current record is one of the older record, by the layout's own rule
            if (game == TGame::Totogol && whole.size() - cut <= 920 - 864) continue;
            ASSERT_FALSE(Load(game, part)) << "cut at " << cut << " of " << whole.size();
            ASSERT_EQ(noted.errors, std::vector<std::string>{LoadErrorMessage}) << "cut at " << cut;
            ASSERT_EQ(SystemBytes(game), current) << "cut at " << cut;
            ++refused;
        }
        EXPECT_GT(refused, 60);
        EXPECT_EQ(SystemState().SystemFileNames[size_t(game)], "ATTUALE" + std::string(GameFacts(game).Extension));
        EXPECT_FALSE(SystemState().SystemSavedFlags[size_t(game)]);
        ASSERT_TRUE(Load(game, whole));
        EXPECT_EQ(SystemBytes(game), before);
        ForgetSystem(game);
    }
}

TEST_F(SystemFileDamage, CountsStatesAndLevelsBeyondTheirRangesAreDamage)
{
    const std::vector<uint8_t> before = KeepCurrent(TGame::Totocalcio);
    // a valid Totocalcio file with a filter-column list, to be spoilt one field at a time
    ForgetSystem(TGame::Totocalcio);
    KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
    KindState(TGame::Totocalcio, K::FilterColumns1X2) = ConditionActive;
    LinkCounts().HighestRecoveryLevel[1] = 1;
    LinkCounts().LinkUpperBound[1] = 3;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    const std::vector<uint8_t> good = SystemBytes(TGame::Totocalcio);
    ForgetSystem(TGame::Totocalcio);
    FillSystem(TGame::Totocalcio);
    SystemState().SystemFileNames[1] = "ATTUALE.TTC";
    SystemState().SystemSavedFlags[1] = false;

    const size_t count = 9 + 84 + 52 + 145;
    auto spoilt = [&](size_t at, uint16_t w) {
        std::vector<uint8_t> b = good;
        b[at] = uint8_t(w);
        b[at + 1] = uint8_t(w >> 8);
        return b;
    };
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"a list longer than the file", spoilt(count, 0xFFFF)},
        {"a list one node too long", spoilt(count, 2)},
        {"a state that no writer writes", spoilt(9 + 2 * 3, 3)},
        {"a sub-condition without its group", spoilt(9 + 2 * 28, 1)},
        {"recovery level 37", spoilt(9 + 2 * 36, 37)},
        {"a Link bound above 256", spoilt(9 + 2 * 38, 257)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(Load(TGame::Totocalcio, bytes));
        EXPECT_EQ(noted.errors, std::vector<std::string>{LoadErrorMessage});
        ExpectUnchanged(TGame::Totocalcio, before);
    }
    EXPECT_TRUE(Load(TGame::Totocalcio, good));
}

TEST_F(SystemFileDamage, LengthBytesBeyondTheirFieldsAreCutToThem)
{
    KindState(TGame::Totocalcio, K::Forecast1X2) = ConditionActive;
    LinkCounts().LinkUpperBound[1] = 2;
    LinkCounts().CrossLinkState[1] = 1;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totocalcio));
    std::vector<uint8_t> b = SystemBytes(TGame::Totocalcio);
    const size_t links = 9 + 84 + 52;
    b[links] = 200;                 // Link 1's filter range, a string[10]
    b[links + 45390 + 40] = 90;     // the crossed Link's presences, a string[11]
    b[links + 45390 + 62] = 250;    // the comment's first line, a string[60]
    ASSERT_TRUE(Load(TGame::Totocalcio, b));
    EXPECT_EQ(GameConditions(TGame::Totocalcio).Links->Link(1).FiltersRange.Length, 10);
    EXPECT_EQ(GameConditions(TGame::Totocalcio).CrossLinks->Node(1).Presences.Length, 11);
    EXPECT_EQ(GameConditions(TGame::Totocalcio).Comment->Bytes[0], 60);
}

TEST_F(SystemFileDamage, AFileThatCannotBeOpenedChangesNothing)
{
    const std::vector<uint8_t> before = KeepCurrent(TGame::Enalotto);
    EXPECT_FALSE(LoadBetSystemFile(TGame::Enalotto, systemsDir + "MANCA.ENA"));
    EXPECT_EQ(noted.errors, std::vector<std::string>{CannotLoadFileMessage});
    EXPECT_TRUE(noted.progress.empty());
    ExpectUnchanged(TGame::Enalotto, before);
}

TEST_F(SystemFileDamage, NodesThatTheMemoryRefusesAreLeftOutAndNotCounted)
{
    FillSystem(TGame::Totip);
    TFilterNodeList* list = FilterNodeListOf(TGame::Totip, K::WeightColumns1X2);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(list->Append(DefaultTableMemory()));  // six nodes
    const std::vector<uint8_t> whole = SystemBytes(TGame::Totip);
    ForgetSystem(TGame::Totip);

    NodeRationMemory memory(146, 2);
    ConditionStore().Memory = &memory;
    ASSERT_TRUE(Load(TGame::Totip, whole));
    ConditionStore().Memory = nullptr;
    const std::string message = "Memoria insufficiente per caricare tutte le Colonne a Pesi !";
    // the object and one further node are granted, four nodes are not
    EXPECT_EQ(noted.errors, std::vector<std::string>(4, message));
    list = FilterNodeListOf(TGame::Totip, K::WeightColumns1X2);
    ASSERT_EQ(list->Count(), 2);
    // the rest of the file was read in step
    EXPECT_EQ(FilterNodeListOf(TGame::Totip, K::FilterColumns1X2)->Count(), 3);
    EXPECT_EQ(GameConditions(TGame::Totip).CrossLinks->Count(), 2);
    EXPECT_EQ(RunRecords().AnalysisSelection[2], 0x1202);
    EXPECT_TRUE(SystemState().SystemSavedFlags[2]);
}

// Files spoilt at random places (a fixed sequence, so a failure repeats): whatever the bytes, the
// reader gives an answer without reading or writing out of bounds, and a refused file changes nothing.
TEST_F(SystemFileDamage, FilesSpoiltAtRandomPlacesAreReadOrRefusedSafely)
{
    std::mt19937 random(20261221);
    for (TGame game : AllGames) {
        SCOPED_TRACE(GameFacts(game).Name);
        Shell().CurrentGame = game;
        const std::vector<uint8_t> whole = KeepCurrent(game);
        int read = 0, refused = 0;
        for (int round = 0; round < 800; ++round) {
            std::vector<uint8_t> bytes = whole;
            const int spoils = 1 + int(random() % 8);
            for (int k = 0; k < spoils; ++k) {
                // half of them among the signature, the states and the counts at the start
                const size_t at = random() % ((random() & 1) ? std::min<size_t>(bytes.size(), 200) : bytes.size());
                switch (random() % 3) {
                case 0: bytes[at] = uint8_t(random()); break;              // any byte
                case 1: bytes[at] = uint8_t(bytes[at] ^ (1u << (random() % 8))); break;  // one bit
                default: bytes[at] = (random() & 1) ? 0xFF : 0x00; break;  // the extremes
                }
            }
            TMemoryStream file(bytes);
            auto image = std::make_unique<TSystemImage>();
            const TSystemReadResult result = ReadSystemImage(file, game, *image);
            (result == TSystemReadResult::Read ? read : refused)++;
        }
        // both ways out are taken: the spoils reach the checks and the data alike
        EXPECT_GT(read, 0);
        EXPECT_GT(refused, 0);
        // a few of them through the whole load: refused, the current system stays as it was
        int loadsRefused = 0;
        for (int round = 0; round < 300 && loadsRefused < 10; ++round) {
            std::vector<uint8_t> bytes = whole;
            for (int k = 0; k < 4; ++k)
                bytes[random() % std::min<size_t>(bytes.size(), 200)] = uint8_t(random());
            TMemoryStream probe(bytes);
            auto image = std::make_unique<TSystemImage>();
            const TSystemReadResult result = ReadSystemImage(probe, game, *image);
            if (result == TSystemReadResult::Read) continue;
            EXPECT_FALSE(Load(game, bytes));
            if (result == TSystemReadResult::Incompatible)
                EXPECT_EQ(noted.errors, (std::vector<std::string>{IncompatibleFileMessage, LoadErrorMessage}));
            else
                EXPECT_EQ(noted.errors, std::vector<std::string>{LoadErrorMessage});
            ExpectUnchanged(game, whole);
            ++loadsRefused;
        }
        EXPECT_GT(loadsRefused, 0);
        ForgetSystem(game);
    }
}

}  // namespace
