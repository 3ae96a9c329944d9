// The input lines with rules of their own: their type numbers and stream forms, the field that shows
// asterisks, the fields that refuse a character they hold, the forecast field kept to its partner's
// length, and the advice fields that hand command 148 to the advice.
#include <gtest/gtest.h>

#include <typeindex>

#include "tests/ui/dialog_driver.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "tv/memory_stream.h"
#include "tv/static_text.h"
#include "ui/shared_control_types.h"
#include "ui/special_input_lines.h"

namespace {

struct TLines : TDialogDriver<> {
    TLines() : TDialogDriver(TRect(0, 0, 60, 12), "Prova") {}
    template <class L>
    L* Field(L* line, std::string_view text)
    {
        Add(line);
        line->Data = text;
        line->CurPos = line->SelStart = line->SelEnd = int16_t(text.size());
        return line;
    }
    void TypeInto(TInputLine* line, std::string_view text)
    {
        line->Select();
        line->CurPos = line->SelStart = line->SelEnd = int16_t(line->Data.size());
        Type(text);
    }
};

TEST(SpecialInputLines, TheirNumbersAndStreamForms)
{
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterValidate();
    RegisterSharedControlTypes();
    const std::pair<std::type_index, uint16_t> numbers[] = {
        {typeid(TMaskedInputLine), 104},        {typeid(TUniqueCharInputLine), 198},
        {typeid(TUniqueCharInputLineAlt), 197}, {typeid(TAdviceInputLine), 103},
        {typeid(TAdviceInputLineAlt), 196},     {typeid(TForecastInputLine), 105},
        {typeid(TForecastInputLineAlt), 106},   {typeid(TAdviceSignInputLine), 115},
    };
    for (const auto& [type, number] : numbers) {
        const TStreamRec* rec = FindStreamType(type);
        ASSERT_NE(rec, nullptr) << type.name();
        EXPECT_EQ(rec->ObjType, number) << type.name();
    }
    // NoRepeat follows the input line's form as one byte; the advice line keeps it
    for (bool noRepeat : {false, true}) {
        TAdviceInputLine line(TRect(0, 0, 8, 1), 5, noRepeat);
        line.Data = "12";
        TMemoryStream s;
        s.Put(&line);
        TMemoryStream plain;
        TInputLine base(TRect(0, 0, 8, 1), 5);
        base.Data = "12";
        plain.Put(&base);
        EXPECT_EQ(s.Data().size(), plain.Data().size() + 1);
        EXPECT_EQ(s.Data().back(), noRepeat ? 1 : 0);
        TMemoryStream in(s.Data());
        std::unique_ptr<TAdviceInputLine> back = in.GetAs<TAdviceInputLine>();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->NoRepeat, noRepeat);
        EXPECT_EQ(back->Data, "12");
        EXPECT_EQ(in.GetPos(), int32_t(s.Data().size()));
    }
}

TEST(SpecialInputLines, RepeatsRefusedOnlyWhereAsked)
{
    struct Case {
        bool noRepeat;
        const char* preset;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {true, "X2", "x", "X2"},  // compared upper-cased
        {true, "X2", "1", "X21"},
        {false, "X2", "x", "X2X"},
        {true, "", "1213", "123"},
    };
    for (const Case& c : cases) {
        TLines d;
        auto* line = d.Field(new TUniqueCharInputLine(TRect(2, 2, 12, 3), 5, c.noRepeat), c.preset);
        d.Add(new TInputLine(TRect(2, 4, 12, 5), 5));
        d.Show();
        d.TypeInto(line, c.typed);
        EXPECT_EQ(line->Data, c.shown) << c.preset << " + " << c.typed;
    }
    // with the whole text selected the character replaces it
    TLines d;
    auto* line = d.Field(new TUniqueCharInputLine(TRect(2, 2, 12, 3), 5, true), "12");
    d.Show();
    line->Select();
    line->SelectAll(true);
    d.Type("1");
    EXPECT_EQ(line->Data, "1");
    // the sign advice field refuses repeats without being asked
    TLines s;
    auto* points = s.Field(new TAdviceSignInputLine(TRect(2, 2, 12, 3), 5), "0A");
    s.Show();
    s.TypeInto(points, "a3");
    EXPECT_EQ(points->Data, "0A3");
}

