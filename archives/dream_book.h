// The dream-book search (command 3211): a phrase looked up in SMORFIA.DAT, the dream book that comes
// with the program, first whole and then word by word, and the lines found shown in a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// DreamBookFile: beside the executable.
inline constexpr const char* DreamBookFileName = "SMORFIA.DAT";
std::string DreamBookPath();

// The lines of the dream book (each cut to 255 characters), or an empty list with the reason told
// once: "Non riesco a trovare il file SMORFIA.DAT" or "Errore in lettura del file SMORFIA.DAT" (the lines
// read before a read error are kept).
struct TDreamBook {
    std::vector<std::string> Lines;
    bool Opened = false;
};
TDreamBook ReadDreamBook(const std::string& path);

// SearchDreamBookWord: the keyword line of the word framed by two lines of 43 dashes (the first short
// line that holds the word between blanks), then every longer line that holds it, in file order; true
// when something was added.
bool SearchDreamBookWord(const TDreamBook& book, std::string_view word, std::vector<std::string>& results);

// SearchDreamBook's search without its windows: the whole phrase first and, when nothing is found,
// each word of more than two letters that is not a stop word, until stopAsked answers true.
std::vector<std::string> DreamBookSearchLines(const TDreamBook& book, std::string_view phrase,
                                              const std::function<bool()>& stopAsked = {});

// SearchDreamBook: the search with its notice, then the results window or "Nessuna espressione trovata".
void SearchDreamBook(const std::string& phrase);

// Command 3211: the dialog, shown again after each search with the phrase as typed, until Annulla.
void ExecDreamBookDialog();
