// The paged band editors of the methods and of the Totip match pairs.
#include "editors/method_band_editors.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "conditions/band_dialogs.h"
#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/method_band_records.h"
#include "core/weekly_data_state.h"
#include "editors/band_editor_views.h"
#include "editors/method_band_conditions.h"
#include "expand/method_ranking.h"
#include "expand/sign_games_preparation.h"
#include "tv/desktop.h"
#include "tv/filter_validator.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/picture_validator.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "ui/click_button.h"
#include "ui/panel.h"
#include "ui/resources.h"
#include "ui/special_input_lines.h"

namespace {

// Edits bands one page at a time in a modal dialog, for the Futuro and Section groups and for the
// Totip match pairs. The two dialog builders wrap the condition's record in accessor functions,
// and the paged editor uses these to copy the current band into the dialog fields and into the
// text lists that the check boxes and panes read. Paging and OK copy the page back before anything
// else looks at the record. The closing loop then runs the kind's check and shows the dialog again
// until the check accepts or the user cancels.
constexpr int BandsMax = 30;

// One kind of paged editor: its groups of cells and where they are stored.
struct TPageLayout {
    // Groups count from 0 and cells within a group from 1 in every function of this layout; an
    // accessor whose record counts otherwise has to convert.
    int Groups;
    std::function<int(int group)> Cells;
    // Position of the check mark within a cell text, counted from 1, so 10 means index 9 of the
    // string.
    int MarkAt;
    std::function<std::string(int band, int group, int cell)> Cell;
    std::function<void(int band, int group, int cell, const std::string&)> SetCell;
    // The bytes exchanged with the dialog fields of one band; an empty span means there is nothing
    // to exchange, and the callers skip the transfer.
    std::function<std::span<uint8_t>(int band)> BandRecord;
    std::function<int()> BandCount;
    std::function<void(int)> SetBandCount;
    TRect IndicatorBounds;
};

// Holds the page on show and moves it between record and screen. The check boxes and panes keep
// raw pointers into its lists, and the dialog keeps handlers that point back to it, so it must
// stay at one address while the dialog runs.
class TPagedBandEditor {
public:
    TPagedBandEditor(TBandPageDialog& dialog, TPageLayout layout) : dialog_(dialog), layout_(std::move(layout))
    {
        // Sized once, here. List() hands out addresses of these elements, and a later resize would
        // leave the boxes and panes with dangling pointers.
        lists_.resize(size_t(layout_.Groups));
        boxes_.resize(size_t(layout_.Groups), nullptr);
        dialog_.NextPage = [this] { Next(); };
        dialog_.PreviousPage = [this] { Previous(); };
        dialog_.ClearPage = [this] { Clear(); };
    }

    std::vector<std::string>* List(int g) { return &lists_[size_t(g)]; }
    void SetBox(int g, TCheckListBox* box) { boxes_[size_t(g)] = box; }
    void SetPanes(std::array<TTotalProbabilityPane*, 2> panes) { panes_ = panes; }
    bool Changed() const { return changed_; }

