#include "dxf/dxf_parser.h"

#include "geometry/arc.h"
#include "geometry/plane.h"
#include "geometry/text_buffer.h"
#include "dxf/records/dxf_arc.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_line.h"
#include "dxf/records/dxf_vertex.h"
#include "dxf/dxf_contour_repeats.h"
#include "dxf/dxf_end_grid.h"
#include "dxf/dxf_layer.h"
#include "dxf/dxf_repeated_edges.h"

#include <vector>

namespace
{
constexpr int32_t k_contour_closed = 0;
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
    vertex.is_arc = 1;
    vertex.centre_x = arc.centre.x;
    vertex.centre_y = arc.centre.y;
    vertex.radius = arc.radius;
    vertex.start_angle = reversed ? arc.end_angle : arc.start_angle;
    vertex.end_angle = reversed ? arc.start_angle : arc.end_angle;
    vertex.sweep = arc.sweep_angle;
    vertex.direction = reversed ? static_cast<uint8_t>(1 - arc.direction) : arc.direction;
}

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

bool within(const t_point& a, const t_point& b, double distance)
{
    return point_distance(a, b) <= distance;
}

// The joining rules: the piece's end next to the contour's first (F) or last
// (L) vertex is dropped, the joined vertex keeps its own coordinates, and the
// piece's other end becomes the new first or last vertex.
bool join_line(t_dxf_chain& contour, const t_dxf_line& line, double d)
{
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
        set_arc_edge(last_vertex(contour), arc, reversed);
        const t_point& to = reversed ? arc.start : arc.end;
        contour.vertices.append(straight_vertex(to.x, to.y));
        return true;
    }
    return false;
}

