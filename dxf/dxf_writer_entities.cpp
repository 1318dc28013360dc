/*
 * Turns the collected records into DXF text, as pairs of a group code line and a value line. save
 * lays the fixed texts and the computed pieces down in file order and hands each entity a handle;
 * the write functions format one piece each and leave the file open. They open their own numeric
 * scope, so they also work when called outside save. Layer names and text values pass through the
 * encoding functions before they are printed, and coordinates are printed with six decimals.
 */
#include "dxf/dxf_writer.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/list.h"
#include "geometry/plane.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_circle.h"
#include "dxf/records/dxf_text.h"
#include "dxf/records/dxf_vertex.h"
#include "project/replacing_file.h"
#include "dxf/dxf_fixed_texts.h"
#include "dxf/dxf_text_encoding.h"

#include <cmath>
#include <string>

namespace
{

// A sweep not above this (degrees) writes the vertex's stored bulge.
constexpr double k_bulge_sweep_tolerance = 1e-6;
// The view target is the extents' sum over this, not their middle, and the
// view height the drawing's height times the other; kept: files written so
// far open on this view.
constexpr double k_view_target_divisor = 2.1;
constexpr double k_view_height_factor = 1.2;

} // namespace

bool t_dxf_writer::save(const char* path)
{
    // Output goes through the replacing file, and only commit at the end puts it in place.
    // Returning before that leaves a file already at path untouched.
    t_replacing_file target(path);
    FILE* file = target.file();
    if (file == nullptr)
        return false;
    // A locale with a decimal comma would make fprintf write 1,5 for 1.5, which DXF readers do not
    // take as a number.
    const t_c_numeric_scope numbers;
    std::fputs(k_dxf_header_text, file);
    write_units(file);
    std::fputs(k_dxf_header_tail_text, file);
    write_vport(file);
    std::fputs(k_dxf_tables_and_blocks_text, file);
    std::fputs("0\nSECTION\n2\nENTITIES\n", file);
    // One counter runs through all three loops, so no two entities share a handle. Two chains, a
    // circle and a text get 292, 293, 294 and 295, in hexadecimal as the file shows them. Every
    // save starts again from the same value.
    int32_t handle = k_dxf_first_entity_handle;
    for (t_list_node* node = chains->head; node != nullptr; node = node->next)
        write_lwpolyline(file, *static_cast<t_dxf_chain*>(node->item), handle++);
    for (const t_list_node* node = circles->head; node != nullptr; node = node->next)
        write_circle(file, *static_cast<const t_dxf_circle*>(node->item), handle++);
    for (const t_list_node* node = texts->head; node != nullptr; node = node->next)
        write_text(file, *static_cast<const t_dxf_text*>(node->item), handle++);
    std::fputs("0\nENDSEC\n", file);
    std::fputs(k_dxf_objects_text, file);
    return target.commit();
}

void t_dxf_writer::write_units(FILE* file) const
{
    // The piece starts with the variable's name and ends with the group code 9 that announces the
    // next variable, so it fits only between the two header texts, in the order save uses. Unit
    // code 4 gives the value 4 under group code 70.
    std::fprintf(file, "$INSUNITS\n\t\t70\n\t\t%d\n\t\t9\n", unit_code);
}

void t_dxf_writer::write_vport(FILE* file) const
{
    const t_c_numeric_scope numbers;
    const double height = max_y - min_y;
    // Extents without height (a drawing that never set them) have no aspect;
    // 1 keeps the line a number.
    const double aspect = height != 0.0 ? (max_x - min_x) / height : 1.0;
    std::fputs(k_dxf_vport_head_text, file);
    // Extents from (0, 0) to (210, 105) give the target (100, 50), the view height 126 and the
    // aspect 2.
    std::fprintf(file, "17\n%lf\n27\n%lf\n37\n0.0\n40\n%lf\n41\n%lf\n",
                 (max_x + min_x) / k_view_target_divisor, (max_y + min_y) / k_view_target_divisor,
                 height * k_view_height_factor, aspect);
    std::fputs(k_dxf_vport_tail_text, file);
}

