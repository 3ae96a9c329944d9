// The contest rows and the forecast column that the condition dialogs of Totocalcio, Totip and Totogol
// show: their texts, their places and the colour of each group of rows.
#include "tests/conditions/condition_fixture.h"

#include "conditions/condition_dialog_parts.h"
#include "core/forecast_1x2.h"
#include "core/weekly_data_records.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "ui/color_texts.h"

namespace {

// Writes the text as a length byte at offset with its characters after it. The caller must leave
// text.size() + 1 bytes from offset, and the bytes behind the text keep their old values.
void SetText(std::span<uint8_t> record, size_t offset, std::string_view text)
{
    record[offset] = uint8_t(text.size());
    std::copy(text.begin(), text.end(), record.begin() + ptrdiff_t(offset) + 1);
}

// The inserted text at a rectangle, and whether it takes the frame colour.
struct Found {
    // Holds a marker instead of a text when no view was found; both flags are then false as well.
    std::string Text;
    bool Frame = false;
    bool Button = false;
};

// Finds a view by its exact bounds, so a text shifted by one cell or one cell wider counts as
// absent. The first static text with that rectangle wins, and its class, not a colour value, tells
// which colour it takes.
Found At(TDialog& d, const TRect& r)
{
    for (TView* v : d.Subviews()) {
        auto* t = dynamic_cast<TStaticText*>(v);
        if (t && t->GetBounds() == r)
            return {t->Text, dynamic_cast<TFrameColorText*>(v) != nullptr, dynamic_cast<TButtonColorText*>(v) != nullptr};
    }
    return {"<none>"};
}

class ConditionDialogPartsTest : public ConditionTest {};

TEST_F(ConditionDialogPartsTest, TotocalcioRowsAndForecast)
{
    Shell().CurrentGame = TGame::Totocalcio;
    ClearWeeklyData();
    TWeeklyDataTotocalcioRecord& w = WeeklyData().Totocalcio;
    w.ContestNumber.Assign("27");
    w.ContestDate.Assign("15/03/1998");
    w.Matches[0].HomeTeam.Assign("Fiorentinaxyz");  // cut to its 12 characters
    w.Matches[0].AwayTeam.Assign("Bari");
    w.Matches[12].HomeTeam.Assign("Roma");
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, TConditionKind::Forecast1X2));
    KindState(TGame::Totocalcio, TConditionKind::Forecast1X2) = 1;
    std::span<uint8_t> rows = KindData(TGame::Totocalcio, TConditionKind::Forecast1X2)->Record();
    const char* signs[13] = {"1", "1X", "X2", "1X2", "2", "1X", "1", "1X2", "X", "1", "1X2", "X", "1X"};
    ForecastTables1X2& tables = SignForecastTables();
    for (size_t r = 0; r < 13; ++r) {
        // A row takes four bytes, the length and up to three signs: row 4 starts at byte 12 and
        // holds 3, '1', 'X', '2'.
        SetText(rows, 4 * r, signs[r]);
        // The counts lie in a table apart from the record, so the test must fill both. Every sign
        // is one character, so the length of the text is the count: 2 for "1X".
        tables.ForecastRowSignCounts[r] = uint8_t(std::string_view(signs[r]).size());
    }
    TDialog d(TRect(0, 0, 78, 23), "");
    InsertContestRowLabels(d);
    InsertForecastColumn(d);

    EXPECT_EQ(At(d, TRect(2, 1, 31, 2)).Text, "Concorso Nº 27 del 15/03/1998"_cp);
    // The 25 cells from 4 to 29 are two names of 12 characters with a blank between them; short
    // names are padded.
    Found first = At(d, TRect(4, 2, 29, 3));
    EXPECT_EQ(first.Text, "Fiorentinaxy Bari        ");
    EXPECT_TRUE(first.Frame);
    EXPECT_EQ(At(d, TRect(1, 2, 3, 3)).Text, " 1");
    EXPECT_EQ(At(d, TRect(1, 14, 3, 15)).Text, "13");
    EXPECT_EQ(At(d, TRect(4, 14, 29, 15)).Text, "Roma                     ");
    for (int r = 1; r <= 13; ++r) {
        // The colours change every three rows, except that row 13 stays plain with rows 10 to 12.
        // A strict change by threes would put it in a fifth group, (13 - 1) / 3 = 4, and give it
        // the frame colour.
        const bool frame = (r >= 1 && r <= 3) || (r >= 7 && r <= 9);
        EXPECT_EQ(At(d, TRect(1, r + 1, 3, r + 2)).Frame, frame) << r;
        Found f = At(d, TRect(29, r + 1, 32, r + 2));
        EXPECT_EQ(f.Frame, frame) << r;
        EXPECT_EQ(f.Text.size(), 3u);
    }
    EXPECT_EQ(At(d, TRect(29, 5, 32, 6)).Text, "1X2");
    EXPECT_EQ(At(d, TRect(29, 2, 32, 3)).Text, "1  ");
    // 3 triples and 4 doubles: 2^4 x 3^3
    Found summary = At(d, TRect(1, 15, 34, 16));
    EXPECT_EQ(summary.Text, " 3 TR. E 4 DOP. : 432 COL.");
    EXPECT_TRUE(summary.Button);
}

