// The check-list boxes and panes of the paged band editors.
#include "editors/band_editor_views.h"

#include <cstdio>

#include "conditions/method_band_records.h"
#include "core/weekly_data_records.h"
#include "expand/method_ranking.h"
#include "tv/drawbuffer.h"
#include "tv/group.h"
#include "tv/codepage.h"
#include "ui/base_dialogs.h"

namespace {

constexpr char Line = char(196);

// Pads to at least six characters, so 3.5 gives "  3.50" and 100 gives "100.00", which keeps the
// figures of the pane aligned.
std::string Fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%6.2f", v);
    return text;
}

std::string TwoDigits(int n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// The item counts from 0 but markAt from 1. A null list, an item past the end or a text too short
// to reach the mark reads as unchecked, so the panes can ask for every rank of a group. Only the
// upper end is tested: the item must not be negative.
bool Checked(const std::vector<std::string>* items, int item, int markAt)
{
    return items && item < int(items->size()) && (*items)[size_t(item)].size() >= size_t(markAt) &&
           uint8_t((*items)[size_t(item)][size_t(markAt - 1)]) == CheckMarkChar;
}

const TMethodRanking& RankingOf(bool section)
{
    return section ? SectionRanking() : FuturoRanking();
}

}  // namespace

// The box keeps a pointer to the editor's list and changes its texts in place, so the list must
// outlive the box.
TCheckListBox::TCheckListBox(const TRect& bounds, TScrollBar* scrollBar, std::vector<std::string>* items, int markAt)
    : TListBox(bounds, 1, scrollBar), Items(items), MarkAt(markAt)
{
    ItemsChanged();
}

// The range must follow the size of the list before the redraw; a null list gives an empty box.
void TCheckListBox::ItemsChanged()
{
    SetRange(Items ? int(Items->size()) : 0);
    DrawView();
}

bool TCheckListBox::Marked(int item) const
{
    return Checked(Items, item, MarkAt);
}

std::string TCheckListBox::GetText(int item, int maxLen)
{
    if (!Items || item < 0 || item >= int(Items->size()))
        return {};
    return (*Items)[size_t(item)].substr(0, size_t(maxLen));
}

// Toggles the focused item first, then lets the list box handle the event, which may have been
// rewritten into another key on the way.
void TCheckListBox::HandleEvent(TEvent& event)
{
    const bool click = event.What == evMouseDown && event.Double;
    const bool space = event.What == evKeyDown && event.CharCode() == ' ';
    if ((click || space) && Items && Focused >= 0 && Focused < int(Items->size())) {
        std::string& text = (*Items)[size_t(Focused)];
        // A text shorter than the mark's position is filled with blanks: with MarkAt 10 a text of
        // 7 characters grows to 10 before its last one is set.
        if (text.size() < size_t(MarkAt))
            text.resize(size_t(MarkAt), ' ');
        char& mark = text[size_t(MarkAt - 1)];
        mark = uint8_t(mark) == CheckMarkChar ? ' ' : char(CheckMarkChar);
        if (TChangeTrackingDialog* dialog = OwningChangeTrackingDialog(this))
            dialog->Modified = true;
        DrawView();
        // The panes work out their texts from the same lists when drawn, so they are refreshed
        // only after the mark has changed. Unused entries are null.
        for (TTotalProbabilityPane* pane : Panes)
            if (pane)
                pane->Refresh();
        // Space goes on as the Down key, so the list moves to the next item and repeated Spaces
        // check a run of them. A double click is used up here.
        if (space)
            event.KeyCode = kbDown;
        else
            ClearEvent(event);
    } else if (event.What == evKeyDown && event.KeyCode == kbLeft) {
        event.KeyCode = kbShiftTab;
    } else if (event.What == evKeyDown && event.KeyCode == kbRight) {
        event.KeyCode = kbTab;
    }
    TListBox::HandleEvent(event);
}

