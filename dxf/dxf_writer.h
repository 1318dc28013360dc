#ifndef ZARN_DXF_DXF_WRITER_H
#define ZARN_DXF_DXF_WRITER_H

#include <cstdint>
#include <cstdio>

struct t_dxf_chain;
struct t_dxf_circle;
struct t_dxf_text;
struct t_dxf_vertex;
struct t_list;

// The first handle of the written entities: one above the highest handle the
// fixed texts define or refer to.
constexpr int32_t k_dxf_first_entity_handle = 0x292;

// The program's own writer of DXF text files (release AC1015). It collects
// closed polylines of straight and arc edges, circles and single-line texts,
// each on a named layer with a DXF colour number, and save writes one whole
// file around them: the fixed header with the unit code as $INSUNITS, the
// viewport table fitted to the extents, the fixed tables and blocks, the
// entities with rising handles from k_dxf_first_entity_handle and the fixed
// objects. Coordinates are drawing units, never converted; angles degrees.
// Texts are UTF-8 and copied. Owns every record it collects (chains with
// their vertices). Main thread only; not copyable. add_vertex without a
// chain does nothing.
class t_dxf_writer
{
  public:
    // No entities, extents 0, unit code 0.
    t_dxf_writer();
    ~t_dxf_writer();
    t_dxf_writer(const t_dxf_writer&) = delete;
    t_dxf_writer& operator=(const t_dxf_writer&) = delete;

    // Deletes every collected record; extents and unit code stay.
    void clear();

    // Kept in memory only: lines never reach the file (z1 is not kept).
    void add_line(const char* layer, double x1, double y1, double z1, double x2, double y2);
    // A chain of colour 0 through (x1, y1), (x1, y2), (x2, y2), (x2, y1).
    void add_rectangle(const char* layer, double x1, double y1, double x2, double y2);
    void add_circle(const char* layer, int32_t colour, double centre_x, double centre_y, double radius);
    // Starts a chain; add_vertex appends to the chain started last.
    void add_polyline(const char* layer, int32_t colour);
    // A vertex and the edge that leaves it towards the next one (the last
    // vertex's edge closes the chain). An arc edge keeps its angles and their
    // sweep in its direction (0 counter-clockwise); a straight edge neither.
    void add_vertex(bool is_arc, uint8_t direction, double x, double y, double start_angle, double end_angle);
    void add_text(const char* layer, const char* text, int32_t colour, double x, double y, double height,
                  double width, double angle);
    // The drawing's extents; only the viewport table shows them.
    void set_extents(double min_x, double min_y, double max_x, double max_y);
    // The $INSUNITS code, written as it is: 0 unitless, 1 inches, 2 feet,
    // 3 miles, 4 millimetres, 5 centimetres, 6 metres.
    void set_units(int32_t unit_code);
    int32_t get_units() const;
    const char* version() const;

    // Writes the whole file at path (UTF-8): chains as LWPOLYLINE, then
    // circles as CIRCLE, then texts as TEXT. False when the file cannot be
    // made or a write fails, with the system's reason in errno; a file
    // already at path is then left as it was.
    // Stores the bulges it computes in the vertices and changes nothing else,
    // so saving twice writes the same file.
    bool save(const char* path);

    // The pieces save writes (dxf_writer_entities.cpp). Each formats its
    // numbers in the "C" locale whatever the user's.
    void write_vport(FILE* file) const;
    void write_lwpolyline(FILE* file, t_dxf_chain& chain, int32_t handle) const;
    void write_circle(FILE* file, const t_dxf_circle& circle, int32_t handle) const;
    void write_text(FILE* file, const t_dxf_text& text, int32_t handle) const;
    // An MTEXT entity; save never writes one.
    void write_mtext(FILE* file, const t_dxf_text& text, int32_t handle) const;
    // The four lines of one polyline vertex, its bulge computed and stored.
    void write_vertex(FILE* file, t_dxf_vertex& vertex) const;
    // The $INSUNITS lines that follow the fixed header.
    void write_units(FILE* file) const;

  private:
    // dxf_writer.cpp
    t_list* lines;   // of t_dxf_line, owned
    t_list* arcs;    // of t_dxf_arc, owned; nothing adds to it
    t_list* circles; // of t_dxf_circle, owned
    t_list* chains;  // of t_dxf_chain, owned with their t_dxf_vertex items
    t_list* texts;   // of t_dxf_text, owned
    double min_x;
    double min_y;
    double max_x;
    double max_y;
    int32_t unit_code;
    const char* version_text; // a literal
};

#endif
