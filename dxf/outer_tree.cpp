/*
 * Sorts the members by layer and splits each layer's stretch at medians into a tree, with bounds
 * on every node that let a search pass over it whole. Nodes name members by place and each other
 * by number, and the trees of all layers share one node list, entered through roots. Building
 * comes first; searches then change only the taken marks and their own working state, such as the
 * short list of shapes already refused.
 */
#include "dxf/outer_tree.h"

#include <algorithm>

namespace
{
// Members per leaf at most: a leaf is looked at member by member.
constexpr size_t k_leaf_members = 8;

// Equal numbers by key, then by shape, then from the highest item down: of
// equal outer items the sort takes the highest last, so a search that finds
// it first need not search again until that one is taken.
bool listed_before(const t_tree_member& a, const t_tree_member& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    if (a.shape != b.shape)
        return a.shape < b.shape;
    return a.item > b.item;
}
} // namespace

void t_outer_tree::build(std::vector<t_tree_member> members, int32_t layer_count)
{
    items.clear();
    shapes.clear();
    keys.clear();
    values.clear();
    nodes.clear();
    roots.assign(static_cast<size_t>(std::max(layer_count, 0)), -1);
    const auto by_layer = [](const t_tree_member& a, const t_tree_member& b) { return a.layer < b.layer; };
    // most drawings have one layer: nothing to sort, nor memory to take for it
    if (!std::is_sorted(members.begin(), members.end(), by_layer))
        std::stable_sort(members.begin(), members.end(), by_layer);
    // An estimate, not a bound: halving can end in leaves of 4 or 5, so 72 members of one layer
    // make 31 nodes where 21 are reserved, and the list may move as it grows.
    nodes.reserve(2 * (members.size() / k_leaf_members + 1) + roots.size());
    for (size_t begin = 0; begin < members.size();)
    {
        size_t end = begin + 1;
        while (end < members.size() && members[end].layer == members[begin].layer)
            ++end;
        const int32_t layer = members[begin].layer;
        const int32_t root = build_node(members, begin, end, -1);
        // Members of a layer out of range still get nodes and places, but no root leads to them,
        // so no search finds them.
        if (layer >= 0 && static_cast<size_t>(layer) < roots.size())
            roots[static_cast<size_t>(layer)] = root;
        begin = end;
    }
    // Copied only now, because build_node reorders the members; place k here is what the nodes'
    // begin and end count in.
    items.resize(members.size());
    shapes.resize(members.size());
    keys.resize(members.size());
    values.resize(members.size() * k_tree_values);
    for (size_t k = 0; k < members.size(); ++k)
    {
        items[k] = members[k].item;
        shapes[k] = members[k].shape;
        keys[k] = members[k].key;
        std::copy(members[k].values, members[k].values + k_tree_values, &values[k * k_tree_values]);
    }
}

int32_t t_outer_tree::build_node(std::vector<t_tree_member>& members, size_t begin, size_t end,
                                 int32_t parent)
{
    // Kept as a number, not a reference: building the children appends to nodes and may move them.
    const int32_t n = static_cast<int32_t>(nodes.size());
    nodes.push_back(t_node{begin, end, -1, -1, parent, -1, 0.0, 0.0, {}, 0});
    const auto first = members.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = members.begin() + static_cast<std::ptrdiff_t>(end);
    if (end - begin <= k_leaf_members)
        std::sort(first, last, listed_before);
    else
    {
        // Split at the median of the number that spreads most; the numbers
        // are finite, so their least and largest values are taken in one
        // walk of the members.
        double least[k_split_values];
        double largest[k_split_values];
        std::copy(first->values, first->values + k_split_values, least);
        std::copy(first->values, first->values + k_split_values, largest);
        for (auto m = first + 1; m != last; ++m)
            for (int32_t d = 0; d < k_split_values; ++d)
            {
                least[d] = std::min(least[d], m->values[d]);
                largest[d] = std::max(largest[d], m->values[d]);
            }
        int32_t widest = 0;
        double widest_spread = -1.0;
        for (int32_t d = 0; d < k_split_values; ++d)
        {
            const double spread = largest[d] - least[d];
            if (spread > widest_spread)
            {
                widest_spread = spread;
                widest = d;
            }
        }
        // Neither half is empty, since more than 8 members are split: 9 from place 0 give places 0
        // to 3 and 4 to 8.
        const size_t middle = begin + (end - begin) / 2;
        std::nth_element(first, members.begin() + static_cast<std::ptrdiff_t>(middle), last,
                         [widest](const t_tree_member& a, const t_tree_member& b)
                         {
                             if (a.values[widest] != b.values[widest])
                                 return a.values[widest] < b.values[widest];
                             // Members that tie on this value part in listed order, so of equal
                             // items the higher number never lands in a later half than the lower.
                             return listed_before(a, b);
                         });
        const int32_t left = build_node(members, begin, middle, n);
        const int32_t right = build_node(members, middle, end, n);
        nodes[static_cast<size_t>(n)].left = left;
        nodes[static_cast<size_t>(n)].right = right;
    }
    t_node& node = nodes[static_cast<size_t>(n)];
    // Starting from the first member needs a range that is not empty, which build and the split
    // both ensure.
    node.shape = first->shape;
    node.least_key = first->key;
    node.most_key = first->key;
    std::copy(first->values, first->values + k_tree_values, node.most);
    for (auto m = first; m != last; ++m)
    {
        if (m->shape != node.shape)
            node.shape = -1;
        node.least_key = std::min(node.least_key, m->key);
        node.most_key = std::max(node.most_key, m->key);
        for (int32_t d = 0; d < k_tree_values; ++d)
            node.most[d] = std::max(node.most[d], m->values[d]);
    }
    return n;
}

void t_outer_tree::mark_taken(int32_t node)
{
    // Climbs until a parent still has an unmarked child. With root 0 over leaves 1 and 2, marking
    // 1 stops there; marking 2 later marks 0 as well, and searches of that layer then end at the
    // root.
    for (int32_t n = node; n >= 0;)
    {
        t_node& at = nodes[static_cast<size_t>(n)];
        at.all_taken = 1;
        const int32_t parent = at.parent;
        if (parent < 0)
            return;
        const t_node& up = nodes[static_cast<size_t>(parent)];
        if (nodes[static_cast<size_t>(up.left)].all_taken == 0 ||
            nodes[static_cast<size_t>(up.right)].all_taken == 0)
            return;
        n = parent;
    }
}

bool t_outer_tree::failed_shape(int32_t shape) const
{
    // A node of mixed shapes has -1, and no single refused shape rules it out.
    if (shape < 0)
        return false;
    // Entries from failed_count on are leftovers, as a new search resets only the count.
    for (int32_t k = 0; k < failed_count; ++k)
        if (failed[k] == shape)
            return true;
    return false;
}

void t_outer_tree::add_failed_shape(int32_t shape)
{
    // Forgetting a shape costs at most a repeated test, not a wrong answer: with 1, 2, 3, 4 held,
    // adding 5 leaves 2, 3, 4, 5.
    if (failed_count < k_failed_shapes)
        failed[failed_count++] = shape;
    else
    {
        // the shapes found longest ago give way
        std::rotate(failed, failed + 1, failed + k_failed_shapes);
        failed[k_failed_shapes - 1] = shape;
    }
}
