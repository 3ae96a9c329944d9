// The reduced shop systems' run on matrices of a scratch directory: each drawn system its own file, the
// matrix's rows applied to the system as drawn, the numbering after the files already there, a size
// without a matrix skipped, a stop and a conditioned test.
#include <gtest/gtest.h>

#include <fstream>

#include "core/column_file.h"
#include "core/sign_columns.h"
#include "core/totogol_boxes.h"
#include "reduce/matrix_file.h"
#include "core/number_sets.h"
#include "reduce/reduced_shop_systems_numbers.h"
#include "reduce/reduced_shop_systems_totogol.h"
#include "tests/reduce/scratch_dir_fixture.h"

namespace {

// Runs GenerateReducedBankSystems on matrices written to a scratch directory, for Totogol and for
// Enalotto, and checks the column files byte by byte. The expected columns come from a second
// random generator with the run's seed: it repeats the draws after the run, and the matrix rows
// are applied to each repeated system. This holds only while the run draws its systems in file
// order and takes nothing else from the generator. The group checks of the number games are tested
// on tables alone, without a run.
class ReducedShopSystemsTest : public ScratchDirTest {
protected:
    // The base class goes first, as its own preparation would otherwise be lost. The percentages
    // fall from 39 for box 1 to 8 for box 32, and boxes 25 to 32 have one although the forecast
    // does not allow them, so a system that strays outside the mask can be noticed.
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        forecast.Game = TGame::Totogol;
        forecast.Boxes = 0x00FFFFFF;  // boxes 1..24
        for (int b = 1; b <= 32; ++b) forecast.BoxPercent[size_t(b - 1)] = uint8_t(40 - b);
    }
    // A Totogol matrix for 10 boxes of the given rows (8 places each, from 1).
    void WriteMatrix(const std::string& name, const std::vector<std::array<uint8_t, 8>>& rows)
    {
        TMatrixData data;
        data.Header.Numbers = 10;
        data.Header.GuaranteeLevel = 7;
        data.Header.ColumnCount = uint16_t(rows.size());
        data.Header.GroupCount = uint16_t(rows.size());
        data.Header.RowLength = 8;
        for (const auto& r : rows) {
            TMatrixRowBytes row{};
            std::copy(r.begin(), r.end(), row.begin());
            data.Rows.push_back(row);
        }
        const std::vector<uint8_t> bytes = EncodeMatrix(TGame::Totogol, data);
        // The temporary stream closes with this statement, so the matrix can be read as soon as
        // the method returns.
        std::ofstream(dir + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Returns an empty vector when the file cannot be opened, which the size assertions of the
    // tests then catch.
    std::vector<uint8_t> Read(const std::string& name) const
    {
        std::ifstream in(dir + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Builds a Totogol run at 500 Lire a column that reads its matrices from the scratch directory
    // and writes its systems there too. The forecast must be ready before the call, as the parts
    // are made from it here.
    TBankGenerationReduced Run(std::vector<TBankGroup> groups)
    {
        TBankGenerationReduced run;
        run.Game = TGame::Totogol;
        run.Parts = ReducedBankPartsTotogol(forecast, dir, 500);
        run.Parts.Choose = {};  // the first matrix listed
        run.Groups = std::move(groups);
        run.MatricesDir = dir;
        run.ReadyDir = dir;
        run.Prefix = "TG";
        return run;
    }
    TBankForecast forecast;
};

TBankGroup Boxes(int index, uint32_t count, int boxes)
{
    TBankGroup g;
    g.Index = index;
    g.Count = count;
    g.Boxes = boxes;
    return g;
}

TEST_F(ReducedShopSystemsTest, EachTotogolSystemIsPlayedThroughTheMatrixInTheOrderItsBoxesWereDrawn)
{
    const std::vector<std::array<uint8_t, 8>> rows = {
        {1, 2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 7, 8, 9, 10}, {1, 2, 5, 6, 7, 8, 9, 10},
        {1, 3, 5, 7, 9, 2, 4, 6}, {2, 4, 6, 8, 10, 1, 3, 5}, {1, 2, 3, 5, 8, 9, 6, 10}, {4, 5, 6, 7, 8, 9, 10, 1},
        {10, 9, 8, 7, 6, 5, 4, 3}};
    WriteMatrix("RT100179.MAT", rows);
    WriteMatrix("RT101179.MAT", rows);  // one fixed box: not for these systems
    { std::ofstream(dir + "TG001.SCH") << "old"; }
    const TFittingMatrixList list = ListReducedBankMatricesTotogol(dir, 10, 500);
    ASSERT_EQ(list.size(), 1u);
    // Nine rows at 500 Lire make the 4500 of the line.
    EXPECT_EQ(list[0].Line, "1)Garanzia 7 \"9\"    : 4500 Lire");

    // The group that finds no matrix stands last, so skipping it cannot disturb the draws that
    // replay has to repeat.
    TBankGenerationReduced run = Run({Boxes(0, 3, 10), Boxes(2, 2, 9)});
    std::vector<std::string> written;
    run.Written = [&](const std::string& file, const std::vector<std::string>& receipt) {
        written.push_back(file);
        EXPECT_EQ(receipt, (std::vector<std::string>{"Garanzia 7 \"9\"  ", " ", " "}));
    };
    // Equal seeds give equal sequences: random is used up by the run, replay by the loop below,
    // one system for each file.
    TRandom random(31), replay(31);
    const TReducedBankResult result = GenerateReducedBankSystems(run, random);
    EXPECT_FALSE(result.Stopped);
    // the group of 9 boxes finds no matrix and is skipped; the old file stays
    EXPECT_EQ(result.Files, (std::vector<std::string>{"TG002.SCH", "TG003.SCH", "TG004.SCH"}));
    EXPECT_EQ(written, result.Files);
    EXPECT_EQ(Read("TG001.SCH"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    for (const std::string& file : result.Files) {
        // A count of 1 is enough, since each call draws one system; the three calls follow the
        // order of the files.
        const TDrawnBankSystem system = DrawBankSystemTotogol(replay, forecast, Boxes(0, 1, 10));
        const std::vector<uint8_t> bytes = Read(file);
        // 9 rows of 6 bytes and a trailer of 6 make 60 bytes, asserted because the spans below are
        // not checked.
        ASSERT_EQ(bytes.size(), rows.size() * 6 + 6) << file;
        for (size_t r = 0; r < rows.size(); ++r) {
            TotogolBoxMask expected = 0;
            // A place counts from 1 in the order of drawing, so place 10 is the box drawn last,
            // not the highest one. Box b is bit b - 1. If the run sorted the system before
            // applying the rows, the masks would differ.
            for (uint8_t place : rows[r]) expected |= TotogolBoxMask(1) << (system.List[place - 1] - 1);
            const SignMasks words = ReadThreeWordRecord(std::span<const uint8_t, 6>(bytes.data() + 6 * r, 6));
            EXPECT_EQ(ColumnWordsToBoxMask(words), expected) << file << " row " << r + 1;
            // Boxes beyond 24 must not turn up in a system.
            EXPECT_EQ(expected & ~forecast.Boxes, 0u);
        }
        const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(bytes.data() + rows.size() * 6, 6));
        EXPECT_EQ(trailer.ColumnCount, 9u);
        EXPECT_EQ(trailer.Flags, 47);
    }
}

TEST_F(ReducedShopSystemsTest, AStopKeepsTheFilesWrittenAndTheTestDrawsAgain)
{
    WriteMatrix("RT100179.MAT", {{1, 2, 3, 4, 5, 6, 7, 8}});
    TBankGenerationReduced run = Run({Boxes(0, 5, 10)});
    int asked = 0;
    // Two files for a stop at the third question: the run asks before it writes a system, so the
    // third is never written.
    run.StopRequested = [&] { return ++asked == 3; };
    TRandom random(2);
    const TReducedBankResult stopped = GenerateReducedBankSystems(run, random);
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.Files, (std::vector<std::string>{"TG001.SCH", "TG002.SCH"}));

    // only systems without box 1 pass
    TBankGenerationReduced held = Run({Boxes(0, 4, 10)});
    held.Prefix = "NO";
    // A system that fails the test is replaced by another draw and does not use up the count,
    // hence the full 4 files below.
    held.Passes = [](std::span<const uint8_t, 32> list) { return std::find(list.begin(), list.end(), 1) == list.end(); };
    const TReducedBankResult kept = GenerateReducedBankSystems(held, random);
    ASSERT_EQ(kept.Files.size(), 4u);
    for (const std::string& file : kept.Files) {
        const std::vector<uint8_t> bytes = Read(file);
        // One row of 6 bytes and the trailer of 6.
        ASSERT_EQ(bytes.size(), 12u);
        // Box 1 is bit 0 of the mask.
        EXPECT_EQ(ColumnWordsToBoxMask(ReadThreeWordRecord(std::span<const uint8_t, 6>(bytes.data(), 6))) & 1u, 0u);
    }
}

TEST_F(ReducedShopSystemsTest, EnalottoSetsArePlayedThroughTheirMatrixAndTheGroupsOfTheNumberGamesAreChecked)
{
    TBankForecast ena;
    ena.Game = TGame::Enalotto;
    // The percentages run from 1 to 7, so no number has a chance of zero.
    for (int n = 1; n <= 90; ++n) ena.NumberPercent[size_t(n - 1)] = uint8_t(n % 7 + 1);
    for (int n = 1; n <= 15; ++n) ena.Numbers[size_t(n * 3 - 1)] = true;  // 3, 6, .. 45
    // The fixture's WriteMatrix encodes Totogol rows of 8 places, so the Enalotto matrix with rows
    // of 6 is built here by hand.
    const std::vector<std::array<uint8_t, 6>> rows = {{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}, {10, 1, 3, 5, 7, 9}};
    TMatrixData data;
    data.Header.Numbers = 10;
    data.Header.GuaranteeLevel = 4;
    data.Header.ColumnCount = data.Header.GroupCount = uint16_t(rows.size());
    data.Header.RowLength = 6;
    for (const auto& r : rows) {
        TMatrixRowBytes row{};
        std::copy(r.begin(), r.end(), row.begin());
        data.Rows.push_back(row);
    }
    const std::vector<uint8_t> matrix = EncodeMatrix(TGame::Enalotto, data);
    std::ofstream(dir + "RE100346.MAT", std::ios::binary).write(reinterpret_cast<const char*>(matrix.data()), std::streamsize(matrix.size()));
    const TFittingMatrixList list = ListReducedBankMatricesEnalotto(dir, 10, 1000);
    ASSERT_EQ(list.size(), 1u);
    // Three rows at 1000 Lire.
    EXPECT_EQ(list[0].Line, "Garanzia di 3 \"4\" all'uscita di 6 numeri con 0 fisse : - L. 3.000");

    TBankGroupTable<TBankGroupRecordTrisLotto> table{};
    table[0].Count.Assign("2");
    table[0].Kind.Assign("10");
    table[1].Count.Assign("4");  // no Kind: checked, and skipped for want of a matrix
    const TBankGroupCheck check = CheckReducedBankGroupsNumbers(table, ena);
    ASSERT_TRUE(check.Ok());
    TBankGenerationReduced run;
    run.Game = TGame::Enalotto;
    run.Parts = ReducedBankPartsNumbers(TGame::Enalotto, ena, dir, 1000);
    run.Parts.Choose = {};
    // The run takes the groups as the check returned them, so the table goes the whole way from
    // typed text to files.
    run.Groups = check.Groups;
    run.MatricesDir = run.ReadyDir = dir;
    run.Prefix = "EN";
    TRandom random(9), replay(9);
    const TReducedBankResult result = GenerateReducedBankSystems(run, random);
    // Both files belong to the first group; the 4 systems of the second leave no file and no gap
    // in the numbering.
    ASSERT_EQ(result.Files, (std::vector<std::string>{"EN001.SCH", "EN002.SCH"}));
    for (const std::string& file : result.Files) {
        // Drawing from the checked group itself keeps replay in step with the run.
        const TDrawnBankSystem system = DrawBankSystemLotto(replay, ena, check.Groups[0]);
        const std::vector<uint8_t> bytes = Read(file);
        ASSERT_EQ(bytes.size(), rows.size() * 12 + 6);
        for (size_t r = 0; r < rows.size(); ++r) {
            NumberSetWords expected{};
            for (uint8_t place : rows[r]) {
                // Every number drawn must be one of the 15 multiples of 3 that the forecast
                // allows.
                ASSERT_TRUE(ena.Numbers[size_t(system.List[place - 1] - 1)]);
                AddNumberToSet(expected, system.List[place - 1]);
            }
            // Sets are compared, so the order of the places within a row does not matter, only
            // which numbers they pick.
            EXPECT_EQ(ReadNumberSetRecord(std::span<const uint8_t, 12>(bytes.data() + 12 * r, 12)), expected) << file << " " << r;
        }
        const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(bytes.data() + rows.size() * 12, 6));
        EXPECT_EQ(trailer.ColumnCount, 3u);
        EXPECT_EQ(trailer.Flags, 6);
    }

    struct Case {
        const char* kind;
        std::vector<std::string> messages;
    };
    // The forecast holds 15 numbers: a group of 15 uses them all and passes, while 16 asks for one
    // too many and gets a message of its own. 7 and 31 get the general fault message. The letter A
    // belongs to the first line of the table.
    for (const Case& c : std::vector<Case>{{"7", {ReducedBankGroupFaultMessage('A')}},
                                            {"31", {ReducedBankGroupFaultMessage('A')}},
                                            {"16", {BankGroupSlipsTooLargeMessage('A')}},
                                            {"15", {}}}) {
        TBankGroupTable<TBankGroupRecordTrisLotto> t{};
        t[0].Count.Assign("1");
        t[0].Kind.Assign(c.kind);
        EXPECT_EQ(CheckReducedBankGroupsNumbers(t, ena).Messages, c.messages) << c.kind;
    }
    TBankGroupTable<TBankGroupRecordTrisLotto> many{};
    // Groups of 10 passed above with a count of 2, so it is the count that is refused here.
    many[0].Count.Assign("50001");
    many[0].Kind.Assign("10");
    EXPECT_EQ(CheckReducedBankGroupsNumbers(many, ena).Messages, std::vector<std::string>{ReducedBankGroupFaultMessage('A')});
    // Lotto takes systems from 6 numbers
    TBankForecast lotto = ena;
    // Only the game differs from the Enalotto forecast, so the two opposite answers to the same
    // table below come from the game alone.
    lotto.Game = TGame::Lotto;
    TBankGroupTable<TBankGroupRecordTrisLotto> six{};
    six[0].Count.Assign("1");
    six[0].Kind.Assign("6");
    EXPECT_TRUE(CheckReducedBankGroupsNumbers(six, lotto).Ok());
    EXPECT_FALSE(CheckReducedBankGroupsNumbers(six, ena).Ok());
}

}  // namespace
