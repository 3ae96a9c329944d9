// Placeholder until the Link dialogs are built: their commands do nothing yet.
#include "conditions/link_commands.h"

void RegisterLinkDialogTypes() {}
void RunRecoveryLevelsCommand() {}
void RunCrossedRecoveryLevelsCommand() {}
void RunLinksCommand() {}
void RunCrossLinksCommand() {}
