#ifndef ZARN_DXF_DXF_BLOCK_NESTING_H
#define ZARN_DXF_DXF_BLOCK_NESTING_H

#include "dxf/records/dxf_left_out.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct t_dxf_block;
struct t_dxf_insert;

// Why the inserts of a file were refused (t_dxf_parser::insert_refusal).
constexpr int32_t k_inserts_kept = 0;
// An INSERT's x and y scales differ, or one is 0, negative or not finite.
constexpr int32_t k_insert_scale_refused = 1;
// The copies of the inserts would pass k_most_inserted_entities.
constexpr int32_t k_inserts_too_many = 2;
// A block inserts itself, directly or through other blocks, or one insert
// of the drawing would place blocks more than k_most_block_levels deep.
constexpr int32_t k_insert_nesting_refused = 3;
// The most entities the inserts of one file may copy, every level of nested
// blocks and every copy of an array insert counted: lines, arcs and circles
// count one each, a chain one per vertex. Past it a file of a few kilobytes
// could ask for gigabytes and hours.
constexpr int64_t k_most_inserted_entities = 1000000;
// What that many placements of a name copy (copies 1 or more), each copying
// entities as k_most_inserted_entities counts them: held at
// k_most_inserted_entities + 1 when it would be more.
int64_t entities_of_copies(int64_t entities, int64_t copies);
// The most levels of blocks one insert of the drawing may place: its own
// block is the first, a block that block inserts the second, and so on.
constexpr int32_t k_most_block_levels = 16;

// One block name as an insert places it: every block of that name, each
// with the blocks its own inserts place.
struct t_placed_name
{
    // A nested insert that copies something: the index of its block in
    // blocks, the insert, and the name it places.
    struct t_nested
    {
        size_t block;
        const t_dxf_insert* insert;
        int32_t name;
    };

    std::vector<const t_dxf_block*> blocks; // in the order their definitions ended
    // Block by block, in file order. Inserts that would copy nothing are left
    // out, so that placing the name walks only what makes entities.
    std::vector<t_nested> nested;
    // A name the walked blocks insert: how many copies, and what its placement
    // made when they were walked. A name placed here that gains a block
    // leaves these counts standing; the next resolving compares what the
    // name makes now and adds the difference, or walks this name again when
    // more than the counts changed.
    struct t_inner
    {
        int32_t name;
        int64_t inserts; // copies of the name the walked blocks' inserts place, held at the largest int64
        bool had_blocks;
        int64_t entities;
        t_dxf_left_out left_out;
        int32_t levels;
    };
    // in the order the walked blocks first insert each name
    std::vector<t_inner> inners;
    // The index in inners of each name, once there are many.
    std::unordered_map<int32_t, size_t> inner_at;
    // The indices in blocks of the blocks that copy something, themselves or
    // through their nested inserts, rising: placing the name walks only
    // these, so that empty blocks of a name cost nothing to place.
    std::vector<size_t> copying;
    // How many of blocks, from the first, the counts here hold. A block of
    // this name added later leaves these counts as they are, and resolving
    // then walks only the blocks after them: a name defined again before
    // each of its inserts costs one walk per definition, not one walk of
    // every definition per insert.
    size_t walked = 0;
    // What one placement copies, counted as k_most_inserted_entities counts;
    // held at k_most_inserted_entities + 1 when it would be more.
    int64_t entities = 0;
    // What one placement leaves out, each placed copy of a block counted.
    t_dxf_left_out left_out;
    // The levels of blocks one placement makes: 1 when no insert of these
    // blocks finds a block.
    int32_t levels = 1;
    int32_t deepest = -1; // the name that gives levels - 1 below this one; -1 when none
    // 0 not looked at (the counts may still hold the first walked blocks), 1
    // being resolved, 2 resolved (every block walked)
    uint8_t state = 0;
    // A name its blocks insert gained a block since they were walked: what
    // the inners made must be looked at again before the counts are used.
    bool inners_changed = false;
    // The names whose resolving found an insert of this one, since a block
    // of this name was last added; an index may stand more than once, and
    // for a name cleared since. Each must be resolved again once a block of
    // this name is added.
    std::vector<int32_t> placed_by;
};

