// The season ranges of the studies and of the historical check, compared as numbers through the
// century window, and the draw periods of Lotto and Enalotto with every fault they hold.
#include <gtest/gtest.h>

#include "archives/study_ranges.h"
#include "tests/archives/archive_fixture.h"

namespace {

TEST(SeasonRanges, CheckedAsNumbersAcrossTheCentury)
{
    // No bounds means the range must be refused. Bounds with the first year above the second mean
    // the same, but keep the two years as read, to show why.
    struct Case {
        TGame game;
        const char *start, *end;
        std::optional<std::pair<int, int>> bounds;
    };
    // Two digits from 48 up are read as 19xx and 47 as 2047, so Totip's "99" to "05" is 1999 to
    // 2005, in order although 99 is above 5. Tris takes plain contest numbers from 1 to 3000; "25"
    // to "100" would be reversed if compared as text.
    const Case cases[] = {
        {TGame::Totocalcio, "50/51", "98/99", std::pair{1950, 1998}},
        {TGame::Totocalcio, "97/98", "99/00", std::pair{1997, 1999}},
        {TGame::Totocalcio, "98/99", "25/26", std::pair{1998, 2025}},   // into the 2000s
        {TGame::Totocalcio, "03/04", "03/04", std::pair{2003, 2003}},
        {TGame::Totocalcio, "49/50", "60/61", std::nullopt},            // before the first season
        {TGame::Totocalcio, "60/61", "55/56", std::nullopt},            // the end before the start
        {TGame::Totocalcio, "00/01", "99/00", std::nullopt},            // 2000 after 1999
        {TGame::Totocalcio, "60-61", "70/71", std::nullopt},            // no slash
        {TGame::Totogol, "91/92", "95/96", std::nullopt},
        {TGame::Totogol, "92/93", "92/93", std::pair{1992, 1992}},
        {TGame::Totip, "48", "99", std::pair{1948, 1999}},
        {TGame::Totip, "99", "05", std::pair{1999, 2005}},
        {TGame::Totip, "47", "60", std::pair{2047, 1960}},               // 47 is 2047: after 1960
        {TGame::Totip, "1948", "2026", std::pair{1948, 2026}},
        {TGame::Tris, "1", "3000", std::pair{1, 3000}},
        {TGame::Tris, "25", "100", std::pair{25, 100}},                 // valid as numbers
        {TGame::Tris, "4", "3000", std::pair{4, 3000}},
        {TGame::Tris, "3001", "3001", std::nullopt},
        {TGame::Tris, "0", "10", std::nullopt},
        {TGame::Tris, "", "10", std::nullopt},
        {TGame::Lotto, "1", "2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.game)) + " " + c.start + " " + c.end);
        const std::optional<TSeasonBounds> b = CheckSeasonRange(c.game, {c.start, c.end});
        // The row "47" to "60" ends here: 2047 is after 1960, so the check must return nothing,
        // and the stored pair isn't compared with a result.
        if (c.bounds && c.bounds->first > c.bounds->second) {
            EXPECT_FALSE(b);
            continue;
        }
        // This has to stop the test on a mismatch: if a range came back where none was expected,
        // the comparison below would read an empty optional.
        ASSERT_EQ(b.has_value(), c.bounds.has_value());
        if (b) {
            EXPECT_EQ(std::pair(b->First, b->Last), *c.bounds);
        }
    }
}

TEST(SeasonRanges, TheRecordsKeepTheirBytes)
{
    // Each text is a length byte followed by its characters: 5 at byte 0, "99/00" in bytes 1 to 5,
    // 5 again at byte 6, then "03/04" up to the end of the record.
    std::array<uint8_t, SeasonRangeRecordSize> bytes{};
    EncodeSeasonRange({"99/00", "03/04"}, bytes);
    EXPECT_EQ(bytes[0], 5);
    EXPECT_EQ(bytes[6], 5);
    EXPECT_EQ(std::string(bytes.begin() + 7, bytes.end()), "03/04");
    const TSeasonRangeRecord back = DecodeSeasonRange(bytes);
    EXPECT_EQ(back.Start, "99/00");
    EXPECT_EQ(back.End, "03/04");

    // The fields run end before start, for the dates as for the weeks, then the months and the
    // wheels. Swapping a pair still compiles, since both are text.
    TDrawPeriodRecord p{"31/12/2026", "3/1/1998", "156", "1", 0x0FFF, 0x0201};
    std::array<uint8_t, DrawPeriodRecordSize> period{};
    EncodeDrawPeriod(p, period);
    EXPECT_EQ(period[0], 10);
    EXPECT_EQ(period[11], 8);
    // The flags are two bytes each, low byte first, so 0x0201 is stored as 1 at byte 32 and 2 at
    // byte 33.
    EXPECT_EQ(period[30] | period[31] << 8, 0x0FFF);
    EXPECT_EQ(period[32] | period[33] << 8, 0x0201);
    const TDrawPeriodRecord q = DecodeDrawPeriod(period);
    EXPECT_EQ(q.StartDate, "3/1/1998");
    EXPECT_EQ(q.EndWeekText, "156");
    // the historical check's 32 bytes have no wheels
    const TDrawPeriodRecord h = DecodeDrawPeriod(std::span<const uint8_t>(period.data(), HistoricalPeriodRecordSize));
    // The shorter span stops just before the wheel flags, so they decode as 0 even though the
    // buffer goes on with 0x0201, while the months are still read.
    EXPECT_EQ(h.WheelFlags, 0);
    EXPECT_EQ(h.MonthFlags, 0x0FFF);
}

TEST(DrawPeriods, EveryFaultIsToldInTurn)
{
    struct Case {
        TDrawPeriodRecord period;
        std::vector<std::string> faults;
    };
    // The end comes first in these rows too. Equal ends are valid, and a period with both the
    // dates and the weeks reversed gets both messages, dates first. Weeks compare as numbers: 9 is
    // before 10, though not as text. An invalid date gets its own message and none about the
    // order.
    const Case cases[] = {
        {{"1/1/1998", "1/1/1998", "9", "9", 0, 0}, {}},
        {{"1/1/1998", "2/1/1998", "1", "5", 0, 0},
         {"Data di fine precedente alla data di inizio.", "Settimana di fine precedente alla settimana di inizio."}},
        {{"9/1/1998", "1/1/1998", "9", "10", 0, 0}, {"Settimana di fine precedente alla settimana di inizio."}},
        {{"", "", "", "", 0, 0}, {"La data di inizio non \x8A valida.", "La data di fine non \x8A valida."}},
        {{"31/2/1999", "1/1/1999", "", "", 0, 0}, {"La data di fine non \x8A valida."}},
        {{"3/1/05", "3/1/98", "AB", "", 0, 0}, {}},  // two-digit years through the window; letters are week 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period.StartDate + " " + c.period.EndDate);
        EXPECT_EQ(CheckDrawPeriod(c.period).Faults, c.faults);
    }
    // Years 05 and 98 become 2005 and 1998, which puts the end after the start.
    const TDrawPeriodBounds b = CheckDrawPeriod({"3/1/05", "3/1/98", "", "", 0, 0}).Bounds;
    EXPECT_EQ(b.Start, (TDrawDate{3, 1, 1998}));
    EXPECT_EQ(b.End, (TDrawDate{3, 1, 2005}));
}

TEST(DrawPeriods, ADrawBelongsByDateMonthAndWeek)
{
    // Bit 0 of the months is January, so 0x0FFE leaves out just that one; 0x03FF sets the ten
    // wheel bits 0 to 9. Weeks 2 to 50 are tested on each draw apart from its date, whatever the
    // year.
    const TDrawPeriodBounds b = CheckDrawPeriod({"31/12/1999", "1/2/1998", "50", "2", 0x0FFE, 0x03FF}).Bounds;
    // Both ends belong to the period: these two draws fall on its first and last day, in its first
    // and last week.
    EXPECT_TRUE(b.Holds(Draw(1, 2, 1998, 0, 2)));
    EXPECT_TRUE(b.Holds(Draw(31, 12, 1999, 0, 50)));
    EXPECT_FALSE(b.Holds(Draw(31, 1, 1998, 0, 10)));   // before the start
    EXPECT_FALSE(b.Holds(Draw(1, 1, 2000, 0, 10)));    // after the end
    // Date and week are inside the limits here, so the month alone excludes the draw; in the next
    // two it is the week alone.
    EXPECT_FALSE(b.Holds(Draw(10, 1, 1999, 0, 10)));   // January is not counted
    EXPECT_FALSE(b.Holds(Draw(10, 3, 1999, 0, 1)));    // week 1 is before week 2
    EXPECT_FALSE(b.Holds(Draw(10, 3, 1999, 0, 51)));
    EXPECT_TRUE(b.WheelIncluded[9]);
    // empty weeks are 0 to 0: a valid period that no draw (numbered from 1) lies in
    const TDrawPeriodCheck empty = CheckDrawPeriod({"31/12/1999", "1/2/1998", "", "", 0x0FFF, 0});
    // Valid means without faults, not that some draw can match.
    EXPECT_TRUE(empty.Valid());
    EXPECT_FALSE(empty.Bounds.Holds(Draw(1, 3, 1998, 0, 1)));
}

TEST(DrawPeriods, TheTwoFormsOfADate)
{
    // The dialog form has no padding; the list form pads day and month to two places with spaces,
    // which keeps its columns aligned.
    EXPECT_EQ(DialogDateText({3, 1, 1998}), "3/1/1998");
    EXPECT_EQ(ListDateText({3, 1, 1998}), " 3/ 1/1998");
    EXPECT_EQ(ListDateText({24, 12, 1998}), "24/12/1998");
    EXPECT_EQ(DrawDateOfText("24/12/1998"), (TDrawDate{24, 12, 1998}));
    // The day is checked against the calendar: 2100 is divisible by 100 but not by 400, so it has
    // no 29 February, while 2000 has one.
    EXPECT_FALSE(DrawDateOfText("29/2/2100"));
    EXPECT_EQ(DrawDateOfText("29/2/2000"), (TDrawDate{29, 2, 2000}));
    EXPECT_FALSE(DrawDateOfText("0/0/0"));
}

}  // namespace
