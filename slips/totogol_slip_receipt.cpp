// What the Totogol receipt pages share: the boxes in play and whether the fixed matches are named.
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"

int TotogolBoxesInPlayCount()
{
    int n = 0;
    for (uint8_t b : SlipPrint().PrintedBoxUnion) n += b != 0;
    return n;
}

std::string TotogolBoxesInPlayLine(int line)
{
    static constexpr int First[6] = {1, 7, 13, 19, 26, 33};
    if (line < 1 || line > 5) return {};
    std::string text;
    for (int box = First[line - 1]; box < First[line]; ++box) {
        if (!SlipPrint().PrintedBoxUnion[size_t(box - 1)]) continue;
        if (box < 10) text += ' ';
        text += std::to_string(box) + ' ';
    }
    return text;
}

bool TotogolFixedLineShown()
{
    const std::string line4 = ReceiptLine(4);
    return !line4.empty() && line4 != " ";
}
