#ifndef ZARN_DXF_DXF_PARSER_H
#define ZARN_DXF_DXF_PARSER_H

#include "geometry/list.h"
#include "dxf/dxf_block_nesting.h"
#include "dxf/dxf_entity_callbacks.h"
#include "dxf/dxf_insert_transform.h"
#include "dxf/dxf_object_frame.h"
#include "dxf/records/dxf_left_out.h"
#include "dxf/records/dxf_left_out_ends.h"

#include <dl_creationadapter.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct t_dxf_block;
struct t_dxf_chain;

// The receiver dxflib's reader (DL_Dxf::in) fills while it reads one DXF file:
// the plane geometry part outlines are made of, each record with a copy of
// its entity's layer name, the LAYER table's names and the BLOCK definitions
// (with the INSERTs inside them), whose contents an INSERT of the drawing
// copies into the main lists. Circles, arcs, polylines and inserts are read
// through the frame they are drawn in (dxf_object_frame.h), so that each
// lands where it lies in the drawing; those drawn in a frame tilted to the
// drawing's plane are dropped and counted, and so are the lines, circles,
// arcs and polylines that lie out of the range of numbers where they land
// (dxf_coordinate_range.h). Z, colours, texts and every other entity are
// dropped, ellipses and the splines it does not take counted as they go;
// coordinates stay in the file's units.
//
// The parser owns every record in its lists (chains with their vertices, blocks
// with their contents), the open chain, the open block and the layer names; the
// destructor deletes them all. The import takes records out of the lists as it
// links them. One import on one thread; nothing is validated. Not copyable.
class t_dxf_parser : public DL_CreationAdapter
{
  public:
    t_list lines;            // of t_dxf_line
    t_list arcs;             // of t_dxf_arc
    t_list circles;          // of t_dxf_circle
    t_list chains;           // of t_dxf_chain, each with at least one vertex
    t_dxf_chain* open_chain; // the chain vertices go to; null when none
    t_list blocks;           // of t_dxf_block, in the order their definitions ended
    t_dxf_block* open_block; // the block being defined; null when none
    t_list layer_names;      // owned C strings, LAYER-table order
    t_dxf_entity_callbacks callbacks;
    // Set by the first insert refused (k_insert..., dxf_block_nesting.h); from
    // then on no insert copies anything, since the file cannot be loaded
    // whole.
    int32_t insert_refusal;
    char* refused_block;       // that insert's block name (new[]); null while none is refused
    int64_t inserted_entities; // what the inserts copied so far, every level counted
    // The drawing's entities that draw outlines but are not read: those
    // outside blocks, and those of every block each time an insert copies it
    // (an insert in a tilted frame counts once itself and copies nothing).
    t_dxf_left_out left_out;
    // Where those of them that could be a piece of an outline end: the
    // drawing's, and those of every block an insert copies something of,
    // placed with it.
    t_dxf_left_out_ends left_out_ends;
    // The two loose ends of every contour link_contours left open.
    std::vector<t_point> open_contour_ends;

    // Every callback null.
    t_dxf_parser();
    explicit t_dxf_parser(const t_dxf_entity_callbacks& entity_callbacks);
    t_dxf_parser(const t_dxf_parser&) = delete;
    t_dxf_parser& operator=(const t_dxf_parser&) = delete;
    ~t_dxf_parser() override;

    // Entity collection (dxf_parser.cpp).
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    // Not read: only counted in left_out (of the open block, if any), and
    // the ends of an elliptical arc kept in left_out_ends.
    void addEllipse(const DL_EllipseData& data) override;
    // Stores the open chain when it has a vertex (into the open block, else
    // into chains); afterwards no chain is open. A chain without vertices
    // stays open. The polyline or spline being left out, if any, has ended.
    void close_open_chain();
    // At the end of the file: the chain still open goes to chains (never to a
    // block) when it has a vertex.
    void end_of_file();

    // Block references (dxf_parser_insert.cpp). Inside a block definition
    // the insert is kept in the block, which stays open. Among the drawing's
    // entities it copies every block of its name defined so far, each taken
    // from its own base point, mirrored when the insert's frame is, turned
    // and scaled about the base point and moved so that the base point lands
    // on the insertion point (both read through its frame), into the
    // drawing's lists, on the insert's layer, and adds what the block left
    // out to left_out; the inserts kept in those blocks place theirs too,
    // found among all the blocks defined so far, their transforms composed,
    // on the same layer. An array insert, at any level, does all this for
    // each of its copies (dxf_insert_array.h), row by row. A scale that is
    // not the same positive number in x and y (at any level, for blocks that
    // copy something), a block placed inside itself, blocks nested deeper
    // than k_most_block_levels, or copies (every copy of an array counted)
    // past k_most_inserted_entities refuse the insert instead
    // (insert_refusal). An insert in a tilted frame, in a block or not, is
    // counted in left_out_here and places nothing. A copy that would lie out
    // of the range of numbers (dxf_coordinate_range.h) is left out and
    // counted in left_out, the ends of a line, an arc or an open polyline
    // kept in left_out_ends; the block's other entities are placed.
    void addInsert(const DL_InsertData& data) override;

