#include "project/files/interface_file.h"

#include "geometry/c_numeric_scope.h"
#include "geometry/xml_text.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"

#include <pugixml.hpp>

#include <sys/stat.h>

bool write_interface_file(const t_interface_store& store, const char* path, bool linear, bool rectangular,
                          bool true_shape)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("data");
    pugi::xml_node settings = data.append_child("interface_settings");
    store.settings.write_xml(settings);
    pugi::xml_node labels = settings.append_child("adhesive_labels");
    store.demand_labels.write_xml(labels.append_child("demand_labels"));
    store.inventory_labels.write_xml(labels.append_child("inventory_labels"));
    if (store.layout)
        store.layout->write_xml(data.append_child("interface_layout"), linear, rectangular, true_shape);
    store.write_columns_xml(data.append_child("columns"));
    append_int_child(data, "first_start", store.first_start);
    return save_xml_document(doc, path);
}

bool read_interface_file(t_interface_store& store, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document_or_fail(doc, path))
        return false;
    pugi::xml_node data = doc.child("data");
    if (!data.first_child())
        return false;

    // Older files kept the orders directly in "data".
    pugi::xml_node columns = data.child("columns");
    store.read_columns_xml(columns ? columns : data);

    pugi::xml_node first_start = data.child("first_start");
    if (first_start)
        store.first_start = text_to_int(first_start.child_value()) > 0 ? 1 : 0;

    pugi::xml_node settings = data.child("interface_settings");
    if (settings)
    {
        store.settings.read_xml(settings);
        pugi::xml_node labels = settings.child("adhesive_labels");
        if (labels)
        {
            pugi::xml_node demand = labels.child("demand_labels");
            if (demand)
                store.demand_labels.read_xml(demand);
            pugi::xml_node inventory = labels.child("inventory_labels");
            if (inventory)
                store.inventory_labels.read_xml(inventory);
        }
    }

    pugi::xml_node layout = data.child("interface_layout");
    if (layout && store.layout)
        store.layout->read_xml(layout);
    return true;
}

bool file_exists(const char* path)
{
    struct stat status;
    return path != nullptr && stat(path, &status) == 0;
}
