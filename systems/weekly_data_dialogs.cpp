// The weekly-data dialogs built in code.
#include "systems/weekly_data_dialogs.h"

#include <string>
#include <vector>

#include "systems/club_list.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/label.h"
#include "tv/picture_validator.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/field_input_lines.h"
#include "ui/panel.h"
#include "ui/program_commands.h"
#include "ui/sign_input_line.h"

namespace {

// Lays out the Totocalcio and Totogol weekly-data dialogs view by view and returns each with the
// club list its drop-down buttons share. The builders make the list first, then the heading, the
// matches, the results and the percentages, and then the buttons. The order of insertion is a
// contract: a Turbo Vision group strings its data together in that order, so it must follow the
// game's record. EditWeeklyData compares total sizes and would not notice two equal panels
// exchanged.
TPanel* NewPanel(const TRect& r)
{
    auto* p = new TPanel(r, false);
    p->Options |= ofFramed;
    return p;
}

template <class T>
T* WithHelp(T* v, uint16_t helpCtx)
{
    v->HelpCtx = helpCtx;
    return v;
}

// The match number: in the frame's colour in the plain rows, as a plain text in the banded ones.
TStaticText* MatchNumber(const TRect& r, int n, bool banded)
{
    std::string text = n < 10 ? " " + std::to_string(n) : std::to_string(n);
    if (banded) return new TStaticText(r, text);
    return new TFrameColorText(r, text);
}

TInputLine* FieldLine(const TRect& r, int maxLen, bool banded)
{
    if (banded) return new TFieldInputLineAlt(r, maxLen);
    return new TFieldInputLine(r, maxLen);
}

// "~C~oncorso" and the panel of the contest's number, date and season.
void InsertContestHeading(TDialog& d)
{
    auto* panel = NewPanel(TRect(2, 2, 46, 3));
    panel->Options |= ofValidate;
    // Labels hold no data, so the record gets number, date and season in the order of the calls.
    // Each rectangle is two cells wider than its text (4 for 2, 12 for 10, 7 for 5), the margin an
    // input line keeps at its ends.
    auto field = [&](const TRect& r, int maxLen, const char* picture, uint16_t helpCtx, const TRect& labelRect,
                     const char* label) {
        // Tab within the heading: the weekly-data dialog's own
        auto* line = WithHelp(new TFieldInputLine(r, maxLen), helpCtx);
        // an incomplete heading is told with the program's own message, once the dialog closes
        auto* validator = new TPXPictureValidator(picture, true);
        validator->Options |= voIncompleteValid;
        line->SetValidator(validator);
        line->Options |= ofValidate;
        panel->Insert(line);
        panel->Insert(new TLabel(labelRect, Utf8ToCp437(label), line));
    };
    // TWeeklyDataDialog::Heading finds the panel by this help context; without it Tab would no
    // longer go field by field. The lengths 2, 10 and 5 are the ones IncompleteHeadingMessage asks
    // for, so a shorter field could never make a whole heading.
    field(TRect(4, 0, 8, 1), 2, "{##}", hcContestNumber, TRect(0, 0, 4, 1), "Nº");
    field(TRect(13, 0, 25, 1), 10, "{#[#]}/{#[#]}/{####}", hcContestDate, TRect(8, 0, 13, 1), "del");
    // The validator fills in the fixed signs: 98 typed here becomes 98/, and 99 then completes
    // 98/99.
    field(TRect(37, 0, 44, 1), 5, "{##}/{##}", hcSeason, TRect(25, 0, 37, 1), "- Stagione");
    panel->SelectNext(false);
    d.Insert(new TLabel(TRect(2, 1, 12, 2), "~C~oncorso", panel));
    d.Insert(panel);
}

// A panel of matches: per row the number, the home team with its drop-down button, the away team with
// its button. first is the number of the panel's first match.
TPanel* MatchesPanel(const TRect& r, int rows, int first, int nameLen, TComboItems* clubs,
                     bool (*banded)(int match))
{
    auto* panel = NewPanel(r);
    const int lineWidth = nameLen + 2;
    auto team = [&](int x, int y, bool band) {
        auto* line = WithHelp(FieldLine(TRect(x, y, x + lineWidth, y + 1), nameLen, band), hcTeamName);
        panel->Insert(line);
        if (TComboButton* b = NewComboButton(TRect(x + lineWidth, y, x + lineWidth + 3, y + 1), line, clubs)) {
            // The buttons share one list, 26 of them in Totocalcio and up to 64 in Totogol. If
            // each owned it, the first one destroyed would free it under the others;
            // TBuiltWeeklyDataDialog::ClubList owns it instead.
            b->OwnsItems = false;
            b->HelpCtx = hcClubList;
            panel->Insert(b);
        }
    };
    for (int i = 0; i < rows; ++i) {
        // The band goes by match number, not by row, so the second Totogol panel asks for 17 to
        // 32.
        bool band = banded(first + i);
        panel->Insert(MatchNumber(TRect(0, i, 2, i + 1), first + i, band));
        team(2, i, band);
        team(2 + lineWidth, i, band);
    }
    panel->SelectNext(false);
    return panel;
}

TClickButton* Button(const TRect& r, const char* title, uint16_t command, uint8_t flags, uint16_t hotKey, uint16_t helpCtx)
{
    return WithHelp(new TClickButton(r, Utf8ToCp437(title), command, flags, hotKey), helpCtx);
}

// Matches 1-3 and 7-9 are plain, 4-6 and 10-13 banded. The result signs and the percentages ask
// this same function with i + 1, which keeps a stripe running across the panels.
bool TotocalcioBand(int match)
{
    return (match >= 4 && match <= 6) || match >= 10;
}

bool TotogolBand(int match)
{
    // Matches 17..32 fold onto 1..16 so that both halves stripe alike: 22 becomes 6 and is banded,
    // 27 becomes 11 and is plain.
    int m = match > 16 ? match - 16 : match;
    return (m >= 6 && m <= 10) || m == 16;
}

}  // namespace

