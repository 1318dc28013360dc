/*
 * Keeps the component catalogue and carries it to and from XML, a separated text file and a
 * library with one folder per component. The base list holds the entries by pointer and supplies
 * search, copying and row reading; the code here adds merging by name, the saved flag and the file
 * layouts. Loading runs from load_file through read_xml to the base's rows, and saving takes the
 * same path outwards.
 */
#include "project/job/extra_component_list.h"

#include "geometry/c_numeric_scope.h"
#include "project/job/component_usage_list.h"
#include "project/job/library_folders.h"
#include "project/text_cells.h"
#include "project/text_export.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"
#include "texts/ui_text_table.h"

t_extra_component_list::t_extra_component_list() : reserved(0), saved(1) {}

t_extra_component_list::t_extra_component_list(const t_extra_component_list& other) : reserved(0), saved(0)
{
    copy_entries(other);
}

t_extra_component_list& t_extra_component_list::operator=(const t_extra_component_list& other)
{
    // Returning here also leaves saved as it was, since assigning the list to itself changes
    // nothing.
    if (this == &other)
        return *this;
    copy_entries(other);
    saved = 0;
    return *this;
}

void t_extra_component_list::clear()
{
    release();
}

void t_extra_component_list::add_or_merge(const t_extra_component& component)
{
    const int32_t found = index_of(component);
    if (found >= 0)
    {
        // Just the quantity is merged: adding 5 at another price to a stored 20 gives 25, with the
        // stored price, unit and label kept.
        items[found]->quantity += component.quantity;
        return;
    }
    const int32_t defined = component.defined;
    // Copying a component sets its defined to 1, so the source's flag is put back on the new
    // entry; a record built by hand keeps its 0.
    push_copy(component).defined = defined;
    saved = 0;
}

void t_extra_component_list::append_list(const t_extra_component_list& other)
{
    // Read once before anything is appended, so the loop bound stays fixed even when other is this
    // very list.
    const int32_t n = other.count;
    reserve_exactly(count + n);
    for (int32_t i = 0; i < n; ++i)
        push_copy(*other.items[i]);
    saved = 0;
}

int32_t t_extra_component_list::write_xml(pugi::xml_node node) const
{
    write_rows(node);
    return 1;
}

int32_t t_extra_component_list::read_xml(pugi::xml_node node)
{
    read_rows(node);
    return 1;
}

int32_t t_extra_component_list::round_quantities_down(int64_t n)
{
    // To round the whole list, call until the result is 0. With n = 1 and quantities 3, 2.5 and
    // 1.5, the first call makes 2.5 into 2, the second makes 1.5 into 1 and the third returns 0.
    return round_first(&t_extra_component::round_quantity_down, n) ? 1 : 0;
}

int32_t t_extra_component_list::save_file(const char* path) const
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    write_xml(doc.append_child("data").append_child("materials").append_child("extra_components"));
    return save_xml_document(doc, path) ? 1 : 0;
}

int32_t t_extra_component_list::load_file(const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return 0;
    pugi::xml_node section = doc.child("data").child("materials").child("extra_components");
    // Without this test a document lacking the section would reach read_xml and replace the
    // catalogue by one blank component.
    if (!section)
        return 0;
    read_xml(section);
    return 1;
}

int32_t t_extra_component_list::export_csv(const char* path, char separator) const
{
    return export_text_lines(
        path, count,
        [separator](FILE* file)
        {
            // The order and the count 5 must match the cells written per component below, or the
            // captions stand over the wrong columns.
            const char* const captions[] = {g_txt_name, g_txt_quantity, g_txt_measurement_unit, g_txt_price,
                                            g_txt_label};
            write_byte_order_mark(file);
            write_header_line(file, captions, 5, separator);
        },
        [this, separator](FILE* file, int32_t i)
        {
            const t_extra_component& component = *items[i];
            write_text_cell(file, component.name.text, separator);
            std::fputc(separator, file);
            write_measure_cell(file, component.quantity);
            std::fputc(separator, file);
            write_text_cell(file, component.unit.text, separator);
            // Writes the separators on both sides of the price, so none is added before the label;
            // a price of 0.5 comes out as 0.500000.
            std::fprintf(file, "%c%lf%c", separator, component.price, separator);
            write_text_cell(file, component.label.text, separator);
        });
}

int32_t t_extra_component_list::create_library_folders(const char* base) const
{
    // The explicit reference return type matters: a lambda without it would return a full copy of
    // each component.
    return create_library_folders_of(base, count,
                                     [this](int32_t i) -> const t_extra_component& { return *items[i]; });
}

int32_t t_extra_component_list::write_library_files(const char* base) const
{
    return write_library_files_of(base, count,
                                  [this](int32_t i) -> const t_extra_component& { return *items[i]; });
}

int32_t t_extra_component_list::add_used_components(const t_component_usage_list& usage, const char* base)
{
    int32_t result = 1;
    for (int32_t i = 0; i < usage.count; ++i)
    {
        const t_string& name = usage.items[i]->name;
        // The list grows during the loop, so a name used twice is found here the second time and
        // is not added again.
        if (!is_library_folder_name(name) || index_of(name.text) >= 0)
            continue;
        const t_string folder = library_folder(base, name);
        if (is_directory(folder.text))
            continue;
        t_extra_component component;
        component.name = name;
        // The name is known to be absent, so this appends and clears saved; the entry has a name
        // and otherwise blank fields.
        add_or_merge(component);
        // Testing result first stops folder making after a failure, while entries are still
        // appended. If A, B and C are new and B's folder cannot be made, all three are listed,
        // just A has a folder, and 0 is returned.
        if (result == 0 || !make_directory(folder.text))
        {
            result = 0;
            continue;
        }
        result = component.save_library_file(library_folder_prefix(base, name).text) != 0 ? 1 : 0;
    }
    return result;
}
