// The registration of the Tris editors.
#include "editors/tris_editors.h"

#include "editors/forecast_tris_editor.h"
#include "editors/tris_excluded_editors.h"
#include "editors/tris_filter_columns_editor.h"
#include "editors/tris_interval_editors.h"
#include "editors/tris_pattern_editors.h"
#include "editors/tris_summary_editor.h"

// Brings the Tris editors into the framework with one registration call per group; the calls pass
// nothing to each other and no state is kept here.
void RegisterTrisEditors()
{
    RegisterForecastTrisEditor();
    RegisterTrisPatternEditors();
    RegisterTrisIntervalEditors();
    RegisterTrisExcludedEditors();
    RegisterTrisFilterColumnsEditor();
    RegisterTrisSummaryEditor();
}
