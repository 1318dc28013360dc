#include "dxf/containment_index.h"

#include "dxf/records/dxf_circle.h"

#include <algorithm>
#include <cmath>

void t_containment_index::plant_tree(bool circles)
{
    std::vector<t_tree_member> members;
    members.reserve(static_cast<size_t>(circles ? item_count() - contour_count : contour_count));
    int32_t layers = 0;
    for (int32_t i = 0; i < item_count(); ++i)
    {
        const t_item& item = items[static_cast<size_t>(i)];
        layers = std::max(layers, item.layer + 1);
        if (item.located == 0 || (item.circle != nullptr) != circles)
            continue;
        t_tree_member member;
        member.item = i;
        member.layer = item.layer;
        member.shape = item.shape;
        // the sides of the reach, each outwards
        member.values[0] = -item.reach.min.x;
        member.values[1] = -item.reach.min.y;
        member.values[2] = item.reach.max.x;
        member.values[3] = item.reach.max.y;
        if (item.contour != nullptr)
        {
            member.key = item.top;
            member.values[4] = item.top;
            // the sides of the vertex box, each outwards
            member.values[5] = item.probe.max.y;
            member.values[6] = -item.probe.min.y;
            member.values[7] = item.probe.max.x;
            member.values[8] = -item.probe.min.x;
            members.push_back(member);
            continue;
        }
        const t_circle& circle = item.circle->circle;
        member.key = circle.radius;
        member.values[4] = circle.radius;
        // How far the circle reaches beyond its centre in each direction, with
        // the slack of the distance test's rounding: a circle inside it
        // reaches less far beyond its own centre in every direction.
        const double size = std::max(std::max(std::fabs(circle.centre.x), std::fabs(circle.centre.y)),
                                     std::fabs(circle.radius));
        const double slack = rounding_slack(size);
        member.values[5] = circle.radius - circle.centre.x + slack;
        member.values[6] = circle.radius + circle.centre.x + slack;
        member.values[7] = circle.radius - circle.centre.y + slack;
        member.values[8] = circle.radius + circle.centre.y + slack;
        members.push_back(member);
    }
    (circles ? circle_tree : contour_tree).build(std::move(members), layers);
    (circles ? circle_tree_planted : contour_tree_planted) = 1;
}
