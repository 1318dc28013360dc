#ifndef ZARN_DXF_SHAPE_IMPORTER_H
#define ZARN_DXF_SHAPE_IMPORTER_H

#include "geometry/bounding_box.h"
#include "geometry/list.h"
#include "dxf/dxf_entity_callbacks.h"
#include "dxf/records/dxf_left_out.h"

#include <cstddef>
#include <cstdint>

struct t_dxf_chain;
struct t_shape_group;
struct t_shape_list;
struct TNestPart;

// The end of an import: called once per import_dxf with its user pointer.
typedef void (*t_import_finished_function)(void* user);

// import_dxf's outcome.
constexpr int32_t k_import_done = 0;
constexpr int32_t k_import_unreadable = 1;
constexpr int32_t k_import_contour_open = 3;
// An INSERT scales its block differently in x and y, or by 0 or less
// (get_refused_block names the block); nothing is built.
constexpr int32_t k_import_insert_scale_refused = 4;
// The inserts would copy more than k_most_inserted_entities entities
// (get_refused_block names the block of the insert that passed it), or a
// block inserts itself, directly or through other blocks, or blocks nest
// deeper than k_most_block_levels (get_insert_refusal tells which,
// get_refused_block names the block); nothing is built.
constexpr int32_t k_import_too_many_entities = 5;

// Outline kinds of an imported part or hole.
constexpr int32_t k_imported_polygon = 0;
constexpr int32_t k_imported_circle = 1;

// An imported outline as the getters report it: its kind, its vertex count (0
// for a circle), its centre and radius (0 for a polygon) and, for a part, its
// number of holes (0 for a hole).
struct t_imported_outline
{
    int32_t type = k_imported_polygon;
    int32_t vertex_count = 0;
    double centre_x = 0.0;
    double centre_y = 0.0;
    double radius = 0.0;
    int32_t hole_count = 0;
};

// One vertex of an imported polygon and the edge that leaves it; all values
// after is_arc are 0 for a straight edge. Angles in degrees.
struct t_imported_vertex
{
    double x = 0.0;
    double y = 0.0;
    uint8_t is_arc = 0;
    double centre_x = 0.0;
    double centre_y = 0.0;
    double radius = 0.0;
    uint8_t direction = 0; // 1 clockwise
    double start_angle = 0.0;
    double end_angle = 0.0;
    double sweep = 0.0;
};

// The short form of an imported vertex: its position and, for an arc edge,
// the centre, radius and direction (all 0 for a straight edge).
struct t_imported_vertex_short
{
    double x = 0.0;
    double y = 0.0;
    uint8_t is_arc = 0;
    double centre_x = 0.0;
    double centre_y = 0.0;
    double radius = 0.0;
    uint8_t direction = 0; // 1 clockwise
};

// The imported-shapes store: turns a DXF file into nesting parts, outer
// outlines with their holes, grouped by layer. import_dxf reads the file with
// t_dxf_parser, links loose pieces into closed contours within the linking
// distance (a piece, contour or circle drawn over another is read once),
// sorts contours and circles into outlines and holes, and calls the
// completion callback; the groups and their parts exist only while that
// callback runs, which is when build_items and the getters answer. Lengths in
// the file's drawing units. GUI thread only; an import asked for while one
// runs (from a callback) does nothing. Not copyable.
class t_shape_importer
{
  public:
    t_shape_importer();
    t_shape_importer(const t_shape_importer&) = delete;
    t_shape_importer& operator=(const t_shape_importer&) = delete;
    ~t_shape_importer();

    // Settings (shape_importer.cpp).
    void set_linking_distance(double distance);
    // Kept for callers; every value drops a contour that stays open.
    void set_link_mode(int32_t mode);
    // Only while idle: 0 or 1 is stored, anything else stores 0.
    void set_allow_mix_layers(uint32_t allow);
    void set_spare_setting(int32_t value);
    void set_completion_callback(t_import_finished_function function, void* user);
    // Handed to the parser of every import.
    void set_entity_callbacks(const t_dxf_entity_callbacks& entity_callbacks);
    double get_linking_distance() const;
    int32_t get_link_mode() const;
    uint32_t get_allow_mix_layers() const;
    int32_t get_spare_setting() const;
    // Copies the version text, cut to fit size bytes with its terminator.
    void get_version(char* buffer, size_t size) const;

