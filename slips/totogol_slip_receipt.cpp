// What the Totogol drivers share: the test of a box in a column, the downloaded marks of the
// dot-matrix printers, and for the receipt pages the boxes in play and the fixed matches.
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"

namespace {

constexpr char NinePinMark[] = "\x1B&\x00>>\x8B\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
// a round-ended bar, 15 columns
constexpr char TwentyFourPinMark[] =
    "\x1B&\x00>>\x00\x0F\x00"
    "\x3F\xFC\x00\x3F\xFC\x00\x3F\xFC\x00\x3F\xFC\x00"
    "\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00\xFF\xFF\x00"
    "\x3F\xFC\x00\x3F\xFC\x00\x3F\xFC\x00\x3F\xFC\x00";

}  // namespace

const std::string_view TotogolNinePinMark(NinePinMark, sizeof NinePinMark - 1);
const std::string_view TotogolTwentyFourPinMark(TwentyFourPinMark, sizeof TwentyFourPinMark - 1);

bool TotogolBoxMarked(int column, int box)
{
    for (int k = 1; k <= int(SlipCellsPerColumn); ++k)
        if (SlipPrint().Cell(column, k) == box) return true;
    return false;
}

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
