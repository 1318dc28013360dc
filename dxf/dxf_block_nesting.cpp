#include "dxf/dxf_block_nesting.h"

#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_insert.h"
#include "dxf/dxf_insert_array.h"
#include "dxf/dxf_insert_transform.h"

#include <limits>

namespace
{
constexpr uint8_t k_not_looked_at = 0;
constexpr uint8_t k_being_resolved = 1;
constexpr uint8_t k_resolved = 2;
// Any count past the bound is refused alike: counts stop just past it.
constexpr int64_t k_entities_cap = k_most_inserted_entities + 1;

// What copying the block itself makes: lines, arcs and circles one each, a
// chain one per vertex.
int64_t own_entities(const t_dxf_block& block)
{
    int64_t count = block.lines->count + block.arcs->count + block.circles->count;
    for (const t_list_node* node = block.chains->head; node != nullptr; node = node->next)
        count += static_cast<const t_dxf_chain*>(node->item)->vertices.count;
    return count;
}

// Whether copying the block itself puts anything into the drawing's lists.
bool copies_itself(const t_dxf_block& block)
{
    return block.lines->count + block.arcs->count + block.circles->count + block.chains->count > 0;
}

int64_t capped_sum(int64_t a, int64_t b)
{
    return a >= k_entities_cap - b ? k_entities_cap : a + b;
}

// Clears what was worked out for the name: nothing of its blocks is counted.
void clear_counts(t_placed_name& placing)
{
    placing.nested.clear();
    placing.inners.clear();
    placing.inner_at.clear();
    placing.inners_changed = false;
    placing.copying.clear();
    placing.walked = 0;
    placing.entities = 0;
    placing.left_out = t_dxf_left_out();
    placing.levels = 1;
    placing.deepest = -1;
    placing.state = k_not_looked_at;
}

bool holds_counts(const t_placed_name& placing)
{
    return placing.state != k_not_looked_at || placing.walked > 0;
}

// Past this many names a block's inserts place, they are found through a map.
constexpr size_t k_inners_looked_through = 8;

// count + inserts * (now - before), for now >= before, held at cap as the
// walk's sums are: when count is held there, so is the sum of the walk again.
int64_t count_grown_by(int64_t count, int64_t inserts, int64_t before, int64_t now, int64_t cap)
{
    const int64_t step = now - before;
    if (count >= cap || step > (cap - count) / inserts)
        return cap;
    return count + inserts * step;
}
} // namespace

int64_t entities_of_copies(int64_t entities, int64_t copies)
{
    return entities > k_entities_cap / copies ? k_entities_cap : entities * copies;
}

int32_t t_dxf_block_nesting::entry(const char* name)
{
    const auto found = index.emplace(name, static_cast<int32_t>(names.size()));
    if (found.second)
        names.emplace_back();
    return found.first->second;
}

void t_dxf_block_nesting::add(const t_dxf_block* block)
{
    if (block == nullptr || block->name == nullptr)
        return;
    // Every name this block inserts has its entry before any resolving, so
    // resolving finds one for each insert and never adds to names.
    for (const t_list_node* node = block->inserts->head; node != nullptr; node = node->next)
    {
        const t_dxf_insert* insert = static_cast<const t_dxf_insert*>(node->item);
        if (insert->name != nullptr)
            entry(insert->name);
    }
    const int32_t name = entry(block->name);
    names[static_cast<size_t>(name)].blocks.push_back(block);
    forget(name);
}

void t_dxf_block_nesting::forget(int32_t name)
{
    // The blocks of the name walked before still make what they made, as
    // far as the names they insert are unchanged, or the name is marked to
    // look at those again. The new block is left to walk.
    t_placed_name& added = names[static_cast<size_t>(name)];
    added.state = k_not_looked_at;
    // A name is resolved only after every name it reaches, and it stands in
    // the placed_by list of each name it inserts: so the names whose
    // placement may change are the ones holding counts found up those lists,
    // and the walk ends at a name that holds none, as nothing above it does.
    // They keep their counts, marked: the next resolving of each looks at
    // what the names it inserts make now, not at every block it has.
    std::vector<int32_t> forgotten;
    take_placed_by(added, forgotten);
    while (!forgotten.empty())
    {
        t_placed_name& placing = names[static_cast<size_t>(forgotten.back())];
        forgotten.pop_back();
        take_placed_by(placing, forgotten);
    }
}

