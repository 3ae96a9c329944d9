// The draw studies of Lotto, Enalotto and Tris: the value of an event for each kind, the tally of
// frequencies, delays and streaks, and the lines of the study windows.
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "archives/draw_studies.h"

namespace {

// Narrows the numbers to the bytes that the study reads; their count goes along, since an event
// has five numbers on a Lotto wheel and six in Enalotto.
int ValueOf(int kind, std::vector<int> numbers)
{
    std::vector<uint8_t> x(numbers.begin(), numbers.end());
    return DrawStudyValue(kind, x.data(), int(x.size()));
}

TEST(DrawStudies, EachKindGivesTheValueOfAnEvent)
{
    // The expected values can be checked by hand. Kind 9 adds up: 90 + 89 + 88 + 87 + 86 = 440.
    // For kinds 13 to 15 the numbers 10 80 30 50 20 are sorted to 10 20 30 50 80, with gaps 10,
    // 10, 20 and 30: the smallest is 10, the largest 30, and the whole span 70. Kind 19 depends on
    // the order drawn: 10 before 56 counts, 56 before 10 does not.
    const struct {
        int kind;
        std::vector<int> numbers;
        int value;
    } cases[] = {
        {1, {2, 4, 6, 8, 9}, 4},       {2, {2, 4, 6, 8, 9}, 1},     {3, {1, 3, 5, 7, 9}, 1},
        {3, {2, 4, 6, 9, 8}, 3},       {4, {1, 3, 5, 8, 9}, 3},     {5, {2, 3, 4, 5, 7}, 3},
        {6, {2, 3, 4, 5, 6}, 4},       {6, {2, 4, 6, 8, 10}, 0},    {7, {1, 45, 46, 90, 2}, 3},
        {8, {1, 45, 46, 90, 2}, 2},    {9, {90, 89, 88, 87, 86}, 440}, {10, {1, 2, 3, 4, 5}, 0},
        {11, {1, 2, 3, 4, 5}, 3},      {12, {1, 2, 3, 4, 5}, 5},    {13, {10, 80, 30, 50, 20}, 10},
        {14, {10, 80, 30, 50, 20}, 30}, {15, {10, 80, 30, 50, 20}, 70}, {16, {5, 6, 7, 1, 2}, 3},
        {17, {1, 5, 3, 4, 9}, 2},      {18, {1, 90, 45, 46, 7}, 2}, {19, {10, 56, 1, 2, 3}, 1},
        {19, {56, 10, 1, 2, 3}, 0},    {19, {10, 55, 1, 2, 3}, 0},  {20, {90, 1, 2, 3, 4}, 90},
        {24, {90, 1, 2, 3, 4}, 4},     {25, {7, 1, 2, 3, 4, 60}, 60},
        // an Enalotto draw whose sixth number is not the largest: every number is sorted first
        {13, {40, 50, 60, 70, 80, 5}, 10}, {15, {40, 50, 60, 70, 80, 5}, 75},
        {14, {40, 50, 60, 70, 80, 5}, 35},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueOf(c.kind, c.numbers), c.value) << "kind " << c.kind;
}

TEST(DrawStudies, TheTallyKeepsDelaysAndStreaksAndMarksALateValue)
{
    // 7 in the first and third of three events
    TDrawStudyTally a;
    a.Start(0, 10);
    // The 3 raises the delay of 7 to 1 and ends its streak; the last 7 sets the delay back to 0
    // and starts a new streak of 1, while the maxima stay.
    for (int x : {7, 3, 7}) a.Tally(x);
    a.Close();
    EXPECT_EQ(a.Delay[7], 0u);
    EXPECT_EQ(a.MaxDelay[7], 1u);
    EXPECT_EQ(a.Run[7], 1u);
    EXPECT_EQ(a.MaxRun[7], 1u);
    EXPECT_EQ(a.CycleRatio(7), 0.0);
    // 7 in the first two of five: late by 1.2 gaps
    TDrawStudyTally b;
    b.Start(0, 10);
    // Two hits in five events make an average gap of 2.5, and the three events missed since then
    // give 3 / 2.5 = 1.2.
    for (int x : {7, 7, 3, 3, 3}) b.Tally(x);
    b.Close();
    EXPECT_EQ(b.Delay[7], 3u);
    EXPECT_EQ(b.MaxDelay[7], 3u);
    EXPECT_EQ(b.Run[7], 0u);
    EXPECT_EQ(b.MaxRun[7], 2u);
    EXPECT_EQ(b.Run[3], 3u);
    const std::vector<std::string> lines = DrawStudyLines(b);
    ASSERT_EQ(lines.size(), 2u);
    // The columns are frequency, delay, ratio, longest delay, streak and longest streak. The wait
    // before the first 3 counts as a delay too, hence the 2 in brackets.
    EXPECT_EQ(lines[0], "    3:    3     0  0.0 (    2)   3 ( 3) ");
    EXPECT_EQ(lines[1], ">>  7:    2     3  1.2 (    3)   0 ( 2) ");
    // exactly one gap late is not marked; a value outside the array is an event only
    TDrawStudyTally c;
    c.Start(0, 10);
    // The 600 and the -1 still lengthen the wait of 5: one hit in four events and three events
    // since give 3 * 1 / 4 = 0.75.
    for (int x : {5, 600, -1, 2}) c.Tally(x);
    c.Close();
    EXPECT_EQ(c.EventCount, 4u);
    // The lines go by value, so 2 comes first and 5 second.
    EXPECT_EQ(DrawStudyLines(c)[1].substr(0, 5), "    5");
    EXPECT_DOUBLE_EQ(c.CycleRatio(5), 3.0 / 4.0);
}

TEST(DrawStudies, TheArchiveStudyCountsEveryChosenWheelAndStopsAtTheEnd)
{
    TArchive lotto(TGame::Lotto);
    // One draw a day on 28-day months, from 1/1/2005 to 16/4/2005, all inside the period set
    // below.
    for (int d = 0; d < 100; ++d) {
        TDrawArchiveRecord r = Draw(1 + d % 28, 1 + d / 28, 2005, d + 1, d + 1);
        for (int w = 0; w < 10; ++w)
            for (int k = 0; k < 5; ++k) r.Numbers[size_t(w * 5 + k)] = uint8_t(1 + (d + w * 5 + k) % 90);
        lotto.PutDraw(lotto.Count(), r);
    }
    TDrawPeriodBounds p;
    p.Start = {1, 1, 2005};
    p.End = {31, 12, 2005};
    p.StartWeek = 1;
    p.EndWeek = 200;
    p.MonthIncluded.fill(true);
    p.WheelIncluded.fill(true);
    // 100 draws by 10 wheels, each wheel an event of its own.
    EXPECT_EQ(StudyDrawArchive(lotto, p, 1).EventCount, 1000u);
    p.WheelIncluded[4] = false;
    p.End = {10, 1, 2005};
    // The end date is included: 10 draws by the 9 wheels left make 90.
    EXPECT_EQ(StudyDrawArchive(lotto, p, 1).EventCount, 90u);
    // Enalotto: one event a draw, the jolly left out
    const TArchive e = DrawArchive(TGame::Enalotto, {Draw(3, 1, 2002, 1, 1, {2, 4, 6, 8, 10, 11, 12})});
    // The assignment inside the call replaces the whole period; the empty braces clear both the
    // months and the wheels. The wheels stay cleared below, where the Enalotto draw is counted all
    // the same.
    const TDrawStudyTally t = StudyDrawArchive(e, p = {{1, 1, 2002}, {3, 1, 2002}, 1, 200, {}, {}}, 1);
    EXPECT_EQ(t.EventCount, 0u);  // no month chosen
    p.MonthIncluded.fill(true);
    const TDrawStudyTally t2 = StudyDrawArchive(e, p, 1);
    EXPECT_EQ(t2.EventCount, 1u);
    // 2 4 6 8 10 are the five even numbers; the jolly 12 would have made it six.
    EXPECT_EQ(t2.Frequency[5], 1u);
}

TEST(DrawStudies, TheTrisKindsAndTheirLabels)
{
    // The parity is read with the first number as the highest bit: odd, even, even is 100 in
    // binary, or 4.
    EXPECT_EQ(TrisStudyValues(5, 3, 8, 12), std::vector<int>{4});
    EXPECT_EQ(TrisStudyValues(6, 12, 8, 3), std::vector<int>{7});
    EXPECT_EQ(TrisStudyValues(6, 3, 8, 12), std::vector<int>{0});
    // 5 * 7 * 3 = 105 falls in the second band of a hundred.
    EXPECT_EQ(TrisStudyValues(8, 5, 7, 3), std::vector<int>{2});
    // Sorted, 3 9 17 have gaps 6 and 8 and a span of 14, the values of kinds 12, 13 and 14.
    EXPECT_EQ(TrisStudyValues(12, 3, 17, 9), std::vector<int>{6});
    EXPECT_EQ(TrisStudyValues(13, 3, 17, 9), std::vector<int>{8});
    EXPECT_EQ(TrisStudyValues(14, 3, 17, 9), std::vector<int>{14});
    // This kind gives three values for one race, which is why the result is a vector.
    EXPECT_EQ(TrisStudyValues(4, 3, 17, 9), (std::vector<int>{3, 17, 9}));

    // 2000 records, contests 1..2000, a value seen 10 times within contests 101..200
    TArchive a(TGame::Tris);
    for (int c = 1; c <= 2000; ++c) {
        TTrisArchiveRecord r{uint16_t(c), {uint8_t(c % 10 == 0 ? 1 : 2), 3, 4}, uint8_t(c == 151 ? 1 : 0), 0};
        a.PutTris(a.Count(), r);
    }
    // The mask has one bit for each race type, so 0b001 takes type 0 alone.
    const TDrawStudyTally t = StudyTrisArchive(a, 101, 200, 0b001, 1);
    // Contests 110, 120 and so on to 200 hold the 1; the other 90 less contest 151 hold the 2.
    EXPECT_EQ(t.Frequency[1], 10u);
    EXPECT_EQ(t.Frequency[2], 89u);  // contest 151 is of another race type
    // Contest 200, the last of the range, holds the 1, so its delay is 0.
    EXPECT_DOUBLE_EQ(t.CycleRatio(1), 0.0);
    const std::vector<std::string> lines = TrisStudyLines(t, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   1 :   10   0  0.0 (   9)   1 ( 1) ");
    const TDrawStudyTally parity = StudyTrisArchive(a, 1, 3, 0b111, 5);
    // Contests 1 to 3 all hold 2 3 4, which is even, odd, even.
    EXPECT_EQ(TrisStudyLines(parity, 5)[0].substr(0, 9), "  P D P :");
    const TDrawStudyTally product = StudyTrisArchive(a, 1, 3, 0b111, 8);
    EXPECT_EQ(TrisStudyLines(product, 8)[0].substr(0, 13), "   1-100  :  ");
    const TDrawStudyTally order = StudyTrisArchive(a, 1, 3, 0b111, 6);
    EXPECT_EQ(TrisStudyLines(order, 6)[0].substr(0, 10), " C  C  C :");
}

}  // namespace
