// The conversions between matrices and column files: the records and the trailer a matrix becomes,
// the rows a column file gives, and the refusals of the column-file side.
#include <gtest/gtest.h>

#include <filesystem>

#include "reduce/matrix_conversions.h"
#include "tests/reduce/matrix_program_fixture.h"
#include "tests/support/column_files.h"
#include "ui/program_commands.h"

namespace {

TMatrixData Matrix(TMatrixHeader header, std::vector<TMatrixRowBytes> rows)
{
    return TMatrixData{header, std::move(rows)};
}

TEST(MatrixConversions, A1X2MatrixOfGroupsKeepsItsColumnCountAndMarksTheGroups)
{
    TMatrixHeader h;
    // The 36 columns lie in 4 groups, so each row stands for 9 of them.
    h.Triples = 2, h.Doubles = 11, h.LowestErrors = 0, h.HighestErrors = 0, h.ColumnCount = 36, h.GroupCount = 4;
    h.RowLength = 13;
    // four rows of 9 columns: places 1 and 2 played "1X2", the rest one sign
    TMatrixRowBytes row{7, 7, 1, 2, 4, 1, 2, 4, 1, 2, 4, 1, 2};
    const TMatrixData data = Matrix(h, {row, row, row, row});
    const TColumnFileTrailerRecord trailer = MatrixColumnTrailer(TGame::Totocalcio, data);
    // The trailer counts the 36 single columns, while the file holds one record of six bytes for
    // each of the four groups.
    EXPECT_EQ(trailer.ColumnCount, 36u);
    EXPECT_EQ(trailer.Flags, 13 | ColumnFileCondensed | ColumnFileReduced);
    const std::vector<uint8_t> records = MatrixColumnRecords(TGame::Totocalcio, data);
    ASSERT_EQ(records.size(), 4u * 6);
    // sign 1 on places 1, 2, 3, 6, 9, 12; X on 1, 2, 4, 7, 10, 13; 2 on 1, 2, 5, 8, 11
    EXPECT_EQ(records[0] | (records[1] << 8), 0b0100100100111);
    EXPECT_EQ(records[2] | (records[3] << 8), 0b1001001001011);
    EXPECT_EQ(records[4] | (records[5] << 8), 0b0010010010011);
    // a matrix that is not reduced, of single columns, has neither mark
    h.LowestErrors = 1, h.ColumnCount = 4;
    EXPECT_EQ(MatrixColumnTrailer(TGame::Totocalcio, Matrix(h, {row, row, row, row})).Flags, 13);
}

TEST(MatrixConversions, NumberMatricesBecomeBoxesAndNumbers)
{
    TMatrixHeader totogol;
    totogol.Numbers = 32, totogol.GuaranteeLevel = 8, totogol.ColumnCount = 1, totogol.GroupCount = 1;
    totogol.RowLength = 8;
    // Box 3 is put last on purpose: the record keeps only bits, so the order of the row is lost
    // and the way back has to give ascending boxes.
    const TMatrixData boxes = Matrix(totogol, {TMatrixRowBytes{1, 2, 15, 16, 30, 31, 32, 3}});
    const std::vector<uint8_t> record = MatrixColumnRecords(TGame::Totogol, boxes);
    // boxes 1..15, 16..30 and 31..32 in three words
    EXPECT_EQ(record, (std::vector<uint8_t>{0x07, 0x40, 0x01, 0x40, 0x03, 0x00}));
    EXPECT_EQ(MatrixColumnTrailer(TGame::Totogol, boxes).Flags, 15);
    // and back: the boxes in ascending order
    const TMatrixRowBytes row = MatrixRowOfColumn(TGame::Totogol, record.data(), 8);
    EXPECT_EQ(row, (TMatrixRowBytes{1, 2, 3, 15, 16, 30, 31, 32}));

    TMatrixHeader enalotto;
    enalotto.Numbers = 10, enalotto.GuaranteeLevel = 6, enalotto.ColumnCount = 1, enalotto.GroupCount = 1;
    enalotto.RowLength = 6;
    // The numbers lie at the edges of the 15-number words and are already ascending, so the row
    // read back can equal this one exactly.
    const TMatrixData numbers = Matrix(enalotto, {TMatrixRowBytes{1, 15, 16, 45, 46, 90}});
    EXPECT_EQ(MatrixColumnTrailer(TGame::Enalotto, numbers).Flags, 6);
    // A guarantee of 5, below the six numbers of a column, is what adds the reduced mark. The rows
    // stay the same.
    enalotto.GuaranteeLevel = 5;
    EXPECT_EQ(MatrixColumnTrailer(TGame::Enalotto, Matrix(enalotto, numbers.Rows)).Flags, 6 | ColumnFileReduced);
    const std::vector<uint8_t> words = MatrixColumnRecords(TGame::Enalotto, numbers);
    ASSERT_EQ(words.size(), 12u);
    EXPECT_EQ(MatrixRowOfColumn(TGame::Enalotto, words.data(), 6), numbers.Rows[0]);
}

using ColumnsToMatrixTest = MatrixProgramTest;

TEST_F(ColumnsToMatrixTest, AScrambledTotocalcioFileIsReadThroughItsDescramblingIntoAMatrix)
{
    const std::string columns = home + "/TOTOCALC/COLONNE/";
    std::filesystem::create_directories(columns);
    // In both columns each of the 13 matches has exactly one sign: the bits of 0x0F0F and 0x10F0
    // do not overlap and together make 0x1FFF.
    const std::vector<uint16_t> a = {0x1FFF, 0, 0}, b = {0x0F0F, 0x10F0, 0};
    WriteBytes(columns + "DUE.SCH", ColumnFileBytes({a, b}, 13, 0x1C));
    chosen = "DUE.SCH";
    Run({
        Then([this] { Command(cmColumnsToMatrix); }),
        When([this] { return Shows("Nuova Matrice Totocalcio"); },
             [this] {
                 Keys({kbTab});
                 Text("0");
                 Keys({kbTab});
                 Text("13");
                 Keys({kbEnter});
             }),
        When([this] { return std::filesystem::exists(home + "/TOTOCALC/MATRICI/DUE.MAT"); }, [] {}),
    });
    std::vector<uint8_t> expected = {13, 0, 1, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    // The expected rows are built from the plain masks and not from the bytes of the file, so they
    // match only if the scrambling was undone. Each match becomes one byte with bit 0 for sign 1,
    // bit 1 for X and bit 2 for 2: in the second column match 1 gives 1 and match 5 gives 2.
    for (const auto& masks : {a, b})
        for (int k = 0; k < 13; ++k)
            expected.push_back(uint8_t(((masks[0] >> k) & 1) | (((masks[1] >> k) & 1) << 1) | (((masks[2] >> k) & 1) << 2)));
    EXPECT_EQ(ReadBytes(home + "/TOTOCALC/MATRICI/DUE.MAT"), expected);
}

TEST_F(ColumnsToMatrixTest, ALottoFileOfPairsBecomesAMatrixOfPairs)
{
    Shell().CurrentGame = TGame::Lotto;
    const std::string columns = home + "/LOTTO/COLONNE/";
    std::filesystem::create_directories(columns);
    // (1 2), (3 16), (2 90); the trailer carries the wheel of Bari
    WriteBytes(columns + "COPPIE.SCH",
               ColumnFileBytes({{0x0003, 0, 0, 0, 0, 0}, {0x0004, 0x0001, 0, 0, 0, 0}, {0x0002, 0, 0, 0, 0, 0x4000}}, 1));
    chosen = "COPPIE.SCH";
    Run({
        Then([this] { Command(cmColumnsToMatrix); }),
        When([this] { return Shows("Nuova Matrice Lotto"); },
             [this] {
                 Text("90");
                 Keys({kbTab, kbTab, kbTab, kbTab, kbTab, kbTab});
                 // The name is typed in small letters without an extension, and the file is
                 // expected in capitals with ".MAT".
                 Text("rl902122");
                 Keys({kbEnter});
             }),
        When([this] { return std::filesystem::exists(home + "/LOTTO/MATRICI/RL902122.MAT"); }, [] {}),
    });
    // Thirteen header bytes, with 3 as the column count, are followed by the three pairs, one byte
    // a number. The wheel of the trailer has no place in the matrix.
    EXPECT_EQ(ReadBytes(home + "/LOTTO/MATRICI/RL902122.MAT"),
              (std::vector<uint8_t>{90, 2, 1, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 16, 2, 90}));
}

TEST_F(ColumnsToMatrixTest, ACondensedTotogolFileAndOneOfTooManyGroupsAreRefused)
{
    Shell().CurrentGame = TGame::Totogol;
    const std::string columns = home + "/TOTOGOL/COLONNE/";
    std::filesystem::create_directories(columns);
    // The 0x10 beside the 15 is the condensed mark, and it alone brings the refusal of this file.
    WriteBytes(columns + "ACC.SCH", ColumnFileBytes({{0x00FF, 0, 0}}, 15 | 0x10, 0, 9));
    // Ten thousand records are one more than the 9999 named in the message.
    std::vector<std::vector<uint16_t>> many(10000, std::vector<uint16_t>{0x00FF, 0, 0});
    WriteBytes(columns + "MOLTI.SCH", ColumnFileBytes(many, 15));
    Run({
        Then([this] {
            chosen = "ACC.SCH";
            Command(cmColumnsToMatrix);
        }),
        When([this] { return Shows("accorpato."); }, [this] { Keys({kbEnter}); }),
        Then([this] {
            chosen = "MOLTI.SCH";
            Command(cmColumnsToMatrix);
        }),
        When([this] { return Shows("9999"); }, [this] { Keys({kbEnter}); }),
    });
    // Neither refusal may leave a file behind. The directory has to exist already, because
    // is_empty throws on a missing path.
    EXPECT_TRUE(std::filesystem::is_empty(home + "/TOTOGOL/MATRICI"));
}

}  // namespace
