// Builders of the shell's views.
#include "resources/compiler/shell_builders.h"

#include "resources/compiler/rez_builder.h"
#include "resources/compiler/view_builders.h"
#include "tv/statusline.h"
#include "ui/hint_status_line.h"

// Registers the shell's stream types and the builder of THintStatusLine, which reads bounds and
// status definitions, then redrawPending and the fields shared by views; a repeated call returns
// at once.
void RegisterShellRezBuilders()
{
    if (AlreadyRegistered<RegisterShellRezBuilders>())
        return;
    RegisterShellTypes();
    RegisterRezBuilder("THintStatusLine", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto line = std::make_unique<THintStatusLine>(n.Rect("bounds"), BuildRezStatusDefs(n));
        line->RedrawPending = n.Bool("redrawPending", false);
        ApplyViewFields(n, *line);
        return line;
    });
}
