// The checks of the new-matrix dialogs: the first fault of a record and its message, the header a
// good record gives.
#include <gtest/gtest.h>

#include "reduce/matrix_header_dialogs.h"

namespace {

// Starts from the preset and overwrites only the fields passed in, so the lowest and highest error
// texts keep their preset values; a test that needs others assigns them on the returned record.
// The default name passes the check and the default ratio is empty, which kind 0 accepts.
TNewMatrix1X2Record Record1X2(uint16_t kind, const char* doubles, const char* triples, const char* columns,
                              const char* groups, const char* ratio = "", const char* name = "R21_ASS")
{
    TNewMatrix1X2Record r = PresetNewMatrix1X2();
    r.SetGuaranteeKind(kind);
    r.DoublesText.Assign(doubles);
    r.TriplesText.Assign(triples);
    r.ColumnsText.Assign(columns);
    r.GroupsText.Assign(groups);
    r.RatioText.Assign(ratio);
    r.Name.Assign(name);
    return r;
}

// Each record carries a fault for one message, and the check must return that message and no
// header. The name is looked at like the other fields, so a blank one and one with a path in it
// are told apart.
TEST(MatrixHeaderDialogs, The1X2RecordIsCheckedInOrder)
{
    struct Case {
        TNewMatrix1X2Record record;
        const char* message;
    };
    // Kind 2 is the one that takes its error limits from the typed texts, so both records with a
    // bad limit use it, with a valid ratio so that nothing else is wrong.
    TNewMatrix1X2Record lowTooHigh = Record1X2(2, "2", "1", "10", "4", "2");
    lowTooHigh.LowestErrorsText.Assign("14");
    TNewMatrix1X2Record highNotNumber = Record1X2(2, "2", "1", "10", "4", "2");
    highNotNumber.HighestErrorsText.Assign("");
    // The place limits work on the running sum: 14 doubles are already too many for 13 places,
    // while 13 doubles pass and the 1 triple that makes 14 gets the blame. With 0 and 0 the row
    // would have no places, and that too is reported on the triples. An empty count is a fault,
    // not a zero. Groups must lie between 1 and the columns, so 11 groups against 10 columns fail.
    const Case cases[] = {
        {Record1X2(0, "2", "1", "10", "4", "", ""), "Non hai indicato il nome della matrice da creare."},
        {Record1X2(0, "2", "1", "10", "4", "", "../X"), "Nome della matrice non valido."},
        {Record1X2(0, "14", "1", "10", "4"), "Numero di doppie della matrice non valido."},
        {Record1X2(0, "", "1", "10", "4"), "Numero di doppie della matrice non valido."},
        {Record1X2(0, "13", "1", "10", "4"), "Numero di triple della matrice non valido."},
        {Record1X2(0, "0", "0", "10", "4"), "Numero di triple della matrice non valido."},
        {lowTooHigh, "Numero minimo di errori della matrice ridotta non valido."},
        {highNotNumber, "Numero massimo di errori della matrice ridotta non valido."},
        {Record1X2(0, "2", "1", "1a", "4"), "Numero di colonne della matrice non valido."},
        {Record1X2(0, "2", "1", "10", "11"), "Numero di gruppi della matrice non valido."},
        {Record1X2(0, "2", "1", "10", "0"), "Numero di gruppi della matrice non valido."},
        {Record1X2(1, "2", "1", "10", "4", ""), "Rapporto di Riduzione della matrice ridotta non valido."},
        {Record1X2(3, "2", "1", "10", "4", "0"), "Rapporto di Riduzione della matrice ridotta non valido."},
    };
    for (const Case& c : cases) {
        // The second argument is the number of places of the game, the most that doubles and
        // triples may fill together.
        const TMatrixHeaderCheck check = CheckNewMatrix1X2(c.record, 13);
        EXPECT_FALSE(check.Header) << c.message;
        EXPECT_EQ(check.Message, c.message);
    }
}

TEST(MatrixHeaderDialogs, TheGuaranteeKindsGiveTheErrorBytes)
{
    struct Case {
        uint16_t kind;
        uint8_t lowest, highest;
    };
    // Every record types 5 and 2 as its limits, so the result shows which kinds ignore them: kinds
    // 0, 1 and 3 give fixed pairs, kind 2 keeps what was typed. A lowest limit above the highest
    // is accepted there.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{3, 1, 1}, Case{2, 5, 2}}) {
        TNewMatrix1X2Record r = Record1X2(c.kind, "2", "1", "12", "1", "1.5", "prova");
        r.LowestErrorsText.Assign("5");
        r.HighestErrorsText.Assign("2");
        const TMatrixHeaderCheck check = CheckNewMatrix1X2(r, 13);
        ASSERT_TRUE(check.Header) << check.Message;
        EXPECT_EQ(check.Header->LowestErrors, c.lowest) << c.kind;
        EXPECT_EQ(check.Header->HighestErrors, c.highest) << c.kind;
        // The row has one place for each double and triple: 2 + 1 = 3.
        EXPECT_EQ(check.Header->RowLength, 3);
        // The name comes back in upper case.
        EXPECT_EQ(check.Name, "PROVA");
        // kind 0 stores no ratio whatever was typed
        EXPECT_EQ(Real6ToDouble(check.Header->ReductionRatio), c.kind == 0 ? 0.0 : 1.5);
    }
}

