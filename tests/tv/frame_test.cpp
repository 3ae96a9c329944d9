// The window frame of every width down to one column: its corners, title, number and icons stay
// within the frame, each icon only where it fits.
#include <gtest/gtest.h>

#include "tests/tv/control_fixture.h"
#include "tv/window.h"

namespace {

TEST(Frame, ANarrowWindowDrawsItsFrameWithinItsWidth)
{
    for (int width = 1; width <= 14; ++width) {
        for (int height : {1, 2, 3}) {
            SCOPED_TRACE("width " + std::to_string(width) + " height " + std::to_string(height));
            TTestScreen t;
            const std::string before = t.driver.Line(6);
            auto* w = new TWindow(TRect(10, 5, 10 + width, 5 + height), "Titolo", 3);
            w->Flags = wfMove | wfGrow | wfClose | wfZoom;
            TProgram::Desktop->Insert(w);
            t.app->Flush();
            ASSERT_EQ(w->Size, (TPoint{width, height}));
            const std::string top = ScreenText(t.driver, w, {0, 0}, width);
            // the corners stand, the cells beside the window are untouched
            EXPECT_EQ(ScreenText(t.driver, w, {0, 0}, 1), width == 1 ? "╗" : "╔") << top;
            EXPECT_EQ(ScreenText(t.driver, w, {width - 1, 0}, 1), "╗") << top;
            std::string row = t.driver.Line(6);
            EXPECT_EQ(row.substr(0, 9), before.substr(0, 9));
            bool closeShows = top.find("[■]") != std::string::npos;
            bool zoomShows = top.find("[↑]") != std::string::npos;
            EXPECT_EQ(closeShows, width >= 6) << top;
            EXPECT_EQ(zoomShows, width >= 10) << top;
            if (height >= 2) {
                // the sizing corner, from three columns on
                const std::string bottom = ScreenText(t.driver, w, {0, height - 1}, width);
                EXPECT_EQ(bottom.find("─┘") != std::string::npos, width >= 3) << bottom;
                EXPECT_EQ(bottom.rfind(width == 1 ? "╝" : "╚", 0), 0u) << bottom;
            }
        }
    }
}

}  // namespace
