// Filling the listing's hook: the column listing of the game menus and of the immediate reduced
// systems.
#pragma once

void FillListingHooks();
