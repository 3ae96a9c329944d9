// The copy of the screen that F9 takes and Shift-F9 shows again until a key is pressed.
#pragma once

void SaveScreenImage();
void RestoreScreenImage();
void ShowSavedScreen();
