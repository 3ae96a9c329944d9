// Store then Load of every shared control and base dialog: the type numbers, the fields of each form,
// the Alt variants writing exactly their base's form, and a loaded dialog that works.
#include <gtest/gtest.h>

#include <typeindex>

#include "tests/ui/dialog_driver.h"
#include "tv/collections.h"
#include "tv/frame.h"
#include "tv/framework_types.h"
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
#include "ui/forecast_tools_dialog.h"
#include "ui/game_choice_dialog.h"
#include "ui/option_check_boxes.h"
#include "ui/print_list_dialog.h"
#include "ui/studies_dialog.h"
#include "ui/panel.h"
#include "ui/shared_control_types.h"
#include "ui/sign_input_line.h"
#include "ui/string_collections.h"

namespace {

// Each test that uses the streams calls this first, so it can run alone or in any order. When they
// run together in one process, the framework's registrations are repeated as well.
void RegisterAll()
{
    RegisterObjects();
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterValidate();
    RegisterSharedControlTypes();
    RegisterSharedControlTypes();  // a second call registers nothing twice
}

// The bytes begin with the object's two-byte type number, followed by its fields. A failed write
// is reported here, but the bytes are still returned and the test goes on.
std::vector<uint8_t> Stored(const TStreamable* obj)
{
    TMemoryStream s;
    s.Put(obj);
    EXPECT_EQ(s.Status, stOk);
    return s.Data();
}

// The position check catches a Load that reads less than its Store wrote, which the status alone
// might not show. The result can be null, so callers test it before use.
template <class T>
std::unique_ptr<T> Loaded(const std::vector<uint8_t>& bytes)
{
    TMemoryStream s(bytes);
    std::unique_ptr<T> obj = s.GetAs<T>();
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(s.GetPos(), int32_t(bytes.size()));
    return obj;
}

TEST(SharedControlTypes, TheirNumbers)
{
    RegisterAll();
    const std::pair<std::type_index, uint16_t> numbers[] = {
        {typeid(TMessageStatusLine), 204},          {typeid(TScrollColorText), 201},
        {typeid(TFrameColorText), 203},             {typeid(TButtonColorText), 202},
        {typeid(TArrowInputLine), 205},             {typeid(TClickButton), 206},
        {typeid(TArrowRadioButtons), 207},          {typeid(TArrowCheckBoxes), 208},
        {typeid(TSpaceStepCheckBoxes), 210},        {typeid(TArrowMultiCheckBoxes), 211},
        {typeid(TPanel), 209},                      {typeid(TClearableDialog), 214},
        {typeid(TChangeTrackingDialog), 221},       {typeid(TFieldInputLine), 215},
        {typeid(TFieldInputLineAlt), 216},          {typeid(TAdvancingDigitInputLine), 217},
        {typeid(TAdvancingDigitInputLineAlt), 218}, {typeid(TSignInputLine), 219},
        {typeid(TSignInputLineAlt), 220},           {typeid(TDescendingStringCollection), 222},
        {typeid(TNoDataListBox), 223},              {typeid(TSignLetterInputLine), 226},
        {typeid(TDigitOrNInputLine), 227},          {typeid(TAdviceLetterInputLine), 229},
        {typeid(TLinkInputLine), 228},
        {typeid(TAdviceLetterInputLineAlt), 230},   {typeid(THorseSignInputLine), 107},
        {typeid(TOptionCheckBoxes), 232},           {typeid(TPrintListDialog), 231},
        {typeid(TGameChoiceDialog), 1122},          {typeid(TStudiesDialog), 1121},
        {typeid(TForecastToolsDialog), 1123},       {typeid(TNumberPickerDialog), 1302},
    };
    // Looked up both ways, by type and by number: two types given the same number would each find
    // a record by type, but the number could lead back to only one of them.
    for (const auto& [type, number] : numbers) {
        const TStreamRec* rec = FindStreamType(type);
        ASSERT_NE(rec, nullptr) << type.name();
        EXPECT_EQ(rec->ObjType, number) << type.name();
        EXPECT_EQ(FindStreamType(number)->Type, type);
    }
}

// A change-tracking dialog holding one of every view type, the fields of each set away from their
// defaults.
std::unique_ptr<TChangeTrackingDialog> MakeEveryView()
{
    auto d = std::make_unique<TChangeTrackingDialog>(TRect(0, 0, 78, 22), "Tutto");
    d->Modified = true;
    d->Insert(new TFrameColorText(TRect(1, 1, 10, 2), "Cornice"));
    d->Insert(new TScrollColorText(TRect(11, 1, 20, 2), "Barra"));
    d->Insert(new TButtonColorText(TRect(21, 1, 30, 2), "Scelto"));
    auto* arrow = new TArrowInputLine(TRect(1, 2, 10, 3), 8);
    arrow->Data = "RIGA";
    arrow->SetValidator(new TFilterValidator(TCharSet("ABGIR")));
    d->Insert(arrow);
    d->Insert(new TClickButton(TRect(11, 2, 21, 4), "~V~ai", 300, bfDefault | bfBroadcast, kbAltV));
    auto* radio = new TArrowRadioButtons(TRect(1, 4, 10, 6), {"~U~no", "~D~ue"});
    radio->Value = 1;
    d->Insert(radio);
    d->Insert(new TArrowCheckBoxes(TRect(11, 4, 20, 6), {"A", "B"}));
    auto* step = new TSpaceStepCheckBoxes(TRect(21, 4, 30, 6), {"C", "D"});
    step->Value = 2;
    d->Insert(step);
    // Three states, one character of " XY" for each. Two bits per box can tell four values apart,
    // so three fit.
    d->Insert(new TArrowMultiCheckBoxes(TRect(31, 4, 40, 6), {"E", "F"}, 3, cfTwoBits, " XY"));
    auto* panel = new TPanel(TRect(1, 7, 40, 12), true);
    panel->Insert(new TFieldInputLine(TRect(0, 0, 4, 1), 2));
    panel->Insert(new TFieldInputLineAlt(TRect(4, 0, 8, 1), 2));
    panel->Insert(new TAdvancingDigitInputLine(TRect(0, 1, 4, 2), 2, 1));
    panel->Insert(new TAdvancingDigitInputLineAlt(TRect(4, 1, 8, 2), 2, 3));
    // The two sign fields get opposite flags, true and false against false and true, so a flag
    // that is lost or always loaded with one value shows up in one of them.
    panel->Insert(new TSignInputLine(TRect(0, 2, 4, 3), 3, true, false));
    panel->Insert(new TSignInputLineAlt(TRect(4, 2, 8, 3), 3, false, true));
    panel->Insert(new TSignLetterInputLine(TRect(0, 3, 4, 4), 3));
    panel->Insert(new TDigitOrNInputLine(TRect(4, 3, 8, 4), 3));
    panel->Insert(new TAdviceLetterInputLine(TRect(8, 3, 12, 4), 1));
    panel->Insert(new TAdviceLetterInputLineAlt(TRect(12, 3, 16, 4), 1));
    d->Insert(panel);
    // The bar is made first because the box's constructor takes it, but it is inserted after the
    // box. In the stream the box thus comes before the bar it points to, and loading has to join
    // them again.
    auto* bar = new TScrollBar(TRect(60, 2, 61, 10));
    auto* box = new TNoDataListBox(TRect(45, 2, 60, 10), 1, bar);
    auto* names = new TDescendingStringCollection(10, 5);
    names->InsertStr("ASTI");
    names->InsertStr("ROMA");
    box->NewList(names);
    d->Insert(box);
    d->Insert(bar);
    d->Insert(new TMessageStatusLine(TRect(0, 20, 78, 21), new TStatusDef(0, 0xFFFF, new TStatusItem("~F1~ Aiuto", kbF1, cmHelp))));
    // First() is the view inserted last, here the status line. The cast is unchecked, so these two
    // lines must stay together with no other insertion between them.
    static_cast<TMessageStatusLine*>(d->First())->RedrawPending = true;
    d->SelectNext(false);
    return d;
}

// The views of a group in insertion order, without a window's frame.
std::vector<TView*> Views(const TGroup* g)
{
    // The frame is a subview too, and counting it would shift every index of a dialog's views by
    // one. A panel has no frame, so nothing is left out there.
    std::vector<TView*> views;
    for (TView* v : g->Subviews())
        if (!dynamic_cast<TFrame*>(v)) views.push_back(v);
    return views;
}

// Null means either an index past the end or a view of another type, so a view lost or out of
// place makes the caller's check fail.
template <class T>
T* Nth(const TGroup* g, size_t i)
{
    std::vector<TView*> views = Views(g);
    return i < views.size() ? dynamic_cast<T*>(views[i]) : nullptr;
}

TEST(SharedControlTypes, EveryViewMakesTheTripWithItsFields)
{
    RegisterAll();
    TTestScreen t;
    std::unique_ptr<TChangeTrackingDialog> d = MakeEveryView();
    // the list shown belongs to whoever gave it to the box
    std::unique_ptr<TCollection> shown(Nth<TNoDataListBox>(d.get(), 10)->List);
    std::vector<uint8_t> bytes = Stored(d.get());
    std::unique_ptr<TChangeTrackingDialog> back = Loaded<TChangeTrackingDialog>(bytes);
    ASSERT_NE(back, nullptr);
    // Comparing the bytes covers every field that is stored, but it cannot see one that both Store
    // and Load leave out. The checks of single fields below are there for that.
    EXPECT_EQ(Stored(back.get()), bytes);  // nothing lost and nothing added

    EXPECT_TRUE(back->Modified);
    ASSERT_EQ(back->Subviews().size(), d->Subviews().size());
    // typeid on the references gives the exact class, where a dynamic_cast would also accept a
    // derived one. The index here counts the frame, unlike the one Nth takes.
    for (size_t i = 0; i < d->Subviews().size(); ++i) {
        const TView& a = *d->Subviews()[i];
        const TView& b = *back->Subviews()[i];
        EXPECT_EQ(std::type_index(typeid(a)), std::type_index(typeid(b))) << i;
    }
    auto* button = Nth<TClickButton>(back.get(), 4);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->HotKey, kbAltV);
    EXPECT_EQ(button->Title, "~V~ai");
    EXPECT_EQ(button->Flags, bfDefault | bfBroadcast);
    EXPECT_TRUE(Nth<TArrowRadioButtons>(back.get(), 5)->Options & ofFramed);
    EXPECT_EQ(Nth<TSpaceStepCheckBoxes>(back.get(), 7)->Value, 2u);
    EXPECT_EQ(Nth<TArrowMultiCheckBoxes>(back.get(), 8)->States, " XY");

