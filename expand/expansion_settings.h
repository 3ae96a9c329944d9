// Each game's expansion and reduction settings: the records the settings dialogs exchange and the
// configuration file keeps (18 and 20 bytes, field by field), and how the run reads them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conditions/short_string.h"
#include "core/game.h"

constexpr size_t ExpansionSettingsRecordSize = 18;
constexpr size_t ReductionSettingsRecordSize = 20;

struct TExpansionSettingsRecord {
    // The option word of the run (ExpansionOptionBits).
    uint16_t ExpansionOptions = 0;
    // The most 21000-byte blocks of buffered columns.
    TShortString<7> BlockLimit;
    // The shares of "Costo per Quota Lire".
    TShortString<7> ShareCount;
};

struct TReductionSettingsRecord {
    // The guarantee: the errors allowed; for Lotto 0..4 (cinquina .. ambata).
    uint16_t AllowedErrors = 0;
    // Its low byte switches the neighbour refinement; for Enalotto the mode 0, 1 or 2.
    uint16_t NeighbourRefinement = 0;
    TShortString<2> StartNeed;
    TShortString<5> Tries;
    TShortString<3> Coverage;
    TShortString<2> SecondTolerance;
};

void EncodeExpansionSettings(const TExpansionSettingsRecord& record, std::span<uint8_t, ExpansionSettingsRecordSize> out);
TExpansionSettingsRecord DecodeExpansionSettings(std::span<const uint8_t, ExpansionSettingsRecordSize> in);
void EncodeReductionSettings(const TReductionSettingsRecord& record, std::span<uint8_t, ReductionSettingsRecordSize> out);
TReductionSettingsRecord DecodeReductionSettings(std::span<const uint8_t, ReductionSettingsRecordSize> in);

// The number a settings text stands for: the text is cut before its first blank (when the blank is
// not its first character), then read as a decimal number; a text that is no number reads as 0, a
// number past 65535 as 65535.
uint16_t SettingsNumber(std::string_view text);
// The shares of a record: 0 counts as 1, 256 and more as 255.
uint16_t ShareCountOf(const TExpansionSettingsRecord& record);
uint16_t BlockLimitOf(const TExpansionSettingsRecord& record);

// The game's records as the program keeps them (the run records' stored form, which the
// configuration file reads and writes). Games 1..6.
TExpansionSettingsRecord ExpansionSettings(TGame game);
void StoreExpansionSettings(TGame game, const TExpansionSettingsRecord& record);
TReductionSettingsRecord ReductionSettings(TGame game);
void StoreReductionSettings(TGame game, const TReductionSettingsRecord& record);

// The stored option word (ExpansionOptionBits); 0 for no game.
uint16_t ExpansionOptions(TGame game);
void SetExpansionOptions(TGame game, uint16_t options);

// The option word one run follows, read once from the stored word as the run begins (the fast run
// keeps only its reduction bit, commands 156 and 226 add theirs for the run). A bit that the run's
// checks take out or put in (a reduction refused for a system of one column, the analysis that
// Totogol's merging needs) changes the run's word and, in a full run, the stored word too: the user
// finds it so in the settings afterwards.
class TRunOptions {
public:
    TRunOptions(TGame game, uint16_t word, bool changesKept) : game_(game), word_(word), changesKept_(changesKept) {}

    uint16_t Word() const { return word_; }
    bool Has(uint16_t bit) const { return (word_ & bit) != 0; }
    void Drop(uint16_t bits);
    void Add(uint16_t bits);

private:
    TGame game_;
    uint16_t word_;
    bool changesKept_;
};
