// The Esc poll of long work.
#include "ui/esc_key_poll.h"

#include "tv/driver.h"
#include "tv/events.h"

// Takes waiting events off the driver until Esc turns up or none is left; events behind the Esc
// stay waiting.
bool EscKeyWaiting()
{
    TDriver* driver = CurrentDriver();
    if (!driver) return false;
    bool esc = false;
    TEvent e;
    while (!esc && driver->PollEvent(e, 0))
        if (e.What == evKeyDown && e.KeyCode == kbEsc) esc = true;
    return esc;
}
