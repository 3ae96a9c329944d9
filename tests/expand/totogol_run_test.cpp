// The whole program on the memory driver, as a Totogol user enters a forecast and conditions: the
// forecast ticked, an allowed-sums range, the formulas of even and odd boxes, an excluded combination
// typed wrong and put right, a filter column in its window, then the run writing its column file,
// which must hold exactly the columns a plain enumeration and filter written here keep; and the
// filter columns saved to their file and loaded back in another system.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "conditions/condition_store.h"
#include "conditions/filter_columns_totogol.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "core/run_records.h"
#include "systems/column_file_choice.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/expand/totogol_columns.h"

namespace {

using TotogolRunTest = SignGameRunTest;
using K = TConditionKind;

// The boxes 1..10 and 17..22 in play.
const std::vector<uint8_t> Boxes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21, 22};

TEST_F(TotogolRunTest, ForecastAndConditionsTypedThenExpanded)
{
    Options(TGame::Totogol, OptionProgress);
    Run({
        Then([this] {
            Command(3004);
            SystemState().CostPerColumn[size_t(TGame::Totogol)] = 800;
        }),
        Then([this] { Command(3208); }),
        When([this] { return Shows("Pronostico Totogol"); },
             [this] {
                 for (int i = 0; i < 10; ++i)
                     Keys({kbSpace, kbDown});
                 Keys({kbRight});
                 for (int i = 0; i < 6; ++i)
                     Keys({kbSpace, kbDown});
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(ForecastStates().ForecastState[size_t(TGame::Totogol)], 1);
            Command(107);
        }),
        // Sums 80..140; then the same dialog again with the maximum out of reach.
        When([this] { return Shows("Somme Ammesse"); },
             [this] {
                 EXPECT_TRUE(Shows("16 PARTITE : 12.870 COLONNE")) << driver->Text();
                 Text("80..240");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("non è valido o completo : 240 !"); }, [this] { Keys({kbAltK}); }),
        When([this] { return Shows("Somme Ammesse") && !Shows("240 !"); },
             [this] {
                 EXPECT_EQ(KindState(TGame::Totogol, K::AllowedSumsTotogol), ConditionSuspended);
                 Keys({kbEnd, kbBack, kbBack, kbBack});
                 Text("140");
                 Keys({kbEnter});
             }),
        // Three, four or five odd boxes.
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totogol, K::AllowedSumsTotogol), ConditionActive);
            Command(105);
        }),
        When([this] { return Shows("Formule Pari e Dispari"); },
             [this] {
                 Keys({kbDown, kbDown, kbDown, kbSpace, kbDown, kbSpace, kbDown, kbSpace, kbEnter});
             }),
        // Boxes 1 and 2 never together: typed first with a box that does not exist.
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totogol, K::EvenOddTotogol), ConditionActive);
            Command(113);
        }),
        When([this] { return Shows("Combinazioni Escluse"); },
             [this] {
                 Text("1");
                 Keys({kbTab});
                 Text("40");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("valido : 40"); }, [this] { Keys({kbAltK}); }),
        When([this] { return Shows("Combinazioni Escluse") && !Shows("valido : 40"); },
             [this] {
                 // the filled box handed the focus on: back on it, its text selected
                 Keys({kbShiftTab});
                 Text("2");
                 Keys({kbEnter});
             }),
        // A filter column of boxes 3..6, of which a column may hold 0, 1 or 2.
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totogol, K::ExcludedCombinationsTotogol), ConditionActive);
            Command(117);
        }),
        When([this] { return Shows("Colonne Filtro Totogol"); },
             [this] {
                 EXPECT_TRUE(Shows("0001 su 0001"));
                 Keys({kbDown, kbDown, kbSpace, kbDown, kbSpace, kbDown, kbSpace, kbDown, kbSpace});
                 Keys({kbTab, kbTab});
                 Text("012");
                 Keys({kbEnter});
             }),
        Then([this] {
            EXPECT_EQ(KindState(TGame::Totogol, K::FilterColumnsTotogol), ConditionActive);
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    std::vector<uint8_t> expected;
    uint32_t count = 0;
    ForEachColumn(Boxes, [&](const Numbers& n) {
        int sum = 0, odd = 0, inFilter = 0;
        bool one = false, two = false;
        for (int b : n) {
            sum += b;
            odd += b % 2;
            inFilter += b >= 3 && b <= 6;
            one |= b == 1;
            two |= b == 2;
        }
        if (sum < 80 || sum > 140 || odd < 3 || odd > 5 || (one && two) || inFilter > 2)
            return;
        uint16_t w[3] = {0, 0, 0};
        for (int b : n)
            w[b <= 15 ? 0 : b <= 30 ? 1 : 2] |= uint16_t(1u << (b <= 15 ? b - 1 : b <= 30 ? b - 16 : b - 31));
        for (uint16_t x : w) {
            expected.push_back(uint8_t(x & 0xFF));
            expected.push_back(uint8_t(x >> 8));
        }
        ++count;
    });
    uint8_t trailer[6];
    EncodeTrailer({count, 15}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    ASSERT_GT(count, 100u);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totogol));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[size_t(TGame::Totogol)].front(),
              "SENZANOM : " + std::to_string(count) + " colonne  ");
}