void t_dxf_block_nesting::take_placed_by(t_placed_name& placing, std::vector<int32_t>& forgotten)
{
    std::vector<int32_t> above;
    above.swap(placing.placed_by);
    for (const int32_t up : above)
    {
        t_placed_name& upper = names[static_cast<size_t>(up)];
        // A name marked before has every name above it marked too: none of
        // them was resolved since, as resolving one resolves it first.
        if (holds_counts(upper) && !upper.inners_changed)
        {
            // marked at once, so that a name reached twice is taken once
            upper.state = k_not_looked_at;
            upper.inners_changed = true;
            forgotten.push_back(up);
        }
    }
}

int32_t t_dxf_block_nesting::find(const char* name) const
{
    if (name == nullptr)
        return -1;
    const auto found = index.find(name);
    if (found == index.end() || names[static_cast<size_t>(found->second)].blocks.empty())
        return -1;
    return found->second;
}

int32_t t_dxf_block_nesting::resolve(int32_t name, const char** refused)
{
    return resolve_at(name, 1, refused);
}

const char* t_dxf_block_nesting::too_deep_below(int32_t name, int32_t level) const
{
    for (; level <= k_most_block_levels; ++level)
        name = placed(name).deepest;
    return placed(name).blocks.front()->name;
}

int32_t t_dxf_block_nesting::resolve_at(int32_t name, int32_t level, const char** refused)
{
    t_placed_name& placing = names[static_cast<size_t>(name)];
    if (placing.state == k_being_resolved ||
        (placing.state == k_not_looked_at && level > k_most_block_levels))
    {
        // a block met again inside itself would be placed without end
        *refused = placing.blocks.front()->name;
        return k_insert_nesting_refused;
    }
    if (placing.state == k_resolved)
    {
        if (level + placing.levels - 1 <= k_most_block_levels)
            return k_inserts_kept;
        *refused = too_deep_below(name, level);
        return k_insert_nesting_refused;
    }
    // The blocks walked before fit at this level only when their deepest
    // insert does; if not, they are walked again, so that the refusal names
    // the block that the first insert too deep meets, as a first walk would.
    if (placing.walked > 0 && level + placing.levels - 1 > k_most_block_levels)
        clear_counts(placing);
    placing.state = k_being_resolved;
    if (placing.inners_changed)
    {
        // the names inserted are resolved in the order a walk from the first
        // block meets them, so that a refusal is the one that walk makes
        placing.inners_changed = false;
        bool whole = false;
        const int32_t outcome = update_inners(name, level, refused, &whole);
        if (outcome != k_inserts_kept)
            return outcome;
        if (whole)
        {
            clear_counts(placing);
            placing.state = k_being_resolved;
        }
    }
    for (size_t b = placing.walked; b < placing.blocks.size(); ++b)
    {
        ++walked_block_count;
        const t_dxf_block& block = *placing.blocks[b];
        const size_t nested_before = placing.nested.size();
        placing.entities = capped_sum(placing.entities, own_entities(block));
        placing.left_out.add(block.left_out);
        for (const t_list_node* node = block.inserts->head; node != nullptr; node = node->next)
        {
            const t_dxf_insert* insert = static_cast<const t_dxf_insert*>(node->item);
            const auto found = insert->name == nullptr ? index.end() : index.find(insert->name);
            if (found == index.end())
                continue;
            const int32_t inner = found->second;
            // a block of that name added later changes what this name places
            std::vector<int32_t>& placed_by = names[static_cast<size_t>(inner)].placed_by;
            if (placed_by.empty() || placed_by.back() != name)
                placed_by.push_back(name);
            const int64_t copies = dxf_insert_array(*insert).copies();
            const size_t seen = count_inner(name, inner, copies);
            if (placed(inner).blocks.empty())
                continue;
            const int32_t outcome = resolve_at(inner, level + 1, refused);
            if (outcome != k_inserts_kept)
                return outcome;
            const t_placed_name& below = placed(inner);
            t_placed_name::t_inner& made = placing.inners[seen];
            made.had_blocks = true;
            made.entities = below.entities;
            made.left_out = below.left_out;
            made.levels = below.levels;
            if (below.levels + 1 > placing.levels)
            {
                placing.levels = below.levels + 1;
                placing.deepest = inner;
            }
            placing.left_out.add_copies(below.left_out, copies);
            if (below.entities == 0)
                continue;
            if (uniform_insert_scale(insert->scale_x, insert->scale_y) == 0.0)
            {
                *refused = below.blocks.front()->name;
                return k_insert_scale_refused;
            }
            placing.entities = capped_sum(placing.entities, entities_of_copies(below.entities, copies));
            placing.nested.push_back({b, insert, inner});
        }
        if (copies_itself(block) || placing.nested.size() > nested_before)
            placing.copying.push_back(b);
    }
    placing.walked = placing.blocks.size();
    placing.state = k_resolved;
    return k_inserts_kept;
}

