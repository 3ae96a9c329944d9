// The whole program on the memory driver with the sign games' filter lists: a Totocalcio forecast
// typed, then filter columns, a filter sequence, a points column and a weight column typed into
// their windows (moving with "+" and the buttons), saved through the edit menu and loaded back,
// expanded into the column file, and the file held against the forecast's columns filtered in the
// test by the typed elements worked out match by match.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_switch.h"
#include "conditions/condition_store.h"
#include "conditions/filter_list_files.h"
#include "conditions/filter_node_list.h"
#include "conditions/filter_column_node_tris.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "tests/expand/program_run_fixture.h"
#include "ui/game_directories.h"

namespace {

// Rows 1..9 "1X2", 10 "1X", 11 "1", 12 "X", 13 "2": 39366 columns.
const char* const forecastRows[13] = {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                      "1X2", "1X2", "1X",  "1",   "X",   "2"};

class FilterListsRunTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("velmar-filters-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        keptCreate = FilterListFiles().CreateFilterListFile.Filling();
        keptOpen = FilterListFiles().OpenFilterListFile.Filling();
        // The file dialogs answer with a file of the test's directory.
        auto inDir = [this](TGame game, uint16_t kind, std::string& path) {
            path = (dir / ("LISTA" + FilterListExtension(game, kind))).string();
            return true;
        };
        FilterListFiles().CreateFilterListFile = inDir;
        FilterListFiles().OpenFilterListFile = inDir;
    }
    void TearDown() override
    {
        FilterListFiles().CreateFilterListFile = keptCreate;
        FilterListFiles().OpenFilterListFile = keptOpen;
        std::filesystem::remove_all(dir);
        SignGameRunTest::TearDown();
    }

    Step TypeForecast()
    {
        return Then([this] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                Text(forecastRows[r]);
                Keys({kbDown});
            }
            Keys({kbEnter});
        });
    }
    // The cells of the current element from the first, Down between them.
    void Cells(std::initializer_list<const char*> cells)
    {
        for (const char* c : cells) {
            Text(c);
            Keys({kbDown});
        }
    }

    std::filesystem::path dir;
    std::function<bool(TGame, uint16_t, std::string&)> keptCreate, keptOpen;
};

TEST_F(FilterListsRunTest, TypedListsExpandAsTheirElementsSay)
{
    Options(TGame::Totocalcio, OptionProgress);
    Run({
        TypeForecast(),
        Then([this] { Command(120); }),
        When([this] { return Shows("Colonne Filtro") && Shows("su 0001"); },
             [this] {
                 // Column 1: matches 1..4 on 1, at most two of them.
                 Cells({"1", "1", "1", "1"});
                 Keys({kbTab});
                 Text("012");
                 Command(7001);
             }),
        When([this] { return Shows("su 0002"); },
             [this] {
                 // Column 2 takes Link 0 from column 1: matches 5..8 on X or 2, at least one.
                 Cells({"", "", "", "", "X2", "X2", "X2", "X2"});
                 Keys({kbTab});
                 Text("1234");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::FilterColumns1X2), ConditionActive) << driver->Text();
            Command(121);
        }),
        When([this] { return Shows("Colonne a Punti"); },
             [this] {
                 // P on matches 1..3 (a cell of one letter hands on to the next by itself): 2 points
                 // for a 1 or a 2, 1 for an X; 4 or 5 points, so that the three X (3 points) and no X
                 // (6) are refused.
                 Text("PPP");
                 Keys({kbTab});
                 Text("45");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::PointsColumns1X2), ConditionActive) << driver->Text();
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });

    std::vector<uint8_t> expected;
    uint32_t count = 0;
    std::array<int, 13> at{};
    const std::array<int, 13> signsOfRow = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 1, 1};
    const std::array<int, 13> firstSign = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    for (;;) {
        int s[13];
        SignMasks m{};
        for (int r = 0; r < 13; ++r) {
            s[r] = firstSign[size_t(r)] + at[size_t(r)];
            m[size_t(s[r])] |= uint16_t(1u << r);
        }
        int ones = 0, xOrTwo = 0, points = 0;
        for (int r = 0; r < 4; ++r)
            ones += s[r] == 0;
        for (int r = 4; r < 8; ++r)
            xOrTwo += s[r] != 0;
        for (int r = 0; r < 3; ++r)
            points += s[r] == 1 ? 1 : 2;
        if (ones <= 2 && xOrTwo >= 1 && points >= 4 && points <= 5) {
            uint8_t record[6];
            EncodeColumn1X2(m, record);
            expected.insert(expected.end(), record, record + 6);
            ++count;
        }
        int r = 12;
        while (r >= 0 && ++at[size_t(r)] == signsOfRow[size_t(r)])
            at[size_t(r--)] = 0;
        if (r < 0)
            break;
    }
    uint8_t trailer[6];
    EncodeTrailer({count, 13}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    EXPECT_GT(count, 0u);
    EXPECT_LT(count, 39366u);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_EQ(bytes.size(), expected.size()) << count << " columns expected";
    EXPECT_TRUE(bytes == expected);
}

