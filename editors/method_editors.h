// Gives the Futuro and Section methods, their limits and manual order, the Totip match pairs and
// the sign games' summary their editors, checks and Link counters, and puts their tests in place.
#pragma once

void RegisterMethodEditors();
