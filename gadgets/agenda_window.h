// The agenda window: a month calendar, the chosen day, and a memo with that day's notes, kept in an
// agenda file. Changing day, closing and quitting ask before unsaved notes are dropped; only one
// agenda window exists at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tv/indicator.h"
#include "tv/memo.h"
#include "tv/window.h"

class TScrollBar;

enum : uint16_t {
    cmAgendaClear = 10728,
    cmFindAgenda = 10729,
    cmAgendaClose = 10730,
    cmAgendaSave = 10731,
    cmAgendaDayChanged = 10732,
    cmAgendaDayChosen = 10733,
};

constexpr uint16_t hcAgenda = 10703;
constexpr uint16_t hcAgendaChooseFile = 10704;

struct TAgendaDate {
    int Year = 2000, Month = 1, Day = 1;
};
// Today as the system clock says; tests put their own.
std::function<TAgendaDate()>& AgendaToday();

// The month names, "Gennaio" .. "Dicembre".
const char* AgendaMonthName(int month);

// 20 x 8: the month and year with the arrows to move a month, the days' initials, six weeks.
class TAgendaCalendar : public TView {
public:
    explicit TAgendaCalendar(const TRect& bounds);
    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void SetDate(int year, int month, int day);

    int Year = 2000, Month = 1, Day = 1;

private:
    void NextMonth();
    void PreviousMonth();
    void Tell(uint16_t command);
};

// 11 x 1: the day as "5-Mar-97".
class TAgendaDateView : public TView {
public:
    explicit TAgendaDateView(const TRect& bounds);
    void Draw() override;
    const TPalette& GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;
    void SetDate(int year, int month, int day);
    static std::string DateText(int year, int month, int day);

    std::string Text;
};

// The line:column of the memo, on a rule, with a mark while the notes are not saved.
class TAgendaIndicator : public TIndicator {
public:
    explicit TAgendaIndicator(const TRect& bounds);
    void Draw() override;
    const TPalette& GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;
};

// Shows its scroll bars and indicator only while it is active and selected.
class TAgendaMemo : public TMemo {
public:
    using TMemo::TMemo;
    void SetState(uint16_t aState, bool enable) override;
    // Whether the notes have changed since they were loaded or saved.
    bool NotesModified() const { return Modified; }
    void SetModified(bool modified) { Modified = modified; }
    // The notes as they stand are the ones in the file.
    void MarkNotesSaved() { MarkSaved(); }
};

class TAgendaWindow : public TWindow {
public:
    // Null when the user gave up the choice of a file.
    static TAgendaWindow* Create(const std::string& fileName);

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    bool Valid(uint16_t command) override;

    // 0 an agenda file, 1 missing, 2 of another kind, 3 not a regular file.
    virtual int CheckFile();
    virtual bool OpenFile();
    virtual void LoadDay();
    // False when the notes were not saved (an error, or the user kept the other year's notes).
    virtual bool SaveDay();
    virtual void ClearDay();
    virtual bool CreateFile();
    // The chosen file, or empty: cancelled, or a device name.
    virtual std::string ChooseFileName(const std::string& mask, const std::string& title);
    bool AskSave();

    TAgendaCalendar* Calendar = nullptr;
    TAgendaDateView* DateView = nullptr;
    TAgendaMemo* Memo = nullptr;
    int Year = 2000, Month = 1, Day = 1;
    std::string FileName;
    // The year the shown notes were written in (0: unknown), and whether the slot held any.
    uint16_t NotesYear = 0;
    bool SlotHadNotes = false;

private:
    explicit TAgendaWindow(const std::string& fileName);
    void SwitchDay();
    void ShowNotesYear();
};

// Selects the open agenda window, or opens one on fileName.
void OpenAgenda(const std::string& fileName);
// The agenda window of the desktop, or null.
TAgendaWindow* FindAgendaWindow();
