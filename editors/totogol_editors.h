// Every editor of the Totogol conditions: the forecast, the row, interval and check-box kinds, the
// filter columns and the summary, given to the condition framework.
#pragma once

void RegisterTotogolEditors();
