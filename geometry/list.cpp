/*
 * Implements a singly linked list of borrowed pointers and a cursor for reading it by rising
 * index. head, tail and count change together: an empty list has both ends null and count 0, and
 * otherwise tail stays on the last node so that append needs no walk. Access by index walks from
 * head; the cursor saves that walk for the next index, but holds a bare node pointer that dangles
 * if its owner does not reset it after a removal.
 */
#include "geometry/list.h"

t_list::t_list() : head(nullptr), tail(nullptr), count(0) {}

t_list::~t_list()
{
    clear();
}

void t_list::clear()
{
    t_list_node* node = head;
    while (node != nullptr)
    {
        // Read before the delete, since the node is gone afterwards.
        t_list_node* next = node->next;
        delete node;
        node = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
}

t_list_node* t_list::append(void* item)
{
    t_list_node* node = new t_list_node{item, nullptr};
    if (tail == nullptr)
        head = node;
    else
        tail->next = node;
    tail = node;
    ++count;
    return node;
}

void t_list::remove_first()
{
    if (head == nullptr)
        return;
    t_list_node* old = head;
    head = old->next;
    // Otherwise tail would point at the deleted node and the next append would write through it.
    if (head == nullptr)
        tail = nullptr;
    delete old;
    --count;
}

void t_list::remove_at(int32_t index)
{
    if (index < 0 || index >= count)
        return;
    if (index == 0)
    {
        remove_first();
        return;
    }
    // Nodes have no back link, so unlinking needs the node before; the range check above ensures
    // that it exists.
    t_list_node* predecessor = node_at(index - 1);
    t_list_node* node = predecessor->next;
    predecessor->next = node->next;
    if (node == tail)
        tail = predecessor;
    delete node;
    --count;
}

void* t_list::item_at(int32_t index) const
{
    if (head == nullptr)
        return nullptr;
    if (index <= 0)
        return head->item;
    return item_of(node_at(index));
}

t_list_node* t_list::node_at(int32_t index) const
{
    if (index < 0)
        return nullptr;
    t_list_node* node = head;
    for (int32_t i = 0; i < index && node != nullptr; ++i)
        node = node->next;
    return node;
}

void* t_list::first_item() const
{
    return head == nullptr ? nullptr : head->item;
}

void* t_list::last_item() const
{
    return tail == nullptr ? nullptr : tail->item;
}

void* t_list::item_of(const t_list_node* node)
{
    return node == nullptr ? nullptr : node->item;
}

// Lets a caller delete while walking, without a search: keep the predecessor and go on from the
// returned node.
t_list_node* t_list::remove_node(t_list_node* node, t_list_node* predecessor)
{
    if (head == nullptr || node == nullptr)
        return nullptr;
    t_list_node* next = node->next;
    const bool was_head = node == head;
    if (was_head)
    {
        head = next;
    }
    else
    {
        // A wrong predecessor leaves the list unchanged; the null returned then looks the same as
        // reaching the end.
        if (predecessor == nullptr || predecessor->next != node)
            return nullptr;
        predecessor->next = next;
    }
    if (node == tail)
        tail = was_head ? nullptr : predecessor;
    delete node;
    --count;
    return next;
}

void t_list::set_item_at(int32_t index, void* item)
{
    t_list_node* node = node_at(index < 0 ? 0 : index);
    if (node != nullptr)
        node->item = item;
}

void t_list::assign(const t_list& other)
{
    // clear would free the nodes about to be read.
    if (&other == this)
        return;
    clear();
    for (const t_list_node* node = other.head; node != nullptr; node = node->next)
        append(node->item);
}

void t_list::append_nodes(t_list* other)
{
    if (other == nullptr || other == this || other->head == nullptr)
        return;
    if (tail == nullptr)
        head = other->head;
    else
        tail->next = other->head;
    tail = other->tail;
    count += other->count;
    // The nodes now belong to this list; without emptying other, both destructors would free them.
    other->head = nullptr;
    other->tail = nullptr;
    other->count = 0;
}

void t_list_cursor::reset()
{
    index = -1;
    node = nullptr;
}

// After index 4, asking for 4 returns the kept node and 5 takes one step, while 2 or 6 walks from
// the head.
t_list_node* t_list_cursor::seek(const t_list& list, int32_t wanted)
{
    if (index >= 0 && wanted == index)
        return node;
    if (index >= 0 && wanted == index + 1 && node != nullptr)
        node = node->next;
    else
        node = list.node_at(wanted);
    // A miss stores -1, so the next call walks from the head again.
    index = node == nullptr ? -1 : wanted;
    return node;
}