// Two filter columns saved from the window's edit menu into a file, the list emptied, and the file
// loaded back after the last column.
TEST_F(TotogolRunTest, FilterColumnsSavedAndLoadedThroughTheirWindow)
{
    const std::string file = home + "/FILTRI.CF4";
    // The file dialogs answer with the file; the program's comes back afterwards.
    struct Chooser {
        TColumnFileChooser saved = ColumnFileChooser();
        ~Chooser() { ColumnFileChooser() = saved; }
    } chooser;
    ColumnFileChooser() = [file](const TColumnFileRequest&, std::string& full) {
        full = file;
        return true;
    };
    Run({
        Then([this] { Command(3004); }),
        Then([this] { Command(117); }),
        When([this] { return Shows("Colonne Filtro Totogol"); },
             [this] {
                 Keys({kbSpace, kbDown, kbSpace});  // boxes 1, 2
                 Keys({kbTab, kbTab});
                 Text("12");
                 Keys({kbTab, kbTab, kbTab, kbTab});
                 Text("7");
                 // the next column keeps the Link
                 Command(7001);
             }),
        When([this] { return Shows("0002 su 0002"); },
             [this] {
                 Keys({kbDown, kbDown, kbSpace});  // box 3
                 Keys({kbTab, kbTab});
                 Text("1");
                 Command(11002);
             }),
        // save: item 6, columns 1..2 as a filter-list file
        When([this] { return Shows("Modifica Colonne"); },
             [this] {
                 for (int i = 0; i < 6; ++i)
                     Keys({kbDown});
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Salva Colonne"); }, [this] { Keys({kbEnter}); }),
        When([file] { return std::filesystem::exists(file); },
             [this] {
                 // load it back after the last column: item 7
                 Command(11002);
             }),
        When([this] { return Shows("Modifica Colonne"); },
             [this] {
                 for (int i = 0; i < 7; ++i)
                     Keys({kbDown});
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Carica Colonne"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("0004 su 0004"); }, [this] { Keys({kbEnter}); }),
    });
    EXPECT_EQ(std::filesystem::file_size(file), 120u);
    TFilterNodeList* list = FilterNodeListOf(TGame::Totogol, K::FilterColumnsTotogol);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 4);
    const TFilterColumnTotogol first = FilterColumnFromNode(list->Node(3));
    EXPECT_EQ(first.Boxes1To16, 0x0003);
    EXPECT_EQ(first.Presences, "12");
    EXPECT_EQ(first.Link, "7");
    const TFilterColumnTotogol second = FilterColumnFromNode(list->Node(4));
    EXPECT_EQ(second.Boxes1To16, 0x0004);
    EXPECT_EQ(second.Link, "7");
    EXPECT_EQ(KindState(TGame::Totogol, K::FilterColumnsTotogol), ConditionActive);
}

}  // namespace
