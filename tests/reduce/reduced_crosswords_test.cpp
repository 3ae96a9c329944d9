// The reduced crosswords' run on matrices of a scratch directory: every grid column and grid line its
// own file of the matrix of its direction applied in grid order, the numbering after the files already
// there, the listing's cost, a stop, and a shape without a matrix skipped.
#include <gtest/gtest.h>

#include <fstream>

#include "core/column_file.h"
#include "core/number_sets.h"
#include "reduce/matrix_file.h"
#include "reduce/reduced_crosswords.h"
#include "tests/reduce/scratch_dir_fixture.h"

namespace {

using Rows = std::vector<std::array<uint8_t, 6>>;

// Runs GenerateReducedCrosswordSystems against small matrices encoded into a scratch directory and
// compares the column files it leaves there with columns worked out separately. The matrices have
// to be on disk before the run starts. The run's callbacks then collect messages, grids and
// listing lines in the fixture's vectors, and the expected columns come from applying the same
// matrix rows to the collected grid. Those vectors are not cleared between runs, so a second run
// in one test adds to what the first one left.
class ReducedCrosswordsTest : public ScratchDirTest {
protected:
    // Every row counts as one column and one group in the header. The place bytes go into a zeroed
    // record, so whatever follows the sixth place stays 0.
    void WriteMatrix(const std::string& name, int numbers, const Rows& rows)
    {
        TMatrixData data;
        data.Header.Numbers = uint8_t(numbers);
        data.Header.GuaranteeLevel = 4;
        data.Header.ColumnCount = data.Header.GroupCount = uint16_t(rows.size());
        data.Header.RowLength = 6;
        for (const auto& r : rows) {
            TMatrixRowBytes row{};
            std::copy(r.begin(), r.end(), row.begin());
            data.Rows.push_back(row);
        }
        const std::vector<uint8_t> bytes = EncodeMatrix(TGame::Enalotto, data);
        // The stream is a temporary and closes at the end of this statement, so the matrix is
        // complete on disk before a run looks for it. The name is simply appended to dir, which
        // must therefore end in a separator.
        std::ofstream(dir + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A file that cannot be opened gives an empty vector, which the callers see as a wrong size or
    // content.
    std::vector<uint8_t> Read(const std::string& name) const
    {
        std::ifstream in(dir + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<int> NumbersOf(const std::vector<uint8_t>& file, size_t record)
    {
        // Nothing here checks the length: the caller must first have made sure that the file holds
        // record + 1 records of 12 bytes.
        const NumberSetWords words = ReadNumberSetRecord(std::span<const uint8_t, 12>(file.data() + 12 * record, 12));
        std::vector<int> out;
        for (int n = 1; n <= 90; ++n)
            if (NumberInSet(words, n)) out.push_back(n);
        return out;
    }
    // the numbers of the system at the places of a matrix row, ascending
    static std::vector<int> Applied(const std::vector<uint8_t>& system, const std::array<uint8_t, 6>& row)
    {
        std::vector<int> out;
        // Places count from 1, the vector from 0: place 8 of a system of 8 numbers is system[7].
        for (uint8_t p : row) out.push_back(system[size_t(p - 1)]);
        // NumbersOf walks from 1 to 90 and so returns ascending numbers; without the sort a row
        // such as {8, 1, 2, 7, 5, 3} could not be compared with it.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Fills in a run over the numbers 1 to 20, all at 10 percent. Choose and StopRequested are
    // left to the test that needs them. The callbacks capture this, so the run must not outlive
    // the fixture.
    TReducedCrosswordRun Run(std::vector<TCrosswordShape> shapes)
    {
        TReducedCrosswordRun run;
        run.Shapes = std::move(shapes);
        for (int n = 1; n <= 20; ++n) {
            run.Numbers.Numbers.push_back(uint8_t(n));
            run.Numbers.Percent[size_t(n - 1)] = 10;
        }
        run.MatricesDir = run.ReadyDir = dir;
        run.Prefix = "CR";
        run.CostPerColumn = 1000;
        run.Error = [this](const std::string& text) { errors.push_back(text); };
        run.Listed = [this](const TCrosswordGrid& grid, const std::string& v, const std::string& h, const std::string& cost) {
            grids.push_back(grid);
            listed.push_back(v + "|" + h + "|" + cost);
        };
        return run;
    }
    // v is the number of vertical systems and h that of the horizontal ones, so each vertical
    // system holds h numbers and each horizontal one v.
    static TCrosswordShape Shape(uint32_t count, int v, int h)
    {
        TCrosswordShape s;
        s.Count = count;
        s.V = v;
        s.H = h;
        return s;
    }
    std::vector<std::string> errors, listed;
    std::vector<TCrosswordGrid> grids;
};

TEST_F(ReducedCrosswordsTest, EachSystemOfTheGridIsItsOwnFileOfItsDirectionsMatrixAfterTheFilesThere)
{
    // 7 vertical systems of 8 numbers, 8 horizontal ones of 7; a matrix with fixed numbers is not listed
    const Rows eight = {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}, {8, 1, 2, 7, 5, 3}};
    const Rows seven = {{7, 6, 5, 4, 3, 2}, {1, 2, 3, 4, 5, 7}};
    WriteMatrix("RE080346.MAT", 8, eight);
    WriteMatrix("RE082346.MAT", 8, {{1, 2, 3, 4, 5, 6}});
    WriteMatrix("RE070346.MAT", 7, seven);
    { std::ofstream(dir + "CR004.SCH") << "old"; }
    std::vector<size_t> listSizes;
    TReducedCrosswordRun run = Run({Shape(1, 7, 8)});
    run.Choose = [&](const TFittingMatrixList& list) {
        listSizes.push_back(list.size());
        return std::optional<size_t>(0);
    };
    TRandom random;
    random.Seed = 11;
    const TReducedCrosswordResult result = GenerateReducedCrosswordSystems(run, random);
    // One question for each direction, each offering a single matrix: the second file for 8
    // numbers is left out of its list.
    EXPECT_EQ(listSizes, (std::vector<size_t>{1, 1}));
    ASSERT_EQ(result.Files.size(), 15u);
    // The highest file there is 4, so the 15 new ones (7 + 8) take the numbers 5 to 19.
    EXPECT_EQ(result.Files.front(), "CR005.SCH");
    EXPECT_EQ(result.Files.back(), "CR019.SCH");
    EXPECT_EQ(Read("CR004.SCH"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(grids.size(), 1u);
    const TCrosswordGrid& grid = grids[0];
    for (size_t i = 0; i < 15; ++i) {
        const bool vertical = i < 7;
        // The vertical systems are written first and the grid counts from 1: i = 0 to 6 gives
        // Vertical(1) to Vertical(7), i = 7 to 14 gives Horizontal(1) to Horizontal(8).
        const std::vector<uint8_t> system = vertical ? grid.Vertical(int(i) + 1) : grid.Horizontal(int(i) - 6);
        const Rows& rows = vertical ? eight : seven;
        const std::vector<uint8_t> file = Read(result.Files[i]);
        // Twelve bytes a column and a trailer of six: 42 bytes for a vertical system, 30 for a
        // horizontal one. This has to be an ASSERT, since the reads below index into the file
        // unchecked.
        ASSERT_EQ(file.size(), rows.size() * 12 + 6) << result.Files[i];
        for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(NumbersOf(file, r), Applied(system, rows[r])) << i << " " << r;
        const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, 6>(file.data() + rows.size() * 12, 6));
        EXPECT_EQ(trailer.ColumnCount, rows.size());
        EXPECT_EQ(trailer.Flags & 0x0F, 6);
    }
    // 7 x 3 + 8 x 2 columns at 1000
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], "Garanzia di 3 \"4\" |Garanzia di 3 \"4\" |37.000");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReducedCrosswordsTest, AShapeWithoutAMatrixOrNotChosenIsSkippedAndAStopEndsAfterTheCurrentFile)
{
    WriteMatrix("RE070346.MAT", 7, {{1, 2, 3, 4, 5, 6}});
    TRandom random;
    random.Seed = 3;
    {
        // 6 x 7: its horizontal systems of 6 numbers find no matrix; a cancelled choice skips the second shape
        TReducedCrosswordRun run = Run({Shape(1, 6, 7), Shape(1, 7, 7), Shape(1, 7, 7)});
        int asked = 0;
        run.Choose = [&](const TFittingMatrixList& list) -> std::optional<size_t> {
            EXPECT_FALSE(list.empty()) << "no empty list to choose from";
            // Only the second question goes unanswered; the later ones take the first matrix
            // again.
            return ++asked == 2 ? std::nullopt : std::optional<size_t>(0);
        };
        const TReducedCrosswordResult result = GenerateReducedCrosswordSystems(run, random);
        // 7 vertical and 7 horizontal systems, so the files of a single crossword.
        EXPECT_EQ(result.Files.size(), 14u);
        EXPECT_EQ(grids.size(), 1u);
        // the size without a matrix is told, once
        EXPECT_EQ(errors, (std::vector<std::string>{"Non ci sono matrici ridotte Enalotto \"RE\" per sistemi di 6 "
                                                    "numeri : quei sistemi non sono generati."}));
    }
    {
        TReducedCrosswordRun run = Run({Shape(5, 7, 7)});
        run.Prefix = "ST";
        int asked = 0;
        // True on the third call alone, so the run has to act on the first yes it gets.
        run.StopRequested = [&] { return ++asked == 3; };
        const TReducedCrosswordResult result = GenerateReducedCrosswordSystems(run, random);
        EXPECT_TRUE(result.Stopped);
        // Numbering goes by prefix: the CR files of the first run do not move ST from 001. Three
        // files for a stop at the third question means that the file in hand is finished first.
        EXPECT_EQ(result.Files, (std::vector<std::string>{"ST001.SCH", "ST002.SCH", "ST003.SCH"}));
        // The one grid here is still that of the run above.
        EXPECT_EQ(grids.size(), 1u);  // the stopped crossword is not listed
    }
}

TEST_F(ReducedCrosswordsTest, AGridThatCannotBeMadeIsToldAndWritesNothing)
{
    // The matrix that fits is present, so the missing numbers are the only reason left for the
    // failure.
    WriteMatrix("RE070346.MAT", 7, {{1, 2, 3, 4, 5, 6}});
    TReducedCrosswordRun run = Run({Shape(1, 7, 7)});
    run.Numbers.Numbers.resize(5);  // fewer numbers than a grid line holds
    TRandom random;
    const TReducedCrosswordResult result = GenerateReducedCrosswordSystems(run, random);
    EXPECT_TRUE(result.Files.empty());
    EXPECT_EQ(errors, (std::vector<std::string>{CrosswordImpossibleMessage}));
}

}  // namespace
