// The whole program on the memory driver, as a user of Enalotto and Lotto enters a forecast and
// conditions through the dialogs and expands it: the column file against the combinations enumerated
// and filtered here, the Lotto wheels in the trailer, and a forecast refused before the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "conditions/condition_store.h"
#include "conditions/filter_columns_lotto_enalotto.h"
#include "core/column_file.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_state.h"
#include "core/number_sets.h"
#include "core/run_records.h"
#include "core/ticket_view_lines.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/support/number_combinations.h"
#include "ui/game_directories.h"
#include "ui/program_commands.h"

namespace {

using NumberGamesRunTest = SignGameRunTest;
using Numbers = TestNumbers;

// The records and trailer of the combinations of the forecast that keep() takes.
std::vector<uint8_t> ExpectedFile(const std::vector<int>& forecast, int k, const std::function<bool(const Numbers&)>& keep,
                                  uint16_t flags)
{
    uint32_t count = 0;
    std::vector<uint8_t> bytes = EnumerateCombinationRecords(forecast, k, keep, &count);
    uint8_t trailer[ColumnFileTrailerSize];
    EncodeTrailer({count, flags}, trailer);
    bytes.insert(bytes.end(), trailer, trailer + ColumnFileTrailerSize);
    return bytes;
}

// The numbers of each column of a column file's records, the trailer left out.
std::vector<Numbers> ColumnsOfFile(const std::vector<uint8_t>& bytes)
{
    std::vector<Numbers> columns;
    for (size_t at = 0; at + ColumnFileTrailerSize < bytes.size(); at += NumberSetRecordSize) {
        const NumberSetWords w =
            ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(bytes.data() + at, NumberSetRecordSize));
        Numbers x;
        for (int n = 1; n <= 90; ++n)
            if (NumberInSet(w, n))
                x.push_back(n);
        columns.push_back(x);
    }
    return columns;
}

int Count(const Numbers& x, const std::function<bool(int)>& f)
{
    return int(std::count_if(x.begin(), x.end(), f));
}

bool Has(const Numbers& x, int v)
{
    return std::find(x.begin(), x.end(), v) != x.end();
}

// Enalotto, 14 numbers typed in descending order, six a column: even/odd, allowed sums and a filter
// column without Link; the forecast's own order and the filter column's lead the enumeration.
TEST_F(NumberGamesRunTest, EnalottoForecastAndConditionsTypedThenExpanded)
{
    Options(TGame::Enalotto, OptionProgress);
    const std::vector<int> typed = {77, 70, 64, 58, 51, 45, 39, 33, 27, 21, 18, 15, 12, 10};
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
        Then([this, &typed] {
            SystemState().CostPerColumn[size_t(TGame::Enalotto)] = 1000;
            Command(3210);
            for (int v : typed)
                Text(std::to_string(v));
            Keys({kbEnter});
        }),
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[size_t(TGame::Enalotto)], 1);
            EXPECT_EQ(NumberForecastTables().NumberCount(), 14);
            EXPECT_FALSE(NumberForecastTables().ForecastAscending);
            Command(105);
        }),
        // Two or three even numbers; the labels show what six of these numbers can hold.
        When([this] { return Shows("Pari e Dispari"); },
             [this] {
                 EXPECT_TRUE(Shows("(0..6)")) << driver->Text();
                 Text("23");
                 Keys({kbEnter});
             }),
        Then([this] { Command(107); }),
        // A sum above the largest six is refused, then a good range.
        When([this] { return Shows("Somme Ammesse"); },
             [this] {
                 Text("150..999");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("il limite massimo") && Shows("999 !"); },
             [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Somme Ammesse") && !Shows("il limite massimo"); },
             [this] {
                 Keys({kbEnd, kbBack, kbBack, kbBack});
                 Text("260");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Enalotto, TConditionKind::AllowedSumsLottoEnalotto), ConditionActive);
            Command(117);
        }),
        // One filter column of 45, 39, 33 and 12: one or two of them.
        When([this] { return Shows("Colonne Filtro") && Shows("0001 su 0001"); },
             [this] {
                 Text("45391233");
                 Keys({kbTab});
                 Text("12");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Enalotto, TConditionKind::FilterColumnsLottoEnalotto), ConditionActive)
                << driver->Text();
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    // The filter column is moved to the front: 45, 39, 12, 33 swapped in turn into the first places.
    std::vector<int> walked = typed;
    int front = 0;
    for (int f : {45, 39, 12, 33}) {
        std::iter_swap(walked.begin() + front, std::find(walked.begin(), walked.end(), f));
        ++front;
    }
    const std::vector<uint8_t> expected = ExpectedFile(
        walked, 6,
        [](const Numbers& x) {
            const int even = Count(x, [](int v) { return v % 2 == 0; });
            const int sum = std::accumulate(x.begin(), x.end(), 0);
            const int in = Count(x, [](int v) { return v == 45 || v == 39 || v == 12 || v == 33; });
            return (even == 2 || even == 3) && sum >= 150 && sum <= 260 && (in == 1 || in == 2);
        },
        6);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Enalotto));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
    EXPECT_GT(bytes.size(), 100u);
}

