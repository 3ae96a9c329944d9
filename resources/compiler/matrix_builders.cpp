// The builder of the matrix grid editor.
#include "resources/compiler/matrix_builders.h"

#include "reduce/matrix_editor_form.h"
#include "resources/compiler/rez_builder.h"
#include "resources/compiler/view_builders.h"
#include "tv/dialog.h"

namespace {

// The editor as the compiler writes it: a dialog and the views the editor names, in the editor's form.
class TMatrixEditorForm : public TDialog, public TMatrixEditorViews {
public:
    using TDialog::TDialog;
    void Store(TStream& s) const override
    {
        TDialog::Store(s);
        StoreViews(s);
    }
};

}  // namespace

void RegisterMatrixRezBuilders()
{
    if (AlreadyRegistered<RegisterMatrixRezBuilders>())
        return;
    RegisterWriterType<TMatrixEditorForm>(MatrixEditorStreamType);
    RegisterRezBuilder("TMatrixEditorDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        std::unique_ptr<TMatrixEditorForm> d = BuildRezDialog<TMatrixEditorForm>(n);
        for (TView* v : d->Subviews())
            if (auto* strip = dynamic_cast<TGroup*>(v)) d->InputStrip = strip;
        if (!d->InputStrip) throw TRezError(n.Pos(), "the matrix editor needs its input strip (a TGroup)");
        return d;
    });
}
