// The text form of a Lotto or Enalotto column file, as the coupon window edits it: one line per
// column with its numbers separated by blanks; and the column file rebuilt from such a text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/number_sets.h"

struct TCouponLineFault {
    enum TKind { NotANumber, OutOfRange, TooManyNumbers };
    int Line = 0;      // from 1
    TKind Kind = NotANumber;
    std::string Item;  // the item refused (not for TooManyNumbers)
};

struct TCouponText {
    std::vector<NumberSetWords> Records;
    std::vector<TCouponLineFault> Faults;
};

// A line without digits is passed over; any other line is one column. Its items are the runs between
// single blanks (an empty item, from two blanks in a row, counts for nothing); each must be a whole
// number 1..90, repeated numbers count once, and a column holds at most 10 numbers. A line that breaks
// a rule is a fault and gives no record.
TCouponText ParseCouponText(std::string_view text);

// The message of the first fault, and how many lines are faulty.
std::string CouponFaultMessage(const TCouponText& parsed);

// Reads the text file textPath and writes the column file of the same name with the extension SCH:
// one 12-byte record per column, then the count and the flags word 1. The column file is replaced
// only when every line is sound and the new file is complete; otherwise message tells why and the
// old file stays as it was.
bool RebuildColumnFileFromText(const std::string& textPath, std::string& message);
