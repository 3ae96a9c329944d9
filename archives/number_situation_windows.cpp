// The number situation windows, the board window, and the searches that open them.
#include "archives/number_situation_windows.h"

#include <algorithm>
#include <new>

#include "archives/archive_messages.h"
#include "archives/archive_state.h"
#include "archives/study_settings.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/esc_key_poll.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

// Runs the number, pair, triple and group searches on the archives and shows their results as
// modal list windows. A search checks the study period, loads the archive, scans it into tables
// and passes them, or lines made from them, to a window that runs until it is closed. The
// situation windows keep their tables, so sorting again or choosing other triples rebuilds the
// text lines without reading the archive. Lines live in a collection the window owns while its
// list box points at it, so the order of filling, showing and destroying matters. In this
// comparison, mode 2 has its own key and the other modes go to the base class.
int TSituationLines::Compare(const void* key1, const void* key2) const
{
    if (SortMode != 2) return TColumnSortCollection::Compare(key1, key2);
    auto key = [](const void* k) {
        const std::string& s = *static_cast<const std::string*>(k);
        // The key is the line from its tenth character on, followed by its first ten characters.
        // The frequency column therefore decides first, and lines equal from there on are told
        // apart by the item at their start, so they don't compare as duplicates.
        std::string r = s + s.substr(0, 10);
        // The min keeps the erase within the string when a line is shorter than nine characters.
        return r.erase(0, std::min<size_t>(9, r.size()));
    };
    const std::string a = key(key1), b = key(key2);
    // The sign is turned round so that the highest frequency comes first; equal lines therefore
    // also run from the higher item to the lower.
    return -TStringCollection::Compare(&a, &b);
}

namespace {

// The most lines FillFrequencyRangeLines will list. There are 117,480 triples, so a wide frequency
// range can exceed it.
constexpr int MaxListedTriples = 16380;

// The dialog owns the button once it is inserted; the returned pointer is for further adjustment,
// not for deleting.
TClickButton* Button(TDialog& d, const TRect& r, std::string_view title, uint16_t command, uint16_t key,
                     uint16_t helpCtx, uint8_t flags = bfNormal)
{
    auto* b = new TClickButton(r, title, command, flags, key);
    b->HelpCtx = helpCtx;
    d.Insert(b);
    return b;
}

// Stacks four buttons of two rows each, so the caller must leave eight rows free below top. Their
// commands are turned into sort modes by TSituationWindow::HandleEvent.
void InsertSortButtons(TDialog& d, int left, int top)
{
    Button(d, TRect(left, top, left + 14, top + 2), "~F~requenza", cmSortByFrequency, kbAltF, 850);
    Button(d, TRect(left, top + 2, left + 14, top + 4), "~R~itardo", cmSortByDelay, kbAltR, 851);
    Button(d, TRect(left, top + 4, left + 14, top + 6), "R~i~t.Max", cmSortByMaxDelay, kbAltI, 852);
    Button(d, TRect(left, top + 6, left + 14, top + 8), "~N~aturale", cmSortNatural, kbAltN, 853);
}

// Growing and zooming are switched off because the controls sit at fixed coordinates. With
// ofCentered the given bounds settle the size, while the position comes from the centering.
void SetWindowFrame(TDialog& d)
{
    d.Options |= ofCentered;
    d.Flags &= uint8_t(~(wfGrow | wfZoom));
    d.Palette = wpGrayWindow;
}

}  // namespace

TSituationWindow::TSituationWindow(const TRect& bounds, std::string_view title, const TSituationTables& tables)
    : TPrintListDialog(bounds, title), tables_(tables)
{
    SetWindowFrame(*this);
}

TSituationWindow::~TSituationWindow()
{
    // the list box goes before the collection it shows
    DeleteAll();
    // DeleteAll has destroyed the frame along with the other subviews, so the pointer is cleared
    // before the base destructors can use it.
    Frame = nullptr;
}

