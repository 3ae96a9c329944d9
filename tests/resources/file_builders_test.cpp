// The builders of the drop-down list: a line with its list written in the resource source comes back
// linked to its line with its items sorted.
#include <gtest/gtest.h>

#include "resources/compiler/file_builders.h"
#include "resources/compiler/rez_compiler.h"
#include "resources/compiler/view_builders.h"
#include "tv/collections.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/memory_stream.h"
#include "ui/combo_list.h"

namespace {

// Compiles small resource texts into a TResourceFile held in memory, then checks either the dialog
// read back by its key or the message of the TRezError thrown. The static local runs its lambda at
// the first call, so both tests can call this and run in either order or alone, and the stream
// types and builders are still registered once. Registration has to come before CompileRezText,
// which looks builders up by type name.
void Register()
{
    static const bool registered = [] {
        RegisterObjects();
        RegisterViewRezBuilders();
        RegisterFileRezBuilders();
        return true;
    }();
    (void)registered;
}

TEST(FileBuilders, ADropDownListComesBackWithItsLineAndItems)
{
    Register();
    const std::string text = R"(
DgSquadre = TDialog {
    bounds = (0, 0, 40, 8), title = "Squadre"
    views = [
        TInputLine { bounds = (2, 2, 20, 3), maxLen = 15, name = "casa" },
        TComboButton { bounds = (20, 2, 23, 3), link = "casa", helpCtx = 4200, items = TComboItems { items = ["ROMA", "ASTI", "BARI"] } },
    ]
}
)";
    TResourceFile rez(std::make_unique<TMemoryStream>());
    CompileRezText(text, "prova.rez", rez);
    ASSERT_EQ(rez.Status(), stOk);
    std::unique_ptr<TDialog> d = rez.GetAs<TDialog>("DgSquadre");
    ASSERT_NE(d, nullptr);
    TInputLine* line = nullptr;
    TComboButton* button = nullptr;
    for (TView* v : d->Subviews()) {
        if (auto* l = dynamic_cast<TInputLine*>(v)) line = l;
        if (auto* b = dynamic_cast<TComboButton*>(v)) button = b;
    }
    ASSERT_NE(button, nullptr);
    // The source gives the link as the name "casa"; after reading back it must be the very
    // TInputLine found in this dialog, so pointers are compared.
    EXPECT_EQ(button->Link, line);
    EXPECT_EQ(button->HelpCtx, 4200);
    ASSERT_NE(button->Items, nullptr);
    ASSERT_EQ(button->Items->Count(), 3);
    // Written as ROMA, ASTI, BARI and sorted to ASTI, BARI, ROMA, so index 0 is ASTI and index 2
    // is ROMA.
    EXPECT_EQ(button->Items->ItemText(0), "ASTI");
    EXPECT_EQ(button->Items->ItemText(2), "ROMA");
}

TEST(FileBuilders, ErrorsNameTheField)
{
    Register();
    const char* texts[][2] = {
        {"A = TDialog { bounds = (0, 0, 30, 8), views = [TComboButton { bounds = (0, 0, 3, 1), link = \"x\", items = TComboItems {} }] }",
         "no view of the group is named x"},
        {"A = TComboButton { bounds = (0, 0, 3, 1), link = \"x\" }", "needs the field 'items'"},
        {"A = TComboItems { items = [\"A\", \"A\"] }", "a text given twice"},
        {"A = TComboButton { bounds = (0, 0, 3, 1), items = TScrollBar { bounds = (0, 0, 1, 5) } }", "cannot stand as"},
    };
    for (const auto& c : texts) {
        TResourceFile rez(std::make_unique<TMemoryStream>());
        try {
            CompileRezText(c[0], "prova.rez", rez);
            // Reached when nothing was thrown; ADD_FAILURE does not leave the test, so the
            // remaining texts still run.
            ADD_FAILURE() << "no error for: " << c[0];
        } catch (const TRezError& e) {
            EXPECT_NE(e.Message.find(c[1]), std::string::npos) << e.Message;
        }
    }
}

}  // namespace
