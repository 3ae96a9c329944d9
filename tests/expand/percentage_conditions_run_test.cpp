// The whole program on the memory driver with a week of percentages: a Totocalcio forecast typed,
// then the sums, BVS or payout conditions typed into their dialogs (with a shared recovery level or
// a Link where the case has one), expanded into the column file, and the file held against the
// forecast's columns filtered in the test by the sums, ranks and payouts worked out from the week.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "core/weekly_data_state.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/support/forecast_column_file.h"
#include "tests/support/percentage_week.h"

namespace {

// Rows 1..9 "1X2", 10 "1X", 11 "1", 12 "X", 13 "2": 39366 columns.
const std::vector<std::string> forecastRows = {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                               "1X2", "1X2", "1X",  "1",   "X",   "2"};

// A price of 0.8 (thousands of lire) a column: its scaled price 40, and the payout of a column
// sure to win a hundredth of that.
constexpr int16_t ScaledPrice = 40;
constexpr double PriceFactor = ScaledPrice / 100.0;

struct ConditionEntry {
    uint16_t command;
    TConditionKind kind;
    const char* title;  // UTF-8
    std::vector<uint16_t> keys;       // pressed first (the check boxes of the order formula)
    // Then typed one after another, Tab between; a field marked ">" at its end is filled to its
    // length, and the focus moves on by itself.
    std::vector<const char*> fields;
};

struct PercentageCase {
    const char* name;
    std::vector<ConditionEntry> conditions;
    // The conditions in words, on the column written as its signs.
    std::function<bool(const std::string& column)> keeps;
    // Link and level limits set before the run.
    std::function<void()> limits = {};
};

void PrintTo(const PercentageCase& c, std::ostream* os)
{
    *os << c.name;
}

bool In(double v, double lo, double hi)
{
    return v >= lo && v <= hi;
}

int PercentageSum(const std::string& column)
{
    int sum = 0;
    for (size_t r = 0; r < column.size(); ++r)
        sum += TechnicalWeek[r][size_t(SignIndex(column[r]))];
    return sum;
}

int LogarithmSum(const std::string& column)
{
    int sum = 0;
    for (size_t r = 0; r < column.size(); ++r)
        sum += int(std::lround(1000.0 * std::log10(double(TechnicalWeek[r][size_t(SignIndex(column[r]))]))));
    return sum;
}

int CountOf(const std::string& letters, char c)
{
    return int(std::count(letters.begin(), letters.end(), c));
}

const ConditionEntry percentageSum = {134, TConditionKind::PercentageSum1X2, "Somma Percentuali Tecniche", {},
                                      {"380..420", "", "450..480"}};
const ConditionEntry logarithmSum = {135, TConditionKind::LogarithmSum1X2, "Somma Logaritmi Tecniche", {},
                                     {"19000..19400", "", "20000..20500"}};

const PercentageCase cases[] = {
    {"PercentageSum", {percentageSum},
     [](const std::string& c) { return In(PercentageSum(c), 380, 420) || In(PercentageSum(c), 450, 480); }},
    {"LogarithmSum", {logarithmSum},
     [](const std::string& c) { return In(LogarithmSum(c), 19000, 19400) || In(LogarithmSum(c), 20000, 20500); }},
    // The lower interval of each sum carries level A, of which a column may use one.
    {"SumsSharingALevel",
     {{134, TConditionKind::PercentageSum1X2, "Somma Percentuali Tecniche", {}, {"330..430", "A>", "431..480"}},
      {135, TConditionKind::LogarithmSum1X2, "Somma Logaritmi Tecniche", {}, {"19200..19600", "A>", "19601..20300"}}},
     [](const std::string& c) {
         const int p = PercentageSum(c), l = LogarithmSum(c);
         return In(p, 330, 480) && In(l, 19200, 20300) && !(p <= 430 && l <= 19600);
     },
     [] {
         GameConditions(TGame::Totocalcio).RecoveryLevels->Level(1).Range.Set("0..1");
         GameConditions(TGame::Totocalcio).RecoveryLevels->Total().Range.Set("0..1");
     }},
    // B 6..9 and V 2..4, or the derived formula of 5 B, 3 V and 5 S.
    {"BVSPresences",
     {{138, TConditionKind::BVSPresences1X2, "Presenze Segni B,V,S", {},
       {"6789", "", "", "234", "", "", "", "", "", "535"}}},
     [](const std::string& c) {
         const std::string l = OwnBVS(c);
         const int b = CountOf(l, 'B'), v = CountOf(l, 'V');
         return (b == 5 && v == 3) || (In(b, 6, 9) && In(v, 2, 4));
     }},
    // Items 10, 11 and 12: more B than V and than S.
    {"BVSOrderFormula",
     {{141, TConditionKind::BVSCPDFormula1X2, "Formule C-P-D Segni B,V,S",
       {kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbSpace, kbDown, kbSpace, kbDown,
        kbSpace},
       {}}},
     [](const std::string& c) {
         const std::string l = OwnBVS(c);
         return CountOf(l, 'B') > CountOf(l, 'V') && CountOf(l, 'B') > CountOf(l, 'S');
     }},
    {"BVSConsecutiveness",
     {{139, TConditionKind::BVSConsecutiveness1X2, "Consecutività Segni B,V,S", {},
       {"123456", "", "", "012", "", "", "012", "", "", "456789"}}},
     [](const std::string& c) {
         const std::string l = OwnBVS(c);
         const int b = LongestRunOf(l, 'B'), v = LongestRunOf(l, 'V'), s = LongestRunOf(l, 'S');
         return In(b, 1, 6) && v <= 2 && s <= 2 && In(b + v + s, 4, 9);
     }},
    {"BVSInterruptions",
     {{140, TConditionKind::BVSInterruptions1X2, "Interruzioni Segni B,V,S", {},
       {"3456", "", "", "0123", "", "", "", "", "", "", "", "", "012"}}},
     [](const std::string& c) {
         const OwnInterruptions v = InterruptionsOf(OwnBVS(c));
         return In(v.General, 3, 6) && v.LongestChanges <= 3 && v.Ends[2] <= 2;
     }},
    // Played 0.5..3 or 20 and more millions, technical up to 1, convenience from 0.812 (a convenience
    // of exactly 0.8 is decided by the rounding of the logarithms, as the tests of the condition show).
    {"FirstCategoryPayouts",
     {{136, TConditionKind::FirstCategoryPayouts1X2, "Quote di Vincita 1a Categoria", {},
       {"0.5", "3", "20", "", "", "", "", "", "", "", "",  //
        "", "1", "", "", "", "", "", "", "", "", "",         //
        "0.812"}}},
     [](const std::string& c) {
         const OwnPayouts o = PayoutsOf(c, PriceFactor);
         return (In(o.Played1, 0.5, 3) || o.Played1 >= 20) && o.Technical1 <= 1 &&
                o.Played1 / o.Technical1 >= 0.812;
     }},
    {"SecondCategoryPayouts",
     {{137, TConditionKind::SecondCategoryPayouts1X2, "Quote di Vincita 2a Categoria", {},
       {"0.03", "0.12", "", "", "", "", "", "", "", "", "",  //
        "0.01", "0.2", "", "", "", "", "", "", "", "", "",  //
        "", "1.2"}}},
     [](const std::string& c) {
         const OwnPayouts o = PayoutsOf(c, PriceFactor);
         return In(o.Played2, 0.03, 0.12) && In(o.Technical2, 0.01, 0.2) && o.Played2 / o.Technical2 <= 1.2;
     }},
    // The played and technical sections on Link 5, of which one must hold.
    {"FirstCategoryPayoutsOnALink",
     {{136, TConditionKind::FirstCategoryPayouts1X2, "Quote di Vincita 1a Categoria", {},
       {"", "2", "", "", "", "", "", "", "", "", "5",  //
        "", "1.5", "", "", "", "", "", "", "", "", "5"}}},
     [](const std::string& c) {
         const OwnPayouts o = PayoutsOf(c, PriceFactor);
         return o.Played1 <= 2 || o.Technical1 <= 1.5;
     },
     [] { GameConditions(TGame::Totocalcio).Links->Link(5).FiltersRange.Set("1..2"); }},
};

class PercentageConditionsRunTest : public SignGameRunTest, public ::testing::WithParamInterface<PercentageCase> {
protected:
    void TearDown() override
    {
        ClearWeeklyData();
        WeeklyDataState() = TWeeklyDataState{};
        SignGameRunTest::TearDown();
    }
};

TEST_P(PercentageConditionsRunTest, TypedThenExpandedAsTheWeekSays)
{
    const PercentageCase& c = GetParam();
    Options(TGame::Totocalcio, OptionProgress);
    std::vector<Step> steps = {Then([this] {
        SetWeek(TGame::Totocalcio);
        SystemState().ScaledColumnPrice[1] = ScaledPrice;
        Command(3205);
        for (int r = 0; r < 13; ++r) {
            Text(forecastRows[size_t(r)]);
            Keys({kbDown});
        }
        Keys({kbEnter});
    })};
    for (const ConditionEntry& entry : c.conditions) {
        steps.push_back(Then([this, &entry] { Command(entry.command); }));
        steps.push_back(When([this, &entry] { return Shows(entry.title); },
                             [this, &entry] {
                                 for (uint16_t k : entry.keys)
                                     Keys({k});
                                 for (std::string_view field : entry.fields) {
                                     const bool moves = field.ends_with('>');
                                     Text(moves ? field.substr(0, field.size() - 1) : field);
                                     if (!moves)
                                         Keys({kbTab});
                                 }
                                 Keys({kbEnter});
                             }));
        steps.push_back(When([this, &entry] { return !Shows(entry.title); },
                             [this, &entry] {
                                 EXPECT_EQ(KindState(TGame::Totocalcio, entry.kind), ConditionActive)
                                     << entry.title << "\n"
                                     << driver->Text();
                             }));
    }
    steps.push_back(Then([this, &c] {
        EXPECT_EQ(ForecastStates().ForecastState[1], 1);
        if (c.limits)
            c.limits();
        Command(156);
    }));
    steps.push_back(When(RunFinished, [this] { Keys({kbAltK}); }));
    steps.push_back(When([] { return !ProgressWindow(); }, [] {}));
    Run(std::move(steps));

    const ExpectedColumnFile expected = ForecastColumnFile(
        forecastRows, [&](const SignMasks& m) { return c.keeps(SignsOf(m)); }, 13);
    EXPECT_GT(expected.Count, 0u);
    EXPECT_LT(expected.Count, expected.Columns);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_EQ(bytes.size(), expected.Bytes.size()) << expected.Count << " columns expected";
    EXPECT_TRUE(bytes == expected.Bytes);
}

INSTANTIATE_TEST_SUITE_P(EachCondition, PercentageConditionsRunTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<PercentageCase>& info) { return info.param.name; });

}  // namespace
