#include "dxf/dxf_end_grid.h"

#include "geometry/plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

struct t_piece_ends
{
    t_point a;
    t_point b;
};

// The piece linking takes: the lowest-numbered present piece with an end
// within d of f or of l, found by looking at every piece.
int32_t lowest_by_scan(const std::vector<t_piece_ends>& pieces, const std::vector<uint8_t>& present,
                       const t_point& f, const t_point& l, double d)
{
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const t_piece_ends& p = pieces[i];
        if (present[i] != 0 && (point_distance(p.a, f) <= d || point_distance(p.b, f) <= d ||
                                point_distance(p.a, l) <= d || point_distance(p.b, l) <= d))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Points on and around p where rounding decides which cell holds an end near
// p: shifted by the distance and by half of it, each also by one step of the
// number either way.
std::vector<t_point> probes_around(const t_point& p, double d)
{
    std::vector<t_point> out;
    const double shifts[] = {0.0, d, -d, 0.5 * d, -0.5 * d, 0.7071067811865476 * d};
    for (double sx : shifts)
        for (double sy : shifts)
        {
            const t_point q(p.x + sx, p.y + sy);
            out.push_back(q);
            out.emplace_back(std::nextafter(q.x, HUGE_VAL), std::nextafter(q.y, -HUGE_VAL));
            out.emplace_back(std::nextafter(q.x, -HUGE_VAL), std::nextafter(q.y, HUGE_VAL));
        }
    return out;
}

struct t_layout
{
    const char* why;
    double distance;
    std::vector<t_piece_ends> pieces;
};

// Pieces with ends on a lattice of step, around origin, some of their ends
// pulled by a few steps of the number.
std::vector<t_piece_ends> lattice_pieces(const t_point& origin, double step, int32_t side, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> place(0, side - 1);
    std::uniform_int_distribution<int32_t> nudge(-2, 2);
    const auto end = [&]()
    {
        double x = origin.x + step * place(random);
        double y = origin.y + step * place(random);
        for (int32_t k = nudge(random); k != 0; k += k > 0 ? -1 : 1)
            x = std::nextafter(x, k > 0 ? HUGE_VAL : -HUGE_VAL);
        for (int32_t k = nudge(random); k != 0; k += k > 0 ? -1 : 1)
            y = std::nextafter(y, k > 0 ? HUGE_VAL : -HUGE_VAL);
        return t_point(x, y);
    };
    std::vector<t_piece_ends> pieces;
    for (int32_t i = 0; i < 3 * side; ++i)
        pieces.push_back(t_piece_ends{end(), end()});
    return pieces;
}

} // namespace

