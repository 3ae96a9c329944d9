// Placeholder until the help window is joined to the program: help shows nothing yet.
#include "app/help_commands.h"

void RegisterHelpFileTypes() {}

void ShowHelp(uint16_t) {}

void ShowHelpTopic(uint16_t) {}
