// Speaker and waits.
#include "tv/sound.h"

#include <chrono>
#include <thread>

#include "tv/driver.h"

namespace {
// Passes a beep to the current driver when there is one, and puts the calling thread to sleep for
// a delay unless this flag has been cleared.
bool delaysEnabled = true;
}

void Beep()
{
    if (TDriver* d = CurrentDriver()) d->Beep();
}

void Sound(uint16_t) {}

void NoSound() {}

void Delay(unsigned milliseconds)
{
    if (delaysEnabled && milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetDelaysEnabled(bool enabled)
{
    delaysEnabled = enabled;
}

bool DelaysEnabled()
{
    return delaysEnabled;
}
