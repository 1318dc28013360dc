/*
 * Starts a waste group with a count of zero.
 */
#include "project/results/waste_summary.h"

t_waste_summary::t_waste_summary() : count(0) {}

t_waste_summary::~t_waste_summary() = default;
