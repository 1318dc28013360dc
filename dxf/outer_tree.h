#ifndef ZARN_DXF_OUTER_TREE_H
#define ZARN_DXF_OUTER_TREE_H

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <functional>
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
// A search tests the members in rising order of their key and then of their
// place, so it finds the item of smallest key that holds the searched one
// before larger ones around it; members of equal numbers are listed from the
// highest item number down. A search can go on after the member the last one
// found, since the members before it are taken or do not hold the item, and
// stay so. Nodes whose members are all taken are marked and passed over from
// then on, and nodes of one shape are passed over once the search found that
// shape not to hold the item.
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
    // up to below layer_count, and every member's numbers are finite.
    void build(std::vector<t_tree_member> members, int32_t layer_count);

    // The member on layer, not taken and not the item itself, that holds
    // item, or -1 when there is none; the first in the tree's order after
    // the place after (0: from the first), which is then set to the place of
    // the member found plus 1. may_hold(values) tells whether a node whose
    // largest numbers are values (or a member with those numbers) may hold
    // item; holds(other) runs the full test; taken(other) tells whether other
    // left the sort. looked counts the nodes and members looked at.
    template <typename MayHold, typename Holds, typename Taken>
    int32_t find(int32_t item, int32_t layer, size_t& after, const MayHold& may_hold, const Holds& holds,
                 const Taken& taken, int64_t& looked);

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
        double most_key;
        double most[k_tree_values];
        uint8_t all_taken;
    };
    // A node (from its least key and first place; its members come no
    // earlier), or a member (node -1) at place begin.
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
    std::vector<double> keys;
    std::vector<double> values; // k_tree_values per member
    std::vector<t_node> nodes;
    std::vector<int32_t> roots; // per layer, -1 when the layer has no member
    // The search's nodes still to visit, and the last shapes it found not to
    // hold the item.
    // A heap, least first; a new search empties it at once.
    std::vector<t_visit> to_visit;
    void push_visit(const t_visit& visit)
    {
        to_visit.push_back(visit);
        std::push_heap(to_visit.begin(), to_visit.end(), std::greater<t_visit>());
    }
    t_visit pop_visit()
    {
        std::pop_heap(to_visit.begin(), to_visit.end(), std::greater<t_visit>());
        const t_visit visit = to_visit.back();
        to_visit.pop_back();
        return visit;
    }
    static constexpr int32_t k_failed_shapes = 4;
    int32_t failed[k_failed_shapes] = {-1, -1, -1, -1};
    int32_t failed_count = 0;
};

template <typename MayHold, typename Holds, typename Taken>
int32_t t_outer_tree::find(int32_t item, int32_t layer, size_t& after, const MayHold& may_hold,
                           const Holds& holds, const Taken& taken, int64_t& looked)
{
    if (layer < 0 || static_cast<size_t>(layer) >= roots.size() || roots[static_cast<size_t>(layer)] < 0)
        return -1;
    to_visit.clear();
    failed_count = 0;
    // The members up to the one found last were tested before.
    const bool going_on = after > 0;
    const double after_key = going_on ? keys[after - 1] : 0.0;
    const auto passed = [&](size_t k)
    { return going_on && (keys[k] < after_key || (keys[k] == after_key && k < after)); };
    const auto visit_if_may_hold = [&](int32_t n)
    {
        const t_node& node = nodes[static_cast<size_t>(n)];
        ++looked;
        if (node.all_taken == 0 && !(going_on && node.most_key < after_key) && may_hold(node.most) &&
            !failed_shape(node.shape))
            push_visit(t_visit{node.least_key, node.begin, n});
    };
    visit_if_may_hold(roots[static_cast<size_t>(layer)]);
    while (!to_visit.empty())
    {
        const t_visit visit = pop_visit();
        if (visit.node < 0)
        {
            // a member, in the tree's order
            const size_t k = visit.begin;
            if (failed_shape(shapes[k]))
                continue;
            ++looked;
            if (holds(items[k]))
            {
                after = k + 1;
                return items[k];
            }
            // item lies in no copy of it either
            add_failed_shape(shapes[k]);
            continue;
        }
        const t_node& node = nodes[static_cast<size_t>(visit.node)];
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
            if (other != item && !passed(k) && !failed_shape(shapes[k]) &&
                may_hold(&values[k * k_tree_values]))
                push_visit(t_visit{keys[k], k, -1});
        }
        if (!any_left)
            mark_taken(visit.node);
    }
    return -1;
}

#endif
