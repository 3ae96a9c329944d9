// Which byte a configuration file was scrambled with: the program's own, or that of another
// installation, told from the length bytes of the texts the user typed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The key under which the typed texts of the file (heading lines, saver lines, shop numbers, prices,
// directories, the spooler's interval) mostly have lengths within their fields, and the most of
// them are printable and the most directories look like paths; the program's own key when it is
// among the best. None when no key, or more than one other key, fits, and for a file that is not
// scrambled.
std::optional<uint8_t> RecogniseConfigScrambleKey(std::span<const uint8_t> file);
