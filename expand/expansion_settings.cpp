// The expansion and reduction settings records and their stored form.
#include "expand/expansion_settings.h"

#include <algorithm>

#include "core/run_records.h"

namespace {

// Translates the settings between structs and fixed byte records, and reads and writes those
// records in the run records' tables, one entry per game. Words are stored low byte first, texts
// as a length byte followed by a fixed number of characters. The option word is also reached on
// its own, in the first two bytes of its record. TRunOptions changes its own copy of that word
// and, when told to keep changes, the stored one too.
void PutWord(uint8_t* out, uint16_t w)
{
    out[0] = uint8_t(w & 0xFF);
    out[1] = uint8_t(w >> 8);
}

uint16_t GetWord(const uint8_t* in)
{
    return uint16_t(in[0] | (in[1] << 8));
}

// Fills N + 1 bytes whatever the text's length, so a 7-character text put at offset 2 ends at 9
// and the next field starts at 10.
template <size_t N>
void PutText(uint8_t* out, const TShortString<N>& s)
{
    out[0] = s.Length;
    std::copy_n(reinterpret_cast<const uint8_t*>(s.Text), N, out + 1);
}

template <size_t N>
TShortString<N> GetText(const uint8_t* in)
{
    TShortString<N> s;
    // A stored length above N is cut to N, so a bad length byte can't make the read run into the
    // next field.
    s.Set(std::string_view(reinterpret_cast<const char*>(in + 1), std::min<size_t>(in[0], N)));
    return s;
}

// Guards both the table index and the use of RunRecords(): when it fails, the readers by game
// return an empty record or 0 and the writers do nothing.
bool ValidGame(TGame game)
{
    return IsGame(game) && RunRecordsBuilt();
}

}  // namespace

void EncodeExpansionSettings(const TExpansionSettingsRecord& r, std::span<uint8_t, ExpansionSettingsRecordSize> out)
{
    PutWord(out.data(), r.ExpansionOptions);
    PutText(out.data() + 2, r.BlockLimit);
    PutText(out.data() + 10, r.ShareCount);
}

TExpansionSettingsRecord DecodeExpansionSettings(std::span<const uint8_t, ExpansionSettingsRecordSize> in)
{
    TExpansionSettingsRecord r;
    r.ExpansionOptions = GetWord(in.data());
    r.BlockLimit = GetText<7>(in.data() + 2);
    r.ShareCount = GetText<7>(in.data() + 10);
    return r;
}

// The offsets follow from the text sizes plus their length bytes: 2 + 2 + 3 + 6 + 4 + 3 = 20.
// Encode and decode must keep the same ones.
void EncodeReductionSettings(const TReductionSettingsRecord& r, std::span<uint8_t, ReductionSettingsRecordSize> out)
{
    PutWord(out.data(), r.AllowedErrors);
    PutWord(out.data() + 2, r.NeighbourRefinement);
    PutText(out.data() + 4, r.StartNeed);
    PutText(out.data() + 7, r.Tries);
    PutText(out.data() + 13, r.Coverage);
    PutText(out.data() + 17, r.SecondTolerance);
}

TReductionSettingsRecord DecodeReductionSettings(std::span<const uint8_t, ReductionSettingsRecordSize> in)
{
    TReductionSettingsRecord r;
    r.AllowedErrors = GetWord(in.data());
    r.NeighbourRefinement = GetWord(in.data() + 2);
    r.StartNeed = GetText<2>(in.data() + 4);
    r.Tries = GetText<5>(in.data() + 7);
    r.Coverage = GetText<3>(in.data() + 13);
    r.SecondTolerance = GetText<2>(in.data() + 17);
    return r;
}

uint16_t SettingsNumber(std::string_view text)
{
    // "12 500" is cut to "12" and gives 12. " 12" isn't cut, loses its leading blank and gives 12
    // too, but " 12 5" keeps its inner blank and gives 0.
    const size_t blank = text.find(' ');
    if (blank != std::string_view::npos && blank > 0)
        text = text.substr(0, blank);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return 0;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        // Capping at each digit keeps the product within 32 bits however long the text is: 70000
        // becomes 65535 at its last digit, and further digits leave it there.
        value = std::min<uint32_t>(value * 10 + uint32_t(c - '0'), 65535);
    }
    return uint16_t(value);
}

uint16_t ShareCountOf(const TExpansionSettingsRecord& r)
{
    const uint16_t n = SettingsNumber(r.ShareCount.Get());
    return n == 0 ? 1 : std::min<uint16_t>(n, 255);
}

uint16_t BlockLimitOf(const TExpansionSettingsRecord& r)
{
    return SettingsNumber(r.BlockLimit.Get());
}

TExpansionSettingsRecord ExpansionSettings(TGame game)
{
    if (!ValidGame(game))
        return {};
    return DecodeExpansionSettings(RunRecords().ExpansionSettingsTable[size_t(game)]);
}

void StoreExpansionSettings(TGame game, const TExpansionSettingsRecord& record)
{
    if (ValidGame(game))
        EncodeExpansionSettings(record, RunRecords().ExpansionSettingsTable[size_t(game)]);
}

TReductionSettingsRecord ReductionSettings(TGame game)
{
    if (!ValidGame(game))
        return {};
    return DecodeReductionSettings(RunRecords().ReductionSettingsTable[size_t(game)]);
}

void StoreReductionSettings(TGame game, const TReductionSettingsRecord& record)
{
    if (ValidGame(game))
        EncodeReductionSettings(record, RunRecords().ReductionSettingsTable[size_t(game)]);
}

uint16_t ExpansionOptions(TGame game)
{
    if (!ValidGame(game))
        return 0;
    return GetWord(RunRecords().ExpansionSettingsTable[size_t(game)].data());
}

void SetExpansionOptions(TGame game, uint16_t options)
{
    if (ValidGame(game))
        PutWord(RunRecords().ExpansionSettingsTable[size_t(game)].data(), options);
}

void TRunOptions::Drop(uint16_t bits)
{
    word_ = uint16_t(word_ & ~bits);
    // The stored word is read afresh and only these bits change in it, so bits added for this run
    // alone don't get stored with them.
    if (changesKept_)
        SetExpansionOptions(game_, uint16_t(ExpansionOptions(game_) & ~bits));
}

void TRunOptions::Add(uint16_t bits)
{
    word_ = uint16_t(word_ | bits);
    if (changesKept_)
        SetExpansionOptions(game_, uint16_t(ExpansionOptions(game_) | bits));
}
