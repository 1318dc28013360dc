/*
 * Holds intervals as a singly linked list whose nodes come from a shared pool or, without one,
 * from the heap. The pool carves nodes out of growing chunks and recycles them through a free
 * list; its memory goes back only when the pool is destroyed, so a list must give up its nodes
 * before its pool goes. Insertions pass through LinkAfter, which keeps head, tail and count in
 * step, while the union relinks the nodes itself. Merging and union look only at neighbours and
 * therefore expect intervals ordered by start.
 */
#include "nesting/raster/interval_list.h"

struct TIntervalNodePool::TChunk
{
    TChunk* next;
    TIntervalNode* nodes;
};

namespace
{
const int32_t k_first_chunk_size = 64;
const int32_t k_largest_chunk_size = 4096;
} // namespace

TIntervalNodePool::TIntervalNodePool()
    : chunks(nullptr), free_nodes(nullptr), next_chunk_size(k_first_chunk_size)
{
}

TIntervalNodePool::~TIntervalNodePool()
{
    while (chunks)
    {
        TChunk* next = chunks->next;
        delete[] chunks->nodes;
        delete chunks;
        chunks = next;
    }
}

// Chunks grow from 64 nodes by doubling up to 4096 and stay at that size. A recycled node still
// carries its old contents, which NewNode clears.
TIntervalNode* TIntervalNodePool::Take()
{
    if (!free_nodes)
    {
        TChunk* chunk = new TChunk;
        chunk->nodes = new TIntervalNode[next_chunk_size];
        chunk->next = chunks;
        chunks = chunk;
        for (int32_t i = 0; i < next_chunk_size; i++)
        {
            chunk->nodes[i].next = i + 1 < next_chunk_size ? &chunk->nodes[i + 1] : nullptr;
        }
        free_nodes = chunk->nodes;
        if (next_chunk_size < k_largest_chunk_size)
            next_chunk_size *= 2;
    }
    TIntervalNode* node = free_nodes;
    free_nodes = node->next;
    return node;
}

void TIntervalNodePool::Give(TIntervalNode* node)
{
    node->next = free_nodes;
    free_nodes = node;
}

TIntervalList::TIntervalList() : head(nullptr), tail(nullptr), count(0), pool(nullptr) {}

// The copy starts without a pool, so its nodes come from the heap even when other draws from one.
TIntervalList::TIntervalList(const TIntervalList& other)
    : head(nullptr), tail(nullptr), count(0), pool(nullptr)
{
    for (const TIntervalNode* n = other.head; n; n = n->next)
        AppendCopy(n->interval);
}

// The list keeps its own pool; only the intervals are taken over.
TIntervalList& TIntervalList::operator=(const TIntervalList& other)
{
    if (this == &other)
        return *this;
    Destroy();
    for (const TIntervalNode* n = other.head; n; n = n->next)
        AppendCopy(n->interval);
    return *this;
}

TIntervalList::~TIntervalList()
{
    Destroy();
}

// Forgets the nodes without freeing them, so they must have been given back beforehand, as Destroy
// does.
void TIntervalList::Init()
{
    head = nullptr;
    tail = nullptr;
    count = 0;
}

// The pool decides here as it does in NewNode, so it must not change while the list holds nodes: a
// pooled node lies inside a chunk and cannot be deleted alone.
void TIntervalList::FreeNode(TIntervalNode* node)
{
    if (pool)
        pool->Give(node);
    else
        delete node;
}

TIntervalNode* TIntervalList::NewNode()
{
    TIntervalNode* node = pool ? pool->Take() : new TIntervalNode;
    node->next = nullptr;
    node->interval.start = 0;
    node->interval.end = 0;
    return node;
}

void TIntervalList::Destroy()
{
    TIntervalNode* n = head;
    while (n)
    {
        TIntervalNode* next = n->next;
        FreeNode(n);
        n = next;
    }
    Init();
}

void TIntervalList::RemoveAll()
{
    while (count > 0)
        RemoveAt(0);
}

// A null prev puts the node at the front, which also covers appending to an empty list, where tail
// is null.
void TIntervalList::LinkAfter(TIntervalNode* prev, TIntervalNode* node)
{
    if (prev)
    {
        node->next = prev->next;
        prev->next = node;
    }
    else
    {
        node->next = head;
        head = node;
    }
    if (!node->next)
        tail = node;
    count++;
}

TIntervalNode* TIntervalList::Append(int32_t start, int32_t end)
{
    TIntervalNode* node = NewNode();
    node->interval.start = start;
    node->interval.end = end;
    LinkAfter(tail, node);
    return node;
}

TIntervalNode* TIntervalList::AppendCopy(const TInterval& value)
{
    return Append(value.start, value.end);
}

