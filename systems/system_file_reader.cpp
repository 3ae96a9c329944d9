// The readers of the system files: the body of every version, then the choice of the layout.
#include "systems/system_file_reader.h"

#include <algorithm>
#include <cstring>

#include "conditions/filter_node_list.h"
#include "core/game_tables.h"
#include "systems/system_file_layout.h"

namespace {

// Cleared at the start of each ReadSystemImage and set only when the whole body was read, so after
// a failure it is 0 and not the version of an earlier file.
int lastVersion = 0;

// Reads one body, from just after the signature to the end of the expansion data, into the image.
// It holds references, so the stream and the image must outlive it. Each step returns false at the
// first short read or impossible value, leaving the image partly filled; the caller must then not
// use it.
class TBodyReader {
public:
    TBodyReader(TStream& s, TGame game, int version, TSystemImage& image)
        : s_(s), game_(game), version_(version), image_(image)
    {
    }

    // The order is that of the file, and it also matters for the contents: the state words decide
    // which blocks and Link tables follow.
    bool Read() { return StateWords() && DataBlocks() && LinkSection() && Tail() && s_.Status == stOk; }

private:
    bool Has(size_t bytes) { return s_.Status == stOk && size_t(s_.Remaining()) >= bytes; }

    // A request larger than the rest of the stream fails before anything is read, so the target
    // keeps its content.
    bool Bytes(void* to, size_t bytes)
    {
        if (!Has(bytes)) return false;
        s_.Read(to, bytes);
        return s_.Status == stOk;
    }

    bool Word(uint16_t& w)
    {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        w = uint16_t(b[0] | b[1] << 8);
        return true;
    }

