/*
 * Places the blocks that inserts name by copying their entities into the drawing. addInsert brings
 * the insertion point and turn out of a mirrored frame, then either stores the insert in the open
 * block or resolves the name, checks the number of copies against a bound and places them at once.
 * place_blocks sends the circles, lines, arcs and chains of each block through the copy helpers
 * and calls itself for the inserts held in the block. The helpers append to the drawing's lists,
 * and copies out of range are counted instead. While insert_refusal holds a refusal, further
 * inserts of the drawing place nothing.
 */
#include "dxf/dxf_parser.h"

#include "geometry/text_buffer.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_block.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_insert.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_coordinate_range.h"
#include "dxf/dxf_insert_array.h"
#include "dxf/dxf_object_frame.h"
#include "dxf/dxf_wide_text.h"

namespace
{
// Where one placement of a block tells what it leaves out: the copies that
// would lie out of the range of numbers (dxf_coordinate_range.h).
struct t_left_out_copies
{
    // Both members refer to records owned elsewhere, so the four copy helpers add to the same
    // totals, and a value of this type must not outlive them.
    t_dxf_left_out& counts;
    t_dxf_left_out_ends& ends;
};

void copy_circles(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer,
                  t_left_out_copies& left_out)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_dxf_circle& source = *static_cast<const t_dxf_circle*>(node->item);
        t_circle placed;
        placed.radius = source.circle.radius * t.scale;
        placed.centre = t.apply(source.circle.centre.x, source.circle.centre.y);
        // Tested before anything is allocated, so a circle left out needs no freeing. Unlike the
        // other kinds it records no ends, as a circle has none that could leave an outline open.
        if (!dxf_circle_in_range(placed))
        {
            ++left_out.counts.circles_out_of_range;
            continue;
        }
        t_dxf_circle* copy = new t_dxf_circle();
        copy->circle = placed;
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}

void copy_lines(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer,
                t_left_out_copies& left_out)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_dxf_line& source = *static_cast<const t_dxf_line*>(node->item);
        const t_point a = t.apply(source.x1, source.y1);
        const t_point b = t.apply(source.x2, source.y2);
        // One end out of range drops the whole line. Both placed ends are then recorded, including
        // the one that was in range.
        if (!dxf_point_in_range(a) || !dxf_point_in_range(b))
        {
            ++left_out.counts.lines_out_of_range;
            left_out.ends.add_piece(a, b);
            continue;
        }
        t_dxf_line* copy = new t_dxf_line();
        copy->x1 = a.x;
        copy->y1 = a.y;
        copy->x2 = b.x;
        copy->y2 = b.y;
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}

void copy_arcs(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer,
               t_left_out_copies& left_out)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_arc placed = t.place_arc(static_cast<const t_dxf_arc*>(node->item)->arc);
        if (!dxf_arc_in_range(placed))
        {
            ++left_out.counts.arcs_out_of_range;
            left_out.ends.add_piece(placed.start, placed.end);
            continue;
        }
        t_dxf_arc* copy = new t_dxf_arc();
        copy->arc = placed;
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}

void copy_chains(const t_list& from, t_list& to, const t_insert_transform& t, const char* layer,
                 t_left_out_copies& left_out)
{
    for (const t_list_node* node = from.head; node != nullptr; node = node->next)
    {
        const t_dxf_chain& source = *static_cast<const t_dxf_chain*>(node->item);
        // Built before it is known whether all vertices fit, so a rejected chain must be deleted
        // with the vertices it already holds. It joins the list only after the test.
        t_dxf_chain* copy = new t_dxf_chain();
        copy->flags = source.flags;
        bool in_range = true;
        t_point first;
        t_point last;
        const t_dlist_node* vertex_node = source.vertices.head;
        for (int32_t i = 0; i < source.vertices.count && vertex_node != nullptr; ++i)
        {
            const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(vertex_node->item);
            const t_point p = t.apply(v.x, v.y);
            // One vertex out of range rejects the chain, but the loop still runs on, because last
            // must end up as the chain's real last vertex for the record of open ends.
            in_range = in_range && dxf_point_in_range(p);
            first = i == 0 ? p : first;
            last = p;
            t_dxf_vertex* vertex = new t_dxf_vertex();
            vertex->x = p.x;
            vertex->y = p.y;
            vertex->bulge = t.place_bulge(v.bulge);
            copy->vertices.append(vertex);
            vertex_node = vertex_node->next;
        }
        if (!in_range)
        {
            ++left_out.counts.polylines_out_of_range;
            // a closed one is an outline of its own: it leaves none open
            if (!source.is_closed())
                left_out.ends.add_piece(first, last);
            delete_dxf_chain_with_vertices(copy);
            continue;
        }
        // The copy takes the layer passed in, not the one of the source chain; the other copy
        // helpers do the same.
        copy->layer = text_buffer::new_copy(layer);
        to.append(copy);
    }
}
} // namespace

