// The forecast states of the games.
#include "core/forecast_state.h"

TForecastStates& ForecastStates()
{
    static TForecastStates states;
    return states;
}
