// The whole program on the memory driver, as a user reduces and condenses a Totocalcio system: the
// column file of a reduced run against the plain scans and the guarantee, the figures of the
// progress window, a condensed run, runs whose buffers fill so that the intermediate pass happens,
// a forecast of one column, Esc during long tries, the fast expansion with a reduction, and a game
// whose reduction comes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/column_file.h"
#include "core/run_records.h"
#include "expand/expansion_commands.h"
#include "reduce/reduction_parameters.h"
#include "reduce/reduction_services.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/reduce/sign_test_columns.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ColumnFile {
    std::vector<SignMasks> Records;
    uint32_t Count = 0;
    uint16_t Flags = 0;
};

ColumnFile ReadColumnFile(const std::string& path)
{
    const std::vector<uint8_t> bytes = FileBytes(path);
    ColumnFile f;
    if (bytes.size() < 6 || (bytes.size() - 6) % 6 != 0)
        return f;
    for (size_t at = 0; at + 6 < bytes.size(); at += 6)
        f.Records.push_back({uint16_t(bytes[at] | bytes[at + 1] << 8), uint16_t(bytes[at + 2] | bytes[at + 3] << 8),
                             uint16_t(bytes[at + 4] | bytes[at + 5] << 8)});
    const uint8_t* t = bytes.data() + bytes.size() - 6;
    f.Count = uint32_t(t[0] | t[1] << 8 | t[2] << 16 | uint32_t(t[3]) << 24);
    f.Flags = uint16_t(t[4] | t[5] << 8);
    return f;
}

std::string PadTo80(std::string s)
{
    s.resize(80, ' ');
    return s;
}

class ReductionRunTest : public SignGameRunTest {
protected:
    void Reduction(uint16_t errors, bool refine, const char* need, const char* tries, const char* tolerance = "")
    {
        TReductionSettingsRecord r;
        r.AllowedErrors = errors;
        r.NeighbourRefinement = refine ? 1 : 0;
        r.StartNeed.Set(need);
        r.Tries.Set(tries);
        r.Coverage.Set("100");
        r.SecondTolerance.Set(tolerance);
        StoreReductionSettings(TGame::Totocalcio, r);
        settings = r;
    }
    void Blocks(const char* limit)
    {
        TExpansionSettingsRecord r = ExpansionSettings(TGame::Totocalcio);
        r.BlockLimit.Set(limit);
        StoreExpansionSettings(TGame::Totocalcio, r);
    }
    // The Totocalcio forecast with triples on the first `open` matches and 1 elsewhere.
    Step EnterTriples(int open)
    {
        return Then([this, open] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                driver->PushText(r < open ? "1X2" : "1");
                driver->PushKey(kbDown);
            }
            driver->PushKey(kbEnter);
        });
    }
    // Expands the triples with command 156 and closes the window at the end.
    void ExpandAndSave(int open)
    {
        Run({
            EnterTriples(open),
            Then([this] { Command(156); }),
            When(RunFinished, [this] { driver->PushKey(kbAltK); }),
            When([] { return !ProgressWindow(); }, [] {}),
        });
    }
    std::vector<SignMasks> LiteralKept(const std::vector<SignMasks>& accepted, size_t batch, uint32_t* count = nullptr)
    {
        return LiteralKeptInBatches(LiteralSettingsOf(ReductionParametersFor(TGame::Totocalcio, settings), 250), accepted, batch,
                                    count);
    }
    TReductionSettingsRecord settings;
};