// Needs an open block. x and rotation arrive already flipped for a mirrored frame, while y is
// taken straight from data because mirroring leaves it alone. Scales and array numbers are stored
// as read; place_blocks turns them into a uniform scale and an array when the block is placed.
void t_dxf_parser::keep_insert_in_block(const DL_InsertData& data, double x, double rotation, bool mirrored)
{
    t_dxf_insert* insert = new t_dxf_insert();
    insert->name = text_buffer::new_copy(data.name.c_str());
    insert->x = x;
    insert->y = data.ipy;
    insert->scale_x = data.sx;
    insert->scale_y = data.sy;
    insert->rotation = rotation;
    insert->mirrored = mirrored ? 1 : 0;
    insert->columns = data.cols;
    insert->rows = data.rows;
    insert->column_spacing = data.colSp;
    insert->row_spacing = data.rowSp;
    open_block->inserts->append(insert);
}

void t_dxf_parser::place_blocks(const t_placed_name& placed, const t_insert_transform& transform,
                                const char* layer)
{
    // blocks that copy nothing are passed over: a name defined again and
    // again, empty, must not cost a look at each definition per insert
    size_t next_nested = 0;
    // placed.nested is walked once alongside this loop, so its entries must be grouped by block in
    // the order of copying. With copying {0, 2} and nested blocks {0, 0, 2}, block 0 takes the
    // first two entries and block 2 the third. An entry for a block not in copying would hold up
    // the walk, and the entries after it would never be placed.
    for (const size_t b : placed.copying)
    {
        const t_dxf_block& block = *placed.blocks[b];
        // each definition of the name brings its own base point, and so does
        // each level of blocks below it
        const t_insert_transform at_base = transform.from_base(block.base_x, block.base_y);
        // Copies belong to the drawing, so their losses go to the drawing's records and not to
        // those of the block they come from.
        t_left_out_copies left_out_copies{left_out, left_out_ends};
        copy_circles(*block.circles, circles, at_base, layer, left_out_copies);
        copy_lines(*block.lines, lines, at_base, layer, left_out_copies);
        copy_arcs(*block.arcs, arcs, at_base, layer, left_out_copies);
        copy_chains(*block.chains, chains, at_base, layer, left_out_copies);
        // Ends the block itself left out are stored in pairs, two points to a piece, and must be
        // moved to where this copy stands. With five points, k takes 0 and 2 and the unpaired
        // fifth is ignored.
        const std::vector<t_point>& ends = block.left_out_ends.points;
        for (size_t k = 0; k + 1 < ends.size(); k += 2)
            if (left_out_ends.add_piece(at_base.apply(ends[k].x, ends[k].y),
                                        at_base.apply(ends[k + 1].x, ends[k + 1].y)) ==
                t_dxf_left_out_ends::k_no_slot)
                break;
        // the levels below are bounded by the nesting: this recursion too
        for (; next_nested < placed.nested.size() && placed.nested[next_nested].block == b; ++next_nested)
        {
            const t_placed_name::t_nested& nested = placed.nested[next_nested];
            const t_dxf_insert& insert = *nested.insert;
            const t_insert_array array = dxf_insert_array(insert);
            // resolving counted every copy against the bound on copied
            // entities
            for (int64_t row = 0; row < array.rows; ++row)
                for (int64_t column = 0; column < array.columns; ++column)
                {
                    // The copy's position is in the coordinates of the enclosing block, so it has
                    // to be combined with at_base below before it means a place in the drawing.
                    const t_point at = array.copy_point(insert.x, insert.y, column, row, insert.rotation,
                                                        insert.mirrored != 0);
                    const t_insert_transform inner =
                        at_base.then_inner(uniform_insert_scale(insert.scale_x, insert.scale_y),
                                           insert.rotation, at.x, at.y, insert.mirrored != 0);
                    // The layer is handed down unchanged, so entities from every depth land on the
                    // layer of the drawing's insert.
                    place_blocks(nesting.placed(nested.name), inner, layer);
                }
        }
    }
}