    // Band 1 on show.
    void Start()
    {
        current_ = 1;
        ShowPage(false);
    }
    // The page shown, after a check that may have dropped bands.
    void Reshow()
    {
        // The check may have dropped bands, so the page is pulled back into range: on band 4 with
        // 2 bands left, band 2 is shown. The inner max keeps the upper bound at 1 when no band is
        // left, since clamp needs low <= high.
        current_ = std::clamp(current_, 1, std::max(1, layout_.BandCount()));
        if (layout_.BandCount() == 0)
            layout_.SetBandCount(1);
        // Shows the page without storing the old one first: the record was just changed by the
        // check and is now the newer copy.
        ShowPage(true);
    }
    void StorePage()
    {
        // The fields go to the band's record and the cell texts go through SetCell; both use
        // current_, so this must run before current_ changes.
        std::span<uint8_t> record = layout_.BandRecord(current_);
        if (!record.empty())
            dialog_.GetData(record.data());
        for (int g = 0; g < layout_.Groups; ++g)
            for (int k = 1; k <= layout_.Cells(g); ++k)
                layout_.SetCell(current_, g, k, lists_[size_t(g)][size_t(k - 1)]);
    }

private:
    bool Marked() const
    {
        // Reads the lists on screen, not the record. Texts too short to hold a mark are passed
        // over, and the cast keeps the comparison right where char is signed.
        for (const std::vector<std::string>& list : lists_)
            for (const std::string& cell : list)
                if (cell.size() >= size_t(layout_.MarkAt) && uint8_t(cell[size_t(layout_.MarkAt - 1)]) == CheckMarkChar)
                    return true;
        return false;
    }
    bool Empty()
    {
        // Marks come from the lists but the other fields from the record, so the answer is right
        // only after StorePage. The band is empty when nothing is marked and the first byte of
        // both halves of its record is zero.
        if (Marked())
            return false;
        std::span<uint8_t> r = layout_.BandRecord(current_);
        const size_t half = r.size() / 2;
        return r.empty() || (r[0] == 0 && r[half] == 0);
    }
    void Next()
    {
        StorePage();
        const int count = layout_.BandCount();
        // Inside the existing bands this only moves on. On the last band a new one is opened only
        // if a cell is marked and there are fewer than 30: from a marked band 3 of 3 the count
        // becomes 4 and page 4 is shown, while an unmarked band 3 stays on show.
        if (current_ < count) {
            ++current_;
        } else if (Marked() && count < BandsMax) {
            layout_.SetBandCount(count + 1);
            ++current_;
            changed_ = true;
        }
        ShowPage(true);
    }
    void Previous()
    {
        StorePage();
        // Leaving the last band backwards while it is empty takes it off the count, so a page
        // opened and left blank does not remain in the record.
        if (current_ == layout_.BandCount() && Empty()) {
            layout_.SetBandCount(current_ - 1);
            changed_ = true;
        }
        --current_;
        ShowPage(true);
    }
    void Clear()
    {
        // Blanks only the screen copy: the fields through a zeroed data block, the cells by
        // overwriting the mark so that their labels stay. The record keeps the old band until the
        // next StorePage.
        std::vector<uint8_t> zero(dialog_.DataSize(), 0);
        dialog_.SetData(zero.data());
        for (std::vector<std::string>& list : lists_)
            for (std::string& cell : list)
                if (cell.size() >= size_t(layout_.MarkAt))
                    cell[size_t(layout_.MarkAt - 1)] = ' ';
        changed_ = true;
        Redraw();
    }
    void ShowPage(bool focusFirst)
    {
        std::span<uint8_t> record = layout_.BandRecord(current_);
        if (!record.empty())
            dialog_.SetData(record.data());
        for (int g = 0; g < layout_.Groups; ++g) {
            std::vector<std::string>& list = lists_[size_t(g)];
            // Replaces the strings but not the vector object, so the pointers held by boxes and
            // panes stay valid. Since the texts are new, each box is told through ItemsChanged
            // before it is redrawn.
            list.assign(size_t(layout_.Cells(g)), {});
            for (int k = 1; k <= layout_.Cells(g); ++k)
                list[size_t(k - 1)] = layout_.Cell(current_, g, k);
            if (boxes_[size_t(g)])
                boxes_[size_t(g)]->ItemsChanged();
        }
        dialog_.UpdateBandPageIndicator(current_, layout_.BandCount(), layout_.IndicatorBounds);
        Redraw();
        if (focusFirst && boxes_[0])
            boxes_[0]->Select();
    }
    // Boxes not yet set and panes that a dialog does not have are null and skipped; the match
    // pairs never set panes.
    void Redraw()
    {
        for (TCheckListBox* box : boxes_)
            if (box)
                box->DrawView();
        for (TTotalProbabilityPane* pane : panes_)
            if (pane)
                pane->Refresh();
        dialog_.DrawView();
    }

