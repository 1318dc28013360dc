/*
 * Starts a material's totals at zero and compares materials by name alone, so bar entries of
 * different widths count as the same material here.
 */
#include "project/results/material_statistics.h"

t_material_statistics::t_material_statistics() : price(0.0), part_count(0) {}

t_material_statistics::~t_material_statistics() = default;

bool t_material_statistics::same_material(const t_material_statistics& other) const
{
    return material.equals_nocase(other.material);
}
