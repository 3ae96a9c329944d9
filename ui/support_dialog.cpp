// The technical-support box.
#include "ui/support_dialog.h"

#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/resources.h"

// Loads the dialog resource and runs it through the application, giving up ownership; without an
// application nothing happens.
void ExecSupportDialog()
{
    if (TProgram::Application) TProgram::Application->ExecuteDialog(LoadResource<TDialog>("DgAssistenzaTecnica").release(), nullptr);
}
