// The forecast states of the games.
#include "editors/forecast_state.h"

TForecastStates& ForecastStates()
{
    static TForecastStates states;
    return states;
}