// Creates box_, so it must run before ShowLines. The list takes columns 2 to listRight - 1 and the
// scroll bar the single column at listRight. The two heading rows are spaced to match the columns
// of the situation lines and must change together with them.
void TSituationWindow::InsertFrame(int listRight, int ruleLength, uint16_t helpCtx)
{
    auto* bar = new TScrollBar(TRect(listRight, 4, listRight + 1, 15));
    Insert(bar);
    box_ = new TListBox(TRect(2, 4, listRight, 15), 1, bar);
    box_->HelpCtx = helpCtx;
    Insert(box_);
    Insert(new TStaticText(TRect(2, 2, 60, 3), "       Nº Freq. Rit. Ultima     Rit. Data       Rit."_cp));
    Insert(new TStaticText(TRect(2, 3, 60, 4), "                Att. Uscita     Max. Sfald.     Med."));
    Insert(new TStaticText(TRect(3, 16, 3 + ruleLength + 1, 17), std::string(size_t(ruleLength), char(0xC4))));
}

// Call it after each refill: the range is taken from the collection's count at this moment, and
// lines added later would stay out of reach of the list box.
void TSituationWindow::ShowLines()
{
    box_->NewList(lines_.get());
    box_->SetRange(int(lines_->Count()));
    DrawView();
}

// Swaps in a fresh collection, lets fill write into it through lines_, then shows it. The capacity
// is only the starting room, with growth one place at a time.
void TSituationWindow::ReplaceLines(int capacity, const std::function<void()>& fill)
{
    // the list box disposes of the list it shows when it is given another
    lines_.release();
    // Disposes of the old collection, which is why lines_ gave up its ownership just before; had
    // it kept it, the assignment below would delete the same object a second time.
    box_->NewList(nullptr);
    lines_ = std::make_unique<TSituationLines>(capacity, 1);
    fill();
    ShowLines();
}

void TSituationWindow::HandleEvent(TEvent& event)
{
    if (event.What == evCommand) {
        // Zero stands for a command that is not about sorting, so the lines are left alone.
        uint16_t mode = 0;
        switch (event.Command) {
        case cmSortByFrequency: mode = 2; break;
        case cmSortByDelay: mode = 3; break;
        case cmSortByMaxDelay: mode = 4; break;
        case cmSortNatural: mode = 1; break;
        default: break;
        }
        if (mode) {
            // The mode is set before the lines are put back, because the collection places each
            // string by Compare as it is inserted. Changing the mode over lines already in place
            // would leave them in the old order.
            lines_->SetSortMode(mode);
            lines_->FreeAll();
            FillLines();
            ShowLines();
        }
    }
    // Passed on in every case, sort commands included, so the base dialog still sees the whole
    // event.
    TPrintListDialog::HandleEvent(event);
}

TNumbersSituationWindow::TNumbersSituationWindow(const TSituationTables& tables)
    : TSituationWindow(TRect(1, 2, 75, 22), "Situazione attuale 90 Numeri", tables)
{
    // The collection must exist before FillLines writes to it, and InsertFrame must have made the
    // list box before ShowLines uses it. FillLines is virtual in use, but during construction the
    // call reaches this class's own version.
    lines_ = std::make_unique<TSituationLines>(100, 1);
    FillLines();
    InsertFrame(57, 60, 847);
    ShowLines();
    Insert(new TStaticText(TRect(58, 2, 72, 3), "    ORDINA   "));
    Insert(new TStaticText(TRect(58, 3, 72, 4), "     PER     "));
    InsertSortButtons(*this, 58, 4);
    Button(*this, TRect(3, 17, 15, 19), "O~K~", cmOK, kbAltK, 1001);
    Button(*this, TRect(15, 17, 27, 19), "Aiuto", cmHelp, kbF1, 847);
    Button(*this, TRect(27, 17, 39, 19), "~S~tampa", cmPrintList, kbAltS, 875);
    SelectNext(false);
}

void TNumbersSituationWindow::FillLines()
{
    for (int n = 1; n <= 90; ++n) lines_->InsertStr(NumberSituationLine(n, tables_.Number(n)));
}

TNumberPairsSituationWindow::TNumberPairsSituationWindow(const TSituationTables& tables)
    : TSituationWindow(TRect(1, 2, 79, 22), "Situazione attuale 4005 Ambi", tables)
{
    // Room for all the pairs from the start: 90 * 89 / 2 = 4005.
    lines_ = std::make_unique<TSituationLines>(5000, 1);
    FillLines();
    InsertFrame(60, 63, 848);
    ShowLines();
    Insert(new TStaticText(TRect(62, 2, 76, 3), "    ORDINA   "));
    Insert(new TStaticText(TRect(62, 3, 76, 4), "     PER     "));
    InsertSortButtons(*this, 62, 4);
    Button(*this, TRect(3, 17, 15, 19), "O~K~", cmOK, kbAltK, 1001, bfDefault);
    Button(*this, TRect(15, 17, 27, 19), "Aiuto", cmHelp, kbF1, 848);
    Button(*this, TRect(27, 17, 39, 19), "~S~tampa", cmPrintList, kbAltS, 875);
    SelectNext(false);
}

