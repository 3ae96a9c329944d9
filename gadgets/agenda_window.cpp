// The agenda window, its calendar, date view, indicator and memo.
#include "gadgets/agenda_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <vector>

#include "gadgets/agenda_file.h"
#include "gadgets/gadget_commands.h"
#include "tv/button.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/drawbuffer.h"
#include "tv/frame.h"
#include "tv/palettes.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/long_message_box.h"
#include "ui/message_box.h"

namespace {

constexpr const char* MonthNames[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                        "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// The colour of the views that follow the window's frame: dragged 3, active 2, otherwise 1.
uint8_t FrameColour(const TView& v)
{
    const TGroup* owner = v.Owner;
    const bool dragging = v.GetState(sfDragging) || (owner && owner->GetState(sfDragging));
    const bool active = v.GetState(sfActive) || (owner && owner->GetState(sfActive));
    return uint8_t(v.GetColor(dragging ? 3 : active ? 2 : 1));
}

std::string FileNameOnly(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Upper(std::string s)
{
    for (char& c : s) c = char(std::toupper(uint8_t(c)));
    return s;
}

void Inform(const std::string& text, uint16_t options)
{
    LongMessageBox(text, options);
}

// "Procedendo..." while the file is written.
class TWritingBox {
public:
    TWritingBox()
    {
        if (!TProgram::Desktop) return;
        window_ = new TWindow(TRect(0, 0, 40, 5), "Procedendo...", wnNoNumber);
        window_->Flags &= uint8_t(~wfClose);
        window_->Palette = wpGrayWindow;
        window_->Options |= ofCentered;
        window_->Insert(new TStaticText(TRect(2, 2, 38, 3), "\x03Sto scrivendo il file."));
        TProgram::Desktop->Insert(window_);
        if (TProgram::Application) TProgram::Application->Flush();
    }
    ~TWritingBox()
    {
        if (!window_) return;
        window_->Flags |= wfClose;
        window_->Close();
        if (TProgram::Application) TProgram::Application->Flush();
    }
    TWritingBox(const TWritingBox&) = delete;
    TWritingBox& operator=(const TWritingBox&) = delete;

private:
    TWindow* window_ = nullptr;
};

}  // namespace

std::function<TAgendaDate()>& AgendaToday()
{
    static std::function<TAgendaDate()> today = [] {
        const time_t t = time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return TAgendaDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    };
    return today;
}

const char* AgendaMonthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames[month - 1] : "";
}

// ---------------------------------------------------------------- the calendar

TAgendaCalendar::TAgendaCalendar(const TRect& bounds) : TView(bounds)
{
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evMouseAuto;
}

const TPalette& TAgendaCalendar::GetPalette() const
{
    static const TPalette p = MakePalette({2, 12, 6, 10, 1, 3});
    return p;
}

void TAgendaCalendar::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    if (aState & (sfDragging | sfSelected | sfActive)) DrawView();
}

void TAgendaCalendar::SetDate(int year, int month, int day)
{
    Year = year;
    Month = month;
    Day = day;
    DrawView();
}

void TAgendaCalendar::Draw()
{
    const TGroup* owner = Owner;
    uint8_t text, marked;
    if (GetState(sfDragging) || (owner && owner->GetState(sfDragging))) {
        text = marked = uint8_t(GetColor(6));
    } else if (!(GetState(sfActive) || (owner && owner->GetState(sfActive)))) {
        text = marked = uint8_t(GetColor(5));
    } else if (GetState(sfSelected)) {
        text = uint8_t(GetColor(1));
        marked = uint8_t(GetColor(2));
    } else {
        text = uint8_t(GetColor(3));
        marked = uint8_t(GetColor(4));
    }
    TDrawBuffer b;
    std::string head = MonthNames[std::clamp(Month, 1, 12) - 1];
    head.resize(10, ' ');
    std::string year = std::to_string(Year);
    if (year.size() < 4) year.insert(0, 4 - year.size(), ' ');
    head += year + " \x1E  \x1F";
    b.MoveChar(0, ' ', text, Size.x);
    b.MoveStr(0, head, text);
    WriteLine(0, 0, Size.x, 1, b);
    b.MoveChar(0, ' ', text, Size.x);
    b.MoveStr(0, "Do Lu Ma Me Gi Ve Sa", text);
    WriteLine(0, 1, Size.x, 1, b);
    const int w = FirstWeekday(Year, Month);
    const int length = MonthLength(Year, Month);
    int current = 1 - w;
    for (int line = 2; line < 8; ++line) {
        b.MoveChar(0, ' ', text, Size.x);
        for (int cell = 0; cell < 7; ++cell, ++current) {
            if (current < 1 || current > length) continue;
            std::string number = std::to_string(current);
            if (number.size() < 2) number.insert(0, 1, ' ');
            b.MoveStr(cell * 3, number, current == Day ? marked : text);
        }
        WriteLine(0, line, Size.x, 1, b);
    }
}

