// The hooks of the filter-list file dialogs and the names of the files.
#include "conditions/filter_list_files.h"
#include <algorithm>

std::string FilterListExtension(TGame game, uint16_t kind)
{
    // The game number becomes a single character, so the extension is right only while GameNumber
    // gives 0 to 9.
    const char digit = char('0' + GameNumber(game));
    switch (kind) {
    // A column file carries no game digit, so its extension is the same for each game.
    case FilterListKindColumnFile: return ".SCH";
    case FilterListKindSequences: return std::string(".SF") + digit;
    case FilterListKindPoints: return std::string(".PF") + digit;
    case FilterListKindWeights: return std::string(".EF") + digit;
    default: return std::string(".CF") + digit;
    }
}

TFilterListFileHooks& FilterListFiles()
{
    static TFilterListFileHooks hooks;
    return hooks;
}

std::string FilterListCreateErrorMessage(const std::string& name)
{
    return "Non posso creare il file " + name;
}

const char* const FilterListLoadErrorMessage = "Non posso caricare il file scelto.";

void SortPairedLetters(std::string& a, std::string& b)
{
    // Neighbours out of order change places with their letters, until a pass changes nothing.
    for (bool swapped = true; swapped && a.size() >= 2;) {
        swapped = false;
        // Equal characters are not exchanged, so equal digits keep their letters in the order they
        // came and the passes come to an end.
        for (size_t i = 0; i + 1 < a.size(); ++i)
            if (uint8_t(a[i]) > uint8_t(a[i + 1])) {
                std::swap(a[i], a[i + 1]);
                // B may be shorter than A; a pair that reaches past its end changes places in A
                // alone.
                if (i + 1 < b.size())
                    std::swap(b[i], b[i + 1]);
                swapped = true;
            }
    }
}

void MergePresenceTexts(const std::string& plain, const std::string& withLevel, const std::string& letters,
                        size_t width, std::string& digits, std::string& levelLetters)
{
    digits = (plain + withLevel).substr(0, width);
    levelLetters = letters;
    // Letters belong to the last digits, so the spaces go in front: "257" with "AB" gets one
    // space, which puts A under 5 and B under 7.
    if (levelLetters.size() < digits.size())
        levelLetters.insert(0, digits.size() - levelLetters.size(), ' ');
    SortPairedLetters(digits, levelLetters);
    levelLetters.resize(std::min(levelLetters.size(), width));
}