void TNumberPairsSituationWindow::FillLines()
{
    // Keeps i below j, the order PairCell is defined for; the last pair is 89, 90.
    for (int i = 1; i <= 89; ++i)
        for (int j = i + 1; j <= 90; ++j) lines_->InsertStr(PairSituationLine(i, j, tables_.Pair(i, j)));
}

TNumberTriplesSituationWindow::TNumberTriplesSituationWindow(const TSituationTables& tables)
    : TSituationWindow(TRect(1, 2, 79, 22), "Situazione attuale 117.480 Terni", tables)
{
    // Enough for the largest list by base number: base 1 pairs up the 89 numbers above it, 89 * 88
    // / 2 = 3916 triples.
    lines_ = std::make_unique<TSituationLines>(4100, 1);
    FillLines();
    InsertFrame(60, 63, 849);
    ShowLines();
    Button(*this, TRect(62, 2, 76, 4), "Numero ~B~ase", cmChangeTripleBase, kbAltB, 854);
    Insert(new TStaticText(TRect(62, 5, 76, 6), "    ORDINA   "));
    Insert(new TStaticText(TRect(62, 6, 76, 7), "   PER     "));
    InsertSortButtons(*this, 62, 7);
    Button(*this, TRect(3, 17, 15, 19), "~O~k", cmOK, kbAltO, 1001, bfDefault);
    Button(*this, TRect(15, 17, 27, 19), "Aiuto", cmHelp, kbF1, 849);
    Button(*this, TRect(27, 17, 39, 19), "~S~tampa", cmPrintList, kbAltS, 875);
    Button(*this, TRect(48, 17, 62, 19), "~M~ai Usciti", cmNeverDrawnTriples, kbAltM, 855);
    Button(*this, TRect(62, 17, 76, 19), "~P~iù Usciti"_cp, cmMostDrawnTriples, kbAltP, 856);
    SelectNext(false);
}

// Lists the triples whose lowest number is base. Base 88 gives just 88, 89, 90, while 89 and 90
// give an empty list and leave TripleMaxFrequency at zero. That maximum covers this base alone and
// later sets the lower limit of the most drawn list.
void TNumberTriplesSituationWindow::FillBaseLines(int base)
{
    TripleMaxFrequency = 0;
    for (int j = base + 1; j <= 89; ++j)
        for (int k = j + 1; k <= 90; ++k) {
            const TSituationCounters& c = tables_.Triple(base, j, k);
            TripleMaxFrequency = std::max(TripleMaxFrequency, c.Frequency);
            lines_->InsertStr(TripleSituationLine(base, j, k, c));
        }
}

// Goes through the triples of all bases, not just the current one, and keeps those with a
// frequency from low to high inclusive. False means the list was cut at MaxListedTriples; the
// lines already inserted stay.
bool TNumberTriplesSituationWindow::FillFrequencyRangeLines(uint8_t low, uint8_t high)
{
    // Mends the lower limit that HandleEvent derives from TripleMaxFrequency - 1. A maximum of 5
    // gives 4 to 100 and stays; a maximum of 1 gives 0 and becomes 2; a maximum of 0 wraps to 255,
    // is above high and becomes 2 as well. The never drawn range 0 to 0 passes unchanged.
    if (low > high || (low < 2 && high == 100)) low = 2;
    for (int b = 1; b <= 88; ++b)
        for (int j = b + 1; j <= 89; ++j)
            for (int k = j + 1; k <= 90; ++k) {
                const TSituationCounters& c = tables_.Triple(b, j, k);
                if (c.Frequency < low || c.Frequency > high) continue;
                // Tested only once a further match is found, so exactly 16380 matches still count
                // as a whole list.
                if (lines_->Count() >= MaxListedTriples) return false;
                lines_->InsertStr(TripleSituationLine(b, j, k, c));
            }
    return true;
}