    // Runs one import of the file at path (UTF-8) and then the completion
    // callback; nothing at all while an import runs.
    void import_dxf(const char* path);
    // The last import's status (k_import_...) and the gap between the ends of
    // the last contour that stayed open (unchanged until one does).
    void get_status(int32_t& out_status, double& out_gap) const;
    // The block of the insert the last import refused, as the file spells
    // it, cut to fit size bytes; the empty text when none was refused.
    void get_refused_block(char* buffer, size_t size) const;
    // Why the last import refused its inserts (k_insert..., dxf_block_nesting.h);
    // k_inserts_kept when it refused none.
    int32_t get_insert_refusal() const;
    // What the last import left out of the drawing because it does not read
    // it, though it draws outlines (ellipses, splines it does not take,
    // entities drawn in a frame tilted to the drawing's plane), when
    // the drawing was read and linked (status k_import_done or
    // k_import_contour_open); nothing otherwise. The parts are built without
    // it.
    void get_left_out(t_dxf_left_out& out) const;
    // Whether the last import left contours open (k_import_contour_open)
    // only where entities it left out bridge their gaps
    // (open_ends_bridged_by_left_out.h): those are why, and a longer linking
    // distance would not close the outlines as drawn. False for any other
    // status.
    bool is_open_where_left_out() const;

    // While the completion callback runs (shape_importer_queries.cpp).
    // Appends, group by group and part by part, the part's outline and then
    // each of its holes as entries of their own (not hidden, boxes not
    // computed).
    void build_items(t_shape_list& list) const;
    int32_t get_group_count() const;
    // The group's name cut to fit size bytes; the empty text when there is no
    // such group.
    void get_group_name(int32_t group, char* buffer, size_t size) const;
    // 0 when there is no such group.
    int32_t get_group_name_length(int32_t group) const;
    // The getters below find the first group with the given name and return
    // false, leaving their out arguments unwritten, when the group, part,
    // hole or vertex does not exist.
    int32_t get_part_count(const char* group) const;
    bool get_part_info(const char* group, int32_t part, t_imported_outline& out) const;
    bool get_part_vertex(const char* group, int32_t part, int32_t vertex, t_imported_vertex& out) const;
    bool get_part_bounds(const char* group, int32_t part, t_bounding_box& out) const;
    bool get_hole_info(const char* group, int32_t part, int32_t hole, t_imported_outline& out) const;
    bool get_hole_vertex(const char* group, int32_t part, int32_t hole, int32_t vertex,
                         t_imported_vertex& out) const;
    bool get_hole_bounds(const char* group, int32_t part, int32_t hole, t_bounding_box& out) const;
    // The vertex getters above without the angles and the sweep.
    bool get_part_vertex_short(const char* group, int32_t part, int32_t vertex,
                               t_imported_vertex_short& out) const;
    bool get_hole_vertex_short(const char* group, int32_t part, int32_t hole, int32_t vertex,
                               t_imported_vertex_short& out) const;

  private:
    // shape_importer.cpp
    double linking_distance;
    char* version; // owned, new[]
    int32_t status;
    char* refused_block; // owned, new[]; null when the last import refused no insert
    int32_t insert_refusal;
    t_dxf_left_out left_out;
    uint8_t open_where_left_out; // is_open_where_left_out
    double gap;
    double bulge_tolerance;
    int32_t link_mode;
    t_list groups; // of t_shape_group, owned
    int32_t spare_setting;
    uint8_t idle; // 0 while an import runs
    uint32_t allow_mix_layers;
    t_import_finished_function on_finished;
    void* on_finished_user;
    t_dxf_entity_callbacks entity_callbacks;

    // shape_importer_parts.cpp
    // Builds the parts from the closed contours and the circles, outermost
    // first, each with its direct holes; takes every item out of both lists.
    void build_parts(t_list& contours, t_list& circles);
    // The first group named layer, made at the end of the list when missing.
    t_shape_group& group_for(const char* layer);

    // shape_importer_queries.cpp
    const TNestPart* find_part(const char* group, int32_t part) const;
};

#endif