void TIntervalList::AppendNode(TIntervalNode* node)
{
    node->next = nullptr;
    LinkAfter(tail, node);
}

void TIntervalList::InsertNodeAt(int32_t index, TIntervalNode* node)
{
    if (index >= count)
    {
        AppendNode(node);
        return;
    }
    // Ends on the node before the wanted place: for index 2 prev becomes the first node, then the
    // second. For index 0 it stays null and the node goes to the front.
    TIntervalNode* prev = nullptr;
    for (int32_t i = 0; i < index; i++)
        prev = prev ? prev->next : head;
    LinkAfter(prev, node);
}

void TIntervalList::InsertAt(int32_t index, const TInterval& value, int32_t shift)
{
    TIntervalNode* node = NewNode();
    node->interval.start = value.start + shift;
    node->interval.end = value.end + shift;
    InsertNodeAt(index, node);
}

void TIntervalList::RemoveAt(int32_t index)
{
    if (index < 0 || index >= count)
        return;
    TIntervalNode* prev = nullptr;
    TIntervalNode* n = head;
    for (int32_t i = 0; i < index; i++)
    {
        prev = n;
        n = n->next;
    }
    if (prev)
        prev->next = n->next;
    else
        head = n->next;
    // Removing the only node leaves prev null, so head and tail both become null.
    if (n == tail)
        tail = prev;
    count--;
    FreeNode(n);
}

void TIntervalList::SetAt(int32_t index, const TInterval& value)
{
    TIntervalNode* n = head;
    for (int32_t i = 1; n && i <= index; i++)
        n = n->next;
    if (n)
        n->interval = value;
}

// Ends are inclusive for touching: 1..3 and 3..5 become 1..5, while 1..3 and 4..5 stay apart.
// After a merge n stays where it is, so it can absorb several followers in turn.
void TIntervalList::MergeTouching()
{
    TIntervalNode* n = head;
    while (n && n->next)
    {
        TIntervalNode* m = n->next;
        if (n->interval.end >= m->interval.start)
        {
            if (m->interval.end > n->interval.end)
                n->interval.end = m->interval.end;
            n->next = m->next;
            if (m == tail)
                tail = n;
            count--;
            FreeNode(m);
        }
        else
        {
            n = m;
        }
    }
}

void TIntervalList::UnionShifted(const TIntervalList& source, int32_t shift)
{
    if (&source == this)
    {
        // The sweep relinks and frees this list's nodes, so it cannot read its source from them at
        // the same time.
        TIntervalList copy(source);
        UnionShifted(copy, shift);
        return;
    }
    // One sweep over both lists in the order of their starts (this list's
    // interval first on equal starts), merging each interval into the last
    // one kept when they touch or overlap: the ordered union followed by
    // MergeTouching, built from this list's own nodes where they survive.
    TIntervalNode* a = head;
    const TIntervalNode* b = source.head;
    head = nullptr;
    tail = nullptr;
    count = 0;
    while (a || b)
    {
        TIntervalNode* own = nullptr;
        TInterval value;
        // With 0..2 and 8..9 here and 1..4 in source at shift 1, the source interval becomes 2..5,
        // extends 0..2 to 0..5, and 8..9 stays separate.
        if (a && (!b || a->interval.start <= b->interval.start + shift))
        {
            own = a;
            value = a->interval;
            // Steps on before the node is freed or its next pointer is cleared below.
            a = a->next;
        }
        else
        {
            value.start = b->interval.start + shift;
            value.end = b->interval.end + shift;
            b = b->next;
        }
        if (tail && tail->interval.end >= value.start)
        {
            // The longer end is kept, so an interval lying inside the last one changes nothing.
            if (value.end > tail->interval.end)
                tail->interval.end = value.end;
            if (own)
                FreeNode(own);
            continue;
        }
        TIntervalNode* node = own ? own : NewNode();
        node->interval = value;
        node->next = nullptr;
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
        count++;
    }
}

// Only the first interval of source is checked against the tail; the others are appended as they
// stand, so source should already be ordered and merged.
void TIntervalList::AppendShifted(const TIntervalList& source, int32_t shift)
{
    if (&source == this)
    {
        // Without the copy the loop would walk the nodes it is appending and never reach the end.
        TIntervalList copy(source);
        AppendShifted(copy, shift);
        return;
    }
    const TIntervalNode* b = source.head;
    if (!b)
        return;
    if (tail && tail->interval.end >= b->interval.start + shift)
    {
        tail->interval.end = b->interval.end + shift;
        b = b->next;
    }
    for (; b; b = b->next)
        Append(b->interval.start + shift, b->interval.end + shift);
}
