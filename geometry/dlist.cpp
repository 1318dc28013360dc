/*
 * Keeps a chain of heap nodes reachable from both ends, with head, tail and count held in step.
 * Positions are found by walking from the head, so access by index takes linear time. A list
 * begins open, with null outer links; close_ring joins the ends, and from then on nodes are taken
 * out with remove_node_from_ring, because remove_node treats the ends as open. The list allocates
 * and frees the nodes, while the item pointers are merely carried.
 */
#include "geometry/dlist.h"

t_dlist::t_dlist() : head(nullptr), tail(nullptr), count(0) {}

// The count bounds the walk, so copying a closed ring stops after one round; the copy itself is an
// open list that shares the item pointers.
t_dlist::t_dlist(const t_dlist& other) : t_dlist()
{
    const t_dlist_node* node = other.head;
    for (int32_t i = 0; i < other.count && node != nullptr; ++i, node = node->next)
        append(node->item);
}

t_dlist::~t_dlist()
{
    clear();
}

// Nodes still linked here must already have another owner, since this list can no longer reach
// them afterwards.
void t_dlist::init()
{
    head = nullptr;
    tail = nullptr;
    count = 0;
}

void t_dlist::clear()
{
    // A closed ring has no null next: stop at the tail.
    t_dlist_node* node = head;
    while (node != nullptr)
    {
        t_dlist_node* next = node == tail ? nullptr : node->next;
        delete node;
        node = next;
    }
    init();
}

t_dlist_node* t_dlist::append(void* item)
{
    t_dlist_node* node = new t_dlist_node{item, nullptr, tail};
    if (tail == nullptr)
        head = node;
    else
        tail->next = node;
    tail = node;
    ++count;
    return node;
}

void t_dlist::insert_at(int32_t index, void* item)
{
    if (index >= count)
    {
        append(item);
        return;
    }
    if (index <= 0)
    {
        t_dlist_node* node = new t_dlist_node{item, head, nullptr};
        head->prev = node;
        head = node;
    }
    else
    {
        // Here 0 < index < count, so the node before the gap exists and has a successor to relink.
        t_dlist_node* before = node_at(index - 1);
        t_dlist_node* node = new t_dlist_node{item, before->next, before};
        before->next->prev = node;
        before->next = node;
    }
    ++count;
}

void t_dlist::remove_first()
{
    if (head == nullptr)
        return;
    t_dlist_node* old = head;
    if (old == tail)
    {
        head = nullptr;
        tail = nullptr;
    }
    else
    {
        head = old->next;
        head->prev = nullptr;
    }
    delete old;
    --count;
}

void t_dlist::remove_at(int32_t index)
{
    if (index < 0 || index >= count)
        return;
    remove_node(node_at(index));
}

void* t_dlist::item_at(int32_t index) const
{
    return item_of(node_at(index));
}

t_dlist_node* t_dlist::node_at(int32_t index) const
{
    if (index >= count)
        return nullptr;
    t_dlist_node* node = head;
    for (int32_t i = 0; i < index && node != nullptr; ++i)
        node = node->next;
    return node;
}

void* t_dlist::item_of(const t_dlist_node* node)
{
    return node == nullptr ? nullptr : node->item;
}

void* t_dlist::first_item() const
{
    return item_of(head);
}

void* t_dlist::next_item(const t_dlist_node* node)
{
    return node == nullptr ? nullptr : item_of(node->next);
}

void* t_dlist::prev_item(const t_dlist_node* node)
{
    return node == nullptr ? nullptr : item_of(node->prev);
}

void* t_dlist::next_item_cyclic(const t_dlist_node* node) const
{
    if (node == nullptr)
        return nullptr;
    // Comparing with the tail instead of testing for a null link makes the wrap work for open
    // lists and closed rings alike.
    return item_of(node == tail ? head : node->next);
}

void* t_dlist::prev_item_cyclic(const t_dlist_node* node) const
{
    if (node == nullptr)
        return nullptr;
    return item_of(node == head ? tail : node->prev);
}

void t_dlist::close_ring()
{
    if (head == nullptr)
        return;
    head->prev = tail;
    tail->next = head;
}

t_dlist_node* t_dlist::remove_node(t_dlist_node* node)
{
    if (head == nullptr || node == nullptr)
        return nullptr;
    // The outer links count as null whatever they hold, so removing the only node leaves both head
    // and tail null.
    t_dlist_node* next = node == tail ? nullptr : node->next;
    t_dlist_node* prev = node == head ? nullptr : node->prev;
    if (prev == nullptr)
        head = next;
    else
        prev->next = next;
    if (next == nullptr)
        tail = prev;
    else
        next->prev = prev;
    delete node;
    --count;
    return next;
}

t_dlist_node* t_dlist::remove_node_from_ring(t_dlist_node* node)
{
    if (head == nullptr || node == nullptr)
        return nullptr;
    if (count < 2)
    {
        delete node;
        init();
        return nullptr;
    }
    // The ring must be closed, as both neighbours are used without null tests. From A, B, removing
    // A leaves B as head and tail, linked to itself.
    if (node == head)
        head = node->next;
    if (node == tail)
        tail = node->prev;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    delete node;
    --count;
    return head;
}

t_dlist_node* t_dlist::node_of(t_dlist_node* node)
{
    return node;
}
