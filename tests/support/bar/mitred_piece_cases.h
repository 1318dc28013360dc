#ifndef ZARN_TESTS_SUPPORT_BAR_MITRED_PIECE_CASES_H
#define ZARN_TESTS_SUPPORT_BAR_MITRED_PIECE_CASES_H

#include <cstdint>
#include <vector>

// Mitred pieces of a profile k_mitre_case_width wide, cut from one bar of
// k_mitre_case_bar with no blade: which of them can exist and are cut, and
// which cannot (their end cuts would cross inside the profile) and are left
// out while the others are still cut. The engine tests give them through the
// engine's setters, the controller tests as part rows of a bar job.

constexpr int32_t k_mitre_case_width = 40;
constexpr int32_t k_mitre_case_bar = 1000;

// count pieces of one length and pair of end angles: a part row of that
// quantity, or count engine records.
struct t_mitred_piece_row
{
    int32_t length;
    double angle1;
    double angle2;
    int32_t count;
    bool cut; // all count pieces are cut, else none is
};

struct t_mitred_piece_case
{
    const char* why;
    std::vector<t_mitred_piece_row> rows;
    // Above 0: the pieces of the first row lie in one bar sharing their
    // cuts, each starting this far after the one before it.
    double start_step;
};

std::vector<t_mitred_piece_case> mitred_piece_cases();

#endif
