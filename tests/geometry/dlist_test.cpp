/*
 * Exercises a doubly linked list of untyped item pointers, both open and closed into a ring. Two
 * helpers read its public head, tail and count: one checks the links, the other collects the items
 * for comparison with an expected vector. Items are addresses of ints in the fixture, so equality
 * means the same pointer, not the same value.
 */
#include "geometry/dlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Checks count, tail and both link directions of an open list.
void expect_consistent(const t_dlist& list)
{
    // The walk stops at a null next, so it must not be given a closed ring.
    int32_t n = 0;
    const t_dlist_node* prev = nullptr;
    for (const t_dlist_node* node = list.head; node != nullptr; node = node->next)
    {
        EXPECT_EQ(node->prev, prev);
        prev = node;
        ++n;
    }
    EXPECT_EQ(n, list.count);
    // prev is now the last node reached, or null for an empty list, so one comparison covers both.
    EXPECT_EQ(prev, list.tail);
}

std::vector<int*> items_of(const t_dlist& list)
{
    std::vector<int*> out;
    const t_dlist_node* node = list.head;
    // Bounded by count instead of a null next, so it would end on a ring too.
    for (int32_t i = 0; i < list.count; ++i, node = node->next)
        out.push_back(static_cast<int*>(t_dlist::item_of(node)));
    return out;
}

class DListTest : public ::testing::Test
{
  protected:
    int a = 1, b = 2, c = 3, d = 4;
};

TEST_F(DListTest, InsertAtLinksBothWaysAndAppendsAtTheCount)
{
    t_dlist list;
    list.insert_at(0, &b);
    list.insert_at(1, &d); // index == count appends
    list.insert_at(0, &a);
    list.insert_at(2, &c);
    EXPECT_EQ(items_of(list), (std::vector<int*>{&a, &b, &c, &d}));
    expect_consistent(list);
    // Index -1 gives the first item, whereas 4, one past the last, gives null.
    EXPECT_EQ(list.item_at(-1), &a);
    EXPECT_EQ(list.item_at(4), nullptr);
    EXPECT_EQ(t_dlist::next_item(list.head), &b);
    EXPECT_EQ(t_dlist::prev_item(list.head), nullptr);
    EXPECT_EQ(t_dlist::next_item(list.tail), nullptr);
    EXPECT_EQ(t_dlist::next_item(nullptr), nullptr);
}

TEST_F(DListTest, RemoveKeepsLinksAndEnds)
{
    t_dlist list;
    for (int* p : {&a, &b, &c, &d})
        list.append(p);
    list.remove_at(1);
    // Index 9 lies beyond the three remaining items and must change nothing.
    list.remove_at(9);
    EXPECT_EQ(items_of(list), (std::vector<int*>{&a, &c, &d}));
    expect_consistent(list);

    EXPECT_EQ(list.remove_node(list.tail), nullptr) << "removing the tail returns null";
    EXPECT_EQ(t_dlist::item_of(list.tail), &c);
    t_dlist_node* second = list.head->next;
    EXPECT_EQ(list.remove_node(list.head), second) << "removing the head returns the new head";
    expect_consistent(list);
    list.remove_first();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.remove_node(nullptr), nullptr);
    list.remove_first();
    EXPECT_EQ(list.count, 0);
}

TEST_F(DListTest, RingWalksAroundAndShrinksToEmpty)
{
    t_dlist list;
    for (int* p : {&a, &b, &c})
        list.append(p);
    list.close_ring();
    EXPECT_EQ(list.tail->next, list.head);
    EXPECT_EQ(list.head->prev, list.tail);
    EXPECT_EQ(list.next_item_cyclic(list.tail), &a);
    EXPECT_EQ(list.prev_item_cyclic(list.head), &c);
    EXPECT_EQ(list.next_item_cyclic(nullptr), nullptr);

    // The comparison takes its operands by reference, so list.head is read after the removal and
    // means the new head, the node of b.
    EXPECT_EQ(list.remove_node_from_ring(list.head), list.head);
    EXPECT_EQ(list.first_item(), &b);
    EXPECT_EQ(list.tail->next, list.head) << "the ring stays closed";
    EXPECT_EQ(list.remove_node_from_ring(list.tail), list.head);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.remove_node_from_ring(list.head), nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
}

TEST_F(DListTest, ClearFreesAClosedRing)
{
    // Regression: walking a ring to a null next never ends.
    t_dlist list;
    for (int* p : {&a, &b, &c})
        list.append(p);
    list.close_ring();
    list.clear();
    EXPECT_EQ(list.count, 0);
    list.append(&d);
    list.close_ring();
} // the destructor frees the one-node ring

TEST_F(DListTest, CopyAndInit)
{
    t_dlist list;
    for (int* p : {&a, &b})
        list.append(p);
    t_dlist copy(list);
    EXPECT_EQ(items_of(copy), items_of(list));
    EXPECT_NE(copy.head, list.head);
    expect_consistent(copy);

    t_dlist taker;
    taker.head = copy.head;
    taker.tail = copy.tail;
    taker.count = copy.count;
    // taker now holds the nodes, so init() has to forget them without freeing; otherwise two
    // destructors would release the same chain.
    copy.init();
    EXPECT_EQ(copy.count, 0);
    EXPECT_EQ(copy.head, nullptr);
    EXPECT_EQ(t_dlist::node_of(taker.head), taker.head);
}

} // namespace
