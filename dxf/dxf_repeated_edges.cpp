#include "dxf/dxf_repeated_edges.h"

#include "geometry/plane.h"
#include "dxf/dxf_coordinate_range.h"
#include "dxf/dxf_layer.h"

#include <cmath>

namespace
{
// The edges of a group that later edges are compared with.
constexpr int32_t k_most_compared = 4;

bool finite_edge(const t_dxf_edge& edge)
{
    return dxf_point_in_range(edge.from) && dxf_point_in_range(edge.to) &&
           (edge.is_arc == 0 || (dxf_point_in_range(edge.centre) && std::isfinite(edge.radius)));
}
} // namespace

t_dxf_repeated_edges::t_dxf_repeated_edges(double linking_distance, uint32_t allow_mix_layers)
    : distance(linking_distance), active(std::isfinite(linking_distance) && linking_distance >= 0.0),
      layers_mix(allow_mix_layers == 1),
      straight_firsts(active ? t_dxf_near_index::linking_reach(linking_distance) : 1.0),
      arc_firsts(active ? t_dxf_near_index::linking_reach(linking_distance) : 1.0), groups(0), finished(0)
{
}

bool t_dxf_repeated_edges::within(const t_point& a, const t_point& b) const
{
    return point_distance(a, b) <= distance;
}

bool t_dxf_repeated_edges::repeats(const t_dxf_edge& a, const t_dxf_edge& b) const
{
    if (a.is_arc != b.is_arc)
        return false;
    if (a.is_arc == 0)
        return (within(a.from, b.from) && within(a.to, b.to)) ||
               (within(a.from, b.to) && within(a.to, b.from));
    return within(a.from, b.from) && within(a.to, b.to) && within(a.centre, b.centre) &&
           std::fabs(a.radius - b.radius) <= distance;
}

int32_t t_dxf_repeated_edges::root(int32_t edge)
{
    while (group[static_cast<size_t>(edge)] != edge)
    {
        // halves the path on the way up
        const int32_t parent = group[static_cast<size_t>(edge)];
        group[static_cast<size_t>(edge)] = group[static_cast<size_t>(parent)];
        edge = parent;
    }
    return edge;
}

int32_t t_dxf_repeated_edges::add(const t_dxf_edge& edge, const char* layer)
{
    const int32_t number = static_cast<int32_t>(group.size());
    edges.push_back(edge);
    layers.push_back(layer);
    group.push_back(number);
    compared.push_back(0);
    if (finished != 0)
        group.back() = k_edge_alone;
    if (finished != 0 || !active || !finite_edge(edge))
        return number;
    // A piece no longer than the linking distance is a point to linking:
    // it cannot be told from its own reverse, nor from other short pieces.
    if (within(edge.from, edge.to))
    {
        group.back() = k_edge_too_short;
        return number;
    }
    const bool arc = edge.is_arc != 0;
    t_dxf_near_index& firsts = arc ? arc_firsts : straight_firsts;
    double numbers[6] = {edge.from.x, edge.from.y, edge.to.x, edge.to.y, edge.centre.x, edge.centre.y};
    const size_t count = arc ? 6 : 4;
    const auto join = [&](int32_t first)
    {
        const size_t k = static_cast<size_t>(first);
        if (!repeats(edge, edges[k]) || (!layers_mix && !same_dxf_layer(layer, layers[k])))
            return;
        const int32_t top = root(first);
        const int32_t own = root(number);
        // the group's first edge stays its top
        const int32_t lower = top < own ? top : own;
        const int32_t upper = top < own ? own : top;
        if (lower == upper)
            return;
        group[static_cast<size_t>(upper)] = lower;
        compared[static_cast<size_t>(lower)] += compared[static_cast<size_t>(upper)];
    };
    firsts.visit_near(numbers, count, join);
    if (!arc)
    {
        // a straight edge drawn the other way round
        const double reversed[4] = {edge.to.x, edge.to.y, edge.from.x, edge.from.y};
        firsts.visit_near(reversed, 4, join);
    }
    // A few edges of a group are enough to find the edges near them; more
    // would only make a search walk every copy of an edge drawn many times.
    int32_t& group_compared = compared[static_cast<size_t>(root(number))];
    if (group_compared < k_most_compared)
    {
        firsts.add(number, numbers, count);
        ++group_compared;
    }
    return number;
}

void t_dxf_repeated_edges::finish()
{
    if (finished != 0)
        return;
    finished = 1;
    layers.clear();
    layers.shrink_to_fit();
    const size_t n = group.size();
    std::vector<int32_t> top(n, k_edge_too_short);
    std::vector<int32_t> size(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (group[i] != k_edge_too_short)
        {
            top[i] = root(static_cast<int32_t>(i));
            ++size[static_cast<size_t>(top[i])];
        }
    // A group's top is its first edge, so groups are numbered as met.
    std::vector<int32_t> number(n, k_edge_alone);
    for (size_t i = 0; i < n; ++i)
    {
        if (top[i] == k_edge_too_short)
            continue;
        const size_t t = static_cast<size_t>(top[i]);
        if (size[t] < 2)
            group[i] = k_edge_alone;
        else
        {
            if (number[t] == k_edge_alone)
                number[t] = groups++;
            group[i] = number[t];
        }
    }
    edges.clear();
    edges.shrink_to_fit();
    compared.clear();
    compared.shrink_to_fit();
}
