// The shared texts of the checks.
#include "check/winning_texts.h"

#include "tv/codepage.h"

// Checks typed digits and turns row and wheel numbers into fixed texts. DigitsOrZero rests on
// DigitsValue, which writes its result only after the whole text has passed.
bool DigitsValue(const std::string& text, int& value)
{
    // The limit of four characters keeps the value within 9999; leading zeros count too, so "0012"
    // gives 12 and "00012" is refused.
    if (text.empty() || text.size() > 4)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

int DigitsOrZero(const std::string& text)
{
    int v = 0;
    return DigitsValue(text, v) ? v : 0;
}

const std::string& TotipShortRowLabel(int row)
{
    static const std::string labels[12] = {
        " 1ª CORSA ( 1º Arr. )"_cp, " 1ª CORSA ( 2º Arr. )"_cp, " 2ª CORSA ( 1º Arr. )"_cp, " 2ª CORSA ( 2º Arr. )"_cp,
        " 3ª CORSA ( 1º Arr. )"_cp, " 3ª CORSA ( 2º Arr. )"_cp, " 4ª CORSA ( 1º Arr. )"_cp, " 4ª CORSA ( 2º Arr. )"_cp,
        " 5ª CORSA ( 1º Arr. )"_cp, " 5ª CORSA ( 2º Arr. )"_cp, " 6ª CORSA ( 1º Arr. )"_cp, " 6ª CORSA ( 2º Arr. )"_cp,
    };
    // Rows count from 1: row 3 reads index 2, the first placing of race 2.
    return labels[(row - 1) % 12];
}

const char* LottoWheelName(int wheel)
{
    static const char* const names[10] = {"Bari",   "Cagliari", "Firenze", "Genova", "Milano",
                                          "Napoli", "Palermo",  "Roma",    "Torino", "Venezia"};
    return names[wheel % 10];
}