// Every search finds the piece a scan of every piece finds, wherever the
// searched points lie in their cells: on cell edges, at a cell's middle, at
// the distance from an end and a step of the number either side of it, far
// out, with no distance and with one so small that its squares lose digits;
// and after pieces are taken away.
TEST(DxfEndGrid, FindsTheLowestPieceAScanOfEveryPieceFinds)
{
    const double far = 1099511627776.0 * 0.02; // 2^40 cells of 0.02
    // 2^46 is 2^52 cells of twice this distance; below it numbers step by
    // the distance, above it by twice the distance
    const double last_step = 0.0078125;
    const std::vector<t_layout> layouts = {
        {"ends on the cell edges and the cells' middles", 0.01,
         lattice_pieces(t_point(0.0, 0.0), 0.005, 12, 1)},
        {"ends a quarter cell apart on negative coordinates", 0.01,
         lattice_pieces(t_point(-0.06, -0.03), 0.005, 12, 2)},
        {"ends at the distance's thirds", 0.3, lattice_pieces(t_point(1.0, -2.0), 0.1, 14, 3)},
        {"ends at cell numbers of 2^40", 0.01, lattice_pieces(t_point(far, -far), 0.005, 10, 4)},
        {"ends at cell numbers of 2^51, where a number's step is a quarter cell", 0.01,
         lattice_pieces(t_point(2048.0 * far, -2048.0 * far), 0.005, 10, 5)},
        {"ends too far out for a cell", 0.01, lattice_pieces(t_point(1e300, -1e300), 1e284, 6, 6)},
        {"ends too far out in one coordinate only", 0.01,
         lattice_pieces(t_point(-1e300, 0.0), 0.005, 10, 10)},
        {"ends too far out in the other coordinate only", 0.01,
         lattice_pieces(t_point(0.0, 1e300), 0.005, 10, 11)},
        {"ends on both sides of the last cells, where a number's step is the distance", last_step,
         lattice_pieces(t_point(70368744177664.0 - 4.0 * last_step, -70368744177664.0 + 4.0 * last_step),
                        last_step, 8, 12)},
        {"no distance: only coinciding ends join", 0.0, lattice_pieces(t_point(0.5, 0.5), 0.25, 6, 7)},
        {"a distance whose squares lose their digits", 1e-160,
         lattice_pieces(t_point(0.0, 1e-150), 1e-160, 8, 8)},
        {"a large distance", 1e150, lattice_pieces(t_point(-1e152, 1e152), 5e149, 8, 9)},
    };
    for (const t_layout& layout : layouts)
    {
        SCOPED_TRACE(layout.why);
        const double d = layout.distance;
        t_dxf_end_grid grid(d);
        grid.reserve(layout.pieces.size());
        std::vector<uint8_t> present(layout.pieces.size(), 1);
        for (size_t i = 0; i < layout.pieces.size(); ++i)
            grid.add(static_cast<int32_t>(i), layout.pieces[i].a, layout.pieces[i].b);
        const auto accept = [&](int32_t i)
        {
            const t_piece_ends& p = layout.pieces[static_cast<size_t>(i)];
            return [&](const t_point& f, const t_point& l)
            {
                return point_distance(p.a, f) <= d || point_distance(p.b, f) <= d ||
                       point_distance(p.a, l) <= d || point_distance(p.b, l) <= d;
            };
        };
        int64_t found = 0;
        int64_t searches = 0;
        // Two rounds: every piece present, then every third one taken away.
        for (int32_t round = 0; round < 2; ++round)
        {
            for (size_t i = 0; i < layout.pieces.size(); ++i)
            {
                const t_piece_ends& piece = layout.pieces[i];
                const std::vector<t_point> at_a = probes_around(piece.a, d);
                const std::vector<t_point> at_b = probes_around(piece.b, d);
                for (size_t k = 0; k < at_a.size(); ++k)
                {
                    // a point alone (f and l one) and two points apart
                    for (const t_point& l : {at_a[k], at_b[k]})
                    {
                        const t_point& f = at_a[k];
                        const int32_t expected = lowest_by_scan(layout.pieces, present, f, l, d);
                        const int32_t got =
                            grid.find_lowest(f, l, [&](int32_t p) { return accept(p)(f, l); });
                        ASSERT_EQ(got, expected)
                            << "piece " << i << " probe " << k << " at (" << f.x << ", " << f.y << ")";
                        ++searches;
                        found += got >= 0 ? 1 : 0;
                    }
                }
            }
            for (size_t i = 0; i < layout.pieces.size(); i += 3)
            {
                grid.remove(static_cast<int32_t>(i));
                present[i] = 0;
            }
        }
        // the probes meet pieces and miss them
        EXPECT_GT(found, 0);
        EXPECT_LT(found, searches);
    }
}

// Pieces whose ends lie too far out for a cell are found by their place, not
// by a walk of every such piece: a search among thousands of them looks at
// the piece it finds and hardly any other.
TEST(DxfEndGrid, SearchesAmongFarPiecesLookOnlyNearby)
{
    const int32_t count = 3000;
    const double d = 0.01;
    t_dxf_end_grid grid(d);
    std::vector<t_piece_ends> pieces;
    for (int32_t i = 0; i < count; ++i)
        pieces.push_back(t_piece_ends{t_point(1e300, 3.0 * i), t_point(-1e300, -3.0 * i - 1.0)});
    grid.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        grid.add(static_cast<int32_t>(i), pieces[i].a, pieces[i].b);
    int64_t looked = 0;
    const auto near = [&](const t_point& p)
    {
        return [&, p](int32_t i)
        {
            ++looked;
            const t_piece_ends& piece = pieces[static_cast<size_t>(i)];
            return point_distance(piece.a, p) <= d || point_distance(piece.b, p) <= d;
        };
    };
    for (int32_t i = 0; i < count; ++i)
    {
        const t_point between(1e300, 3.0 * i + 1.5);
        EXPECT_EQ(grid.find_lowest(between, between, near(between)), -1);
        const t_point at_b(-1e300, -3.0 * i - 1.0 + 0.5 * d);
        ASSERT_EQ(grid.find_lowest(at_b, at_b, near(at_b)), i);
        // taken as linking takes it
        grid.remove(i);
    }
    EXPECT_LE(looked, 2 * count);
}
