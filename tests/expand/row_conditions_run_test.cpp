// The whole program on the memory driver: a Totocalcio forecast typed, then one row condition or
// sign-sequence condition typed into its dialog (with recovery letters and Links where the case
// has them), expanded into the column file, and the file held against the forecast's columns
// filtered in the test by the condition's rows worked out match by match.
#include <gtest/gtest.h>

#include <functional>

#include "archives/previous_contest.h"
#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/forecast_state.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/support/forecast_column_file.h"
#include "tests/support/sign_measures_in_words.h"
#include "tv/codepage.h"
#include "ui/game_directories.h"

namespace {

// Rows 1..9 "1X2", 10 "1X", 11 "1", 12 "X", 13 "2": 39366 columns.
const std::vector<std::string> forecastRows = {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2",
                                               "1X2", "1X2", "1X",  "1",   "X",   "2"};

// One run of the test: what is typed into a condition's dialog, and an independent statement of
// which columns must survive. The two sides have to agree: rows is what the program reads, keeps
// is what the test filters the forecast with.
struct RowConditionCase {
    // Also the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Used twice: sent to the program to open the dialog, and reduced by 103 to pick the rows'
    // values for the expected file.
    uint16_t command;
    TConditionKind kind;
    // The step that types the rows waits until this text is on the screen, so it must match the
    // dialog's title exactly.
    const char* title;  // UTF-8
    // Allowed, recovery letters and Link of each row in turn.
    std::vector<std::array<const char*, 3>> rows;
    // The condition in words, on the values of its rows.
    std::function<bool(const std::vector<int>& v)> keeps;
    // Link and level limits set before the run.
    std::function<void()> limits = {};
};

// GoogleTest finds this overload by argument lookup; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const RowConditionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The signs repeat 1, X, 2, so the 1s stand at matches 1, 4, 7, 10 and 13. Bit 0 is match 1, as in
// the other sign masks.
const SignMasks previousColumn = [] {
    SignMasks m{};
    const char* signs = "1X21X21X21X21";
    for (int i = 0; i < 13; ++i)
        m[signs[i] == '1' ? 0 : signs[i] == 'X' ? 1 : 2] |= uint16_t(1u << i);
    return m;
}();

// Both ends are included. The Link case below adds two results, each counting as 0 or 1.
bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Each character of an Allowed text is one value, with A for 10 and B for 11: "89AB" is 8..11. A
// row left blank sets no bound, but stays in the list so that the indexes into v match the
// dialog's rows. A recovery letter belongs to the value in the same position: "   A" under "0123"
// makes the value 3 cost a miss.
const RowConditionCase cases[] = {
    {"Consecutiveness", 107, TConditionKind::Consecutiveness1X2, "Consecutività Segni 1,X,2",
     {{"123", "", ""}, {"123", "", ""}, {"123", "", ""}, {"56789", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 1, 3) && In(v[1], 1, 3) && In(v[2], 1, 3) && In(v[3], 5, 9); }},
    // 8..11 changes bound the first part from below (8 - 5 = 3), the consecutive ones from above.
    {"Interruptions", 108, TConditionKind::Interruptions1X2, "Interruzioni Segni 1,X,2",
     {{"89AB", "", ""}, {"2345", "", ""}, {"1234", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 8, 11) && In(v[1], 2, 5) && In(v[2], 1, 4); }},
    {"Symmetries", 109, TConditionKind::Symmetries1X2, "Simmetrie Segni 1,X,2",
     {{"123", "", ""}, {"12", "", ""}, {"", "", ""}, {"", "", ""}, {"01", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 1, 3) && In(v[1], 1, 2) && In(v[4], 0, 1); }},
    {"Parallels", 110, TConditionKind::Parallels1X2, "Paralleli Segni 1,X,2",
     {{"0123", "", ""}, {"", "", ""}, {"012", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 0, 3) && In(v[2], 0, 2); }},
    {"SymmetriesPlusParallels", 111, TConditionKind::SymmetriesPlusParallels1X2, "Simmetrie+Paralleli Segni 1,X,2",
     {{"2345", "", ""}, {"01", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 2, 5) && In(v[1], 0, 1); }},
    {"CircularConvergence", 112, TConditionKind::CircularConvergence1X2, "Convergenza Circolare Segni 1,X,2",
     {{"6789", "", ""}, {"", "", ""}, {"", "", ""}, {"56789A", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 6, 9) && In(v[3], 5, 10); }},
    {"Repetitions", 113, TConditionKind::Repetitions1X2, "Ripetizioni Segni 1,X,2",
     {{"3456", "", ""}, {"123", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 3, 6) && In(v[1], 1, 3); }},
    {"MonoSequenceCount", 114, TConditionKind::MonoSequenceCount1X2, "Numero Seq. Monot. Segni 1,X,2",
     {{"123", "", ""}, {"3579B", "", ""}, {"234", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 1, 3) && v[1] % 2 == 1 && In(v[1], 3, 11) && In(v[2], 2, 4); }},
    {"MonoSequenceLength", 115, TConditionKind::MonoSequenceLength1X2, "Lunghezza Seq. Monot. Segni 1,X,2",
     {{"3456", "", ""}, {"12", "", ""}, {"01", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 3, 6) && In(v[1], 1, 2) && In(v[2], 0, 1); }},
    {"PairSequences", 116, TConditionKind::PairSequences1X2, "Accoppiate Segni 1,X,2",
     {{"12", "", ""}, {"", "", ""}, {"", "", ""}, {"3456", "", ""}, {"", "", ""}, {"234", "", ""}},
     [](const std::vector<int>& v) { return In(v[0], 1, 2) && In(v[3], 3, 6) && In(v[5], 2, 4); }},
    {"TripleSequences", 117, TConditionKind::TripleSequences1X2, "Terzine Segni 1,X,2",
     {{"0", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"12", "", ""}, {"", "", ""}, {"12", "", ""}},
     [](const std::vector<int>& v) { return v[0] == 0 && In(v[4], 1, 2) && In(v[6], 1, 2); }},
    {"QuadSequences", 118, TConditionKind::QuadSequences1X2, "Quartine Segni 1,X,2",
     {{"", "", ""}, {"01", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""},
      {"12", "", ""}},
     [](const std::vector<int>& v) { return In(v[1], 0, 1) && In(v[7], 1, 2); }},
    // Three symmetric pairs and two equal pairs of 1s only with letter A, of which one column may
    // use one.
    {"SymmetriesWithRecoveryLetters", 109, TConditionKind::Symmetries1X2, "Simmetrie Segni 1,X,2",
     {{"0123", "   A", ""}, {"", "", ""}, {"012", "  A", ""}},
     [](const std::vector<int>& v) { return In(v[0], 0, 3) && In(v[2], 0, 2) && (v[0] == 3) + (v[2] == 2) <= 1; },
     [] {
         // Level 1 is letter A. A column with v[0] == 3 and v[2] == 2 costs two misses and falls
         // outside 0..1, while either one alone passes, as keeps says.
         GameConditions(TGame::Totocalcio).RecoveryLevels->Level(1).Range.Set("0..1");
         GameConditions(TGame::Totocalcio).RecoveryLevels->Total().Range.Set("0..1");
     }},
    // Two rows on Link 7, of which one must hold.
    {"PairSequencesOnALink", 116, TConditionKind::PairSequences1X2, "Accoppiate Segni 1,X,2",
     {{"123", "", "7"}, {"", "", ""}, {"2345", "", "7"}},
     [](const std::vector<int>& v) { return In(v[0], 1, 3) + In(v[2], 2, 5) >= 1; },
     [] { GameConditions(TGame::Totocalcio).Links->Link(7).FiltersRange.Set("1..2"); }},
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface rather than TestWithParam.
class RowConditionsRunTest : public SignGameRunTest, public ::testing::WithParamInterface<RowConditionCase> {};

std::string ColumnFilePath()
{
    return ColumnFilePathOf(TGame::Totocalcio);
}

// The program's file is compared byte for byte with one built in the test from the same forecast,
// so a wrong, missing or misplaced column shows up.
TEST_P(RowConditionsRunTest, TypedThenExpandedAsTheRowsSay)
{
    const RowConditionCase& c = GetParam();
    // The last steps look for the progress window; RunFinished stays false without one.
    Options(TGame::Totocalcio, OptionProgress);
    // The same column goes to RowValues below, so conditions that compare with the previous
    // contest are measured against equal data on both sides.
    PreviousWinningColumn() = previousColumn;
    Run({
        Then([this] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                Text(forecastRows[size_t(r)]);
                Keys({kbDown});
            }
            Keys({kbEnter});
        }),
        Then([this, &c] {
            EXPECT_EQ(ForecastStates().ForecastState[1], 1);
            Command(c.command);
        }),
        When([this, &c] { return Shows(c.title); },
             [this, &c] {
                 // Tab follows blank fields too, which keeps the typing in step with the dialog:
                 // in PairSequences nine Tabs lead to the fourth row's "3456".
                 for (const auto& row : c.rows)
                     for (const char* field : row) {
                         Text(field);
                         Keys({kbTab});
                     }
                 Keys({kbEnter});
             }),
        Then([this, &c] {
            EXPECT_EQ(KindState(TGame::Totocalcio, c.kind), ConditionActive) << driver->Text();
            EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
            // Limits must be in place before the next command starts the expansion.
            if (c.limits)
                c.limits();
            Command(156);
        }),
        When(RunFinished, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [] {}),
    });

    // Holds because the commands run in the order of the condition numbers: 107 gives 4 and 118
    // gives 15. A case outside that order would be checked against another condition's values.
    const int condition = int(c.command) - 103;
    const ExpectedColumnFile expected = ForecastColumnFile(
        forecastRows,
        [&](const SignMasks& m) { return c.keeps(words::RowValues(condition, m, 13, previousColumn)); }, 13);
    // The condition must keep some columns and drop others; if it dropped none, a program that
    // ignored it would still pass.
    EXPECT_GT(expected.Count, 0u);
    EXPECT_LT(expected.Count, expected.Columns);
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePath());
    // A wrong size ends the test here, with the expected count in the message.
    ASSERT_EQ(bytes.size(), expected.Bytes.size()) << expected.Count << " columns expected";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files' bytes.
    EXPECT_TRUE(bytes == expected.Bytes);
}

INSTANTIATE_TEST_SUITE_P(EachCondition, RowConditionsRunTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RowConditionCase>& info) { return info.param.name; });

}  // namespace
