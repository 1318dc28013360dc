/*
 * Turns the loose lines, arcs and open chains held by the parser into closed contours. Chains
 * already marked closed are copied out first. Then a seed piece becomes a contour, and the join
 * functions extend it at either end until no remaining piece lies within the linking distance. A
 * contour whose ends meet goes to the output without its repeated last vertex, and one left open
 * is deleted but changes the returned status. The pieces are consumed on the way, so the parser's
 * three lists are empty afterwards.
 */
#include "zarn2/dxf/dxf_parser.h"

#include "geometry/arc.h"
#include "geometry/plane.h"
#include "geometry/text_buffer.h"
#include "project/dxf_arc.h"
#include "project/dxf_chain.h"
#include "project/dxf_line.h"
#include "project/dxf_vertex.h"
#include "zarn2/dxf/dxf_layer.h"

#include <vector>

namespace
{
constexpr int32_t k_contour_closed = 0;
// One open contour is enough for this status, and the output may still hold the closed ones.
constexpr int32_t k_contour_open = 3;
// A contour needs three vertices before its closing one is dropped.
constexpr int32_t k_min_closed_vertices = 3;

t_dxf_vertex* straight_vertex(double x, double y)
{
    t_dxf_vertex* vertex = new t_dxf_vertex();
    vertex->x = x;
    vertex->y = y;
    return vertex;
}

// Gives vertex the arc edge that leaves it; reversed runs the arc from its end
// to its start.
void set_arc_edge(t_dxf_vertex& vertex, const t_arc& arc, bool reversed)
{
    // An edge belongs to the vertex it leaves, so a contour walked the other way needs the angles
    // swapped and the direction flipped. Angles 0 to 90 with direction 1 become 90 to 0 with
    // direction 0. The flip relies on direction being 0 or 1. The sweep is the same either way.
    vertex.is_arc = 1;
    vertex.centre_x = arc.centre.x;
    vertex.centre_y = arc.centre.y;
    vertex.radius = arc.radius;
    vertex.start_angle = reversed ? arc.end_angle : arc.start_angle;
    vertex.end_angle = reversed ? arc.start_angle : arc.end_angle;
    vertex.sweep = arc.sweep_angle;
    vertex.direction = reversed ? static_cast<uint8_t>(1 - arc.direction) : arc.direction;
}

// The contour must hold at least one vertex, here and in last_vertex; seeds from a line or an arc
// start with two.
t_dxf_vertex& first_vertex(t_dxf_chain& contour)
{
    return *static_cast<t_dxf_vertex*>(contour.vertices.head->item);
}

t_dxf_vertex& last_vertex(t_dxf_chain& contour)
{
    return *static_cast<t_dxf_vertex*>(contour.vertices.tail->item);
}

t_point point_of(const t_dxf_vertex& vertex)
{
    return t_point(vertex.x, vertex.y);
}

// The limit itself counts as near, which matches the final test that calls a contour open only
// when its ends are more than d apart.
bool within(const t_point& a, const t_point& b, double distance)
{
    return point_distance(a, b) <= distance;
}

// The joining rules: the piece's end next to the contour's first (F) or last
// (L) vertex is dropped, the joined vertex keeps its own coordinates, and the
// piece's other end becomes the new first or last vertex.
bool join_line(t_dxf_chain& contour, const t_dxf_line& line, double d)
{
    // The first vertex is tried before the last, and the line's start before its end, so a line
    // that fits both ways is put in front. With the contour (0,0), (10,0), d 0.1 and the line
    // (10,0.01) to (10,5), only the third test holds: (10,5) is appended and (10,0.01) is dropped.
    const t_point f = point_of(first_vertex(contour));
    const t_point l = point_of(last_vertex(contour));
    const t_point a(line.x1, line.y1);
    const t_point b(line.x2, line.y2);
    if (within(a, f, d))
        contour.vertices.insert_at(0, straight_vertex(b.x, b.y));
    else if (within(b, f, d))
        contour.vertices.insert_at(0, straight_vertex(a.x, a.y));
    else if (within(a, l, d))
        contour.vertices.append(straight_vertex(b.x, b.y));
    else if (within(b, l, d))
        contour.vertices.append(straight_vertex(a.x, a.y));
    else
        return false;
    return true;
}

bool join_arc(t_dxf_chain& contour, const t_arc& arc, double d)
{
    const t_point f = point_of(first_vertex(contour));
    const t_point l = point_of(last_vertex(contour));
    if (within(arc.start, f, d) || within(arc.end, f, d))
    {
        // The new vertex goes in front, so its edge must run towards the old first vertex. If the
        // arc starts there, it has to be walked from its end back to its start.
        const bool reversed = within(arc.start, f, d);
        const t_point& from = reversed ? arc.end : arc.start;
        t_dxf_vertex* vertex = straight_vertex(from.x, from.y);
        set_arc_edge(*vertex, arc, reversed);
        contour.vertices.insert_at(0, vertex);
        return true;
    }
    if (within(arc.start, l, d) || within(arc.end, l, d))
    {
        const bool reversed = !within(arc.start, l, d);
        // At the tail the edge leaves the present last vertex, so that one becomes the arc vertex
        // and the arc's far end follows as a straight vertex. Here the arc is reversed when its
        // end, not its start, is the near one.
        set_arc_edge(last_vertex(contour), arc, reversed);
        const t_point& to = reversed ? arc.start : arc.end;
        contour.vertices.append(straight_vertex(to.x, to.y));
        return true;
    }
    return false;
}

bool join_chain(t_dxf_chain& contour, const t_dxf_chain& chain, double d)
{
    // The nodes are gathered in an array so that the chain can be walked from either end by index.
    std::vector<const t_dxf_vertex*> p;
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
        p.push_back(static_cast<const t_dxf_vertex*>(node->item));
    // An empty chain has no end to compare.
    if (p.empty())
        return false;
    // Index of the chain's last point. With a single point m is 0, and a match adds no vertex but
    // still returns true, so the piece is used up.
    const size_t m = p.size() - 1;
    const t_point f = point_of(first_vertex(contour));
    const t_point l = point_of(last_vertex(contour));
    if (within(point_of(*p[0]), f, d))
    {
        // Inserting each point at the front reverses them: p0, p1, p2 with p0 near the first
        // vertex gives p2, p1, first vertex. Only coordinates are carried over, so the new edges
        // are straight.
        for (size_t k = 1; k <= m; ++k)
            contour.vertices.insert_at(0, straight_vertex(p[k]->x, p[k]->y));
    }
    else if (within(point_of(*p[m]), f, d))
    {
        // The test lowers k before the body runs, so k goes from m - 1 down to 0 without the
        // unsigned index wrapping, and the matching point p[m] is left out.
        for (size_t k = m; k-- > 0;)
            contour.vertices.insert_at(0, straight_vertex(p[k]->x, p[k]->y));
    }
    else if (within(point_of(*p[0]), l, d))
    {
        for (size_t k = 1; k <= m; ++k)
            contour.vertices.append(straight_vertex(p[k]->x, p[k]->y));
    }
    else if (within(point_of(*p[m]), l, d))
    {
        for (size_t k = m; k-- > 0;)
            contour.vertices.append(straight_vertex(p[k]->x, p[k]->y));
    }
    else
        return false;
    return true;
}

// Joins the first piece of the list that may join, removes and deletes it.
template <typename T, typename Join, typename Delete>
bool join_first(t_list& list, t_dxf_chain& contour, uint32_t allow_mix_layers, double d, Join join,
                Delete destroy)
{
    // The predecessor is tracked because remove_node needs it to unlink the node. The loop's step
    // also runs on continue, which keeps both pointers in step past skipped pieces.
    t_list_node* previous = nullptr;
    for (t_list_node* node = list.head; node != nullptr; previous = node, node = node->next)
    {
        T* piece = static_cast<T*>(node->item);
        // Only the value 1 lets layers mix; with others a piece must share the contour's layer,
        // which is that of its seed.
        if (allow_mix_layers != 1 && !same_dxf_layer(piece->layer, contour.layer))
            continue;
        if (!join(contour, *piece, d))
            continue;
        destroy(piece);
        list.remove_node(node, previous);
        // One join per call: the contour's ends have moved, so pieces passed over earlier may fit
        // now and the caller starts over.
        return true;
    }
    return false;
}

void delete_line(t_dxf_line* line)
{
    delete line;
}

void delete_arc(t_dxf_arc* arc)
{
    delete arc;
}

// Unwraps the record so that join_first can treat arcs like the other pieces.
bool join_arc_record(t_dxf_chain& contour, const t_dxf_arc& arc, double d)
{
    return join_arc(contour, arc.arc, d);
}

// A contour of straight vertices with the chain's points and a copy of its layer.
t_dxf_chain* straight_copy(const t_dxf_chain& chain)
{
    t_dxf_chain* contour = new t_dxf_chain();
    // The layer text is copied because the callers delete the chain right afterwards.
    contour->layer = text_buffer::new_copy(chain.layer);
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
    {
        const t_dxf_vertex& v = *static_cast<const t_dxf_vertex*>(node->item);
        contour->vertices.append(straight_vertex(v.x, v.y));
    }
    return contour;
}
} // namespace

