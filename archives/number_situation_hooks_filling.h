// The number searches and the studies of the draw archives into their hooks.
#pragma once

void FillNumberSituationHooks();