TEST_F(ReductionRunTest, ReducedColumnFileKeepsTheGuarantee)
{
    Options(TGame::Totocalcio, OptionProgress | OptionReduce, "2");
    Reduction(1, true, "99", "10");
    Run({
        EnterTriples(6),
        Then([this] { Command(156); }),
        When(RunFinished, [this] {
            EXPECT_TRUE(Shows("Colonne Condizionato : 729 ")) << driver->Text();
            EXPECT_TRUE(Shows("Colonne Ridotto N-2  : "));
            EXPECT_TRUE(Shows("Tentativo N.         : 10 "));
            EXPECT_TRUE(Shows("Rapporto Riduzione   : "));
            driver->PushKey(kbAltK);
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    const std::vector<SignMasks> accepted = RandomAcceptedColumns(13, 6, 100, 0);
    ASSERT_EQ(accepted.size(), 729u);
    const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
    EXPECT_EQ(file.Records, LiteralKept(accepted, accepted.size()));
    EXPECT_EQ(file.Count, file.Records.size());
    EXPECT_EQ(file.Flags, 13 | ColumnFileReduced);
    for (const SignMasks& a : accepted) {
        int nearest = 13;
        for (const SignMasks& k : file.Records)
            nearest = std::min(nearest, Differences(a, k, 13));
        ASSERT_LE(nearest, 1);
    }
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : " + std::to_string(file.Count) + " colonne  ");
    EXPECT_EQ(ExpansionState().Counters.ReducedColumnsCost, file.Count * 250);
}

// The guarantee as the help and the dialog state it, with the starting need the settings begin
// with: every developed column lies within one error more than those allowed of a reduced column,
// and some do lie that one error further; with a need of 2, a column that far has two of them.
TEST_F(ReductionRunTest, TheReducedFileKeepsTheGuaranteeAsStatedWithTheDefaultNeed)
{
    const std::vector<SignMasks> accepted = RandomAcceptedColumns(13, 6, 100, 0);
    ASSERT_EQ(accepted.size(), 729u);
    for (const char* need : {"", "2"}) {
        SCOPED_TRACE(*need ? need : "(default)");
        Options(TGame::Totocalcio, OptionProgress | OptionReduce, "2");
        Reduction(1, true, need, "1");
        Run({
            EnterTriples(6),
            Then([this] { Command(156); }),
            When(RunFinished, [this] {
                EXPECT_TRUE(Shows("Colonne Ridotto N-2  : ")) << driver->Text();
                driver->PushKey(kbAltK);
            }),
            When([] { return !ProgressWindow(); }, [] {}),
        });
        const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
        ASSERT_FALSE(file.Records.empty());
        int oneFurther = 0;
        for (const SignMasks& a : accepted) {
            int nearest = 13, atTwo = 0;
            for (const SignMasks& k : file.Records) {
                const int d = Differences(a, k, 13);
                nearest = std::min(nearest, d);
                atTwo += d == 2;
            }
            ASSERT_LE(nearest, 2) << "the guarantee N-2";
            if (nearest == 2) {
                ++oneFurther;
                if (*need) {
                    EXPECT_GE(atTwo, 2) << "two reduced columns one error further";
                }
            }
        }
        if (!*need) {
            EXPECT_GT(oneFurther, 0) << "with a need of 1, one reduced column one error further covers";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ReductionRunTest, CondensedColumnFileHoldsEveryColumnOnce)
{
    Options(TGame::Totocalcio, OptionProgress | OptionCondense);
    Run({
        EnterTriples(4),
        Then([this] { Command(156); }),
        When(RunFinished, [this] {
            EXPECT_TRUE(Shows("Colonne Accorpate    : 1 ")) << driver->Text();
            EXPECT_TRUE(Shows("Concentrazione       :    81.00"));
            EXPECT_TRUE(Shows("Numero Schedine      : 1 "));
            driver->PushKey(kbAltK);
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_EQ(file.Records.size(), 1u);
    EXPECT_EQ(file.Records[0], (SignMasks{0x1FFF, 0x000F, 0x000F}));
    EXPECT_EQ(file.Count, 81u);
    EXPECT_EQ(file.Flags, 13 | ColumnFileCondensed);
}

// One block of 3000 columns: the 6561 columns of eight triples fill it twice, and each time the
// columns buffered so far are reduced and written before the run goes on.
TEST_F(ReductionRunTest, FullBuffersAreReducedOnTheWay)
{
    Options(TGame::Totocalcio, OptionReduce);
    Blocks("1");
    Reduction(1, true, "2", "5");
    ExpandAndSave(8);
    const std::vector<SignMasks> accepted = RandomAcceptedColumns(13, 8, 100, 0);
    uint32_t count = 0;
    const std::vector<SignMasks> expected = LiteralKept(accepted, 3000, &count);
    const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
    EXPECT_EQ(file.Records, expected);
    EXPECT_EQ(file.Count, count);
    EXPECT_EQ(file.Count, file.Records.size());
    EXPECT_EQ(file.Flags, 13 | ColumnFileReduced);
}

// With a second tolerance of 3, first fit: the work area stays between the passes.
TEST_F(ReductionRunTest, FullBuffersAreReducedOnTheWayByFirstFit)
{
    Options(TGame::Totocalcio, OptionReduce | OptionCondense);
    Blocks("1");
    Reduction(2, false, "", "", "3");
    ExpandAndSave(8);
    const std::vector<SignMasks> accepted = RandomAcceptedColumns(13, 8, 100, 0);
    uint32_t count = 0;
    const std::vector<SignMasks> kept = LiteralKept(accepted, 3000, &count);
    const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
    EXPECT_EQ(file.Count, count);
    EXPECT_EQ(file.Flags, 13 | ColumnFileReduced | ColumnFileMethod2 | ColumnFileCondensed);
    // The condensed records hold the kept columns, each once.
    std::vector<SignMasks> held;
    for (const SignMasks& r : file.Records)
        for (const SignMasks& s : SingleColumnsOf(r, 13))
            held.push_back(s);
    std::vector<SignMasks> sortedKept = kept;
    std::sort(held.begin(), held.end());
    std::sort(sortedKept.begin(), sortedKept.end());
    EXPECT_EQ(held, sortedKept);
    EXPECT_LT(file.Records.size(), kept.size());
}

// Condensation alone: each full buffer is condensed and written; the file holds every accepted column
// once, and the cost check of each batch holds.
TEST_F(ReductionRunTest, FullBuffersAreCondensedOnTheWay)
{
    Options(TGame::Totocalcio, OptionCondense);
    Blocks("1");
    ExpandAndSave(8);
    EXPECT_FALSE(Shows("Errore nell'accorpamento"));
    const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
    std::vector<SignMasks> held;
    for (const SignMasks& r : file.Records)
        for (const SignMasks& s : SingleColumnsOf(r, 13))
            held.push_back(s);
    std::vector<SignMasks> accepted = RandomAcceptedColumns(13, 8, 100, 0);
    std::sort(held.begin(), held.end());
    std::sort(accepted.begin(), accepted.end());
    EXPECT_EQ(held, accepted);
    EXPECT_EQ(file.Count, 6561u);
    EXPECT_EQ(file.Flags, 13 | ColumnFileCondensed);
    EXPECT_EQ(ExpansionState().Counters.MergedColumnCount, 6561u - file.Records.size());
}

TEST_F(ReductionRunTest, AForecastOfOneColumnIsNotReduced)
{
    Options(TGame::Totocalcio, OptionReduce | OptionProgress);
    Run({
        EnterTriples(0),
        Then([this] { Command(155); }),
        When([this] { return Shows("Un sistema di una sola colonna"); }, [this] { driver->PushKey(kbEnter); }),
        Then([] {
            EXPECT_EQ(ProgressWindow(), nullptr);
            EXPECT_FALSE(ExpansionState().ExpansionRunning);
        }),
    });
    EXPECT_EQ(ExpansionOptions(TGame::Totocalcio), OptionProgress);
    EXPECT_FALSE(ExpansionResults().SystemExpanded);
}

// The fast run refuses the reduction of one column as the full run does, yet keeps the user's choice:
// only a full run takes the reduction out of the settings.
TEST_F(ReductionRunTest, AFastExpansionOfOneColumnKeepsTheReductionAsked)
{
    Options(TGame::Totocalcio, OptionReduce | OptionProgress);
    Run({
        EnterTriples(0),
        Then([this] { Command(241); }),
        When([this] { return Shows("Un sistema di una sola colonna"); }, [this] { driver->PushKey(kbEnter); }),
        When([] { return !ExpansionState().ExpansionRunning; }, [] {}),
    });
    EXPECT_EQ(ExpansionOptions(TGame::Totocalcio), OptionReduce | OptionProgress);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

// Tries made long on purpose: Esc (and, with the progress display, any key) stops them at once, the
// window goes and nothing is written or listed.
class LongTriesTest : public ReductionRunTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(LongTriesTest, AKeyStopsThem)
{
    Options(TGame::Totocalcio, OptionProgress | OptionReduce);
    Reduction(1, true, "1", "99999");
    Clock::time_point asked, answered;
    Run({
        EnterTriples(10),
        Then([this] { Command(156); }),
        When([] { return ProgressWindow() && ExpansionState().Snapshot().ReductionTriesDone >= 2; },
             [&] {
                 asked = Clock::now();
                 driver->PushKey(GetParam());
             }),
        When([] { return !ProgressWindow(); }, [&] { answered = Clock::now(); }),
    });
    EXPECT_LT(answered - asked, std::chrono::milliseconds(1000));  // a fifth of that without the sanitizers
    EXPECT_FALSE(ExpansionState().ExpansionRunning);
    const ColumnFile file = ReadColumnFile(ColumnFilePathOf(TGame::Totocalcio));
    EXPECT_TRUE(file.Records.empty());
    EXPECT_EQ(file.Count, 0u);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, LongTriesTest, ::testing::Values(uint16_t(kbEsc), uint16_t('a')));

TEST_F(ReductionRunTest, FastExpansionShowsTheReducedCount)
{
    Options(TGame::Totocalcio, OptionReduce | OptionProgress | OptionSound);
    Reduction(0, false, "", "");
    std::string line;
    Run({
        EnterTriples(8),
        Then([this] { Command(241); }),
        When([this] { return driver->Line(24).find("Sviluppo completato") != std::string::npos; },
             [&] {
                 line = driver->Line(24);
                 driver->PushKey(kbEnter);
             }),
    });
    const size_t kept = LiteralKept(RandomAcceptedColumns(13, 8, 100, 0), 6561).size();
    ASSERT_GE(kept, 1000u);
    const std::string count = std::to_string(kept / 1000) + "." + std::to_string(kept % 1000 + 1000).substr(1);
    const std::string cost = std::to_string(kept * 250 / 1000) + "." + std::to_string(kept * 250 % 1000 + 1000).substr(1);
    EXPECT_EQ(line, PadTo80(" Sviluppo completato : " + count + " colonne ( " + cost + " Lire )"));
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : " + count + " colonne  ");
    EXPECT_EQ(ExpansionOptions(TGame::Totocalcio), OptionReduce | OptionProgress | OptionSound);
}

// The fast expansion has no window, yet Esc stops its tries too.
TEST_F(ReductionRunTest, EscStopsTheTriesOfAFastExpansion)
{
    Options(TGame::Totocalcio, OptionReduce);
    Reduction(1, true, "1", "99999");
    Clock::time_point asked, answered;
    Run({
        EnterTriples(10),
        Then([this] { Command(241); }),
        When([] { return ExpansionState().Snapshot().ReductionTriesDone >= 2; },
             [&] {
                 asked = Clock::now();
                 driver->PushKey(kbEsc);
             }),
        When([this] { return driver->Line(24).find("Attendi") == std::string::npos; },
             [&] { answered = Clock::now(); }),
    });
    EXPECT_LT(answered - asked, std::chrono::milliseconds(1000));
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

// Every game reduces now; a game that never condenses says so when asked to set a condensation up.
TEST_F(ReductionRunTest, AGameWithoutCondensationSaysSo)
{
    bool pending = true;
    Run({
        Then([&] {
            TRunOptions options(TGame::Lotto, OptionCondense, false);
            pending = SetupCondensation(TGame::Lotto, options);
        }),
        When([this] { return Shows("Funzione non attiva"); }, [this] { driver->PushKey(kbEnter); }),
    });
    EXPECT_FALSE(pending);
}

}  // namespace