TEST_F(ConditionDialogPartsTest, TotipLabelsAndTotogolBoxes)
{
    Shell().CurrentGame = TGame::Totip;
    ClearWeeklyData();
    TDialog totip(TRect(0, 0, 78, 23), "");
    InsertContestRowLabels(totip);
    EXPECT_EQ(At(totip, TRect(4, 2, 29, 3)).Text, " 1ª CORSA (1º Arrivato)  "_cp);
    EXPECT_EQ(At(totip, TRect(4, 13, 29, 14)).Text, " 6ª CORSA (2º Arrivato)  "_cp);
    EXPECT_TRUE(At(totip, TRect(1, 3, 3, 4)).Frame);
    EXPECT_FALSE(At(totip, TRect(1, 4, 3, 5)).Frame);
    EXPECT_TRUE(At(totip, TRect(1, 6, 3, 7)).Frame);

    Shell().CurrentGame = TGame::Totogol;
    TWeeklyDataTotogolRecord& w = WeeklyData().Totogol;
    w.Matches[0].HomeTeam.Assign("Juventus");
    w.Matches[0].AwayTeam.Assign("Lazio");
    w.Matches[31].HomeTeam.Assign("Ancona");
    w.Matches[31].AwayTeam.Assign("Pescara");
    ASSERT_TRUE(CreateKindObject(TGame::Totogol, TConditionKind::ForecastTotogol));
    std::span<uint8_t> masks = KindData(TGame::Totogol, TConditionKind::ForecastTotogol)->Record();
    // Match n is bit (n - 1) % 8 of byte (n - 1) / 8, so match 17 is bit 0 of byte 2 and match 32
    // is bit 7 of byte 3.
    masks[0] = 0xFF;  // matches 1..8
    masks[2] = 0x01;  // match 17
    masks[3] = 0x80;  // match 32
    TDialog totogol(TRect(0, 0, 78, 23), "");
    InsertContestRowLabels(totogol);
    InsertForecastColumn(totogol);
    // Both names are cut to three letters to fit the seven cells.
    EXPECT_EQ(At(totogol, TRect(4, 2, 11, 3)).Text, "Juv-Laz");
    EXPECT_EQ(At(totogol, TRect(17, 17, 19, 18)).Text, "32");
    EXPECT_EQ(At(totogol, TRect(20, 17, 27, 18)).Text, "Anc-Pes");
    // A marked box takes the button colour, whatever the colour of its row.
    EXPECT_TRUE(At(totogol, TRect(12, 2, 15, 3)).Button);
    EXPECT_EQ(At(totogol, TRect(12, 2, 15, 3)).Text, "[X]");
    Found empty = At(totogol, TRect(12, 10, 15, 11));
    EXPECT_EQ(empty.Text, "[ ]");
    EXPECT_FALSE(empty.Frame) << "row 9 is plain";
    EXPECT_EQ(At(totogol, TRect(28, 2, 31, 3)).Text, "[X]");
    EXPECT_EQ(At(totogol, TRect(28, 17, 31, 18)).Text, "[X]");
    EXPECT_TRUE(At(totogol, TRect(28, 3, 31, 4)).Frame) << "row 2 of the second column";
    // ten matches in play: C(10, 8)
    EXPECT_EQ(At(totogol, TRect(2, 18, 34, 19)).Text, "10 PARTITE : 45 COLONNE");

    Shell().CurrentGame = TGame::Lotto;
    TDialog lotto(TRect(0, 0, 78, 23), "");
    // Only the growth is compared, because a dialog can hold views of its own, such as its frame,
    // before anything is inserted.
    const size_t before = lotto.Subviews().size();
    InsertContestRowLabels(lotto);
    InsertForecastColumn(lotto);
    // no contest rows; the number grid (90 numbers) and its count line
    EXPECT_EQ(lotto.Subviews().size(), before + 91);
}

}  // namespace
