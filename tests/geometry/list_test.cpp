/*
 * Checks a singly linked list that stores pointers to items it does not own, along with a cursor
 * that looks up nodes by index. The tests change a list, then compare the item addresses in order
 * and walk the nodes to see that head, tail and count still agree. The edges get most of the
 * attention: an emptied list, indexes out of range, a moved tail, self-assignment and nodes handed
 * from one list to another.
 */
#include "geometry/list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Walks the list and checks count, tail and the null end against the nodes.
void expect_consistent(const t_list& list)
{
    int32_t n = 0;
    // Stays null when the list has no nodes, so an empty list must have a null tail too.
    const t_list_node* last = nullptr;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
    {
        last = node;
        ++n;
    }
    EXPECT_EQ(n, list.count);
    EXPECT_EQ(last, list.tail);
    EXPECT_EQ(list.head == nullptr, list.count == 0);
}

// Gives the stored pointers, not the ints behind them, so comparisons are by identity and order.
std::vector<int*> items_of(const t_list& list)
{
    std::vector<int*> out;
    for (const t_list_node* node = list.head; node != nullptr; node = node->next)
        out.push_back(static_cast<int*>(t_list::item_of(node)));
    return out;
}

class ListTest : public ::testing::Test
{
  protected:
    // The lists hold the addresses of these members, which live as long as the test does.
    int a = 1, b = 2, c = 3, d = 4;

    void fill(t_list& list)
    {
        list.append(&a);
        list.append(&b);
        list.append(&c);
    }
};

TEST_F(ListTest, RemovingTheOnlyNodeEmptiesTheList)
{
    const struct
    {
        const char* why;
        std::function<void(t_list&)> remove;
    } cases[] = {
        {"remove_first", [](t_list& l) { l.remove_first(); }},
        {"remove_at(0)", [](t_list& l) { l.remove_at(0); }},
        {"remove_node of the head returns null",
         [](t_list& l) { EXPECT_EQ(l.remove_node(l.head, nullptr), nullptr); }},
    };
    for (const auto& cs : cases)
    {
        t_list list;
        list.append(&a);
        cs.remove(list);
        EXPECT_EQ(list.head, nullptr) << cs.why;
        EXPECT_EQ(list.tail, nullptr) << cs.why;
        EXPECT_EQ(list.count, 0) << cs.why;
        // Appending after the removal exposes a stale tail: a node linked behind the removed one
        // would never be reached from head.
        list.append(&b);
        EXPECT_EQ(list.first_item(), &b) << cs.why;
        expect_consistent(list);
    }
}

TEST_F(ListTest, RemoveAtLastMovesTailAndAppendLinksAfterIt)
{
    t_list list;
    fill(list);
    list.remove_at(2);
    EXPECT_EQ(list.last_item(), &b);
    list.append(&d);
    EXPECT_EQ(items_of(list), (std::vector<int*>{&a, &b, &d}));
    expect_consistent(list);

    // With three items the last index is 2, so 3 is the first one past the end.
    list.remove_at(3);
    list.remove_at(-1);
    EXPECT_EQ(list.count, 3) << "out-of-range indexes do nothing";
}

TEST_F(ListTest, IndexedAccessAtTheEnds)
{
    t_list empty;
    EXPECT_EQ(empty.item_at(0), nullptr);
    EXPECT_EQ(empty.first_item(), nullptr);
    EXPECT_EQ(empty.last_item(), nullptr);
    EXPECT_EQ(empty.remove_node(nullptr, nullptr), nullptr);
    empty.remove_first();
    EXPECT_EQ(empty.count, 0);

    t_list list;
    fill(list);
    EXPECT_EQ(list.item_at(-3), &a) << "a negative index reads the head's item";
    EXPECT_EQ(list.node_at(-3), nullptr) << "but gives no node";
    EXPECT_EQ(list.item_at(2), &c);
    EXPECT_EQ(list.item_at(3), nullptr);
    EXPECT_EQ(list.node_at(3), nullptr);
    EXPECT_EQ(t_list::item_of(nullptr), nullptr);

    // Writing follows reading: a negative index hits the head, so a becomes d, and an index past
    // the end is ignored.
    list.set_item_at(-1, &d);
    list.set_item_at(7, &d);
    EXPECT_EQ(items_of(list), (std::vector<int*>{&d, &b, &c}));
}

TEST_F(ListTest, RemoveNodeReturnsTheFollowerAndFixesTheTail)
{
    t_list list;
    fill(list);
    t_list_node* first = list.head;
    t_list_node* second = first->next;
    // The second argument is the node before the removed one, which becomes the new tail here.
    // Null stands for no predecessor, as with the head below.
    EXPECT_EQ(list.remove_node(list.tail, second), nullptr) << "removing the tail returns null";
    EXPECT_EQ(list.tail, second);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(list.remove_node(first, nullptr), second) << "removing the head returns its follower";
    EXPECT_EQ(list.head, second);
    expect_consistent(list);
}

TEST_F(ListTest, ClearLeavesItemsAlone)
{
    // Stored twice and cleared once: had the list freed its items, the read and the delete after
    // the block would touch freed memory.
    int* owned = new int(7);
    {
        t_list list;
        list.append(owned);
        list.append(owned);
        list.clear();
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.head, nullptr);
    }
    EXPECT_EQ(*owned, 7);
    delete owned;
}

TEST_F(ListTest, AssignAndAppendNodes)
{
    t_list source;
    fill(source);
    t_list copy;
    copy.append(&d);
    copy.assign(source);
    // Assigning a list to itself must not clear the nodes it is about to copy.
    copy.assign(copy);
    EXPECT_EQ(items_of(copy), items_of(source));
    expect_consistent(copy);

    t_list target;
    target.append(&d);
    target.append_nodes(&source);
    EXPECT_EQ(items_of(target), (std::vector<int*>{&d, &a, &b, &c}));
    expect_consistent(target);
    // The nodes changed owner: the source is left empty, so both lists free
    // their own nodes only.
    EXPECT_EQ(source.count, 0);
    EXPECT_EQ(source.head, nullptr);

    t_list empty;
    // An empty receiver has no tail to link behind, so its head must take over the first node.
    empty.append_nodes(&target);
    EXPECT_EQ(empty.count, 4);
    expect_consistent(empty);
}

TEST_F(ListTest, CursorReadsByRisingIndex)
{
    t_list list;
    fill(list);
    // One cursor serves all the reads, so its remembered position carries over. The sequence
    // repeats an index, steps back from 2 to 0, and reads 1 again after running off the end.
    // Unlike item_at, a negative index gives nothing.
    t_list_cursor cursor;
    const struct
    {
        int32_t index;
        int* expected;
    } reads[] = {{0, &a}, {1, &b}, {1, &b}, {2, &c}, {0, &a}, {2, &c}, {3, nullptr}, {1, &b}, {-1, nullptr}};
    for (const auto& r : reads)
        EXPECT_EQ(t_list::item_of(cursor.seek(list, r.index)), r.expected) << "index " << r.index;
}

} // namespace
