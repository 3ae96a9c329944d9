// The editors' default dialogs.
#include "tv/editor_dialogs.h"

#include <memory>

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"

// Builds the find, replace and save-as dialogs in code and installs them as the starting values of
// the editors' hooks; messages go to MessageBox. Each default function fills a dialog from its
// argument with AddField and AddButtons, then hands it to Run, which executes it modally on the
// desktop. The argument is written only after an answer other than cmCancel, so a cancelled dialog
// leaves the caller's values alone. The dialog is held until the function returns, because the
// input lines and check boxes are read after Run.
TEditorMessageBox EditorMessageBoxHook = MessageBox;
TEditorFindDialog EditorFindDialogHook = DefaultFindDialog;
TEditorReplaceDialog EditorReplaceDialogHook = DefaultReplaceDialog;
TEditorSaveAsDialog EditorSaveAsHook = DefaultSaveAsDialog;

namespace {

// The longest file name the save dialog takes.
constexpr int kMaxFileName = 255;

// Uses two rows: the label at y, the input line at y + 1. The text is cut to maxLen bytes before
// it goes in, and the returned line is for reading the answer later.
TInputLine* AddField(TDialog* d, int y, int width, const char* label, int maxLen, const std::string& text)
{
    auto* line = new TInputLine(TRect(3, y + 1, width - 4, y + 2), maxLen);
    line->Data = text.substr(0, size_t(maxLen));
    d->Insert(new TLabel(TRect(2, y, width - 4, y + 1), Utf8ToCp437(label), line));
    d->Insert(line);
    return line;
}

void AddButtons(TDialog* d, int y)
{
    // The pair spans 25 columns and is centred: for a width of 40, x is 8, giving buttons at 8..18
    // and 21..33.
    int x = d->Size.x / 2 - 12;
    d->Insert(new TButton(TRect(x, y, x + 10, y + 2), "O~K~", cmOK, bfDefault));
    d->Insert(new TButton(TRect(x + 13, y, x + 25, y + 2), "Annulla", cmCancel, bfNormal));
}

uint16_t Run(TDialog* d)
{
    d->Options |= ofCentered;
    // Inserting leaves the focus on a late control; this moves it round to the first field.
    d->SelectNext(false);
    // Without a desktop the answer is cmCancel, so callers change nothing.
    if (!TProgram::Desktop) return cmCancel;
    return TProgram::Desktop->ExecView(d);
}

}  // namespace

uint16_t DefaultFindDialog(TFindDialogRec& rec)
{
    constexpr int w = 40;
    std::unique_ptr<TDialog> d(new TDialog(TRect(0, 0, w, 12), "Trova"));
    TInputLine* find = AddField(d.get(), 2, w, "~T~esto da cercare", MaxFindLength, rec.Find);
    auto* options = new TCheckBoxes(TRect(3, 5, w - 4, 7), {"~M~aiuscole/minuscole"_cp, "~P~arole intere"_cp});
    // Box n stands for bit n, so the order of the labels must follow the ef values. The mask drops
    // bits that have no box: 0x13 becomes 0x03.
    options->Value = rec.Options & (efCaseSensitive | efWholeWordsOnly);
    d->Insert(options);
    AddButtons(d.get(), 9);
    uint16_t r = Run(d.get());
    if (r != cmCancel) {
        rec.Find = find->Data;
        rec.Options = uint16_t(options->Value);
    }
    return r;
}

uint16_t DefaultReplaceDialog(TReplaceDialogRec& rec)
{
    constexpr int w = 40;
    std::unique_ptr<TDialog> d(new TDialog(TRect(0, 0, w, 16), "Sostituisci"));
    TInputLine* find = AddField(d.get(), 2, w, "~T~esto da cercare", MaxFindLength, rec.Find);
    TInputLine* replace = AddField(d.get(), 5, w, "~N~uovo testo", MaxFindLength, rec.Replace);
    auto* options = new TCheckBoxes(TRect(3, 8, w - 4, 12), {"~M~aiuscole/minuscole"_cp, "~P~arole intere"_cp,
                                                             "~C~hiedi conferma"_cp, "~S~ostituisci tutto"_cp});
    // Four boxes here, bits 0 to 3; efDoReplace has none and is not in the options given back.
    options->Value = rec.Options & (efCaseSensitive | efWholeWordsOnly | efPromptOnReplace | efReplaceAll);
    d->Insert(options);
    AddButtons(d.get(), 13);
    uint16_t r = Run(d.get());
    if (r != cmCancel) {
        rec.Find = find->Data;
        rec.Replace = replace->Data;
        rec.Options = uint16_t(options->Value);
    }
    return r;
}

bool DefaultSaveAsDialog(std::string& fileName)
{
    constexpr int w = 50;
    std::unique_ptr<TDialog> d(new TDialog(TRect(0, 0, w, 8), "Salva come"));
    TInputLine* name = AddField(d.get(), 2, w, "~N~ome del file", kMaxFileName, fileName);
    AddButtons(d.get(), 5);
    uint16_t r = Run(d.get());
    // An empty name counts as giving up, and fileName keeps its old value.
    bool ok = r != cmCancel && !name->Data.empty();
    if (ok) fileName = name->Data;
    return ok;
}
