// Placeholder until the desk commands are built: colours, mouse, video mode, change of directory,
// reminders and the saver settings do nothing yet.
#include "app/desk_application.h"

void TDeskApplication::EditColors() {}
void TDeskApplication::EditMouseOptions() {}
void TDeskApplication::EditVideoMode() {}
void TDeskApplication::ChangeDirectory() {}
void TDeskApplication::AddReminder() {}
void TDeskApplication::EditScreenSaver() {}
