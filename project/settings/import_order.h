#ifndef ZARN_PROJECT_IMPORT_ORDER_H
#define ZARN_PROJECT_IMPORT_ORDER_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// The column order of an import dialog. Owns entries (new[], count elements,
// null when count is 0). Not copyable.
struct t_import_order
{
    int32_t* entries;
    int32_t count;

    // Counts a file may give; a count outside [0, k_max_count] is refused
    // rather than sizing an allocation from the file.
    static constexpr int32_t k_max_count = 4096;

    t_import_order() : entries(nullptr), count(0) {}
    t_import_order(const t_import_order&) = delete;
    t_import_order& operator=(const t_import_order&) = delete;
    ~t_import_order();

    // Frees the entries; count 0.
    void clear();
    // Replaces the entries by n entries of value (n in [0, k_max_count]).
    void assign(int32_t n, int32_t value);

    // "count", then one child "i<k>" per entry k.
    void write_xml(pugi::xml_node node) const;
    // count = the "count" child (0 when missing); the old entries are freed,
    // and entry k becomes the child "i<k>", or -1 when that child is missing.
    // A count below 0 or above k_max_count leaves the order as it was.
    void read_xml(pugi::xml_node node);
};

#endif
