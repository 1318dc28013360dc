#include "dxf/edge_height_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace
{

constexpr double k_inf = std::numeric_limits<double>::infinity();
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

struct t_contour_case
{
    const char* why;
    std::vector<t_point> points;
    std::vector<uint8_t> straight; // empty: every edge straight
    std::vector<double> heights;   // searched besides every point's height
};

// What decides an edge's crossing: for a straight edge its two ends in order
// (by their bits), for any other edge the edge itself.
std::vector<uint64_t> crossing_key(const t_contour_case& c, size_t k)
{
    const size_t n = c.points.size();
    if (!c.straight.empty() && c.straight[k] == 0)
        return {~uint64_t(0), k};
    std::vector<uint64_t> key(4);
    const double ends[4] = {c.points[k].x, c.points[k].y, c.points[(k + 1) % n].x, c.points[(k + 1) % n].y};
    std::memcpy(key.data(), ends, sizeof ends);
    return key;
}

} // namespace

// At every height the index hands out what an even-odd count over every edge
// at that height needs: the edges whose half-open height range holds it, each
// set of straight edges alike in their ends in order once when odd in number,
// not at all when even; and nothing else.
TEST(EdgeHeightIndex, HandsOutTheEdgesAtAHeightThatACountOfEveryEdgeNeeds)
{
    std::vector<t_point> zigzag;
    for (int32_t i = 0; i < 40; ++i)
        zigzag.emplace_back(i, i % 3 == 0 ? 0.0 : i % 3 == 1 ? 5.0 : 2.5);
    std::vector<t_point> back_and_forth;
    for (int32_t i = 0; i < 7; ++i)
    {
        back_and_forth.emplace_back(0.0, 0.0);
        back_and_forth.emplace_back(3.0, 4.0);
    }
    back_and_forth.emplace_back(0.0, 0.0);
    back_and_forth.emplace_back(3.0, 4.0);
    back_and_forth.emplace_back(-1.0, 2.0);
    const std::vector<t_contour_case> cases = {
        {"a square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {}, {-1.0, 1.0, 3.0}},
        {"a zigzag of shared heights", zigzag, {}, {1.0, 4.9, 5.1, -0.1}},
        {"one line run back and forth: alike in order cancel, reversed stay", back_and_forth, {}, {1.0, 3.9}},
        {"the same run with its arcs left as they are",
         back_and_forth,
         std::vector<uint8_t>(back_and_forth.size(), 0),
         {1.0}},
        {"ends at infinite heights and one not a number",
         {{0, -k_inf}, {1, 0}, {2, k_inf}, {3, k_nan}, {4, 1}},
         {},
         {-k_inf, k_inf, k_nan, 0.5, -1e308}},
        {"horizontal edges span no height", {{0, 1}, {5, 1}, {5, 1}, {0, 1}}, {}, {1.0, 0.0}},
        {"one point", {{1, 1}}, {}, {1.0}},
        {"no point", {}, {}, {0.0}},
    };
    for (const t_contour_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_edge_height_index index;
        EXPECT_FALSE(index.built());
        std::vector<uint8_t> straight = c.straight;
        if (straight.empty())
            straight.assign(c.points.size(), 1);
        index.build(c.points, straight);
        EXPECT_TRUE(index.built());
        std::vector<double> heights = c.heights;
        for (const t_point& p : c.points)
        {
            heights.push_back(p.y);
            heights.push_back(std::nextafter(p.y, k_inf));
            heights.push_back(std::nextafter(p.y, -k_inf));
        }
        const size_t n = c.points.size();
        for (double y : heights)
        {
            SCOPED_TRACE(y);
            std::map<std::vector<uint64_t>, int32_t> expected;
            for (size_t k = 0; k < n; ++k)
            {
                const double a = c.points[k].y;
                const double b = c.points[(k + 1) % n].y;
                const double low = a < b ? a : b;
                const double high = a < b ? b : a;
                if (y >= low && y < high)
                    expected[crossing_key(c, k)] ^= 1;
            }
            std::map<std::vector<uint64_t>, int32_t> handed;
            index.for_edges_at(y, [&](size_t k) { ++handed[crossing_key(c, k)]; });
            for (const auto& h : handed)
                EXPECT_EQ(h.second, 1) << "an edge handed out twice, or two that cancel";
            for (const auto& e : expected)
                EXPECT_EQ(handed.count(e.first) != 0 ? 1 : 0, e.second) << "edge key " << e.first.back();
            for (const auto& h : handed)
                EXPECT_EQ(expected.count(h.first), 1u) << "an edge not at this height";
        }
    }
}
