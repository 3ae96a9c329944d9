// The driver in use.
#include "tv/driver.h"

namespace {
TDriver* currentDriver = nullptr;
}

TDriver* CurrentDriver()
{
    return currentDriver;
}

void SetDriver(TDriver* driver)
{
    currentDriver = driver;
}
