// The on-screen column viewer of Totocalcio, Totip and Totogol files: the page of the open column
// file drawn as slip grids, with buttons to page forward and back and to go to a slip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "slips/column_view_pages.h"
#include "tv/dialog.h"

// The viewer's commands.
enum : uint16_t {
    cmNextColumnPage = 7001,
    cmPreviousColumnPage = 230,
    cmGotoColumnSlip = 11001,
};

class TColumnViewWindow : public TDialog {
public:
    // On the pages of the open file, its first page read; the title is "Colonne : " + title.
    TColumnViewWindow(TColumnViewPages& pages, std::string_view title);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

private:
    TColumnViewPages& pages_;
};

// The lines the viewer draws over its page, from window row 1 (the rule with the slip numbers) to the
// closing rule; each line starts at window column 1, blank where nothing is drawn.
std::vector<std::string> ColumnViewPageLines(const TColumnViewPages& pages);