// Empty text changes nothing. Text that is not one or two digits, or is outside 1 to 90, beeps and
// falls back to base 1: "07" gives 7, while "0", "91" and "x" give 1.
void TNumberTriplesSituationWindow::ChangeBase(const std::string& text)
{
    if (text.empty()) return;
    int base = 0;
    const bool digits = text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    // Runs only on one or two digits, so std::stoi can neither throw nor overflow.
    if (digits) base = std::stoi(text);
    if (!digits || base < 1 || base > 90) {
        Beep();
        base = 1;
    }
    Base = uint8_t(base);
    ReplaceLines(4005, [this] { FillBaseLines(Base); });
}

void TNumberTriplesSituationWindow::HandleEvent(TEvent& event)
{
    if (event.What == evCommand) {
        switch (event.Command) {
        case cmChangeTripleBase: {
            // The box starts from the current base, and cancelling it leaves both Base and the
            // list as they are.
            std::string text = std::to_string(Base);
            if (InputNumberBox(TRect(22, 8, 62, 15), "Cambia Base Terni", "Nuovo numero base ?", text, 2, 857, 857) !=
                cmCancel)
                ChangeBase(text);
            break;
        }
        case cmNeverDrawnTriples:
        case cmMostDrawnTriples: {
            const bool never = event.Command == cmNeverDrawnTriples;
            bool whole = true;
            ReplaceLines(4005, [&] {
                // The maximum comes from the last base listed, because FillFrequencyRangeLines
                // doesn't update it. Repeating the command therefore uses the same limits until a
                // base is listed again.
                whole = never ? FillFrequencyRangeLines(0, 0)
                              : FillFrequencyRangeLines(uint8_t(TripleMaxFrequency - 1), 100);
            });
            // Comes after ReplaceLines has shown the lines, so the user sees the cut list behind
            // the message.
            if (!whole) ArchiveMessages().Error("Troppi terni da visualizzare.");
            break;
        }
        default: break;
        }
    }
    TSituationWindow::HandleEvent(event);
}

namespace {

// The board and the group windows own the lines their list box shows.
class TOwnedLinesWindow : public TPrintListDialog {
public:
    TOwnedLinesWindow(const TRect& bounds, std::string_view title, const std::vector<std::string>& lines)
        : TPrintListDialog(bounds, title),
          lines_(std::make_unique<TUnsortedStringCollection>(std::max<int>(10, int(lines.size())), 1))
    {
        SetWindowFrame(*this);
        for (const std::string& line : lines)
            if (!lines_->InsertStr(line)) break;
    }
    ~TOwnedLinesWindow() override
    {
        DeleteAll();
        Frame = nullptr;
    }
    // Kept apart from the constructor so that callers can insert headings and buttons first;
    // Select then gives the list the focus although it comes last.
    void InsertList(uint16_t helpCtx)
    {
        auto* bar = new TScrollBar(TRect(67, 4, 68, 15));
        Insert(bar);
        auto* box = new TListBox(TRect(6, 4, 67, 15), 1, bar);
        box->HelpCtx = helpCtx;
        box->NewList(lines_.get());
        Insert(box);
        box->Select();
    }

private:
    std::unique_ptr<TUnsortedStringCollection> lines_;
};

// The box shown while a search reads the archive; its last line says how far it is.
class TSearchProgressBox {
public:
    explicit TSearchProgressBox(const std::string& progress)
    {
        // Without a desktop both pointers stay null, and Show and the destructor do nothing.
        if (!TProgram::Desktop) return;
        box_ = new TDialog(TRect(20, 10, 60, 19), "Attenzione");
        box_->Options |= ofCentered;
        box_->Insert(new TStaticText(TRect(5, 3, 37, 4), " Attendi : ricerca in corso... "));
        box_->Insert(new TStaticText(TRect(5, 4, 37, 5), "   ( ESC per interrompere )    "));
        line_ = new TStaticText(TRect(5, 5, 37, 6), progress);
        box_->Insert(line_);
        TProgram::Desktop->Insert(box_);
        // The scan runs without returning to the event loop, so the box has to be flushed to the
        // screen here.
        if (TProgram::Application) TProgram::Application->Flush();
    }
    ~TSearchProgressBox()
    {
        if (!box_) return;
        // Taken off the desktop before it is deleted; line_ belongs to the box and goes with it.
        TProgram::Desktop->Delete(box_);
        delete box_;
    }
    TSearchProgressBox(const TSearchProgressBox&) = delete;
    TSearchProgressBox& operator=(const TSearchProgressBox&) = delete;

