/*
 * Files the edges of a closed outline by height, so that those spanning a given height can be
 * found without scanning all of them. The distinct y values of the points cut the plane into
 * bands, and a segment tree over the bands holds each edge at the few nodes that together cover
 * its span. Node lists lie back to back in edges, with starts giving their bounds. build fills
 * this and then thins out repeated straight edges; band_of turns a height into a band, whose edges
 * are at leaf leaves + band and at that leaf's ancestors.
 */
#include "dxf/edge_height_index.h"

#include "geometry/double_bits.h"

#include <algorithm>

namespace
{
// Calls mark(node) for the nodes of a tree of leaves leaves (the first at
// node leaves) that together cover the leaves from low up to high, excluded.
template <typename F> void cover(size_t leaves, size_t low, size_t high, F mark)
{
    // Both bounds climb from the leaves towards the root. An odd l is a right child whose parent
    // would reach too far down, so it is marked itself; an odd r likewise marks the node before
    // it. With 4 leaves, bands 1 up to 4 start as l = 5, r = 8 and mark node 5 (band 1), then node
    // 3 (bands 2 and 3).
    for (size_t l = low + leaves, r = high + leaves; l < r; l /= 2, r /= 2)
    {
        if ((l & 1) != 0)
            mark(l++);
        if ((r & 1) != 0)
            mark(--r);
    }
}
} // namespace

t_edge_height_index::t_edge_height_index() : leaves(0), node_count(0) {}

void t_edge_height_index::build(const std::vector<t_point>& points, const std::vector<uint8_t>& straight)
{
    const size_t n = points.size();
    heights.clear();
    // NaN has no place in an order and would break the sort, so such heights are left out.
    for (const t_point& p : points)
        if (!std::isnan(p.y))
            heights.push_back(p.y);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    leaves = 1;
    // H heights bound H - 1 bands, and the leaves are the next power of two that holds them: 5
    // heights give 4 leaves, 6 give 8. The root is node 1; node 0 stays empty.
    while (leaves + 1 < heights.size())
        leaves *= 2;
    node_count = 2 * leaves;
    starts.assign(node_count + 1, 0);
    edges.clear();
    // The bands an edge spans, as band numbers: from its lower end's up to
    // its higher end's, excluded.
    const auto span_of = [&](size_t k, size_t& low, size_t& high)
    {
        const double a = points[k].y;
        const double b = points[(k + 1) % n].y;
        if (std::isnan(a) || std::isnan(b))
            return false;
        const double lower = a < b ? a : b;
        const double higher = a < b ? b : a;
        // Both heights come from the same points and are therefore in the list, so the searches
        // find them exactly. With heights 0, 1, 3 an edge between 3 and 0 gets low 0 and high 2,
        // bands 0 and 1. A level edge gets low equal to high and is not filed.
        low = static_cast<size_t>(std::lower_bound(heights.begin(), heights.end(), lower) - heights.begin());
        high =
            static_cast<size_t>(std::lower_bound(heights.begin(), heights.end(), higher) - heights.begin());
        return low < high;
    };
    // Count the edges of every node, then place them.
    for (size_t k = 0; k < n; ++k)
    {
        size_t low = 0;
        size_t high = 0;
        if (span_of(k, low, high))
            cover(leaves, low, high, [&](size_t node) { ++starts[node + 1]; });
    }
    // Running sums turn counts into offsets: counts 2, 0, 3 become starts 0, 2, 2, 5.
    for (size_t node = 0; node < node_count; ++node)
        starts[node + 1] += starts[node];
    edges.resize(starts[node_count]);
    // The second pass advances a copy, because starts must keep the beginning of each node's list.
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (size_t k = 0; k < n; ++k)
    {
        size_t low = 0;
        size_t high = 0;
        if (span_of(k, low, high))
            cover(leaves, low, high, [&](size_t node) { edges[next[node]++] = static_cast<uint32_t>(k); });
    }
    std::vector<uint32_t> kept;
    kept.reserve(edges.size());
    // Nodes must go in rising order: each call overwrites its own start with the offset in kept
    // but still reads the next node's old one.
    for (size_t node = 0; node < node_count; ++node)
        drop_pairs(node, points, straight, kept);
    edges.swap(kept);
}

namespace
{
// The ends of edge k by their bits, so that only edges computed alike are
// taken as the same.
struct t_edge_bits
{
    uint64_t bits[4];
    uint32_t edge;
    bool operator<(const t_edge_bits& other) const
    {
        // Comparing integers gives a strict order even where an x is NaN, and it brings edges with
        // the same ends next to each other. The edge number breaks ties, so the lowest comes
        // first.
        for (size_t i = 0; i < 4; ++i)
            if (bits[i] != other.bits[i])
                return bits[i] < other.bits[i];
        return edge < other.edge;
    }
    bool same_ends(const t_edge_bits& other) const
    {
        return bits[0] == other.bits[0] && bits[1] == other.bits[1] && bits[2] == other.bits[2] &&
               bits[3] == other.bits[3];
    }
};

} // namespace

void t_edge_height_index::drop_pairs(size_t node, const std::vector<t_point>& points,
                                     const std::vector<uint8_t>& straight, std::vector<uint32_t>& kept)
{
    const size_t n = points.size();
    const uint32_t begin = starts[node];
    const uint32_t end = starts[node + 1];
    starts[node] = static_cast<uint32_t>(kept.size());
    std::vector<t_edge_bits> lines;
    for (uint32_t e = begin; e < end; ++e)
    {
        const uint32_t k = edges[e];
        if (straight[k] == 0)
        {
            kept.push_back(k);
            continue;
        }
        const t_point& a = points[k];
        const t_point& b = points[k + 1 < n ? k + 1 : 0];
        lines.push_back(
            t_edge_bits{{double_bits(a.x), double_bits(a.y), double_bits(b.x), double_bits(b.y)}, k});
    }
    std::sort(lines.begin(), lines.end());
    for (size_t i = 0; i < lines.size();)
    {
        size_t j = i + 1;
        while (j < lines.size() && lines[j].same_ends(lines[i]))
            ++j;
        // Copies cancel in pairs, which keeps the parity of the number of edges crossed: three
        // copies leave one, two or four leave none. Copies span the same bands and sit at the same
        // nodes, so the outcome is alike at each. An edge running the other way has its ends
        // swapped and does not count as a copy.
        if ((j - i) % 2 != 0)
            kept.push_back(lines[i].edge);
        i = j;
    }
    // The last node has no successor to set the closing bound, so it is set here.
    if (node + 1 == node_count)
        starts[node_count] = static_cast<uint32_t>(kept.size());
}

int64_t t_edge_height_index::band_of(double y) const
{
    if (std::isnan(y) || heights.size() < 2)
        return -1;
    const size_t above =
        static_cast<size_t>(std::upper_bound(heights.begin(), heights.end(), y) - heights.begin());
    // A band includes its lower height but not its upper one, matching the spans of the edges.
    // With heights 0, 1, 3 a y of 1 is in band 1, while -1 and 3 itself are in none.
    if (above == 0 || above == heights.size())
        return -1;
    return static_cast<int64_t>(above - 1);
}
