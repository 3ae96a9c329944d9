// Placeholder until the system commands are built: none of them does anything yet.
#include "systems/system_menu_commands.h"

void NewBetSystem() {}
void LoadBetSystem(const std::string&) {}
void SaveBetSystemAs(const std::string&) {}
void RenameBetSystem() {}
void ResetBetSystem() {}
void ExecCommentDialog(int) {}
