// The builder of the matrix grid editor.
#include "resources/compiler/matrix_builders.h"

#include "reduce/matrix_editor_dialog.h"
#include "resources/compiler/rez_builder.h"
#include "resources/compiler/view_builders.h"

void RegisterMatrixRezBuilders()
{
    if (AlreadyRegistered<RegisterMatrixRezBuilders>())
        return;
    RegisterMatrixEditorTypes();
    RegisterRezBuilder("TMatrixEditorDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        std::unique_ptr<TMatrixEditorDialog> d = BuildRezDialog<TMatrixEditorDialog>(n);
        for (TView* v : d->Subviews())
            if (auto* strip = dynamic_cast<TGroup*>(v)) d->InputStrip = strip;
        if (!d->InputStrip) throw TRezError(n.Pos(), "the matrix editor needs its input strip (a TGroup)");
        return d;
    });
}
