#ifndef ZARN_PROJECT_CHILD_RECORDS_XML_H
#define ZARN_PROJECT_CHILD_RECORDS_XML_H

#include <pugixml.hpp>

#include <cstdint>

// The runs of repeated elements that hold the arrays of the result records
// ("pieces" > "piece", "cuts" > "cut", ...). A count stored beside such a run
// is never trusted: the array is sized by the elements present.

// The number of children of holder called name (0 for a null holder).
inline int32_t count_children(pugi::xml_node holder, const char* name)
{
    int32_t n = 0;
    for (pugi::xml_node child = holder.child(name); child; child = child.next_sibling(name))
        ++n;
    return n;
}

// One child called name below holder per record, in order, each written by write.
template <typename T>
void write_child_records(pugi::xml_node holder, const char* name, const T* items, int32_t count,
                         int32_t (T::*write)(pugi::xml_node) const)
{
    for (int32_t i = 0; i < count; ++i)
        (items[i].*write)(holder.append_child(name));
}

// Frees items, then makes one new[] block of default records, one per child
// called name below holder (a null holder has none), and reads each child
// into the next record. items is null and count 0 when there are none.
template <typename T>
void read_child_records(pugi::xml_node holder, const char* name, T*& items, int32_t& count)
{
    delete[] items;
    items = nullptr;
    count = 0;
    const int32_t n = count_children(holder, name);
    if (n < 1)
        return;
    items = new T[n];
    count = n;
    int32_t i = 0;
    for (pugi::xml_node child = holder.child(name); child; child = child.next_sibling(name), ++i)
        items[i].read_xml(child);
}

#endif
