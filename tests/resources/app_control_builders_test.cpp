// The builders of the program's shared controls: a dialog written in the resource source comes back
// from the resource file with every control's own fields and the links between them.
#include <gtest/gtest.h>

#include "resources/compiler/app_control_builders.h"
#include "resources/compiler/rez_compiler.h"
#include "resources/compiler/view_builders.h"
#include "tv/frame.h"
#include "tv/label.h"
#include "tv/memory_stream.h"
#include "tv/scroll_bar.h"
#include "tv/validators.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/base_dialogs.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/field_input_lines.h"
#include "ui/message_status_line.h"
#include "ui/no_data_list_box.h"
#include "ui/panel.h"
#include "ui/sign_input_line.h"
#include "ui/string_collections.h"

namespace {

// Each test calls this first, so either can run alone or after the other. The static inside makes
// the registration happen once in the process.
void Register()
{
    // The lambda runs when the static is first initialised, and later calls find it set. The value
    // itself is of no use, hence the cast to void below.
    static const bool registered = [] {
        RegisterObjects();
        RegisterViewRezBuilders();
        RegisterAppControlRezBuilders();
        return true;
    }();
    (void)registered;
}

// Lists the subviews in group order without the frame, which a dialog has although the resource
// text does not name it. An index therefore equals the position in the "views" list of the source.
std::vector<TView*> Views(const TGroup* g)
{
    std::vector<TView*> views;
    for (TView* v : g->Subviews())
        if (!dynamic_cast<TFrame*>(v)) views.push_back(v);
    return views;
}

// Counts from 0 and gives null both for an index past the end and for a view of another class, so
// one check against null covers place and type. A derived class also passes the cast, which lets
// Nth<TView> fetch any view.
template <class T>
T* Nth(const TGroup* g, size_t i)
{
    std::vector<TView*> views = Views(g);
    return i < views.size() ? dynamic_cast<T*>(views[i]) : nullptr;
}

TEST(AppControlBuilders, ADialogOfTheProgramsControlsComesBack)
{
    Register();
    // The label and the list box name views that come after them in the list, so the links can be
    // made only once the whole group is known. Adding or moving a view here shifts the indices
    // used below.
    const std::string text = R"(
DgProva = TChangeTrackingDialog {
    bounds = (0, 0, 70, 20), title = "Prova", centered = true, helpCtx = 1200
    views = [
        TFrameColorText { bounds = (2, 1, 20, 2), text = "Partite" },
        TScrollColorText { bounds = (22, 1, 30, 2), text = "Col" },
        TButtonColorText { bounds = (32, 1, 40, 2), text = "[X]" },
        TPanel {
            bounds = (2, 2, 30, 6), passDownToOwner = true, name = "righe"
            views = [
                TFieldInputLine { bounds = (0, 0, 4, 1), maxLen = 2, validator = TPXPictureValidator { picture = "{##}", autoFill = true } },
                TFieldInputLineAlt { bounds = (4, 0, 8, 1), maxLen = 2 },
                TAdvancingDigitInputLine { bounds = (0, 1, 4, 2), maxLen = 2, role = 1 },
                TAdvancingDigitInputLineAlt { bounds = (4, 1, 8, 2), maxLen = 2, role = 3 },
                TSignInputLine { bounds = (0, 2, 4, 3), maxLen = 3, fillTriple = true },
                TSignInputLineAlt { bounds = (4, 2, 8, 3), maxLen = 3, noRepeat = true },
                TSignLetterInputLine { bounds = (0, 3, 4, 4), maxLen = 3 },
                TDigitOrNInputLine { bounds = (4, 3, 8, 4), maxLen = 3 },
                TAdviceLetterInputLine { bounds = (8, 3, 12, 4), maxLen = 1 },
                TAdviceLetterInputLineAlt { bounds = (12, 3, 16, 4), maxLen = 1 },
            ]
            focus = 2
        },
        TLabel { bounds = (2, 7, 12, 8), text = "~R~iga", link = "riga" },
        TArrowInputLine { bounds = (12, 7, 30, 8), maxLen = 16, name = "riga" },
        TArrowRadioButtons { bounds = (2, 9, 20, 11), items = ["~U~no", "~D~ue"] },
        TArrowCheckBoxes { bounds = (22, 9, 40, 11), items = ["A", "B"], enableMask = 1 },
        TSpaceStepCheckBoxes { bounds = (42, 9, 46, 11), items = [" ", " "] },
        TArrowMultiCheckBoxes { bounds = (2, 12, 20, 14), items = ["E", "F"], selRange = 3, flags = cfTwoBits, states = " XY" },
        TNoDataListBox { bounds = (42, 2, 60, 8), scrollBar = "barra" },
        TScrollBar { bounds = (60, 2, 61, 8), name = "barra" },
        TClickButton { bounds = (22, 15, 34, 17), title = "O~K~", command = cmOK, flags = bfDefault, hotKey = kbAltK },
        TClickButton { bounds = (36, 15, 48, 17), title = "Annulla", command = cmCancel, hotKey = kbEsc },
    ]
    focus = 4
}
DgPulita = TClearableDialog { bounds = (0, 0, 30, 8), title = "Pulita" }
Ordine = TDescendingStringCollection { items = ["ASTI", "ROMA", "BARI"] }
StatoPrincipale = TMessageStatusLine {
    bounds = (0, 24, 80, 25), redrawPending = true
    defs = [Def { range = (0, 65535), items = [("~F1~ Aiuto", kbF1, cmHelp)] }]
}
)";
    // The resources are compiled into memory and read back from the same object, so no file is
    // left on disk.
    TResourceFile rez(std::make_unique<TMemoryStream>());
    CompileRezText(text, "prova.rez", rez);
    // Checked before any object is fetched, since a failed write would make the checks below
    // meaningless.
    ASSERT_EQ(rez.Status(), stOk);

