// The number-column export: the text of a Lotto or Enalotto column file, plain or scrambled, an empty
// file, a file that cannot be read, and the name of the text beside the column file.
#include <gtest/gtest.h>

#include "systems/number_column_export.h"
#include "tests/support/column_files.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"

namespace {

TEST(NumberColumnExport, LinesHoldTheNumbersInAscendingOrder)
{
    NumberSetWords words{};
    for (int n : {90, 16, 3, 15}) AddNumberToSet(words, n);
    EXPECT_EQ(NumberColumnTextLine(words), "3 15 16 90 ");
    EXPECT_EQ(NumberColumnTextLine(NumberSetWords{}), "");
}

TEST(NumberColumnExport, WritesOneLinePerRecordBesideTheColumnFile)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    struct TCase {
        TGame game;
        uint16_t flags;
        uint16_t key;
    };
    for (const TCase& c : {TCase{TGame::Lotto, 0x0401, 0}, TCase{TGame::Enalotto, 6, 0}, TCase{TGame::Enalotto,
        6 | 0x10, 17}}) {
        TCurrentGame game(c.game);
        const std::string path = home / "GIOCATA.SCH";
        WriteBytes(path, ColumnFileBytes({{0x4004, 0x0001, 0, 0, 0, 0x4000}, {0, 0, 0, 0, 0, 0}, {0x00C0, 0, 0, 0, 0, 0}},
                                         c.flags, c.key));
        ASSERT_TRUE(ExportNumberColumns(path)) << c.game << " " << c.key;
        EXPECT_EQ(ReadText(home / "GIOCATA.TXT"), "3 15 16 90 \r\n\r\n7 8 \r\n");
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST(NumberColumnExport, EmptyMissingAndDamagedFiles)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    TCurrentGame game(TGame::Lotto);
    // only the trailer: an empty text, which replaces an older one
    WriteBytes(home / "VUOTO.TXT", {'x'});
    WriteBytes(home / "vuoto.sch", ColumnFileBytes({}, 1));
    ASSERT_TRUE(ExportNumberColumns(home / "vuoto.sch"));
    EXPECT_EQ(NumberTextFileName(home / "vuoto.sch"), home / "VUOTO.TXT");
    EXPECT_EQ(ReadText(home / "VUOTO.TXT"), "");
    EXPECT_TRUE(dialogs.errors.empty());

    EXPECT_FALSE(ExportNumberColumns(home / "NESSUNO.SCH"));
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Non posso caricare il file scelto."});
    EXPECT_FALSE(std::filesystem::exists(home / "NESSUNO.TXT"));

    // records cut short: nothing is written over the old text
    dialogs.errors.clear();
    std::vector<uint8_t> bytes = ColumnFileBytes({{1, 0, 0, 0, 0, 0}}, 1);
    bytes.erase(bytes.begin(), bytes.begin() + 5);
    WriteBytes(home / "ROTTO.SCH", bytes);
    WriteBytes(home / "ROTTO.TXT", {'1', ' '});
    EXPECT_FALSE(ExportNumberColumns(home / "ROTTO.SCH"));
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Errore leggendo le bollette."});
    EXPECT_EQ(ReadText(home / "ROTTO.TXT"), "1 ");
}

}  // namespace
