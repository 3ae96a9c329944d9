// The matrix file: the three header forms byte by byte, the row count from the length, refused files,
// the cell texts and the column count of a 1X2 matrix, and the codes of the file names.
#include <gtest/gtest.h>

#include "core/byte_source.h"
#include "reduce/matrix_file.h"

namespace {

TEST(MatrixFile, EachHeaderFormHasItsBytesAndReadsBack)
{
    TMatrixHeader signs;
    signs.Triples = 2, signs.Doubles = 4, signs.LowestErrors = 0, signs.HighestErrors = 0;
    signs.ColumnCount = 0x1234, signs.GroupCount = 36, signs.ReductionRatio = {0x82, 0, 0, 0, 0, 0x20};
    signs.RowLength = 6;
    TMatrixHeader numbers;
    numbers.Numbers = 12, numbers.Fixed = 2, numbers.ColumnCount = 300, numbers.GroupCount = 300;
    numbers.MultipleWins = 1, numbers.GuaranteeLevel = 7, numbers.RowLength = 8;
    TMatrixHeader lotto;
    lotto.Numbers = 10, lotto.LottoRowLength = 3, lotto.MultipleWins = 2, lotto.GuaranteeLevel = 2;
    lotto.LottoExtra = 0xAB, lotto.ColumnCount = 14, lotto.GroupCount = 14, lotto.RowLength = 3;
    struct Case {
        TGame game;
        TMatrixHeader header;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {TGame::Totocalcio, signs, {2, 4, 0, 0, 0x34, 0x12, 36, 0, 0x82, 0, 0, 0, 0, 0x20}},
        {TGame::Totogol, numbers, {12, 2, 0, 0x2C, 0x01, 1, 7, 0, 0, 0, 0, 0, 0}},
        {TGame::Lotto, lotto, {10, 3, 2, 2, 0xAB, 14, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeMatrixHeader(c.game, c.header), c.bytes) << GameFacts(c.game).Name;
        EXPECT_EQ(DecodeMatrixHeader(c.game, c.bytes.data()), c.header) << GameFacts(c.game).Name;
    }
    // the reserved byte of the number form is written 0 whatever was read; Lotto writes its row count
    std::vector<uint8_t> odd = cases[1].bytes;
    odd[2] = 9;
    EXPECT_EQ(EncodeMatrixHeader(TGame::Totogol, DecodeMatrixHeader(TGame::Totogol, odd.data())), cases[1].bytes);
    TMatrixHeader grown = lotto;
    grown.GroupCount = 15;
    EXPECT_EQ(EncodeMatrixHeader(TGame::Lotto, grown)[5], 15);
}

TEST(MatrixFile, TheRowCountComesFromTheLengthAndAMatrixOfMoreThan65535RowsReadsWhole)
{
    EXPECT_EQ(MatrixRowsFromLength(14 + 4 * 6, 14, 6, 4), 4u);
    // a few bytes beyond the last row do not count (integer division)
    EXPECT_EQ(MatrixRowsFromLength(14 + 4 * 6 + 5, 14, 6, 4), 4u);
    EXPECT_EQ(MatrixRowsFromLength(14 + 3 * 6, 14, 6, 4), std::nullopt);
    EXPECT_EQ(MatrixRowsFromLength(10, 14, 6, 0), std::nullopt);
    EXPECT_EQ(MatrixRowsFromLength(14, 14, 0, 0), std::nullopt);
    // 68571 Enalotto columns leave 3035 in the 16-bit count: the length tells the whole number, and a
    // genuine matrix of 3035 rows stays 3035
    EXPECT_EQ(MatrixRowsFromLength(13 + 68571 * 6, 13, 6, 3035), 68571u);
    EXPECT_EQ(MatrixRowsFromLength(13 + 3035 * 6, 13, 6, 3035), 3035u);

    std::vector<uint8_t> bytes = {8, 0, 0, 3035 & 0xFF, 3035 >> 8, 1, 6, 0, 0, 0, 0, 0, 0};
    for (uint32_t r = 0; r < 68571; ++r)
        for (uint8_t p = 1; p <= 6; ++p) bytes.push_back(p);
    TMemorySource source(bytes);
    TMatrixData data;
    ASSERT_EQ(ReadMatrix(source, TGame::Enalotto, data), TMatrixLoad::Ok);
    EXPECT_EQ(data.Rows.size(), 68571u);
    EXPECT_EQ(data.Rows.back()[5], 6);
}

TEST(MatrixFile, ADamagedFileIsRefusedAndChangesNothing)
{
    TMatrixData data;
    data.Header.Triples = 9;
    data.Rows.assign(2, TMatrixRowBytes{7});
    const TMatrixData before = data;
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                                        // empty
        {1, 1, 0, 0, 4, 0, 2, 0, 0, 0, 0},                         // shorter than its header
        {1, 1, 0, 0, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3},       // two rows announced, one and a half there
        {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7},             // rows of no places
        {14, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},               // more places than a row can hold
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        TMemorySource source(damaged[i]);
        EXPECT_EQ(ReadMatrix(source, TGame::Totocalcio, data), TMatrixLoad::WrongLength) << i;
        EXPECT_EQ(data.Rows, before.Rows) << i;
        EXPECT_EQ(data.Header, before.Header) << i;
    }
}

TEST(MatrixFile, CellTextsAndMasksGoBothWays)
{
    const TMatrixRowBytes signs = {1, 2, 3, 4, 5, 6, 7, 0, 9};
    const TMatrixRowRecord cells = MatrixRowCells(TMatrixForm::Signs, signs, 9);
    const char* texts[] = {"1", "X", "1X", "2", "12", "X2", "1X2", "", ""};
    for (size_t p = 0; p < 9; ++p) EXPECT_EQ(cells[p].Text(), texts[p]) << p;
    for (uint8_t m = 1; m <= 7; ++m) EXPECT_EQ(SignSetOfCell(texts[m - 1]), m);
    EXPECT_EQ(SignSetOfCell("1x"), 3);
    for (const char* bad : {"", "X1", "21", "3", "1X2X"}) EXPECT_EQ(SignSetOfCell(bad), 0) << bad;

    const TMatrixRowRecord numbers = MatrixRowCells(TMatrixForm::Numbers, TMatrixRowBytes{1, 32, 90, 0}, 4);
    EXPECT_EQ(numbers[1].Text(), "32");
    EXPECT_EQ(numbers[3].Text(), "");
    EXPECT_EQ(NumberOfCell("32", 32), 32);
    EXPECT_EQ(NumberOfCell("33", 32), 0);
    EXPECT_EQ(NumberOfCell("0", 90), 0);
    EXPECT_EQ(NumberOfCell("9a", 90), 0);
}

TEST(MatrixFile, RowsAreCheckedCellByCellForTheirGame)
{
    auto row = [](std::initializer_list<const char*> texts) {
        TMatrixRowRecord r{};
        size_t p = 0;
        for (const char* t : texts) r[p++].Assign(t);
        return r;
    };
    EXPECT_EQ(MatrixRowState(row({"", "", ""}), 3), TMatrixRowState::Empty);
    EXPECT_EQ(MatrixRowState(row({"1", "", ""}), 3), TMatrixRowState::Partial);
    EXPECT_EQ(MatrixRowState(row({"1", "X", "2", ""}), 3), TMatrixRowState::Complete);

    const std::vector<TMatrixRowRecord> signRows = {row({"1", "X", "2"}), row({"1X", "X3", "2"})};
    const std::optional<TMatrixCellFault> fault = FirstFaultyCell(TGame::Totocalcio, signRows, 3);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Row, 1u);
    EXPECT_EQ(fault->Place, 1);
    // 32 is the highest Totogol box, 90 the highest number of the other games
    const std::vector<TMatrixRowRecord> boxes = {row({"1", "2", "3", "4", "5", "6", "7", "33"})};
    EXPECT_TRUE(FirstFaultyCell(TGame::Totogol, boxes, 8));
    EXPECT_FALSE(FirstFaultyCell(TGame::Lotto, boxes, 8));
}

