// The number columns of a Lotto or Enalotto column file as an editable text: one line per column
// with its numbers in ascending order, each followed by a blank, written beside the column file with
// the extension TXT and opened in the coupon text window.
#pragma once

#include <string>

#include "core/number_sets.h"

// "3 15 16 90 " for a column of those numbers.
std::string NumberColumnTextLine(const NumberSetWords& words);

// Writes the text of the column file fileName (its records descrambled when the file is scrambled);
// false, after the message, when the file cannot be read or the text cannot be written.
bool ExportNumberColumns(const std::string& fileName);
// The text file that goes with a column file: its name with the extension TXT (an existing file of
// that name in another case is the one used).
std::string NumberTextFileName(const std::string& columnFileName);

// Command 5021.
void EditColumnFileAsText();
