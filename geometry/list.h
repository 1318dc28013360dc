#ifndef ZARN_GEOMETRY_LIST_H
#define ZARN_GEOMETRY_LIST_H

#include <cstdint>

// A singly linked list of untyped item pointers. The list never owns its
// items: clearing or destroying it frees only its nodes, and the owner deletes
// the items itself. Not synchronised: one owner on one thread.

struct t_list_node
{
    void* item;
    t_list_node* next;
};

struct t_list
{
    t_list_node* head;
    t_list_node* tail;
    int32_t count;

    t_list();
    ~t_list();
    t_list(const t_list&) = delete;
    t_list& operator=(const t_list&) = delete;

    // Frees every node; the items are untouched.
    void clear();
    // Returns the new node, owned by the list.
    t_list_node* append(void* item);
    // Drops the head node (the item is neither returned nor freed).
    void remove_first();
    // Drops the node at 0 <= index < count; other indexes do nothing.
    void remove_at(int32_t index);
    // The head's item for index <= 0; null when empty or past the end.
    void* item_at(int32_t index) const;
    // Null for a negative index or past the end.
    t_list_node* node_at(int32_t index) const;
    void* first_item() const;
    void* last_item() const;
    static void* item_of(const t_list_node* node);
    // Deletes node, whose predecessor the caller names (ignored for the head;
    // a null predecessor of any other node does nothing). Returns the node that
    // followed it: null at the end, when the list became empty, or when empty.
    t_list_node* remove_node(t_list_node* node, t_list_node* predecessor);
    // Replaces the item at index (index <= 0: the head); nothing past the end.
    void set_item_at(int32_t index, void* item);
    // Makes this list hold other's items in order; nothing for self-assignment.
    void assign(const t_list& other);
    // Moves other's nodes after this tail; other is left empty.
    void append_nodes(t_list* other);
};

// Reading a list by rising index in constant steps: the owner keeps the last
// index asked for and its node beside the list, and resets the cursor whenever
// the list changes.
struct t_list_cursor
{
    int32_t index = -1;
    t_list_node* node = nullptr;

    void reset();
    // The node at index (null for a negative index or past the end).
    t_list_node* seek(const t_list& list, int32_t wanted);
};

#endif
