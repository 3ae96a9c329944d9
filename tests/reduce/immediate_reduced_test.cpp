// The immediate reduced systems: the forecasts split for the matrices, the masks and lists of the
// fitting matrices, and each family's matrix applied to a forecast against the same application
// worked out by hand here.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/totogol_boxes.h"
#include "reduce/immediate_reduced_numbers.h"
#include "reduce/immediate_reduced_signs.h"
#include "reduce/immediate_reduced_totogol.h"
#include "tests/reduce/scratch_dir_fixture.h"
#include "tests/support/column_files.h"

namespace {

// Tests that need matrix files on disk put them here. The name is joined straight to dir, which
// therefore has to end in a separator.
class MatrixDir : public ScratchDirTest {
protected:
    void Put(const std::string& name, std::vector<uint8_t> bytes) { WriteBytes(dir + name, bytes); }
};

TImmediateForecastRecord Forecast(std::initializer_list<const char*> signs, uint16_t full = 0)
{
    TImmediateForecastRecord r{};
    size_t m = 0;
    // The signs fill the matches from the first on, and matches without a sign keep their zeroed
    // record. There is no bound check, so the list must not be longer than Signs. Bit m of the
    // full mask belongs to match m + 1.
    for (const char* s : signs) r.Signs[m++].Assign(s);
    r.SetFullMask(full);
    return r;
}

// Four doubles "1X" (matches 1-4), two triples "1X2" (5-6), the rest "1".
TImmediateForecastRecord FourDoublesTwoTriples(uint16_t full = 0)
{
    return Forecast({"1X", "1X", "1X", "1X", "1X2", "1X2", "1", "1", "1", "1", "1", "1", "1"}, full);
}

TEST(ImmediateReduced1X2, TheForecastIsSplitIntoFullMatchesAndMatrixPlaces)
{
    const std::optional<TForecastAnalysis1X2> f = AnalyseForecast1X2(FourDoublesTwoTriples(), 13);
    ASSERT_TRUE(f);
    // The mask carries the triples first and then the doubles: two and four give "R24_".
    EXPECT_EQ(FittingMask1X2(*f), "R24_*.MAT");
    // The seven matches with a single sign count as full matches too, since they need no place in
    // the matrix.
    EXPECT_EQ(f->FullMatches.size(), 7u);
    // a triple typed before a double: doubles first in the places
    const std::optional<TForecastAnalysis1X2> g =
        AnalyseForecast1X2(Forecast({"2X1", "X1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), 13);
    ASSERT_TRUE(g);
    // Places hold match indexes from 0: the double "X1" is match index 1 and comes first, the
    // triple "2X1" is index 0 and follows.
    EXPECT_EQ(g->MatrixPlaces, (std::vector<int>{1, 0}));
    // one more double, played in full: the mask stays, the double is a full match
    const std::optional<TForecastAnalysis1X2> h = AnalyseForecast1X2(
        Forecast({"1X", "1X", "1X", "1X", "1X2", "1X2", "12", "1", "1", "1", "1", "1", "1"}, 1u << 6), 13);
    ASSERT_TRUE(h);
    EXPECT_EQ(FittingMask1X2(*h), "R24_*.MAT");
    EXPECT_EQ(h->FullDoubles, 1);
    // The bad signs are an empty string, repeated signs and a sign other than 1, X and 2. Each is
    // put on the thirteenth match, the last one that an analysis of 13 matches reads.
    for (const char* bad : {"", "11", "1X1", "3", "XX"}) {
        TImmediateForecastRecord r = FourDoublesTwoTriples();
        r.Signs[12].Assign(bad);
        EXPECT_FALSE(AnalyseForecast1X2(r, 13)) << bad;
    }
    // Totip looks at its twelve matches only
    TImmediateForecastRecord totip = FourDoublesTwoTriples();
    // The empty sign that was refused above is accepted here, because index 12 lies outside a
    // forecast of twelve matches.
    totip.Signs[12].Assign("");
    EXPECT_TRUE(AnalyseForecast1X2(totip, 12));
}

TEST_F(MatrixDir, The1X2ListShowsTheGuaranteeAndTheCostOfTheFullMatches)
{
    // The header starts with the triples and doubles, and the two 36s are the column and group
    // counts, low byte first.
    Put("R24_ASS1.MAT", {2, 4, 0, 0, 36, 0, 36, 0, 0, 0, 0, 0, 0, 0});
    Put("R24_0-4X.MAT", {2, 4, 0, 0, 20, 0, 20, 0, 0, 0, 0, 0, 0, 0});
    // One double fewer than the forecast has, so this file falls outside the mask "R24_*.MAT" and
    // the list keeps two entries.
    Put("R23_ASS1.MAT", {2, 3, 0, 0, 20, 0, 20, 0, 0, 0, 0, 0, 0, 0});
    const TForecastAnalysis1X2 f = *AnalyseForecast1X2(FourDoublesTwoTriples(), 13);
    const TFittingMatrixList list = ListFittingMatrices1X2(dir, f, 1000);
    ASSERT_EQ(list.size(), 2u);
    // The list does not follow the order of writing: "0-4X" was written second and is shown first.
    // The guarantee comes from the name, the cost from the header: 20 columns at 1000 lire are
    // 20000.
    EXPECT_EQ(list[0].Line, "1)Corr. 0-4 Errori : 20000 Lire");
    EXPECT_EQ(list[1].Line, "2)Assoluto         : 36000 Lire");
    EXPECT_EQ(list[1].FileName, "R24_ASS1.MAT");
    const TForecastAnalysis1X2 withFull = *AnalyseForecast1X2(
        Forecast({"1X", "1X", "1X", "1X", "1X2", "1X2", "12", "1", "1", "1", "1", "1", "1"}, 1u << 6), 13);
    // The double played in full doubles each column: 36 x 2 x 1000 = 72000 lire.
    EXPECT_EQ(ListFittingMatrices1X2(dir, withFull, 1000)[1].Line, "2)Assoluto         : 72000 Lire");
    // Twenty more fitting files make 22 in all, and the list still stops at the limit.
    for (int i = 0; i < 20; ++i) Put("R24_ASS" + std::to_string(i + 10) + ".MAT", {2, 4, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ListFittingMatrices1X2(dir, f, 1000).size(), FittingMatrixLimit);
}

// The 1X2 application by hand: each matrix value read as the first, second or third sign typed.
std::vector<uint8_t> ByHand1X2(const std::vector<std::string>& forecast, uint16_t full, const std::vector<int>& places,
                               const std::vector<std::vector<uint8_t>>& rows)
{
    std::vector<uint8_t> bytes;
    for (const auto& row : rows) {
        // One mask for each sign, in the order 1, X, 2, with bit m set when match m + 1 plays that
        // sign.
        std::vector<uint16_t> masks(3, 0);
        auto add = [&](int match, char sign) { masks[sign == '1' ? 0 : sign == 'X' ? 1 : 2] |= uint16_t(1u << match); };
        // Single signs and matches played in full do not depend on the matrix, so they go into the
        // masks of every row alike.
        for (int m = 0; m < 13; ++m)
            if (forecast[size_t(m)].size() == 1 || ((full >> m) & 1))
                for (char c : forecast[size_t(m)]) add(m, c);
        // Bit 0 of a matrix value takes the first sign typed, bit 1 the second and bit 2 the
        // third. For "X1" the value 1 plays X, 2 plays 1 and 3 plays both, so the rows may give a
        // double only values from 1 to 3.
        for (size_t i = 0; i < places.size(); ++i)
            for (int bit = 0; bit < 3; ++bit)
                if ((row[i] >> bit) & 1) add(places[i], forecast[size_t(places[i])][size_t(bit)]);
        // Each row ends as three words, low byte first, which makes six bytes a record.
        for (uint16_t w : masks) PutWordLE(bytes, w);
    }
    return bytes;
}

TEST(ImmediateReduced1X2, TheMatrixIsAppliedToTheSignsInTheOrderTyped)
{
    // The doubles "X1" and "21" and the triple "2X1" take the matrix places, at match indexes 0, 1
    // and 4. The double "12" at index 6 is played in full and takes none.
    const std::vector<std::string> forecast = {"X1", "21", "1", "1", "2X1", "1", "12", "1", "1", "1", "1", "1", "X"};
    TImmediateForecastRecord record{};
    for (size_t m = 0; m < 13; ++m) record.Signs[m].Assign(forecast[m]);
    record.SetFullMask(1u << 6);  // "12" of match 7 played in full
    const TForecastAnalysis1X2 f = *AnalyseForecast1X2(record, 13);
    TMatrixData matrix;
    // One triple and two doubles ask for three places, the length of each row, with the doubles'
    // values first.
    matrix.Header.Triples = 1, matrix.Header.Doubles = 2, matrix.Header.ColumnCount = 4, matrix.Header.GroupCount = 3;
    matrix.Header.RowLength = 3;
    const std::vector<std::vector<uint8_t>> rows = {{1, 2, 4}, {2, 3, 1}, {1, 1, 6}};
    for (const auto& r : rows) matrix.Rows.push_back(TMatrixRowBytes{r[0], r[1], r[2]});
    const std::optional<TAppliedColumns> applied = ApplyMatrix1X2(f, matrix);
    ASSERT_TRUE(applied);
    // match 1 "X1" at a place of value 1 plays X
    EXPECT_EQ(applied->Records, ByHand1X2(forecast, 1u << 6, {0, 1, 4}, rows));
    // The count is the header's 4 columns times the two signs of match 7, giving 8. It is not the
    // number of rows, which is 3.
    EXPECT_EQ(applied->ColumnCount, 8u);
    // The low part holds the 13 matches. The 0x10 is the condensed mark, due here because a record
    // may play several signs on one match.
    EXPECT_EQ(applied->Flags, 13 | 0x20 | 0x10);
    // a matrix of other places does not fit
    matrix.Header.Doubles = 3;
    // Three doubles and one triple need four places, but the forecast offers only three.
    EXPECT_FALSE(ApplyMatrix1X2(f, matrix));
    // single signs everywhere and no full match of several signs: no condensed mark
    const TForecastAnalysis1X2 plain =
        *AnalyseForecast1X2(Forecast({"1X", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), 13);
    TMatrixData single;
    single.Header.Doubles = 1, single.Header.ColumnCount = 2, single.Header.GroupCount = 2, single.Header.RowLength = 1;
    single.Rows = {TMatrixRowBytes{1}, TMatrixRowBytes{2}};
    EXPECT_EQ(ApplyMatrix1X2(plain, single)->Flags, 13 | 0x20);
}

TEST(ImmediateReduced1X2, TheReceiptHasTheGuaranteeAndOneLinePerMatch)
{
    const TForecastAnalysis1X2 f = *AnalyseForecast1X2(FourDoublesTwoTriples(1u << 4), 13);
    const std::vector<std::string> lines = ReceiptLines1X2(f, "1)Assoluto         : 36000 Lire");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Assoluto        ");
    EXPECT_EQ(lines[1], "BEr");
    EXPECT_EQ(lines[2], "1X    ");
    EXPECT_EQ(lines[6], "1X2 INT");
}

TEST_F(MatrixDir, TotogolSearchesBothKindsOfMatrixAndPutsTheFixedBoxesFirst)
{
    TTotogolImmediateRecord record{};
    // Box n is bit n - 1 of the first word. The fixed boxes are marked separately in the third
    // word, and are also among the twelve played.
    for (int box : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) record.Words[0] |= uint16_t(1u << (box - 1));
    record.Words[2] = uint16_t((1u << 3) | (1u << 8));  // boxes 4 and 9 fixed
    const TTotogolForecast f = *AnalyseForecastTotogol(record);
    // Twelve boxes with two fixed give "122" in both masks, one for the "T" files and one for the
    // "O" files.
    EXPECT_EQ(FittingMasksTotogol(f), (std::array<std::string, 2>{"RT122*.MAT", "RO122*.MAT"}));
    Put("RO122-18.MAT", {12, 2, 0, 1, 0, 1, 8, 0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 7, 9, 11, 12});
    Put("RT122-A7.MAT", {12, 2, 0, 1, 0, 1, 8, 0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 7, 9, 11, 12});
    const TFittingMatrixList list = ListFittingMatricesTotogol(dir, f, 1500);
    ASSERT_EQ(list.size(), 2u);
    // The guarantee is read from the name, where "A" stands for 10. The "T" file is listed first
    // although it was written second, and its line has no "CON" part. One column at 1500 lire
    // gives the cost, shown with a point between the thousands.
    EXPECT_EQ(list[0].Line, "1)Gar.10 \"7\"    : 1.500 L.");
    EXPECT_EQ(list[1].Line, "2)Gar. 1 \"8\" CON 8 NUM.: 1.500 L.");

    TMatrixData matrix;
    matrix.Header.RowLength = 8;
    // Indexes 1 and 2 stand for the fixed boxes 4 and 9, and a higher index n for the box n - 2
    // among the others. So 7 is the fifth of the others, box 6, and 12 is the tenth, box 12.
    matrix.Rows = {TMatrixRowBytes{1, 2, 3, 5, 7, 9, 11, 12}};
    const std::optional<TAppliedColumns> applied = ApplyMatrixTotogol(f, matrix);
    ASSERT_TRUE(applied);
    // boxes 4, 9, then the 1st, 3rd, 5th, 7th, 9th and 10th of 1, 2, 3, 5, 6, 7, 8, 10, 11, 12
    PositionBytes boxes{1, 3, 4, 6, 8, 9, 11, 12};
    // The expected bytes come from the boxes in ascending order, while the matrix row names the
    // fixed ones first.
    std::vector<uint8_t> expected;
    for (uint16_t w : PositionsToBits32(boxes)) PutWordLE(expected, w);
    EXPECT_EQ(applied->Records, expected);
    EXPECT_EQ(applied->Flags, 47);
    // a row that points past the boxes played is refused
    matrix.Rows = {TMatrixRowBytes{1, 2, 3, 5, 7, 9, 11, 13}};
    EXPECT_FALSE(ApplyMatrixTotogol(f, matrix));
    EXPECT_EQ(ReceiptLinesTotogol(f, list[1].Line), (std::vector<std::string>{"Gar. 1 \"8\" CON 8", "2 FISSE", "4 9 "}));
    // 8 boxes are too few, 8 fixed too many
    TTotogolImmediateRecord few{};
    // Here eight bits are set among the boxes played. The second case plays twelve boxes, enough
    // by the test above, so only its eight fixed ones can cause the refusal.
    few.Words[0] = 0x00FF;
    EXPECT_FALSE(AnalyseForecastTotogol(few));
    few.Words[0] = 0x0FFF;
    few.Words[2] = 0x00FF;
    EXPECT_FALSE(AnalyseForecastTotogol(few));
}

TEST_F(MatrixDir, LottoAndEnalottoChecksSayWhatIsMissing)
{
    TLottoPickerRecord lotto{};
    // Seven numbers are enough, so the wheel is the only thing missing. Just the first 27
    // characters of the message are compared, its leading control byte included.
    lotto.Numbers[0] = 0x007F;  // seven numbers
    EXPECT_EQ(CheckLottoNumbers(lotto).Message.substr(0, 27), "\x03Non hai scelto la ruota su");
    // Now a wheel is set but only five numbers are left, so the other message has to come up.
    lotto.Numbers[0] = 0x001F;
    lotto.Wheels = 1;
    EXPECT_EQ(CheckLottoNumbers(lotto).Message.substr(0, 27), "\x03Hai messo in gioco meno di");
    // Each word holds 15 numbers, so bit 14 of word 5 is 5 x 15 + 14 + 1 = 90. It is the sixth
    // number, and the check passes.
    lotto.Numbers[5] = 1u << 14;  // and 90
    EXPECT_EQ(CheckLottoNumbers(lotto).Forecast->Others, (std::vector<int>{1, 2, 3, 4, 5, 90}));

    TEnalottoPickerRecord enalotto{};
    // Every number has two bits here: the value 2 means played and 1 means fixed.
    for (int k = 0; k < 7; ++k) enalotto.Columns[0] |= 2u << (2 * k);  // seven played, none fixed
    EXPECT_NE(CheckEnalottoNumbers(enalotto).Message.find("meno di 8 numeri"), std::string::npos);
    // The second column starts at 16. The two fixed numbers join the seven others to make nine, so
    // the number in the fourth state is not counted.
    enalotto.Columns[1] = 1u | (1u << 2) | (3u << 4);  // 16 and 17 fixed, 18 in the fourth state
    const TNumberForecast f = *CheckEnalottoNumbers(enalotto).Forecast;
    EXPECT_EQ(f.Fixed, (std::vector<int>{16, 17}));
    EXPECT_EQ(f.Played(), 9);
}

TEST_F(MatrixDir, TheNumberListsReadTheirGuaranteeFromTheNames)
{
    TNumberForecast lotto;
    lotto.Others = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // After the "10" of the name come 3 numbers a column, 1 prize, prize kind 3 and "X" numbers
    // drawn, which the line shows as "TERNE", "1 TERNO" and "X num.".
    Put("RL10313X.MAT", {10, 3, 1, 3, 0, 14, 0, 0, 0, 0, 0, 0, 0});
    Put("RL10223X.MAT", {10, 2, 2, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0});
    const TFittingMatrixList list = ListFittingMatricesLotto(dir, lotto);
    ASSERT_EQ(list.size(), 2u);
    // places 5..8: numbers a column, prizes, prize kind, numbers drawn; the count from the header
    // where the file holds no rows to count
    EXPECT_EQ(list[0].Line, "IN COPPIE  , gar. di 2 TERNI    all'uscita di X num. : 3 Schedine");
    EXPECT_EQ(list[1].Line, "IN TERNE   , gar. di 1 TERNO    all'uscita di X num. : 14 Schedine");
    for (int i = 0; i < 20; ++i) Put("RL1022" + std::to_string(10 + i) + ".MAT", {10, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ListFittingMatricesLotto(dir, lotto).size(), FittingMatrixLimit);

    TNumberForecast enalotto;
    enalotto.Fixed = {5, 7};
    enalotto.Others = {1, 2, 3, 4, 6, 8, 9, 10};
    std::vector<uint8_t> matrix = {10, 2, 0, 2, 0, 11, 5, 0, 0, 0, 0, 0, 0};
    // The 13 header bytes are followed by two rows of six, filled with 3. Two columns at 1000 lire
    // make the 2.000 of the line.
    matrix.resize(13 + 2 * 6, 3);
    Put("RE102B56.MAT", matrix);
    // The name says three fixed numbers where the forecast has two, so this file is left out
    // although its bytes are the same. In the other name "B" stands for 11.
    Put("RE103156.MAT", matrix);
    const TFittingMatrixList six = ListFittingMatricesEnalotto(dir, enalotto, 1000);
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0].Line, "Garanzia di 11 \"5\" all'uscita di 6 numeri : - L. 2.000");
}

TEST(ImmediateReducedNumbers, TheIndexesStandForTheNumbersPlayedAndEnalottosFixedOnesComeFirst)
{
    TNumberForecast lotto;
    lotto.Others = {3, 17, 29, 44, 61, 90};
    lotto.Wheels = 0x0401;
    TMatrixData pairs;
    pairs.Header.RowLength = 2;
    // Index n is the n-th number played: 1 and 2 are 3 and 17, 5 and 6 are 61 and 90.
    pairs.Rows = {TMatrixRowBytes{1, 2}, TMatrixRowBytes{5, 6}};
    const std::optional<TAppliedColumns> a = ApplyMatrixNumbers(TGame::Lotto, lotto, pairs);
    ASSERT_TRUE(a);
    std::vector<uint8_t> expected;
    for (const std::vector<int>& column : {std::vector<int>{3, 17}, std::vector<int>{61, 90}}) {
        std::vector<uint16_t> words(6, 0);
        // Fifteen numbers go into each word: 17 is bit 1 of word 1, and 61 is bit 0 of word 4.
        for (int n : column) words[size_t((n - 1) / 15)] |= uint16_t(1u << ((n - 1) % 15));
        for (uint16_t w : words) PutWordLE(expected, w);
    }
    EXPECT_EQ(a->Records, expected);
    EXPECT_EQ(a->ColumnCount, 2u);
    EXPECT_EQ(a->Flags, 0x0401) << "Lotto keeps its wheels in the flags";

    TNumberForecast enalotto;
    enalotto.Fixed = {40, 50};
    enalotto.Others = {1, 2, 3, 4, 5, 6};
    TMatrixData six;
    six.Header.RowLength = 6;
    // The two zeros keep the places of the fixed numbers 40 and 50. The other indexes count on
    // after them, so 3, 4, 5 and 8 are the first, second, third and sixth of the others: 1, 2, 3
    // and 6.
    six.Rows = {TMatrixRowBytes{0, 0, 3, 4, 5, 8}};
    const std::optional<TAppliedColumns> e = ApplyMatrixNumbers(TGame::Enalotto, enalotto, six);
    ASSERT_TRUE(e);
    EXPECT_EQ(BitWordsToNumbers(ReadNumberSetRecord(std::span<const uint8_t, 12>(e->Records.data(), 12))),
              (NumberListBytes{1, 2, 3, 6, 40, 50}));
    EXPECT_EQ(e->Flags, 6);
    six.Rows = {TMatrixRowBytes{0, 0, 2, 4, 5, 8}};
    EXPECT_FALSE(ApplyMatrixNumbers(TGame::Enalotto, enalotto, six)) << "index 2 is a fixed number's";
    // The forty characters are cut into a line of 18 and a line of 8, and the rest is dropped.
    EXPECT_EQ(ReceiptLinesNumbers(TGame::Enalotto, enalotto, std::string(40, 'g')),
              (std::vector<std::string>{std::string(18, 'g'), std::string(8, 'g'), "2 FISSE", "40 50 "}));
}

TEST_F(MatrixDir, TheWrittenSystemsAreNumberedOnFromTheLargest)
{
    EXPECT_EQ(NextNumberedFileName(dir, "RID"), "RID001.SCH");
    Put("RID009.SCH", {});
    // This name also begins with "RID", but a letter follows instead of the number. It must not
    // push the "RID" series to 013, just as "RIDX" must not disturb it.
    Put("RIDT012.SCH", {});
    Put("RIDX.SCH", {});
    EXPECT_EQ(NextNumberedFileName(dir, "RID"), "RID010.SCH");
    EXPECT_EQ(NextNumberedFileName(dir, "RIDT"), "RIDT013.SCH");
    Put("RID999.SCH", {});
    // Three digits are only the least width, so 999 is followed by 1000.
    EXPECT_EQ(NextNumberedFileName(dir, "RID"), "RID1000.SCH");
    Put("RID1000.SCH", {});
    // The largest is found by value and not by spelling: as text "RID1000" comes before "RID999",
    // and the next name would be 1000 again.
    EXPECT_EQ(NextNumberedFileName(dir, "RID"), "RID1001.SCH");
}

}  // namespace
