// The progress of a long check: after a moment a small window shows how far the reading has come,
// and Esc stops the check within a fifth of a second (the checks ask at least that often).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class TWindow;

class TScrutinyProgress {
public:
    // total: the bytes to read (or any other unit the caller counts in).
    TScrutinyProgress(std::string title, uint64_t total);
    ~TScrutinyProgress();
    TScrutinyProgress(const TScrutinyProgress&) = delete;
    TScrutinyProgress& operator=(const TScrutinyProgress&) = delete;

    // done of the total reached; false once Esc was pressed.
    bool Poll(uint64_t done);
    // A new total for what follows (the next file of a series).
    void SetTotal(uint64_t total, uint64_t base = 0);
    bool Stopped() const { return stopped_; }
    // The percentage the window shows (0 before it opens).
    int Shown() const { return shown_; }

private:
    void Open();
    void Close();

    std::string title_;
    uint64_t total_;
    uint64_t base_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point drawn_{};
    TWindow* window_ = nullptr;
    int shown_ = 0;
    bool stopped_ = false;
};

// How long a check runs before its window opens.
constexpr std::chrono::milliseconds ScrutinyProgressDelay{250};
