/*
 * Imports a DXF file into groups of parts, one group per layer name, and reports the outcome
 * through getters. import_dxf runs the whole path: the parser reads the file, bulges are exploded,
 * contours are linked, and contours and circles become parts. The groups live only until the
 * completion callback returns, so the parts have to be read inside it, while status, gap and the
 * refusal details stay until a later import. Settings and callbacks have to be in place before
 * import_dxf is called to take effect on it.
 */
#include "dxf/shape_importer.h"

#include "geometry/text_buffer.h"
#include "geometry/windows_1252.h"
#include "dxf/records/dxf_chain.h"
#include "dxf/records/dxf_lists.h"
#include "dxf/records/shape_group.h"
#include "dxf/dxf_cut_text.h"
#include "dxf/dxf_file_reading.h"
#include "dxf/dxf_parser.h"
#include "dxf/dxf_repeated_circles.h"
#include "dxf/open_ends_bridged_by_left_out.h"

namespace
{
const char* const k_importer_version = "2020.09.24.0";
// Bulges closer to 0 than this are straight edges.
constexpr double k_bulge_tolerance = 1e-5;

void delete_contours(t_list& contours)
{
    for (t_list_node* node = contours.head; node != nullptr; node = node->next)
        delete_dxf_chain_with_vertices(static_cast<t_dxf_chain*>(node->item));
    contours.clear();
}
} // namespace

t_shape_importer::t_shape_importer()
    : linking_distance(0.0), version(text_buffer::new_copy(k_importer_version)), status(k_import_done),
      refused_block(nullptr), insert_refusal(k_inserts_kept), open_where_left_out(0), gap(0.0),
      bulge_tolerance(k_bulge_tolerance), link_mode(0), spare_setting(0), idle(1), allow_mix_layers(0),
      on_finished(nullptr), on_finished_user(nullptr)
{
}

t_shape_importer::~t_shape_importer()
{
    delete[] version;
    delete[] refused_block;
    clear_shape_group_list(groups);
}

void t_shape_importer::set_linking_distance(double distance)
{
    linking_distance = distance;
}

void t_shape_importer::set_link_mode(int32_t mode)
{
    link_mode = mode;
}

void t_shape_importer::set_allow_mix_layers(uint32_t allow)
{
    // The setting stays fixed during an import, the completion callback included.
    if (idle == 0)
        return;
    // Only 1 switches it on; 2, for instance, gives 0.
    allow_mix_layers = allow == 1 ? 1 : 0;
}

void t_shape_importer::set_spare_setting(int32_t value)
{
    spare_setting = value;
}

void t_shape_importer::set_completion_callback(t_import_finished_function function, void* user)
{
    on_finished = function;
    on_finished_user = user;
}

void t_shape_importer::set_entity_callbacks(const t_dxf_entity_callbacks& callbacks)
{
    entity_callbacks = callbacks;
}

double t_shape_importer::get_linking_distance() const
{
    return linking_distance;
}

int32_t t_shape_importer::get_link_mode() const
{
    return link_mode;
}

uint32_t t_shape_importer::get_allow_mix_layers() const
{
    return allow_mix_layers;
}

int32_t t_shape_importer::get_spare_setting() const
{
    return spare_setting;
}

void t_shape_importer::get_version(char* buffer, size_t size) const
{
    copy_cut_text(version, buffer, size);
}

void t_shape_importer::get_refused_block(char* buffer, size_t size) const
{
    // When no block was refused, the caller gets an empty text.
    copy_cut_text(refused_block != nullptr ? refused_block : "", buffer, size);
}

int32_t t_shape_importer::get_insert_refusal() const
{
    return insert_refusal;
}

void t_shape_importer::get_left_out(t_dxf_left_out& out) const
{
    out = left_out;
}

bool t_shape_importer::is_open_where_left_out() const
{
    return open_where_left_out != 0;
}

void t_shape_importer::get_status(int32_t& out_status, double& out_gap) const
{
    out_status = status;
    out_gap = gap;
}

void t_shape_importer::import_dxf(const char* path)
{
    // idle is still 0 while the callback runs, so an import started from there returns without
    // effect.
    if (idle == 0)
        return;
    idle = 0;
    clear_shape_group_list(groups);
    status = k_import_done;
    // Released and nulled together, as only a refused import sets it again and the destructor
    // deletes whatever it holds.
    delete[] refused_block;
    refused_block = nullptr;
    insert_refusal = k_inserts_kept;
    left_out = t_dxf_left_out();
    open_where_left_out = 0;
    {
        // The inner scope destroys the parser before the callback is called; what must outlast it
        // is copied out.
        t_dxf_parser parser(entity_callbacks);
        // A null path is reported like a file that cannot be read, and leaves no groups.
        if (path == nullptr || !read_dxf_file(path, parser))
            status = k_import_unreadable;
        else
        {
            // Each group copies its layer name, which keeps the name valid after the parser is
            // gone.
            for (const t_list_node* node = parser.layer_names.head; node != nullptr; node = node->next)
                groups.append(new t_shape_group(static_cast<const char*>(node->item)));
            parser.end_of_file();
            // On a refusal nothing is linked: the groups stay without parts and left_out stays
            // zero.
            if (parser.insert_refusal != k_inserts_kept)
            {
                // a drawing with a block left out or stretched must not pass
                // for the part; blocks nested without end are too many
                status = parser.insert_refusal == k_insert_scale_refused ? k_import_insert_scale_refused
                                                                         : k_import_too_many_entities;
                // shown in a message: a name the file spells in another
                // encoding is read as the data files read one
                refused_block = text_buffer::new_copy(file_text_as_utf8(parser.refused_block).c_str());
                insert_refusal = parser.insert_refusal;
            }
            else
            {
                parser.explode_bulges(bulge_tolerance);
                t_list contours;
                status = parser.link_contours(contours, link_mode, allow_mix_layers, gap, linking_distance);
                left_out = parser.left_out;
                // The ends are compared only when linking stopped at an open contour; for other
                // statuses the flag is 0.
                open_where_left_out =
                    status == k_import_contour_open &&
                            open_ends_bridged_by_left_out(parser.open_contour_ends, parser.left_out_ends,
                                                          linking_distance)
                        ? 1
                        : 0;
                if (status == k_import_done)
                {
                    // a circle drawn twice is one outline, as a contour is
                    drop_repeated_circles(parser.circles, linking_distance, allow_mix_layers);
                    build_parts(contours, parser.circles);
                }
                // Runs for every linking status, so the chains and their vertices are freed even
                // when no parts were built.
                delete_contours(contours);
            }
        }
    }
    // Called after failures as well, so the callback must check the status before it expects
    // parts.
    if (on_finished != nullptr)
        on_finished(on_finished_user);
    clear_shape_group_list(groups);
    idle = 1;
}
