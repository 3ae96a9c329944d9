// The one-line indicators that the forecast and system dialogs carry to show what the user is
// building: triples and doubles of a sign forecast, Totogol matches in play, full combinations of
// the number games and the Enalotto reduced systems on disk. Each finds the controls it counts in
// its dialog by their place and size, and redraws on the broadcast cmRedrawIndicators.
#pragma once

#include <cstdint>
#include <string>

#include "ui/file_name_indicator.h"

class TGroup;

class TDialogIndicator : public TFileNameIndicator {
public:
    TDialogIndicator(const TRect& bounds);
    TDialogIndicator(StreamableInit, TStream& s);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // The line as it stands for the controls of the owner.
    virtual std::string Text() = 0;
};

// The group at column 29 as high as the game's rows; in it every input line: 3 signs a triple, 2 a
// double, 1 a single. "3 TR. E 4 DOP. : 432 COL."; 0 columns while a row is empty.
class TTripleDoubleIndicator : public TDialogIndicator {
public:
    using TDialogIndicator::TDialogIndicator;
    std::string Text() override;
};

// The two controls 4 wide and 16 high (the check boxes of matches 1-16 and 17-32): one bit a match in
// play. "10 PARTITE : 45 COLONNE".
class TMatchColumnIndicator : public TDialogIndicator {
public:
    using TDialogIndicator::TDialogIndicator;
    std::string Text() override;
};

// The group 30 wide and 15 high of the 90 number fields (the filled fields 4 wide and 1 high count)
// and the column-size cluster 13 wide, 9 high for Lotto (2..10) or 5 high for Enalotto (6..10).
// "6 NUMERI IN COPPIE : 15 COMBINAZIONI INTEGRALI".
class TFullCombinationIndicator : public TDialogIndicator {
public:
    using TDialogIndicator::TDialogIndicator;
    std::string Text() override;
};

// Every multi-state cluster 9 wide and 15 high (15 numbers, state 2 chosen, 1 chosen and fixed): the
// Enalotto reduced systems of the game's matrices directory for that many numbers and fixed ones,
// files "RE" + numbers in two digits + fixed + "*.MAT". The count is kept until the directory or
// the key changes, so a redraw does not read the disk again.
class TReducedAvailableIndicator : public TDialogIndicator {
public:
    using TDialogIndicator::TDialogIndicator;
    std::string Text() override;
};

// The texts from their counts.
std::string TripleDoubleText(int triples, int doubles, int singles, int positionCount);
std::string MatchColumnText(int matches);
std::string FullCombinationText(int numbers, int columnSize);
std::string ReducedAvailableText(int numbers, int fixed, int files);
// "RE" + n in two digits + f, the start of the matrix files of an Enalotto reduced system.
std::string ReducedSystemKey(int numbers, int fixed);
// The files of dir matching "RE" + key + "*.MAT"; the answer is kept while dir's modification time
// and the key stay the same. A directory that cannot be read has none.
int CountReducedSystemFiles(const std::string& dir, const std::string& key);
// How many times the disk was read for the count (for the tests of the keeping).
int ReducedSystemDirectoryReads();
