// The Lotto tools into the hook tables at start: the number groups of the forecast and of the Lotto
// filter columns, the stake progression and the dream book of the condition menus.
#pragma once

// After the analysis has filled the condition menus' windows: the tools take theirs and leave the
// others to what was there.
void FillLottoToolHooks();