void t_dxf_writer::write_vertex(FILE* file, t_dxf_vertex& vertex) const
{
    const t_c_numeric_scope numbers;
    if (std::fabs(vertex.sweep) > k_bulge_sweep_tolerance)
    {
        // A DXF bulge is the tangent of a quarter of the arc's angle, negative for a clockwise
        // arc. A sweep of 90 degrees gives tan 22.5 = 0.414214, a half turn gives 1, and a
        // direction other than 0 turns these into -0.414214 and -1. The value is computed afresh
        // from the sweep each time, so saving again does not flip the sign back.
        const double quarter = deg_to_rad(vertex.sweep / 4.0);
        vertex.bulge = std::sin(quarter) / std::cos(quarter);
        if (vertex.direction != 0)
            vertex.bulge = -vertex.bulge;
    }
    std::fprintf(file, "10\n%lf\n20\n%lf\n30\n%lf\n42\n%lf\n", vertex.x, vertex.y, 0.0, vertex.bulge);
}

void t_dxf_writer::write_lwpolyline(FILE* file, t_dxf_chain& chain, int32_t handle) const
{
    const t_c_numeric_scope numbers;
    // The string must outlive the fprintf call that reads its c_str, hence the named local.
    const std::string layer = dxf_layer_name(chain.layer);
    std::fprintf(
        file,
        "0\nLWPOLYLINE\n5\n%x\n8\n%s\n62\n%d\n370\n-1\n6\nBYLAYER\n100\nAcDbEntity\n100\nAcDbPolyline\n",
        static_cast<unsigned>(handle), layer.c_str(), chain.colour);
    // Every polyline is written closed.
    std::fprintf(file, "90\n%d\n70\n1\n", chain.vertices.count);
    // The count under group code 90 is already written, so the loop is bounded by that same count;
    // the null test guards the walk if the list ends sooner.
    t_dlist_node* node = chain.vertices.head;
    for (int32_t i = 0; i < chain.vertices.count && node != nullptr; ++i, node = node->next)
        write_vertex(file, *static_cast<t_dxf_vertex*>(node->item));
}

void t_dxf_writer::write_circle(FILE* file, const t_dxf_circle& circle, int32_t handle) const
{
    const t_c_numeric_scope numbers;
    const std::string layer = dxf_layer_name(circle.layer);
    std::fprintf(file,
                 "0\nCIRCLE\n5\n%x\n100\nAcDbEntity\n100\nAcDbCircle\n8\n%s\n62\n%d\n370\n-1\n6\nBYLAYER\n",
                 static_cast<unsigned>(handle), layer.c_str(), circle.colour);
    // Group codes 10 and 20 hold the centre and 40 the radius.
    std::fprintf(file, "10\n%lf\n20\n%lf\n30\n0.0\n40\n%lf\n", circle.circle.centre.x, circle.circle.centre.y,
                 circle.circle.radius);
}

void t_dxf_writer::write_text(FILE* file, const t_dxf_text& text, int32_t handle) const
{
    const t_c_numeric_scope numbers;
    const std::string layer = dxf_layer_name(text.layer);
    // The value has no line breaks left, so it fills exactly the one line after group code 1: a
    // text of A, newline, B is written as "A B".
    const std::string value = dxf_text_value(text.text);
    std::fprintf(file, "0\nTEXT\n5\n%x\n100\nAcDbEntity\n8\n%s\n100\nAcDbText\n",
                 static_cast<unsigned>(handle), layer.c_str());
    std::fprintf(file, "10\n%lf\n20\n%lf\n30\n0.0\n40\n%lf\n1\n%s\n50\n%lf\n100\nAcDbText\n", text.x, text.y,
                 text.height, value.c_str(), text.angle);
}

void t_dxf_writer::write_mtext(FILE* file, const t_dxf_text& text, int32_t handle) const
{
    const t_c_numeric_scope numbers;
    const std::string layer = dxf_layer_name(text.layer);
    const std::string value = dxf_text_value(text.text);
    std::fprintf(file, "0\nMTEXT\n5\n%x\n100\nAcDbEntity\n100\nAcDbMText\n8\n%s\n62\n%d\n",
                 static_cast<unsigned>(handle), layer.c_str(), text.colour);
    // Unlike write_text, this also writes the record's width, under group code 41.
    std::fprintf(file, "10\n%lf\n20\n%lf\n30\n0.0\n40\n%lf\n41\n%lf\n71\n0\n72\n1\n1\n%s\n50\n%lf\n", text.x,
                 text.y, text.height, text.width, value.c_str(), text.angle);
}
