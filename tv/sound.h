// The PC speaker's stand-in: beeps become the terminal bell, tones stay silent; the waits that pace
// the user remain (tests switch them off).
#pragma once

#include <cstdint>

void Beep();
void Sound(uint16_t hertz);
void NoSound();
void Delay(unsigned milliseconds);
void SetDelaysEnabled(bool enabled);
bool DelaysEnabled();
