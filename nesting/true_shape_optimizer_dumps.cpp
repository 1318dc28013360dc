/*
 * Writes the optimizer's state to disk in two forms: an XML document that is built in memory and
 * saved in one call, and a plain text listing that is printed section by section. Both are const
 * and take their data from the engine's tables. The text listing chooses its sections by flags,
 * but their order is fixed whatever the combination, and it calls Dump on each part, stock and
 * grid it prints in full.
 */
#include "nesting/true_shape_optimizer.h"

#include "geometry/c_numeric_scope.h"
#include "nesting/part_order.h"

#include <pugixml.hpp>

#include <cstdio>

namespace
{
const char* const k_separator = "---------------------------------------------------------------\n";

// The heading is used as the printf format itself, so it must hold exactly one int conversion,
// which receives the grid's index. An empty list prints nothing.
void DumpGridList(FILE* out, const TNestGridList& list, const char* heading)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        std::fprintf(out, heading, i);
        list.grids[i].Dump(out);
        std::fputs(k_separator, out);
    }
}
} // namespace

// Returns false for a null path, otherwise the result of save_file, which is false when the file
// cannot be opened. The append order below is the order of the sections in the saved document.
bool TTrueShapeOptimizer::SaveNestingProblemXml(const char* path) const
{
    if (path == nullptr)
        return false;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("data");
    root.append_child("version").text().set(version);
    WritePartRows(engine.parts, root.append_child("parts"), 0, 1e-6);
    engine.stocks.WriteXmlRows(root.append_child("stock"));
    engine.parameters.WriteXml(root.append_child("technical_parameters").append_child("true_shape"));
    engine.results.WriteXml(root.append_child("results").append_child("true_shape"));
    return doc.save_file(path, "\t", pugi::format_indent, pugi::encoding_auto);
}

void TTrueShapeOptimizer::DumpNestingText(const char* path, bool plain_grids, bool offset_grids,
                                          bool stock_grids, bool parts, bool stocks, bool parameters,
                                          uint32_t options) const
{
    if (path == nullptr)
        return;
    // Mode w empties an existing file. A failed open ends the call silently, since there is no
    // return value to carry it.
    FILE* out = std::fopen(path, "w");
    if (out == nullptr)
        return;
    // Lives until the function returns, so it spans every print below, including those made inside
    // the Dump calls.
    t_c_numeric_scope c_numbers;
    const TNestingParameters& p = engine.parameters;
    std::fprintf(out, "%s\n", version);
    if (parts)
    {
        std::fprintf(out, "PARTS%s", k_separator);
        std::fprintf(out, "optimizer.parts count=%d\n", engine.parts.count);
        for (int32_t k = 0; k < engine.parts.count; ++k)
        {
            const TNestPart& part = engine.parts.parts[k];
            // A part equal to its direct predecessor is reduced to a bare separator unless bit 256
            // of options is set. For parts A, A, B the listing shows PART #0, an extra separator,
            // then PART #2, so the numbers remain table indices. The k > 0 test must come first,
            // because it guards the k - 1 access.
            if (k > 0 && (options & 256u) == 0 &&
                part.Equals(engine.parts.parts[k - 1], p.rotation_center, p.precision))
            {
                std::fputs(k_separator, out);
                continue;
            }
            std::fprintf(out, "PART #%d\n", k);
            part.Dump(out);
            std::fputs(k_separator, out);
        }
    }
    if (stocks)
    {
        std::fprintf(out, "STOCKS%s", k_separator);
        std::fprintf(out, "optimizer.stock count=%d\n", engine.stocks.count);
        for (int32_t k = 0; k < engine.stocks.count; ++k)
        {
            const TNestStock& stock = engine.stocks.stocks[k];
            // Same shortening for stocks, switched off by its own bit 65536, so repeated parts and
            // repeated stocks can be expanded independently.
            if (k > 0 && (options & 65536u) == 0 && stock.Equals(engine.stocks.stocks[k - 1], p.precision))
            {
                std::fputs(k_separator, out);
                continue;
            }
            std::fprintf(out, "STOCK #%d\n", k);
            stock.Dump(out);
            std::fputs(k_separator, out);
        }
    }
    if (plain_grids && engine.plain_grids.variants.count > 0)
    {
        std::fputs(k_separator, out);
        std::fprintf(out, "num_part_grids %d\n", engine.plain_grids.variants.count);
        DumpGridList(out, engine.plain_grids.variants, "PART GRID #%d\n");
    }
    if (offset_grids && engine.offset_grids.variants.count > 0)
    {
        std::fputs(k_separator, out);
        std::fprintf(out, "num_part_grids %d\n", engine.offset_grids.variants.count);
        DumpGridList(out, engine.offset_grids.variants, "PART GRID WITH OFFSET #%d\n");
    }
    if (parameters)
    {
        // Fifteen decimals are printed, so a value of 0.001 appears as 0.001000000000000000.
        std::fprintf(out, "  CutterDiameter=%.15lf\n", p.cutter_diameter);
        std::fprintf(out, "  Resolution=%.15lf\n", p.resolution);
        std::fprintf(out, "  Precision=%.15lf\n", p.precision);
        std::fprintf(out, "  RotationCenter=%d\n", p.rotation_center);
        std::fprintf(out, "  CutterType=%d\n", p.cutter_type);
        std::fprintf(out, "  RandomSeed=%d\n", p.random_seed);
        std::fprintf(out, "  OptimizationLevel=%d\n", p.optimization_level);
        std::fprintf(out, "  OptimizationStartingDirection=%d\n", p.starting_direction);
    }
    if ((options & 0xFFu) != 0)
    {
        std::fputs(k_separator, out);
        std::fputs("SOLUTION\n", out);
        std::fputs(k_separator, out);
    }
    // Unlike the two part grid sections, this one is also printed for an empty list, which gives
    // the line num_stock_grids 0 and no grids.
    if (stock_grids)
    {
        std::fputs(k_separator, out);
        std::fprintf(out, "num_stock_grids %d\n", engine.stock_grids.count);
        DumpGridList(out, engine.stock_grids, "STOCK GRID #%d\n");
    }
    std::fclose(out);
}