    std::unique_ptr<TChangeTrackingDialog> d = rez.GetAs<TChangeTrackingDialog>("DgProva");
    ASSERT_NE(d, nullptr);
    // Loading and filling the dialog must not count as a change made by the user.
    EXPECT_FALSE(d->Modified);
    EXPECT_EQ(d->HelpCtx, 1200);
    EXPECT_NE(Nth<TFrameColorText>(d.get(), 0), nullptr);
    EXPECT_NE(Nth<TScrollColorText>(d.get(), 1), nullptr);
    EXPECT_EQ(Nth<TButtonColorText>(d.get(), 2)->Text, "[X]");

    auto* panel = Nth<TPanel>(d.get(), 3);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->PassDownToOwner);
    // The source counts focus from 1 and Nth from 0: focus = 4 is the view at index 3, the panel.
    EXPECT_EQ(d->Current, panel);
    // The panel keeps a focus of its own. Its focus = 2 is the field at index 1.
    EXPECT_EQ(panel->Current, Nth<TView>(panel, 1));
    ASSERT_NE(Nth<TFieldInputLine>(panel, 0), nullptr);
    // The validator is an object nested in the field and has to come back with it.
    EXPECT_NE(Nth<TFieldInputLine>(panel, 0)->Validator, nullptr);
    EXPECT_NE(Nth<TFieldInputLineAlt>(panel, 1), nullptr);
    // The two digit lines have different roles, 1 and 3, so a value that was fixed or exchanged
    // would show.
    EXPECT_EQ(Nth<TAdvancingDigitInputLine>(panel, 2)->Role, 1);
    EXPECT_EQ(Nth<TAdvancingDigitInputLineAlt>(panel, 3)->Role, 3);
    EXPECT_TRUE(Nth<TSignInputLine>(panel, 4)->FillTriple);
    // The source leaves noRepeat out for this line, so this checks its default. The next line sets
    // it and leaves out fillTriple.
    EXPECT_FALSE(Nth<TSignInputLine>(panel, 4)->NoRepeat);
    EXPECT_TRUE(Nth<TSignInputLineAlt>(panel, 5)->NoRepeat);
    EXPECT_NE(Nth<TSignLetterInputLine>(panel, 6), nullptr);
    EXPECT_NE(Nth<TDigitOrNInputLine>(panel, 7), nullptr);
    EXPECT_EQ(Nth<TAdviceLetterInputLine>(panel, 8)->MaxLen, 1);
    EXPECT_NE(Nth<TAdviceLetterInputLineAlt>(panel, 9), nullptr);

    // The link is compared by address: it must lead to the very view loaded in this dialog, not to
    // a copy of it.
    EXPECT_EQ(Nth<TLabel>(d.get(), 4)->Link, Nth<TArrowInputLine>(d.get(), 5));
    // The source gives no options for the radio buttons, so the frame flag comes from the control
    // itself.
    EXPECT_TRUE(Nth<TArrowRadioButtons>(d.get(), 6)->Options & ofFramed);
    // Bit 0 alone is set, which enables "A" and leaves "B" disabled.
    EXPECT_EQ(Nth<TArrowCheckBoxes>(d.get(), 7)->EnableMask, 1u);
    EXPECT_NE(Nth<TSpaceStepCheckBoxes>(d.get(), 8), nullptr);
    // The range of 3 matches the three characters of states, and two bits for each item are enough
    // to hold it.
    EXPECT_EQ(Nth<TArrowMultiCheckBoxes>(d.get(), 9)->SelRange, 3);
    // Here too the link was given by name, to a scroll bar that follows the list box in the
    // source.
    EXPECT_EQ(Nth<TNoDataListBox>(d.get(), 10)->VScrollBar, Nth<TScrollBar>(d.get(), 11));
    auto* ok = Nth<TClickButton>(d.get(), 12);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->HotKey, kbAltK);
    // The flags must equal bfDefault exactly, so an extra flag would fail as well.
    EXPECT_EQ(ok->Flags, bfDefault);
    EXPECT_EQ(Nth<TClickButton>(d.get(), 13)->HotKey, kbEsc);

    EXPECT_NE(rez.GetAs<TClearableDialog>("DgPulita"), nullptr);
    auto names = rez.GetAs<TDescendingStringCollection>("Ordine");
    ASSERT_NE(names, nullptr);
    // The items are written as ASTI, ROMA, BARI. The descending order makes them ROMA, BARI, ASTI,
    // so the first and the last differ from the source order.
    EXPECT_EQ(names->Str(0), "ROMA");
    EXPECT_EQ(names->Str(2), "ASTI");
    auto status = rez.GetAs<TMessageStatusLine>("StatoPrincipale");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->RedrawPending);
    // The definitions are a linked list, and its head must exist before its items are read.
    ASSERT_NE(status->Defs, nullptr);
    EXPECT_EQ(status->Defs->Items->KeyCode, kbF1);
}

