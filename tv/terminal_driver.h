// The driver of the real terminal: ncursesw draws the cells, the input bytes are read from stdin
// and decoded by TKeyDecoder.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tv/driver.h"
#include "tv/key_decoder.h"

// What Start throws when the terminal cannot hold the program: its text says why, in Italian.
struct TTerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TTerminalDriver : public TDriver {
public:
    TTerminalDriver();
    ~TTerminalDriver() override;
    TTerminalDriver(const TTerminalDriver&) = delete;
    TTerminalDriver& operator=(const TTerminalDriver&) = delete;

    // Throws TTerminalUnusable when stdin/stdout is no terminal curses can drive, or one that cannot
    // move its cursor (TERM=dumb). A terminal smaller than the screen's 80 x 25 shows what size is
    // needed instead of the screen, and what is typed meanwhile goes nowhere, until it is made larger.
    void Start() override;
    // Gives the terminal back as it was; also runs at exit and on a fatal signal. While started, a
    // file-size limit makes writes fail instead of ending the program, and a terminal that goes
    // away (hung up, giving errors) ends the program as a hang-up does.
    void Stop() override;
    void Suspend() override;
    void Resume() override;

    TPoint Size() override;
    bool TakeResize() override;
    void Flush(const TScreen& screen) override;
    void Invalidate() override;
    // A negative timeout waits until an event comes. Returns early (false) when the terminal
    // changed its size, so that the caller sees TakeResize soon.
    bool PollEvent(TEvent& event, int timeoutMs) override;
    void Beep() override;
    // Known once started.
    bool HasColors() override { return colorMode_ != ColorMode::Mono; }

    bool Started() const { return started_; }

private:
    enum class ColorMode : uint8_t { Mono, Colors8, Colors16 };

    void SetUpColors();
    void WriteCell(int x, int y, TCell cell);
    void EnableInput();
    void DisableInput();
    bool ReadInput();
    // The next decoded event that goes to the program.
    bool NextEvent(TEvent& event);
    bool TooSmall() const;
    void ShowSizeNotice();

    bool started_ = false;
    bool suspended_ = false;
    void* screen_ = nullptr;  // the curses SCREEN
    ColorMode colorMode_ = ColorMode::Mono;
    bool utf8_ = true;
    uint32_t attrOf_[256] = {};  // curses attributes and colour pair of each attribute byte
    short pairOf_[256] = {};
    bool blankOf_[256] = {};     // the attribute without a pair of its own shows its characters as blanks
    int cursorShape_ = -1;       // what curs_set was last given
    TPoint noticeSize_{-1, -1};  // the terminal's size when the notice that it is too small was drawn
    TKeyDecoder decoder_;

    // what the terminal shows, cell by cell, from the last Flush (empty: unknown)
    std::vector<TCell> shadow_;
    int shadowWidth_ = 0;
    int shadowHeight_ = 0;
};