TEST(MatrixHeaderDialogs, AConvertedColumnFileMustKeepItsCountsAndItsGamesPositions)
{
    // The counts of the file being converted: 36 columns in 4 groups.
    const TColumnFileFacts facts{36, 4};
    // 6 doubles and 6 triples fill the 12 places exactly; one triple more makes 13 and is refused
    // below.
    EXPECT_TRUE(CheckNewMatrix1X2(Record1X2(0, "6", "6", "36", "4"), 12, facts).Header);
    EXPECT_EQ(CheckNewMatrix1X2(Record1X2(0, "6", "7", "36", "4"), 12, facts).Message,
              "Numero di triple della matrice non valido.");
    // 35 columns would be enough for 4 groups, so the refusal comes from the comparison with the
    // file's 36.
    EXPECT_EQ(CheckNewMatrix1X2(Record1X2(0, "6", "6", "35", "4"), 12, facts).Message,
              "Numero di colonne della matrice non valido.");
    EXPECT_EQ(CheckNewMatrix1X2(Record1X2(0, "6", "6", "36", "3"), 12, facts).Message,
              "Numero di gruppi della matrice non valido.");
}

TEST(MatrixHeaderDialogs, TheNumberRecordIsCheckedForItsGame)
{
    auto record = [](const char* numbers, const char* fixed, const char* wins, const char* columns, uint16_t kind = 0,
                     const char* ratio = "") {
        TNewMatrixNumbersRecord r = PresetNewMatrixNumbers();
        r.SetGuaranteeKind(kind);
        r.NumbersText.Assign(numbers);
        r.FixedText.Assign(fixed);
        r.MultipleWinsText.Assign(wins);
        r.ColumnsText.Assign(columns);
        r.RatioText.Assign(ratio);
        r.Name.Assign("RT122-18");
        return r;
    };
    struct Case {
        TGame game;
        TNewMatrixNumbersRecord record;
        bool converted;
        const char* message;
    };
    // The first two records are equal: the converted flag only changes the wording, from "numeri"
    // to "partite". Totogol refuses 8 numbers, as many as its row holds, and Enalotto stops at 90.
    const Case cases[] = {
        {TGame::Totogol, record("8", "0", "1", "10"), false, "Numero di numeri della matrice non valido."},
        {TGame::Totogol, record("8", "0", "1", "10"), true, "Numero di partite della matrice non valido."},
        {TGame::Enalotto, record("91", "0", "1", "10"), false, "Numero di numeri della matrice non valido."},
        {TGame::Totogol, record("12", "8", "1", "10"), false, "Numero di fisse della matrice non valido."},
        {TGame::Totogol, record("12", "2", "0", "10"), false, "Numero di vincite multiple della matrice non valido."},
        {TGame::Totogol, record("12", "2", "1", "1"), false, "Numero di colonne della matrice non valido."},
        {TGame::Enalotto, record("12", "2", "1", "10", 1, "-1"), false,
         "Rapporto di Riduzione della matrice ridotta non valido."},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckNewMatrixNumbers(c.game, c.record, c.converted).Message, c.message);

    // The guarantee level is the row length less the kind: 8 - 1 = 7 here, 6 - 2 = 4 for Enalotto
    // below. This record has no groups of its own, so the group count is taken from the columns.
    const TMatrixHeaderCheck totogol = CheckNewMatrixNumbers(TGame::Totogol, record("12", "2", "1", "10", 1, "3"), false);
    ASSERT_TRUE(totogol.Header);
    EXPECT_EQ(totogol.Header->GuaranteeLevel, 7);
    EXPECT_EQ(totogol.Header->GroupCount, 10);
    EXPECT_EQ(totogol.Header->RowLength, 8);
    const TMatrixHeaderCheck enalotto = CheckNewMatrixNumbers(TGame::Enalotto, record("90", "7", "99", "9999", 2, "2"), false);
    ASSERT_TRUE(enalotto.Header);
    EXPECT_EQ(enalotto.Header->GuaranteeLevel, 4);
    EXPECT_EQ(enalotto.Header->RowLength, 6);
}

TEST(MatrixHeaderDialogs, TheLottoRecordGivesTheNumbersOfAColumnAndThePrize)
{
    // Only the fields under test are replaced; the others stay as preset.
    auto record = [](const char* numbers, const char* length, const char* prize, const char* columns) {
        TNewMatrixLottoRecord r = PresetNewMatrixLotto();
        r.NumbersText.Assign(numbers);
        r.RowLengthText.Assign(length);
        r.PrizeText.Assign(prize);
        r.ColumnsText.Assign(columns);
        r.Name.Assign("RL102123");
        return r;
    };
    const TMatrixHeaderCheck good = CheckNewMatrixLotto(record("10", "2", "3", "15"), false);
    ASSERT_TRUE(good.Header) << good.Message;
    EXPECT_EQ(good.Header->LottoRowLength, 2);
    EXPECT_EQ(good.Header->RowLength, 2);
    EXPECT_EQ(good.Header->GuaranteeLevel, 3);
    // The Lotto header is written with its row count taken from GroupCount, so the columns typed
    // must reach it.
    EXPECT_EQ(good.Header->GroupCount, 15);
    EXPECT_EQ(CheckNewMatrixLotto(record("10", "1", "3", "15"), false).Message,
              "Numero di numeri per colonna della matrice non valido.");
    // A column of 4 numbers cannot be drawn from 3.
    EXPECT_EQ(CheckNewMatrixLotto(record("3", "4", "3", "15"), false).Message,
              "Numero di numeri per colonna della matrice non valido.");
    EXPECT_EQ(CheckNewMatrixLotto(record("10", "2", "6", "15"), false).Message, "Premio garantito dalla matrice non valido.");
    // A single column is refused when the last argument is false and accepted when it is true.
    EXPECT_EQ(CheckNewMatrixLotto(record("10", "2", "3", "1"), false).Message, "Numero di colonne della matrice non valido.");
    EXPECT_TRUE(CheckNewMatrixLotto(record("10", "2", "3", "1"), true).Header);
}

}  // namespace
