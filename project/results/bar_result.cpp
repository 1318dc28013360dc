/*
 * Implements the in-memory side of a cutting pattern: deep copying, comparison, conversion to a
 * stock item and the one-line text. The copy constructor goes through the assignment, which
 * replaces the owned piece block. equals and pattern_text use different tests for like pieces, so
 * a change to one does not carry over to the other.
 */
#include "project/results/bar_result.h"

#include "geometry/tolerance.h"
#include "project/job/item_kind.h"
#include "project/record_block.h"
#include "project/job/stock_item.h"

namespace
{
const double k_bar_tolerance = 1e-6;
const double k_square_cut = 90.0;
} // namespace

t_bar_result::t_bar_result()
    : pieces(nullptr), num_pieces(0), quantity(0), accepted(0), solution_cost(0.0), bar_price(0.0),
      priority(0), stock_index(-1), id(-1), bar_number(-1)
{
}

// The default constructor runs first because the assignment frees the old pieces, which must be
// null by then and not an uninitialised pointer.
t_bar_result::t_bar_result(const t_bar_result& other) : t_bar_result()
{
    *this = other;
}

t_bar_result& t_bar_result::operator=(const t_bar_result& other)
{
    // Without this test, self-assignment would do a needless deep copy of the pieces.
    if (this == &other)
        return *this;
    utilized_length = other.utilized_length;
    waste = other.waste;
    // The new block is made before the old one is freed, so if the copy throws, pieces and
    // num_pieces still belong together.
    t_bar_piece* copies = new_record_block(other.pieces, other.num_pieces, other.num_pieces);
    delete[] pieces;
    pieces = copies;
    // The count follows the block actually obtained, which keeps the rule that pieces is null
    // exactly when num_pieces is 0.
    num_pieces = copies != nullptr ? other.num_pieces : 0;
    garbage_waste = other.garbage_waste;
    quantity = other.quantity;
    accepted = other.accepted;
    length = other.length;
    width = other.width;
    material = other.material;
    solution_cost = other.solution_cost;
    bar_price = other.bar_price;
    label = other.label;
    priority = other.priority;
    stock_index = other.stock_index;
    id = other.id;
    trim = other.trim;
    bar_number = other.bar_number;
    return *this;
}

t_bar_result::~t_bar_result()
{
    delete[] pieces;
}

bool t_bar_result::equals(const t_bar_result& other) const
{
    // The piece counts are compared here, before the loop, which indexes both blocks with the same
    // i.
    if (!material.equals_nocase(other.material) || !label.equals_nocase(other.label) ||
        !length.equals(other.length, k_bar_tolerance) || !width.equals(other.width, k_bar_tolerance) ||
        !utilized_length.equals(other.utilized_length, k_bar_tolerance) || num_pieces != other.num_pieces ||
        !trim.equals(other.trim) || !is_equal(bar_price, other.bar_price, k_bar_tolerance))
        return false;
    for (int32_t i = 0; i < num_pieces; ++i)
    {
        const t_bar_piece& a = pieces[i];
        const t_bar_piece& b = other.pieces[i];
        // row_index is compared, so bars whose pieces look alike but come from different rows of
        // the parts list stay apart. Colour, turns and the angles as entered do not count.
        if (!a.length.equals(b.length, k_bar_tolerance) || !a.label.equals_nocase(b.label) ||
            !a.customer.equals_nocase(b.customer) || !is_equal(a.a1, b.a1, k_bar_tolerance) ||
            !is_equal(a.a2, b.a2, k_bar_tolerance) || a.row_index != b.row_index)
            return false;
    }
    return true;
}

void t_bar_result::to_stock_item(t_stock_item& out) const
{
    out.length = length;
    out.width = width;
    out.label = label;
    out.material = material;
    out.price = bar_price;
    out.trim = trim;
    out.priority = priority;
    out.id = id;
    out.row_index = stock_index;
    // The item stands for one bar; the pattern's own quantity is not passed on, so a caller that
    // needs it must take it from the result.
    out.quantity = 1;
    // kept: the used-stock summary lists bars with grain 0 and as sheet items.
    out.grain = 0;
    out.use_it = 1;
    out.kind = k_item_sheet;
}

namespace
{

// The piece's length, or "(length label)" when labels are asked for and it has one.
t_string pattern_term(const t_bar_piece& piece, uint8_t with_labels)
{
    const t_string size = piece.length.to_string();
    if (with_labels == 0 || piece.label.is_empty())
        return size;
    return t_string("(", size.text, " ", piece.label.text) + ")";
}

} // namespace

void t_bar_result::pattern_text(t_string& out, uint8_t group, uint8_t with_labels) const
{
    out.clear();
    if (group == 0)
    {
        for (int32_t i = 0; i < num_pieces; ++i)
        {
            const t_bar_piece& piece = pieces[i];
            if (!is_equal(piece.a1, k_square_cut, k_bar_tolerance) ||
                !is_equal(piece.a2, k_square_cut, k_bar_tolerance))
                continue;
            out += pattern_term(piece, with_labels);
            out += "+";
        }
    }
    else
    {
        int32_t i = 0;
        while (i < num_pieces)
        {
            int32_t run = 1;
            // Neighbours are compared with the first piece of the run through t_bar_piece::equals,
            // which also looks at turns and colour. Two pieces that print the same text can
            // therefore end up as separate terms. Lengths L, L, M give "2 x L+M".
            while (i + run < num_pieces && pieces[i + run].equals(pieces[i]))
                ++run;
            if (run >= 2)
                out += t_string(run) + " x ";
            out += pattern_term(pieces[i], with_labels);
            out += "+";
            // Steps over the whole run; run is at least 1, so the loop always advances.
            i += run;
        }
    }
    // Each term leaves a "+" behind it, so the last one is cut off here; with no terms there is
    // nothing to cut.
    if (!out.is_empty())
        out.drop_last(1);
}
