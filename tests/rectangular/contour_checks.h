/*
 * Judges a finished layout against the demand it was made from, and builds the demand pieces that
 * such layouts are tried with. The check goes over the placed pieces first, comparing each with
 * the area, its demand record and the pieces after it, then over the free rectangles in much the
 * same way. It returns at the first fault with a message naming the entries concerned, so one call
 * reports one fault. An empty layout passes.
 */
#ifndef ZARN_TESTS_RECTANGULAR_CONTOUR_CHECKS_H
#define ZARN_TESTS_RECTANGULAR_CONTOUR_CHECKS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/sheet_layout.h"

// Validity checks of contour-type layouts: every piece and free rectangle lies in
// the area x in [x_lo, x_hi], y in [y_lo, y_hi]; pieces keep a gap of at least
// gap from each other (open rectangles grown by gap do not overlap); free
// rectangles overlap neither a piece nor each other; every placed piece has the
// extents of its demand record (turned when its rotated byte says so).
inline ::testing::AssertionResult ContourLayoutIsValid(const TSheetLayout& layout, int32_t x_lo, int32_t y_lo,
                                                       int32_t x_hi, int32_t y_hi, int32_t gap,
                                                       const TRectDemandPiece* pieces, int32_t n)
{
    // Bounds are open, so intervals that only touch do not overlap. With gap 4, a piece ending at
    // x = 300 and one starting at 304 pass, since 304 < 304 is false; a start at 303 fails if the
    // y-extents are too close as well. The 64-bit parameters leave room for x2 + gap.
    auto overlap = [](int64_t a1, int64_t a2, int64_t b1, int64_t b2) { return a1 < b2 && b1 < a2; };
    for (int32_t i = 0; i < layout.num_pieces; ++i)
    {
        const TPlacedPiece& p = layout.pieces[i];
        if (p.x1 < x_lo || p.y1 < y_lo || p.x2 > x_hi || p.y2 > y_hi || p.x2 - p.x1 != p.length ||
            p.y2 - p.y1 != p.width || p.length < 1 || p.width < 1)
            return ::testing::AssertionFailure() << "piece " << i << " out of the area or malformed";
        bool known = false;
        for (int32_t k = 0; k < n; ++k)
        {
            // The record is found by its index field, not by its place in the array, so the demand
            // may come in another order than its indices.
            if (pieces[k].index != p.index)
                continue;
            known = true;
            // Two turns cancel out: rotated 1 with pre_rotated 1 sums to 2, and the record's
            // length must lie along x. An odd sum swaps the two extents.
            const bool turned = (p.rotated + pieces[k].pre_rotated) % 2 == 1;
            const int32_t along = turned ? pieces[k].width : pieces[k].length;
            const int32_t across = turned ? pieces[k].length : pieces[k].width;
            if (p.length != along || p.width != across)
                return ::testing::AssertionFailure()
                       << "piece " << i << " has extents unlike its demand record";
        }
        if (!known)
            return ::testing::AssertionFailure() << "piece " << i << " has an unknown index " << p.index;
        for (int32_t j = i + 1; j < layout.num_pieces; ++j)
        {
            const TPlacedPiece& q = layout.pieces[j];
            if (q.index == p.index)
                return ::testing::AssertionFailure()
                       << "pieces " << i << " and " << j << " are one demand piece";
            if (overlap(p.x1, static_cast<int64_t>(p.x2) + gap, q.x1, static_cast<int64_t>(q.x2) + gap) &&
                overlap(p.y1, static_cast<int64_t>(p.y2) + gap, q.y1, static_cast<int64_t>(q.y2) + gap))
                return ::testing::AssertionFailure()
                       << "pieces " << i << " and " << j << " closer than " << gap;
        }
    }
    for (int32_t i = 0; i < layout.num_wastes; ++i)
    {
        const TWasteRect& w = layout.wastes[i];
        if (w.x1 < x_lo || w.y1 < y_lo || w.x2 > x_hi || w.y2 > y_hi || w.x2 - w.x1 != w.length ||
            w.y2 - w.y1 != w.width || w.length < 1 || w.width < 1)
            return ::testing::AssertionFailure() << "free rectangle " << i << " out of the area or malformed";
        for (int32_t j = 0; j < layout.num_pieces; ++j)
        {
            const TPlacedPiece& p = layout.pieces[j];
            // No gap is asked for here: a free rectangle may touch a piece.
            if (overlap(w.x1, w.x2, p.x1, p.x2) && overlap(w.y1, w.y2, p.y1, p.y2))
                return ::testing::AssertionFailure() << "free rectangle " << i << " overlaps piece " << j;
        }
        for (int32_t j = i + 1; j < layout.num_wastes; ++j)
        {
            const TWasteRect& v = layout.wastes[j];
            if (overlap(w.x1, w.x2, v.x1, v.x2) && overlap(w.y1, w.y2, v.y1, v.y2))
                return ::testing::AssertionFailure() << "free rectangles " << i << " and " << j << " overlap";
        }
    }
    return ::testing::AssertionSuccess();
}

// A demand piece with its own index.
inline TRectDemandPiece ContourPiece(int32_t index, int32_t length, int32_t width, uint8_t allow_rotation)
{
    TRectDemandPiece piece;
    piece.index = index;
    // Kept different from the index (index 3 has id 1003), so that one cannot stand in for the
    // other unnoticed.
    piece.id = 1000 + static_cast<uint64_t>(index);
    piece.length = length;
    piece.width = width;
    piece.allow_rotation = allow_rotation;
    piece.pre_rotated = 0;
    piece.fit_count = 1;
    return piece;
}

#endif