void TAgendaCalendar::NextMonth()
{
    if (++Month > 12) {
        Month = 1;
        ++Year;
    }
    Day = std::min(Day, MonthLength(Year, Month));
}

void TAgendaCalendar::PreviousMonth()
{
    if (--Month < 1) {
        Month = 12;
        --Year;
    }
    Day = std::min(Day, MonthLength(Year, Month));
}

void TAgendaCalendar::Tell(uint16_t command)
{
    if (Owner) Message(Owner, evCommand, command, this);
}

void TAgendaCalendar::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (!GetState(sfSelected)) return;
    if (event.What & (evMouseDown | evMouseAuto)) {
        const TPoint p = MakeLocal(event.Where);
        const bool doubleClick = event.What == evMouseDown && event.Double;
        if (p.y == 0 && p.x == 18) {
            NextMonth();
            Tell(cmAgendaDayChanged);
        } else if (p.y == 0 && p.x == 15) {
            PreviousMonth();
            Tell(cmAgendaDayChanged);
        } else if (p.x >= 0 && p.x <= 19 && p.y >= 2 && p.y <= 7) {
            const int cell = 7 * p.y + p.x / 3 - 14;
            const int day = cell - FirstWeekday(Year, Month) + 1;
            if (day >= 1 && day <= MonthLength(Year, Month)) {
                Day = day;
                Tell(doubleClick ? cmAgendaDayChosen : cmAgendaDayChanged);
            }
        } else {
            return;
        }
        DrawView();
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        uint16_t command = cmAgendaDayChanged;
        const uint8_t ch = event.CharCode();
        switch (event.KeyCode) {
        case kbEnter: command = cmAgendaDayChosen; break;
        case kbPgDn: NextMonth(); break;
        case kbPgUp: PreviousMonth(); break;
        case kbDown:
            Day += 7;
            if (Day > MonthLength(Year, Month)) {
                Day -= MonthLength(Year, Month);
                if (++Month > 12) {
                    Month = 1;
                    ++Year;
                }
            }
            break;
        case kbUp:
            Day -= 7;
            if (Day < 1) {
                if (--Month < 1) {
                    Month = 12;
                    --Year;
                }
                Day += MonthLength(Year, Month);
            }
            break;
        case kbRight:
            if (++Day > MonthLength(Year, Month)) {
                Day = 1;
                if (++Month > 12) {
                    Month = 1;
                    ++Year;
                }
            }
            break;
        case kbLeft:
            if (--Day < 1) {
                if (--Month < 1) {
                    Month = 12;
                    --Year;
                }
                Day = MonthLength(Year, Month);
            }
            break;
        default:
            if (ch == '+')
                NextMonth();
            else if (ch == '-')
                PreviousMonth();
            else
                return;
            break;
        }
        Tell(command);
        DrawView();
        ClearEvent(event);
    }
}

// ---------------------------------------------------------------- the date view and the indicator

TAgendaDateView::TAgendaDateView(const TRect& bounds) : TView(bounds) {}

const TPalette& TAgendaDateView::GetPalette() const
{
    static const TPalette p = MakePalette({1, 2, 3});
    return p;
}

void TAgendaDateView::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    if (aState & (sfDragging | sfActive)) DrawView();
}

std::string TAgendaDateView::DateText(int year, int month, int day)
{
    std::string text = day < 10 ? "\xC4 " : " ";
    text += std::to_string(day) + "-" + std::string(AgendaMonthName(month)).substr(0, 3) + "-";
    const int yy = ((year % 100) + 100) % 100;
    text += (yy < 10 ? "0" : "") + std::to_string(yy) + " ";
    return text;
}

void TAgendaDateView::SetDate(int year, int month, int day)
{
    Text = DateText(year, month, day);
    DrawView();
}

void TAgendaDateView::Draw()
{
    const uint8_t colour = FrameColour(*this);
    TDrawBuffer b;
    b.MoveChar(0, ' ', colour, Size.x);
    b.MoveStr(0, Text, colour);
    WriteLine(0, 0, Size.x, 1, b);
}

