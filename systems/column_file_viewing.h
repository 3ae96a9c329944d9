// Viewing a column file on screen: the slip grids of Totocalcio, Totip and Totogol, the ticket and
// slip lines of Tris, Lotto and Enalotto.
#pragma once

#include <string>

class TColumnFileReader;

// Command 207 (Dir empty: the game's columns directory, Name "*.SCH"), and the immediate reduced
// systems (Direct, the file they wrote). Without Direct, the user chooses files matching the mask
// Name, one after the other, until the chooser is cancelled; with Direct, Name is the file shown. A
// directory that is not set or not there is reported and nothing is shown.
void ViewColumnFile(const std::string& dir, const std::string& name, bool direct);
// Command 3112: the same in the game's ready-systems directory.
void ViewReadySystemsColumnFile();

// Shows the reader's open file (its trailer checked): the viewer window or the list.
void ShowOpenColumnFile(TColumnFileReader& reader, const std::string& title);
