#include "controller/bar_piece_order.h"

#include "geometry/tolerance.h"
#include "project/results/bar_piece.h"

#include <utility>
#include <vector>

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
    if (count < 2)
        return;
    // Each piece's length as a double, read once; exchanged with its piece.
    std::vector<double> lengths(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        lengths[static_cast<size_t>(i)] = pieces[i].length.to_double();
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
            double& length_a = lengths[static_cast<size_t>(i)];
            double& length_b = lengths[static_cast<size_t>(j)];
            const int32_t order = compare_with_tolerance(length_a, length_b, k_piece_tolerance);
            // The texts are compared only for pieces equally long.
            if (order < 0 ||
                (order == 0 && !a.label.equals_nocase(b.label) && !a.customer.equals_nocase(b.customer)))
            {
                a.swap(b);
                std::swap(length_a, length_b);
            }
        }
    }
}
