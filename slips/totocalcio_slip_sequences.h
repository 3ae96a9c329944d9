// What the Totocalcio slip drivers share: the label of a slip, the columns of the slip just read, the
// order of the slip loop that every Totocalcio driver keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "slips/slip_driver_run.h"

using TTotocalcioCells = std::array<uint8_t, 13>;

// The file's name, "/", the slip's number, " di ", the slips of the file, "/", the slip's cost.
std::string TotocalcioSlipLabel(int32_t n);
// The columns of the slip just read, thirteen sign sets each.
std::vector<TTotocalcioCells> SlipColumns();
// The Totocalcio drivers test a batch of receipts before they show the slip, and leave the progress
// window closed in such a batch.
TSlipLoopOptions TotocalcioLoopOptions();
// Whether the receipt page follows the slips: the whole file was printed and the system type is set.
bool TotocalcioReceiptDue(const TSlipLoopResult& loop);
