/*
 * Cross-checks a finished bar result by reading it several ways through the engine's getters and
 * comparing the answers. One pass over the bars and their pieces notes which bar claimed each
 * demand and repository record, tests the geometry of each piece, and adds up waste and cost. Two
 * further passes then visit the records no bar claimed, and the totals are compared last. The
 * angle helpers feed the geometry tests: a piece is turned first, and its start is then held
 * against the end of the piece before it. The first check that fails returns its message at once,
 * so later checks can rely on the earlier ones.
 */
#include "tests/support/bar/bar_result_checks.h"

#include "bar/morvek.h"
#include "geometry/xml_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr double k_total_tolerance = 1e-6;
constexpr double k_square_tolerance = 1e-5;
// Positions are sums of a few lengths, kerfs and overlaps in doubles.
constexpr double k_position_tolerance = 1e-5;
constexpr double k_pi = 3.141592653589793;

std::string at_bar(int32_t bar)
{
    return "bar " + std::to_string(bar) + ": ";
}

std::string real_text(double v)
{
    char text[k_real_text_size];
    format_real(text, sizeof text, v);
    return text;
}

// Both ends must be square, since a single mitred end may already let a neighbour overlap and so
// rule out the plain sum of lengths and blades.
bool is_square(double angle1, double angle2)
{
    return std::fabs(angle1 - 90.0) <= k_square_tolerance && std::fabs(angle2 - 90.0) <= k_square_tolerance;
}

// Measures the lean from the bar's axis whichever way the end leans: 30 and 150 both give 30, and
// 90 stays 90.
double fold(double a)
{
    return a <= 90.0 ? a : 180.0 - a;
}

// The start and far-end angles of a piece after its turns: Ox over the bar's
// axis, Oy end for end with the long edges exchanged, Oz end for end.
void turned_angles(double angle1, double angle2, uint8_t ox, uint8_t oy, uint8_t oz, double& start,
                   double& end)
{
    // The turns act on the pair one after another. Ends of 30/120 become 150/60 after Ox, 60/150
    // after Oy and 120/30 after Oz. Oy equals Ox followed by Oz, so all three together give the
    // piece back unturned.
    start = angle1;
    end = angle2;
    if (ox)
    {
        start = 180.0 - start;
        end = 180.0 - end;
    }
    if (oy)
    {
        const double s = start;
        start = 180.0 - end;
        end = 180.0 - s;
    }
    if (oz)
    {
        const double s = start;
        start = end;
        end = s;
    }
}

// The least distance from one piece's end to the next piece's start: the
// blade (across the mitre where the two ends lean the same way and share the
// cut), less the overlap such a shared mitre allows.
double least_gap(double previous_end, double start, int32_t width, int32_t blade)
{
    // Only ends on opposite sides of 90, such as 150 followed by 30, can share a cut. If either is
    // exactly 90, or both lie on the same side, the full blade is needed.
    if (!((previous_end > 90.0 && start < 90.0) || (previous_end < 90.0 && start > 90.0)))
        return blade;
    const double p = fold(previous_end);
    // The angle nearer to square gives the shorter overlap, so it sets the limit. With a width of
    // 40, ends folding to 30 and 45 may overlap by 40 / tan(45) = 40, not by the 69.28 that 30
    // alone would allow.
    const double steeper = std::max(p, fold(start));
    // A slanted cut takes more of the bar's length than the blade is thick: a blade of 3 at 30
    // degrees takes 3 / cos(60) = 6.
    const double kerf = blade / std::cos((90.0 - p) * k_pi / 180.0);
    const double overlap =
        std::fabs(steeper - 90.0) <= k_square_tolerance ? 0.0 : width / std::tan(steeper * k_pi / 180.0);
    // The result is negative when the overlap exceeds the kerf, so the next piece may start before
    // the previous one ends. For 150 followed by 30, width 40 and blade 3, it is 6 - 69.28 =
    // -63.28.
    return kerf - overlap;
}

// The shorter long edge of a piece whose extent along the bar is length.
// With the near long edge running from 0, an end at angle a sets the far
// edge's corner width / tan(a) further in (out, for a above 90); the extent
// takes in whichever corner of each end lies further out. Ends within 1e-5
// of square are square, as the engine counts them.
double shorter_long_edge(int32_t length, double angle1, double angle2, int32_t width)
{
    const auto inset = [width](double a)
    { return std::fabs(a - 90.0) <= k_square_tolerance ? 0.0 : width / std::tan(a * k_pi / 180.0); };
    const double in1 = inset(angle1);
    const double in2 = inset(angle2);
    // Only negative insets shorten the near edge, because there the far corner is the outer one.
    // Length 80 at 30/120 and width 40 gives insets of 69.28 and -23.09, so the near edge is 56.91
    // and the far edge 10.72. A negative result means that the cuts cross.
    const double near_edge = length - std::max(0.0, -in1) - std::max(0.0, -in2);
    const double far_edge = near_edge - in1 - in2;
    return std::min(near_edge, far_edge);
}

} // namespace