    auto* panel = Nth<TPanel>(back.get(), 9);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->PassDownToOwner);
    ASSERT_EQ(panel->Subviews().size(), 10u);
    EXPECT_EQ(Nth<TAdvancingDigitInputLine>(panel, 2)->Role, 1);
    EXPECT_EQ(Nth<TAdvancingDigitInputLineAlt>(panel, 3)->Role, 3);
    auto* sign = Nth<TSignInputLine>(panel, 4);
    EXPECT_TRUE(sign->FillTriple);
    EXPECT_FALSE(sign->NoRepeat);
    auto* signAlt = Nth<TSignInputLineAlt>(panel, 5);
    EXPECT_FALSE(signAlt->FillTriple);
    EXPECT_TRUE(signAlt->NoRepeat);

    auto* box = Nth<TNoDataListBox>(back.get(), 10);
    ASSERT_NE(box, nullptr);
    // The link must lead to the bar loaded with this dialog, not merely to some bar.
    EXPECT_EQ(box->VScrollBar, Nth<TScrollBar>(back.get(), 11));
    auto* names = dynamic_cast<TDescendingStringCollection*>(box->List);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Str(0), "ROMA");
    // BARI belongs between ROMA and ASTI, hence place 1. It is inserted after loading to show that
    // the order still governs new strings, not just those that were stored.
    names->InsertStr("BARI");  // still descending after the trip
    EXPECT_EQ(names->Str(1), "BARI");

    auto* status = Nth<TMessageStatusLine>(back.get(), 12);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->RedrawPending);
    EXPECT_EQ(Nth<TArrowInputLine>(back.get(), 3)->Data, "RIGA");

    // the other collection kinds stay out of the streams
    EXPECT_EQ(FindStreamType(typeid(TUnsortedStringCollection)), nullptr);
    EXPECT_EQ(FindStreamType(typeid(TColumnSortCollection)), nullptr);
}