bool join_chain(t_dxf_chain& contour, const t_dxf_chain& chain, double d)
{
    std::vector<const t_dxf_vertex*> p;
    const t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
        p.push_back(static_cast<const t_dxf_vertex*>(node->item));
    if (p.empty())
        return false;
    const size_t m = p.size() - 1;
    const t_point f = point_of(first_vertex(contour));
    const t_point l = point_of(last_vertex(contour));
    if (within(point_of(*p[0]), f, d))
    {
        for (size_t k = 1; k <= m; ++k)
            contour.vertices.insert_at(0, straight_vertex(p[k]->x, p[k]->y));
    }
    else if (within(point_of(*p[m]), f, d))
    {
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

void destroy_piece(t_dxf_line* line)
{
    delete line;
}

void destroy_piece(t_dxf_arc* arc)
{
    delete arc;
}

void destroy_piece(t_dxf_chain* chain)
{
    delete_dxf_chain_with_vertices(chain);
}

void piece_ends(const t_dxf_line& line, t_point& a, t_point& b)
{
    a = t_point(line.x1, line.y1);
    b = t_point(line.x2, line.y2);
}

void piece_ends(const t_dxf_arc& arc, t_point& a, t_point& b)
{
    a = arc.arc.start;
    b = arc.arc.end;
}

void piece_ends(const t_dxf_chain& chain, t_point& a, t_point& b)
{
    a = point_of(*static_cast<const t_dxf_vertex*>(chain.vertices.head->item));
    b = point_of(*static_cast<const t_dxf_vertex*>(chain.vertices.tail->item));
}

// Whether a piece with ends a and b, joined to the contour as join_line and
// join_arc join it (at the first vertex when an end lies there, else at the
// last), would run straight back along the contour's edge at that end.
bool runs_back_along_end(const t_dxf_chain& contour, const t_point& a, const t_point& b, double d)
{
    if (contour.vertices.count < 2)
        return false;
    const t_dlist_node* first = contour.vertices.head;
    const t_dlist_node* last = contour.vertices.tail;
    const t_point f = point_of(*static_cast<const t_dxf_vertex*>(first->item));
    const bool at_first = within(a, f, d) || within(b, f, d);
    const t_point end = at_first ? f : point_of(*static_cast<const t_dxf_vertex*>(last->item));
    const t_point before_end =
        point_of(*static_cast<const t_dxf_vertex*>(at_first ? first->next->item : last->prev->item));
    const t_point& other = within(a, end, d) ? b : a;
    return within(other, before_end, d);
}

bool runs_back_along_end(const t_dxf_chain& contour, const t_dxf_line& line, double d)
{
    return runs_back_along_end(contour, t_point(line.x1, line.y1), t_point(line.x2, line.y2), d);
}

bool runs_back_along_end(const t_dxf_chain& contour, const t_dxf_arc& arc, double d)
{
    return runs_back_along_end(contour, arc.arc.start, arc.arc.end, d);
}

// A loose polyline never walks back over what the contour holds.
bool runs_back_along_end(const t_dxf_chain&, const t_dxf_chain&, double)
{
    return true;
}

t_dxf_edge straight_edge(const t_point& from, const t_point& to)
{
    t_dxf_edge edge;
    edge.from = from;
    edge.to = to;
    edge.is_arc = 0;
    edge.radius = 0.0;
    return edge;
}

// The edges of a chain's vertices in their order; a closed one's last edge
// runs back to its first vertex.
void add_chain_edges(t_dxf_repeated_edges& repeated, const t_dxf_chain& chain, bool closed)
{
    const t_dlist_node* node = chain.vertices.head;
    const t_dlist_node* first = node;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
    {
        const bool last = i + 1 == chain.vertices.count || node->next == nullptr;
        if (last && !closed)
            break;
        const t_dlist_node* next = last ? first : node->next;
        repeated.add(straight_edge(point_of(*static_cast<const t_dxf_vertex*>(node->item)),
                                   point_of(*static_cast<const t_dxf_vertex*>(next->item))),
                     chain.layer);
    }
}

void add_piece_edges(t_dxf_repeated_edges& repeated, const t_dxf_line& line)
{
    repeated.add(straight_edge(t_point(line.x1, line.y1), t_point(line.x2, line.y2)), line.layer);
}

void add_piece_edges(t_dxf_repeated_edges& repeated, const t_dxf_arc& arc)
{
    // taken counter-clockwise, so that an arc and its reverse compare alike
    const bool clockwise = arc.arc.direction != 0;
    t_dxf_edge edge;
    edge.from = clockwise ? arc.arc.end : arc.arc.start;
    edge.to = clockwise ? arc.arc.start : arc.arc.end;
    edge.is_arc = 1;
    edge.centre = arc.arc.centre;
    edge.radius = arc.arc.radius;
    repeated.add(edge, arc.layer);
}

void add_piece_edges(t_dxf_repeated_edges& repeated, const t_dxf_chain& chain)
{
    add_chain_edges(repeated, chain, false);
}

bool join_piece(t_dxf_chain& contour, const t_dxf_line& line, double d)
{
    return join_line(contour, line, d);
}

bool join_piece(t_dxf_chain& contour, const t_dxf_arc& arc, double d)
{
    return join_arc(contour, arc.arc, d);
}

bool join_piece(t_dxf_chain& contour, const t_dxf_chain& chain, double d)
{
    return join_chain(contour, chain, d);
}

// The loose lines, arcs or chains of one kind while they are linked: taken
// out of the parser's list (which is left empty) in list order, owned here
// until a contour takes them, and found by their ends. Their edges are added
// to the repeated edges in list order. A contour grows by the piece that
// comes first in list order among those that join it, as a scan from the
// list's head would find it; a piece that only repeats edges the contour
// holds already does not join it.
template <typename T> class t_loose_pieces
{
  public:
    t_loose_pieces(t_list& list, double linking_distance, t_dxf_repeated_edges& repeated)
        : grid(linking_distance), next_seed(0)
    {
        pieces.reserve(static_cast<size_t>(list.count));
        grid.reserve(static_cast<size_t>(list.count));
        first_edges.reserve(static_cast<size_t>(list.count) + 1);
        for (t_list_node* node = list.head; node != nullptr; node = node->next)
        {
            T* piece = static_cast<T*>(node->item);
            t_point a;
            t_point b;
            piece_ends(*piece, a, b);
            grid.add(static_cast<int32_t>(pieces.size()), a, b);
            pieces.push_back(piece);
            first_edges.push_back(repeated.edge_count());
            add_piece_edges(repeated, *piece);
        }
        first_edges.push_back(repeated.edge_count());
        list.clear();
    }
    t_loose_pieces(const t_loose_pieces&) = delete;
    t_loose_pieces& operator=(const t_loose_pieces&) = delete;
    ~t_loose_pieces()
    {
        for (size_t i = 0; i < pieces.size(); ++i)
            if (grid.is_present(static_cast<int32_t>(i)))
                destroy_piece(pieces[i]);
    }

    // The first piece left in list order, taken out, its edges joined to the
    // contour repeats has started; null when none is left.
    T* take_seed(t_dxf_contour_repeats& repeats)
    {
        while (next_seed < pieces.size() && !grid.is_present(static_cast<int32_t>(next_seed)))
            ++next_seed;
        if (next_seed == pieces.size())
            return nullptr;
        grid.remove(static_cast<int32_t>(next_seed));
        join_edges(repeats, next_seed);
        return pieces[next_seed++];
    }

    // Joins the first piece in list order that may join the contour (its
    // layer, unless layers mix, an end within d of the contour's first or
    // last vertex, and an edge the contour does not hold yet), and deletes
    // it. When none may and the contour is open, a line or arc that lies on
    // an edge the contour holds may join all the same, unless it would run
    // straight back along the contour's end: a keyhole's ring walks its slit
    // in and out again along two such pieces. False when none joins.
    bool join_first(t_dxf_chain& contour, uint32_t allow_mix_layers, double d, t_dxf_contour_repeats& repeats)
    {
        const t_point f = point_of(first_vertex(contour));
        const t_point l = point_of(last_vertex(contour));
        auto may_join = [&](int32_t i, bool again)
        {
            const T& piece = *pieces[static_cast<size_t>(i)];
            if (allow_mix_layers != 1 && !same_dxf_layer(piece.layer, contour.layer))
                return false;
            t_point a;
            t_point b;
            piece_ends(piece, a, b);
            if (!(within(a, f, d) || within(b, f, d) || within(a, l, d) || within(b, l, d)))
                return false;
            if (again)
                return !runs_back_along_end(contour, piece, d);
            const size_t k = static_cast<size_t>(i);
            return !repeats.repeats_contour(first_edges[k], first_edges[k + 1] - first_edges[k]);
        };
        int32_t found = grid.find_lowest(f, l, [&](int32_t i) { return may_join(i, false); });
        if (found < 0 && !within(f, l, d))
            found = grid.find_lowest(f, l, [&](int32_t i) { return may_join(i, true); });
        if (found < 0)
            return false;
        T* piece = pieces[static_cast<size_t>(found)];
        join_piece(contour, *piece, d);
        join_edges(repeats, static_cast<size_t>(found));
        grid.remove(found);
        destroy_piece(piece);
        return true;
    }

    // Deletes every piece whose edges are all drawn twice before it (once
    // the repeats are known, before the first search).
    void drop_third_copies(t_dxf_contour_repeats& repeats)
    {
        for (size_t i = 0; i < pieces.size(); ++i)
            if (repeats.drawn_twice_before(first_edges[i], first_edges[i + 1] - first_edges[i]))
            {
                grid.remove(static_cast<int32_t>(i));
                destroy_piece(pieces[i]);
            }
    }

  private:
    void join_edges(t_dxf_contour_repeats& repeats, size_t piece)
    {
        repeats.join(first_edges[piece], first_edges[piece + 1] - first_edges[piece]);
    }

    std::vector<T*> pieces; // owned while present in the grid
    t_dxf_end_grid grid;
    size_t next_seed;                 // no present piece before it
    std::vector<int32_t> first_edges; // of every piece, and the number after the last piece's edges
};

// A contour of straight vertices with the chain's points and a copy of its layer.
t_dxf_chain* straight_copy(const t_dxf_chain& chain)
{
    t_dxf_chain* contour = new t_dxf_chain();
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
        node = chains.remove_node(node, previous);
    }
}

int32_t t_dxf_parser::link_contours(t_list& output, int32_t /*link_mode*/, uint32_t allow_mix_layers,
                                    double& gap, double linking_distance)
{
    open_contour_ends.clear();
    if (lines.count == 0 && arcs.count == 0 && chains.count == 0)
        return k_contour_closed;
    const int32_t earlier = output.count;
    take_closed_chains(output);
    int32_t status = k_contour_closed;
    const double d = linking_distance;
    // A piece drawn again over another is that one piece: every edge of the
    // drawing is compared with the others before linking.
    t_dxf_repeated_edges repeated(d, allow_mix_layers);
    std::vector<int32_t> taken_edges; // of every closed chain taken, and the number after the last one's
    t_list_node* before_taken = nullptr;
    for (int32_t i = 0; i < earlier; ++i)
        before_taken = before_taken == nullptr ? output.head : before_taken->next;
    for (t_list_node* node = before_taken == nullptr ? output.head : before_taken->next; node != nullptr;
         node = node->next)
    {
        taken_edges.push_back(repeated.edge_count());
        add_chain_edges(repeated, *static_cast<const t_dxf_chain*>(node->item), true);
    }
    taken_edges.push_back(repeated.edge_count());
    t_loose_pieces<t_dxf_line> loose_lines(lines, d, repeated);
    t_loose_pieces<t_dxf_arc> loose_arcs(arcs, d, repeated);
    t_loose_pieces<t_dxf_chain> loose_chains(chains, d, repeated);
    repeated.finish();
    t_dxf_contour_repeats repeats(repeated);

    for (size_t k = 0; k + 1 < taken_edges.size(); ++k)
        repeats.drawn_twice_before(taken_edges[k], taken_edges[k + 1] - taken_edges[k]);
    loose_lines.drop_third_copies(repeats);
    loose_arcs.drop_third_copies(repeats);
    loose_chains.drop_third_copies(repeats);

    // A closed chain that only repeats those taken before it is dropped.
    t_list_node* previous = before_taken;
    t_list_node* node = before_taken == nullptr ? output.head : before_taken->next;
    for (size_t k = 0; node != nullptr; ++k)
    {
        repeats.start_contour();
        repeats.join(taken_edges[k], taken_edges[k + 1] - taken_edges[k]);
        if (repeats.repeats_kept())
        {
            delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
            node = output.remove_node(node, previous);
            continue;
        }
        repeats.keep_contour();
        previous = node;
        node = node->next;
    }

    for (;;)
    {
        // Seed: the first line, else the first arc, else the first chain.
        repeats.start_contour();
        t_dxf_chain* contour = nullptr;
        if (t_dxf_line* line = loose_lines.take_seed(repeats))
        {
            contour = new t_dxf_chain();
            contour->layer = text_buffer::new_copy(line->layer);
            contour->vertices.append(straight_vertex(line->x1, line->y1));
            contour->vertices.append(straight_vertex(line->x2, line->y2));
            delete line;
        }
        else if (t_dxf_arc* arc = loose_arcs.take_seed(repeats))
        {
            contour = new t_dxf_chain();
            contour->layer = text_buffer::new_copy(arc->layer);
            t_dxf_vertex* start = straight_vertex(arc->arc.start.x, arc->arc.start.y);
            set_arc_edge(*start, arc->arc, false);
            contour->vertices.append(start);
            contour->vertices.append(straight_vertex(arc->arc.end.x, arc->arc.end.y));
            delete arc;
        }
        else if (t_dxf_chain* chain = loose_chains.take_seed(repeats))
        {
            contour = straight_copy(*chain);
            delete_dxf_chain_with_vertices(chain);
        }
        else
            break;

        // Growth: after every join the search starts again from the first line.
        while (loose_lines.join_first(*contour, allow_mix_layers, d, repeats) ||
               loose_arcs.join_first(*contour, allow_mix_layers, d, repeats) ||
               loose_chains.join_first(*contour, allow_mix_layers, d, repeats))
        {
        }

        const double ends_apart =
            point_distance(point_of(first_vertex(*contour)), point_of(last_vertex(*contour)));
        if (repeats.repeats_kept())
        {
            // Drawn over kept contours only, open or closed: a leftover of
            // drawing, not an outline.
            delete_dxf_chain_with_vertices(contour);
        }
        else if (ends_apart > d)
        {
            // Any open contour makes the whole result open, not only the one
            // formed last: a part whose outline or hole went missing must not
            // be built unnoticed.
            gap = ends_apart;
            status = k_contour_open;
            open_contour_ends.push_back(point_of(first_vertex(*contour)));
            open_contour_ends.push_back(point_of(last_vertex(*contour)));
            delete_dxf_chain_with_vertices(contour);
        }
        else if (contour->vertices.count < k_min_closed_vertices)
            delete_dxf_chain_with_vertices(contour);
        else
        {
            // The last vertex lies on the first: the closing edge ends there.
            delete &last_vertex(*contour);
            contour->vertices.remove_at(contour->vertices.count - 1);
            output.append(contour);
            repeats.keep_contour();
        }
    }
    return status;
}
