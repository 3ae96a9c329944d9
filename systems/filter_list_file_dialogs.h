// The file dialogs of the filter lists: "Registra Filtri" in the kind's directory, with the question
// before an older file is replaced, and "Scegli il file". They fill the hooks of the condition floor
// (conditions/filter_list_files.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"

bool CreateFilterListFileDialog(TGame game, uint16_t kind, std::string& path);
bool OpenFilterListFileDialog(TGame game, uint16_t kind, std::string& path);
