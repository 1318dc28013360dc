#ifndef ZARN_GEOMETRY_DLIST_H
#define ZARN_GEOMETRY_DLIST_H

#include <cstdint>

// A doubly linked list of untyped item pointers that can be closed into a ring
// (the head's prev the tail, the tail's next the head). Like t_list it never
// owns its items. Not synchronised: one owner on one thread.

struct t_dlist_node
{
    void* item;
    t_dlist_node* next;
    t_dlist_node* prev;
};

struct t_dlist
{
    t_dlist_node* head;
    t_dlist_node* tail;
    int32_t count;

    t_dlist();
    // Appends every item of other in order.
    t_dlist(const t_dlist& other);
    t_dlist& operator=(const t_dlist&) = delete;
    ~t_dlist();

    // Forgets the nodes without freeing them (after another list took them over).
    void init();
    // Frees every node, also of a closed ring; the items are untouched.
    void clear();
    t_dlist_node* append(void* item);
    // Inserts before the node at index (index <= 0: new head); index >= count appends.
    void insert_at(int32_t index, void* item);
    void remove_first();
    // Drops the node at 0 <= index < count; other indexes do nothing.
    void remove_at(int32_t index);
    // The head for index <= 0; null when empty or past the end.
    void* item_at(int32_t index) const;
    t_dlist_node* node_at(int32_t index) const;
    static void* item_of(const t_dlist_node* node);
    void* first_item() const;
    // The neighbour's item, null when there is none or node is null.
    static void* next_item(const t_dlist_node* node);
    static void* prev_item(const t_dlist_node* node);
    // The neighbour's item, wrapping from the tail to the head and back.
    void* next_item_cyclic(const t_dlist_node* node) const;
    void* prev_item_cyclic(const t_dlist_node* node) const;
    void close_ring();
    // Open list: deletes node; returns the node that followed it (null at the tail).
    t_dlist_node* remove_node(t_dlist_node* node);
    // Closed ring: deletes node and returns the head (null once the ring is empty).
    t_dlist_node* remove_node_from_ring(t_dlist_node* node);
    static t_dlist_node* node_of(t_dlist_node* node);
};

#endif