TEST(SharedControlTypes, TheAltVariantsWriteTheirBasesForm)
{
    RegisterAll();
    // The first two bytes are the type number, the one part in which a variant and its base must
    // differ. Whatever follows is compared byte for byte, so each pair is built with the same
    // bounds, length and arguments.
    auto withoutNumber = [](const TStreamable* obj) {
        std::vector<uint8_t> b = Stored(obj);
        return std::vector<uint8_t>(b.begin() + 2, b.end());
    };
    TRect r(3, 1, 9, 2);
    TFieldInputLine field(r, 2);
    TFieldInputLineAlt fieldAlt(r, 2);
    field.Data = fieldAlt.Data = "AB";
    EXPECT_EQ(withoutNumber(&fieldAlt), withoutNumber(&field));
    TAdvancingDigitInputLine digits(r, 2, 3);
    TAdvancingDigitInputLineAlt digitsAlt(r, 2, 3);
    EXPECT_EQ(withoutNumber(&digitsAlt), withoutNumber(&digits));
    TSignInputLine sign(r, 3, true, true);
    TSignInputLineAlt signAlt(r, 3, true, true);
    EXPECT_EQ(withoutNumber(&signAlt), withoutNumber(&sign));
    TAdviceLetterInputLine advice(r, 1);
    TAdviceLetterInputLineAlt adviceAlt(r, 1);
    EXPECT_EQ(withoutNumber(&adviceAlt), withoutNumber(&advice));
    // and the own fields follow the input line's form, in their order
    TInputLine plain(r, 3);
    std::vector<uint8_t> base = withoutNumber(&plain);
    std::vector<uint8_t> own = withoutNumber(&sign);
    // Each flag takes one byte after the input line's part, so the form grows by exactly 2. The
    // plain line has the same bounds and length 3 as the sign field, or the common part would not
    // match.
    ASSERT_EQ(own.size(), base.size() + 2);
    EXPECT_EQ(std::vector<uint8_t>(own.begin(), own.end() - 2), base);
    EXPECT_EQ(own[own.size() - 2], 1);
    EXPECT_EQ(own[own.size() - 1], 1);
    std::vector<uint8_t> role = withoutNumber(&digits);
    EXPECT_EQ(role.back(), 3);
}

