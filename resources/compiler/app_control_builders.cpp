// Builders of the program's shared controls and base dialogs.
#include "resources/compiler/app_control_builders.h"

#include "resources/compiler/standard_builders.h"
#include "resources/compiler/view_builders.h"
#include "tv/scroll_bar.h"
#include "tv/validator.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/compact_check_boxes.h"
#include "ui/base_dialogs.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/field_input_lines.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/game_choice_dialog.h"
#include "ui/lotto_tool_dialogs.h"
#include "ui/print_list_dialog.h"
#include "ui/studies_dialog.h"
#include "ui/message_status_line.h"
#include "ui/no_data_list_box.h"
#include "ui/option_check_boxes.h"
#include "ui/panel.h"
#include "ui/shared_control_types.h"
#include "ui/sign_input_line.h"
#include "ui/special_input_lines.h"
#include "ui/string_collections.h"

namespace {

// Turns parsed source nodes of the program's own controls and dialogs into C++ objects that the
// compiler can then write to the resource file. The templates below serve families of types whose
// constructors take the same arguments, and the registration function ties each type name to its
// builder. A builder reads the constructor's arguments from the node, makes the object, and leaves
// the remaining fields to the shared view helpers. Each field present in the source has to be read
// on the way, because BuildRezObject calls CheckAllUsed afterwards and rejects a field that no
// accessor asked for.
constexpr int64_t kWord = 65535;

// Last step for a view whose constructor has run: ApplyViewFields reads the remaining fields from
// the node into it, then ownership passes to the caller under the base type that TRezBuilder
// returns.
template <class T>
std::unique_ptr<TStreamable> Finish(TRezNode& n, std::unique_ptr<T> view)
{
    ApplyViewFields(n, *view);
    return view;
}

// The fields every input line takes after its own constructor's.
template <class T>
std::unique_ptr<TStreamable> FinishLine(TRezNode& n, std::unique_ptr<T> line)
{
    // Has comes first because Field throws for a missing field, and the validator is optional. A
    // source value of nil is accepted too: BuildRezObjectAs then gives null, and null reaches
    // SetValidator. After release() nothing in this function owns the validator.
    if (n.Has("validator")) line->SetValidator(BuildRezObjectAs<TValidator>(n.Field("validator"), "a validator").release());
    return Finish(n, std::move(line));
}

// The field is required. Both 0 and 256 stop the build with an error, so the conversion to int
// cannot change the value.
int MaxLen(TRezNode& n)
{
    return int(n.Number("maxLen", 1, 255));
}

// For input lines whose constructor takes only bounds and length. C++ may evaluate the two reads
// in either order, which affects only the error reported when both fields are bad.
template <class T>
std::unique_ptr<TStreamable> BuildLine(TRezNode& n)
{
    return FinishLine(n, std::make_unique<T>(n.Rect("bounds"), MaxLen(n)));
}

// Here the first two reads go into locals, which fixes their order: with several bad fields the
// error is about bounds first, then maxLen, then noRepeat.
template <class T>
std::unique_ptr<TStreamable> BuildUniqueLine(TRezNode& n)
{
    TRect bounds = n.Rect("bounds");
    int maxLen = MaxLen(n);
    return FinishLine(n, std::make_unique<T>(bounds, maxLen, n.Bool("noRepeat", false)));
}

// A missing role gives 0. The range check runs before the cast, so the value fits in uint8_t: 255
// passes unchanged and 256 is an error instead of wrapping to 0.
template <class T>
std::unique_ptr<TStreamable> BuildDigitLine(TRezNode& n)
{
    TRect bounds = n.Rect("bounds");
    int maxLen = MaxLen(n);
    return FinishLine(n, std::make_unique<T>(bounds, maxLen, uint8_t(n.Number("role", 0, 255, 0))));
}

// The constructor takes two bools side by side, fillTriple and then noRepeat. Swapping them would
// still compile, so keep this order when changing the call.
template <class T>
std::unique_ptr<TStreamable> BuildSignLine(TRezNode& n)
{
    TRect bounds = n.Rect("bounds");
    int maxLen = MaxLen(n);
    bool fillTriple = n.Bool("fillTriple", false);
    return FinishLine(n, std::make_unique<T>(bounds, maxLen, fillTriple, n.Bool("noRepeat", false)));
}

// The text is required, though it may be empty. One longer than 65535 characters is an error; it
// is not cut to fit.
template <class T>
std::unique_ptr<TStreamable> BuildText(TRezNode& n)
{
    TRect bounds = n.Rect("bounds");
    return Finish(n, std::make_unique<T>(bounds, n.Text("text", 65535)));
}

}  // namespace

