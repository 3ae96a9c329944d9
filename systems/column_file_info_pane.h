// The information lines of the file dialog: the directory and wild card shown, and the focused
// entry with its date and, for a file, the count of its columns (or its size).
#pragma once

#include <string>

#include "systems/dos_files.h"
#include "tv/view.h"

class TColumnFileInfoPane : public TView {
public:
    explicit TColumnFileInfoPane(const TRect& bounds);

    void Draw() override;
    const TPalette& GetPalette() const override;
    // Keeps a copy of the entry of every cmFileFocused broadcast (none for a null one).
    void HandleEvent(TEvent& event) override;

    bool HasEntry = false;
    TDosDirEntry Entry;
};

// The count shown for a file of the given size: the columns of a column file (.SCH by the size of its
// records, which the directory path may tell: "TRIS" 16 bytes, "LOTTO" 12), of a sign-text file (.COL,
// .C12), or the size itself; never below 0.
int64_t ShownFileCount(const std::string& path, const std::string& name, uint32_t size);
// The second line for an entry: name, "Directory" or the count, date and time on the 12-hour clock.
std::string FileInfoLine(const TDosDirEntry& entry, const std::string& path);
