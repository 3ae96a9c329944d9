// Every editor of the Tris conditions, given to the framework as the application starts.
#pragma once

// The forecast, the thirteen kinds with a dialog of their own, the filter columns and the summary.
void RegisterTrisEditors();
