#ifndef ZARN_PROJECT_RESULT_RECORD_LISTS_H
#define ZARN_PROJECT_RESULT_RECORD_LISTS_H

#include "geometry/list.h"

#include <pugixml.hpp>

#include <memory>

// The result lists of the three modes are t_list of record pointers
// (t_sheet_result, t_bar_result, t_nest_sheet) that own their records: each
// record was made with new, and whoever removes one deletes it.

// Deletes every record of list, first to last, and empties it.
template <typename T> void delete_result_records(t_list& list)
{
    while (list.head != nullptr)
    {
        delete static_cast<T*>(list.head->item);
        list.remove_first();
    }
    list.clear();
}

// One element called name below holder per record, in list order.
template <typename T> void write_result_records(pugi::xml_node holder, const char* name, const t_list& list)
{
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        static_cast<const T*>(node->item)->write_xml(holder.append_child(name));
}

// A new record read from every element called name below holder, in
// document order, appended to list. Memory that cannot be had throws
// std::bad_alloc; the record being read is freed, the ones appended stay.
template <typename T> void read_result_records(pugi::xml_node holder, const char* name, t_list& list)
{
    for (pugi::xml_node child = holder.child(name); child; child = child.next_sibling(name))
    {
        std::unique_ptr<T> record(new T());
        record->read_xml(child);
        list.append(record.get());
        record.release();
    }
}

#endif
