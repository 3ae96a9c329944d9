// Placeholder until the Tris editors are built: the Tris dialogs show no race header or horse grid yet.
#include "conditions/condition_dialog_parts.h"

void InsertRaceHeaderTris(TGroup&) {}
void InsertHorseGridTris(TGroup&) {}