// Lotto terni of 12 numbers on Bari and Napoli, with the interruptions and an excluded pair: the
// trailer holds the wheels and nothing else.
TEST_F(NumberGamesRunTest, LottoTerniOnTwoWheels)
{
    Options(TGame::Lotto, OptionProgress);
    const std::vector<int> typed = {11, 22, 33, 44, 55, 66, 12, 13, 14, 80, 81, 90};
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Lotto)); }),
        Then([this, &typed] {
            Command(3210);
            for (int v : typed)
                Text(std::to_string(v));
            // The panel of numbers, the bet type (terno), the wheels (Bari, Napoli).
            Keys({kbTab, kbDown, kbTab, kbSpace, kbDown, kbDown, kbDown, kbDown, kbDown, kbSpace, kbEnter});
        }),
        Then([this] {
            EXPECT_EQ(NumberForecastTables().ColumnSize, 3) << driver->Text();
            EXPECT_EQ(NumberForecastTables().ForecastWheels, 0x0021);
            Command(120);
        }),
        // Interruptions: exactly one gap above 1 (so two of the three are consecutive).
        When([this] { return Shows("Interruzioni"); },
             [this] {
                 Text("1");
                 Keys({kbEnter});
             }),
        Then([this] { Command(115); }),
        When([this] { return Shows("Combinazioni Escluse"); },
             [this] {
                 Text("1213");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Lotto, TConditionKind::ExcludedCombinationsLottoEnalotto), ConditionActive);
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    const std::vector<uint8_t> expected = ExpectedFile(
        typed, 3,
        [](const Numbers& x) {
            const int gaps = (x[1] - x[0] > 1) + (x[2] - x[1] > 1);
            return gaps == 1 && !(Has(x, 12) && Has(x, 13));
        },
        0x0021);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Lotto));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
}

// A filter column typed in the window, saved from its edit menu as a column file of number sets and
// loaded back after it: the second column holds the first's numbers in ascending order, with Link 0
// and value 1, and the file its record and trailer.
TEST_F(NumberGamesRunTest, FilterColumnSavedAsAColumnFileAndLoadedBack)
{
    Options(TGame::Enalotto, 0);
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
        Then([this] {
            Command(3210);
            Text("11121314151617");
            Keys({kbEnter});
        }),
        Then([this] { Command(117); }),
        When([this] { return Shows("Colonne Filtro") && Shows("0001 su 0001"); },
             [this] {
                 Text("161113");
                 Keys({kbTab});
                 Text("12");
                 Keys({kbAltE});
             }),
        When([this] { return Shows("Modifica Colonne"); },
             [this] { Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter}); }),
        When([this] { return Shows("Salva Colonne"); }, [this] { Keys({kbTab, kbTab, kbDown, kbEnter}); }),
        When([this] { return Shows("Registra Filtri"); },
             [this] {
                 Text("GRUPPO");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Registra Filtri") && Shows("0001 su 0001"); }, [this] { Keys({kbAltE}); }),
        When([this] { return Shows("Modifica Colonne"); },
             [this] { Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter}); }),
        When([this] { return Shows("Carica Colonne"); }, [this] { Keys({kbTab, kbDown, kbEnter}); }),
        When([this] { return Shows("Scegli il file"); },
             [this] {
                 Text("GRUPPO");
                 Keys({kbEnter});
             }),
        // Both columns take their presences from the edit menu, then the window is confirmed.
        When([this] { return Shows("0002 su 0002") && !Shows("Scegli il file"); }, [this] { Keys({kbAltE}); }),
        When([this] { return Shows("Modifica Colonne"); },
             [this] { Keys({kbDown, kbDown, kbDown, kbDown, kbDown, kbEnter}); }),
        When([this] { return Shows("Cambia Presenze"); },
             [this] {
                 Keys({kbTab, kbTab});
                 Text("12");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Cambia Presenze"); }, [this] { Keys({kbAltK}); }),
        When([this] { return !Shows("Colonne Filtro"); }, [] {}),
    });
    TConditionData* data = KindData(TGame::Enalotto, TConditionKind::FilterColumnsLottoEnalotto);
    auto* list = dynamic_cast<TFilterNodeList*>(data);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    using Node = FilterColumnNodeLottoEnalotto;
    EXPECT_EQ(Node::Cell(list->Node(1), 1), "16");
    const std::vector<std::string> loaded = {Node::Cell(list->Node(2), 1), Node::Cell(list->Node(2), 2),
                                             Node::Cell(list->Node(2), 3), Node::Cell(list->Node(2), 4)};
    EXPECT_EQ(loaded, (std::vector<std::string>{"11", "13", "16", ""}));
    EXPECT_EQ(Node::Text(list->Node(2), Node::LinkAt), "0");
    EXPECT_EQ(Node::Text(list->Node(2), Node::ValueAt), "1");
    const std::vector<uint8_t> bytes = FileBytes(GameColumnsDir(TGame::Enalotto) + "GRUPPO.SCH");
    ASSERT_EQ(bytes.size(), NumberSetRecordSize + ColumnFileTrailerSize);
    EXPECT_EQ(ColumnsOfFile(bytes), (std::vector<Numbers>{{11, 13, 16}}));
}

