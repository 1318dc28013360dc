#ifndef ZARN_DXF_OUTER_TREE_H
#define ZARN_DXF_OUTER_TREE_H

#include <cstddef>
#include <cstdint>
#include <queue>
#include <vector>

// The items of one kind that other items may lie in, in a tree that a search
// for the items holding one item walks without looking at those that cannot:
// each member carries k_tree_values numbers that an outer item must reach
// (the sides of its reach, its top or radius, and what else its kind tests),
// and each node the largest of each number over its members, so that a
// search leaves out a whole node whose largest numbers fall short. Nodes
// split their members at the median of the number that spreads most among
// the first k_split_values, so that near items share nodes; a layer's members
// form a tree of their own.
//
// A search visits the nodes in rising order of their smallest key (and of
// their place, so that of equal members it meets first the one listed
// first), so it finds the item of smallest key that holds the searched one
// before larger ones around it; members of equal numbers are listed from the
// highest item number down. Nodes whose members are all taken are marked and
// passed over from then on, and nodes of one shape are passed over once the
// search found that shape not to hold the item.
//
// Built once; only the marks of taken nodes change. Not copyable.
constexpr int32_t k_tree_values = 9;
constexpr int32_t k_split_values = 5;

struct t_tree_member
{
    int32_t item;
    int32_t layer;
    int32_t shape;
    double key;
    double values[k_tree_values];
};

class t_outer_tree
{
  public:
    t_outer_tree() = default;
    t_outer_tree(const t_outer_tree&) = delete;
    t_outer_tree& operator=(const t_outer_tree&) = delete;

    // Builds the tree of members, replacing what it held; layers run from 0
    // up to below layer_count.
    void build(std::vector<t_tree_member> members, int32_t layer_count);

    // The member on layer, not taken and not the item itself, that holds
    // item, or -1 when there is none. may_hold(values) tells whether a node
    // whose largest numbers are values (or a member with those numbers) may
    // hold item; holds(other) runs the full test; taken(other) tells whether
    // other left the sort. looked counts the nodes and members looked at.
    template <typename MayHold, typename Holds, typename Taken>
    int32_t find(int32_t item, int32_t layer, const MayHold& may_hold, const Holds& holds, const Taken& taken,
                 int64_t& looked);

  private:
    struct t_node
    {
        size_t begin;
        size_t end;
        int32_t left;   // -1 for a leaf
        int32_t right;  // -1 for a leaf
        int32_t parent; // -1 for a root
        int32_t shape;  // the members' shape when they all share one, else -1
        double least_key;
        double most[k_tree_values];
        uint8_t all_taken;
    };
    struct t_visit
    {
        double key;
        size_t begin;
        int32_t node;
        bool operator>(const t_visit& other) const
        {
            return key != other.key ? key > other.key : begin > other.begin;
        }
    };

    // outer_tree.cpp
    int32_t build_node(std::vector<t_tree_member>& members, size_t begin, size_t end, int32_t parent);
    // Marks node, whose members are all taken, and every parent whose
    // children are then all taken.
    void mark_taken(int32_t node);
    bool failed_shape(int32_t shape) const;
    void add_failed_shape(int32_t shape);

    // Members in tree order.
    std::vector<int32_t> items;
    std::vector<int32_t> shapes;
    std::vector<double> values; // k_tree_values per member
    std::vector<t_node> nodes;
    std::vector<int32_t> roots; // per layer, -1 when the layer has no member
    // The search's nodes still to visit, and the last shapes it found not to
    // hold the item.
    std::priority_queue<t_visit, std::vector<t_visit>, std::greater<t_visit>> to_visit;
    static constexpr int32_t k_failed_shapes = 4;
    int32_t failed[k_failed_shapes] = {-1, -1, -1, -1};
    int32_t failed_count = 0;
};

template <typename MayHold, typename Holds, typename Taken>
int32_t t_outer_tree::find(int32_t item, int32_t layer, const MayHold& may_hold, const Holds& holds,
                           const Taken& taken, int64_t& looked)
{
    if (layer < 0 || static_cast<size_t>(layer) >= roots.size() || roots[static_cast<size_t>(layer)] < 0)
        return -1;
    while (!to_visit.empty())
        to_visit.pop();
    failed_count = 0;
    const auto visit_if_may_hold = [&](int32_t n)
    {
        const t_node& node = nodes[static_cast<size_t>(n)];
        ++looked;
        if (node.all_taken == 0 && may_hold(node.most) && !failed_shape(node.shape))
            to_visit.push(t_visit{node.least_key, node.begin, n});
    };
    visit_if_may_hold(roots[static_cast<size_t>(layer)]);
    while (!to_visit.empty())
    {
        const int32_t n = to_visit.top().node;
        to_visit.pop();
        const t_node& node = nodes[static_cast<size_t>(n)];
        if (node.all_taken != 0 || failed_shape(node.shape))
            continue;
        if (node.left >= 0)
        {
            visit_if_may_hold(node.left);
            visit_if_may_hold(node.right);
            continue;
        }
        bool any_left = false;
        for (size_t k = node.begin; k < node.end; ++k)
        {
            const int32_t other = items[k];
            ++looked;
            if (taken(other))
                continue;
            any_left = true;
            if (other == item || failed_shape(shapes[k]) || !may_hold(&values[k * k_tree_values]))
                continue;
            if (holds(other))
                return other;
            // item lies in no copy of other either
            add_failed_shape(shapes[k]);
        }
        if (!any_left)
            mark_taken(n);
    }
    return -1;
}

#endif