TEST_F(FilterListsRunTest, SavedAndLoadedThroughTheEditMenu)
{
    std::vector<uint8_t> saved;
    Run({
        Then([this] { Command(119); }),
        When([this] { return Shows("Sequele Filtro"); },
             [this] {
                 // Past the step, start and end to the presences.
                 Cells({"1", "X"});
                 Keys({kbTab, kbTab});
                 Text("0123456");
                 Command(7001);
             }),
        When([this] { return Shows("su 0002"); },
             [this] {
                 Cells({"M", "M", "M"});
                 Keys({kbTab, kbTab});
                 Text("01234");
                 // Save both: the menu's seventh item, the block 1..2.
                 Command(11002);
             }),
        When([this] { return Shows("Modifica Sequele"); },
             [this] { Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter}); }),
        When([this] { return Shows("Salva Sequele"); }, [this] { Keys({kbEnter}); }),
        When([this] { return std::filesystem::exists(dir / "LISTA.SF1"); },
             [this, &saved] {
                 saved = FileBytes((dir / "LISTA.SF1").string());
                 // Load it after the last: the menu's eighth item.
                 Command(11002);
             }),
        When([this] { return Shows("Modifica Sequele"); },
             [this] { Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter}); }),
        When([this] { return Shows("Carica Sequele"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("su 0004"); }, [this] { Keys({kbEnter}); }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totocalcio, TConditionKind::SequenceFilters1X2), ConditionActive)
                << driver->Text();
        }),
    });
    ASSERT_EQ(saved.size(), 2u * 116u);
    TFilterNodeList* list = FilterNodeListOf(TGame::Totocalcio, TConditionKind::SequenceFilters1X2);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 4);
    // The loaded elements are the saved ones, byte for byte.
    for (int i = 0; i < 2; ++i)
        for (int e = 0; e < 2; ++e)
            EXPECT_TRUE(std::equal(saved.begin() + e * 116, saved.begin() + e * 116 + 108,
                                   list->Node(1 + 2 * i + e).begin()))
                << "element " << 1 + 2 * i + e;
}

// The Tris filter-column window's edit menu runs the same block commands: a column inserted at 1
// (the empty column left behind goes first).
TEST_F(FilterListsRunTest, TheTrisEditMenuInsertsAColumn)
{
    Run({
        Then([this] {
            SelectGame(TGame::Tris);
            Command(3209);
        }),
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("NNN");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[size_t(TGame::Tris)], 1) << driver->Text();
            Command(117);
        }),
        When([this] { return Shows("Colonne Filtro Tris"); },
             [this] {
                 Text("1");
                 Command(7001);
             }),
        When([this] { return Shows("0002 su 0002"); }, [this] { Command(11002); }),
        When([this] { return Shows("Modifica Colonne"); },
             [this] { Keys({kbDown, kbDown, kbDown, kbDown, kbEnter}); }),
        When([this] { return Shows("Vai alla Colonna"); },
             [this] {
                 Text("1");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("0001 su 0002"); },
             [this] {
                 TFilterNodeList* list = FilterNodeListOf(TGame::Tris, TConditionKind::FilterColumnsTris);
                 ASSERT_TRUE(list);
                 EXPECT_EQ(list->Count(), 2);
                 EXPECT_FALSE(IsFilterColumnUsedTris(list->Node(1)));
                 EXPECT_TRUE(IsFilterColumnUsedTris(list->Node(2)));
                 Keys({kbEsc});
             }),
        When([this] { return Shows("abbandonare"); }, [this] { Keys({kbEnter}); }),
    });
}

}  // namespace

namespace {

// "No" to "abandon the changes?" goes back to the window: the sign games' filter columns start again
// from their first column, their changes no longer counted (a second Esc leaves without asking); the
// Tris window comes back on the column the user left, the changes still counted (a second Esc asks
// again).
TEST_F(FilterListsRunTest, NoToAbandoningTheChangesGoesBackAsEachWindowDoes)
{
    Run({
        TypeForecast(),
        Then([this] { Command(120); }),
        When([this] { return Shows("Colonne Filtro") && Shows("su 0001"); },
             [this] {
                 Cells({"1"});
                 Command(7001);
             }),
        When([this] { return Shows("su 0002"); }, [this] { Keys({kbEsc}); }),
        When([this] { return Shows("abbandonare"); }, [this] { Keys({kbAltN}); }),
        When([this] { return !Shows("abbandonare") && Shows("0001") && Shows("su 0002"); },
             [this] { Keys({kbEsc}); }),
        When([this] { return !Shows("Colonne Filtro"); },
             [this] {
                 SelectGame(TGame::Tris);
                 Command(3209);
             }),
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("NNN");
                 Keys({kbEnter});
             }),
        Then([this] { Command(117); }),
        When([this] { return Shows("Colonne Filtro Tris"); },
             [this] {
                 Text("1");
                 Command(7001);
             }),
        When([this] { return Shows("0002 su 0002"); }, [this] { Keys({kbEsc}); }),
        When([this] { return Shows("abbandonare"); }, [this] { Keys({kbAltN}); }),
        When([this] { return !Shows("abbandonare") && Shows("0002 su 0002"); }, [this] { Keys({kbEsc}); }),
        When([this] { return Shows("abbandonare"); }, [this] { Keys({kbEnter}); }),
        When([this] { return !Shows("Colonne Filtro Tris"); }, [] {}),
    });
}

}  // namespace
