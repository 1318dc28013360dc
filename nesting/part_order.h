#ifndef ZARN_NESTING_PART_ORDER_H
#define ZARN_NESTING_PART_ORDER_H

#include "nesting/nest_part_list.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Fills order (count entries) with the part positions, largest box (L x W of the
// initial outline) first; boxes equal within tol keep the caller's order.
void OrderPartsBySize(const TNestPartList& parts, int32_t* order, double tol);

// Group numbers along the order: a position takes the number of the position
// before it when the two parts are equal (rotation centres compared), else the
// next free number. Expects at least one part.
void NumberIdenticalPartGroups(TNestPartList& parts, const int32_t* order, double tol);

// Counts the groups of equal neighbours along the order (ignore_centre as in
// TNestPart::Equals) into group_count and pair_group_count, and returns the
// number of orientation variants, the sum over groups of (allow_mirror + 1) x
// kept rotations; the same value goes to variants. Expects at least one part.
int32_t CountPartGridVariants(TNestPartList& parts, const int32_t* order, int32_t ignore_centre,
                              int32_t& variants, double tol);

// True when n <= 1 or the parts at the first n positions of the order are all equal.
bool AllPartsIdentical(const TNestPartList& parts, const int32_t* order, int32_t n, int32_t ignore_centre,
                       double tol);

// The largest box max x of the grown outlines of every kept rotation of every
// polygon part and of the grown circles; 0 with no parts.
double MaxOffsetOutlineExtent(const TNestPartList& parts);

// One "row" per run of equal parts below element, with the run's length as its
// quantity. Always true.
bool WritePartRows(const TNestPartList& parts, pugi::xml_node element, int32_t ignore_centre, double tol);
// Replaces the records by one default part per "row" child of element (the rows'
// content is not read). Always true.
bool ReadPartRows(TNestPartList& parts, pugi::xml_node element);

// Debug text of every part.
void DumpPartsText(const TNestPartList& parts, FILE* out);
// destination := "// " text "\n", cut to size bytes with its terminator; returns destination.
char* FormatCommentLine(const char* text, char* destination, size_t size);

#endif