// Each source has one mistake, and the error must carry the wording that belongs to it: a number
// out of range, an unknown field, a name that leads nowhere or a required field left out.
TEST(AppControlBuilders, ErrorsNameTheField)
{
    Register();
    struct Case {
        const char* text;
        // A fragment of the expected message, so the rest of its wording may change freely.
        const char* message;
    };
    // The ranges follow the size of the field: 70000 does not fit in 16 bits, 300 does not fit in
    // 8, and a flag takes 0 or 1.
    const Case cases[] = {
        {"A = TClickButton { bounds = (0, 0, 10, 2), title = \"a\", command = 1, hotKey = 70000 }", "outside 0..65535"},
        {"A = TSignInputLine { bounds = (0, 0, 5, 1), maxLen = 3, fillTriple = 2 }", "outside 0..1"},
        {"A = TAdvancingDigitInputLine { bounds = (0, 0, 5, 1), maxLen = 2, role = 300 }", "outside 0..255"},
        {"A = TPanel { bounds = (0, 0, 5, 1), passDown = true }", "unknown field 'passDown'"},
        {"A = TDialog { bounds = (0, 0, 30, 8), views = [TNoDataListBox { bounds = (0, 0, 5, 5), scrollBar = \"x\" }] }",
         "no view of the group is named x"},
        {"A = TFrameColorText { bounds = (0, 0, 5, 1) }", "needs the field 'text'"},
    };
    for (const Case& c : cases) {
        // A new file for each case keeps a failed compilation from affecting the next.
        TResourceFile rez(std::make_unique<TMemoryStream>());
        try {
            CompileRezText(c.text, "prova.rez", rez);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const TRezError& e) {
            EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
        }
    }
}

}  // namespace
