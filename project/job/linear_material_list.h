#ifndef ZARN_PROJECT_LINEAR_MATERIAL_LIST_H
#define ZARN_PROJECT_LINEAR_MATERIAL_LIST_H

#include "project/job/linear_material.h"

#include <cstdint>

// The bar material catalogue: items is one new[] block of count materials
// (null when count is 0). Copies are deep. Main thread only.
struct t_linear_material_list
{
    t_linear_material* items;
    int32_t count;

    t_linear_material_list();
    t_linear_material_list(const t_linear_material_list& other);
    // Copies of other's materials; assigning a list to itself does nothing.
    t_linear_material_list& operator=(const t_linear_material_list& other);
    ~t_linear_material_list();

    void clear();
    // A copy at the end, without looking at the names.
    void append(const t_linear_material& material);

    // One "material" element per material, in order; the reader replaces the
    // list by one material per "material" child. Both return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // The catalogue file "data" > "materials" > "linear", saved through a
    // temporary file (1 when saved). The reader reads the list when that
    // path of elements exists and returns 1, else 0 with the list unchanged.
    int32_t save_file(const char* path) const;
    int32_t load_file(const char* path);

  private:
    void take_block(t_linear_material* block, int32_t n);
};

#endif
