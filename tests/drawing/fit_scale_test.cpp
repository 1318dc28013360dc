/*
 * Checks that the fit scale is the smaller of (W - 2 margin) / width and (H - 2 margin) / height,
 * measured between the corners of the drawing's extent. The extent is either updated from added
 * shapes or set by hand before the call. Negative scales are expected results, not clamped.
 */
#include "drawing/fit_scale.h"

#include "drawing/drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace
{

TEST(FitScaleTest, LargestScaleThatFitsTheArea)
{
    struct Case
    {
        const char* why;
        std::function<void(t_drawing&)> fill;
        int32_t W, H, margin;
        double expected;
    };
    // In the last case twice 2147483647 exceeds int32_t, so the doubling needs a wider type: (500
    // - 4294967294) / 1e9 = -4.294966794.
    const std::vector<Case> cases = {
        {"the narrower axis wins: min(480 / 200, 480 / 100)",
         [](t_drawing& d) { d.add_rectangle(0, 0, 0, 200, 100); }, 500, 500, 10, 2.4},
        {"an extent without height: the other quotient is infinite",
         [](t_drawing& d) { d.add_rectangle(0, 50, 7, 100, 0); }, 500, 500, 10, 4.8},
        {"the corners count, not where they lie",
         [](t_drawing& d) { d.add_rectangle(0, -300, 40, 200, 100); }, 500, 500, 10, 2.4},
        {"a margin wider than the area gives a negative scale",
         [](t_drawing& d) { d.add_rectangle(0, 0, 0, 200, 100); }, 10, 500, 10, -0.05},
        {"a margin near the integer limit does not overflow",
         [](t_drawing& d) { d.add_rectangle(0, 0, 0, 1e9, 1e9); }, 500, 500, 2147483647, -4.294966794},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_drawing drawing;
        drawing.add_layer("a");
        c.fill(drawing);
        drawing.update_extent();
        double scale = 0;
        fit_scale(c.W, c.H, c.margin, &scale, drawing);
        EXPECT_NEAR(scale, c.expected, 1e-12);
    }
}

TEST(FitScaleTest, CornersRatherThanStoredSizes)
{
    t_drawing drawing;
    drawing.extent.min.set(0, 0);
    drawing.extent.max.set(200, 100);
    // These sizes contradict the 200 x 100 corners: a scale taken from them would be 480.
    drawing.extent.L = 1;
    drawing.extent.W = 1;
    double scale = 0;
    fit_scale(500, 500, 10, &scale, drawing);
    EXPECT_DOUBLE_EQ(scale, 2.4);
    fit_scale_to_height(500, 10, &scale, drawing);
    EXPECT_DOUBLE_EQ(scale, 4.8) << "(H - 2 margin) / height";
}

TEST(FitScaleTest, EmptyExtentGivesATinyNegativeScale)
{
    t_drawing drawing;
    drawing.add_layer("only lines");
    drawing.add_line(0, 0, 0, 100, 100);
    drawing.update_extent();
    double scale = 0;
    fit_scale(500, 500, 10, &scale, drawing);
    // The extent's negative size must stay finite: 480 over minus infinity is -0, which is not
    // below 0.
    EXPECT_LT(scale, 0);
    EXPECT_GT(scale, -1e-300);
}

} // namespace
