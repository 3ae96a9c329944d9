// The configuration file's blocks in file order.
#include "systems/config_settings.h"

#include "core/game_tables.h"

namespace {

// Loads and saves the configuration file through one template, WalkBlocks, which names every block
// once in file order. Read hands it a TBlockReader and Write a TBlockWriter; both offer the same
// method names, so the walker type alone decides which way the bytes go. No block carries a tag or
// length, so a block's place follows only from the sizes of those before it, and moving, adding or
// resizing one shifts all that follow. Blocks that occur twice go through the same field twice,
// and on reading the later copy wins.
constexpr size_t Tris = size_t(GameNumber(TGame::Tris) - 1);

// Reading and writing go through the same walk over the blocks, so the two orders cannot differ.
class TBlockReader {
public:
    explicit TBlockReader(TStream& s) : s_(s) {}
    template <size_t N>
    void Raw(OpaqueRecord<N>& r) { s_.Read(r.data(), N); }
    void Raw(std::array<uint8_t, 256>& r) { s_.Read(r.data(), r.size()); }
    void U8(uint8_t& v) { v = s_.ReadU8(); }
    void U16(uint16_t& v) { v = s_.ReadU16(); }
    void U32(uint32_t& v) { v = s_.ReadU32(); }
    template <size_t N>
    void Text(TShortText<N>& t) { t.Read(s_); }
    void Head(TGameSettingsRecord& g) { g.ReadHead(s_); }
    void Tail(TGameSettingsRecord& g) { g.ReadTail(s_); }
    void Formats(TConversionFormatRecord& f) { f.Read(s_); }
    // Reads n bytes and drops them, to bring the stream to the next block. n must not exceed the
    // 128 bytes of the buffer; the largest filler in the walk is 127.
    void Filler(size_t n)
    {
        std::array<uint8_t, 128> skip;
        s_.Read(skip.data(), n);
    }
    // True only when a stream without error has been read to its end. After a failed read it stays
    // false, so a truncated file is not taken for an older layout.
    bool AtEnd() { return s_.Status == stOk && s_.GetPos() >= s_.GetSize(); }

private:
    TStream& s_;
};

class TBlockWriter {
public:
    explicit TBlockWriter(TStream& s) : s_(s) {}
    template <size_t N>
    void Raw(const OpaqueRecord<N>& r) { s_.Write(r.data(), N); }
    void Raw(const std::array<uint8_t, 256>& r) { s_.Write(r.data(), r.size()); }
    void U8(uint8_t v) { s_.WriteU8(v); }
    void U16(uint16_t v) { s_.WriteU16(v); }
    void U32(uint32_t v) { s_.WriteU32(v); }
    template <size_t N>
    void Text(const TShortText<N>& t) { t.Write(s_); }
    void Head(const TGameSettingsRecord& g) { g.WriteHead(s_); }
    void Tail(const TGameSettingsRecord& g) { g.WriteTail(s_); }
    void Formats(const TConversionFormatRecord& f) { f.Write(s_); }
    void Filler(size_t n)
    {
        // The braces zero the buffer, so no leftover stack bytes reach the file.
        std::array<uint8_t, 128> zeros{};
        s_.Write(zeros.data(), n);
    }
    // A stream being written stands at its own end all the time; answering false here makes the
    // walk go on to block 66.
    bool AtEnd() { return false; }

private:
    TStream& s_;
};

// Settings is deduced as const when Write calls, and as non-const when Read does, so one body
// serves both walkers.
template <class Walker, class Settings>
void WalkBlocks(Walker& w, Settings& c)
{
    w.Raw(c.Palette);                            // 1
    w.U16(c.DoubleDelay);                        // 2
    w.U8(c.MouseReverse);                        // 3
    w.U16(c.ScreenModeWord);                     // 4
    w.U8(c.MenuStaysOpen);                       // 5
    w.Raw(c.UserData);                           // 6
    w.Raw(c.FormatSettings);                     // 7
    w.U32(c.SaverDelay);                         // 8
    for (auto& line : c.SaverLines) w.Text(line);  // 9
    w.U16(c.SaverKind);                          // 10
    w.U8(c.SlipDriverOptionBytes[0]);            // 11
    w.Raw(c.CompanionLaunchSettings);            // 12
    w.U16(c.DesktopOptions);                     // 13
    w.U16(c.SpoolerSettings.Mode);               // 14
    w.Text(c.SpoolerSettings.PollInterval);
    w.U16(c.UserOptions);                        // 15
    // Only the first part of each game's record; the rest follows in block 58, so a record is
    // complete only after both.
    for (auto& g : c.GameSettings) w.Head(g);    // 16
    w.U16(c.ForecastAdviceSetting);              // 17
    for (auto& r : c.ExpansionSettings) w.Raw(r);  // 18
    for (auto& r : c.ReductionSettings) w.Raw(r);  // 19
    w.U16(c.CondensationOptionsTotogol);         // 20
    for (auto& a : c.AnalysisSelection) w.U16(a);  // 21
    for (auto& r : c.GamePrinters) w.Raw(r);     // 22
    for (auto& r : c.Reserved.PerGame) w.Raw(r);  // 23
    for (auto& f : c.ConversionFormats) w.Formats(f);  // 24
    for (auto& r : c.HistoricalCheckRange) w.Raw(r);  // 25
    for (auto& r : c.StudyInterval) w.Raw(r);    // 26
    for (auto& r : c.PrinterDialogData) w.Raw(r);  // 27
    // Models 0 to 14 of each game, 6 x 15 records of 39 bytes. Models 15 to 23 follow in block 37,
    // so a game's 24 records do not lie together in the file.
    for (int g = 0; g < ConfigGames; ++g)        // 28
        for (int m = 0; m < 15; ++m) w.Raw(c.SlipPrintSettings[size_t(g)][size_t(m)]);
    w.U8(c.SlipDriverOptionBytes[1]);            // 29
    w.Raw(c.ShopSystemSettings1);                // 30
    w.Raw(c.ShopSystemSettings2);                // 31
    w.Raw(c.BbsSettings);                        // 32
    w.Raw(c.FormatSettingsTotogol);              // 33
    w.Raw(c.Reserved.Block34);                   // 34
    w.Raw(c.Reserved.Block35);                   // 35
    w.Raw(c.Reserved.Block36);                   // 36
    for (int g = 0; g < ConfigGames; ++g)        // 37
        for (int m = 15; m < SlipPrinterModels; ++m) w.Raw(c.SlipPrintSettings[size_t(g)][size_t(m)]);
    w.Raw(c.Reserved.Block38);                   // 38
    w.Raw(c.ShopSystemSettings3);                // 39
    for (auto& r : c.Reserved.Block40) w.Raw(r);  // 40
    // 41-52: Tris again; on reading these copies are the ones that stay
    w.Head(c.GameSettings[Tris]);                // 41
    w.Raw(c.ExpansionSettings[Tris]);            // 42
    w.Raw(c.ReductionSettings[Tris]);            // 43
    // The same field as block 20, so a read keeps this value; the Tris word has its own field in
    // block 55.
    w.U16(c.CondensationOptionsTotogol);         // 44
    w.U16(c.AnalysisSelection[Tris]);            // 45
    w.Raw(c.GamePrinters[Tris]);                 // 46
    w.Raw(c.Reserved.PerGame[Tris]);             // 47
    w.Formats(c.ConversionFormats[Tris]);        // 48
    w.Raw(c.HistoricalCheckRange[Tris]);         // 49
    w.Raw(c.StudyInterval[Tris]);                // 50
    w.Raw(c.PrinterDialogData[Tris]);            // 51
    for (auto& r : c.SlipPrintSettings[Tris]) w.Raw(r);  // 52
    w.Raw(c.HistoricalCheckPeriod[1]);           // 53 Lotto
    w.Raw(c.StudyPeriod[1]);                     // 54
    w.U16(c.CondensationOptionsTris);            // 55
    w.Raw(c.HistoricalCheckPeriod[0]);           // 56 Enalotto
    w.Raw(c.StudyPeriod[0]);                     // 57
    for (auto& g : c.GameSettings) w.Tail(g);    // 58
    w.Raw(c.ShopSystemSettings4);                // 59
    // A file of 14752 bytes ends here, and the fields below keep their values. One of 15000 bytes
    // passes this test and runs out inside block 61.
    if (w.AtEnd()) return;
    w.Filler(24);                                // 60
    // Index 6 is Enalotto's second slip, which the loops over ConfigGames in blocks 28 and 37
    // leave out.
    for (auto& r : c.SlipPrintSettings[6]) w.Raw(r);  // 61
    w.Filler(127);                               // 62
    w.Raw(c.Reserved.Block63);                   // 63
    w.Filler(28);                                // 64
    // 14752 + 24 + 24 x 39 + 127 + 45 + 28 = 15912, the second older size; blocks 65 and 66 add 45
    // + 12 to reach 15969.
    if (w.AtEnd()) return;
    w.Raw(c.Reserved.Block65);                   // 65
    w.Filler(12);                                // 66
}

}  // namespace

// Nothing is cleared first, so the record should already hold what a shorter file is to leave in
// place. There is no result: a failure shows only in the stream's status.
void TConfigSettings::Read(TStream& s)
{
    TBlockReader r(s);
    WalkBlocks(r, *this);
}

void TConfigSettings::Write(TStream& s) const
{
    TBlockWriter w(s);
    WalkBlocks(w, *this);
}

// One object for the whole run, apart from the Reserved member of a TConfigSettings; Read and
// Write use only the member, so the caller copies between the two.
TConfigReservedBlocks& ConfigReserved()
{
    static TConfigReservedBlocks reserved;
    return reserved;
}
