// Placeholder until the condition editors convert the percentages: nothing is converted yet.
#include "editors/percentage_conversions.h"

void ConvertPercentagesTotogol() {}
void ConvertTechnicalPercentagesTris() {}
void ConvertTechnicalPercentagesLottoEnalotto() {}