// The blocks of a file defined so far, by name, and what placing each name
// makes, worked out once per name when an insert first asks for it: nested
// inserts are found by name among all the blocks, so that a block defined
// after the one that inserts it is found. A block added later is found from
// then on: its own name adds the new block to what it had, and every name
// whose placement reaches it looks, when next asked for, at what the names
// its blocks insert make now and adds the difference (or is worked out again
// from its first block when that changes which inserts copy or how deep they
// go); the rest is kept, so that blocks defined among the drawing's inserts
// are not looked at again for each insert.
// Points into the blocks and owns none; they must outlive its use and stay
// unchanged once added. One import on one thread. Not copyable.
class t_dxf_block_nesting
{
  public:
    t_dxf_block_nesting() = default;
    t_dxf_block_nesting(const t_dxf_block_nesting&) = delete;
    t_dxf_block_nesting& operator=(const t_dxf_block_nesting&) = delete;

    // A block whose definition ended, placed with the others of its name
    // from now on; a block without a name is never placed.
    void add(const t_dxf_block* block);
    // The name's index; -1 when no block has that name (byte for byte) or
    // name is null.
    int32_t find(const char* name) const;
    // Works out what an insert of the drawing placing the name makes.
    // k_inserts_kept, or the refusal with *refused set to the name of the
    // block at fault: k_insert_nesting_refused for a block that is placed
    // again while it is being placed, or that would stand deeper than
    // k_most_block_levels; k_insert_scale_refused for a nested insert whose
    // scale is not uniform and whose blocks copy something (as for an insert
    // of the drawing). After a refusal the nesting is of no further use
    // (blocks may still be added).
    int32_t resolve(int32_t name, const char** refused);
    // A resolved name.
    const t_placed_name& placed(int32_t name) const { return names[static_cast<size_t>(name)]; }
    // How many blocks resolving has walked so far, each time it walked one.
    int64_t walked_blocks() const { return walked_block_count; }

  private:
    // The index of the name, made for it when no block or insert named it
    // before: an insert whose block is not defined yet keeps there the names
    // that must be resolved again once it is.
    int32_t entry(const char* name);
    // After a block of the name was added: marks every name resolved
    // through it, up to the inserts of the drawing, to look again at what
    // the names it inserts make; the name itself keeps what its blocks
    // before the new one make.
    void forget(int32_t name);
    // Empties placing's placed_by into forgotten: each name there that holds
    // counts and is not marked yet, marked (inners_changed) so that it goes
    // there once.
    void take_placed_by(t_placed_name& placing, std::vector<int32_t>& forgotten);
    // resolve for the name placed at that level.
    int32_t resolve_at(int32_t name, int32_t level, const char** refused);
    // Resolves at level each name the walked blocks of name insert, in the
    // order the walk first met them, and brings the counts up to what they
    // make now. k_inserts_kept with *whole set when the counts cannot be
    // brought up (a name gained its first block, its entities became or
    // stopped being none, its levels changed, or a count is held at its
    // bound): the name is then walked again from its first block.
    int32_t update_inners(int32_t name, int32_t level, const char** refused, bool* whole);
    // Notes one more insert of inner, placing copies of it (1 or more), in
    // the walked blocks of name; the index of inner in the name's inners.
    size_t count_inner(int32_t name, int32_t inner, int64_t copies);
    // The name of the block that a placement of name at level puts at
    // k_most_block_levels + 1, following the deepest names.
    const char* too_deep_below(int32_t name, int32_t level) const;

    std::unordered_map<std::string, int32_t> index;
    std::vector<t_placed_name> names;
    int64_t walked_block_count = 0;
};

#endif
