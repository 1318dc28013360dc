/*
 * Walks the circles once from the front, looks each up among those kept so far by centre and
 * radius, and deletes it when one matches.
 */
#include "dxf/dxf_repeated_circles.h"

#include "geometry/plane.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/dxf_layer.h"
#include "dxf/dxf_near_index.h"

#include <cmath>
#include <vector>

void drop_repeated_circles(t_list& circles, double linking_distance, uint32_t allow_mix_layers)
{
    const double d = linking_distance;
    // Written as a negated test so that NaN is turned away too.
    if (!(std::isfinite(d) && d >= 0.0))
        return;
    t_dxf_near_index kept_circles(t_dxf_near_index::linking_reach(d));
    std::vector<const t_dxf_circle*> kept;
    t_list_node* previous = nullptr;
    t_list_node* node = circles.head;
    while (node != nullptr)
    {
        t_dxf_circle* circle = static_cast<t_dxf_circle*>(node->item);
        const t_circle& c = circle->circle;
        const double numbers[3] = {c.centre.x, c.centre.y, c.radius};
        const bool counts = std::isfinite(c.centre.x) && std::isfinite(c.centre.y) &&
                            std::isfinite(c.radius) && 2.0 * c.radius > d;
        bool repeated = false;
        if (counts)
            kept_circles.visit_near(
                numbers, 3,
                [&](int32_t k)
                {
                    const t_dxf_circle& other = *kept[static_cast<size_t>(k)];
                    // The index only narrows the search; these exact tests decide.
                    repeated =
                        repeated || (point_distance(c.centre, other.circle.centre) <= d &&
                                     std::fabs(c.radius - other.circle.radius) <= d &&
                                     (allow_mix_layers == 1 || same_dxf_layer(circle->layer, other.layer)));
                });
        if (repeated)
        {
            delete circle;
            node = circles.remove_node(node, previous);
            continue;
        }
        if (counts)
        {
            // The number added must be the circle's position in kept, so this comes before
            // push_back. Only kept circles are compared with: for equal radii, one layer and a
            // distance of 1, centres at x = 0, 0.9 and 1.8 lose the second, while the third stays,
            // being 1.8 from the first.
            kept_circles.add(static_cast<int32_t>(kept.size()), numbers, 3);
            kept.push_back(circle);
        }
        previous = node;
        node = node->next;
    }
}
