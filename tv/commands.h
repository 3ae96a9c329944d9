// The platform's standard command codes and the set of enabled commands.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

// Gives the commands fixed 16-bit numbers and keeps a 256-bit mask that tells which of them are
// enabled. A code below 256 owns one bit of the mask, while a higher one has no bit and counts as
// enabled, so a command's number also decides whether it can be switched off. The enumeration is
// unscoped, so a code converts to the uint16_t taken by the set's methods without a cast.
enum : uint16_t {
    cmValid = 0,
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmZoom = 5,
    cmResize = 6,
    cmNext = 7,
    cmPrev = 8,
    cmHelp = 9,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,

    cmCut = 20,
    cmCopy = 21,
    cmPaste = 22,
    cmUndo = 23,
    cmClear = 24,
    cmTile = 25,
    cmCascade = 26,

    cmNew = 30,
    cmOpen = 31,
    cmSave = 32,
    cmSaveAs = 33,
    cmSaveAll = 34,
    cmChangeDir = 35,
    cmDosShell = 36,
    cmCloseAll = 37,

    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmListItemSelected = 56,

    cmRecordHistory = 60,
    cmGrabDefault = 61,
    cmReleaseDefault = 62,

    cmFind = 82,
    cmReplace = 83,
    cmSearchAgain = 84,

    // editor commands, never disabled
    cmCharLeft = 500, cmCharRight, cmWordLeft, cmWordRight, cmLineStart, cmLineEnd,
    // Names without a value count on from cmCharLeft, so cmLineUp is 506 and cmUpdateTitle 523; a
    // name inserted in the middle renumbers those after it.
    cmLineUp, cmLineDown, cmPageUp, cmPageDown, cmTextStart, cmTextEnd, cmNewLine,
    cmBackSpace, cmDelChar, cmDelWord, cmDelStart, cmDelEnd, cmDelLine, cmInsMode,
    cmStartSelect, cmHideSelect, cmIndentMode, cmUpdateTitle,

    // the file dialog's own codes
    cmFileOpen = 800,
    cmFileReplace = 801,
    cmFileClear = 802,
    cmFileInit = 803,
    cmChDir = 804,
    cmRevert = 805,
    cmFileFocused = 806,
    cmFileDoubleClicked = 807,

    // the help window's topic switch while it is open
    cmHelpTopicSwitch = 65391,
};

// Which commands are enabled. Only codes below 256 can be disabled: any higher code is always on.
class TCommandSet {
public:
    TCommandSet() = default;
    // Codes from 256 up leave no trace here: {cmSave, cmCharLeft} sets bit 32 alone.
    TCommandSet(std::initializer_list<uint16_t> commands)
    {
        for (uint16_t c : commands) EnableCmd(c);
    }

    // The range test comes first because indexing the bitset past its end is undefined.
    bool Has(uint16_t command) const { return command >= 256 || bits_[command]; }
    void EnableCmd(uint16_t command)
    {
        // Without this test bitset::set would throw std::out_of_range for a high code.
        if (command < 256) bits_.set(command);
    }
    void DisableCmd(uint16_t command)
    {
        if (command < 256) bits_.reset(command);
    }
    void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
    void SetAll() { bits_.set(); }
    // Looks at the bits alone, so a set built from cmCharLeft is empty although Has(cmCharLeft) is
    // true.
    bool Empty() const { return bits_.none(); }
    TCommandSet& operator+=(uint16_t c) { EnableCmd(c); return *this; }
    TCommandSet& operator-=(uint16_t c) { DisableCmd(c); return *this; }
    friend TCommandSet operator&(const TCommandSet& a, const TCommandSet& b)
    {
        TCommandSet r;
        r.bits_ = a.bits_ & b.bits_;
        return r;
    }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::bitset<256> bits_;
};
