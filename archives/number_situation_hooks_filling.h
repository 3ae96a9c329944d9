// The number searches of the draw archives into their hooks.
#pragma once

void FillNumberSituationHooks();
