/*
 * Compares, clamps and rounds doubles by plain arithmetic; the only shared data is a constant
 * table of powers of ten. A distance of exactly eps counts as a match. The rounding functions
 * treat halves and negative values differently, so one cannot stand in for another.
 */
#include "geometry/tolerance.h"

#include <cmath>
#include <cstdio>

const int32_t g_powers_of_ten[10] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};

double min_of(double a, double b)
{
    return a < b ? a : b;
}

double max_of(double a, double b)
{
    return a > b ? a : b;
}

bool is_equal(double a, double b, double eps)
{
    return std::fabs(a - b) <= eps;
}

int32_t compare_with_tolerance(double a, double b, double eps)
{
    if (std::fabs(a - b) <= eps)
        return 0;
    // A NaN operand fails both tests and yields 1.
    return a < b ? -1 : 1;
}

double clamped_asin(double x, double eps)
{
    // Values just inside the range are clamped too: with eps 0.01, x = 0.995 gives k_half_pi.
    if (x >= 1.0 || std::fabs(x - 1.0) <= eps)
        return k_half_pi;
    if (x < -1.0 || std::fabs(x + 1.0) <= eps)
        return -k_half_pi;
    return std::asin(x);
}

double clamped_acos(double x, double eps)
{
    if (x >= 1.0 || std::fabs(x - 1.0) <= eps)
        return 0.0;
    if (x < -1.0 || std::fabs(x + 1.0) <= eps)
        return k_pi;
    return std::acos(x);
}

double safe_sqrt(double x, double eps)
{
    if (std::fabs(x) <= eps || x < 0.0)
        return 0.0;
    return std::sqrt(x);
}

double round_to_decimals(int32_t n, double x)
{
    const double s = x < 0.0 ? -5.0 : 5.0;
    // Scaled with one spare decimal, so the 5 is half a unit: n = 1, x = -0.27 gives (-27 - 5) /
    // 10 = -3.2, cut to -3, hence -0.3.
    const double t = (x * std::pow(10.0, n + 1) + s) / 10.0;
    return std::trunc(t) / std::pow(10.0, n);
}

double truncate_to_decimals(int32_t n, double x)
{
    // Keeps n inside the ten-entry table.
    if (n < 0 || n > 9)
        return x;
    const double m = static_cast<double>(g_powers_of_ten[n]);
    return std::trunc(x * m) / m;
}

int64_t scaled_ceil(int32_t n, double x)
{
    const double v = std::pow(10.0, n) * x;
    const int64_t t = static_cast<int64_t>(v);
    // The cast cuts toward zero, which already is the ceiling of a negative v: -2.5 gives -2,
    // while 2.1 gives 2 and then 3.
    if (v >= static_cast<double>(t) && v - static_cast<double>(t) > 1e-10)
        return t + 1;
    return t;
}

int64_t round_to_int(double x)
{
    return static_cast<int64_t>(std::floor(x + 0.5));
}

int32_t sign_of(double x)
{
    if (x >= 0.0 || std::fabs(x) <= 1e-6)
        return 1;
    return -1;
}

char* double_to_new_string(double x)
{
    // "%lf" of the largest double has 309 integer digits, a sign, a point and 6 decimals.
    const int size = 330;
    char* text = new char[size];
    if (std::isnan(x))
        std::snprintf(text, size, "nan");
    else if (std::isinf(x))
        std::snprintf(text, size, x < 0 ? "-inf" : "inf");
    else
        std::snprintf(text, size, "%lf", x);
    return text;
}