TEST(MatrixFile, TheColumnsOfA1X2MatrixAreTheProductsOfItsRows)
{
    // three triples and two doubles played in full: 3 x 3 x 3 x 2 x 2
    EXPECT_EQ(CountMatrixColumns1X2({TMatrixRowBytes{3, 3, 7, 7, 7}}, 5), 108u);
    // two doubles and a triple, "1X", "X2", "1X2": 12; a second row of single signs adds 1
    EXPECT_EQ(CountMatrixColumns1X2({TMatrixRowBytes{3, 6, 7}, TMatrixRowBytes{1, 4, 1}}, 3), 13u);
}

TEST(MatrixFile, TheNamesCarryTheirCountsAndGuarantees)
{
    EXPECT_EQ(MatrixCountChar(9), '9');
    EXPECT_EQ(MatrixCountChar(10), 'A');
    EXPECT_EQ(MatrixCountChar(12), 'C');
    EXPECT_EQ(MatrixCountOfChar('B'), 11);
    EXPECT_EQ(MatrixCountOfChar('-'), -1);
    EXPECT_EQ(GuaranteeListText1X2("R24_ASS1.MAT"), "Assoluto         : ");
    EXPECT_EQ(GuaranteeCatalogueText1X2("R24_0-3A.MAT"), "0-3 ERR. -");
    EXPECT_EQ(GuaranteeListText1X2("R24_bir.MAT"), "Birid. Assoluto  : ");
    // a code outside the table shows as itself, in the same width
    EXPECT_EQ(GuaranteeListText1X2("R24_XYZ.MAT"), "Garanzia XYZ     : ");
    EXPECT_EQ(GuaranteeCatalogueText1X2("R24_X.MAT"), "X.M      -");
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(12), "12");
}

}  // namespace
