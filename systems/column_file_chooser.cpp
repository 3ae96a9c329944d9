// The column-file chooser.
#include "systems/column_file_chooser.h"

#include "systems/column_file_dialog.h"
#include "tv/desktop.h"
#include "tv/program.h"

// Runs the file dialog for one mask and keeps the picked name in a static, where it stays until
// the next choice replaces it.
std::string& ChosenColumnFileName()
{
    static std::string name;
    return name;
}

bool ChooseColumnFile(const std::string& mask)
{
    TProgram* app = TProgram::Application;
    if (!app || !TProgram::Desktop) return false;
    auto* d = app->ValidView(new TColumnFileDialog(mask.substr(0, 8), "Scegli un File Colonne", "~N~ome",
                                                   fdOKButton | fdHelpButton | fdZoomButton, 100, 2385, 2386, 2387, 104));
    if (!d) return false;
    auto* dialog = static_cast<TColumnFileDialog*>(d);
    bool chosen = TProgram::Desktop->ExecView(dialog) != cmCancel;
    // Read before the delete, since GetFileName works on the dialog's own name line.
    if (chosen) ChosenColumnFileName() = dialog->GetFileName();
    delete dialog;
    return chosen;
}
