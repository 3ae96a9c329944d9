// The per-game condition stores as the start and the end of the program handle them.
#pragma once

void ClearConditionStates(int game);
void CreateConditionObjects(int game);
void DisposeConditionObjects(int game);