    // Bulges (dxf_bulges.cpp): every chain with a vertex whose bulge differs
    // from 0 by more than tolerance is replaced by lines and arcs appended to
    // the lists in vertex order; the others stay. An arc of a bulge out of
    // the range of numbers (dxf_coordinate_range.h) is left out, its chain
    // counted in left_out once and the arc's ends kept in left_out_ends.
    void explode_bulges(double tolerance);

    // Contour linking (contour_linking.cpp). Moves every closed chain to output
    // as a contour of straight vertices.
    void take_closed_chains(t_list& output);
    // Takes the closed chains, then links the lines, arcs and open chains end
    // to end into contours appended to output (t_dxf_chain records owning
    // their vertices, arc data on the vertex an arc edge leaves) until every
    // list is empty. Ends join when they lie within linking_distance; only
    // pieces on the contour's layer join unless allow_mix_layers is 1. A
    // piece drawn over another (t_dxf_repeated_edges) is that one piece: it
    // does not join a contour that holds the other, and a contour or closed
    // chain all of whose pieces repeat pieces of contours kept before it is
    // dropped without a word. A contour that cannot be closed is dropped and
    // its gap stored and its two loose ends appended to open_contour_ends;
    // the result is then 3 (also when contours formed later close),
    // otherwise 0.
    // link_mode is kept for the store's interface: every value drops an open
    // contour.
    int32_t link_contours(t_list& output, int32_t link_mode, uint32_t allow_mix_layers, double& gap,
                          double linking_distance);

  private:
    // dxf_parser.cpp
    uint8_t spline_kept; // the SPLINE being read opened a chain: its points go there
    // The frame of the polyline being read, which its vertices are in (the
    // VERTEX entities of a POLYLINE carry no frame of their own): the
    // drawing's for a kept spline and for 3D polylines and meshes, whose
    // points are the drawing's. Vertices of a polyline in a tilted frame are
    // dropped.
    t_dxf_frame chain_frame;
    // The blocks by name for the inserts of the drawing (dxf_parser_insert.cpp);
    // each block joins it as its definition ends.
    t_dxf_block_nesting nesting;
    // Appends the open block, if any, to blocks and to the nesting; no block
    // is open afterwards.
    void end_open_block();
    // A new copy of the current entity's layer name.
    char* copy_entity_layer();
    // The frame of the current entity, from its extrusion direction as
    // dxflib reports it.
    t_dxf_frame entity_frame();
    // Closes the open chain and opens a new one on the entity's layer; an open
    // chain without vertices is dropped.
    void open_new_chain(int32_t flags);
    // Appends a vertex (x, y, bulge) to the open chain, if any, and reports it.
    void append_chain_vertex(double x, double y, double z, double bulge);
    // Where an entity left out now is counted: the open block's count, else
    // the drawing's.
    t_dxf_left_out& left_out_here();
    // Where the ends of an entity left out now are kept: the open block's,
    // else the drawing's.
    t_dxf_left_out_ends& left_out_ends_here();

    // dxf_parser_left_out.cpp
    // A polyline (in a tilted frame) or the control or fit points of a
    // spline being left out, whose ends come with its points: where they go
    // (null while none is left out), the frame the points are in, and the
    // slots of its last end so far (two readings for a tilted frame, one
    // otherwise).
    struct t_left_out_run
    {
        t_dxf_left_out_ends* ends = nullptr;
        bool tilted = false;
        double direction[3] = {0.0, 0.0, 1.0}; // the frame's extrusion, when tilted
        double elevation = 0.0;                // added to each point's z, when tilted
        bool started = false;
        size_t last_from_above = t_dxf_left_out_ends::k_no_slot;
        size_t last_flat = t_dxf_left_out_ends::k_no_slot;
    };
    t_left_out_run left_out_points; // a polyline's vertices or a spline's control points
    t_left_out_run left_out_fit_points;
    // Ends both runs: the points that come after belong to no entity left out.
    void end_left_out_runs();
    // Starts run for the polyline or spline being left out now; tilted: its
    // points are in the frame of the current entity, at that elevation.
    void start_left_out_run(t_left_out_run& run, bool tilted, double elevation);
    // The next point of run: its first end, or where its last end now is.
    void add_left_out_run_point(t_left_out_run& run, double x, double y, double z);
    // A point of an entity left out, in its frame (a tilted one) or the
    // drawing's.
    struct t_left_out_point
    {
        double x;
        double y;
        double z;
    };
    // Keeps the piece from a to b of an entity left out: seen from above
    // and, for a tilted frame (direction not null), read flat as well; the
    // slots of its end b in both readings, when asked for.
    void keep_left_out_piece(t_dxf_left_out_ends& ends, const double* direction, const t_left_out_point& a,
                             const t_left_out_point& b, size_t* from_above_slot, size_t* flat_slot);
    // The two ends of an ARC drawn in the current entity's tilted frame.
    void keep_tilted_arc_ends(const DL_ArcData& data);
    // The two ends of an elliptical arc; none for a whole ellipse.
    void keep_elliptical_arc_ends(const DL_EllipseData& data);

    // dxf_parser_insert.cpp
    // Keeps the insert in the open block, with its insertion point's x,
    // rotation and mirror as the block sees them.
    void keep_insert_in_block(const DL_InsertData& data, double x, double rotation, bool mirrored);
    // Places the resolved name's blocks, and the blocks their inserts place,
    // into the drawing's lists.
    void place_blocks(const t_placed_name& placed, const t_insert_transform& transform, const char* layer);
};

#endif
