// The view of the time elapsed since it was made, in hours, minutes, seconds and hundredths
// ("00:00:00.00"); it shows the time it last worked out until it is updated again.
#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

class TElapsedTimeView : public TView {
public:
    explicit TElapsedTimeView(const TRect& bounds);

    void Draw() override;
    const TPalette& GetPalette() const override;
    // Works out the time elapsed and redraws.
    virtual void Update();

    // The text of an elapsed time in hundredths of a second.
    static std::string ElapsedText(uint64_t hundredths);

    uint64_t StartHundredths = 0;
    std::string Text;
};