TAgendaIndicator::TAgendaIndicator(const TRect& bounds) : TIndicator(bounds)
{
    GrowMode = gfGrowLoY | gfGrowHiY;
}

const TPalette& TAgendaIndicator::GetPalette() const
{
    static const TPalette p = MakePalette({1, 2, 3});
    return p;
}

void TAgendaIndicator::SetState(uint16_t aState, bool enable)
{
    TView::SetState(aState, enable);
    if (aState & (sfDragging | sfActive)) DrawView();
}

void TAgendaIndicator::Draw()
{
    const uint8_t colour = FrameColour(*this);
    TDrawBuffer b;
    b.MoveChar(0, '\xC4', colour, Size.x);
    if (Modified) b.MoveChar(0, 0x0F, colour, 1);
    const std::string line = std::to_string(Location.y + 1);
    const std::string text = " " + line + ":" + std::to_string(Location.x + 1) + " ";
    // the colon in column 8
    b.MoveStr(std::max(0, 8 - 1 - int(line.size())), text, colour);
    WriteLine(0, 0, Size.x, 1, b);
}

void TAgendaMemo::SetState(uint16_t aState, bool enable)
{
    TMemo::SetState(aState, enable);
    const bool shown = GetState(sfActive) && GetState(sfSelected);
    for (TView* v : {static_cast<TView*>(HScrollBar), static_cast<TView*>(VScrollBar), static_cast<TView*>(Indicator)}) {
        if (!v || !IsFellow(v)) continue;
        if (shown)
            v->Show();
        else
            v->Hide();
    }
}

// ---------------------------------------------------------------- the window

TAgendaWindow::TAgendaWindow(const std::string& fileName) : TWindow(TRect(0, 0, 75, 21), "Agenda", wnNoNumber)
{
    Palette = wpGrayWindow;
    FileName = fileName;
    const TAgendaDate today = AgendaToday()();
    Year = today.Year;
    Month = today.Month;
    Day = today.Day;
    const int w = Size.x, h = Size.y;
    Calendar = new TAgendaCalendar(TRect(w - 22, 2, w - 2, 10));
    Calendar->GrowMode = gfGrowLoX | gfGrowHiX;
    Calendar->SetDate(Year, Month, Day);
    Insert(Calendar);
    auto* clear = new TButton(TRect(w - 19, h - 5, w - 7, h - 3), "~P~ulisci", cmAgendaClear, bfBroadcast);
    clear->GrowMode = gfGrowAll;
    Insert(clear);
    auto* save = new TButton(TRect(w - 19, h - 3, w - 7, h - 1), "~S~alva", cmAgendaSave, bfBroadcast);
    save->GrowMode = gfGrowAll;
    Insert(save);
    auto* hBar = new TScrollBar(TRect(18, h - 2, w - 25, h - 1));
    hBar->GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    hBar->Hide();
    Insert(hBar);
    auto* vBar = new TScrollBar(TRect(w - 24, 2, w - 23, h - 2));
    vBar->GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    vBar->Hide();
    Insert(vBar);
    auto* indicator = new TAgendaIndicator(TRect(2, h - 2, 16, h - 1));
    indicator->Hide();
    Insert(indicator);
    DateView = new TAgendaDateView(TRect(2, 1, 13, 2));
    DateView->SetDate(Year, Month, Day);
    Insert(DateView);
    Memo = new TAgendaMemo(TRect(2, 2, w - 24, h - 2), hBar, vBar, indicator, AgendaTextSize);
    Memo->GrowMode = gfGrowHiX | gfGrowHiY;
    Insert(Memo);
    Options |= ofCentered;
    HelpCtx = hcAgenda;
}

TAgendaWindow* TAgendaWindow::Create(const std::string& fileName)
{
    auto* w = new TAgendaWindow(fileName);
    if (!w->OpenFile()) {
        delete w;
        return nullptr;
    }
    w->LoadDay();
    return w;
}

const TPalette& TAgendaWindow::GetPalette() const
{
    return DialogPalette();
}

void TAgendaWindow::SizeLimits(TPoint& min, TPoint& max)
{
    TWindow::SizeLimits(min, max);
    min = TPoint{47, 16};
}

bool TAgendaWindow::Valid(uint16_t command)
{
    if (command == cmClose || command == cmQuit) return AskSave();
    return TWindow::Valid(command);
}