    void Show(const std::string& progress)
    {
        // Called after every record read, so an unchanged text returns at once and the screen is
        // redrawn only when the year changes.
        if (!line_ || line_->Text == progress) return;
        line_->Text = progress;
        line_->DrawView();
        if (TProgram::Application) TProgram::Application->Flush();
    }

private:
    TDialog* box_ = nullptr;
    TStaticText* line_ = nullptr;
};

void ShowStopped() { AppMessageBoxText(SearchStoppedMessage, mfWarning | mfOKButton); }

// The study period checked and the current game's archive read; false when the search cannot start
// (the user has been told why).
bool PrepareSearch(TGame game, TArchive& archive)
{
    // The period is checked first, so a bad one is reported without reading the archive.
    if (!CheckStudyPeriod()) {
        ArchiveMessages().Error(InvalidSearchParametersMessage);
        return false;
    }
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return false;
    }
    return true;
}

std::string YearProgress(int year) { return "       Analisi anno " + std::to_string(year); }

void RunSituationSearch(TGame game, TSituationItems items)
{
    if (!TProgram::Desktop) return;
    TArchive archive;
    if (!PrepareSearch(game, archive)) return;
    const TDrawPeriodBounds& period = ArchiveState().ActiveDrawPeriod;
    TSituationTables tables;
    try {
        if (items == TSituationItems::Numbers) {
            // The number search passes no progress function, so it shows no box and Esc can't stop
            // it.
            tables = ScanSituation(archive, period, items);
        } else {
            // The box lives only in this block. It is gone before the results open, and also
            // before the memory message, since leaving the block by an exception destroys it
            // first.
            TSearchProgressBox progress(YearProgress(period.Start.Year));
            tables = ScanSituation(archive, period, items, [&](int year) {
                progress.Show(YearProgress(year));
                return EscKeyWaiting();
            });
        }
    } catch (const std::bad_alloc&) {
        ArchiveMessages().Error("Memoria disponibile insufficiente per questa ricerca.");
        return;
    }
    // A stopped scan is not thrown away: after the warning the window opens with the counters of
    // the draws read so far.
    if (tables.Stopped) ShowStopped();
    std::unique_ptr<TSituationWindow> window;
    switch (items) {
    case TSituationItems::Numbers: window = std::make_unique<TNumbersSituationWindow>(tables); break;
    case TSituationItems::Pairs: window = std::make_unique<TNumberPairsSituationWindow>(tables); break;
    case TSituationItems::Triples: window = std::make_unique<TNumberTriplesSituationWindow>(tables); break;
    }
    // Runs the window until the user closes it. The window is declared after tables and so is
    // destroyed before them.
    TProgram::Desktop->ExecView(window.get());
}

}  // namespace

std::unique_ptr<TPrintListDialog> NewNumbersBoardWindow(const std::vector<std::string>& lines)
{
    auto w = std::make_unique<TOwnedLinesWindow>(TRect(1, 2, 75, 22), "Tabellone dei 90 Numeri", lines);
    w->Insert(new TStaticText(TRect(6, 3, 71, 4),
                              "        Fre-Rit    Fre-Rit    Fre-Rit    Fre-Rit    Fre-Rit         "));
    w->Insert(new TStaticText(TRect(3, 16, 71, 17), std::string(68, char(0xC4))));
    Button(*w, TRect(3, 17, 15, 19), "O~K~", cmOK, kbAltK, 1001);
    Button(*w, TRect(15, 17, 27, 19), "Aiuto", cmHelp, kbF1, 846);
    Button(*w, TRect(27, 17, 39, 19), "~S~tampa", cmPrintList, kbAltS, 875);
    // Comes after the buttons because it moves the focus to the list.
    w->InsertList(846);
    return w;
}

void ShowNumbersSituationLotto() { RunSituationSearch(TGame::Lotto, TSituationItems::Numbers); }
void ShowNumbersSituationEnalotto() { RunSituationSearch(TGame::Enalotto, TSituationItems::Numbers); }
void ShowNumberPairsSituationLotto() { RunSituationSearch(TGame::Lotto, TSituationItems::Pairs); }
void ShowNumberPairsSituationEnalotto() { RunSituationSearch(TGame::Enalotto, TSituationItems::Pairs); }
void ShowNumberTriplesSituationLotto() { RunSituationSearch(TGame::Lotto, TSituationItems::Triples); }
void ShowNumberTriplesSituationEnalotto() { RunSituationSearch(TGame::Enalotto, TSituationItems::Triples); }

