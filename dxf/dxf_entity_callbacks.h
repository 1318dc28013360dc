#ifndef ZARN_DXF_DXF_ENTITY_CALLBACKS_H
#define ZARN_DXF_DXF_ENTITY_CALLBACKS_H

#include <cstdint>

// Functions the DXF reader calls for every entity it keeps, while the file
// is read. Each gets its user pointer first; texts are wide strings made from
// the file's bytes with the C library's multibyte conversion (empty when the
// bytes do not convert) and live only during the call. Coordinates are in the
// file's drawing units, angles in degrees, both as the drawing shows them: an
// entity drawn in a mirrored frame is reported with its x, z and turns
// flipped (and an arc's ends swapped), and one in a tilted frame is not
// reported.
typedef void (*t_dxf_layer_function)(void* user, const wchar_t* name);
typedef void (*t_dxf_line_function)(void* user, const wchar_t* layer, double x1, double y1, double z1,
                                    double x2, double y2, double z2);
typedef void (*t_dxf_circle_function)(void* user, const wchar_t* layer, double cx, double cy, double cz,
                                      double radius);
typedef void (*t_dxf_arc_function)(void* user, const wchar_t* layer, double cx, double cy, double cz,
                                   double radius, double start_angle, double end_angle, double start_x,
                                   double start_y);
// vertex_count and flags as the file gives them (0 vertices and the spline's
// flags for a spline kept as a chain).
typedef void (*t_dxf_polyline_function)(void* user, int32_t vertex_count, int32_t flags,
                                        const wchar_t* layer);
typedef void (*t_dxf_vertex_function)(void* user, double x, double y, double z, double bulge);
typedef void (*t_dxf_block_function)(void* user, const wchar_t* name, double base_x, double base_y,
                                     double base_z);
typedef void (*t_dxf_block_end_function)(void* user);
typedef void (*t_dxf_insert_function)(void* user, const wchar_t* block_name, const wchar_t* layer, double x,
                                      double y, double z, double scale_x, double scale_y, double scale_z,
                                      double rotation);

// The nine entity callbacks, each with its user pointer; a null function is
// skipped. A plain value: the pointers are not owned.
struct t_dxf_entity_callbacks
{
    t_dxf_layer_function layer = nullptr;
    void* layer_user = nullptr;
    t_dxf_line_function line = nullptr;
    void* line_user = nullptr;
    t_dxf_circle_function circle = nullptr;
    void* circle_user = nullptr;
    t_dxf_arc_function arc = nullptr;
    void* arc_user = nullptr;
    t_dxf_polyline_function polyline = nullptr;
    void* polyline_user = nullptr;
    t_dxf_vertex_function vertex = nullptr;
    void* vertex_user = nullptr;
    t_dxf_block_function block = nullptr;
    void* block_user = nullptr;
    t_dxf_block_end_function block_end = nullptr;
    void* block_end_user = nullptr;
    t_dxf_insert_function insert = nullptr;
    void* insert_user = nullptr;
};

#endif
