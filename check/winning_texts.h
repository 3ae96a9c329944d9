// What the checks share of the winning data's texts: the horses and drawn numbers typed as digits,
// the row labels of the Totip placings and the names of the Lotto wheels.
#pragma once

#include <string>

// A number typed as digits only (at least one, at most four); false for any other text.
bool DigitsValue(const std::string& text, int& value);
// The value, or 0 (which matches nothing) for a text that is not digits.
int DigitsOrZero(const std::string& text);

// The short form of the Totip row labels, " 1ª CORSA ( 1º Arr. )" .. " 6ª CORSA ( 2º Arr. )" for rows
// 1..12 (code page 437), as the check windows write them.
const std::string& TotipShortRowLabel(int row);
// "Bari" .. "Venezia" for wheels 0..9.
const char* LottoWheelName(int wheel);
