// The writer of the system files, the counterpart of the reader for the current version.
#include "systems/system_file_writer.h"

#include <cstring>

#include "conditions/filter_node_list.h"
#include "core/game_tables.h"
#include "systems/system_file_layout.h"

namespace {

// Turns an image into the file's bytes from front to back, with no seeking: signature, state
// words, then the blocks those words announce. The state words alone tell a reader which condition
// and Link blocks follow, so the tests that write a block must agree with the words written before
// it. The helpers fit each block to its stored size, so a short record cannot shift what comes
// after it.
void WriteBytes(TStream& s, const std::vector<uint8_t>& bytes, size_t count)
{
    // a record the image lacks is written as zeros
    std::vector<uint8_t> out(count, 0);
    // With count 12, a record of 10 bytes is followed by two zeros and one of 15 bytes is cut to
    // 12.
    std::memcpy(out.data(), bytes.data(), std::min(count, bytes.size()));
    s.Write(out.data(), count);
}

// The first node goes out ahead of the count, yet the count includes it: three nodes are written
// as node, 3, node, node, with LinksCompiled after the 3 where the layout has it.
void WriteList(TStream& s, TConditionKind kind, const TStoredList& list)
{
    const TFilterListLayout& layout = *FilterListLayout(kind);
    auto node = [&](size_t i) {
        std::vector<uint8_t> out(layout.NodeBytes, 0);
        // Only the bytes before ChainAt are copied, so the chain words reach the file as zeros.
        if (i < list.Nodes.size())
            std::memcpy(out.data(), list.Nodes[i].data(), std::min<size_t>(layout.ChainAt, list.Nodes[i].size()));
        s.Write(out.data(), out.size());
    };
    // An empty list still writes one node of zeros and the count 1.
    const size_t count = std::max<size_t>(list.Nodes.size(), 1);
    node(0);
    s.WriteU16(uint16_t(count));
    if (layout.HasLinksCompiled) s.WriteU16(list.LinksCompiled);
    for (size_t i = 1; i < count; ++i) node(i);
}

void WriteCrossLinks(TStream& s, const std::vector<TCrossLinkNode>& nodes)
{
    auto node = [&](const TCrossLinkNode& n) {
        TCrossLinkNode out = n;
        // Cleared in a copy, since the image is const.
        std::memset(out.ChainWords, 0, sizeof(out.ChainWords));
        s.Write(&out, sizeof(out));
    };
    node(nodes.empty() ? TCrossLinkNode{} : nodes[0]);
    s.WriteU16(uint16_t(std::max<size_t>(nodes.size(), 1)));
    for (size_t i = 1; i < nodes.size(); ++i) node(nodes[i]);
}

void WriteWeeklyData(TStream& s, TGame game, const TWeeklyData& w)
{
    switch (game) {
    case TGame::Totocalcio: w.Totocalcio.Write(s); break;
    case TGame::Totip: w.Totip.Write(s); break;
    case TGame::Enalotto: w.Enalotto.Write(s); break;
    case TGame::Totogol: w.Totogol.Write(s); break;
    case TGame::Tris: w.Tris.Write(s); break;
    case TGame::Lotto: w.Lotto.Write(s); break;
    default: break;
    }
}

}  // namespace

void WriteSystemImage(TStream& s, const TSystemImage& image)
{
    const TGame game = image.Game;
    const auto signature = SystemFileSignature(SystemFileLatestVersion);
    s.Write(signature.data(), signature.size());
    // The table gives the order; a Dropped word still takes its two bytes, so the words after it
    // keep their places.
    for (const TStateWord& word : StateWordsOf(game, SystemFileLatestVersion)) {
        switch (word.Role) {
        case TStateWordRole::Condition: s.WriteU16(image.States[KindIndex(word.Kind)]); break;
        case TStateWordRole::Dropped: s.WriteU16(0); break;
        case TStateWordRole::HighestRecoveryLevel: s.WriteU16(image.HighestRecoveryLevel); break;
        case TStateWordRole::CrossedRecoveryLevelState: s.WriteU16(image.CrossedRecoveryLevelState); break;
        case TStateWordRole::LinkUpperBound: s.WriteU16(image.LinkUpperBound); break;
        case TStateWordRole::CrossLinkState: s.WriteU16(image.CrossLinkState); break;
        }
    }
    for (TConditionKind kind : DataOrderOf(game)) {
        const size_t k = KindIndex(kind);
        if (image.States[k] == ConditionNotSet) continue;
        if (FilterListLayout(kind)) {
            WriteList(s, kind, image.Lists[k]);
            continue;
        }
        WriteBytes(s, image.Records[k], StoredRecordBytes(kind, SystemFileLatestVersion));
        // These five bytes exist only behind a set forecast, because an unset kind has already
        // left the loop.
        if (kind == TConditionKind::Forecast1X2 && game == TGame::Totip)
            s.Write(image.PlusRaceRecord.data(), image.PlusRaceRecord.size());
    }
    if (image.HighestRecoveryLevel != 0) s.Write(&image.RecoveryLevels, sizeof(TRecoveryLevelTable));
    if (image.CrossedRecoveryLevelState != ConditionNotSet) s.Write(&image.CrossedRecoveryLevels, sizeof(TCrossedRecoveryLevelTable));
    if (image.LinkUpperBound != 0) s.Write(image.Links.get(), sizeof(TLinkTable));
    if (image.CrossLinkState != 0) WriteCrossLinks(s, image.CrossLinks);
    s.Write(image.Comment.Bytes.data(), image.Comment.Bytes.size());
    WriteWeeklyData(s, game, image.Weekly);
    s.Write(image.ExpansionSettings.data(), image.ExpansionSettings.size());
    // In a Tris file the analysis selection directly follows the expansion settings.
    if (game != TGame::Tris) s.Write(image.ReductionSettings.data(), image.ReductionSettings.size());
    s.WriteU16(image.AnalysisSelection);
    s.Flush();
}
