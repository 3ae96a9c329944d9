// Gives every condition kind of Enalotto and Lotto its editor, check and counter of Links and levels,
// the filter columns their list object, and the family its summary.
#pragma once

void RegisterNumberGamesEditors();
