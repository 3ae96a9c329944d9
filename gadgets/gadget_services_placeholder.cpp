// Placeholder until the gadgets are built: no agenda, no companion programs.
#include "gadgets/gadget_services.h"

void OpenAgenda() {}

void RunCompanionProgram(int, const std::string&) {}
