// Splitting a Totocalcio or Totip column file into 9, 27 or 81 column files: each column goes into
// exactly one part, chosen by two, three or four checks that reduce a weighted count of its signs
// modulo 3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/sign_columns.h"

class TColumnFileReader;

// The dialog's choice: 0 nine files, 1 twenty-seven, 2 eighty-one.
enum : uint16_t { splitNine = 0, splitTwentySeven = 1, splitEightyOne = 2 };

// One check: the positions whose sign 1 counts 2, whose X counts 1 and whose 2 counts 2.
struct TSplitCheck {
    uint16_t M1;
    uint16_t MX;
    uint16_t M2;
};

std::span<const TSplitCheck> SplitChecks(uint16_t kind);
int SplitPartCount(uint16_t kind);
// The column's class (0, 1 or 2) for a check.
int SplitCheckClass(const TSplitCheck& check, const SignMasks& column);
// The part (1..9, 1..27 or 1..81) of a column: the classes of the checks as the digits of a number in
// base 3, the first check the highest digit.
int SplitPartOf(uint16_t kind, const SignMasks& column);
// The part of every record (6 bytes each) in parts, one byte per record.
void SplitPartsOfRecords(uint16_t kind, const uint8_t* records, size_t count, uint8_t* parts);

// The name of part n of a source: the first 6 characters of its name without directory and
// extension, upper-cased, then n as two digits and ".SCH".
std::string SplitPartFileName(const std::string& sourcePath, int part);

// Command 5009.
void SplitColumnFile();

// The split of the reader's open column file (its trailer checked, not condensed) into the directory
// targetDir; the source's name gives the parts' names. Shows the progress windows on the desktop
// when there is one. False when nothing could be read.
bool SplitOpenColumnFile(TColumnFileReader& reader, uint16_t kind, const std::string& sourcePath,
                         const std::string& targetDir);
