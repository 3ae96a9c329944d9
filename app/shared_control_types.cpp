// Registration of the shared controls and base dialogs.
#include "app/shared_control_types.h"

#include "app/advancing_digit_input_line.h"
#include "app/arrow_clusters.h"
#include "app/base_dialogs.h"
#include "app/click_button.h"
#include "app/color_texts.h"
#include "app/field_input_lines.h"
#include "app/forecast_tools_dialog.h"
#include "app/message_status_line.h"
#include "app/no_data_list_box.h"
#include "app/option_check_boxes.h"
#include "app/panel.h"
#include "app/sign_input_line.h"
#include "app/string_collections.h"
#include "tv/stream.h"

// Ties the shared controls and the base dialogs to their numbers in the type registry of the
// streams. A static flag lets the first call do the work and makes later calls return at once, so
// more than one place may ask for the registration. The calls are independent of each other and do
// not follow the order of the numbers.
void RegisterSharedControlTypes()
{
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call that came back here while they run would not start
    // them again.
    done = true;
    // A number may stand here only once. 212, 213, 224, 225 and 228 are not taken in this list.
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
    RegisterType<TForecastToolsDialog>(1123);
    RegisterType<TFieldInputLine>(215);
    RegisterType<TFieldInputLineAlt>(216);
    RegisterType<TAdvancingDigitInputLine>(217);
    RegisterType<TAdvancingDigitInputLineAlt>(218);
    RegisterType<TSignInputLine>(219);
    RegisterType<TSignInputLineAlt>(220);
    RegisterType<TDescendingStringCollection>(222);
    RegisterType<TNoDataListBox>(223);
    RegisterType<TSignLetterInputLine>(226);
    RegisterType<TDigitOrNInputLine>(227);
    RegisterType<TAdviceLetterInputLine>(229);
    RegisterType<TAdviceLetterInputLineAlt>(230);
    RegisterType<TOptionCheckBoxes>(231);
}
