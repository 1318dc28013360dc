#ifndef ZARN_PROJECT_ENTRY_POINTER_LIST_H
#define ZARN_PROJECT_ENTRY_POINTER_LIST_H

#include "geometry/string_type.h"

#include <pugixml.hpp>

#include <cstdint>

// What the component catalogue, the component stock changes and the
// component usage list share: items is a new[] array of capacity pointers
// (null when capacity is 0); each of the first count points to an entry the
// list owns (new), and a slot past count is null or holds an entry left
// there by set_count, which the list still owns and frees. Entries are
// named: T has a t_string `name`, compared without regard to case. The flag
// bytes belong to the lists built on this. Main thread only.
template <typename T> struct t_entry_pointer_list
{
    T** items;
    int32_t count;
    int32_t capacity;

    t_entry_pointer_list() : items(nullptr), count(0), capacity(0) {}
    t_entry_pointer_list(const t_entry_pointer_list&) = delete;
    t_entry_pointer_list& operator=(const t_entry_pointer_list&) = delete;
    ~t_entry_pointer_list() { release(); }

    // Stores n as the count without touching the entries, held to
    // [0, capacity]; a slot below the new count that holds no entry gets a
    // default one, so that every counted slot holds an entry.
    void set_count(int32_t n)
    {
        n = n < 0 ? 0 : (n > capacity ? capacity : n);
        for (int32_t i = 0; i < n; ++i)
        {
            if (items[i] == nullptr)
                items[i] = new T();
        }
        count = n;
    }

    // Adopts array (a new[] array of new_capacity pointers, the first
    // new_count to new entries, the others null or entries) in place of the
    // list's own, which is freed with its entries. A null array leaves the
    // list empty.
    void attach(T** array, int32_t new_count, int32_t new_capacity)
    {
        if (array == items)
            return;
        release();
        if (array == nullptr || new_capacity < 1)
        {
            delete[] array;
            return;
        }
        items = array;
        capacity = new_capacity;
        set_count(new_count);
    }

    // n entries: surplus entries are freed and their slots cleared, missing
    // ones made with their defaults. Above the capacity the array is
    // replaced by one of exactly n slots. A negative n reads as 0.
    void resize(int32_t n)
    {
        n = n < 0 ? 0 : n;
        if (n > capacity)
            move_to_array(n);
        for (int32_t i = n; i < count; ++i)
        {
            delete items[i];
            items[i] = nullptr;
        }
        for (int32_t i = count; i < n; ++i)
            make_default_at(i);
        count = n;
    }

    // k default entries appended (k > 0) or the last -k freed (k < 0). When
    // count + k exceeds the capacity, the capacity becomes count + k + 10
    // first.
    void grow_by(int32_t k)
    {
        if (static_cast<int64_t>(count) + k > capacity)
            move_to_array(count + k + k_entry_list_growth);
        if (k >= 0)
        {
            for (int32_t i = 0; i < k; ++i)
                make_default_at(count++);
            return;
        }
        for (int32_t i = 0; i < -k && count > 0; ++i)
        {
            --count;
            delete items[count];
            items[count] = nullptr;
        }
    }

    // The first entry whose name equals the given one without regard to
    // case; -1 when none.
    int32_t index_of(const T& entry) const { return index_of(entry.name.text); }
    int32_t index_of(const char* name) const
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (items[i]->name.equals_nocase(name))
                return i;
        }
        return -1;
    }

  protected:
    // The growth of a full array.
    static constexpr int32_t k_entry_list_growth = 10;

    // Frees every entry and the array; count and capacity 0.
    void release()
    {
        for (int32_t i = 0; i < capacity; ++i)
            delete items[i];
        delete[] items;
        items = nullptr;
        count = 0;
        capacity = 0;
    }

    // The list becomes a deep copy of other's entries, with other's capacity.
    void copy_entries(const t_entry_pointer_list& other)
    {
        if (this == &other)
            return;
        release();
        if (other.capacity < 1)
            return;
        items = new T*[other.capacity]();
        capacity = other.capacity;
        for (int32_t i = 0; i < other.count; ++i)
            items[i] = new T(*other.items[i]);
        count = other.count;
    }

    // A copy of entry at the end; a full array grows by 10 first. The copy
    // is made before the array moves, since entry may be one of its own.
    T& push_copy(const T& entry)
    {
        T* copy = new T(entry);
        if (count >= capacity)
            move_to_array(capacity + k_entry_list_growth);
        delete items[count];
        items[count] = copy;
        return *items[count++];
    }

    // Room for n entries: a short array becomes one of exactly n slots.
    void reserve_exactly(int32_t n)
    {
        if (n > capacity)
            move_to_array(n);
    }

    // One "row" element per entry below node, in order.
    void write_rows(pugi::xml_node node) const
    {
        for (int32_t i = 0; i < count; ++i)
            items[i]->write_xml(node.append_child("row"));
    }

    // Drops the entries, then one default entry per "row" child of node,
    // each read from its row in document order.
    void read_rows(pugi::xml_node node)
    {
        resize(0);
        int32_t rows = 0;
        for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row"))
            ++rows;
        // kept: a list without rows reads as one blank entry, as the stored
        // catalogues have always read.
        resize(rows > 0 ? rows : 1);
        int32_t i = 0;
        for (pugi::xml_node row = node.child("row"); row; row = row.next_sibling("row"), ++i)
            items[i]->read_xml(row);
    }

    // round(n) on the entries in order up to the first that changed; true
    // when one did.
    bool round_first(bool (T::*round)(int64_t), int64_t n)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if ((items[i]->*round)(n))
                return true;
        }
        return false;
    }

  private:
    // Moves every slot into a new array of size slots (size > capacity).
    void move_to_array(int32_t size)
    {
        T** array = new T*[size]();
        for (int32_t i = 0; i < capacity; ++i)
            array[i] = items[i];
        delete[] items;
        items = array;
        capacity = size;
    }

    void make_default_at(int32_t i)
    {
        delete items[i];
        items[i] = new T();
    }
};

#endif
