// The column listing command (PrintColumnListing): a column file chosen in a directory (or given),
// the copies and the slips to list asked in "DgStampaTabulato", the system report printed first when
// asked, then the listing straight on the game's listing port or as one spool file queued once a copy.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"

class TColumnFileReader;

// The data record of "DgStampaTabulato" (22 bytes): Copies string[3], FirstSlip string[7], LastSlip
// string[7], Options (bit 0 the report first and no heading, bit 1 page breaks).
constexpr size_t ListingDialogRecordSize = 22;
struct TListingDialogRecord {
    std::string Copies;
    std::string FirstSlip;
    std::string LastSlip;
    uint16_t Options = 2;

    static TListingDialogRecord Decode(const std::array<uint8_t, ListingDialogRecordSize>& bytes);
    std::array<uint8_t, ListingDialogRecordSize> Encode() const;
};
enum : uint16_t { loReportFirst = 1, loPageBreaks = 2 };

// The first wrong answer of the record for a file of slipCount slips, as the user is told it; empty
// when copies, first and last slip are all right.
std::string ListingAnswerProblem(const TListingDialogRecord& record, int32_t slipCount);

// Commands 208, 209, 3113, 3114 (fileGiven false: the user chooses files matching nameOrMask in dir, one
// after the other, until the chooser is cancelled) and the immediate reduced systems (fileGiven: the
// file nameOrMask of dir, never with the report first). reportFirst is only the dialog's first value
// and is not used: the dialog starts with page breaks on and the report off.
void PrintColumnListing(const std::string& dir, const std::string& nameOrMask, bool reportFirst, bool compact,
                        bool fileGiven);

// The listing of the reader's open file, its trailer checked, named name (base name and extension):
// the dialog, then the report and the copies on their route. False when the dialog was cancelled (the
// command ends).
bool ListOpenColumnFile(TColumnFileReader& reader, const std::string& name, bool compact, bool fileGiven);