    TBandPageDialog& dialog_;
    TPageLayout layout_;
    std::vector<std::vector<std::string>> lists_;
    std::vector<TCheckListBox*> boxes_;
    std::array<TTotalProbabilityPane*, 2> panes_{};
    int current_ = 1;
    // Set by adding or dropping a band and by clearing a page, and never reset. It makes such
    // actions count as a change even when the final bytes equal the first ones.
    bool changed_ = false;
};

TInputLine* PresencesLine(const TRect& r, int length, const char* picture, uint16_t helpCtx)
{
    // In a picture each bracketed digit is optional but keeps its place, so with [0][1][2][3][4]
    // the text 13 is accepted and 31 is not.
    auto* line = new TUniqueCharInputLine(r, length, true);
    line->SetValidator(new TPXPictureValidator(picture, false));
    line->HelpCtx = helpCtx;
    return line;
}

TInputLine* LevelsLine(const TRect& r, int length)
{
    auto* line = new TFieldInputLine(r, length);
    // The validator limits only which characters may be typed; what they mean as levels is decided
    // later by the kind's check.
    line->SetValidator(new TFilterValidator(TCharSet(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
    line->HelpCtx = 1799;
    return line;
}

// The buttons of a paged editor from their top row: O~K~, Annulla, Aiuto, C~a~ncella, <-, +>.
void InsertButtons(TDialog& d, int top, uint16_t helpHelp, uint16_t helpBack, uint16_t helpNext)
{
    struct B {
        TRect r;
        const char* title;
        uint16_t command;
        uint8_t flags;
        uint16_t key;
        uint16_t help;
    };
    const B buttons[] = {
        {TRect(3, top, 15, top + 2), "O~K~", cmOK, bfDefault, kbAltK, 1001},
        {TRect(3, top + 2, 15, top + 4), "Annulla", cmCancel, bfNormal, kbEsc, 1002},
        {TRect(16, top, 28, top + 2), "Aiuto", cmHelp, bfNormal, kbF1, helpHelp},
        {TRect(16, top + 2, 28, top + 4), "C~a~ncella", cmClearBandPage, bfNormal, kbAltA, 1006},
        {TRect(29, top, 35, top + 2), "<-", cmPreviousBandPage, bfNormal, kbGrayMinus, helpBack},
        {TRect(35, top, 41, top + 2), "+>", cmNextBandPage, bfNormal, kbGrayPlus, helpNext},
    };
    // The dialog owns the inserted buttons, and their order here is also their order when tabbing.
    for (const B& b : buttons) {
        auto* button = new TClickButton(b.r, b.title, b.command, b.flags, b.key);
        button->HelpCtx = b.help;
        d.Insert(button);
    }
}

// The dialog loop: each OK stores the page and runs the check until it accepts; Cancel puts back
// the bands and the state the editor found.
void RunPagedEditor(TGame game, TBandPageDialog& dialog, TPagedBandEditor& editor, TConditionData& data,
                    uint16_t& state, const std::function<bool()>& prepare)
{
    std::span<uint8_t> record = data.Record();
    // Taken after the caller has set up the record, so the preparation done there, such as a first
    // band added to an empty record, does not count as a change by the user.
    const std::vector<uint8_t> before(record.begin(), record.end());
    const uint16_t stateBefore = state;
    for (;;) {
        dialog.Modified = false;
        // ExecView leaves the dialog alive, so the same object can be run again after a refused
        // check.
        if (TProgram::Desktop->ExecView(&dialog) == cmCancel) {
            std::copy(before.begin(), before.end(), record.begin());
            state = stateBefore;
            return;
        }
        editor.StorePage();
        // The page must be stored before this comparison. The three tests complement each other:
        // edited fields, page actions, and any difference in the bytes. Cancel returns above and
        // so never marks the system as changed.
        if (dialog.Modified || editor.Changed() || !std::equal(before.begin(), before.end(), record.begin()))
            MarkSystemChanged(game);
        if (prepare())
            return;
        editor.Reshow();
    }
}

void ExecMethodDialog(TGame game, bool section, TConditionData& data, uint16_t& state)
{
    if (!TProgram::Desktop)
        return;
    // Must come first: the conversion fills the tables the rankings read, and the test and product
    // computation below depend on it.
    BandEditorHooks().ConvertWeeklyPercentages(game);
    // The entry for Totocalcio is tested whichever game is passed in.
    if (!WeeklyDataState().TechnicalPercentagesPresent[size_t(TGame::Totocalcio)]) {
        ShowConditionMessage(section ? SectionWithoutPercentagesMessage : FuturoWithoutPercentagesMessage,
                             mfError | mfOKButton);
        return;
    }
    if (section)
        ComputeSectionProducts();
    else
        ComputeFuturoProducts();
    std::unique_ptr<TBandPageDialog> dialog;
    if (section)
        dialog = LoadResource<TSectionBandDialog>("DgGrupCondSec");
    else
        dialog = LoadResource<TFuturoBandDialog>("DgGrupCondFut");
    if (!dialog)
        return;
    // Shared because the layout's functions each hold a copy of the pointer and are themselves
    // copied into the editor; all of them must work on one record object.
    auto record = std::make_shared<TMethodBandsRecord>(data.Record());
    if (record->BandCount() < 1)
        record->SetBandCount(1);
    TPageLayout layout{4,
                       [](int g) { return TMethodBandsRecord::RanksOf(g); },
                       10,
                       [record](int b, int g, int k) { return record->Cell(b, g, k); },
                       [record](int b, int g, int k, const std::string& t) { record->SetCell(b, g, k, t); },
                       [record](int b) { return record->BandRecord(b); },
                       [record] { return record->BandCount(); },
                       [record](int n) { record->SetBandCount(n); },
                       TRect(71, 15, 76, 16)};
    TPagedBandEditor editor(*dialog, layout);

    // Coordinates of the fields are relative to the panel: columns 10 to 17 in the panel are 64 to
    // 71 in the dialog. The length 5 leaves one character for each presence count 0 to 4.
    auto* panel = new TPanel(TRect(54, 17, 71, 19), false);
    panel->Options |= ofFramed;
    TInputLine* presences = PresencesLine(TRect(10, 0, 17, 1), 5, "[0][1][2][3][4]", 2002);
    panel->Insert(presences);
    panel->Insert(new TLabel(TRect(0, 0, 10, 1), "Presenze  ", presences));
    TInputLine* levels = LevelsLine(TRect(10, 1, 17, 2), 5);
    panel->Insert(levels);
    panel->Insert(new TLabel(TRect(0, 1, 10, 2), "LivRecup", levels));
    // the panel's label leads to the presences, the first of its fields
    presences->Select();
    dialog->Insert(panel);
    dialog->Insert(new TLabel(TRect(64, 16, 71, 17), "~G~ruppi", panel));
    InsertButtons(*dialog, 17, 2005, 2004, 2003);

    static const char* const titles[4] = {" ~1~a Terzina  ", " ~2~a Terzina  ", " ~3~a Terzina  ", " ~Q~uartina    "};
    const TMethodItemLists lists = {editor.List(0), editor.List(1), editor.List(2), editor.List(3)};
    std::array<TCheckListBox*, 4> boxes{};
    // Each group takes 14 columns. For i = 1 the box covers 3 to 15 and its bar 15 to 16; for i =
    // 2 they start at 17 and 29. The last bar ends at 58, where the probability pane below also
    // ends.
    for (int i = 1; i <= 4; ++i) {
        auto* bar = new TScrollBar(TRect(14 * i + 1, 2, 14 * i + 2, 15));
        dialog->Insert(bar);
        // The cast gives both branches of the conditional a common pointer type; without it the
        // two box classes would not convert to each other.
        TCheckListBox* box = section ? static_cast<TCheckListBox*>(new TSectionCheckListBox(
                                           TRect(14 * i - 11, 2, 14 * i + 1, 15), bar, editor.List(i - 1)))
                                     : new TFuturoCheckListBox(TRect(14 * i - 11, 2, 14 * i + 1, 15), bar,
                                                               editor.List(i - 1));
        box->HelpCtx = 2001;
        dialog->Insert(box);
        dialog->Insert(new TLabel(TRect(14 * i - 12, 1, 14 * i, 2), titles[i - 1], box));
        boxes[size_t(i - 1)] = box;
        editor.SetBox(i - 1, box);
    }
    TTotalProbabilityPane* total = section ? new TSectionProbabilityPane(TRect(3, 15, 58, 17), lists)
                                           : new TTotalProbabilityPane(TRect(3, 15, 58, 17), false, lists);
    TTotalProbabilityPane* signs = section ? new TSectionSignsPane(TRect(60, 2, 75, 15), lists)
                                           : new TFuturoSignsPane(TRect(60, 2, 75, 15), false, lists);
    dialog->Insert(total);
    dialog->Insert(signs);
    // Boxes and editor get the same two panes; the editor needs them to refresh the figures when a
    // page is shown or cleared.
    for (TCheckListBox* box : boxes)
        box->Panes = {total, signs};
    editor.SetPanes({total, signs});
    for (int i = 0; i < 3; ++i)
        dialog->SelectNext(false);
    editor.Start();
    boxes[0]->Select();

    // The state is written back even when the check refuses; a Cancel on the next round replaces
    // it with the one saved by the loop.
    RunPagedEditor(game, *dialog, editor, data, state, [&] {
        uint16_t s = state;
        const bool ok = section ? PrepareSectionBands(game, TConditionKind::SectionGroups, data, s)
                                : PrepareFuturoBands(game, TConditionKind::FuturoGroups, data, s);
        state = s;
        return ok;
    });
}

}  // namespace

void ExecFuturoGroupsDialog(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    ExecMethodDialog(game, false, data, state);
}

void ExecSectionGroupsDialog(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    ExecMethodDialog(game, true, data, state);
}

void ExecMatchPairsTotipDialog(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TMatchPairBandDialog> dialog = LoadResource<TMatchPairBandDialog>("DgAccoppiate");
    if (!dialog)
        return;
    // Done before the first page reads its cells and before the loop takes its snapshot, so
    // writing the labels is not taken for an edit.
    FillMatchPairSignLabels(data.Record());
    auto record = std::make_shared<TMatchPairBandsRecord>(data.Record());
    if (record->BandCount() < 1)
        record->SetBandCount(1);
    // The match-pair record counts its groups from 1, hence g + 1 in both cell functions, while
    // the method record above takes g as it is.
    TPageLayout layout{6,
                       [](int) { return 9; },
                       5,
                       [record](int b, int g, int k) { return record->Cell(b, g + 1, k); },
                       [record](int b, int g, int k, const std::string& t) { record->SetCell(b, g + 1, k, t); },
                       [record](int b) { return record->BandRecord(b); },
                       [record] { return record->BandCount(); },
                       [record](int n) { record->SetBandCount(n); },
                       TRect(62, 11, 66, 12)};
    TPagedBandEditor editor(*dialog, layout);

    auto* panel = new TPanel(TRect(48, 12, 61, 14), false);
    panel->Options |= ofFramed;
    TInputLine* presences = PresencesLine(TRect(4, 0, 13, 1), 7, "[0][1][2][3][4][5][6]", 1997);
    panel->Insert(presences);
    panel->Insert(new TLabel(TRect(0, 0, 4, 1), "Pre", presences));
    TInputLine* levels = LevelsLine(TRect(4, 1, 13, 2), 7);
    panel->Insert(levels);
    panel->Insert(new TLabel(TRect(0, 1, 4, 2), "Lin", levels));
    // the panel's label leads to the presences, the first of its fields
    presences->Select();
    dialog->Insert(panel);
    dialog->Insert(new TLabel(TRect(48, 11, 54, 12), "~P~unti", panel));
    InsertButtons(*dialog, 12, 2000, 1999, 1998);

    std::array<TCheckListBox*, 6> boxes{};
    // Each group takes 10 columns: for i = 1 the box covers 3 to 10 and the bar 10 to 11. Rows 2
    // to 11 give nine lines, one for each cell.
    for (int i = 1; i <= 6; ++i) {
        auto* bar = new TScrollBar(TRect(10 * i, 2, 10 * i + 1, 11));
        dialog->Insert(bar);
        auto* box = new TCheckListBox(TRect(10 * i - 7, 2, 10 * i, 11), bar, editor.List(i - 1), 5);
        box->HelpCtx = 1996;
        dialog->Insert(box);
        const std::string title = " ~" + std::to_string(i) + "~a Acc.  ";
        dialog->Insert(new TLabel(TRect(10 * i - 9, 1, 10 * i + 1, 2), title, box));
        boxes[size_t(i - 1)] = box;
        editor.SetBox(i - 1, box);
    }
    for (int i = 0; i < 5; ++i)
        dialog->SelectNext(false);
    editor.Start();
    boxes[0]->Select();

    RunPagedEditor(game, *dialog, editor, data, state, [&] {
        uint16_t s = state;
        const bool ok = PrepareMatchPairBandsTotip(game, TConditionKind::MatchPairsTotip, data, s);
        state = s;
        return ok;
    });
}

TBandEditorHooks& BandEditorHooks()
{
    // Built on the first call, so the hooks can be filled during start-up whatever the order in
    // which other files initialise.
    static TBandEditorHooks hooks;
    return hooks;
}
