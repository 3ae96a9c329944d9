// Placeholder until the gadgets are built: the mouse, video-mode, reminder and saver dialogs belong
// to them and do nothing yet.
#include "app/desk_application.h"

void TDeskApplication::EditMouseOptions() {}
void TDeskApplication::EditVideoMode() {}
void TDeskApplication::AddReminder() {}
void TDeskApplication::EditScreenSaver() {}
