#ifndef ZARN_TESTS_SUPPORT_BAR_BAR_SOLUTION_CHECKS_H
#define ZARN_TESTS_SUPPORT_BAR_BAR_SOLUTION_CHECKS_H

#include <cstdint>
#include <string>

struct TBarSolution;
struct TDemandTable;

// The validity of a bar solution as the engine's heuristics hand it on,
// before any getter sees it. pieces holds the demand records by their index
// (as the engine's own table does). It holds when:
//  - every bar names known pieces, each piece lies in at most one bar, and
//    the placement array names the bar's repository record for the pieces in
//    bars and -1 for all others;
//  - no repository record is cut twice, and utilized_stocks gives each bar's
//    position for its record and -1 for records no bar is cut from;
//  - each bar's placed length is the sum of its pieces' lengths, and the
//    solution's placed and stock lengths, waste, cost and utility are the
//    sums over its bars (reals within 1e-6); num_wastes lies between the
//    bars with a waste above 1e-6 and those above 0;
//  - a bar of square pieces holds their lengths plus blade_width between
//    neighbours within its length.
// Returns an empty text when all hold, else the first fault in words.
std::string check_bar_solution(const TBarSolution& solution, const TDemandTable& pieces, int32_t blade_width);

#endif
