// The hooks of the filter-list file dialogs and the names of the files.
#include "conditions/filter_list_files.h"

std::string FilterListExtension(TGame game, uint16_t kind)
{
    const char digit = char('0' + GameNumber(game));
    switch (kind) {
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
