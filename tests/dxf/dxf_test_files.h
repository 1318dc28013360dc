#ifndef ZARN_TESTS_DXF_DXF_TEST_FILES_H
#define ZARN_TESTS_DXF_DXF_TEST_FILES_H

#include <cmath>
#include <cstdio>
#include <string>

// The default linking distance of the technical parameters.
constexpr double k_default_linking = 0.01;

// Files written by the fixture step (ezdxf) and the hand-made seeds.
inline std::string fixture_path(const std::string& name)
{
    return std::string(DXF_FIXTURE_DIR) + "/" + name;
}

inline std::string seed_path(const std::string& name)
{
    return std::string(TEST_DATA_DIR) + "/dxf/" + name;
}

// A number as the case tables write it: rounded to 1e-6, shortest form, no
// "-0". A number too large to round (its millionfold past the largest
// double) is written as it is: six digits leave no millionths to round.
inline std::string number_text(double v)
{
    const double millionfold = v * 1e6;
    double rounded = std::isfinite(millionfold) ? std::round(millionfold) / 1e6 : v;
    if (rounded == 0.0)
        rounded = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%g", rounded);
    return text;
}

inline std::string point_text(double x, double y)
{
    return "(" + number_text(x) + "," + number_text(y) + ")";
}

#endif
