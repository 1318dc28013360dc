#ifndef ZARN_PROJECT_FOUR_SIDE_XML_H
#define ZARN_PROJECT_FOUR_SIDE_XML_H

namespace pugi
{
class xml_node;
}

struct t_measure;

// Element names of the four sides' values inside the "trim", "grinding" and
// "edge_band" elements, in the sides' order top, left, bottom, right.
constexpr const char* k_side_thick_names[4] = {"top_thick", "left_thick", "bottom_thick", "right_thick"};
constexpr const char* k_side_band_names[4] = {"top_name", "left_name", "bottom_name", "right_name"};

// The four "..._thick" children of a trim or grinding element.
void write_side_measures(pugi::xml_node node, const t_measure& top, const t_measure& left,
                         const t_measure& bottom, const t_measure& right);
// Each child present is parsed, a missing one gives 0. False when no finite
// number starts a child's text (t_measure::parse_stored: a word, "nan", a
// zero denominator): the row holding it is left out.
bool read_side_measures(pugi::xml_node node, t_measure& top, t_measure& left, t_measure& bottom,
                        t_measure& right);

#endif
