// The commands of the filter-column windows' buttons and the broadcast their edits send, the same in
// every game's window.
#pragma once

#include <cstdint>

enum : uint16_t {
    cmNextFilterColumn = 7001,
    cmPreviousFilterColumn = 230,
    cmGoToFilterColumn = 11001,
    cmEditFilterColumns = 11002,
    cmDeleteFilterColumn = 813,
    cmFilterWindowChanged = 900,  // broadcast to the owner, whose indicators redraw
};
