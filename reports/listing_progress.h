// The window that stays on the desktop while a listing prints: the file, the slip reached of the last
// one listed and the copy, and Stop (or Esc), which ends the listing after the block being printed.
#pragma once

#include <cstdint>
#include <string>

class TListingProgressWindow;

class TListingProgress {
public:
    // Nothing is shown without a desktop; the window opens at the first update.
    TListingProgress(std::string fileName, int32_t lastSlip, int copies);
    ~TListingProgress();
    TListingProgress(const TListingProgress&) = delete;
    TListingProgress& operator=(const TListingProgress&) = delete;

    // The slips read so far of copy (1..); redrawn at most every few hundredths of a second, the
    // user's keys and clicks taken meanwhile. False once the user stopped.
    bool Update(int32_t slipsRead, int copy);
    bool Stopped() const { return stopped_; }

    // "  Schedina n° 12 di 40 - copia 1 di 2", the slip cut at the last one listed.
    static std::string Line(int32_t slip, int32_t lastSlip, int copy, int copies);

private:
    friend class TListingProgressWindow;
    std::string fileName_;
    int32_t lastSlip_;
    int copies_;
    int32_t slip_ = 0;
    int copy_ = 1;
    bool stopped_ = false;
    uint64_t drawnMs_ = 0;
    TListingProgressWindow* window_ = nullptr;
};

constexpr uint16_t hcListingProgressStop = 2374;
