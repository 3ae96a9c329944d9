// The football clubs of the team drop-down lists.
#include "systems/club_list.h"

#include <array>
#include <string>

#include "ui/combo_list.h"

namespace {

// Keeps the club names in one constant table, which ClubNames() lends out as it is and
// BuildClubList() copies, cut to a field's width, into a new list. The array's size is written
// out: a name beyond 128 does not compile until it is raised, and a size above the number of names
// leaves empty ones at the end.
constexpr std::array<std::string_view, 128> clubNames = {
    "ACIREALE",     "ALBINOLEFFE",  "ALESSANDRIA", "ALZANO",       "ANCONA",       "AREZZO",      "ASCOLI",
    "ASTREA",       "ATALANTA",     "ATL.CATANIA", "AVELLINO",     "BARACCA LUGO", "BARI",        "BATTIPAGLIES",
    "BENEVENTO",    "BIELLESE",     "BOLOGNA",     "BORGOSESIA",   "BRESCELLO",    "BRESCIA",     "C.DI SANGRO",
    "CAGLIARI",     "CARPI",        "CARRARESE",   "CASARANO",     "CASTEL S.P.T", "CASTROVILLAR", "CATANIA",
    "CATANZARO",    "CAVESE",       "CESENA",      "CHIETI",       "CHIEVO",       "CITTADELLA",  "COMO",
    "COSENZA",      "CREMAPERGO",   "CREMONESE",   "CROTONE",      "EMPOLI",       "F.ANDRIA",    "FAENZA",
    "FANO",         "FERMANA",      "FIORENTINA",  "FIORENZUOLA",  "FOGGIA",       "FROSINONE",   "GENOA",
    "GIORGIONE",    "GIUGLIANO",    "GIULIANOVA",  "GUALDO",       "GUBBIO",       "INTER",       "JUVE STABIA",
    "JUVENTUS",     "JUVET.GELA",   "L'AQUILA",    "LAZIO",        "LECCE",        "LECCO",       "LIVORNO",
    "LODIGIANI",    "LUCCHESE",     "LUMEZZANE",   "MACERATESE",   "MANTOVA",      "MARSALA",     "MESSINA",
    "MESTRE",       "MILAN",        "MODENA",      "MONTEVARCHI",  "MONZA",        "NAPOLI",      "NARDO'",
    "NOCERINA",     "NOVARA",       "PADOVA",      "PALERMO",      "PARMA",        "PERUGIA",     "PESCARA",
    "PIACENZA",     "PISA",         "PISTOIESE",   "PONTEDERA",    "PRATO",        "PRO SESTO",   "PRO VERCELLI",
    "PROPATRIA",    "RAVENNA",      "REGGIANA",    "REGGINA",      "RIMINI",       "ROMA",        "SALERNITANA",
    "SAMPDORIA",    "SANDONA'",     "SANREMESE",   "SARONNO",      "SASSARI T.",   "SASSUOLO",    "SAVOIA",
    "SIENA",        "SORA",         "SPAL",        "SPEZIA",       "TEMPIO",       "TERAMO",      "TERNANA",
    "TORINO",       "TRAPANI",      "TRENTO",      "TREVISO",      "TRICASE",      "TRIESTINA",   "TURRIS",
    "UDINESE",      "VARESE",       "VENEZIA",     "VERONA",       "VIAREGGIO",    "VICENZA",     "VIS PESARO",
    "VITERBESE",    "VOGHERA",
};

// Leaves room for 150 - 128 = 22 more names.
constexpr int kListLimit = 150;
constexpr int kListDelta = 5;

}  // namespace

std::span<const std::string_view> ClubNames()
{
    // The table and its literals last for the whole run, so the span stays valid and the caller
    // frees nothing.
    return clubNames;
}

std::unique_ptr<TComboItems> BuildClubList(size_t width)
{
    // Each call makes a separate list, owned by the caller.
    auto list = std::make_unique<TComboItems>(kListLimit, kListDelta);
    // With width 10, "PRO VERCELLI" goes in as "PRO VERCEL"; a name shorter than width goes in
    // whole, as substr stops at its end.
    for (std::string_view name : clubNames) list->InsertStr(name.substr(0, width));
    return list;
}
