// The clock and the memory views: their texts and colours, and that each redraws only when what it
// shows has changed (the byte count in a new colour each time).
#include <gtest/gtest.h>

#include "gadgets/desk_indicators.h"
#include "tests/support/steady_desk_indicators.h"
#include "tests/tv/control_fixture.h"
#include "tv/desktop.h"
#include "tv/random.h"

namespace {

// A view on the desktop that counts its drawings.
template <class V>
struct TCounted : V {
    using V::V;
    void Draw() override
    {
        ++draws;
        V::Draw();
    }
    int draws = 0;
};

TEST(DeskIndicators, TheMemoryGaugeShowsWhatTheProgramUsesInColoursByItsSize)
{
    TTestScreen t;
    TSteadyDeskIndicators steady;
    struct TCase {
        int64_t bytes;
        uint8_t colour;
        const char* text;
    };
    constexpr int64_t mega = 1024 * 1024;
    const TCase cases[] = {
        {512 * 1024, 10, "\xE2\x94\x82 512k RAM USATI \xE2\x94\x82"},
        {256 * mega - 1, 10, "\xE2\x94\x82 262143k RAM USATI \xE2\x94\x82"},  // wider than 3: the text moves right
        {256 * mega, 2, nullptr},
        {1024 * mega, 4, nullptr},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(THeapView::ColourOf(c.bytes), c.colour) << c.bytes;
        if (!c.text) continue;
        ProgramMemoryBytes() = [&c] { return c.bytes; };
        auto* v = new THeapView(TRect(0, 0, 30, 1));
        TProgram::Desktop->Insert(v);
        t.app->Flush();
        EXPECT_EQ(ScreenText(t.driver, v, {0, 0}, int(std::string_view(c.text).size()) - 4), c.text);
        EXPECT_EQ(v->LastFree, c.bytes);
        TProgram::Desktop->Delete(v);
        delete v;
    }
}

TEST(DeskIndicators, EachRedrawsOnlyWhenItsFigureChanges)
{
    TTestScreen t;
    TSteadyDeskIndicators steady;
    int64_t bytes = 1000;
    ProgramMemoryBytes() = [&bytes] { return bytes; };
    auto* heap = new TCounted<THeapView>(TRect(0, 0, 20, 1));
    auto* count = new TCounted<TFreeBytesView>(TRect(0, 1, 8, 2));
    TProgram::Desktop->Insert(heap);
    TProgram::Desktop->Insert(count);
    t.app->Flush();
    const int heapDraws = heap->draws, countDraws = count->draws;
    heap->Update();
    count->Update();
    EXPECT_EQ(heap->draws, heapDraws);
    EXPECT_EQ(count->draws, countDraws);
    EXPECT_EQ(ScreenText(t.driver, count, {0, 0}, 8), "   1000 ");
    // the byte count takes a new colour from the run time's generator at each drawing
    bytes = 12345678;
    const uint32_t seed = RunTimeRandom().Seed;
    heap->Update();
    count->Update();
    EXPECT_EQ(heap->draws, heapDraws + 1);
    EXPECT_EQ(count->draws, countDraws + 1);
    EXPECT_NE(RunTimeRandom().Seed, seed);
    t.app->Flush();
    EXPECT_EQ(ScreenText(t.driver, count, {0, 0}, 8), "12345678");  // the whole number, past its width
}

TEST(DeskIndicators, TheClockShowsTheTimeAndRedrawsWhenTheSecondsMove)
{
    TTestScreen t;
    TSteadyDeskIndicators steady;
    TTimeOfDay now{23, 59, 59};
    TimeOfDaySource() = [&now] { return now; };
    auto* clock = new TCounted<TClockView>(TRect(0, 0, 9, 1));
    TProgram::Desktop->Insert(clock);
    EXPECT_EQ(clock->TimeText, "");
    clock->Update();
    t.app->Flush();
    EXPECT_EQ(ScreenText(t.driver, clock, {0, 0}, 9), "23:59:59 ");
    const int draws = clock->draws;
    clock->Update();
    EXPECT_EQ(clock->draws, draws);
    now = {0, 0, 0};  // from 59 to 0 is a step too
    clock->Update();
    t.app->Flush();
    EXPECT_EQ(clock->draws, draws + 1);
    EXPECT_EQ(ScreenText(t.driver, clock, {0, 0}, 8), "00:00:00");
    EXPECT_EQ(clock->FormatTime(9, 5, 30), "09:05:30");
}

}  // namespace
