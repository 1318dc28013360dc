/*
 * Folds layouts into one running hash. The int32_t and double overloads of add turn their value
 * into 64 bits and pass it to the uint64_t one, which alone changes the hash. The two layout
 * functions walk sheets, pieces and cuts in stored order, so the same pieces listed in another
 * order give another digest.
 */
#include "bench/zarn/layout_digest.h"

#include <cstdio>
#include <cstring>

void t_layout_digest::add(uint64_t value)
{
    // Shifting takes the low byte first on any machine, so the digest does not depend on byte
    // order.
    for (int byte = 0; byte < 8; ++byte)
    {
        hash_ ^= (value >> (8 * byte)) & 0xffU;
        hash_ *= 1099511628211ULL;
    }
}

void t_layout_digest::add(int32_t value)
{
    // Widening keeps the sign: -1 goes in as eight 0xff bytes.
    add(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

void t_layout_digest::add(double value)
{
    // Comparing bits means 0.0 and -0.0 count as different.
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    add(bits);
}

std::string t_layout_digest::text() const
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash_));
    return buffer;
}

namespace
{

void add_ring(t_layout_digest& digest, const t_ring& ring)
{
    // The point count goes in before the points, so moving a point from one ring to the next
    // changes the digest.
    digest.add(static_cast<int32_t>(ring.size()));
    for (const t_point& p : ring)
    {
        digest.add(p.x);
        digest.add(p.y);
    }
}

} // namespace

std::string nest_layout_digest(const t_nest_bench_result& result)
{
    t_layout_digest digest;
    digest.add(static_cast<int32_t>(result.layout.sheets.size()));
    for (const TCheckSheet& sheet : result.layout.sheets)
    {
        digest.add(sheet.stock);
        digest.add(static_cast<int32_t>(sheet.pieces.size()));
        for (const TCheckPiece& piece : sheet.pieces)
        {
            digest.add(piece.part);
            add_ring(digest, piece.outline);
            for (const t_ring& hole : piece.holes)
                add_ring(digest, hole);
        }
    }
    return digest.text();
}

void add_rect_layouts(t_layout_digest& digest, const std::vector<t_rect_out_layout>& layouts)
{
    // Adds to the caller's digest without resetting it, so the layouts of several runs can share
    // one.
    digest.add(static_cast<int32_t>(layouts.size()));
    for (const t_rect_out_layout& layout : layouts)
    {
        digest.add(layout.length);
        digest.add(layout.width);
        digest.add(static_cast<int32_t>(layout.pieces.size()));
        for (const t_rect_out_piece& p : layout.pieces)
        {
            // A braced list needs one element type, hence the cast of rotated.
            for (int32_t v : {p.x1, p.y1, p.x2, p.y2, static_cast<int32_t>(p.rotated), p.part})
                digest.add(v);
        }
        digest.add(static_cast<int32_t>(layout.cuts.size()));
        for (const t_rect_out_cut& c : layout.cuts)
        {
            for (int32_t v : {c.x1, c.y1, c.x2, c.y2, c.thickness, c.stage})
                digest.add(v);
        }
    }
}
