// The condition names of the four families, alone and marked with the column test's outcome.
#include <gtest/gtest.h>

#include "conditions/condition_names.h"
#include "tv/codepage.h"

namespace {

// Outcome 0 puts byte 2 and ERRORE before the name, outcome 1 puts byte 1 and OK. The values 2 and
// 7 both give the bare name. The space after \x02 also ends the hex escape; without it the E would
// be read as another digit.
TEST(ConditionNames, OutcomeMarks)
{
    EXPECT_EQ(GetConditionNameTotogol(10, 0), "\x02 ERRORE Somme Escluse");
    EXPECT_EQ(GetConditionNameTotogol(10, 1), "\x01 OK Somme Escluse");
    EXPECT_EQ(GetConditionNameTotogol(10, 2), "Somme Escluse");
    EXPECT_EQ(GetConditionNameTotogol(10, 7), "Somme Escluse");
}

TEST(ConditionNames, TablesOfTheFourFamilies)
{
    struct Case {
        // One getter per family, so a single loop can check all four.
        std::string (*get)(uint8_t, uint8_t);
        uint8_t number;
        const char* name;
    };
    const Case cases[] = {
        {GetConditionName1X2, 1, "Pronostico"},
        {GetConditionName1X2, 4, "Consecutività Segni 1,X,2"},
        {GetConditionName1X2, 17, "Colonne a Punti Squadra"},
        {GetConditionName1X2, 29, "Terzine Enalotto"},
        {GetConditionName1X2, 34, "Recuperi"},
        {GetConditionNameTotogol, 6, "Consecutività Pari e Dispari"},
        {GetConditionNameTotogol, 17, "Consec. Esatte"},
        {GetConditionNameTotogol, 27, "Recuperi"},
        {GetConditionNameTris, 2, "Piazzati"},
        {GetConditionNameTris, 12, "Distanza Massima"},
        {GetConditionNameTris, 19, "Vincite Multiple"},
        {GetConditionNameLottoEnalotto, 3, "Pari e Dispari Consecutivi"},
        {GetConditionNameLottoEnalotto, 17, "Posizioni"},
        {GetConditionNameLottoEnalotto, 22, "Recuperi"},
    };
    // Outcome 2 asks for the unmarked name. The literals are UTF-8, where the accented letter
    // takes two bytes, so they are converted before comparing.
    for (const Case& c : cases) EXPECT_EQ(c.get(c.number, 2), Utf8ToCp437(c.name)) << c.name;
    // the accented letter is one character of the screen's code page
    EXPECT_EQ(GetConditionName1X2(4, 2)[12], '\x85');
    // Numbers outside a family's table give an empty string; with outcome 1, as for 23 below, no
    // OK mark is added either.
    EXPECT_EQ(GetConditionName1X2(35, 2), "");
    EXPECT_EQ(GetConditionNameTris(0, 2), "");
    EXPECT_EQ(GetConditionNameLottoEnalotto(23, 1), "");
}

}  // namespace