void TAgendaWindow::HandleEvent(TEvent& event)
{
    TWindow::HandleEvent(event);
    if (!(event.What & (evCommand | evBroadcast))) return;
    switch (event.Command) {
    case cmAgendaClear: ClearDay(); break;
    case cmFindAgenda: break;
    case cmAgendaClose: Close(); return;
    case cmAgendaSave:
    case cmSave: SaveDay(); break;
    case cmAgendaDayChanged:
    case cmAgendaDayChosen: SwitchDay(); break;
    default: return;
    }
    ClearEvent(event);
}

void TAgendaWindow::SwitchDay()
{
    if (!AskSave()) return;
    Year = Calendar->Year;
    Month = Calendar->Month;
    Day = Calendar->Day;
    LoadDay();
}

bool TAgendaWindow::AskSave()
{
    if (!Memo || !Memo->NotesModified()) return true;
    switch (AppMessageBox("L'agenda è stata aggiornata. Vuoi salvare ?"_cp, mfInformation | mfYesNoCancel)) {
    case cmYes:
        if (SaveDay()) return true;
        break;
    case cmNo:
        Memo->SetModified(false);
        return true;
    default: break;
    }
    // the day stays the one whose notes are in the memo
    Calendar->SetDate(Year, Month, Day);
    return false;
}

int TAgendaWindow::CheckFile()
{
    switch (CheckAgendaFile(FileName)) {
    case TAgendaFileState::Usable: return 0;
    case TAgendaFileState::Missing: return 1;
    case TAgendaFileState::NotAgenda: return 2;
    default: return 3;
    }
}

bool TAgendaWindow::OpenFile()
{
    int state = CheckFile();
    while (state != 0) {
        std::string text;
        std::string create;
        switch (state) {
        case 1:
            text = "Agenda : il file "_cp + FileName + " non esiste ! Lo crei o scegli un altro file ?";
            create = "~C~rei";
            break;
        case 2:
            text = "Agenda: il file "_cp + FileName + " non è un file agenda. Sovrascrivi o scegli un altro file ?"_cp;
            create = "S~o~vrascrivi";
            break;
        default:
            text = "Agenda: "_cp + FileName + " non è un file normale: non posso usarlo né sovrascriverlo. Scegli un altro file."_cp;
            break;
        }
        // wide enough that the whole path shows, and the three buttons with their shadows
        const int width = std::clamp(int(text.size()) / 3 + 4, 48, 76);
        const int lines = int(text.size()) / (width - 4) + 1;
        const int height = std::max(10, lines + 7);
        auto* d = new TDialog(TRect(0, 0, width, height), "Errore");
        d->Options |= ofCentered;
        d->Insert(new TStaticText(TRect(2, 2, width - 2, height - 4), text));
        const int y = height - 3;
        if (create.empty()) {
            d->Insert(new TClickButton(TRect(width / 2 - 13, y, width / 2 - 1, y + 2), "~S~cegli", cmYes, bfDefault, kbAltS));
            d->Insert(new TClickButton(TRect(width / 2 + 1, y, width / 2 + 13, y + 2), "Annulla", cmCancel, bfNormal, kbEsc));
        } else {
            d->Insert(new TClickButton(TRect(width / 2 - 19, y, width / 2 - 7, y + 2), "~S~cegli", cmYes, bfDefault, kbAltS));
            d->Insert(new TClickButton(TRect(width / 2 - 6, y, width / 2 + 7, y + 2), create, cmNo, bfNormal,
                                       state == 1 ? kbAltC : kbAltO));
            d->Insert(new TClickButton(TRect(width / 2 + 8, y, width / 2 + 20, y + 2), "Annulla", cmCancel, bfNormal, kbEsc));
        }
        d->SelectNext(false);
        const uint16_t answer = TProgram::Application ? TProgram::Application->ExecuteDialog(d, nullptr) : uint16_t(cmCancel);
        if (!TProgram::Application) delete d;
        if (answer == cmYes) {
            const std::string chosen = ChooseFileName("*.AGE", "Seleziona un file Agenda");
            if (chosen.empty()) return false;
            FileName = chosen;
        } else if (answer == cmNo && !create.empty()) {
            CreateFile();
        } else {
            FileName.clear();
            return false;
        }
        state = CheckFile();
    }
    return true;
}

