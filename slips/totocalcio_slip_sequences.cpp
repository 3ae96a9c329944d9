// What the Totocalcio slip drivers share.
#include "slips/totocalcio_slip_sequences.h"

#include "slips/slip_print_state.h"

// Takes the label and the columns from the shared state behind SlipPrint(), so both describe the
// slip loaded there at the moment of the call, while the options and the receipt test serve the
// loop around it.
std::string TotocalcioSlipLabel(int32_t n)
{
    const TSlipPrintState& p = SlipPrint();
    return p.ColumnFileBaseName + "/" + std::to_string(n) + " di " + std::to_string(p.SlipCount) + "/" +
           std::to_string(p.SlipCost);
}

std::vector<TTotocalcioCells> SlipColumns()
{
    const TSlipPrintState& p = SlipPrint();
    // A negative count becomes zero before the cast, which would otherwise turn it into a huge
    // size.
    std::vector<TTotocalcioCells> columns(size_t(std::max(p.SlipColumnCount, 0)));
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t k = 0; k < 13; ++k) columns[c][k] = p.Cell(int(c + 1), int(k + 1));
    return columns;
}

TSlipLoopOptions TotocalcioLoopOptions()
{
    TSlipLoopOptions o;
    o.ReceiptsOnlyFirst = true;
    o.NoProgressWhenReceiptsOnly = true;
    return o;
}

bool TotocalcioReceiptDue(const TSlipLoopResult& loop)
{
    return loop.Completed && loop.ReceiptWanted && ReceiptLabelSet();
}