TBuiltWeeklyDataDialog BuildWeeklyDataDialogTotocalcio()
{
    TBuiltWeeklyDataDialog built;
    // The dialog's buttons point into this list, so it must live longer than the dialog; the
    // struct declares it first and therefore destroys it last. The 12 is also the length of the
    // team fields.
    built.ClubList = BuildClubList(12);
    built.Dialog = std::make_unique<TWeeklyDataDialog>(TRect(1, 1, 78, 22), "Dati Settimanali Totocalcio");
    TWeeklyDataDialog& d = *built.Dialog;
    InsertContestHeading(d);

    TPanel* matches = MatchesPanel(TRect(2, 6, 32, 19), 13, 1, 12, built.ClubList.get(), TotocalcioBand);
    d.Insert(new TLabel(TRect(4, 5, 13, 6), "~P~artite", matches));
    d.Insert(matches);

    auto* result = NewPanel(TRect(33, 6, 36, 19));
    for (int i = 0; i < 13; ++i) {
        TRect r(0, i, 3, i + 1);
        TSignInputLine* line = TotocalcioBand(i + 1) ? new TSignInputLineAlt(r, 1, false, false)
                                                     : new TSignInputLine(r, 1, false, false);
        // Each sign is optional in the picture, so an empty field passes too; the field's length
        // of one keeps a second sign out.
        line->SetValidator(new TPXPictureValidator("[1][X][2][x][3][-]", false));
        result->Insert(WithHelp(line, hcResultSign));
    }
    result->SelectNext(false);
    d.Insert(new TStaticText(TRect(33, 4, 36, 5), "Col"));
    d.Insert(new TLabel(TRect(32, 5, 36, 6), "~V~in", result));
    d.Insert(result);

    for (int k = 0; k < 2; ++k) {
        // The panel starts one row above the matches to fit its heading line: match 1 lands on row
        // 5 + 1 = 6, level with its teams. The twelve columns hold three fields of 4.
        auto* panel = NewPanel(TRect(37 + 13 * k, 5, 49 + 13 * k, 19));
        panel->Insert(new TStaticText(TRect(0, 0, 12, 1), " 1%  X%  2% "));
        for (int i = 0; i < 13; ++i)
            for (int s = 0; s < 3; ++s) {
                TRect r(4 * s, i + 1, 4 * s + 4, i + 2);
                uint8_t role = uint8_t(s + 1);
                TAdvancingDigitInputLine* line = TotocalcioBand(i + 1) ? new TAdvancingDigitInputLineAlt(r, 2, role)
                                                                       : new TAdvancingDigitInputLine(r, 2, role);
                // the third shows 100 less the other two
                if (s == 2) line->Options &= uint16_t(~ofSelectable);
                panel->Insert(WithHelp(line, hcPercentage));
            }
        panel->SelectNext(false);
        d.Insert(new TLabel(TRect(37 + 13 * k, 4, 49 + 13 * k, 5), k == 0 ? "% ~T~ecniche" : "% ~G~iocate  ", panel));
        d.Insert(panel);
    }

    d.Insert(Button(TRect(63, 2, 75, 6), "~S~alva", cmOK, bfDefault, kbAltS, hcSaveWeeklyData));
    d.Insert(Button(TRect(63, 6, 75, 8), "Ap~r~i", cmLoadContest, bfNormal, kbAltR, hcLoadContest));
    d.Insert(Button(TRect(63, 8, 75, 10), "~Q~uote", cmExpectedPayouts, bfNormal, kbAltQ, hcExpectedPayouts));
    d.Insert(Button(TRect(63, 10, 75, 12), "SpogCo~n~c", cmScrutinizeResult, bfNormal, kbAltN, hcScrutinizeResult));
    d.Insert(Button(TRect(63, 12, 75, 14), "C~a~ncella", cmClearDialog, bfNormal, kbAltA, hcClearFields));
    d.Insert(Button(TRect(63, 14, 75, 16), "Annulla", cmCancel, bfNormal, kbEsc, hcCancelButton));
    d.Insert(Button(TRect(63, 16, 75, 18), "Aiuto", cmHelp, bfNormal, kbF1, hcWeeklyDataHelp));
    d.SelectNext(false);
    return built;
}