std::array<std::string, 2> TotalPaneTexts(bool section, const TMethodItemLists& lists)
{
    const TMethodRanking& ranking = RankingOf(section);
    std::array<int, 4> n{};
    std::array<double, 4> s{};
    for (size_t g = 0; g < 4; ++g) {
        // Three matches of three signs have 3 x 3 x 3 = 27 combinations, four have 81.
        const int ranks = g < 3 ? 27 : 81;
        for (int k = 0; k < ranks; ++k)
            if (Checked(lists[g], k, 10)) {
                ++n[g];
                s[g] += g < 3 ? ranking.TrioProducts[g][size_t(k)] : ranking.QuartetProducts[size_t(k)];
            }
    }
    std::array<std::string, 2> rows;
    // A trio sum of 1000000 is the whole, 100%: a sum of 250000 is shown as 25.00%. The quartet
    // below has one more factor of 100, hence its divisor of 1000000.
    for (size_t g = 0; g < 3; ++g)
        rows[0] += std::string(1, Line) + " " + TwoDigits(n[g]) + Line + Fixed(s[g] / 10000) + "%" + Line + " ";
    rows[0] += std::string(1, Line) + " " + TwoDigits(n[3]) + Line + Fixed(s[3] / 1000000) + "%" + Line;
    // The four sums as fractions, multiplied: half covered in each group gives 0.5 x 0.5 x 0.5 x
    // 0.5 x 100 = 6.25%. A group with nothing checked makes the total 0.
    const double p = s[0] / 1000000 * s[1] / 1000000 * s[2] / 1000000 * s[3] / 100000000 * 100;
    rows[1] = std::string(1, Line) + " Probabilità Totale : "_cp + Fixed(p) + "%" + std::string(25, Line);
    return rows;
}

std::array<std::string, 13> SignsPaneTexts(bool section, const TMethodItemLists& lists)
{
    const TMethodRanking& ranking = RankingOf(section);
    std::array<uint8_t, 13> sets{};
    for (size_t g = 0; g < 4; ++g) {
        const int ranks = g < 3 ? 27 : 81;
        for (int k = 0; k < ranks; ++k) {
            if (!Checked(lists[g], k, 10))
                continue;
            if (g < 3) {
                // The list is in order of rank, so the rank is first turned into the number of its
                // combination, which counts from 1. Group g then fills positions 3g to 3g + 2, and
                // the quartet positions 9 to 12.
                const uint8_t n = ranking.TrioOrder[g][size_t(k)];
                for (size_t c = 0; c < 3; ++c)
                    sets[3 * g + c] |= ranking.TrioSigns[g][size_t(n - 1)][c];
            } else {
                const uint8_t n = ranking.QuartetOrder[size_t(k)];
                for (size_t c = 0; c < 4; ++c)
                    sets[9 + c] |= ranking.QuartetSigns[size_t(n - 1)][c];
            }
        }
    }
    // Indexed by the union of the signs' bits, 1 for "1", 2 for "X" and 4 for "2": a match given 1
    // and 2 has 5, "12".
    static const char* const setTexts[8] = {"", "1", "X", "1X", "2", "12", "X2", "1X2"};
    const TWeeklyDataTotocalcioRecord& week = WeeklyData().Totocalcio;
    std::array<std::string, 13> rows;
    for (size_t p = 0; p < 13; ++p) {
        const int m = section ? SectionMatchOrder()[p] : int(p + 1);
        const TTotocalcioMatch& match = week.Matches[size_t(m - 1)];
        rows[p] = TwoDigits(m) + " " + match.HomeTeam.Text().substr(0, 3) + "-" + match.AwayTeam.Text().substr(0, 3) +
                  ":" + setTexts[sets[p] & 7];
    }
    return rows;
}

TTotalProbabilityPane::TTotalProbabilityPane(const TRect& bounds, bool section, TMethodItemLists lists)
    : TView(bounds), section_(section), lists_(lists)
{
}

const TPalette& TTotalProbabilityPane::GetPalette() const
{
    static const TPalette p = MakePalette({6, 7});
    return p;
}

void TTotalProbabilityPane::Draw()
{
    const std::array<std::string, 2> rows = TotalPaneTexts(section_, lists_);
    const uint8_t color = uint8_t(GetColor(2));
    for (int y = 0; y < Size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, y == 1 ? uint8_t(Line) : ' ', color, Size.x);
        if (y < 2)
            b.MoveStr(0, rows[size_t(y)], color);
        WriteLine(0, y, Size.x, 1, b);
    }
}

void TFuturoSignsPane::Draw()
{
    const std::array<std::string, 13> rows = SignsPaneTexts(section_, lists_);
    for (int y = 0; y < Size.y; ++y) {
        // The colour changes with the group: rows 0-2 and 6-8 in the first, rows 3-5 and 9-12 in
        // the second.
        const bool first = y < 3 || (y >= 6 && y < 9);
        const uint8_t color = uint8_t(GetColor(first ? 1 : 2));
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, Size.x);
        if (y < 13)
            b.MoveStr(0, rows[size_t(y)], color);
        WriteLine(0, y, Size.x, 1, b);
    }
}
