// The builders of the weekly-data dialog and of the indicators: written in the resource source they
// come back under their own stream types, the indicators still finding what they count, and the
// percentages that only show the rest to 100 take no focus.
#include <gtest/gtest.h>

#include "resources/compiler/app_control_builders.h"
#include "resources/compiler/rez_compiler.h"
#include "resources/compiler/view_builders.h"
#include "resources/compiler/weekly_data_builders.h"
#include "systems/weekly_data_dialog.h"
#include "tv/collections.h"
#include "tv/memory_stream.h"
#include "tv/streamable.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/dialog_indicators.h"

namespace {

void Register()
{
    // The initializer of a local static runs once, so each test can call Register first, whatever
    // the order or filter they run with, and the registrations are not repeated.
    static const bool registered = [] {
        RegisterObjects();
        RegisterViewRezBuilders();
        RegisterAppControlRezBuilders();
        RegisterWeeklyDataRezBuilders();
        return true;
    }();
    (void)registered;
}

TEST(WeeklyDataBuilders, TheTypesKeepTheirNumbers)
{
    Register();
    // ObjType is the number that stands for the type in a stream: change it and resources already
    // written no longer read back.
    EXPECT_EQ(FindStreamType(typeid(TWeeklyDataDialog))->ObjType, 1120);
    EXPECT_EQ(FindStreamType(typeid(TTripleDoubleIndicator))->ObjType, 102);
    EXPECT_EQ(FindStreamType(typeid(TMatchColumnIndicator))->ObjType, 199);
    EXPECT_EQ(FindStreamType(typeid(TFullCombinationIndicator))->ObjType, 1138);
    EXPECT_EQ(FindStreamType(typeid(TReducedAvailableIndicator))->ObjType, 1139);
}

TEST(WeeklyDataBuilders, ADialogWithAnIndicatorAndTheThreePercentagesOfARow)
{
    Register();
    // The three lines form one row and differ in their role, 1 to 3; the indicator follows them in
    // the same dialog.
    const std::string text = R"(
DgProva = TWeeklyDataDialog {
    bounds = (0, 0, 60, 10), title = "Prova"
    views = [
        TAdvancingDigitInputLine { bounds = (2, 2, 6, 3), maxLen = 2, role = 1 },
        TAdvancingDigitInputLine { bounds = (6, 2, 10, 3), maxLen = 2, role = 2 },
        TAdvancingDigitInputLine { bounds = (10, 2, 14, 3), maxLen = 2, role = 3 },
        TMatchColumnIndicator { bounds = (2, 6, 40, 7) },
    ]
    focus = 1
}
)";
    // The resource file lives in memory: compiling writes the dialog to it and GetAs reads it
    // back, so what is checked below has passed through the stream.
    TResourceFile rez(std::make_unique<TMemoryStream>());
    CompileRezText(text, "prova.rez", rez);
    ASSERT_EQ(rez.Status(), stOk);
    std::unique_ptr<TWeeklyDataDialog> d = rez.GetAs<TWeeklyDataDialog>("DgProva");
    ASSERT_NE(d, nullptr);
    std::vector<TAdvancingDigitInputLine*> lines;
    TMatchColumnIndicator* indicator = nullptr;
    // The views are found by their type, so the test does not depend on the order in which
    // Subviews gives them.
    for (TView* v : d->Subviews()) {
        if (auto* l = dynamic_cast<TAdvancingDigitInputLine*>(v)) lines.push_back(l);
        if (auto* i = dynamic_cast<TMatchColumnIndicator*>(v)) indicator = i;
    }
    ASSERT_EQ(lines.size(), 3u);
    int selectable = 0;
    // Each comparison adds 0 or 1. Two of the three lines may take the focus; the count does not
    // say which one may not.
    for (TAdvancingDigitInputLine* l : lines) selectable += (l->Options & ofSelectable) != 0;
    EXPECT_EQ(selectable, 2);
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->EventMask & evBroadcast);
    // With no data entered the indicator already has its text, with both counts at zero.
    EXPECT_EQ(indicator->Text(), "0 PARTITE : 0 COLONNE");
    // Three lines of maxLen 2 take 3 bytes each, the length byte and two characters, which makes
    // 9: the line without focus still counts and the indicator adds nothing.
    EXPECT_EQ(d->DataSize(), 9);
}

}  // namespace
