// Registration of the shared controls and base dialogs.
#include "ui/shared_control_types.h"

#include "tv/stream.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/base_dialogs.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/compact_check_boxes.h"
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
#include "ui/sign_input_line.h"
#include "ui/special_input_lines.h"
#include "ui/string_collections.h"

// Ties the classes of the shared controls and base dialogs to stream numbers, by which a stream
// names the class to rebuild. It registers its own list first, then calls the functions that
// register the compact check boxes and the special input lines. It must run before a dialog
// holding one of these types is read from the resource file.
void RegisterSharedControlTypes()
{
    // The function itself is the template argument, which keeps this check apart from the one in
    // RegisterSpecialInputLineTypes.
    if (AlreadyRegistered<RegisterSharedControlTypes>())
        return;
    RegisterType<TMessageStatusLine>(204);
    RegisterType<TScrollColorText>(201);
    RegisterType<TFrameColorText>(203);
    RegisterType<TButtonColorText>(202);
    RegisterType<TArrowInputLine>(205);
    RegisterType<TClickButton>(206);
    RegisterType<TArrowRadioButtons>(207);
    RegisterType<TArrowCheckBoxes>(208);
    RegisterType<TSpaceStepCheckBoxes>(210);
    RegisterType<TArrowMultiCheckBoxes>(211);
    RegisterType<TPanel>(209);
    RegisterType<TClearableDialog>(214);
    RegisterType<TChangeTrackingDialog>(221);
    // This class adds no stored fields; the number alone makes a loaded dialog one that answers
    // cmPrintList.
    RegisterType<TPrintListDialog>(231);
    RegisterType<TGameChoiceDialog>(1122);
    RegisterType<TStudiesDialog>(1121);
    RegisterType<TForecastToolsDialog>(1123);
    RegisterType<TNumberPickerDialog>(1302);
    RegisterType<TStakeProgressionDialog>(9109);
    RegisterType<TDreamBookDialog>(9110);
    RegisterType<TFieldInputLine>(215);
    RegisterType<TFieldInputLineAlt>(216);
    RegisterType<TAdvancingDigitInputLine>(217);
    RegisterType<TAdvancingDigitInputLineAlt>(218);
    RegisterType<TSignInputLine>(219);
    // An Alt class stores the same data as its base and differs in its palette, so it needs a
    // number of its own to come back with the right colours.
    RegisterType<TSignInputLineAlt>(220);
    RegisterType<TDescendingStringCollection>(222);
    RegisterType<TNoDataListBox>(223);
    RegisterType<TSignLetterInputLine>(226);
    RegisterType<TDigitOrNInputLine>(227);
    // a number the table of registered types leaves free
    RegisterType<TLinkInputLine>(228);
    RegisterType<TAdviceLetterInputLine>(229);
    RegisterType<TAdviceLetterInputLineAlt>(230);
    RegisterType<TOptionCheckBoxes>(232);
    RegisterType<THorseSignInputLine>(107);
    RegisterCompactCheckBoxesType();
    RegisterSpecialInputLineTypes();
}
