#include "dxf/outline_sort.h"

#include "dxf/containment_index.h"
#include "dxf/dxf_layer.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace
{
constexpr int32_t k_none = -1;

using t_rising_queue = std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>>;

// One sort. An item still to sort either watches one item it lies in (the
// last one its search found, still to sort), or is free: it lies in nothing
// still to sort on its layer, and a pass takes it as an outline when it
// reaches it, unless an outline takes it as a hole first. Whether an item
// is free changes only when the item it watches leaves the sort, so only
// its watchers are looked at again then.
class t_outline_sort
{
  public:
    t_outline_sort(t_containment_index& index, uint32_t allow_mix_layers, t_outline_order& order)
        : index(index), order(order), first_watcher(static_cast<size_t>(index.item_count()), k_none),
          next_watcher(static_cast<size_t>(index.item_count()), k_none), pass_at(k_none),
          free_lookup(allow_mix_layers == 1 && several_layers())
    {
    }
    t_outline_sort(const t_outline_sort&) = delete;
    t_outline_sort& operator=(const t_outline_sort&) = delete;

    void run()
    {
        order.outlines.clear();
        order.holes.clear();
        order.hole_starts.assign(1, 0);
        for (int32_t item = 0; item < index.item_count(); ++item)
            watch_or_free(item);
        for (;;)
        {
            int32_t taken = 0;
            while (!this_pass.empty())
            {
                const int32_t item = this_pass.top();
                this_pass.pop();
                if (index.taken(item))
                    continue;
                pass_at = item;
                take_outline(item);
                ++taken;
            }
            if (taken == 0)
                break;
            std::swap(this_pass, next_pass);
            pass_at = k_none;
        }
        // Outlines that only test as inside each other (vertices are tested,
        // not edges) would never be taken: each becomes an outline of its own.
        for (int32_t item = 0; item < index.item_count(); ++item)
            if (!index.taken(item))
            {
                index.take(item);
                order.outlines.push_back(item);
                order.hole_starts.push_back(order.holes.size());
            }
    }

  private:
    bool several_layers() const
    {
        for (int32_t item = 1; item < index.item_count(); ++item)
            if (!same_dxf_layer(index.layer_of(item), index.layer_of(0)))
                return true;
        return false;
    }

    void watch(int32_t item, int32_t outer)
    {
        next_watcher[static_cast<size_t>(item)] = first_watcher[static_cast<size_t>(outer)];
        first_watcher[static_cast<size_t>(outer)] = item;
    }

    // The watchers of item, which no longer watch it: the first, each
    // leading to the next.
    int32_t unwatch_all(int32_t item)
    {
        const int32_t first = first_watcher[static_cast<size_t>(item)];
        first_watcher[static_cast<size_t>(item)] = k_none;
        return first;
    }

    void watch_or_free(int32_t item)
    {
        const int32_t outer = index.next_outer(item);
        if (outer != k_none)
        {
            watch(item, outer);
            return;
        }
        if (free_lookup)
            index.set_free(item);
        // the pass reaches it only when it lies ahead
        (item > pass_at ? this_pass : next_pass).push(item);
    }

    void take_outline(int32_t outline)
    {
        index.take(outline);
        order.outlines.push_back(outline);
        holes.clear();
        // An item of the outline's layer lies in nothing else still to sort
        // only when the outline was the item it watched; the holes are still
        // to sort while their fellows are looked at.
        for (int32_t item = unwatch_all(outline); item != k_none;)
        {
            const int32_t next = next_watcher[static_cast<size_t>(item)];
            const int32_t outer = index.next_outer(item);
            if (outer != k_none)
                watch(item, outer);
            else
                holes.push_back(item);
            item = next;
        }
        // An item of another layer does not watch the outline: the free ones
        // inside it.
        if (free_lookup)
        {
            index.free_inside(outline, found);
            for (int32_t item : found)
                if (!same_dxf_layer(index.layer_of(item), index.layer_of(outline)) &&
                    index.inside(item, outline))
                    holes.push_back(item);
        }
        std::sort(holes.begin(), holes.end());
        for (int32_t hole : holes)
        {
            index.take(hole);
            order.holes.push_back(hole);
        }
        order.hole_starts.push_back(order.holes.size());
        for (int32_t hole : holes)
            for (int32_t item = unwatch_all(hole); item != k_none;)
            {
                const int32_t next = next_watcher[static_cast<size_t>(item)];
                watch_or_free(item);
                item = next;
            }
    }

    t_containment_index& index;
    t_outline_order& order;
    // The items watching each item, as a chain: first_watcher[outer], then
    // next_watcher of each.
    std::vector<int32_t> first_watcher;
    std::vector<int32_t> next_watcher;
    // The free items the pass still reaches, and those it has passed.
    t_rising_queue this_pass;
    t_rising_queue next_pass;
    // The outline the pass has reached; k_none between passes.
    int32_t pass_at;
    // Free items are looked up by place only when holes may come from
    // another layer.
    const bool free_lookup;
    std::vector<int32_t> holes;
    std::vector<int32_t> found;
};
} // namespace

void sort_into_outlines(t_containment_index& index, uint32_t allow_mix_layers, t_outline_order& order)
{
    t_outline_sort sort(index, allow_mix_layers, order);
    sort.run();
}
