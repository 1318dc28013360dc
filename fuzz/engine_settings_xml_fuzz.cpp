// The engines' settings as the technical-settings file stores them, on any
// XML: the nesting settings ("true_shape") and the rectangular settings read
// from every element of the first two levels. A non-finite number in the file
// reads as a missing child: the nesting settings keep finite values.
#include "fuzz/fuzz_input.h"

#include "nesting/nesting_parameters.h"
#include "rectangular/model/rectangular_parameters.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{

void read_element(pugi::xml_node node)
{
    TNestingParameters nesting;
    nesting.ReadXml(node);
    if (!std::isfinite(nesting.precision) || !std::isfinite(nesting.cutter_diameter) ||
        !std::isfinite(nesting.resolution))
        fuzz_fault("engine_settings_xml", "the nesting settings were read with a non-finite number");
    pugi::xml_document copy;
    nesting.WriteXml(copy.append_child("true_shape"));

    TRectangularParameters rectangular;
    rectangular.ReadXml(node);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
    {
        read_element(node);
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            read_element(child);
    }
    return 0;
}