    bool StateWords()
    {
        // Even a word that is ignored goes through Word first, which keeps the position right for
        // the next one.
        for (const TStateWord& word : StateWordsOf(game_, version_)) {
            uint16_t w = 0;
            if (!Word(w)) return false;
            switch (word.Role) {
            case TStateWordRole::Condition:
                // A state has the values 0 to 2; a larger one marks the file as damaged.
                if (w > 2) return false;
                image_.States[KindIndex(word.Kind)] = w;
                break;
            case TStateWordRole::Dropped: break;
            case TStateWordRole::HighestRecoveryLevel:
                if (w > RecoveryLevelMax) return false;
                image_.HighestRecoveryLevel = w;
                break;
            case TStateWordRole::CrossedRecoveryLevelState:
                if (w > 2) return false;
                image_.CrossedRecoveryLevelState = w;
                break;
            case TStateWordRole::LinkUpperBound:
                // Being an upper bound, it may stand one past the highest Link number; 0 means
                // that no Link table follows.
                if (w > LinkNumberMax + 1) return false;
                image_.LinkUpperBound = w;
                break;
            // Taken without a range check; LinkSection only asks whether it is zero.
            case TStateWordRole::CrossLinkState: image_.CrossLinkState = w; break;
            }
        }
        // the sub-conditions of a method group exist only with the group
        for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game_)))
            if (info.IsSubKind() && image_.States[KindIndex(info.Kind)] != ConditionNotSet &&
                image_.States[KindIndex(info.Group)] == ConditionNotSet)
                return false;
        return true;
    }

    bool DataBlocks()
    {
        for (TConditionKind kind : DataOrderOf(game_)) {
            const size_t k = KindIndex(kind);
            // A condition that is not set has no block in the file, so nothing is read and the
            // next kind begins at the same place.
            if (image_.States[k] == ConditionNotSet) continue;
            if (FilterListLayout(kind)) {
                if (!List(kind, image_.Lists[k])) return false;
                continue;
            }
            std::vector<uint8_t>& rec = image_.Records[k];
            // The record always gets its full size in zeros, and the stored bytes then fill its
            // beginning. For EvenOddLottoEnalotto in a version 4 file that is 56 bytes, with zeros
            // in the remainder.
            rec.assign(KindInfo(kind).DataBytes, 0);
            if (!Bytes(rec.data(), StoredRecordBytes(kind, version_))) return false;
            if (kind == TConditionKind::ForecastTotogol && version_ < SystemFileLatestVersion)
                ConvertOldTotogolBoxMasks(rec.data());
            // Part of the forecast block, so it is there only when the forecast is set. A value
            // above 2 in its third byte is lowered to 2 and does not reject the file: 7 becomes 2.
            if (kind == TConditionKind::Forecast1X2 && game_ == TGame::Totip) {
                if (!Bytes(image_.PlusRaceRecord.data(), PlusRaceRecordBytes)) return false;
                image_.PlusRaceRecord[2] = std::min<uint8_t>(image_.PlusRaceRecord[2], 2);
            }
        }
        return true;
    }

    // A count of nodes that the rest of the file cannot hold is damage, not a request for memory.
    bool NodeCount(size_t storedNodeBytes, uint16_t& count)
    {
        if (!Word(count)) return false;
        if (count == 0) count = 1;
        // The count includes the first node, which has already been read. A count of 3 with nodes
        // of 100 bytes needs 200 bytes still in the stream, while 0 and 1 need none.
        return size_t(count - 1) * storedNodeBytes <= size_t(s_.Remaining());
    }

    bool List(TConditionKind kind, TStoredList& list)
    {
        const TFilterListLayout& layout = *FilterListLayout(kind);
        // The first node comes before the count and is stored at full size in every version; the
        // shorter Tris form concerns only node 2 and later.
        list.Nodes.assign(1, std::vector<uint8_t>(layout.NodeBytes, 0));
        if (!Bytes(list.Nodes[0].data(), layout.NodeBytes)) return false;
        const size_t stored = StoredListNodeBytes(kind, version_);
        uint16_t count = 0;
        if (!Word(count)) return false;
        if (count == 0) count = 1;
        // This word lies between the count and the further nodes, so it must be read before the
        // remaining bytes are compared with what the nodes need. That is why NodeCount is not used
        // here.
        if (layout.HasLinksCompiled && !Word(list.LinksCompiled)) return false;
        if (size_t(count - 1) * stored > size_t(s_.Remaining())) return false;
        for (uint16_t i = 2; i <= count; ++i) {
            std::vector<uint8_t> node(layout.NodeBytes, 0);
            // In the 156-byte form the last 16 bytes belong at offset 160. Read in one piece they
            // would land at 140, over the texts, which stay zero and so empty this way.
            if (stored == layout.NodeBytes) {
                if (!Bytes(node.data(), stored)) return false;
            } else {
                // the older Tris form lacks the two texts at 140 and 150
                if (!Bytes(node.data(), 140) || !Bytes(node.data() + 160, 16)) return false;
            }
            if (kind == TConditionKind::FilterColumnsTotogol && version_ < SystemFileLatestVersion)
                ConvertOldTotogolBoxMasks(node.data());
            list.Nodes.push_back(std::move(node));
        }
        // What a file holds from ChainAt on has no meaning for the nodes just read, so it is
        // cleared in each of them, the first included.
        for (std::vector<uint8_t>& node : list.Nodes)
            std::fill(node.begin() + layout.ChainAt, node.end(), 0);
        return true;
    }

    template <size_t N>
    static void Bound(TShortString<N>& text)
    {
        // A length byte above N would make the text run past its own characters into the next
        // field, so it is cut to N.
        text.Length = std::min<uint8_t>(text.Length, uint8_t(N));
    }

    bool LinkSection()
    {
        // Each table is present only when its state word is not zero, and the four come in this
        // fixed order. They are read straight into the structures, whose memory layout must
        // therefore equal the file's.
        if (image_.HighestRecoveryLevel != 0) {
            if (!Bytes(&image_.RecoveryLevels, sizeof(TRecoveryLevelTable))) return false;
            for (TRecoveryLevelRecord& r : image_.RecoveryLevels.Levels) Bound(r.Range);
        }
        if (image_.CrossedRecoveryLevelState != ConditionNotSet) {
            if (!Bytes(&image_.CrossedRecoveryLevels, sizeof(TCrossedRecoveryLevelTable))) return false;
            for (TCrossedRecoveryLevelRow& r : image_.CrossedRecoveryLevels.Rows) {
                Bound(r.Levels);
                Bound(r.Range);
            }
        }
        if (image_.LinkUpperBound != 0) {
            // The table is stored whole, however small LinkUpperBound is.
            if (!Bytes(image_.Links.get(), sizeof(TLinkTable))) return false;
            for (TLinkRecord& r : image_.Links->Links) {
                Bound(r.FiltersRange);
                Bound(r.PointSumRange);
                for (auto& t : r.SinglePointRange) Bound(t);
            }
        }
        if (image_.CrossLinkState != 0) {
            // As in the filter lists, the first node precedes the count, so a single node is made
            // and read before the vector grows to its full size.
            image_.CrossLinks.assign(1, TCrossLinkNode{});
            if (!Bytes(&image_.CrossLinks[0], sizeof(TCrossLinkNode))) return false;
            uint16_t count = 0;
            if (!NodeCount(sizeof(TCrossLinkNode), count)) return false;
            image_.CrossLinks.resize(count);
            for (uint16_t i = 1; i < count; ++i)
                if (!Bytes(&image_.CrossLinks[i], sizeof(TCrossLinkNode))) return false;
            for (TCrossLinkNode& node : image_.CrossLinks) {
                for (auto& t : node.Links) Bound(t);
                Bound(node.Presences);
                std::memset(node.ChainWords, 0, sizeof(node.ChainWords));
            }
        }
        return true;
    }

    bool WeeklyData()
    {
        TWeeklyData& w = image_.Weekly;
        const size_t expansion = ExpansionDataBytesOf(game_);
        // The two Totogol forms are told apart by what is left and not by the version. Only the
        // expansion data follows, so too few bytes for the current record plus 40 mean the older
        // one, which needs 864 + 40 = 904. Anything added after the weekly data must enter this
        // sum.
        if (game_ == TGame::Totogol && size_t(s_.Remaining()) < TWeeklyDataTotogolRecord::Size + expansion) {
            if (!Has(TWeeklyDataTotogolRecord::OldSize + expansion)) return false;
            w.Totogol.ReadOldForm(s_);
            return s_.Status == stOk;
        }
        // The Read methods of the records take the stream directly and bypass the check in Bytes,
        // so the size is tested here first.
        if (!Has(WeeklyDataRecordSize(game_))) return false;
        switch (game_) {
        case TGame::Totocalcio: w.Totocalcio.Read(s_); break;
        case TGame::Totip: w.Totip.Read(s_); break;
        case TGame::Enalotto: w.Enalotto.Read(s_); break;
        case TGame::Totogol: w.Totogol.Read(s_); break;
        case TGame::Tris: w.Tris.Read(s_); break;
        case TGame::Lotto: w.Lotto.Read(s_); break;
        default: return false;
        }
        return s_.Status == stOk;
    }

    bool Tail()
    {
        if (!Bytes(image_.Comment.Bytes.data(), SystemCommentBytes)) return false;
        BoundCommentTexts(image_.Comment);
        if (!WeeklyData()) return false;
        if (!Bytes(image_.ExpansionSettings.data(), ExpansionSettingsBytes)) return false;
        // Tris files have no such bytes; reading them would take the analysis word, and the file
        // would be refused as too short.
        if (game_ != TGame::Tris && !Bytes(image_.ReductionSettings.data(), ReductionSettingsBytes)) return false;
        return Word(image_.AnalysisSelection);
    }

    TStream& s_;
    TGame game_;
    int version_;
    TSystemImage& image_;
};

