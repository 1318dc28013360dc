#ifndef ZARN_PROJECT_MATERIAL_LIST_H
#define ZARN_PROJECT_MATERIAL_LIST_H

#include "project/job/material.h"

#include <cstdint>

// The sheet material catalogue: items is one new[] block of count materials
// (null when count is 0). modified is 0 after construction, clear and a
// successful save_file, and 1 after an assignment, a copy, an addition, a
// merge of a non-empty list, set_defaults and a failed save; reading leaves
// it alone. Copies are deep. Main thread only.
struct t_material_list
{
    t_material* items;
    int32_t count;
    uint8_t modified;

    t_material_list();
    t_material_list(const t_material_list& other);
    // Copies of other's materials; modified 1. Assigning a list to itself
    // does nothing.
    t_material_list& operator=(const t_material_list& other);
    ~t_material_list();

    // No materials; modified 0.
    void clear();

    // One "material" element per material below node, in order. Returns 1.
    int32_t write_xml(pugi::xml_node node) const;
    // Replaces the materials by one per "material" child, in document order.
    // Returns 1.
    int32_t read_xml(pugi::xml_node node);

    // The catalogue file "data" > "materials" > "rectangular", saved through
    // a temporary file; modified becomes 0 when saved and 1 when not.
    // Returns 1 when saved.
    int32_t save_file(const char* path);
    // Reads the list when the file has "data" > "materials" > "rectangular"
    // and returns 1; else returns 0 and leaves the list as it was.
    int32_t load_file(const char* path);

    // The index of the first material whose name equals the given one
    // without regard to case; -1 when none.
    int32_t index_of(const t_material& material) const;
    int32_t index_of(const char* name) const;
    // Appends a copy when no material of that name is listed (modified 1);
    // otherwise nothing.
    void add_if_absent(const t_material& material);
    // 0 when a material of that name is listed; else appends a material of
    // that name with default fields, sets modified and returns 1.
    int32_t add_name(const char* name);
    // Appends copies of other's materials whose names the list did not hold
    // before the merge (a name other holds twice is appended twice). Nothing
    // at all for an empty other; else modified 1.
    void merge(const t_material_list& other);
    // wood 3, MDF 2, glass 1, pipe 20, metal 1, empty labels; modified 1.
    void set_defaults();

    // Byte-order mark, a header of the current language's captions "Name",
    // "Thickness", "Label", then one line per material, joined by the
    // separator. Through a temporary file; 0 when it cannot be written.
    int32_t export_csv(const char* path, char separator) const;

    // The material library below base (library_folders.h): folders made for
    // the named materials that lack one, with their library files; and the
    // library files written into existing folders only (always 1).
    int32_t create_library_folders(const char* base) const;
    int32_t write_library_files(const char* base) const;

  private:
    // Makes block, of n materials, the list's block.
    void take_block(t_material* block, int32_t n);
};

#endif
