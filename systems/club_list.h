// The football clubs offered by the drop-down lists of the team fields in the Totocalcio and Totogol
// weekly-data dialogs.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

class TComboItems;

// The names as the program knows them, at most 12 characters each, upper case. Bring the league up to
// date here.
std::span<const std::string_view> ClubNames();

// The list of one dialog: every name cut to width characters (12 for Totocalcio, 10 for Totogol), in
// the list's sorted order (limit 150, delta 5, no duplicates).
std::unique_ptr<TComboItems> BuildClubList(size_t width);