// Moves the chains with bit 1 of flags set straight to the output, with no check of their end
// distance or vertex count, and leaves the others in place for linking.
void t_dxf_parser::take_closed_chains(t_list& output)
{
    t_list_node* previous = nullptr;
    t_list_node* node = chains.head;
    while (node != nullptr)
    {
        t_dxf_chain* chain = static_cast<t_dxf_chain*>(node->item);
        if ((chain->flags & 1) == 0)
        {
            previous = node;
            node = node->next;
            continue;
        }
        // kept: a repeated closing vertex stays in the contour.
        output.append(straight_copy(*chain));
        delete_dxf_chain_with_vertices(chain);
        // The result is the node after the removed one; previous stays, since it now precedes that
        // node.
        node = chains.remove_node(node, previous);
    }
}

int32_t t_dxf_parser::link_contours(t_list& output, int32_t /*link_mode*/, uint32_t allow_mix_layers,
                                    double& gap, double linking_distance)
{
    // With no input, output and gap stay untouched.
    if (lines.count == 0 && arcs.count == 0 && chains.count == 0)
        return k_contour_closed;
    // This must come before linking, or a loose piece near a closed chain's end could be joined to
    // it.
    take_closed_chains(output);
    int32_t status = k_contour_closed;
    const double d = linking_distance;
    // Every pass takes at least its seed out of a list, so the loop ends.
    while (lines.count > 0 || arcs.count > 0 || chains.count > 0)
    {
        // Seed: the first line, else the first arc, else the first chain.
        t_dxf_chain* contour = nullptr;
        if (lines.count > 0)
        {
            t_dxf_line* line = static_cast<t_dxf_line*>(lines.first_item());
            contour = new t_dxf_chain();
            contour->layer = text_buffer::new_copy(line->layer);
            contour->vertices.append(straight_vertex(line->x1, line->y1));
            contour->vertices.append(straight_vertex(line->x2, line->y2));
            delete line;
            lines.remove_first();
        }
        else if (arcs.count > 0)
        {
            t_dxf_arc* arc = static_cast<t_dxf_arc*>(arcs.first_item());
            contour = new t_dxf_chain();
            contour->layer = text_buffer::new_copy(arc->layer);
            t_dxf_vertex* start = straight_vertex(arc->arc.start.x, arc->arc.start.y);
            // The arc edge is stored on the start vertex; the end vertex stays straight until
            // another arc is joined there.
            set_arc_edge(*start, arc->arc, false);
            contour->vertices.append(start);
            contour->vertices.append(straight_vertex(arc->arc.end.x, arc->arc.end.y));
            delete arc;
            arcs.remove_first();
        }
        else
        {
            t_dxf_chain* chain = static_cast<t_dxf_chain*>(chains.first_item());
            contour = straight_copy(*chain);
            delete_dxf_chain_with_vertices(chain);
            chains.remove_first();
        }

        // Growth: after every join the search starts again from the first line.
        while (join_first<t_dxf_line>(lines, *contour, allow_mix_layers, d, join_line, delete_line) ||
               join_first<t_dxf_arc>(arcs, *contour, allow_mix_layers, d, join_arc_record, delete_arc) ||
               join_first<t_dxf_chain>(chains, *contour, allow_mix_layers, d, join_chain,
                                       delete_dxf_chain_with_vertices))
        {
        }

        const double ends_apart =
            point_distance(point_of(first_vertex(*contour)), point_of(last_vertex(*contour)));
        if (ends_apart > d)
        {
            // Any open contour makes the whole result open, not only the one
            // formed last: a part whose outline or hole went missing must not
            // be built unnoticed.
            gap = ends_apart;
            // The status is not reset by later closed contours, while gap holds the distance of
            // the last open one.
            status = k_contour_open;
            delete_dxf_chain_with_vertices(contour);
        }
        else if (contour->vertices.count < k_min_closed_vertices)
            delete_dxf_chain_with_vertices(contour);
        else
        {
            // The last vertex lies on the first: the closing edge ends there.
            delete &last_vertex(*contour);
            // Four lines round a square from (0,0) to (10,0), (10,10), (0,10) and back show why:
            // the fourth line fits the front first, giving (0,10), (0,0), (10,0), (10,10), (0,10),
            // and dropping the last leaves four corners. No arc is lost, because joins leave a
            // straight vertex at the tail.
            contour->vertices.remove_at(contour->vertices.count - 1);
            // The output list now holds the contour; it is not deleted here.
            output.append(contour);
        }
    }
    return status;
}
