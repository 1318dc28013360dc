/*
 * Handles the lifetime of a layout that owns three heap arrays, and decides when two layouts count
 * as the same. The copy constructor starts from the empty state and passes on to the assignment,
 * which empties its target through clear_arrays, as the destructor does. Equality checks the used
 * sheet and the counts first, then pairs off pieces and cuts in whatever order they stand.
 */
#include "project/results/sheet_result.h"

#include "project/record_block.h"

#include <vector>

t_sheet_result::t_sheet_result()
    : cuts(nullptr), wastes(nullptr), pieces(nullptr), num_pieces(0), num_cuts(0), num_wastes(0), quantity(0),
      accepted(0), solution_cost(0.0)
{
}

// Delegating first makes the pointers null, so the clear_arrays call inside the assignment has
// only null blocks to delete.
t_sheet_result::t_sheet_result(const t_sheet_result& other) : t_sheet_result()
{
    *this = other;
}

t_sheet_result& t_sheet_result::operator=(const t_sheet_result& other)
{
    // Without this test clear_arrays would free the very blocks that are copied next.
    if (this == &other)
        return *this;
    clear_arrays();
    area_covered = other.area_covered;
    cuts = new_record_block(other.cuts, other.num_cuts, other.num_cuts);
    // The count is taken from other only when there is a block, so a null array never goes with a
    // positive count.
    num_cuts = cuts != nullptr ? other.num_cuts : 0;
    wastes = new_record_block(other.wastes, other.num_wastes, other.num_wastes);
    num_wastes = wastes != nullptr ? other.num_wastes : 0;
    pieces = new_record_block(other.pieces, other.num_pieces, other.num_pieces);
    num_pieces = pieces != nullptr ? other.num_pieces : 0;
    sheet = other.sheet;
    quantity = other.quantity;
    accepted = other.accepted;
    solution_cost = other.solution_cost;
    garbage_waste = other.garbage_waste;
    waste_surface = other.waste_surface;
    cut_length = other.cut_length;
    cut_waste = other.cut_waste;
    return *this;
}

t_sheet_result::~t_sheet_result()
{
    clear_arrays();
}

void t_sheet_result::clear_arrays()
{
    delete[] cuts;
    cuts = nullptr;
    num_cuts = 0;
    delete[] wastes;
    wastes = nullptr;
    num_wastes = 0;
    delete[] pieces;
    pieces = nullptr;
    num_pieces = 0;
    solution_cost = 0.0;
    area_covered = t_measure();
}

namespace
{

bool same_corners(const t_measure_point& a_top, const t_measure_point& a_bottom, const t_measure_point& b_top,
                  const t_measure_point& b_bottom, double tol)
{
    return a_top.x.equals(b_top.x, tol) && a_top.y.equals(b_top.y, tol) &&
           a_bottom.x.equals(b_bottom.x, tol) && a_bottom.y.equals(b_bottom.y, tol);
}

bool same_place_and_part(const t_placed_piece& a, const t_placed_piece& b, double tol)
{
    return same_corners(a.top, a.bottom, b.top, b.bottom, tol) && a.edge_band.equals(b.edge_band) &&
           a.label.equals_nocase(b.label) && a.customer.equals_nocase(b.customer) &&
           a.grinding.equals(b.grinding) && a.row_index == b.row_index;
}

// The ends are compared in order and the thickness is not looked at: a cut from (0, 0) to (100, 0)
// does not match one from (100, 0) to (0, 0).
bool same_cut_line(const t_cut& a, const t_cut& b, double tol)
{
    return a.top_x.equals(b.top_x, tol) && a.top_y.equals(b.top_y, tol) &&
           a.bottom_x.equals(b.bottom_x, tol) && a.bottom_y.equals(b.bottom_y, tol);
}

// Every record of theirs takes the first untaken record of mine that fits
// it; false when one finds none. Both arrays hold count records.
template <typename T, typename Fits> bool match_all(const T* mine, const T* theirs, int32_t count, Fits fits)
{
    // Marks the records of mine already paired. With mine A, B and theirs A, A, the second A finds
    // its partner taken and the result is false.
    std::vector<bool> taken(static_cast<size_t>(count), false);
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t found = -1;
        for (int32_t j = 0; j < count && found < 0; ++j)
        {
            if (!taken[j] && fits(mine[j], theirs[i]))
                found = j;
        }
        if (found < 0)
            return false;
        taken[found] = true;
    }
    return true;
}

} // namespace

bool t_sheet_result::equals(const t_sheet_result& other, double tol) const
{
    // The counts must agree before match_all runs, since it indexes both arrays with one count.
    if (!sheet.equals(other.sheet, tol) || num_pieces != other.num_pieces || num_cuts != other.num_cuts)
        return false;
    const bool pieces_match = match_all(pieces, other.pieces, num_pieces,
                                        [tol](const t_placed_piece& a, const t_placed_piece& b)
                                        { return same_place_and_part(a, b, tol); });
    return pieces_match &&
           match_all(cuts, other.cuts, num_cuts,
                     [tol](const t_cut& a, const t_cut& b) { return same_cut_line(a, b, tol); });
}
