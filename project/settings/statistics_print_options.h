#ifndef ZARN_PROJECT_STATISTICS_PRINT_OPTIONS_H
#define ZARN_PROJECT_STATISTICS_PRINT_OPTIONS_H

#include <cstdint>

namespace pugi
{
class xml_node;
}

// Which tables of the statistics are printed or exported: twelve flags, 1 =
// include that table. A plain value; title defaults to 0, the others to 1.
struct t_statistics_print_options
{
    uint8_t title;
    uint8_t edge_bands;
    uint8_t extra_components;
    uint8_t utilized_parts;
    uint8_t utilized_stock;
    uint8_t garbage_waste;
    uint8_t reused_waste;
    uint8_t materials;
    uint8_t cuts;
    uint8_t misc;
    uint8_t summary;
    uint8_t price;

    t_statistics_print_options();
    void reset();

    // How many of the twelve flags are set.
    int32_t count_enabled() const;

    // One child per flag; the reader reads every missing flag, title
    // included, as 1. Both return true.
    bool write_xml(pugi::xml_node node) const;
    bool read_xml(pugi::xml_node node);
};

#endif
