#include "controller/engine_sheet_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

// The values come back in the order they went in, each exactly: a real to
// the bit (a NaN, the sign of zero), an integer with its sign, a whole user
// value. Past the end a take gives 0. Two records of the same values in the
// same order are the same; one value or one step of the order apart, not.
TEST(EngineSheetValues, GiveBackWhatWasPutInItsOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto put_all = [nan](t_engine_sheet_values& into)
    {
        into.put_real(-0.0);
        into.put_int(-7);
        into.put_byte(255);
        into.put_user(UINT64_MAX);
        into.put_real(nan);
        into.put_real(1e-300);
        into.put_int(INT32_MIN);
    };
    t_engine_sheet_values values;
    put_all(values);

    const double zero = values.take_real();
    EXPECT_EQ(0.0, zero);
    EXPECT_TRUE(std::signbit(zero));
    EXPECT_EQ(-7, values.take_int());
    EXPECT_EQ(255, values.take_byte());
    EXPECT_EQ(UINT64_MAX, values.take_user());
    EXPECT_TRUE(std::isnan(values.take_real()));
    EXPECT_EQ(1e-300, values.take_real());
    EXPECT_EQ(INT32_MIN, values.take_int());
    EXPECT_EQ(0, values.take_int()) << "past the end";
    EXPECT_EQ(0.0, values.take_real());

    t_engine_sheet_values same;
    put_all(same);
    EXPECT_TRUE(values.same_as(same)) << "what was taken does not count";
    EXPECT_TRUE(same.same_as(values));

    t_engine_sheet_values other;
    other.put_real(0.0);
    other.put_int(-7);
    EXPECT_FALSE(values.same_as(other)) << "0 against -0, and fewer values";
    values.clear();
    other.clear();
    EXPECT_TRUE(values.same_as(other)) << "both cleared";
    values.put_int(1);
    values.put_int(2);
    other.put_int(2);
    other.put_int(1);
    EXPECT_FALSE(values.same_as(other)) << "the same values in another order";
    EXPECT_EQ(1, values.take_int()) << "a clear starts the takes again";
}