TEST(SpecialInputLines, TheForecastFieldStopsAtItsPartnersLength)
{
    TLines d;
    auto* partner = d.Field(new TInputLine(TRect(2, 2, 8, 3), 6), "1X2");
    d.Add(new TInputLine(TRect(10, 2, 16, 3), 6));
    auto* forecast = d.Field(new TForecastInputLine(TRect(18, 2, 24, 3), 6), "");
    auto* single = d.Field(new TForecastInputLine(TRect(26, 2, 28, 3), 1), "");
    d.Show();
    d.TypeInto(forecast, "1x2x");
    EXPECT_EQ(forecast->Data, "1X2");
    // with a shorter partner the cursor at the partner's length takes nothing
    partner->Data = "1";
    forecast->Data = "2";
    d.TypeInto(forecast, "X");
    EXPECT_EQ(forecast->Data, "2");
    // a field of one character is never limited this way (its partner is the forecast field)
    d.TypeInto(single, "2");
    EXPECT_EQ(single->Data, "2");
}

TEST(SpecialInputLines, TheMaskedFieldDrawsAsterisks)
{
    TLines d;
    auto* line = d.Field(new TMaskedInputLine(TRect(2, 2, 12, 3), 8), "abc");
    d.Show();
    EXPECT_EQ(d.Shown(line), " ***");
    EXPECT_EQ(line->Data, "abc");
}

TEST(SpecialInputLines, CommandOneFortyEightRunsTheAdviceOfTheFocusedField)
{
    TLines d;
    auto* advice = d.Field(new TAdviceInputLine(TRect(2, 2, 12, 3), 5, true), "");
    auto* points = d.Field(new TAdviceSignInputLine(TRect(2, 4, 12, 5), 5), "");
    d.Show();
    std::vector<std::string> runs;
    AdviceHooks().RunForecastAdvice = [&](TInputLine& l) { runs.push_back(&l == advice ? "advice" : "?"); };
    AdviceHooks().RunSignAdvice = [&](TInputLine& l) { runs.push_back(&l == points ? "points" : "?"); };
    for (TInputLine* line : {static_cast<TInputLine*>(advice), static_cast<TInputLine*>(points)}) {
        line->Select();
        TEvent e;
        e.What = evCommand;
        e.Command = cmForecastAdvice;
        d.d->HandleEvent(e);
    }
    // other commands and broadcasts pass through the lines unchanged
    TEvent other;
    other.What = evBroadcast;
    other.Command = cmForecastAdvice;
    d.d->HandleEvent(other);
    EXPECT_EQ(other.What, evBroadcast);
    EXPECT_EQ(runs, (std::vector<std::string>{"advice", "points"}));
    AdviceHooks().RunForecastAdvice.Clear();
    AdviceHooks().RunSignAdvice.Clear();
}

// Without the week's technical percentages the advice's command is off: F4 says why instead of
// doing nothing, and runs no advice.
TEST(SpecialInputLines, FFourWithoutTheAdviceSaysWhy)
{
    TLines d;
    auto* advice = d.Field(new TAdviceInputLine(TRect(2, 2, 12, 3), 5, true), "");
    auto* points = d.Field(new TAdviceSignInputLine(TRect(2, 4, 12, 5), 5), "");
    d.Show();
    int runs = 0;
    AdviceHooks().RunForecastAdvice = [&](TInputLine&) { ++runs; };
    AdviceHooks().RunSignAdvice = [&](TInputLine&) { ++runs; };
    TView::DisableCommands({cmForecastAdvice});
    std::vector<std::string> told;
    d.t.driver.onIdle = [&] {
        for (TView* v : static_cast<TGroup*>(ModalTopView())->Subviews())
            if (auto* text = dynamic_cast<TStaticText*>(v)) told.push_back(Cp437ToUtf8(text->Text));
        d.t.driver.PushKey(kbEnter);
    };
    for (TInputLine* line : {static_cast<TInputLine*>(advice), static_cast<TInputLine*>(points)}) {
        line->Select();
        d.Key(kbF4);
    }
    d.t.driver.onIdle = nullptr;
    TView::EnableCommands({cmForecastAdvice});
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("percentuali tecniche"), std::string::npos) << told[0];
    AdviceHooks().RunForecastAdvice.Clear();
    AdviceHooks().RunSignAdvice.Clear();
}

}  // namespace
