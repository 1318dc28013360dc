#include "controller/bar_piece_order.h"

#include "geometry/tolerance.h"
#include "project/results/bar_piece.h"

#include <utility>

namespace
{

// End angles and lengths agree within this.
constexpr double k_piece_tolerance = 1e-6;

// The straight angle the end angles are mirrored about.
constexpr double k_straight_angle = 180.0;

} // namespace

void turn_end_angles(uint8_t ox, uint8_t oy, uint8_t oz, double& a1, double& a2)
{
    if (ox)
    {
        a1 = k_straight_angle - a1;
        a2 = k_straight_angle - a2;
    }
    if (oy)
    {
        const double first = k_straight_angle - a2;
        a2 = k_straight_angle - a1;
        a1 = first;
    }
    if (oz)
        std::swap(a1, a2);
}

void order_bar_pieces(t_bar_piece* pieces, int32_t count)
{
    // kept: pairs exchange in place rather than by a stable sort; equally
    // long pieces of different orders alternate the way printed cutting
    // lists have always shown them.
    for (int32_t i = 0; i < count; ++i)
    {
        for (int32_t j = i + 1; j < count; ++j)
        {
            t_bar_piece& a = pieces[i];
            t_bar_piece& b = pieces[j];
            if (!is_equal(a.a1, b.a1, k_piece_tolerance) || !is_equal(a.a2, b.a2, k_piece_tolerance))
                continue;
            const int32_t order =
                compare_with_tolerance(a.length.to_double(), b.length.to_double(), k_piece_tolerance);
            const bool other_order = !a.label.equals_nocase(b.label) && !a.customer.equals_nocase(b.customer);
            if (order < 0 || (order == 0 && other_order))
                std::swap(a, b);
        }
    }
}