size_t t_dxf_block_nesting::count_inner(int32_t name, int32_t inner, int64_t copies)
{
    t_placed_name& placing = names[static_cast<size_t>(name)];
    std::vector<t_placed_name::t_inner>& inners = placing.inners;
    size_t at = inners.size();
    if (!inners.empty() && inners.back().name == inner)
        at = inners.size() - 1;
    else if (placing.inner_at.empty())
    {
        for (size_t k = 0; k < inners.size(); ++k)
            if (inners[k].name == inner)
                at = k;
    }
    else
    {
        const auto found = placing.inner_at.find(inner);
        if (found != placing.inner_at.end())
            at = found->second;
    }
    if (at == inners.size())
    {
        inners.push_back({inner, 0, false, 0, t_dxf_left_out(), 1});
        if (!placing.inner_at.empty())
            placing.inner_at.emplace(inner, at);
        else if (inners.size() > k_inners_looked_through)
            for (size_t k = 0; k < inners.size(); ++k)
                placing.inner_at.emplace(inners[k].name, k);
    }
    int64_t& placed_copies = inners[at].inserts;
    placed_copies = placed_copies > std::numeric_limits<int64_t>::max() - copies
                        ? std::numeric_limits<int64_t>::max()
                        : placed_copies + copies;
    return at;
}

int32_t t_dxf_block_nesting::update_inners(int32_t name, int32_t level, const char** refused, bool* whole)
{
    t_placed_name& placing = names[static_cast<size_t>(name)];
    // resolving other names adds to no inners of this one, which is being
    // resolved, and never adds names: the references below stay
    for (t_placed_name::t_inner& made : placing.inners)
    {
        std::vector<int32_t>& placed_by = names[static_cast<size_t>(made.name)].placed_by;
        if (placed_by.empty() || placed_by.back() != name)
            placed_by.push_back(name);
        if (placed(made.name).blocks.empty())
            continue;
        if (!made.had_blocks)
        {
            *whole = true;
            return k_inserts_kept;
        }
        const int32_t outcome = resolve_at(made.name, level + 1, refused);
        if (outcome != k_inserts_kept)
            return outcome;
        const t_placed_name& below = placed(made.name);
        // Levels decide the depth refusals and the deepest name; entities
        // that start or stop decide which inserts copy and the scale refusal.
        // Counts only grow with blocks; one that did not is walked again.
        if (below.levels != made.levels || (below.entities == 0) != (made.entities == 0) ||
            below.entities < made.entities || below.left_out.any_fewer_than(made.left_out))
        {
            *whole = true;
            return k_inserts_kept;
        }
        placing.entities =
            count_grown_by(placing.entities, made.inserts, made.entities, below.entities, k_entities_cap);
        constexpr int64_t k_left_out_cap = std::numeric_limits<int64_t>::max();
        for (int64_t t_dxf_left_out::*count : t_dxf_left_out::k_counts)
            placing.left_out.*count =
                count_grown_by(placing.left_out.*count, made.inserts, made.left_out.*count,
                               below.left_out.*count, k_left_out_cap);
        made.entities = below.entities;
        made.left_out = below.left_out;
    }
    return k_inserts_kept;
}
