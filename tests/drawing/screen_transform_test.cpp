/*
 * Checks the conversions between model coordinates and pixels in both directions. Each direction
 * has two functions per axis that take the same values in a different argument order, and one
 * table row must satisfy them all. Rows with flip set skip the x functions, which have no
 * mirroring. The last test sends pixels to the model and back.
 */
#include "drawing/screen_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

constexpr int32_t k_max = std::numeric_limits<int32_t>::max();
constexpr int32_t k_min = std::numeric_limits<int32_t>::min();
const double k_inf = std::numeric_limits<double>::infinity();
const double k_nan = std::numeric_limits<double>::quiet_NaN();

TEST(ScreenTransformTest, ModelToScreen)
{
    struct Case
    {
        const char* why;
        double v, scale, height;
        int32_t origin, offset;
        bool flip;
        int32_t expected;
    };
    // The scaled value is truncated first and the integers are added afterwards: 1.5 * 3 = 4.5
    // becomes 4, and 4 + 100 - 20 = 84. A mirrored row gives (100 - 10) * 2 + 5 = 185. The product
    // and the sum each stop at the ends of the 32-bit range instead of wrapping, and 0 times
    // infinity is NaN, which counts as 0 and leaves 7 + 3.
    const std::vector<Case> cases = {
        {"truncation toward zero", 2.9, 1, 0, 0, 0, false, 2},
        {"truncation toward zero below 0", -2.9, 1, 0, 0, 0, false, -2},
        {"mirrored about the height", 10, 2, 100, 0, 5, true, 185},
        {"not mirrored", 10, 2, 100, 0, 5, false, 25},
        {"origin and offset add to the scaled value", 1.5, 3, 0, 100, -20, false, 84},
        {"a product beyond the range takes its upper end", 1e300, 1, 0, 0, 0, false, k_max},
        {"a product below the range takes its lower end", -1e300, 1, 0, 0, 0, false, k_min},
        {"an infinite scale takes the range's end", 1, k_inf, 0, 0, 0, false, k_max},
        {"an undefined product counts as 0", 0, k_inf, 0, 7, 3, false, 10},
        {"a sum beyond the range takes its end", 1e300, 1, 0, 10, 10, false, k_max},
        {"origin and offset at the range's ends", 0, 1, 0, k_min, k_min, false, k_min},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(model_to_screen_y(c.v, c.scale, c.height, c.origin, c.offset, c.flip), c.expected);
        EXPECT_EQ(model_to_screen_y2(c.origin, c.offset, c.flip, c.height, c.v, c.scale), c.expected);
        if (!c.flip)
        {
            EXPECT_EQ(model_to_screen_x(c.v, c.scale, c.origin, c.offset), c.expected);
            EXPECT_EQ(model_to_screen_x2(c.v, c.scale, c.origin, c.offset), c.expected);
        }
    }
}

TEST(ScreenTransformTest, ScreenToModel)
{
    struct Case
    {
        const char* why;
        int32_t pixel, offset;
        double scale, height;
        bool flip;
        double expected;
    };
    // The inverse is (pixel - offset) / scale, taken from the height when mirrored: 100 - (25 - 5)
    // / 2 = 90. In the last row k_max - (-1) is 2147483648, one more than int32_t holds, so the
    // subtraction has to happen in a wider type.
    const std::vector<Case> cases = {
        {"the offset comes off before dividing", 105, 5, 2.0, 0, false, 50.0},
        {"mirrored about the height", 25, 5, 2.0, 100, true, 90.0},
        {"not mirrored", 25, 5, 2.0, 100, false, 10.0},
        {"the difference is taken without overflow", k_max, -1, 1.0, 0, false, 2147483648.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(screen_to_model_y(c.pixel, c.offset, c.flip, c.scale, c.height), c.expected);
        EXPECT_DOUBLE_EQ(screen_to_model_y2(c.offset, c.flip, c.pixel, c.height, c.scale), c.expected);
        if (!c.flip)
        {
            EXPECT_DOUBLE_EQ(screen_to_model_x(c.pixel, c.offset, c.scale), c.expected);
            EXPECT_DOUBLE_EQ(screen_to_model_x2(c.offset, c.pixel, c.scale), c.expected);
        }
    }
}

TEST(ScreenTransformTest, PixelAndModelMeetAgainAtWholePixels)
{
    // The mouse position read back and sent through again lands on its pixel.
    const double scale = 2.5;
    const int32_t offset = 17;
    for (int32_t px = -40; px <= 40; ++px)
    {
        const double v = screen_to_model_x(px, offset, scale);
        // Division and multiplication by 2.5 can leave the product just beside a whole number, and
        // truncation could then give the neighbouring pixel. Only products that come back whole
        // are therefore required to match.
        if (std::fmod(v * scale, 1.0) == 0.0)
        {
            EXPECT_EQ(model_to_screen_x(v, scale, 0, offset), px) << px;
        }
    }
    EXPECT_EQ(model_to_screen_x(k_nan, 1, 0, 4), 4) << "NaN gives no pixels of its own";
}

} // namespace