void RegisterAppControlRezBuilders()
{
    // RegisterRezBuilder throws std::logic_error for a name it already holds, so a repeated call
    // has to leave before the first registration below.
    if (AlreadyRegistered<RegisterAppControlRezBuilders>())
        return;
    // A builder only makes the object. Writing it also needs its type to be known to the streams,
    // which is a separate registration.
    RegisterSharedControlTypes();

    RegisterRezBuilder("TClickButton", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        TRect bounds = n.Rect("bounds");
        std::string title = n.Text("title", 80);
        auto command = uint16_t(n.Number("command", 0, kWord));
        auto flags = uint8_t(n.Flags("flags", bfNormal));
        // The hot key is the only number here with a default: without the field it is 0, while a
        // missing command is an error.
        return Finish(n, std::make_unique<TClickButton>(bounds, title, command, flags, uint16_t(n.Number("hotKey", 0, kWord, 0))));
    });
    RegisterRezBuilder("TArrowRadioButtons", [](TRezNode& n) { return BuildRezCluster<TArrowRadioButtons>(n); });
    RegisterRezBuilder("TArrowCheckBoxes", [](TRezNode& n) { return BuildRezCluster<TArrowCheckBoxes>(n); });
    RegisterRezBuilder("TSpaceStepCheckBoxes", [](TRezNode& n) { return BuildRezCluster<TSpaceStepCheckBoxes>(n); });
    RegisterRezBuilder("TCompactCheckBoxes", [](TRezNode& n) { return BuildRezCluster<TCompactCheckBoxes>(n); });
    RegisterRezBuilder("TOptionCheckBoxes", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        TRect bounds = n.Rect("bounds");
        std::vector<std::string> items = n.Texts("items", 255);
        std::vector<uint8_t> bits;
        // Each entry is a bit position, not a mask: 3 stands for the fourth bit, and 16 is refused
        // because positions end at 15. RezNumber also accepts a registered symbol in place of the
        // number.
        for (const TRezValue& v : n.List("bits")) bits.push_back(uint8_t(RezNumber(v, 0, 15)));
        // The two lists run in parallel, so three items with two bits stop the build. The test has
        // to come before the call below, which moves both vectors away.
        if (bits.size() != items.size()) throw TRezError(n.Pos(), "one bit for every item");
        return Finish(n, std::make_unique<TOptionCheckBoxes>(bounds, std::move(items), std::move(bits)));
    });
    RegisterRezBuilder("TArrowMultiCheckBoxes", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        TRect bounds = n.Rect("bounds");
        std::vector<std::string> items = n.Texts("items", 255);
        auto selRange = uint8_t(n.Number("selRange", 2, 255));
        auto flags = uint16_t(n.Number("flags", 0, kWord));
        // Moving items and reading states happen in the same call, but they touch different
        // objects, so the order in which the arguments are evaluated does not matter.
        return Finish(n, std::make_unique<TArrowMultiCheckBoxes>(bounds, std::move(items), selRange, flags, n.Text("states", 255)));
    });
    RegisterRezBuilder("TPanel", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        TRect bounds = n.Rect("bounds");
        auto p = std::make_unique<TPanel>(bounds, n.Bool("passDownToOwner", false));
        // Finish is not used because the panel is still needed after its own fields are applied:
        // the views nested in the source are inserted into it before it is returned.
        ApplyViewFields(n, *p);
        InsertRezViews(n, *p);
        return p;
    });
    // These dialogs read no fields of their own here, so the generic dialog builder serves them
    // all. A dialog that keeps pointers to its subviews needs a builder of its own, as in
    // condition_builders.cpp.
    RegisterRezBuilder("TClearableDialog", [](TRezNode& n) { return BuildRezDialog<TClearableDialog>(n); });
    RegisterRezBuilder("TChangeTrackingDialog", [](TRezNode& n) { return BuildRezDialog<TChangeTrackingDialog>(n); });
    RegisterRezBuilder("TForecastToolsDialog", [](TRezNode& n) { return BuildRezDialog<TForecastToolsDialog>(n); });
    RegisterRezBuilder("TStudiesDialog", [](TRezNode& n) { return BuildRezDialog<TStudiesDialog>(n); });
    RegisterRezBuilder("TGameChoiceDialog", [](TRezNode& n) { return BuildRezDialog<TGameChoiceDialog>(n); });
    RegisterRezBuilder("TNumberPickerDialog", [](TRezNode& n) { return BuildRezDialog<TNumberPickerDialog>(n); });
    RegisterRezBuilder("TStakeProgressionDialog", [](TRezNode& n) { return BuildRezDialog<TStakeProgressionDialog>(n); });
    RegisterRezBuilder("TDreamBookDialog", [](TRezNode& n) { return BuildRezDialog<TDreamBookDialog>(n); });
    RegisterRezBuilder("TPrintListDialog", [](TRezNode& n) { return BuildRezDialog<TPrintListDialog>(n); });

    // The template is chosen by the constructor's signature. A line type that requires a further
    // argument does not compile with BuildLine and belongs with one of the groups below.
    RegisterRezBuilder("TArrowInputLine", [](TRezNode& n) { return BuildLine<TArrowInputLine>(n); });
    RegisterRezBuilder("TFieldInputLine", [](TRezNode& n) { return BuildLine<TFieldInputLine>(n); });
    RegisterRezBuilder("TFieldInputLineAlt", [](TRezNode& n) { return BuildLine<TFieldInputLineAlt>(n); });
    RegisterRezBuilder("TSignLetterInputLine", [](TRezNode& n) { return BuildLine<TSignLetterInputLine>(n); });
    RegisterRezBuilder("TDigitOrNInputLine", [](TRezNode& n) { return BuildLine<TDigitOrNInputLine>(n); });
    RegisterRezBuilder("TLinkInputLine", [](TRezNode& n) { return BuildLine<TLinkInputLine>(n); });
    RegisterRezBuilder("THorseSignInputLine", [](TRezNode& n) { return BuildLine<THorseSignInputLine>(n); });
    RegisterRezBuilder("TAdviceLetterInputLine", [](TRezNode& n) { return BuildLine<TAdviceLetterInputLine>(n); });
    RegisterRezBuilder("TAdviceLetterInputLineAlt", [](TRezNode& n) { return BuildLine<TAdviceLetterInputLineAlt>(n); });
    RegisterRezBuilder("TMaskedInputLine", [](TRezNode& n) { return BuildLine<TMaskedInputLine>(n); });
    RegisterRezBuilder("TForecastInputLine", [](TRezNode& n) { return BuildLine<TForecastInputLine>(n); });
    RegisterRezBuilder("TForecastInputLineAlt", [](TRezNode& n) { return BuildLine<TForecastInputLineAlt>(n); });
    RegisterRezBuilder("TAdviceSignInputLine", [](TRezNode& n) { return BuildLine<TAdviceSignInputLine>(n); });
    RegisterRezBuilder("TUniqueCharInputLine", [](TRezNode& n) { return BuildUniqueLine<TUniqueCharInputLine>(n); });
    RegisterRezBuilder("TUniqueCharInputLineAlt", [](TRezNode& n) { return BuildUniqueLine<TUniqueCharInputLineAlt>(n); });
    RegisterRezBuilder("TAdviceInputLine", [](TRezNode& n) { return BuildUniqueLine<TAdviceInputLine>(n); });
    RegisterRezBuilder("TAdviceInputLineAlt", [](TRezNode& n) { return BuildUniqueLine<TAdviceInputLineAlt>(n); });
    RegisterRezBuilder("TAdvancingDigitInputLine", [](TRezNode& n) { return BuildDigitLine<TAdvancingDigitInputLine>(n); });
    RegisterRezBuilder("TAdvancingDigitInputLineAlt",
                       [](TRezNode& n) { return BuildDigitLine<TAdvancingDigitInputLineAlt>(n); });
    RegisterRezBuilder("TSignInputLine", [](TRezNode& n) { return BuildSignLine<TSignInputLine>(n); });
    RegisterRezBuilder("TSignInputLineAlt", [](TRezNode& n) { return BuildSignLine<TSignInputLineAlt>(n); });

    RegisterRezBuilder("TNoDataListBox", [](TRezNode& n) { return BuildRezListBox<TNoDataListBox>(n); });
    RegisterRezBuilder("TDescendingStringCollection",
                       [](TRezNode& n) { return BuildRezStrings<TDescendingStringCollection>(n, 255); });
    RegisterRezBuilder("TMessageStatusLine", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        TRect bounds = n.Rect("bounds");
        auto s = std::make_unique<TMessageStatusLine>(bounds, BuildRezStatusDefs(n));
        // This is set on the object directly, not through the constructor, and must happen before
        // Finish, which takes the pointer away from s.
        s->RedrawPending = n.Bool("redrawPending", false);
        return Finish(n, std::move(s));
    });
    RegisterRezBuilder("TFrameColorText", [](TRezNode& n) { return BuildText<TFrameColorText>(n); });
    RegisterRezBuilder("TScrollColorText", [](TRezNode& n) { return BuildText<TScrollColorText>(n); });
    RegisterRezBuilder("TButtonColorText", [](TRezNode& n) { return BuildText<TButtonColorText>(n); });
}
