// The receipt texts of the slip printing.
#include "slips/receipt_texts.h"

TReceiptTexts& ReceiptTexts()
{
    static TReceiptTexts texts;
    return texts;
}

void BlankReceiptTexts()
{
    TReceiptTexts& texts = ReceiptTexts();
    texts.SystemLabel = " ";
    for (auto& line : texts.TextLines)
        line = " ";
}
