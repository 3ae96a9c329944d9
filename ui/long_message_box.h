// The program's message box for a text that names a path or lists failures: as wide and as tall as
// the text needs (within the desktop), where the usual box of 40 x 9 would cut it.
#pragma once

#include <cstdint>
#include <string>

uint16_t LongMessageBox(const std::string& text, uint16_t options);
