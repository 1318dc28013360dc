#include "dxf/dxf_block_nesting.h"

#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_insert.h"
#include "dxf/dxf_insert_transform.h"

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

int64_t capped_sum(int64_t a, int64_t b)
{
    return a >= k_entities_cap - b ? k_entities_cap : a + b;
}
} // namespace

t_dxf_block_nesting::t_dxf_block_nesting(const t_list& blocks)
{
    for (const t_list_node* node = blocks.head; node != nullptr; node = node->next)
    {
        const t_dxf_block* block = static_cast<const t_dxf_block*>(node->item);
        if (block == nullptr || block->name == nullptr)
            continue; // a block without a name is never placed
        const auto found = index.emplace(block->name, static_cast<int32_t>(names.size()));
        if (found.second)
            names.emplace_back();
        names[static_cast<size_t>(found.first->second)].blocks.push_back(block);
    }
}

int32_t t_dxf_block_nesting::find(const char* name) const
{
    if (name == nullptr)
        return -1;
    const auto found = index.find(name);
    return found == index.end() ? -1 : found->second;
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
    placing.state = k_being_resolved;
    for (size_t b = 0; b < placing.blocks.size(); ++b)
    {
        const t_dxf_block& block = *placing.blocks[b];
        placing.entities = capped_sum(placing.entities, own_entities(block));
        placing.left_out.add(block.left_out);
        for (const t_list_node* node = block.inserts->head; node != nullptr; node = node->next)
        {
            const t_dxf_insert* insert = static_cast<const t_dxf_insert*>(node->item);
            const int32_t inner = find(insert->name);
            if (inner < 0)
                continue;
            const int32_t outcome = resolve_at(inner, level + 1, refused);
            if (outcome != k_inserts_kept)
                return outcome;
            const t_placed_name& below = placed(inner);
            if (below.levels + 1 > placing.levels)
            {
                placing.levels = below.levels + 1;
                placing.deepest = inner;
            }
            placing.left_out.add(below.left_out);
            if (below.entities == 0)
                continue;
            if (uniform_insert_scale(insert->scale_x, insert->scale_y) == 0.0)
            {
                *refused = below.blocks.front()->name;
                return k_insert_scale_refused;
            }
            placing.entities = capped_sum(placing.entities, below.entities);
            placing.nested.push_back({b, insert, inner});
        }
    }
    placing.state = k_resolved;
    return k_inserts_kept;
}