void ShowNumbersBoardLotto()
{
    if (!TProgram::Desktop) return;
    TArchive archive;
    if (!PrepareSearch(TGame::Lotto, archive)) return;
    const TDrawPeriodBounds& period = ArchiveState().ActiveDrawPeriod;
    TNumbersBoard board;
    {
        // The inner block takes the progress box off the desktop before the warning or the board
        // appears.
        TSearchProgressBox progress(YearProgress(period.Start.Year));
        board = ScanNumbersBoard(archive, period, [&](int year) {
            progress.Show(YearProgress(year));
            return EscKeyWaiting();
        });
    }
    if (board.Stopped) ShowStopped();
    std::vector<std::string> lines;
    // Two lines for each number, 180 in all, in number order.
    for (int n = 1; n <= 90; ++n)
        for (const std::string& line : NumbersBoardLines(board, n)) lines.push_back(line);
    auto window = NewNumbersBoardWindow(lines);
    TProgram::Desktop->ExecView(window.get());
}

void SearchNumberGroupsLotto()
{
    if (!TProgram::Desktop) return;
    if (!CheckStudyPeriod()) {
        ArchiveMessages().Error(InvalidSearchParametersMessage);
        return;
    }
    // Kept outside the loop so that the choices survive each round. It starts zeroed, with no
    // number marked and an empty required number.
    std::array<uint8_t, GroupSearchRecordSize> record{};
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgRicercheGruppiLotto");
        // GetData and SetData move as many bytes as the dialog declares, so another size would run
        // past the record or leave part of it unset.
        if (!dialog || dialog->DataSize() != GroupSearchRecordSize) return;
        dialog->SetData(record.data());
        const uint16_t command = TProgram::Desktop->ExecView(dialog.get());
        // Cancel is the normal way out; after a result window is closed, the loop opens the dialog
        // again with the last choices.
        if (command == cmCancel) return;
        dialog->GetData(record.data());
        // The dialog is destroyed before a message or result window opens; its data is already in
        // record.
        dialog.reset();
        std::string fault;
        const std::optional<TGroupSearch> search = GroupSearchOfRecord(record, fault);
        if (!search) {
            // the choices stay for the user to mend
            Beep();
            ArchiveMessages().Error(fault);
            continue;
        }
        TArchive archive;
        if (LoadArchive(ArchivePath(TGame::Lotto), TGame::Lotto, archive) != TArchiveLoad::Loaded) {
            ArchiveMessages().Error(CannotLoadArchiveMessage);
            return;
        }
        const TGroupSearchResult result = SearchNumberGroup(archive, ArchiveState().ActiveDrawPeriod, *search);
        std::vector<std::string> lines;
        // Wheels are stored from index 1, so slot 0 is skipped.
        for (int w = 1; w <= 10; ++w) lines.push_back(GroupSearchLine(w, result.Wheels[size_t(w)]));
        auto window = NewGroupSearchWindow(lines);
        TProgram::Desktop->ExecView(window.get());
    }
}

// Unlike the board, this window needs two heading rows above the list, one text line for each
// wheel. InsertList again comes last to take the focus.
std::unique_ptr<TPrintListDialog> NewGroupSearchWindow(const std::vector<std::string>& lines)
{
    auto w = std::make_unique<TOwnedLinesWindow>(TRect(1, 2, 75, 22), "Ricerche libere su gruppi di numeri", lines);
    w->Insert(new TStaticText(TRect(6, 2, 60, 3), "    Ruota   Freq. Rit. Ultima     Rit. Data       Rit."));
    w->Insert(new TStaticText(TRect(6, 3, 60, 4), "                  Att. Uscita     Max. Sfald.     Med."));
    w->Insert(new TStaticText(TRect(3, 16, 71, 17), std::string(68, char(0xC4))));
    Button(*w, TRect(3, 17, 15, 19), "~O~k", cmOK, kbAltO, 1001);
    Button(*w, TRect(15, 17, 27, 19), "Aiuto", cmHelp, kbF1, 864);
    Button(*w, TRect(27, 17, 39, 19), "~S~tampa", cmPrintList, kbAltS, 875);
    w->InsertList(0);
    return w;
}
