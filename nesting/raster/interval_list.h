#ifndef ZARN_NESTING_INTERVAL_LIST_H
#define ZARN_NESTING_INTERVAL_LIST_H

#include <cstdint>

// One occupied x-range of a raster row, both ends inclusive, in grid x units.
struct TInterval
{
    int32_t start;
    int32_t end;
};

struct TIntervalNode
{
    TIntervalNode* next;
    TInterval interval;
};

// A free list of interval nodes, carved from chunks that the pool owns. A raster
// grid owns one and lends it to its rows, so that emptying and refilling rows
// (working copies, stamping placed parts) reuses nodes instead of allocating.
// Not copyable; one thread at a time.
class TIntervalNodePool
{
  public:
    TIntervalNodePool();
    ~TIntervalNodePool();
    TIntervalNodePool(const TIntervalNodePool&) = delete;
    TIntervalNodePool& operator=(const TIntervalNodePool&) = delete;

    // A node from the free list (a new chunk when it is empty); next and
    // interval are left for the caller to set.
    TIntervalNode* Take();
    // Returns a node taken from this pool.
    void Give(TIntervalNode* node);

  private:
    struct TChunk;
    TChunk* chunks;
    TIntervalNode* free_nodes;
    int32_t next_chunk_size;
};

// An ordered run list of one raster row: a singly linked list of intervals
// that owns its nodes. head, tail and count all zero is the empty list. With a
// pool, nodes come from and go back to it (the pool must outlive the list's
// nodes); without one they come from the general allocator.
class TIntervalList
{
  public:
    TIntervalNode* head;
    TIntervalNode* tail;
    int32_t count;
    TIntervalNodePool* pool;

    TIntervalList();
    // Appends copies of other's intervals; the copy has no pool.
    TIntervalList(const TIntervalList& other);
    // Empties this list, then appends copies of other's intervals; keeps this list's pool.
    TIntervalList& operator=(const TIntervalList& other);
    ~TIntervalList();

    // head = tail = null, count = 0; frees nothing.
    void Init();
    // Frees every node; the list is empty afterwards.
    void Destroy();
    // Removes the head node until the list is empty.
    void RemoveAll();

    // A node from this list's pool (or the allocator) for AppendNode and InsertNodeAt.
    TIntervalNode* NewNode();

    TIntervalNode* Append(int32_t start, int32_t end);
    TIntervalNode* AppendCopy(const TInterval& value);
    // Links a node made by NewNode of this list after the tail; the list owns it.
    void AppendNode(TIntervalNode* node);
    // A new node holding value moved by shift takes position index (0 = new
    // head); at or past the end it is appended.
    void InsertAt(int32_t index, const TInterval& value, int32_t shift);
    // As InsertAt for a node made by NewNode of this list, without shift.
    void InsertNodeAt(int32_t index, TIntervalNode* node);
    // Unlinks and frees the node at index; out-of-range indices change nothing.
    void RemoveAt(int32_t index);
    // Overwrites the value at index (below 1 means the head); nothing past the end.
    void SetAt(int32_t index, const TInterval& value);

    // Merges neighbours that touch or overlap (a.end >= b.start) in a list
    // ordered by start; a gap of one unit keeps two intervals apart.
    void MergeTouching();
    // this := this united with source moved right by shift, then merged. On
    // equal starts this list's interval comes first.
    void UnionShifted(const TIntervalList& source, int32_t shift);
    // Appends source moved right by shift; the caller guarantees that it starts
    // at or right of this list's last end. A shifted head that meets the tail
    // joins it.
    void AppendShifted(const TIntervalList& source, int32_t shift);

  private:
    void FreeNode(TIntervalNode* node);
    // Links node after prev (prev null: as the new head).
    void LinkAfter(TIntervalNode* prev, TIntervalNode* node);
};

#endif
