// The four tables of condition names (code page 437).
#include "conditions/condition_names.h"

#include <array>
#include <span>
#include <string_view>

#include "tv/codepage.h"

namespace {

// A condition number is turned into text here: each getter hands its own table to Named, which
// checks the range, converts the name to code page 437 and puts the outcome mark in front. An
// entry's place is its number less one, so inserting, removing or swapping entries changes which
// name a recorded number shows.
constexpr std::string_view names1X2[] = {
    "Pronostico",
    "Presenze Segni 1,X,2",
    "Formule C-P-D Segni 1,X,2",
    "Consecutività Segni 1,X,2",
    "Interruzioni Segni 1,X,2",
    "Simmetrie Segni 1,X,2",
    "Paralleli Segni 1,X,2",
    "Simmetrie+Paralleli Segni 1,X,2",
    "Convergenza Circolare Segni 1,X,2",
    "Ripetizioni Segni 1,X,2",
    "Numero Seq. Monot. Segni 1,X,2",
    "Lunghezza Seq. Monot. Segni 1,X,2",
    "Accoppiate Segni 1,X,2",
    "Terzine Segni 1,X,2",
    "Quartine Segni 1,X,2",
    "Colonne Filtro",
    "Colonne a Punti Squadra",
    "Colonne a Pesi",
    "Sequele Filtro",
    "Somma Percentuali Tecniche",
    "Somma Logaritmi Tecniche",
    "Presenze Segni B,V,S",
    "Formule C-P-D Segni B,V,S",
    "Consecutività Segni B,V,S",
    "Interruzioni Segni B,V,S",
    "Filtri Futuro",
    "Filtri Section",
    "Accoppiate Totip",
    "Terzine Enalotto",
    "Quote di Vincita 1a Categoria",
    "Quote di Vincita 2a Categoria",
    "Link",
    "Link Incrociati",
    "Recuperi",
};

// A number has meaning only with its own table: "Recuperi" is 34 for 1X2, 27 here, 18 for Tris and
// 22 for Lotto and Enalotto.
constexpr std::string_view namesTotogol[] = {
    "Pronostico",
    "Posizioni",
    "Formule Pari e Dispari",
    "Pari e Dispari per Posizioni",
    "Interruzioni Pari e Dispari",
    "Consecutività Pari e Dispari",
    "Convergenza Circolare Pari e Dispari",
    "Intervalli Condizionati",
    "Somme Ammesse",
    "Somme Escluse",
    "Resti",
    "Distanza Minima",
    "Distanza Massima",
    "Distanza Globale",
    "Distanze Esatte",
    "Consecutivi",
    "Consec. Esatte",
    "Interruzioni",
    "Simmetrie",
    "Paralleli",
    "Simmetrie+Paralleli",
    "Combinazioni Escluse",
    "Somma Percentuali",
    "Colonne Filtro",
    "Link",
    "Link Incrociati",
    "Recuperi",
};

constexpr std::string_view namesTris[] = {
    "Pronostico",
    "Piazzati",
    "Pari e Dispari",
    "Crescenti e Decrescenti",
    "Intervalli Condizionati",
    "Somme Ammesse",
    "Somme Escluse",
    "Prodotti Ammessi",
    "Resti",
    "Distanza Minima",
    "Distanza Media",
    "Distanza Massima",
    "Tris Escluse",
    "Colonne Filtro",
    "Somma Percentuali",
    "Link",
    "Link Incrociati",
    "Recuperi",
    "Vincite Multiple",
};

constexpr std::string_view namesLottoEnalotto[] = {
    "Pronostico",
    "Pari e Dispari",
    "Pari e Dispari Consecutivi",
    "Interruzioni Pari e Dispari",
    "Bianchi e Neri",
    "Intervalli Condizionati",
    "Somme Ammesse",
    "Resti",
    "Distanza Minima",
    "Distanza Massima",
    "Distanza Globale",
    "Combinazioni Escluse",
    "Numeri Consecutivi",
    "Interruzioni",
    "Simmetrie",
    "Paralleli",
    "Posizioni",
    "Colonne Filtro",
    "Somma Percentuali",
    "Link",
    "Link Incrociati",
    "Recuperi",
};

// Stops the build when an entry is lost or added. Two swapped entries keep the count and pass
// unnoticed.
static_assert(std::size(names1X2) == 34 && std::size(namesTotogol) == 27 && std::size(namesTris) == 19 &&
              std::size(namesLottoEnalotto) == 22);

std::string Named(std::span<const std::string_view> names, uint8_t number, uint8_t outcome)
{
    // Numbers start at 1, so 0 must be turned away before the subtraction below, which would index
    // in front of the table. For 1X2, 34 is the last number accepted and 35 gives an empty string.
    if (number < 1 || number > names.size()) return {};
    const std::string name = Utf8ToCp437(names[number - 1]);
    // The leading std::string makes the whole chain a string concatenation. Number 2 of the 1X2
    // table with outcome 1 gives character 1, then " OK Presenze Segni 1,X,2". An outcome such as
    // 2 or 255 matches neither test and leaves the name unmarked.
    if (outcome == 1) return std::string(1, '\x01') + " OK " + name;
    if (outcome == 0) return std::string(1, '\x02') + " ERRORE " + name;
    return name;
}

}  // namespace

std::string GetConditionName1X2(uint8_t number, uint8_t outcome)
{
    return Named(names1X2, number, outcome);
}

std::string GetConditionNameTotogol(uint8_t number, uint8_t outcome)
{
    return Named(namesTotogol, number, outcome);
}

std::string GetConditionNameTris(uint8_t number, uint8_t outcome)
{
    return Named(namesTris, number, outcome);
}

std::string GetConditionNameLottoEnalotto(uint8_t number, uint8_t outcome)
{
    return Named(namesLottoEnalotto, number, outcome);
}
