// The matrix commands in the whole program on the memory driver: a matrix typed in the editor and
// saved, loaded back and saved unchanged, converted to a column file; damaged matrices refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/reduce/matrix_program_fixture.h"
#include "tests/support/disk_full.h"
#include "tests/support/column_files.h"
#include "ui/program_commands.h"

namespace {

class MatrixCommandsTest : public MatrixProgramTest {
protected:
    std::string Matrices() const { return home + "/TOTOCALC/MATRICI/"; }
    std::string Columns() const { return home + "/TOTOCALC/COLONNE/"; }
    // The cells of a row, each followed by Enter, which goes on to the next place and, after the
    // last, to the next row.
    void TypeRow(const std::vector<std::string>& cells)
    {
        for (const std::string& c : cells) {
            Text(c);
            Keys({kbEnter});
        }
    }
};

// The three sign masks of a row of texts, worked out from the texts themselves.
std::vector<uint16_t> MasksOf(const std::vector<std::string>& cells)
{
    std::vector<uint16_t> masks(3, 0);
    for (size_t k = 0; k < cells.size(); ++k)
        for (char c : cells[k]) masks[c == '1' ? 0 : c == 'X' ? 1 : 2] |= uint16_t(1u << k);
    return masks;
}

uint32_t ColumnsOf(const std::vector<std::string>& cells)
{
    uint32_t product = 1;
    for (const std::string& c : cells) product *= uint32_t(c.size());
    return product;
}

TEST_F(MatrixCommandsTest, AMatrixTypedInTheEditorIsSavedLoadedBackUnchangedAndConvertedToColumns)
{
    const std::vector<std::string> row1 = {"1X", "1X2", "1", "X", "2", "12", "X2", "1X2", "1", "1", "2", "X", "1X2"};
    const std::vector<std::string> row2 = {"2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "X", "1"};
    const std::string path = Matrices() + "RC1_ASS1.MAT";
    std::vector<uint8_t> saved;
    Run({
        Then([this] { Command(cmNewMatrix1X2); }),
        When([this] { return Shows("Nuova Matrice Totocalcio"); },
             [this] {
                 // kind, doubles, triples, columns, groups, lowest, highest, ratio, name
                 Keys({kbTab});
                 Text("1");
                 Keys({kbTab});
                 Text("12");
                 Keys({kbTab});
                 Text("999");
                 Keys({kbTab});
                 Text("1");
                 Keys({kbTab, kbTab, kbTab, kbTab});
                 Text("rc1_ass1");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Matrice : RC1_ASS1"); },
             [&] {
                 TypeRow(row1);
                 TypeRow(row2);
                 Keys({kbAltK});
             }),
        When([&] { return std::filesystem::exists(path); },
             [&] {
                 saved = ReadBytes(path);
                 chosen = "RC1_ASS1.MAT";
                 Command(cmLoadMatrix1X2);
             }),
        When([this] { return Shows("Matrice : RC1_ASS1") && Shows("su 0002"); }, [this] { Keys({kbAltK}); }),
        Then([this] { Command(cmMatrixToColumns); }),
        When([this] { return std::filesystem::exists(Columns() + "RC1_ASS1.SCH"); }, [] {}),
    });
    // the header: 12 triples, 1 double, kind 0 (1 and 0 errors), the columns recounted from the rows,
    // the rows typed (the groups typed were 1), no ratio; then the masks of the rows
    std::vector<uint8_t> expected = {12, 1, 1, 0};
    const uint32_t columns = ColumnsOf(row1) + ColumnsOf(row2);
    PutWordLE(expected, uint16_t(columns));
    PutWordLE(expected, 2);
    expected.insert(expected.end(), 6, 0);
    for (const auto* row : {&row1, &row2})
        for (const std::string& c : *row)
            expected.push_back(uint8_t((c.find('1') != std::string::npos ? 1 : 0) |
                                       (c.find('X') != std::string::npos ? 2 : 0) |
                                       (c.find('2') != std::string::npos ? 4 : 0)));
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(ReadBytes(path), saved) << "the matrix saved again from the editor";
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].Title, "Carica una Matrice");
    EXPECT_EQ(requests[0].Mask, "R??_*.MAT");
    EXPECT_EQ(requests[1].Title, "Scegli la Matrice");
    // 13 places, groups of columns (0x10), not reduced
    EXPECT_EQ(ReadBytes(Columns() + "RC1_ASS1.SCH"), ColumnFileBytes({MasksOf(row1), MasksOf(row2)}, 13 | 0x10, 0, columns));
}

TEST_F(MatrixCommandsTest, DamagedMatricesAreRefusedWithTheirMessageAndChangeNothing)
{
    // two rows announced, one and a half there; and a matrix of only 12 places to convert for
    // Totocalcio
    const std::vector<uint8_t> broken = {12, 1, 1, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                         1, 1, 1, 1, 1, 1, 1};
    std::vector<uint8_t> short12 = {11, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    short12.insert(short12.end(), 12, 1);
    std::filesystem::create_directories(Matrices());
    WriteBytes(Matrices() + "RC1_BAD.MAT", broken);
    WriteBytes(Matrices() + "RB1_SHRT.MAT", short12);
    struct Case {
        uint16_t command;
        const char* file;
        const char* message;  // as the box wraps it
    };
    const Case cases[] = {
        {cmLoadMatrix1X2, "RC1_BAD.MAT", "Il file scelto risulta di lunghezza"},
        {cmMatrixToColumns, "RC1_BAD.MAT", "Il file scelto risulta danneggiato."},
        {cmMatrixToColumns, "RB1_SHRT.MAT", "Il file scelto risulta non avere"},
        {cmLoadMatrix1X2, "NOFILE.MAT", "Non posso caricare il file scelto."},
    };
    std::vector<Step> steps;
    for (const Case& c : cases) {
        steps.push_back(Then([this, c] {
            chosen = c.file;
            Command(c.command);
        }));
        steps.push_back(When([this, c] { return Shows(c.message); }, [this] { Keys({kbEnter}); }));
    }
    steps.push_back(When([this] { return !Shows("Errore"); }, [] {}));
    Run(steps);
    EXPECT_EQ(ReadBytes(Matrices() + "RC1_BAD.MAT"), broken);
    EXPECT_EQ(ReadBytes(Matrices() + "RB1_SHRT.MAT"), short12);
    EXPECT_FALSE(std::filesystem::exists(Columns() + "RC1_BAD.SCH"));
    EXPECT_FALSE(std::filesystem::exists(Columns() + "RB1_SHRT.SCH"));
}

}  // namespace

namespace {

TEST_F(MatrixCommandsTest, ANewLottoMatrixAsksForTheNumbersOfItsColumns)
{
    Shell().CurrentGame = TGame::Lotto;
    Run({
        Then([this] { Command(cmNewMatrixNumbers); }),
        When([this] { return Shows("Nuova Matrice Lotto"); },
             [this] {
                 // numbers, numbers a column, (prizes, prize), columns, (ratio), name
                 Text("6");
                 Keys({kbTab});
                 Text("2");
                 Keys({kbTab, kbTab, kbTab});
                 Text("2");
                 Keys({kbTab, kbTab});
                 Text("RL062122");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Nuova Matrice Lotto : RL062122"); },
             [this] {
                 for (const char* n : {"1", "2", "3", "4"}) {
                     Text(n);
                     Keys({kbEnter});
                 }
                 Keys({kbAltK});
             }),
        When([this] { return std::filesystem::exists(home + "/LOTTO/MATRICI/RL062122.MAT"); }, [] {}),
    });
    EXPECT_EQ(ReadBytes(home + "/LOTTO/MATRICI/RL062122.MAT"),
              (std::vector<uint8_t>{6, 2, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
}

// A header refused by its check brings the dialog back with what was typed; a save on a full disk
// keeps the editor open with the rows typed, and a save once there is room again writes them.
TEST_F(MatrixCommandsTest, AWrongHeaderOrAFullDiskLosesNothingTyped)
{
    Shell().CurrentGame = TGame::Lotto;
    const std::string path = home + "/LOTTO/MATRICI/RL062122.MAT";
    std::unique_ptr<TDiskFull> full;
    bool headerKept = false, rowsKept = false;
    Run({
        Then([this] { Command(cmNewMatrixNumbers); }),
        When([this] { return Shows("Nuova Matrice Lotto"); },
             [this] {
                 // numbers, numbers a column, (prizes, prize), columns, (ratio) and no name
                 Text("6");
                 Keys({kbTab});
                 Text("2");
                 Keys({kbTab, kbTab, kbTab});
                 Text("2");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Errore"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Nuova Matrice Lotto") && !Shows("Errore"); },
             [&] {
                 // the dialog again, with the numbers typed: only the name is missing
                 headerKept = Shows("6 ") && ModalTopView() != nullptr;
                 Keys({kbTab, kbTab, kbTab, kbTab, kbTab, kbTab});
                 Text("RL062122");
                 Keys({kbEnter});
             }),
        When([this] { return Shows("Nuova Matrice Lotto : RL062122"); },
             [&] {
                 for (const char* n : {"1", "2", "3", "4"}) {
                     Text(n);
                     Keys({kbEnter});
                 }
                 full = std::make_unique<TDiskFull>(8);
                 Keys({kbAltK});
             }),
        When([this] { return Shows("Errore registrando la matrice") && Shows("RL062122.MAT."); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("Nuova Matrice Lotto : RL062122") && !Shows("Errore"); },
             [&] {
                 rowsKept = true;
                 full.reset();
                 Keys({kbAltK});
             }),
        When([&] { return std::filesystem::exists(path); }, [] {}),
    });
    EXPECT_TRUE(headerKept);
    EXPECT_TRUE(rowsKept);
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{6, 2, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
}

}  // namespace