void t_dxf_parser::addInsert(const DL_InsertData& data)
{
    // Comes before the frame is looked at, so even an insert that is then left out ends the chain
    // being gathered.
    close_open_chain();
    const t_dxf_frame frame = entity_frame();
    if (frame == t_dxf_frame::tilted)
    {
        // its blocks would stand across the drawing's plane: nothing of
        // them is placed, and the insert is named instead
        ++left_out_here().tilted_inserts;
        // Leaves before the layer is copied, so there is nothing to free, and the insert callback
        // is not called either.
        return;
    }
    // the insertion point and the turn are the frame's: in a mirrored frame
    // x and the turn point the other way, and the blocks are mirrored
    const bool mirrored = frame == t_dxf_frame::mirrored;
    const double x = mirrored ? frame_flipped(data.ipx) : data.ipx;
    const double z = mirrored ? frame_flipped(data.ipz) : data.ipz;
    const double rotation = mirrored ? frame_flipped(data.angle) : data.angle;
    // Owned here and freed on the last line, so a return added below would have to free it too.
    char* layer = copy_entity_layer();
    if (open_block != nullptr)
        // it belongs to the block: placed with it, resolved when the block
        // is placed by an insert of the drawing
        keep_insert_in_block(data, x, rotation, mirrored);
    else if (insert_refusal == k_inserts_kept)
    {
        const t_insert_transform transform = {
            uniform_insert_scale(data.sx, data.sy), rotation, x, data.ipy, mirrored, 0.0, 0.0};
        const t_insert_array array = dxf_insert_array(data.cols, data.rows, data.colSp, data.rowSp);
        const char* refused = data.name.c_str();
        const int32_t name = nesting.find(data.name.c_str());
        // The name must be resolved before placed(name) is read for its entities. resolve is given
        // the address of refused so that the block reported can be another than the one inserted.
        // An unknown name is no refusal: it counts 0 copies and places nothing.
        int32_t refusal = name < 0 ? k_inserts_kept : nesting.resolve(name, &refused);
        const int64_t each = name < 0 || refusal != k_inserts_kept ? 0 : nesting.placed(name).entities;
        const int64_t copies = entities_of_copies(each, array.copies());
        if (refusal == k_inserts_kept && copies > 0 && transform.scale == 0.0)
        {
            // Refused only when there is something to copy, so an insert of an empty block passes
            // whatever its scale.
            refusal = k_insert_scale_refused;
            refused = data.name.c_str();
        }
        else if (refusal == k_inserts_kept && copies > k_most_inserted_entities - inserted_entities)
        {
            // The room left is found by subtraction, so a huge count of copies cannot overflow a
            // sum. If the bound were 1000 with 900 used, 100 copies would pass and 101 be refused
            // as a whole, with none placed.
            refusal = k_inserts_too_many;
            refused = data.name.c_str();
        }
        if (refusal != k_inserts_kept)
        {
            insert_refusal = refusal;
            // Copied because refused may point into data.name, which belongs to the caller.
            refused_block = text_buffer::new_copy(refused);
        }
        else if (name >= 0)
        {
            // every block of that name defined so far is placed; the copies
            // go to the drawing's own lists, never into a block
            const t_placed_name& placed = nesting.placed(name);
            if (copies > 0)
                for (int64_t row = 0; row < array.rows; ++row)
                    for (int64_t column = 0; column < array.columns; ++column)
                    {
                        // Starts afresh from the insert's own transform for each cell of the
                        // array; only the position differs between cells.
                        t_insert_transform copy = transform;
                        const t_point at = array.copy_point(x, data.ipy, column, row, rotation, mirrored);
                        copy.x = at.x;
                        copy.y = at.y;
                        place_blocks(placed, copy, layer);
                    }
            // Stands outside the test on copies, because a name with nothing to copy can still
            // have entities left out to report.
            left_out.add_copies(placed.left_out, array.copies());
            // Adds the count worked out beforehand, including copies dropped as out of range, so
            // the bound limits the work done and not just the length of the lists.
            inserted_entities += copies;
        }
    }
    // Called once per insert, not per array cell, and also for inserts kept in a block or refused.
    // The wide texts are temporaries that last only until the call returns.
    if (callbacks.insert != nullptr)
        callbacks.insert(callbacks.insert_user, t_dxf_wide_text(data.name.c_str()).text,
                         t_dxf_wide_text(layer).text, x, data.ipy, z, data.sx, data.sy, data.sz, rotation);
    delete[] layer;
}