// A forecast left refused by Cancel is checked again at the run, says why, and the run does not start.
TEST_F(NumberGamesRunTest, RefusedForecastStopsTheRun)
{
    Options(TGame::Enalotto, OptionProgress);
    bool windowSeen = false;
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
        Then([this] {
            Command(3210);
            Text("1020304050");
            Keys({kbEnter});
        }),
        When([this] { return Shows("Sviluppo in un tipo di bolletta"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Pronostico Enalotto") && !Shows("Sviluppo in un tipo"); },
             [this] { Keys({kbEsc}); }),
        When([this] { return !Shows("Pronostico Enalotto"); }, [this] { Command(155); }),
        When([this] { return Shows("Sviluppo in un tipo di bolletta"); },
             [&] {
                 windowSeen = ProgressWindow() != nullptr;
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Sviluppo in un tipo"); }, [] {}),
    });
    EXPECT_FALSE(windowSeen);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[size_t(TGame::Enalotto)].empty());
}

// The list window after the run: Enalotto's slips of five columns, each line the column's numbers.
TEST_F(NumberGamesRunTest, EnalottoColumnsShownInTheListWindowAfterTheRun)
{
    Options(TGame::Enalotto, OptionProgress | OptionView);
    std::string shown;
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
        Then([this] {
            Command(3210);
            Text("11121314151617");
            Keys({kbEnter});
        }),
        Then([this] { Command(156); }),
        When([this] { return Shows("Visualizza Super Enalotto"); },
             [&] {
                 shown = driver->Text();
                 Keys({kbEnter});
             }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    auto contains = [&](const char* text) { return shown.find(text) != std::string::npos; };
    EXPECT_TRUE(contains("Sviluppo del sistema in schedine")) << shown;
    // C(7, 6) = 7 columns in index order: the first slip holds five, the second two.
    EXPECT_TRUE(contains("Sch.    1 : 11/12/13/14/15/16/")) << shown;
    EXPECT_TRUE(contains("          : 11/12/13/14/15/17/"));
    EXPECT_TRUE(contains("Sch.    2 : 11/13/14/15/16/17/"));
    EXPECT_TRUE(contains("          : 12/13/14/15/16/17/"));
}

// A list that would pass its last line stops the run with its message; the file holds what was
// written up to the stop.
TEST_F(NumberGamesRunTest, TooManyColumnsForTheListStopTheRun)
{
    Options(TGame::Lotto, OptionProgress | OptionView | OptionWriteColumnFile);
    bool told = false;
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Lotto)); }),
        Then([this] {
            Command(3210);
            for (int v = 11; v <= 60; ++v)
                Text(std::to_string(v));
            // Terni on Bari: C(50, 3) = 19,600 columns, more than the list holds.
            Keys({kbTab, kbDown, kbTab, kbSpace, kbEnter});
        }),
        Then([this] { Command(156); }),
        When([this] { return Shows("Troppe colonne da visualizzare."); },
             [&] {
                 told = true;
                 Keys({kbEnter});
             }),
        // A stopped run closes its window without waiting.
        When([this] { return !ProgressWindow() && !Shows("Troppe colonne"); }, [] {}),
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(ExpansionState().Counters.AcceptedColumnCount, TTicketViewLines::MaxLines);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Lotto));
    EXPECT_EQ(bytes.size(), (TTicketViewLines::MaxLines + 1) * NumberSetRecordSize + ColumnFileTrailerSize);
}

}  // namespace

