#ifndef ZARN_PROJECT_EDGE_BAND_LIST_H
#define ZARN_PROJECT_EDGE_BAND_LIST_H

#include "project/job/edge_band.h"

#include <cstdint>

struct t_part_edge_bands;

// A list of edge bands: the catalogue of bands in stock, or the usage list
// of a rectangular result (how much of each band the placed parts need).
// items is one new[] block of count bands (null when count is 0). modified
// is 0 after construction, clear and a successful save_file; 1 after a copy,
// an assignment, a merge of a non-empty list, set_defaults and a failed
// save; the usage operations leave it alone. Copies are deep. Built on the
// worker thread by the controller during a run, else main thread only.
struct t_edge_band_list
{
    t_edge_band* items;
    int32_t count;
    uint8_t modified;

    t_edge_band_list();
    t_edge_band_list(const t_edge_band_list& other);
    // Copies of other's bands; modified 1. Assigning a list to itself does
    // nothing.
    t_edge_band_list& operator=(const t_edge_band_list& other);
    ~t_edge_band_list();

    // No bands; modified 0.
    void clear();

    // One "edge_band" element per band, in order; the reader replaces the
    // list by one band per "edge_band" child, read into blank bands. Both
    // return 1.
    int32_t write_xml(pugi::xml_node node) const;
    int32_t read_xml(pugi::xml_node node);

    // The index of the first band whose name equals band's without regard to
    // case; -1 when none.
    int32_t index_of(const t_edge_band& band) const;

    // The catalogue file "data" > "materials" > "edge_bands", saved through a
    // temporary file; modified 0 when saved, 1 when not; 1 when saved. The
    // reader reads the list when that path of elements exists and returns 1,
    // else 0 with the list unchanged. Numbers with a decimal point whatever
    // the locale.
    int32_t save_file(const char* path);
    int32_t load_file(const char* path);

    // The bands one placed part needs, quantity times: top and bottom take
    // the length, left and right the width, in the order top, bottom, left,
    // right. A side whose name a band holds (first match, case ignored) adds
    // its dimension's value times quantity to that band's quantity as a
    // decimal number, and that added length times the band's price to the
    // price; another side with a name appends a usage band of the exact
    // product.
    void add_part_usage(const t_string& top, const t_string& left, const t_string& bottom,
                        const t_string& right, const t_measure& length, const t_measure& width,
                        int32_t quantity);
    // Appends a blank band (defined 0, price 0) with that name and quantity.
    void append_usage(const t_string& name, const t_measure& length);
    // A band whose name is absent is appended as a copy; otherwise its
    // quantity is added exactly to the listed band's.
    void add_or_merge(const t_edge_band& band);
    // For each band of other: its quantity is added to the band of that name
    // the list held before the merge, or a copy is appended (a name other
    // holds twice and the list lacks is appended twice). Nothing at all for
    // an empty other; else modified 1.
    void merge(const t_edge_band_list& other);

    // Each side of banding with a name that a band holds takes that band's
    // thickness; every other side gets 0.
    void fill_part_thicknesses(t_part_edge_bands& banding) const;
    // Rounds the bands' thicknesses up to a multiple of 1/n, in order, up to
    // the first that changed; 1 when one did, else 0.
    int32_t round_thicknesses_up(int64_t n);
    // ABS (1000, thickness 2, price 1) and PVC (100, 1, 0.5), blank
    // otherwise, defined 0; modified 1.
    void set_defaults();

    // Byte-order mark, a header of the current language's captions "Name",
    // "Quantity", "Thickness", "Price", "Label", then one line per band
    // (price "%lf"), joined by the separator. Through a temporary file; 0
    // when it cannot be written.
    int32_t export_csv(const char* path, char separator) const;

    // The band library below base (library_folders.h): folders made for the
    // named bands that lack one, with their library files; and the library
    // files written into existing folders only (always 1).
    int32_t create_library_folders(const char* base) const;
    int32_t write_library_files(const char* base) const;

  private:
    int32_t index_of_name(const t_string& name) const;
    // Appends a copy of band in a block one longer; every band keeps its
    // defined flag.
    void append_copy(const t_edge_band& band);
    void take_block(t_edge_band* block, int32_t n);
};

#endif
