#ifndef ZARN_PROJECT_EXTRA_COMPONENT_LIST_H
#define ZARN_PROJECT_EXTRA_COMPONENT_LIST_H

#include "project/job/entry_pointer_list.h"
#include "project/job/extra_component.h"

#include <cstdint>

struct t_component_usage_list;

// The component catalogue (the container form of t_entry_pointer_list).
// reserved is always 0. saved is 1 after construction and 0 after a copy,
// an assignment, an add_or_merge that appends and append_list; nothing else
// changes it. Copies are deep. Main thread only.
struct t_extra_component_list : t_entry_pointer_list<t_extra_component>
{
    uint8_t reserved;
    uint8_t saved;

    t_extra_component_list();
    t_extra_component_list(const t_extra_component_list& other);
    t_extra_component_list& operator=(const t_extra_component_list& other);

    void clear();

    // A component of that name (case ignored) gets component's quantity
    // added exactly; otherwise a copy keeping every field is appended (a full
    // array grows by 10) and saved becomes 0.
    void add_or_merge(const t_extra_component& component);
    // Copies of other's components at the end; a short array grows to
    // exactly the new count.
    void append_list(const t_extra_component_list& other);

    // One "row" per component; the reader replaces the components by one
    // per "row" (none at all reads as one blank component). Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // Rounds the quantities down to a multiple of 1/n, in order, up to the
    // first that changed; 1 when one did, else 0.
    int32_t round_quantities_down(int64_t n);

    // The catalogue file "data" > "materials" > "extra_components", saved
    // through a temporary file (1 when saved; saved is not touched). The
    // reader reads the list when that path of elements exists and returns 1,
    // else 0 with the list unchanged. Numbers with a decimal point whatever
    // the locale.
    int32_t save_file(const char* path) const;
    int32_t load_file(const char* path);

    // Byte-order mark, a header of the current language's captions "Name",
    // "Quantity", "Measurement unit", "Price", "Label", then one line per
    // component (name, quantity, unit, price "%lf", label), joined by the
    // separator. Through a temporary file; 0 when it cannot be written.
    int32_t export_csv(const char* path, char separator) const;

    // The component library below base (library_folders.h): folders made
    // for the named components that lack one, with their library files; and
    // the library files written into existing folders only (always 1).
    int32_t create_library_folders(const char* base) const;
    int32_t write_library_files(const char* base) const;
    // Adds the used components the catalogue lacks: for each usage entry in
    // order with a folder name, not listed (case ignored) and without a
    // folder below base, a component of that name is appended and, while
    // the result is still 1, its folder made and its library file written,
    // the result becoming that save's result (0 when the folder cannot be
    // made, or once the result is 0). Returns the result, 1 at the start.
    int32_t add_used_components(const t_component_usage_list& usage, const char* base);
};

#endif
