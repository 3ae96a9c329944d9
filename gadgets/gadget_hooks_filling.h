// The desk gadgets' share of the hook tables, and the start of their units (the calculator's stream
// types, the music player, the serial link layer with its driver).
#pragma once

void FillGadgetHooks();
