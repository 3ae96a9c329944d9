// The archive sign percentages.
#include "archives/season_studies_percentages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "core/formatting.h"
#include "core/sign_columns.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

// The contests of the recent window, walked back from the newest.
constexpr size_t RecentWindow = 12;

// The sign of the match: the first of 1, X, 2 whose mask holds it.
int SignAt(const TSeasonArchiveRecord& r, int match)
{
    for (int s = 0; s < 3; ++s)
        if ((r.Words[size_t(s)] >> match) & 1u) return s;
    return -1;
}

int NearestWhole(double x)
{
    return int(std::floor(x + 0.5));
}

// What the last computation read: the file (as it stood) and what came of it.
struct TPercentagesCache {
    TGame Game = TGame::None;
    std::string Path;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = -1;
    timespec Modified{};
    TStatisticPercentages1X2 Result;
};

TPercentagesCache& Cache()
{
    static TPercentagesCache cache;
    return cache;
}

bool SameFile(const TPercentagesCache& c, TGame game, const std::string& path, const struct stat& st)
{
    return c.Game == game && c.Path == path && c.Device == st.st_dev && c.Inode == st.st_ino && c.Size == st.st_size &&
           c.Modified.tv_sec == st.st_mtim.tv_sec && c.Modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The percentages of the game's archive, from the cache when the file is the one read last; false
// (and the loading's outcome) when it cannot be read or has no complete result.
bool PercentagesOfFile(TGame game, TStatisticPercentages1X2& out, bool& unreadable)
{
    unreadable = false;
    const std::string path = ArchivePath(game);
    struct stat st {};
    const bool stated = ::stat(path.c_str(), &st) == 0;
    TPercentagesCache& cache = Cache();
    if (stated && cache.Result.Computed && SameFile(cache, game, path, st)) {
        out = cache.Result;
        return true;
    }
    TArchive archive;
    if (LoadArchive(path, game, archive) != TArchiveLoad::Loaded) {
        unreadable = true;
        return false;
    }
    const std::optional<TStatisticPercentages1X2> computed = ArchiveSignPercentages(archive, GameFacts(game).Positions);
    if (!computed) return false;
    out = *computed;
    if (stated) {
        cache = {game, path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, *computed};
    }
    return true;
}

void ShowPercentages(TGame game, const TStatisticPercentages1X2& p)
{
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgVediPicchettoStat");
    if (!dialog) return;
    const int n = GameFacts(game).Positions;
    for (int m = 1; m <= n; ++m) {
        const auto& row = p.Percent[size_t(m - 1)];
        const std::string text = RightAligned(m, 2) + ") " + RightAligned(row[0], 2) + " " + RightAligned(row[1], 2) +
                                 " " + RightAligned(row[2], 2) + " ";
        const TRect at(9, m + 1, 22, m + 2);
        // Totip: the first, third and fifth race; Totocalcio: matches 1-3 and 7-9
        const bool block = game == TGame::Totip ? (m <= 2 || (m >= 5 && m <= 6) || (m >= 9 && m <= 10))
                                                : (m <= 3 || (m >= 7 && m <= 9));
        if (block)
            dialog->Insert(new TFrameColorText(at, text));
        else
            dialog->Insert(new TStaticText(at, text));
    }
    TProgram::Desktop->ExecView(dialog.get());
}

}  // namespace

double GapWeight(int n)
{
    return 100.0 * (1.0 - std::exp(double(n) * std::log(2.0 / 3.0)));
}

std::optional<TStatisticPercentages1X2> ArchiveSignPercentages(const TArchive& archive, int positions)
{
    const TGame game = archive.Game();
    const int matches = std::min(positions, MaxSignPositions);
    // the sign of every match of every complete result, oldest first, and how often each came out
    std::vector<std::array<int8_t, MaxSignPositions>> signs;
    signs.reserve(archive.Count());
    std::array<std::array<uint32_t, 3>, MaxSignPositions> outings{};
    for (size_t i = 0; i < archive.Count(); ++i) {
        const TSeasonArchiveRecord r = archive.Season(i);
        if (!SignResultComplete(game, r)) continue;
        std::array<int8_t, MaxSignPositions>& row = signs.emplace_back();
        for (int m = 0; m < matches; ++m) {
            row[size_t(m)] = int8_t(SignAt(r, m));
            if (row[size_t(m)] >= 0) ++outings[size_t(m)][size_t(row[size_t(m)])];
        }
    }
    if (signs.empty()) return std::nullopt;
    TStatisticPercentages1X2 out;
    out.Computed = true;
    const size_t count = signs.size();
    for (int m = 0; m < matches; ++m) {
        std::array<double, 3> weighted{};
        for (int s = 0; s < 3; ++s) {
            int occurrences = 0, gap = 0;
            double sum = 0;
            // the recent window, from the newest contest back
            size_t i = count;
            for (size_t seen = 0; seen < RecentWindow && i > 0; ++seen) {
                --i;
                if (signs[i][size_t(m)] == s) {
                    ++occurrences;
                    sum += GapWeight(gap);
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            // the closing occurrence before the window, counting the contest that holds it; the
            // walk ends at the archive's first contest
            while (i > 0) {
                --i;
                ++gap;
                if (signs[i][size_t(m)] == s) {
                    ++occurrences;
                    sum += GapWeight(gap);
                    break;
                }
            }
            // a sign never out at the match has no mean weight: it weighs nothing
            weighted[size_t(s)] = occurrences == 0 ? 0.0 : (sum / occurrences) * outings[size_t(m)][size_t(s)] / 1000.0;
        }
        const double total = weighted[0] + weighted[1] + weighted[2];
        std::array<uint8_t, 3>& p = out.Percent[size_t(m)];
        if (total <= 0) {
            p = {33, 33, 34};
            continue;
        }
        const int one = NearestWhole(weighted[0] / total * 100);
        int x = NearestWhole(weighted[1] / total * 100);
        if (one + x > 100) x = 100 - one;
        p = {uint8_t(one), uint8_t(x), uint8_t(100 - one - x)};
    }
    return out;
}

void ComputeStatisticPercentages1X2(bool show)
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    TStatisticPercentages1X2 computed;
    bool unreadable = false;
    if (!PercentagesOfFile(game, computed, unreadable)) {
        StatisticPercentages().Computed = false;
        if (!show) return;
        if (unreadable)
            ArchiveMessages().Error(CannotLoadArchiveMessage);
        else
            ArchiveMessages().Inform("L'archivio non ha ancora risultati completi da cui calcolare le percentuali.");
        return;
    }
    StatisticPercentages() = computed;
    if (show) ShowPercentages(game, computed);
}
