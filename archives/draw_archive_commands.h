// The upkeep of the draw archives: command 6001 enters a new draw of Enalotto or Lotto or changes a
// stored one, command 6337 removes the last draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archives/archive_records.h"
#include "core/game.h"

void UpdateEnalottoArchive();
void UpdateLottoArchive();
void DeleteLastDraw();

constexpr size_t DrawDateRecordSize = 11;         // "DgAggiorna1EnaLotto": the date, string[10]
constexpr size_t EnalottoNumbersRecordSize = 21;  // "DgAggiorna2Enalotto": 7 string[2], the jolly last
constexpr size_t LottoNumbersRecordSize = 150;    // "DgAggiorna2Lotto": 50 string[2], wheel by wheel

// The numbers typed into the number dialog (7 for Enalotto, 50 for Lotto) into the record's numbers,
// or the fault to tell: every Enalotto number 1..90 and all seven different; each Lotto wheel five
// different numbers of 1..90, or all five empty for a wheel without a draw.
struct TDrawNumbersCheck {
    std::array<uint8_t, 50> Numbers{};
    std::string Message;
    bool Valid() const { return Message.empty(); }
};
TDrawNumbersCheck CheckDrawNumbers(TGame game, const std::vector<std::string>& texts);

// "( 1234a - 56a del 1998 )".
std::string DrawNumberingText(uint16_t drawNumber, uint16_t drawOfYear, uint16_t year);