void TAgendaWindow::LoadDay()
{
    TAgendaDay slot;
    const TAgendaError error = ReadAgendaDay(FileName, Month, Day, slot);
    if (error != TAgendaError::None) {
        Inform(AgendaErrorText(error), mfError | mfOKButton);
    } else if (slot.Length > AgendaTextSize) {
        Inform("\x03" "Agenda: non posso leggere i dati !", mfError | mfOKButton);
        Memo->SetText("");
        Memo->SetModified(true);
        SlotHadNotes = false;
        NotesYear = 0;
    } else {
        std::vector<uint8_t> record(2 + AgendaTextSize, 0);
        record[0] = uint8_t(slot.Length);
        record[1] = uint8_t(slot.Length >> 8);
        std::copy(slot.Text.begin(), slot.Text.end(), record.begin() + 2);
        Memo->SetData(record.data());
        SlotHadNotes = slot.Length > 0;
        NotesYear = slot.Year;
    }
    Memo->DrawView();
    DateView->SetDate(Year, Month, Day);
    ShowNotesYear();
}

void TAgendaWindow::ShowNotesYear()
{
    std::string title = "Agenda";
    if (SlotHadNotes && NotesYear != 0 && NotesYear != Year) title += " (note del " + std::to_string(NotesYear) + ")";
    if (Title != title) {
        Title = title;
        if (Frame) Frame->DrawView();
    }
}

bool TAgendaWindow::SaveDay()
{
    if (!Memo->NotesModified()) return true;
    // the slot is the day's of every year: the notes of another year are not replaced unasked
    if (SlotHadNotes && NotesYear != 0 && NotesYear != Year) {
        const std::string question = "Agenda: le note del "_cp + std::to_string(Day) + "/" + std::to_string(Month) +
                                     " sono del " + std::to_string(NotesYear) +
                                     ". Le sostituisco con queste e quelle del "_cp + std::to_string(NotesYear) +
                                     " vanno perse ?";
        if (LongMessageBox(question, mfWarning | mfYesButton | mfNoButton) != cmYes) return false;
    }
    std::vector<uint8_t> record(Memo->DataSize(), 0);
    Memo->GetData(record.data());
    const size_t n = size_t(record[0] | record[1] << 8);
    const std::string_view text(reinterpret_cast<const char*>(record.data() + 2), n);
    const TAgendaError error = WriteAgendaDay(FileName, Month, Day, text, uint16_t(Year));
    if (error != TAgendaError::None) {
        Inform(AgendaErrorText(error), mfError | mfOKButton);
        return false;
    }
    Memo->MarkNotesSaved();
    SlotHadNotes = n > 0;
    NotesYear = uint16_t(Year);
    ShowNotesYear();
    Memo->DrawView();
    return true;
}

void TAgendaWindow::ClearDay()
{
    if (Memo->GetText().empty()) return;
    if (AppMessageBox("Tutte le informazioni di questo giorno saranno perse. Pulisco ?", mfWarning | mfOKCancel) ==
        cmCancel)
        return;
    Memo->SetText("");
    Memo->SetModified(true);
    SaveDay();
}

bool TAgendaWindow::CreateFile()
{
    TAgendaError error;
    {
        TWritingBox box;
        error = CreateAgendaFile(FileName);
    }
    if (error != TAgendaError::None) {
        Inform(AgendaErrorText(error), mfError | mfOKButton);
        return false;
    }
    return true;
}

std::string TAgendaWindow::ChooseFileName(const std::string& mask, const std::string& title)
{
    const std::string chosen = GadgetCommands().ChooseAgendaFile(mask, title);
    if (chosen.empty()) return {};
    std::string name = FileNameOnly(chosen);
    if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    static const char* const devices[] = {"CON",  "AUX",  "PRN",  "NUL",  "LPT1", "LPT2",
                                          "LPT3", "COM1", "COM2", "COM3", "COM4"};
    for (const char* device : devices)
        if (Upper(name) == device) {
            Inform("Agenda: il file "_cp + name + " è una device"_cp, mfError | mfOKButton);
            return {};
        }
    return chosen;
}

// ---------------------------------------------------------------- opening

TAgendaWindow* FindAgendaWindow()
{
    if (!TProgram::Desktop) return nullptr;
    auto* answer = static_cast<TView*>(Message(TProgram::Desktop, evBroadcast, cmFindAgenda, nullptr));
    return dynamic_cast<TAgendaWindow*>(answer);
}

void OpenAgenda(const std::string& fileName)
{
    if (TAgendaWindow* open = FindAgendaWindow()) {
        open->Select();
        return;
    }
    if (!TProgram::Application) return;
    if (TAgendaWindow* w = TAgendaWindow::Create(fileName)) TProgram::Application->InsertWindow(w);
}