std::string check_bar_result(const TMorvek& engine)
{
    // The two counts start at -1 so that a getter which writes nothing is told apart from a real
    // count of 0.
    int32_t bars = -1, placed = -1, demand_count = 0, repository_count = 0, blade = 0, width = 0;
    engine.get_NumberOfBars(bars);
    engine.get_NumberOfPlacedPieces(placed);
    engine.get_NumberOfDemandPieces(demand_count);
    engine.get_NumberOfRepositoryPieces(repository_count);
    engine.get_BladeWidth(blade);
    engine.get_Width(width);
    if (bars < 0 || placed < 0)
        return "the counts were not written";
    // Both tables hold -1 until a bar claims the record. That exposes a second claim inside the
    // loop and leaves the unclaimed records to be found after it.
    std::vector<int32_t> bar_of_piece(static_cast<size_t>(demand_count), -1);
    std::vector<int32_t> bar_of_record(static_cast<size_t>(repository_count), -1);
    int64_t pieces_in_bars = 0;
    double waste_sum = 0.0, cost_sum = 0.0;
    for (int32_t b = 0; b < bars; ++b)
    {
        int32_t count = -1, repository = -1;
        uint64_t record_data = 0;
        engine.GetBar(b, count, repository, record_data);
        // The range must be tested before the index is used on bar_of_record below.
        if (count < 0 || repository < 0 || repository >= repository_count)
            return at_bar(b) + "no repository record (index " + std::to_string(repository) + ")";
        if (bar_of_record[static_cast<size_t>(repository)] != -1)
            return at_bar(b) + "repository record " + std::to_string(repository) + " is cut twice";
        bar_of_record[static_cast<size_t>(repository)] = b;
        int32_t stock_length = 0, group = 0;
        double stock_cost = 0.0;
        uint64_t stock_data = 0;
        engine.GetRepositoryPiece2(repository, stock_length, stock_cost, group, stock_data);
        if (stock_data != record_data)
            return at_bar(b) + "GetBar and GetRepositoryPiece2 disagree on the user data";
        // Starts at -2 because -1 is a real answer here, meaning that no bar uses the record.
        int32_t use = -2;
        uint64_t use_data = 0;
        engine.GetRepositoryPieceUse(repository, use, use_data);
        if (use != b)
            return at_bar(b) + "GetRepositoryPieceUse names bar " + std::to_string(use);
        double waste = -1.0, cost = -1.0;
        int32_t ignored_index = 0;
        uint64_t ignored_data = 0;
        engine.GetBarWaste(b, waste, ignored_index, ignored_data);
        engine.GetBarCost(b, cost, ignored_index, ignored_data);
        waste_sum += waste;
        cost_sum += cost;
        // Summed in 64 bits so that many long pieces cannot overflow the 32-bit range of a single
        // length.
        int64_t lengths = 0;
        bool square = true;
        double previous_end_angle = 90.0, previous_end = 0.0;
        for (int32_t p = 0; p < count; ++p)
        {
            int32_t piece_repository = -1, demand = -1;
            uint8_t ox = 0, oy = 0, oz = 0;
            uint64_t piece_record_data = 0, demand_data = 0;
            engine.GetBarPiece(b, p, piece_repository, demand, ox, oy, oz, piece_record_data, demand_data);
            if (demand < 0 || demand >= demand_count)
                return at_bar(b) + "piece " + std::to_string(p) + " names no demand record";
            if (bar_of_piece[static_cast<size_t>(demand)] != -1)
                return at_bar(b) + "demand record " + std::to_string(demand) + " is also in bar " +
                       std::to_string(bar_of_piece[static_cast<size_t>(demand)]);
            bar_of_piece[static_cast<size_t>(demand)] = b;
            int32_t placed_bar = -2, placed_repository = -2;
            uint64_t placed_demand_data = 0, placed_record_data = 0;
            engine.GetDemandPiecePlacement(demand, placed_bar, placed_demand_data, placed_repository,
                                           placed_record_data);
            if (placed_bar != b || placed_repository != repository)
                return at_bar(b) + "GetDemandPiecePlacement of demand record " + std::to_string(demand) +
                       " names bar " + std::to_string(placed_bar) + " and record " +
                       std::to_string(placed_repository);
            int32_t length = 0;
            double angle1 = 0.0, angle2 = 0.0;
            uint64_t data = 0;
            engine.GetDemandPiece(demand, length, angle1, angle2, data);
            lengths += length;
            square = square && is_square(angle1, angle2);
            const double edge = shorter_long_edge(length, angle1, angle2, width);
            // Written as a negated comparison so that a NaN edge fails too. The tolerance lets
            // through an edge of 0, where the two cuts just meet on a face.
            if (length <= 0 || !(edge >= -k_position_tolerance))
                return at_bar(b) + "piece " + std::to_string(p) + " (demand record " +
                       std::to_string(demand) + ", " + std::to_string(length) + " at " + real_text(angle1) +
                       "/" + real_text(angle2) + ") cannot exist: its shorter long edge is " +
                       real_text(edge);
            double start = -1.0, occupied = -1.0;
            engine.GetBarPiecePosition(b, p, start, occupied);
            const std::string piece_at = at_bar(b) + "piece " + std::to_string(p) + " at " +
                                         real_text(start) + " .. " + real_text(start + occupied);
            if (!(std::fabs(occupied - length) <= k_position_tolerance))
                return piece_at + " is not its length " + std::to_string(length);
            // The negated form again makes a NaN position fail, as an unwritten start of -1 does.
            if (!(start >= -k_position_tolerance && start + occupied <= stock_length + k_position_tolerance))
                return piece_at + " is not within the bar of " + std::to_string(stock_length);
            double start_angle = 90.0, end_angle = 90.0;
            turned_angles(angle1, angle2, ox, oy, oz, start_angle, end_angle);
            // The first piece has no neighbour and is bound only by the start of the bar. For the
            // others the comparison takes the pieces in index order, so index p must follow p - 1
            // along the bar.
            if (p > 0 && !(start + k_position_tolerance >=
                           previous_end + least_gap(previous_end_angle, start_angle, width, blade)))
                return piece_at + " comes closer to the piece before it than their cut allows";
            previous_end_angle = end_angle;
            previous_end = start + occupied;
        }
        pieces_in_bars += count;
        // Blades count only between neighbours, none after the last piece: three pieces of 300
        // with a blade of 4 need 900 + 8 = 908. Bars with a mitred piece are left to the gap test
        // above, since shared cuts may need less than this sum.
        if (square && count > 0 && lengths + static_cast<int64_t>(count - 1) * blade > stock_length)
            return at_bar(b) + "its square pieces and blades take " +
                   std::to_string(lengths + static_cast<int64_t>(count - 1) * blade) + " of " +
                   std::to_string(stock_length);
    }
    // The bar loop proves only that claimed pieces are placed where they say. This pass covers the
    // opposite direction, a placement reported for a piece that no bar holds.
    for (int32_t d = 0; d < demand_count; ++d)
    {
        if (bar_of_piece[static_cast<size_t>(d)] != -1)
            continue;
        int32_t placed_bar = -2, placed_repository = -2;
        uint64_t demand_data = 0, record_data = 0;
        engine.GetDemandPiecePlacement(d, placed_bar, demand_data, placed_repository, record_data);
        if (placed_bar != -1 || placed_repository != -1)
            return "demand record " + std::to_string(d) + " is in no bar but placed at bar " +
                   std::to_string(placed_bar) + ", record " + std::to_string(placed_repository);
    }
    for (int32_t r = 0; r < repository_count; ++r)
    {
        if (bar_of_record[static_cast<size_t>(r)] != -1)
            continue;
        int32_t use = -1;
        uint64_t data = 0;
        engine.GetRepositoryPieceUse(r, use, data);
        if (use != -1)
            return "repository record " + std::to_string(r) + " is cut by no bar but used by bar " +
                   std::to_string(use);
    }
    if (pieces_in_bars != placed)
        return "get_NumberOfPlacedPieces gives " + std::to_string(placed) + ", the bars hold " +
               std::to_string(pieces_in_bars);
    double total_waste = 0.0, total_cost = 0.0;
    engine.get_TotalWaste(total_waste);
    engine.get_TotalCost(total_cost);
    // The sums are of doubles and may differ in their last digits with the order of addition,
    // hence a tolerance instead of equality.
    if (std::fabs(total_waste - waste_sum) > k_total_tolerance)
        return "get_TotalWaste gives " + real_text(total_waste) + ", the bars " + real_text(waste_sum);
    if (std::fabs(total_cost - cost_sum) > k_total_tolerance)
        return "get_TotalCost gives " + real_text(total_cost) + ", the bars " + real_text(cost_sum);
    return "";
}