bool ReadBodyAt(TStream& s, TGame game, int version, TSystemImage& image)
{
    // Clears the stream's status and goes to byte 9, counted from the start of the stream, so the
    // system must begin at position 0. The image is emptied as well, so nothing of an earlier read
    // mixes with this one.
    s.Reset();
    s.Seek(int32_t(SystemFileSignatureBytes));
    image = TSystemImage{};
    image.Game = game;
    return TBodyReader(s, game, version, image).Read();
}

}  // namespace

void BoundCommentTexts(TBetSystemComment& comment)
{
    // The comment is four texts of 61 bytes, a length and up to 60 characters, at 0, 61, 122 and
    // 183. The last ends at 183 + 61 = 244, exactly the size, and the next start fails the
    // condition.
    for (size_t at = 0; at + 61 <= comment.Bytes.size(); at += 61)
        comment.Bytes[at] = std::min<uint8_t>(comment.Bytes[at], 60);
}

int LastReadSystemFileVersion()
{
    return lastVersion;
}

bool TotogolDateForcesLatestVersion(int year, int month, int day)
{
    // True from 24 November to 31 December 1998, both included. The day is not tested in December.
    return year == 1998 && ((month == 11 && day >= 24) || month == 12);
}

TSystemReadResult ReadSystemImage(TStream& s, TGame game, TSystemImage& image, bool forceLatestVersion)
{
    lastVersion = 0;
    uint8_t signature[SystemFileSignatureBytes] = {};
    s.Read(signature, sizeof(signature));
    if (s.Status != stOk) return TSystemReadResult::Damaged;
    // For Totogol the force flag outweighs the signature, even an unknown one, so the body is read
    // as version 8 and its box masks are not converted. The other games ignore the flag.
    const int version = game == TGame::Totogol && forceLatestVersion ? SystemFileLatestVersion
                                                                     : SystemFileVersion(signature);
    // An unknown signature is told apart from a recognised file whose body fails, which is
    // Damaged; the image is not touched in this case.
    if (version == 0) return TSystemReadResult::Incompatible;
    if (!ReadBodyAt(s, game, version, image)) return TSystemReadResult::Damaged;
    lastVersion = version;
    return TSystemReadResult::Read;
}
