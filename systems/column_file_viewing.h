// Viewing a column file on screen: the slip grids of Totocalcio, Totip and Totogol, the ticket and
// slip lines of Tris, Lotto and Enalotto.
#pragma once

#include <string>

// Commands 207 (the columns directory) and 3112 (the ready-systems directory): Dir empty stands for
// the game's columns directory. Without Direct, the user chooses files matching the mask Name, one
// after the other, until the chooser is cancelled; with Direct, Name is the file shown.
void ViewColumnFile(const std::string& dir, const std::string& name, bool direct);

// Shows the file open on ColumnFileStream (its trailer checked): the viewer window or the list.
void ShowOpenColumnFile(const std::string& title);