namespace {

// An Enalotto system of 12 numbers reduced to a guaranteed terno: the kept columns written, each
// combination of the system within three numbers of one of them, and the same kept set as a first fit
// worked out here.
TEST_F(NumberGamesRunTest, EnalottoReductionKeepsACoverOfEveryCombination)
{
    Options(TGame::Enalotto, OptionProgress | OptionReduce);
    TReductionSettingsRecord settings;
    settings.AllowedErrors = 3;
    settings.StartNeed.Set("1");
    settings.Tries.Set("1");
    settings.Coverage.Set("100");
    settings.SecondTolerance.Set("4");
    StoreReductionSettings(TGame::Enalotto, settings);
    std::vector<int> typed;
    for (int v = 11; v <= 33; v += 2)
        typed.push_back(v);
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
        Then([this, &typed] {
            SystemState().CostPerColumn[size_t(TGame::Enalotto)] = 1000;
            Command(3210);
            for (int v : typed)
                Text(std::to_string(v));
            Keys({kbEnter});
        }),
        Then([this] { Command(156); }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    // Every combination, and the first fit of them: kept when no kept one shares three numbers.
    std::vector<Numbers> all, kept;
    EnumerateCombinationRecords(typed, 6, [&](const Numbers& x) {
        all.push_back(x);
        return true;
    });
    auto common = [](const Numbers& a, const Numbers& b) {
        return int(std::count_if(a.begin(), a.end(), [&](int v) { return Has(b, v); }));
    };
    for (const Numbers& x : all)
        if (std::none_of(kept.rbegin(), kept.rend(), [&](const Numbers& k) { return 6 - common(x, k) < 4; }))
            kept.push_back(x);
    const std::vector<uint8_t> expected = ExpectedFile(
        typed, 6, [&](const Numbers& x) { return std::find(kept.begin(), kept.end(), x) != kept.end(); }, 6);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Enalotto));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
    EXPECT_LT(kept.size(), all.size());
    // The guarantee, checked by brute force on the file's own columns.
    const std::vector<Numbers> written = ColumnsOfFile(bytes);
    for (const Numbers& x : all)
        EXPECT_TRUE(std::any_of(written.begin(), written.end(), [&](const Numbers& k) { return common(x, k) >= 3; }));
    EXPECT_EQ(ExpansionState().Counters.ReducedColumnCount, kept.size());
    EXPECT_EQ(ExpansionState().Counters.AcceptedColumnCount, all.size());
    EXPECT_EQ(ExpansionState().Counters.ReducedColumnsCost, 1000 * kept.size());
}

// Enalotto's method 1: the coverage passes after the loop, one try without neighbours and twenty with
// them. With one error and a starting need of 2, every combination of the system shares five numbers
// with a written column, or four with two of them.
class EnalottoCoverageRun : public NumberGamesRunTest {
protected:
    std::vector<Numbers> Reduce(const char* tries, uint16_t mode)
    {
        Options(TGame::Enalotto, OptionProgress | OptionReduce);
        TReductionSettingsRecord settings;
        settings.AllowedErrors = 1;
        settings.NeighbourRefinement = mode;
        settings.StartNeed.Set("2");
        settings.Tries.Set(tries);
        settings.Coverage.Set("100");
        StoreReductionSettings(TGame::Enalotto, settings);
        Run({
            Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
            Then([this] {
                Command(3210);
                Text("11131517192123252729");
                Keys({kbEnter});
            }),
            Then([this] { Command(156); }),
            When(RunFinished, [this] { Keys({kbAltK}); }),
            When([] { return !ProgressWindow(); }, [] {}),
        });
        const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Enalotto));
        const std::vector<Numbers> written = ColumnsOfFile(bytes);
        EXPECT_EQ(written.size(), ExpansionState().Counters.ReducedColumnCount);
        EXPECT_EQ(bytes.size(), written.size() * NumberSetRecordSize + ColumnFileTrailerSize);
        return written;
    }
    void ExpectCover(const std::vector<Numbers>& written)
    {
        std::vector<int> typed;
        for (int v = 11; v <= 29; v += 2)
            typed.push_back(v);
        size_t combinations = 0;
        EnumerateCombinationRecords(typed, 6, [&](const Numbers& x) {
            ++combinations;
            int need = 2;
            for (const Numbers& k : written) {
                const auto common = std::count_if(x.begin(), x.end(), [&](int v) { return Has(k, v); });
                need -= common >= 5 ? 2 : common == 4 ? 1 : 0;
            }
            EXPECT_LE(need, 0);
            return false;
        });
        EXPECT_EQ(combinations, 210u);
        EXPECT_LT(written.size(), 210u);
        for (const Numbers& k : written)
            EXPECT_EQ(k.size(), 6u);
    }
};

TEST_F(EnalottoCoverageRun, OneTryWithoutNeighboursCoversEveryCombination)
{
    ExpectCover(Reduce("1", 1));
}

TEST_F(EnalottoCoverageRun, TwentyTriesWithNeighboursCoverEveryCombination)
{
    ExpectCover(Reduce("20", 0));
    EXPECT_EQ(ExpansionState().Counters.ReductionTriesDone, 20u);
}

}  // namespace