TBuiltWeeklyDataDialog BuildWeeklyDataDialogTotogol()
{
    TBuiltWeeklyDataDialog built;
    built.ClubList = BuildClubList(10);
    built.Dialog = std::make_unique<TWeeklyDataDialog>(TRect(0, 0, 80, 23), "Dati Settimanali Totogol");
    TWeeklyDataDialog& d = *built.Dialog;
    InsertContestHeading(d);

    // The panel spans the whole left half, 38 columns: 26 for the number and two names, and 12 for
    // the winning boxes at column 28 and the percentages at 32 and 36, which go in later and lie
    // on top.
    TPanel* first = MatchesPanel(TRect(2, 5, 40, 21), 16, 1, 10, built.ClubList.get(), TotogolBand);
    d.Insert(new TLabel(TRect(4, 4, 13, 5), "~P~artite", first));
    d.Insert(first);
    // the headings of matches 17..32 share their line with the buttons' shadows, and go on top of
    // them once the buttons are in (they hold no data, so the record's order stays)
    std::vector<TLabel*> headingsOverButtons;
    TPanel* second = MatchesPanel(TRect(41, 5, 79, 21), 16, 17, 10, built.ClubList.get(), TotogolBand);
    headingsOverButtons.push_back(new TLabel(TRect(43, 4, 52, 5), "Partite", second));
    d.Insert(second);

    auto winning = [&](int x, uint16_t helpCtx, const char* label) {
        auto* boxes = WithHelp(new TSpaceStepCheckBoxes(TRect(x, 5, x + 4, 21), std::vector<std::string>(16, " ")), helpCtx);
        auto* heading = new TLabel(TRect(x, 4, x + 4, 5), label, boxes);
        if (x > 40) headingsOverButtons.push_back(heading);
        else d.Insert(heading);
        d.Insert(boxes);
    };
    winning(28, hcWinningLow, "C~V~");
    winning(67, hcWinningHigh, "CV");

    auto percentages = [&](int x, int firstMatch, const char* label) {
        auto* panel = NewPanel(TRect(x, 5, x + 4, 21));
        for (int i = 0; i < 16; ++i)
            panel->Insert(WithHelp(FieldLine(TRect(0, i, 4, i + 1), 2, TotogolBand(firstMatch + i)), hcPercentage));
        panel->SelectNext(false);
        auto* heading = new TLabel(TRect(x, 4, x + 4, 5), label, panel);
        if (x > 40) headingsOverButtons.push_back(heading);
        else d.Insert(heading);
        d.Insert(panel);
    };
    // The calls follow the record, not the screen: the technical percentages of matches 1..32,
    // then the played ones. Going from left to right would mix the two kinds without changing the
    // total size.
    percentages(32, 1, "%~T~e");
    percentages(71, 17, "%Te");
    percentages(36, 1, "%~G~i");
    percentages(75, 17, "%Gi");

    d.Insert(Button(TRect(47, 1, 57, 3), "~S~alva", cmOK, bfDefault, kbAltS, hcSaveWeeklyData));
    // the second row of buttons is one line high: no shadow falls on the headings under it
    d.Insert(Button(TRect(47, 3, 57, 4), "Ap~r~i", cmLoadContest, bfNormal, kbAltR, hcLoadContest));
    d.Insert(Button(TRect(57, 1, 68, 3), "C~a~ncella", cmClearDialog, bfNormal, kbAltA, hcClearFields));
    d.Insert(Button(TRect(57, 3, 68, 4), "Annulla", cmCancel, bfNormal, kbEsc, hcCancelButton));
    d.Insert(Button(TRect(68, 1, 78, 3), "Aiuto", cmHelp, bfNormal, kbF1, hcWeeklyDataHelp));
    d.Insert(Button(TRect(68, 3, 78, 4), "~L~indoret", cmEstimateLindoret, bfNormal, kbAltL, hcLindoret));
    // The dialog takes ownership of these labels here; until then the vector holds the pointers to
    // them, so a return before this loop would leak them.
    for (TLabel* heading : headingsOverButtons) d.Insert(heading);
    d.SelectNext(false);
    return built;
}