TEST(SharedControlTypes, AClickButtonIsTheButtonsFormAndItsHotKey)
{
    RegisterAll();
    TButton plain(TRect(1, 1, 11, 3), "O~K~", cmOK, bfDefault);
    TClickButton click(TRect(1, 1, 11, 3), "O~K~", cmOK, bfDefault, kbAltK);
    std::vector<uint8_t> a = Stored(&plain), b = Stored(&click);
    // The click button's form is the button's plus two bytes at the end. Both type numbers are
    // left out of the comparison, and the hot key is cut from the longer form. The key is stored
    // low byte first: kbAltK, 0x2500, gives 0x00 and then 0x25.
    ASSERT_EQ(b.size(), a.size() + 2);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 2, b.end() - 2), std::vector<uint8_t>(a.begin() + 2, a.end()));
    EXPECT_EQ(b[b.size() - 2], 0x00);
    EXPECT_EQ(b[b.size() - 1], 0x25);
}

TEST(SharedControlTypes, ALoadedPanelWithTheFlagHandsDownToTheDialog)
{
    RegisterAll();
    TTestScreen t;
    std::vector<uint8_t> bytes;
    {
        // The dialog lives only in this block, so what is tested afterwards comes from the bytes
        // alone. The panel's last argument is the flag that lets it pass the Down key on to its
        // owner.
        TDialog d(TRect(0, 0, 40, 10), "Prova");
        auto* panel = new TPanel(TRect(2, 2, 20, 4), true);
        panel->Insert(new TFieldInputLine(TRect(0, 0, 5, 1), 2));
        panel->Insert(new TFieldInputLine(TRect(0, 1, 5, 2), 2));
        d.Insert(panel);
        d.Insert(new TClickButton(TRect(22, 2, 32, 4), "O~K~", cmOK, bfDefault, kbAltK));
        bytes = Stored(&d);
    }
    std::unique_ptr<TDialog> d = Loaded<TDialog>(bytes);
    ASSERT_NE(d, nullptr);
    auto* panel = Nth<TPanel>(d.get(), 0);
    ASSERT_NE(panel, nullptr);
    panel->Select();
    panel->Subviews()[0]->Select();
    // The desktop only borrows the dialog, which the unique_ptr owns. It must be taken out again
    // at the end of the test, before the pointer frees it.
    TProgram::Desktop->Insert(d.get());
    TEvent e;
    // The first Down moves from the panel's first field to its second. The second finds no further
    // field, so the panel leaves it to the dialog, which goes on to the button. The event is
    // filled anew each time because handling it clears it.
    for (int i = 0; i < 2; ++i) {
        e.What = evKeyDown;
        e.KeyCode = kbDown;
        d->HandleEvent(e);
    }
    EXPECT_EQ(d->Current, Nth<TClickButton>(d.get(), 1));
    // and the loaded fields still advance when full
    panel->Select();
    panel->Subviews()[0]->Select();
    for (char c : std::string("AB")) {
        e.What = evKeyDown;
        // A key code has the scan code in its high byte and the character in its low one: 'A' is
        // 0x41 and its scan code 0x1E, which makes 0x1E41. The field holds two characters, so the
        // B fills it and the focus moves to the second field.
        e.KeyCode = uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c));
        d->HandleEvent(e);
    }
    EXPECT_EQ(panel->Current, panel->Subviews()[1]);
    TProgram::Desktop->Delete(d.get());
}

}  // namespace
